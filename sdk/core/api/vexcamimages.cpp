// The image, reference-data and Ioctl exports.
#include "Vexcam.h"

#include "api/vexcamframe.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"
#include "common/utils/miscfunctions.h"
#include "main/camera.h"
#include "main/cameramanager.h"
#include "main/sdkmain.h"
#include "main/userimagemanager.h"
#include "processing/resultimage.h"

namespace {

// A successful reference-data call answers 201: the calls are kept for old applications.
int32_t deprecatedResult(int32_t result)
{
    return result >= 0 ? E_VEXCAM_FUNKTION_DEPRECATED : result;
}

// The image of an image handle with its camera locked in cameraGuard's mode; asked again under
// the camera's lock, since the image may have been released meanwhile.
int32_t lockImage(CameraManager* manager, void* imageHandle, ReadWriteLockGuard& cameraGuard, ResultImage** image,
                  Camera** camera)
{
    void* cameraHandle = nullptr;
    int32_t result = manager->userImageManager().getImage(imageHandle, image, &cameraHandle);
    if (result < 0)
        return result;
    *camera = manager->cameraSync().lockCamera(cameraHandle, cameraGuard);
    if (!*camera)
        return E_USER_IMAGE_MANAGER_GET_CAMERA;
    ResultImage* still = nullptr;
    result = manager->userImageManager().getImage(imageHandle, &still, &cameraHandle);
    if (result < 0)
        return result;
    return still == *image ? E_OK : E_USER_IMAGE_MANAGER_INVALID_IMAGE;
}

// Runs operation on the image of an image handle with the SDK lock in mode 1 and its camera's
// lock in mode 2; cameraGone is the code when the image's camera is closed.
template <typename Operation>
int32_t onImage(void* imageHandle, int32_t cameraGone, Operation operation)
{
    ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
    ReadWriteLockGuard cameraGuard(ReadWriteLock::Write);
    SdkMain* sdkMain = lockSdkMain(sdkGuard);
    ResultImage* image = nullptr;
    Camera* camera = nullptr;
    int32_t result = sdkMain ? lockImage(sdkMain->cameraManager(), imageHandle, cameraGuard, &image, &camera)
                             : E_VEXCAM_INIT_NOT_CALLED;
    if (result == E_USER_IMAGE_MANAGER_GET_CAMERA)
        result = cameraGone;
    if (result >= 0)
        result = operation(image, camera);
    return result;
}

} // namespace

extern "C" {

VEXCAM_API int32_t Vexcam_GetImage(Vexcam_CameraHandle cameraHandle, Vexcam_ImageHandle* pImageHandle,
                                   void** ppImageData, int32_t timeoutMs)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetImage", "cameraHandle: %p, pImageHandle: %p, ppImageData: %p, timeoutMs: %d",
                  cameraHandle, static_cast<void*>(pImageHandle), static_cast<void*>(ppImageData), timeoutMs);
    int32_t result = E_OK;
    if (!pImageHandle || !ppImageData) {
        result = E_GENERAL_POINTER_ZERO;
    } else {
        ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
        ReadWriteLockGuard cameraGuard(ReadWriteLock::Shared);
        Camera* camera = nullptr;
        result = lockCameraByHandle(cameraHandle, &camera, sdkGuard, cameraGuard);
        if (result == E_VEXCAM_CAMERA_NOT_FOUND)
            result = E_CAM_MANAGER_CAMERA_NOT_FOUND_IMAGE;
        if (result != E_VEXCAM_INIT_NOT_CALLED)
            *pImageHandle = nullptr;
        if (result >= 0) {
            ResultImage* image = nullptr;
            result = camera->imageFifo().getNextImage(&image, timeoutMs);
            if (result >= 0 && image) {
                void* handle = nullptr;
                const int32_t assigned = currentSdkMain()->cameraManager()->userImageManager().assignHandle(
                    image, cameraHandle, &handle);
                if (assigned < 0) {
                    // No slot for the image itself: it goes back as by release-image.
                    camera->imageFifo().releaseUserImage(image);
                    result = assigned;
                } else {
                    *pImageHandle = handle;
                    *ppImageData = image->data();
                }
            }
        }
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_GetImage", result,
                  "cameraHandle: %p, *pImageHandle: %p, *ppImageData: %p, timeoutMs: %d", cameraHandle,
                  pImageHandle ? *pImageHandle : nullptr, ppImageData ? *ppImageData : nullptr, timeoutMs);
    return result;
}

VEXCAM_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle imageHandle)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_ReleaseImage", "imageHandle: %p", imageHandle);
    const int32_t result =
        onImage(imageHandle, E_USER_IMAGE_MANAGER_GET_CAMERA, [](ResultImage* image, Camera* camera) {
            // An attached image goes with its parent.
            return image->owner() ? E_CAM_MANAGER_ATTACHED_IMAGE : camera->imageFifo().releaseUserImage(image);
        });
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_ReleaseImage", result, "imageHandle: %p", imageHandle);
    return result;
}

VEXCAM_API int32_t Vexcam_GetReferenceData(Vexcam_CameraHandle cameraHandle, int32_t refId, void* pRefBuffer,
                                           int32_t* pBufferLength)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetReferenceData", "cameraHandle: %p, refId: %d, pRefBuffer: %p, pBufferLength: %p",
                  cameraHandle, refId, pRefBuffer, static_cast<void*>(pBufferLength));
    const int32_t result = onCamera(cameraHandle, ReadWriteLock::Write, [&](Camera* camera) {
        return deprecatedResult(camera->getReferenceData(refId, pRefBuffer, pBufferLength));
    });
    writeApiLeave(logger, "Vexcam_GetReferenceData", result,
                  "cameraHandle: %p, refId: %d, pRefBuffer: %p, *pBufferLength: %d", cameraHandle, refId, pRefBuffer,
                  pBufferLength ? *pBufferLength : 0);
    return result;
}

VEXCAM_API int32_t Vexcam_SetReferenceData(Vexcam_CameraHandle cameraHandle, int32_t refId, int32_t refToDo,
                                           const void* pRefBuffer, int32_t bufferLength)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetReferenceData",
                  "cameraHandle: %p, refId: %d, refToDo: %d, pRefBuffer: %p, bufferLength: %d", cameraHandle, refId,
                  refToDo, pRefBuffer, bufferLength);
    const int32_t result = onCamera(cameraHandle, ReadWriteLock::Write, [&](Camera* camera) {
        return deprecatedResult(camera->setReferenceData(refId, refToDo, pRefBuffer, bufferLength));
    });
    writeApiLeave(logger, "Vexcam_SetReferenceData", result,
                  "cameraHandle: %p, refId: %d, refToDo: %d, pRefBuffer: %p, bufferLength: %d", cameraHandle, refId,
                  refToDo, pRefBuffer, bufferLength);
    return result;
}

VEXCAM_API int32_t Vexcam_GetReferenceDataFromImage(Vexcam_ImageHandle imageHandle, void* pRefBuffer,
                                                    int32_t* pBufferLength)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetReferenceDataFromImage", "imageHandle: %p, pRefBuffer: %p, pBufferLength: %p",
                  imageHandle, pRefBuffer, static_cast<void*>(pBufferLength));
    int32_t result = E_OK;
    if (!pBufferLength) {
        result = E_VEXCAM_NULL_POINTER_PASSED;
    } else {
        result = onImage(imageHandle, E_CAM_MANAGER_GET_USER_IMAGE_CAMERA_NOT_FOUND,
                         [&](ResultImage* image, Camera* camera) {
                             return deprecatedResult(camera->getReferenceDataFromImage(image, pRefBuffer, pBufferLength));
                         });
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_GetReferenceDataFromImage", result,
                  "imageHandle: %p, pRefBuffer: %p, *pBufferLength: %d", imageHandle, pRefBuffer,
                  pBufferLength ? *pBufferLength : 0);
    return result;
}

VEXCAM_API int32_t Vexcam_Ioctl(Vexcam_Handle handle, uint32_t code, const void* pInBuffer, int32_t inSize,
                                void* pOutBuffer, int32_t* pOutSize)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_Ioctl", "handle: %p, code: %d, pInBuffer: %p, inSize: %d, pOutBuffer: %p, pOutSize: %p",
                  handle, static_cast<int32_t>(code), pInBuffer, inSize, pOutBuffer, static_cast<void*>(pOutSize));
    int32_t result = E_OK;
    if (!handle) {
        ReadWriteLockGuard guard(ReadWriteLock::Write);
        SdkMain* sdkMain = lockSdkMain(guard);
        result = sdkMain ? sdkMain->cameraManager()->ioctl(code) : E_VEXCAM_INIT_NOT_CALLED;
    } else {
        ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
        ReadWriteLockGuard cameraGuard(ReadWriteLock::Write);
        SdkMain* sdkMain = lockSdkMain(sdkGuard);
        if (!sdkMain) {
            result = E_VEXCAM_INIT_NOT_CALLED;
        } else if (sdkMain->cameraManager()->userImageManager().isImageHandle(handle)) {
            ResultImage* image = nullptr;
            Camera* camera = nullptr;
            result = lockImage(sdkMain->cameraManager(), handle, cameraGuard, &image, &camera);
            if (result >= 0)
                result = image->ioctl(code, pInBuffer, inSize, pOutBuffer, pOutSize);
        } else {
            Camera* camera = sdkMain->cameraManager()->cameraSync().lockCamera(handle, cameraGuard);
            result = camera ? camera->ioctl(code, IoctlBuffers{pInBuffer, inSize, pOutBuffer, pOutSize})
                            : E_VEXCAM_CAMERA_NOT_FOUND;
        }
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_Ioctl", result,
                  "handle: %p, code: %d, pInBuffer: %p, inSize: %d, pOutBuffer: %p, *pOutSize: %d", handle,
                  static_cast<int32_t>(code), pInBuffer, inSize, pOutBuffer, pOutSize ? *pOutSize : 0);
    return result;
}

} // extern "C"
