#include "cameras/common/builtincameraclasses.h"
#include "common/base/errorcodes.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usb30fx3vendorids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The plain and FX3 libraries as the SDK sees them, over the fake bus.
class Usb30Fx3LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
    }
    void TearDown() override
    {
        plain->exitCameraClassLibrary();
        bus.reset();
        FakeLibUsb::uninstall();
    }
    void plug(const std::string& serial)
    {
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUsb30Fx3VendorA);
        config.productId = uint16_t(kUsb30Fx3ProductId);
        config.serialNumber = serial;
        config.product = "Sim FX3";
        bus.addDevice(config, std::make_shared<SimFx3Camera>());
    }
    std::vector<std::string> list(const CameraClassTable* library, int32_t classIndex, int32_t expected = E_OK)
    {
        ConnectedCameraList cameras;
        EXPECT_EQ(library->listConnectedCameras(classIndex, &cameras), expected);
        std::vector<std::string> guids;
        for (const auto& c : cameras)
            guids.emplace_back(c.guid);
        return guids;
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    const CameraClassTable* plain = builtInCameraClassTable(3);
    const CameraClassTable* fx3 = builtInCameraClassTable(4);
};

using Guids = std::vector<std::string>;

TEST_F(Usb30Fx3LibraryTest, NamesItsClasses)
{
    EXPECT_EQ(plain->getNumCameraClasses(), 1);
    EXPECT_STREQ(plain->getCameraClassName(0), "uUSB");
    EXPECT_EQ(plain->getCameraClassName(1), nullptr);
    EXPECT_EQ(fx3->getNumCameraClasses(), 3);
    EXPECT_STREQ(fx3->getCameraClassName(0), "KESTRIX");
    EXPECT_STREQ(fx3->getCameraClassName(1), "Orvane");
    EXPECT_STREQ(fx3->getCameraClassName(2), kUsb30Fx3OemClassName);
    EXPECT_EQ(fx3->getCameraClassName(3), nullptr);
}

TEST_F(Usb30Fx3LibraryTest, ListingNeedsTheDeviceHandler)
{
    list(plain, 0, E_UUSBCAM_DEVICE_HANDLER_MISSED);
    list(fx3, 0, E_UUSBCAM_DEVICE_HANDLER_MISSED);
    ASSERT_EQ(fx3->initCameraClassLibrary(nullptr), E_OK);
    EXPECT_TRUE(list(plain, 0).empty()); // no camera: empty and 0
    ASSERT_EQ(plain->exitCameraClassLibrary(), E_OK);
    list(fx3, 1, E_UUSBCAM_DEVICE_HANDLER_MISSED);
    ASSERT_EQ(plain->initCameraClassLibrary(nullptr), E_OK);
    ASSERT_EQ(fx3->initCameraClassLibrary(nullptr), E_OK);
    ASSERT_EQ(fx3->exitCameraClassLibrary(), E_OK);
    list(plain, 0, E_UUSBCAM_DEVICE_HANDLER_MISSED);
}

TEST_F(Usb30Fx3LibraryTest, EachFx3ClassListsItsOwnModelsAfterThePlainRefresh)
{
    plug("0300123");
    plug("3140001");
    ASSERT_EQ(fx3->initCameraClassLibrary(nullptr), E_OK);
    EXPECT_TRUE(list(fx3, 0).empty()); // nothing refreshed yet
    EXPECT_TRUE(list(plain, 0).empty());
    EXPECT_EQ(list(fx3, 0), (Guids{"KESTRIX::QUILMA::0300123"}));
    EXPECT_EQ(list(fx3, 1), (Guids{"Orvane::Orvel 19 entire::3140001"}));
    EXPECT_TRUE(list(fx3, 2).empty());
}

} // namespace
