// The exported functions that find, open and close cameras.
#include "Vexcam.h"

#include "api/vexcamframe.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"
#include "main/cameramanager.h"
#include "main/sdkmain.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {

VEXCAM_API int32_t Vexcam_FindCameras(char (*pGuidList)[128], int32_t* pNumGuids, const char* mask)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_FindCameras", "pGuidList: %p, numGuids: %d, mask: %s",
                  static_cast<void*>(pGuidList), pNumGuids ? *pNumGuids : 0, logText(mask));
    int32_t result = E_OK;
    std::vector<CameraGuid> found;
    if (!pNumGuids || (!pGuidList && *pNumGuids > 0)) {
        result = E_VEXCAM_NULL_POINTER_PASSED;
    } else {
        ReadWriteLockGuard guard(ReadWriteLock::Write);
        SdkMain* sdkMain = lockSdkMain(guard);
        if (!sdkMain)
            result = E_VEXCAM_INIT_NOT_CALLED;
        else
            result = sdkMain->cameraManager()->findCameras(found, CameraGuid::fromText(mask));
    }
    int32_t count = 0;
    if (result >= 0) {
        count = std::min(static_cast<int32_t>(found.size()), std::max(*pNumGuids, 0));
        for (int32_t i = 0; i < count; ++i)
            std::memcpy(pGuidList[i], found[static_cast<std::size_t>(i)].bytes, CameraGuid::kSize);
        *pNumGuids = count;
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_FindCameras", result, "numGuids: %d", count);
    for (int32_t i = 0; result >= 0 && i < count; ++i)
        writeApiLeave(logger, "Vexcam_FindCameras", result, "%d: %s", i, pGuidList[i]);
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
        Camera* camera = nullptr;
        result = lockCameraByHandle(handle, &camera, sdkGuard, cameraGuard);
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_Ioctl", result, "handle: %p, code: %d, pInBuffer: %p, inSize: %d, pOutBuffer: %p, *pOutSize: %d",
                  handle, static_cast<int32_t>(code), pInBuffer, inSize, pOutBuffer, pOutSize ? *pOutSize : 0);
    return result;
}

} // extern "C"
