#include "api/vexcamframe.h"

#include "common/base/errorcodes.h"
#include "main/camera.h"
#include "main/cameramanager.h"
#include "main/sdkmain.h"
#include "main/userimagemanager.h"
#include "processing/resultimage.h"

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
                           ReadWriteLockGuard& cameraGuard)
{
    if (camera)
        *camera = nullptr;
    SdkMain* sdkMain = lockSdkMain(sdkGuard);
    if (!sdkMain)
        return E_VEXCAM_INIT_NOT_CALLED;
    Camera* found = sdkMain->cameraManager()->cameraSync().lockCamera(cameraHandle, cameraGuard);
    if (!found)
        return E_VEXCAM_CAMERA_NOT_FOUND;
    if (camera)
        *camera = found;
    return E_OK;
}

int32_t lockParametersByHandle(void* handle, ParameterBase** parameters, ReadWriteLockGuard& sdkGuard,
                               ReadWriteLockGuard& cameraGuard)
{
    *parameters = nullptr;
    SdkMain* sdkMain = lockSdkMain(sdkGuard);
    if (!sdkMain)
        return E_VEXCAM_INIT_NOT_CALLED;
    CameraManager* manager = sdkMain->cameraManager();
    ResultImage* image = nullptr;
    void* cameraHandle = nullptr;
    if (manager->userImageManager().getImage(handle, &image, &cameraHandle) >= 0) {
        if (!manager->cameraSync().lockCamera(cameraHandle, cameraGuard))
            return E_USER_IMAGE_MANAGER_GET_CAMERA;
        // Asked again under the camera's lock: the image may have been released meanwhile.
        ResultImage* still = nullptr;
        const int32_t result = manager->userImageManager().getImage(handle, &still, &cameraHandle);
        if (result < 0 || still != image)
            return result < 0 ? result : E_USER_IMAGE_MANAGER_INVALID_IMAGE;
        *parameters = image;
        return E_OK;
    }
    Camera* camera = manager->cameraSync().lockCamera(handle, cameraGuard);
    if (!camera)
        return E_VEXCAM_CAMERA_NOT_FOUND;
    *parameters = camera;
    return E_OK;
}
