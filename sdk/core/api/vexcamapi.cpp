// The exported functions that carry no handle: initialisation, exit, version, error texts, and
// the log-file form of Vexcam_SetStringParameter.
#include "Vexcam.h"

#include "api/parameternames.h"
#include "api/vexcamframe.h"
#include "api/cameraexports.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/errortable.h"
#include "common/base/vexcamlogger.h"
#include "main/sdkmain.h"

#include <cstdio>
#include <new>

extern "C" {

VEXCAM_API int32_t Vexcam_Init(DeviceEventCallback pDeviceEventCallback, void* pUserData)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_Init", "pDeviceEventCallback: %p, pUserData: %p",
                  reinterpret_cast<void*>(pDeviceEventCallback), pUserData);
    int32_t result = E_VEXCAM_INIT_ALREADY_DONE;
    if (!currentSdkMain()) {
        ReadWriteLockGuard guard(ReadWriteLock::Exclusive);
        // Tested again under the lock: of two concurrent first calls only one initialises.
        if (!lockSdkMain(guard)) {
            SdkMain* sdkMain = nullptr;
            try {
                sdkMain = new SdkMain;
            } catch (const std::bad_alloc&) {
                sdkMain = nullptr;
            }
            if (sdkMain) {
                setSdkMain(sdkMain);
                result = sdkMain->init(pDeviceEventCallback, pUserData);
            } else {
                result = E_GENERAL_OUT_OF_MEMORY;
            }
            // The main object stays whatever the result; only Vexcam_Exit removes it.
            if (result >= 0)
                openForcedLogFiles();
            else
                VEXCAM_CHECK(result);
        }
    }
    writeApiLeave(logger, "Vexcam_Init", result, nullptr);
    return result;
}

VEXCAM_API int32_t Vexcam_Exit(void)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_Exit", nullptr);
    {
        ReadWriteLockGuard guard(ReadWriteLock::Exclusive);
        if (SdkMain* sdkMain = lockSdkMain(guard)) {
            delete sdkMain;
            setSdkMain(nullptr);
        }
        logger->closeAll();
    }
    writeApiLeave(logger, "Vexcam_Exit", E_OK, nullptr);
    return E_OK;
}

VEXCAM_API int32_t Vexcam_GetVersion(char* buffer, int32_t length)
{
    if (buffer && length > 0)
        std::snprintf(buffer, static_cast<std::size_t>(length), "Vexcam v%d.%d.%d, Build %d, %s%s", 2, 2, 2,
                      1590, "64 bit", "");
    return E_OK;
}

VEXCAM_API int32_t Vexcam_GetErrorDescription(int32_t error, const char** pDescription, const char** pName)
{
    return lookupErrorCode(error, pDescription, pName);
}

VEXCAM_API int32_t Vexcam_SetStringParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId,
                                             const char* pString)
{
    const bool apiLog = paramId == ParameterIdGlobalSettingsApiLoggerFileName;
    const bool errorLog = paramId == ParameterIdGlobalSettingsErrorLoggerFileName;
    if (cameraHandle || (!apiLog && !errorLog))
        return setStringParameterOfCamera(cameraHandle, paramId, pString);

    // The log-file form: no lock, no Vexcam_Init needed, always 0.
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetStringParameter", "cameraHandle: %p, paramId: 0x%X, pString: %s",
                  cameraHandle, paramId, logText(pString));
    logger->open(apiLog ? VexcamLogger::ApiChannel : VexcamLogger::ErrorChannel, pString);
    writeApiLeave(logger, "Vexcam_SetStringParameter", E_OK, "cameraHandle: %p, paramId: %s, pString: %s",
                  cameraHandle, parameterName(paramId), logText(pString));
    return E_OK;
}

} // extern "C"
