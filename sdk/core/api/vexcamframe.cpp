#include "api/vexcamframe.h"

#include "common/base/errorcodes.h"

#include <atomic>

namespace {

// Read before the lock by Vexcam_Init's first test; written only under the lock in mode 3.
std::atomic<SdkMain*> g_sdkMain{nullptr};

} // namespace

ReadWriteLock& sdkLock()
{
    static ReadWriteLock lock;
    return lock;
}

SdkMain* currentSdkMain()
{
    return g_sdkMain.load(std::memory_order_acquire);
}

void setSdkMain(SdkMain* sdkMain)
{
    g_sdkMain.store(sdkMain, std::memory_order_release);
}

SdkMain* lockSdkMain(ReadWriteLockGuard& guard)
{
    guard.lock(sdkLock());
    return currentSdkMain();
}

int32_t lockCameraByHandle(void* cameraHandle, Camera** camera, ReadWriteLockGuard& sdkGuard,
                           ReadWriteLockGuard& /*cameraGuard*/)
{
    if (camera)
        *camera = nullptr;
    if (!lockSdkMain(sdkGuard))
        return E_VEXCAM_INIT_NOT_CALLED;
    // Interim: there is no handle table yet, so no handle names a camera.
    (void)cameraHandle;
    return E_VEXCAM_CAMERA_NOT_FOUND;
}
