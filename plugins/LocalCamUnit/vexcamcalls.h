#pragma once

#include "Vexcam.h"

// The SDK functions the plug-in calls, as one table: bound to the linked library, replaceable
// by a test that must script answers no camera gives.
struct VexcamCalls
{
    decltype(&Vexcam_Init) init;
    decltype(&Vexcam_Exit) exit;
    decltype(&Vexcam_GetErrorDescription) getErrorDescription;
    decltype(&Vexcam_FindCameras) findCameras;
    decltype(&Vexcam_OpenCamera) openCamera;
    decltype(&Vexcam_CloseCamera) closeCamera;
    decltype(&Vexcam_AbortAcquisition) abortAcquisition;
    decltype(&Vexcam_HasParameter) hasParameter;
    decltype(&Vexcam_GetParameterSpec) getParameterSpec;
    decltype(&Vexcam_GetIntParameter) getIntParameter;
    decltype(&Vexcam_GetDoubleParameter) getDoubleParameter;
    decltype(&Vexcam_GetStringParameter) getStringParameter;
    decltype(&Vexcam_SetIntParameter) setIntParameter;
    decltype(&Vexcam_SetDoubleParameter) setDoubleParameter;
    decltype(&Vexcam_SetIntParameterArray) setIntParameterArray;
    decltype(&Vexcam_SetDoubleParameterArray) setDoubleParameterArray;
    decltype(&Vexcam_SetStringParameter) setStringParameter;
    decltype(&Vexcam_Ioctl) ioctl;
    decltype(&Vexcam_StartAcquisition) startAcquisition;
    decltype(&Vexcam_GetImage) getImage;
    decltype(&Vexcam_ReleaseImage) releaseImage;
};

// A fetch answer after which no image comes until the next start: the image queue switched off
// (-1508) or the camera closing (-1505, -1504).
inline bool fetchEndedAcquisition(int result)
{
    return result == -1508 || result == -1505 || result == -1504;
}

// The table in use.
const VexcamCalls& vexcam();
// The table of the linked library.
const VexcamCalls& linkedVexcamCalls();
// Null puts the linked table back. The table must outlive its use.
void setVexcamCallsForTesting(const VexcamCalls* calls);
