// A camera-class module with two classes for the tests: the cameras it reports are set by the
// test, and its device events come from a thread of its own, as a real transport's would.
#include "core/main/tests/modules/fakecam.h"
#include "core/main/tests/modules/fakecamera.h"

#include "cameras/common/cameraclassversion.h"
#include "cameras/common/connectedcamera.h"

#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define FAKECAM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int32_t kClassCount = 2;
const char* const kClassNames[kClassCount] = {"FakeCam", "FakeCamB"};

struct ClassState
{
    std::vector<std::string> cameras;
    ClassDeviceEventCallback callback = nullptr;
    void* context = nullptr;
};

std::mutex g_mutex;
ClassState g_classes[kClassCount];
int32_t g_exits = 0;
FakeSensor g_sensor;
std::vector<FakeCamera*> g_cameras;
std::string g_history;

void forgetCamera(FakeCamera* camera)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_history += "release ";
    for (auto it = g_cameras.begin(); it != g_cameras.end(); ++it) {
        if (*it == camera) {
            g_cameras.erase(it);
            break;
        }
    }
}

ConnectedCameraEntry entryOf(const std::string& guid)
{
    ConnectedCameraEntry entry{};
    std::strncpy(entry.guid, guid.c_str(), sizeof entry.guid - 1);
    return entry;
}

bool validClass(int32_t classIndex)
{
    return classIndex >= 0 && classIndex < kClassCount;
}

} // namespace

FAKECAM_EXPORT uint32_t getCameraClassVersion()
{
    return kCameraClassInterfaceVersion;
}

FAKECAM_EXPORT int32_t exitCameraClassLibrary()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_exits;
    g_history += "exit ";
    return 0;
}

FAKECAM_EXPORT int32_t getNumCameraClasses()
{
    return kClassCount;
}

FAKECAM_EXPORT const char* getCameraClassName(int32_t classIndex)
{
    return validClass(classIndex) ? kClassNames[classIndex] : nullptr;
}

FAKECAM_EXPORT int32_t listConnectedCameras(int32_t classIndex, ConnectedCameraList* list)
{
    list->clear();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!validClass(classIndex))
        return -1;
    for (const std::string& guid : g_classes[classIndex].cameras)
        list->push_back(entryOf(guid));
    return 0;
}

FAKECAM_EXPORT AbstractCamera* createCameraClassInstance(const char*, uint64_t handle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto* camera = new FakeCamera(handle, g_sensor, forgetCamera);
    g_cameras.push_back(camera);
    return camera;
}

FAKECAM_EXPORT int32_t setEventCallback(int32_t classIndex, ClassDeviceEventCallback callback, void* context)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!validClass(classIndex))
        return -1;
    g_classes[classIndex].callback = callback;
    g_classes[classIndex].context = context;
    return 0;
}

FAKECAM_EXPORT void fakecamSetCameras(int32_t classIndex, const char* const* guids, int32_t count)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!validClass(classIndex))
        return;
    g_classes[classIndex].cameras.assign(guids, guids + count);
}

FAKECAM_EXPORT void fakecamSendEvent(int32_t classIndex, const char* guid, int32_t event)
{
    ClassDeviceEventCallback callback = nullptr;
    void* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!validClass(classIndex))
            return;
        callback = g_classes[classIndex].callback;
        context = g_classes[classIndex].context;
    }
    if (!callback)
        return;
    const ConnectedCameraEntry entry = entryOf(guid);
    std::thread([&] { callback(&entry, classIndex, event, context); }).join();
}

FAKECAM_EXPORT int32_t fakecamExits()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_exits;
}

FAKECAM_EXPORT void fakecamSetSensor(int32_t channels, int32_t bits, int32_t width, int32_t height)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sensor = FakeSensor{channels, bits, width, height};
}

FAKECAM_EXPORT void fakecamSetPace(int32_t milliseconds, int32_t paused)
{
    FakeCamera::setPace(milliseconds, paused != 0);
}

FAKECAM_EXPORT void fakecamSendCameraEvent(int32_t eventId, int32_t data1, int32_t data2, double value)
{
    CameraEvent event{};
    event.eventId = eventId;
    event.data1 = data1;
    event.data2 = data2;
    event.doubleValue = value;
    std::vector<FakeCamera*> cameras;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        cameras = g_cameras;
    }
    std::thread([&] {
        for (FakeCamera* camera : cameras)
            camera->sendEvent(event);
    }).join();
}

FAKECAM_EXPORT const char* fakecamHistory()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_history.c_str();
}
