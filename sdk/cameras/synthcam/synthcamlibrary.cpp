/*
 * Puts the synthetic camera's functions into a table and registers it for built-in slot 2 while
 * static objects are initialised. Listing appends one fixed guid, and creating an instance ignores
 * the guid passed in and uses only the handle.
 */
#include "cameraclasssynthcam.h"
#include "cameras/common/builtincameraclasses.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraclassversion.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <new>

namespace {

const char kGuid[] = "SynthCam::SynthCam::00000000";

int32_t init(VexcamLogger* logger)
{
    setCameraClassErrorLogger(logger);
    return 0;
}

int32_t exit()
{
    return 0;
}

int32_t numClasses()
{
    return 1;
}

const char* className(int32_t classIndex)
{
    return classIndex == 0 ? "SynthCam" : nullptr;
}

int32_t listConnectedCameras(int32_t, ConnectedCameraList* list)
{
    if (!list)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    ConnectedCameraEntry entry{};
    // The size includes the terminating zero, 29 bytes in all, so the copied guid is a complete C
    // string.
    std::memcpy(entry.guid, kGuid, sizeof kGuid);
    list->push_back(entry);
    return 0;
}

AbstractCamera* createInstance(const char*, uint64_t handle)
{
    auto* camera = new (std::nothrow) CameraClassSynthCam(handle);
    if (!camera)
        return nullptr;
    // From here a failure gives the camera back through release(), and the caller sees null just
    // as after a failed allocation.
    if (!CLASS_CHECK(camera->setCameraString(0, "Synthetic Camera"))) {
        camera->release();
        return nullptr;
    }
    return camera;
}

int32_t setEventCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}

const CameraClassTable kTable = {getCameraClassVersion, init, exit, numClasses, className,
                                 listConnectedCameras, createInstance, setEventCallback};

// The synthetic camera fills the third built-in slot.
[[maybe_unused]] const bool g_registered = registerBuiltInCameraClassTable(2, &kTable);

} // namespace
