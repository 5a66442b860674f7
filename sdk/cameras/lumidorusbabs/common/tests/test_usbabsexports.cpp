// Older USB 2.0 cameras through the exports of libVexcam, with the simulated outside modules
// beside it in the build's library folder.
#include "Vexcam.h"
#include "cameras/common/firmwarerecords.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "optiluxapi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>

namespace {

const std::string kLib = OPTILUX_LIB_DIR;
const char* const kFirstGuid = "Lumidor::Brisklane5::1205-09-1A2B3";
const char* const kSecondGuid = "Lumidor::Brisklane5::1205-09-00007";

struct Event
{
    std::string guid;
    int32_t event;
};

std::mutex g_eventLock;
std::vector<Event> g_events;

void onDeviceEvent(const char guid[128], int32_t event, void*)
{
    std::lock_guard<std::mutex> lock(g_eventLock);
    g_events.push_back({std::string(guid), event});
}

bool hasEvent(const char* guid, int32_t event)
{
    std::lock_guard<std::mutex> lock(g_eventLock);
    for (const Event& e : g_events)
        if (e.guid == guid && e.event == event)
            return true;
    return false;
}

bool eventually(const std::function<bool()>& condition)
{
    // Two poll cycles and a margin.
    for (int i = 0; i < 60; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// The camera module is loaded before the SDK, which then finds the same instance.
class UsbAbsExports : public testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("VEXCAM_CAMERAS_DIR", empty.path().c_str(), 1);
        module = dlopen((kLib + "/libOptilux_API64.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr);
        addCamera = reinterpret_cast<decltype(addCamera)>(dlsym(module, "SimOptilux_AddCamera"));
        removeCamera = reinterpret_cast<decltype(removeCamera)>(dlsym(module, "SimOptilux_RemoveCamera"));
        removeAll = reinterpret_cast<decltype(removeAll)>(dlsym(module, "SimOptilux_RemoveAll"));
        setRecordBytes =
            reinterpret_cast<decltype(setRecordBytes)>(dlsym(module, "SimOptilux_SetRecordBytes"));
        ASSERT_TRUE(addCamera && removeCamera && removeAll && setRecordBytes);
        removeAll();
        g_events.clear();
    }
    void TearDown() override
    {
        removeAll();
        dlclose(module);
        ::unsetenv("VEXCAM_CAMERAS_DIR");
    }

    TempDir empty;
    void* module = nullptr;
    decltype(&SimOptilux_AddCamera) addCamera = nullptr;
    decltype(&SimOptilux_RemoveCamera) removeCamera = nullptr;
    decltype(&SimOptilux_RemoveAll) removeAll = nullptr;
    decltype(&SimOptilux_SetRecordBytes) setRecordBytes = nullptr;
};

TEST_F(UsbAbsExports, ListsOpensDeliversAndReportsFirmware)
{
    addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600);
    // The application's version word, 2.3.
    const uint16_t application = 0x0203;
    setRecordBytes(0, 34, &application, 2);
    ASSERT_EQ(Vexcam_Init(onDeviceEvent, nullptr), E_OK);
    char guids[8][128] = {};
    int32_t count = 8;
    ASSERT_EQ(Vexcam_FindCameras(guids, &count, "Lumidor::::"), E_OK);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(guids[0], kFirstGuid);

    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(kFirstGuid, &camera), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 1000), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    for (int i = 0; i < 3; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, 5000), E_OK) << i;
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);

    int32_t status = 0;
    int32_t size = sizeof status;
    EXPECT_EQ(Vexcam_Ioctl(camera, 0x100, nullptr, 0, &status, &size), E_OK);
    EXPECT_EQ(status, 3);
    FirmwareVersionRequest request{};
    request.size = sizeof request;
    request.component = 1;
    request.location = FirmwareLocationCamera;
    FirmwareVersionReply reply{};
    size = sizeof reply;
    EXPECT_EQ(Vexcam_Ioctl(camera, 0x101, &request, sizeof request, &reply, &size), E_OK);
    EXPECT_STREQ(reply.version, "2.3");
    EXPECT_STREQ(reply.name, "Application");
    // Updates need service mode: the update module is never asked.
    FirmwareImageRequest image{};
    image.size = sizeof image;
    EXPECT_EQ(Vexcam_Ioctl(camera, 0x102, &image, sizeof image, nullptr, nullptr), -4504);
    int32_t files = 0;
    size = sizeof files;
    EXPECT_EQ(Vexcam_Ioctl(camera, 0x200, nullptr, 0, &files, &size), E_OK);
    EXPECT_EQ(files, 4);

    EXPECT_EQ(Vexcam_CloseCamera(camera), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}

TEST_F(UsbAbsExports, PluggingAndPullingReachTheApplicationOnce)
{
    addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600);
    ASSERT_EQ(Vexcam_Init(onDeviceEvent, nullptr), E_OK);
    addCamera(0x7, "W52USB", 0xC008, 0x0C0509, 1600);
    EXPECT_TRUE(eventually([] { return hasEvent(kSecondGuid, 1); }));
    removeCamera(1);
    EXPECT_TRUE(eventually([] { return hasEvent(kSecondGuid, 0); }));
    // The camera present at the start is never reported.
    EXPECT_FALSE(hasEvent(kFirstGuid, 1));
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}

} // namespace
