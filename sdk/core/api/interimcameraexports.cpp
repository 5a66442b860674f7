// Interim: the camera and image exports answer -502 until the camera manager exists; the camera
// issues replace these stubs with the real argument texts and behaviour.
#include "api/interimcameraexports.h"

#include "Vexcam.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"

int32_t interimCameraExport(const char* functionName, int32_t pointerCheck, bool logged)
{
    VexcamLogger* logger = getLogger();
    writeApiEnter(logger, functionName, nullptr);
    const int32_t result = pointerCheck != 0 ? pointerCheck : E_VEXCAM_INIT_NOT_CALLED;
    if (logged)
        VEXCAM_CHECK(result);
    writeApiLeave(logger, functionName, result, nullptr);
    return result;
}

namespace {

int32_t nullCheck(bool missing, int32_t code)
{
    return missing ? code : 0;
}

} // namespace

extern "C" {

VEXCAM_API int32_t Vexcam_OpenCamera(const char* /*guid*/, Vexcam_CameraHandle* pCameraHandle)
{
    return interimCameraExport("Vexcam_OpenCamera", nullCheck(!pCameraHandle, E_VEXCAM_NULL_POINTER_PASSED));
}

VEXCAM_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle /*cameraHandle*/)
{
    return interimCameraExport("Vexcam_CloseCamera");
}

VEXCAM_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle /*cameraHandle*/, int32_t /*acqMode*/)
{
    return interimCameraExport("Vexcam_StartAcquisition");
}

VEXCAM_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle /*cameraHandle*/)
{
    return interimCameraExport("Vexcam_AbortAcquisition");
}

VEXCAM_API int32_t Vexcam_HasParameter(Vexcam_Handle /*handle*/, uint32_t /*paramId*/)
{
    return interimCameraExport("Vexcam_HasParameter");
}

VEXCAM_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle /*handle*/, uint32_t /*paramId*/, int32_t* /*pParamType*/,
                                           int32_t* /*pNum*/, int32_t* /*pParamValueType*/, int32_t* /*pValues*/,
                                           int32_t* /*pNumValues*/, int32_t* /*last*/)
{
    return interimCameraExport("Vexcam_GetParameterSpec");
}

VEXCAM_API int32_t Vexcam_GetIntParameter(Vexcam_Handle /*handle*/, uint32_t /*paramId*/, int32_t* /*pValue*/,
                                          int32_t /*num*/, int32_t /*query*/)
{
    return interimCameraExport("Vexcam_GetIntParameter");
}

VEXCAM_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle /*handle*/, uint32_t /*paramId*/, double* /*pValue*/,
                                             int32_t /*num*/, int32_t /*query*/)
{
    return interimCameraExport("Vexcam_GetDoubleParameter");
}

VEXCAM_API int32_t Vexcam_GetStringParameter(Vexcam_Handle /*handle*/, uint32_t /*paramId*/, char* /*pString*/,
                                             int32_t /*len*/)
{
    return interimCameraExport("Vexcam_GetStringParameter");
}

VEXCAM_API int32_t Vexcam_SetIntParameter(Vexcam_CameraHandle /*cameraHandle*/, uint32_t /*paramId*/,
                                          int32_t /*value*/)
{
    return interimCameraExport("Vexcam_SetIntParameter");
}

VEXCAM_API int32_t Vexcam_SetDoubleParameter(Vexcam_CameraHandle /*cameraHandle*/, uint32_t /*paramId*/,
                                             double /*value*/)
{
    return interimCameraExport("Vexcam_SetDoubleParameter");
}

VEXCAM_API int32_t Vexcam_SetIntParameterArray(Vexcam_Handle /*handle*/, uint32_t /*paramId*/,
                                               const int32_t* /*pValues*/, int32_t /*num*/)
{
    return interimCameraExport("Vexcam_SetIntParameterArray");
}

VEXCAM_API int32_t Vexcam_SetDoubleParameterArray(Vexcam_Handle /*handle*/, uint32_t /*paramId*/,
                                                  const double* /*pValues*/, int32_t /*num*/)
{
    return interimCameraExport("Vexcam_SetDoubleParameterArray");
}

VEXCAM_API int32_t Vexcam_WaitForCameraEvent(Vexcam_CameraHandle /*cameraHandle*/, int32_t* pEventId,
                                             int32_t /*timeoutMsec*/, int32_t* /*pEventData1*/,
                                             int32_t* /*pEventData2*/)
{
    // A missing event pointer is refused without an error-log line.
    return interimCameraExport("Vexcam_WaitForCameraEvent", nullCheck(!pEventId, E_GENERAL_POINTER_ZERO), pEventId != nullptr);
}

VEXCAM_API int32_t Vexcam_GetImage(Vexcam_CameraHandle /*cameraHandle*/, Vexcam_ImageHandle* pImageHandle,
                                   void** ppImageData, int32_t /*timeoutMs*/)
{
    return interimCameraExport("Vexcam_GetImage", nullCheck(!pImageHandle || !ppImageData, E_GENERAL_POINTER_ZERO));
}

VEXCAM_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle /*imageHandle*/)
{
    return interimCameraExport("Vexcam_ReleaseImage");
}

VEXCAM_API int32_t Vexcam_GetReferenceData(Vexcam_CameraHandle /*cameraHandle*/, int32_t /*refId*/,
                                           void* /*pRefBuffer*/, int32_t* /*pBufferLength*/)
{
    return interimCameraExport("Vexcam_GetReferenceData");
}

VEXCAM_API int32_t Vexcam_SetReferenceData(Vexcam_CameraHandle /*cameraHandle*/, int32_t /*refId*/,
                                           int32_t /*refToDo*/, const void* /*pRefBuffer*/,
                                           int32_t /*bufferLength*/)
{
    return interimCameraExport("Vexcam_SetReferenceData");
}

VEXCAM_API int32_t Vexcam_GetReferenceDataFromImage(Vexcam_ImageHandle /*imageHandle*/, void* /*pRefBuffer*/,
                                                    int32_t* pBufferLength)
{
    return interimCameraExport("Vexcam_GetReferenceDataFromImage",
                               nullCheck(!pBufferLength, E_VEXCAM_NULL_POINTER_PASSED));
}

} // extern "C"
