// The parameter, acquisition and camera-event exports. Parameter calls take the SDK lock in mode
// 1 and the camera's lock in mode 2; the camera-or-image ones look into the image table first.
#include "Vexcam.h"

#include "api/cameraexports.h"
#include "api/parameternames.h"
#include "api/vexcamframe.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"
#include "common/parameterif/parameterbase.h"
#include "main/camera.h"

namespace {

// Runs operation on the parameters of a camera or image handle (imageAllowed) or of a camera
// handle only.
template <typename Operation>
int32_t onParameters(void* handle, bool imageAllowed, Operation operation)
{
    ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
    ReadWriteLockGuard cameraGuard(ReadWriteLock::Write);
    ParameterBase* parameters = nullptr;
    int32_t result = E_OK;
    if (imageAllowed) {
        result = lockParametersByHandle(handle, &parameters, sdkGuard, cameraGuard);
    } else {
        Camera* camera = nullptr;
        result = lockCameraByHandle(handle, &camera, sdkGuard, cameraGuard);
        parameters = camera;
    }
    if (result >= 0)
        result = operation(parameters);
    VEXCAM_CHECK(result);
    return result;
}

} // namespace

int32_t setStringParameterOfCamera(Vexcam_CameraHandle cameraHandle, uint32_t paramId, const char* pString)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetStringParameter", "cameraHandle: %p, paramId: 0x%X, pString: %s", cameraHandle,
                  paramId, logText(pString));
    const int32_t result = onParameters(cameraHandle, false, [&](ParameterBase* parameters) {
        return parameters->setStringParameter(paramId, pString, 0);
    });
    writeApiLeave(logger, "Vexcam_SetStringParameter", result, "cameraHandle: %p, paramId: %s, pString: %s",
                  cameraHandle, parameterName(paramId), logText(pString));
    return result;
}

extern "C" {

VEXCAM_API int32_t Vexcam_HasParameter(Vexcam_Handle handle, uint32_t paramId)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_HasParameter", "handle: %p, paramId: 0x%X", handle, paramId);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->hasParameter(paramId) ? E_OK : E_VEXCAM_PARAMETER_NOT_AVAILABLE;
    });
    writeApiLeave(logger, "Vexcam_HasParameter", result, "handle: %p, paramId: %s", handle, parameterName(paramId));
    return result;
}

VEXCAM_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle handle, uint32_t paramId, int32_t* pParamType,
                                           int32_t* pNum, int32_t* pParamValueType, int32_t* pValues,
                                           int32_t* pNumValues, int32_t* last)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetParameterSpec",
                  "handle: %p, paramId: 0x%X, pParamType: %p, pNum: %p, pParamValueType: %p, pValues: %p, "
                  "pNumValues: %p",
                  handle, paramId, static_cast<void*>(pParamType), static_cast<void*>(pNum),
                  static_cast<void*>(pParamValueType), static_cast<void*>(pValues), static_cast<void*>(pNumValues));
    // The pointers go on by position; the access output is discarded.
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        int32_t discarded = 0;
        return parameters->getParameterSpec(paramId, pParamType, pNum, &discarded, pParamValueType, pValues,
                                            pNumValues, last);
    });
    writeApiLeave(logger, "Vexcam_GetParameterSpec", result, "handle: %p, paramId: %s", handle,
                  parameterName(paramId));
    return result;
}

VEXCAM_API int32_t Vexcam_GetIntParameter(Vexcam_Handle handle, uint32_t paramId, int32_t* pValue, int32_t num,
                                          int32_t query)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetIntParameter", "handle: %p, paramId: 0x%X, pValue: %p, num: %d, query: %d",
                  handle, paramId, static_cast<void*>(pValue), num, query);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->getIntParameter(paramId, pValue, 0, num, query);
    });
    writeApiLeave(logger, "Vexcam_GetIntParameter", result, "handle: %p, paramId: %s, *pValue: %d", handle,
                  parameterName(paramId), result >= 0 && pValue && num > 0 ? *pValue : 0);
    return result;
}

VEXCAM_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle handle, uint32_t paramId, double* pValue, int32_t num,
                                             int32_t query)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetDoubleParameter", "handle: %p, paramId: 0x%X, pValue: %p, num: %d, query: %d",
                  handle, paramId, static_cast<void*>(pValue), num, query);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->getDoubleParameter(paramId, pValue, 0, num, query);
    });
    writeApiLeave(logger, "Vexcam_GetDoubleParameter", result, "handle: %p, paramId: %s, *pValue: %f", handle,
                  parameterName(paramId), result >= 0 && pValue && num > 0 ? *pValue : 0.0);
    return result;
}

VEXCAM_API int32_t Vexcam_GetStringParameter(Vexcam_Handle handle, uint32_t paramId, char* pString, int32_t len)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_GetStringParameter", "handle: %p, paramId: 0x%X, pString: %p, len: %d", handle,
                  paramId, static_cast<void*>(pString), len);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->getStringParameter(paramId, pString, len, 0);
    });
    // The text is shown only after success, and never past len.
    writeApiLeave(logger, "Vexcam_GetStringParameter", result, "handle: %p, paramId: %s, pString: %.*s, len: %d",
                  handle, parameterName(paramId), result >= 0 && pString ? (len > 0 ? len : 0) : 6,
                  result >= 0 && pString ? pString : "(null)", len);
    return result;
}

VEXCAM_API int32_t Vexcam_SetIntParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId, int32_t value)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetIntParameter", "cameraHandle: %p, paramId: 0x%X, value: %d", cameraHandle,
                  paramId, value);
    const int32_t result = onParameters(cameraHandle, false, [&](ParameterBase* parameters) {
        return parameters->setIntParameter(paramId, &value, 0, 1);
    });
    writeApiLeave(logger, "Vexcam_SetIntParameter", result, "cameraHandle: %p, paramId: %s, value: %d", cameraHandle,
                  parameterName(paramId), value);
    return result;
}

VEXCAM_API int32_t Vexcam_SetDoubleParameter(Vexcam_CameraHandle cameraHandle, uint32_t paramId, double value)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetDoubleParameter", "cameraHandle: %p, paramId: 0x%X, value: %f", cameraHandle,
                  paramId, value);
    const int32_t result = onParameters(cameraHandle, false, [&](ParameterBase* parameters) {
        return parameters->setDoubleParameter(paramId, &value, 0, 1);
    });
    writeApiLeave(logger, "Vexcam_SetDoubleParameter", result, "cameraHandle: %p, paramId: %s, value: %f",
                  cameraHandle, parameterName(paramId), value);
    return result;
}

VEXCAM_API int32_t Vexcam_SetIntParameterArray(Vexcam_Handle handle, uint32_t paramId, const int32_t* pValues,
                                               int32_t num)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetIntParameterArray", "handle: %p, paramId: 0x%X, pValues: %p, num: %d", handle,
                  paramId, static_cast<const void*>(pValues), num);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->setIntParameter(paramId, pValues, 0, num);
    });
    writeApiLeave(logger, "Vexcam_SetIntParameterArray", result, "handle: %p, paramId: %s, *pValues: %d, num: %d",
                  handle, parameterName(paramId), pValues && num > 0 ? *pValues : 0, num);
    return result;
}

VEXCAM_API int32_t Vexcam_SetDoubleParameterArray(Vexcam_Handle handle, uint32_t paramId, const double* pValues,
                                                  int32_t num)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_SetDoubleParameterArray", "handle: %p, paramId: 0x%X, pValues: %p, num: %d", handle,
                  paramId, static_cast<const void*>(pValues), num);
    const int32_t result = onParameters(handle, true, [&](ParameterBase* parameters) {
        return parameters->setDoubleParameter(paramId, pValues, 0, num);
    });
    writeApiLeave(logger, "Vexcam_SetDoubleParameterArray", result, "handle: %p, paramId: %s, *pValues: %f, num: %d",
                  handle, parameterName(paramId), pValues && num > 0 ? *pValues : 0.0, num);
    return result;
}

VEXCAM_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle cameraHandle, int32_t acqMode)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_StartAcquisition", "cameraHandle: %p, acqMode: %d", cameraHandle, acqMode);
    int32_t result = E_VEXCAM_INVALID_ACQ_MODE;
    if (acqMode == 0 || acqMode == 1)
        result = onCamera(cameraHandle, ReadWriteLock::Write,
                          [&](Camera* camera) { return camera->startAcquisition(acqMode); });
    else
        VEXCAM_CHECK(result);
    writeApiLeave(logger, "Vexcam_StartAcquisition", result, "cameraHandle: %p, acqMode: %d", cameraHandle, acqMode);
    return result;
}

VEXCAM_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle cameraHandle)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_AbortAcquisition", "cameraHandle: %p", cameraHandle);
    const int32_t result =
        onCamera(cameraHandle, ReadWriteLock::Write, [](Camera* camera) { return camera->abortAcquisition(0); });
    writeApiLeave(logger, "Vexcam_AbortAcquisition", result, "cameraHandle: %p", cameraHandle);
    return result;
}

VEXCAM_API int32_t Vexcam_WaitForCameraEvent(Vexcam_CameraHandle cameraHandle, int32_t* pEventId,
                                             int32_t timeoutMsec, int32_t* pEventData1, int32_t* pEventData2)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, "Vexcam_WaitForCameraEvent",
                  "cameraHandle: %p, pEventId: %p, timeoutMsec: %d, pEventData1: %p, pEventData2: %p", cameraHandle,
                  static_cast<void*>(pEventId), timeoutMsec, static_cast<void*>(pEventData1),
                  static_cast<void*>(pEventData2));
    int32_t result = E_GENERAL_POINTER_ZERO;
    CameraEvent event{};
    if (pEventId) {
        ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
        ReadWriteLockGuard cameraGuard(ReadWriteLock::Shared);
        Camera* camera = nullptr;
        result = lockCameraByHandle(cameraHandle, &camera, sdkGuard, cameraGuard);
        if (result == E_VEXCAM_CAMERA_NOT_FOUND)
            result = E_CAM_MANAGER_CAMERA_NOT_FOUND_EVENT;
        if (result >= 0)
            result = camera->eventHandler().waitForEvent(&event, timeoutMsec);
        if (result >= 0) {
            *pEventId = event.eventId;
            if (pEventData1)
                *pEventData1 = event.data1;
            if (pEventData2)
                *pEventData2 = event.data2;
        }
        VEXCAM_CHECK(result);
    }
    writeApiLeave(logger, "Vexcam_WaitForCameraEvent", result,
                  "cameraHandle: %p, *pEventId: %d, timeoutMsec: %d, *pEventData1: %d, *pEventData2: %d",
                  cameraHandle, pEventId ? *pEventId : 0, timeoutMsec, pEventData1 ? *pEventData1 : 0,
                  pEventData2 ? *pEventData2 : 0);
    return result;
}

} // extern "C"
