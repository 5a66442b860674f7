// Older USB 2.0 cameras through the exports of libVexcam, with the simulated outside modules
// beside it in the build's library folder.
#include "Vexcam.h"
#include "cameras/common/firmwarerecords.h"
#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "optiluxapi.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// A bound for hangs only: in the ThreadSanitizer build a full 16-bit frame is developed on one
// thread and takes tens of seconds on a busy machine.
constexpr int32_t kImageWaitMs = 120000;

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

// Two poll cycles and a margin by default.
bool eventually(const std::function<bool()>& condition, int32_t waitMs = 30000)
{
    for (int i = 0; i < waitMs / 50; ++i) {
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
        imagesOut = reinterpret_cast<decltype(imagesOut)>(dlsym(module, "SimOptilux_ImagesOut"));
        callCount = reinterpret_cast<decltype(callCount)>(dlsym(module, "SimOptilux_CallCount"));
        getCall = reinterpret_cast<decltype(getCall)>(dlsym(module, "SimOptilux_GetCall"));
        clearCalls = reinterpret_cast<decltype(clearCalls)>(dlsym(module, "SimOptilux_ClearCalls"));
        ASSERT_TRUE(addCamera && removeCamera && removeAll && setRecordBytes && imagesOut && callCount &&
                    getCall && clearCalls);
        removeAll();
        g_events.clear();
    }
    void TearDown() override
    {
        // A failed check leaves the SDK running: its threads must not outlive the test.
        Vexcam_Exit();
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
    decltype(&SimOptilux_ImagesOut) imagesOut = nullptr;
    decltype(&SimOptilux_CallCount) callCount = nullptr;
    decltype(&SimOptilux_GetCall) getCall = nullptr;
    decltype(&SimOptilux_ClearCalls) clearCalls = nullptr;

    // The module's logged calls of one function.
    std::vector<SimOptiluxCall> calls(const char* function) const
    {
        std::vector<SimOptiluxCall> found;
        for (int32_t i = 0; i < callCount(); ++i) {
            SimOptiluxCall call{};
            if (getCall(i, &call) && std::string(call.function) == function)
                found.push_back(call);
        }
        return found;
    }
};

std::vector<std::string> findCameras()
{
    char guids[16][128] = {};
    int32_t count = 16;
    EXPECT_EQ(Vexcam_FindCameras(guids, &count, nullptr), E_OK);
    return std::vector<std::string>(guids, guids + count);
}

bool listed(const std::vector<std::string>& guids, const char* guid)
{
    return std::find(guids.begin(), guids.end(), std::string(guid)) != guids.end();
}

// Makes the image mode named name the camera's current one.
void selectMode(Vexcam_CameraHandle camera, const char* name)
{
    for (int32_t index = 0; Vexcam_SetIntParameter(camera, ParameterIdImageModeVirtualIndex, index) == E_OK;
         ++index) {
        char text[128] = {};
        ASSERT_EQ(Vexcam_GetStringParameter(camera, ParameterIdImageModeName, text, sizeof text), E_OK);
        if (std::string(text) == name) {
            ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdImageModeIndex, index), E_OK);
            return;
        }
    }
    ADD_FAILURE() << "no image mode " << name;
}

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
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, kImageWaitMs), E_OK) << i;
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
    for (int32_t level = 0; level <= 10; ++level) {
        ASSERT_EQ(Vexcam_SetIntParameter(camera, ParameterIdCameraFeaturesCooling, level), E_OK) << level;
        int32_t read = -1;
        ASSERT_EQ(Vexcam_GetIntParameter(camera, ParameterIdCameraFeaturesCooling, &read, 1, 0), E_OK);
        EXPECT_EQ(read, level);
    }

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

TEST_F(UsbAbsExports, TwoCamerasShootStreamComeAndGoAndLeaveNothingBehind)
{
    addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600);
    addCamera(0x7, "W52USB", 0xC008, 0x0C0509, 1600);
    ASSERT_EQ(Vexcam_Init(onDeviceEvent, nullptr), E_OK);
    std::vector<std::string> guids = findCameras();
    EXPECT_TRUE(listed(guids, kFirstGuid));
    EXPECT_TRUE(listed(guids, kSecondGuid));
    EXPECT_TRUE(listed(guids, "SynthCam::SynthCam::00000000"));

    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(kFirstGuid, &camera), E_OK);
    selectMode(camera, "2576 x 1932 - shot");
    clearCalls();
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, kImageWaitMs), E_OK);
    int32_t size[2] = {};
    EXPECT_EQ(Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0), E_OK);
    EXPECT_EQ(size[0], 2576);
    EXPECT_EQ(size[1], 1932);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    EXPECT_LT(Vexcam_GetImage(camera, &image, &pixels, 300), 0);
    // One shot of 16-bit words, taken once.
    const auto shots = calls("Optilux_GetImage");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].args[0], 2576 * 1932 * 2);
    EXPECT_EQ(Vexcam_AbortAcquisition(camera), E_OK);

    selectMode(camera, "2576 x 1932 - live");
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Vexcam_GetImage(camera, &image, &pixels, kImageWaitMs), E_OK) << i;
        EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    }

    // Pulled while it streams: the application hears of it and the handle goes, once the SDK has
    // stopped the stream (a frame in development, the camera's stop wait).
    removeCamera(0);
    EXPECT_TRUE(eventually([] { return hasEvent(kFirstGuid, 0); }, kImageWaitMs));
    EXPECT_TRUE(eventually(
        [&] {
            return Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 1000) ==
                   E_VEXCAM_CAMERA_NOT_FOUND;
        },
        kImageWaitMs));
    addCamera(0x1A2B3, "W52USB", 0xC008, 0x0C0509, 1600);
    EXPECT_TRUE(eventually([] { return hasEvent(kFirstGuid, 1); }));

    // Both open, one streaming, at the exit: the module gets both back and no image stays out.
    Vexcam_CameraHandle first = nullptr;
    Vexcam_CameraHandle second = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(kFirstGuid, &first), E_OK);
    ASSERT_EQ(Vexcam_OpenCamera(kSecondGuid, &second), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(second, 0), E_OK);
    ASSERT_EQ(Vexcam_GetImage(second, &image, &pixels, kImageWaitMs), E_OK);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    clearCalls();
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(calls("Optilux_FreeCamera").size(), 2u);
    EXPECT_EQ(imagesOut(), 0);

    ASSERT_EQ(Vexcam_Init(onDeviceEvent, nullptr), E_OK);
    guids = findCameras();
    EXPECT_TRUE(listed(guids, kFirstGuid));
    EXPECT_TRUE(listed(guids, kSecondGuid));
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}

} // namespace
