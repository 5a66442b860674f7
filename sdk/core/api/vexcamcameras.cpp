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

VEXCAM_API int32_t Vexcam_OpenCamera(const char* guid, Vexcam_CameraHandle* pCameraHandle)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_OpenCamera", "guid: %s, pCameraHandle: %p", logText(guid),
                  static_cast<void*>(pCameraHandle));
    int32_t result = E_OK;
    if (!pCameraHandle) {
        result = E_VEXCAM_NULL_POINTER_PASSED;
    } else {
        ReadWriteLockGuard guard(ReadWriteLock::Write);
        SdkMain* sdkMain = lockSdkMain(guard);
        if (!sdkMain)
            result = E_VEXCAM_INIT_NOT_CALLED;
        else
            result = sdkMain->cameraManager()->openCamera(CameraGuid::fromText(guid), pCameraHandle);
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_OpenCamera", result, "guid: %s, *pCameraHandle: %p", logText(guid),
                  pCameraHandle ? *pCameraHandle : nullptr);
    return result;
}

VEXCAM_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle cameraHandle)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_CloseCamera", "cameraHandle: %p", cameraHandle);
    int32_t result = E_OK;
    {
        ReadWriteLockGuard guard(ReadWriteLock::Write);
        SdkMain* sdkMain = lockSdkMain(guard);
        result = sdkMain ? sdkMain->cameraManager()->closeCamera(cameraHandle) : E_VEXCAM_INIT_NOT_CALLED;
    }
    VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_CloseCamera", result, "cameraHandle: %p", cameraHandle);
    return result;
}

} // extern "C"
