// The camera list over the simulated outside module.
#include "dynapi.h"
#include "optiluxsim.h"
#include "usb_api_static.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <string>

#include <dlfcn.h>

namespace {

using AddCamera = int32_t (*)(uint32_t, const char*, uint16_t, uint32_t, uint32_t);
using SetSwitch = void (*)(int32_t);
using RemoveAll = void (*)();
constexpr const char* kModule = "libOptilux_API64.so";

// The simulated module bound from the build's library folder, with its test controls.
class CameraList : public testing::Test
{
protected:
    void SetUp() override
    {
        addCamera = simControl<AddCamera>(kModule, "SimOptilux_AddCamera");
        setUnstable = simControl<SetSwitch>(kModule, "SimOptilux_SetListUnstable");
        const auto removeAll = simControl<RemoveAll>(kModule, "SimOptilux_RemoveAll");
        ASSERT_TRUE(addCamera && setUnstable && removeAll);
        removeAll();
        exitCameraList();
        ASSERT_EQ(initCameraList(), 0);
    }
    void TearDown() override { exitCameraList(); }

    int32_t list(const char* model, char (*ids)[kUsbAbsIdTextSize], int32_t wanted)
    {
        int32_t count = wanted;
        EXPECT_EQ(listModelCameras(ids, &count, 1, model), 0);
        return count;
    }

    AddCamera addCamera = nullptr;
    SetSwitch setUnstable = nullptr;
};

TEST_F(CameraList, IdTextAndSerialFromTheRecord)
{
    addCamera(0x1A2B3, "W52USB  ", 0x1234, (12u << 16) | (5u << 8) | 9u, 800);
    char ids[4][kUsbAbsIdTextSize];
    ASSERT_EQ(list("W52USB", ids, 4), 1);
    EXPECT_STREQ(ids[0], "1205-09-1A2B3");
    EXPECT_EQ(parseSerialFromGuid("Lumidor::Brisklane5::1205-09-1A2B3"), 0x1A2B3u);
    // The name field ends at its first blank; the serial keeps only its low 20 bits.
    EXPECT_EQ(findCameraIndex("W52USB", 0x1A2B3), 0);
    EXPECT_EQ(findCameraIndex("W52US", 0x1A2B3), -1);
    EXPECT_EQ(findCameraIndex("W52USB", 0x1A2B4), -1);
    EXPECT_EQ(list("K44USB", ids, 4), 0);
}

// A name that fills its 8 characters runs into the product id behind it: only the field counts.
TEST_F(CameraList, ANameFillingItsFieldIsCutAtTheField)
{
    addCamera(0x00007, "J4WUSB99", 0x4141, (1u << 16) | (2u << 8) | 3u, 1600);
    char ids[4][kUsbAbsIdTextSize];
    ASSERT_EQ(list("J4WUSB99", ids, 4), 1);
    EXPECT_STREQ(ids[0], "0102-03-00007");
    EXPECT_EQ(list("J4WUSB99AA", ids, 4), 0);
    EXPECT_EQ(findCameraIndex("J4WUSB99", 7), 0);
}

TEST_F(CameraList, OnlyTheSlowClockedFastProductIsScaled)
{
    addCamera(1, "K44USB", 0x1111, 0, 800);
    addCamera(2, "W52USB", 0xC008, 0, 800);
    char ids[4][kUsbAbsIdTextSize];
    ASSERT_EQ(list("W52USB", ids, 4), 1);
    EXPECT_DOUBLE_EQ(cameraScaleFactor(1), 2.0);
    EXPECT_DOUBLE_EQ(cameraScaleFactor(0), 1.0);
    uint32_t clock = 0;
    std::memcpy(&clock, cameraListRecord(1) + 152, 4);
    EXPECT_EQ(clock, 1600u);
    std::memcpy(&clock, cameraListRecord(0) + 152, 4);
    EXPECT_EQ(clock, 800u);
    EXPECT_DOUBLE_EQ(cameraScaleFactor(7), 1.0);
}

TEST_F(CameraList, AListThatKeepsChangingEndsEmpty)
{
    addCamera(1, "W52USB", 0x1111, 0, 800);
    setUnstable(1);
    EXPECT_EQ(refreshCameraList(), 0u);
    EXPECT_EQ(cameraListRecord(0), nullptr);
    EXPECT_EQ(findCameraIndex("W52USB", 1), -1);
    setUnstable(0);
    EXPECT_EQ(refreshCameraList(), 1u);
}

TEST_F(CameraList, ASecondInitLeavesTheListUninitialized)
{
    EXPECT_EQ(initCameraList(), E_USB_ABS_API_STATIC_ALREADY_INITIALIZED);
    char ids[1][kUsbAbsIdTextSize];
    int32_t count = 1;
    EXPECT_EQ(listModelCameras(ids, &count, 1, "W52USB"), E_USB_ABS_API_STATIC_ALREADY_INITIALIZED);
    EXPECT_EQ(exitCameraList(), E_USB_ABS_API_STATIC_ALREADY_INITIALIZED);
}

TEST(CameraListWithoutModule, IsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(bindOptiluxModules(dir.path().toLocal8Bit().constData()), 0);
    ASSERT_EQ(initCameraList(), 0);
    EXPECT_EQ(refreshCameraList(), 0u);
    char ids[1][kUsbAbsIdTextSize];
    int32_t count = 1;
    EXPECT_EQ(listModelCameras(ids, &count, 1, "W52USB"), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(findCameraIndex("W52USB", 1), -1);
    EXPECT_EQ(exitCameraList(), 0);
}

} // namespace
