// A camera-class module with two classes for the tests: the cameras it reports are set by the
// test, and its device events come from a thread of its own, as a real transport's would.
#include "core/main/tests/modules/fakecam.h"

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

FAKECAM_EXPORT void* createCameraClassInstance(const char*, uint64_t)
{
    return nullptr;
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
