// The one-camera set: one global camera handle, otherwise the full exports. No log lines of its
// own; the functions it calls write them.
#include "Vexcam.h"

#include "cameraguid.h"
#include "common/base/errorcodes.h"

#include <cstring>

namespace {

// Meant for one thread at a time, as the one-camera set is.
Vexcam_CameraHandle g_camera = nullptr;

bool isSyntheticCamera(const char* guid)
{
    char part[128];
    getClassNameFromGuid(guid, part, sizeof part);
    if (std::strstr(part, "SynthCam"))
        return true;
    getModelFromGuid(guid, part, sizeof part);
    return std::strstr(part, "SynthCam") != nullptr;
}

} // namespace

extern "C" {

VEXCAM_API int32_t Vexcam_Easy_OpenCamera(void)
{
    int32_t result = Vexcam_Init(nullptr, nullptr);
    if (result < 0)
        return result;
    char guids[2][128];
    std::memset(guids, 0, sizeof guids);
    int32_t count = 2;
    result = Vexcam_FindCameras(guids, &count, "");
    if (result < 0)
        return result;
    if (count <= 0)
        return E_VEXCAM_CAMERA_NOT_FOUND;
    // A real camera is preferred to the synthetic one.
    const bool firstIsSynthetic = count == 2 && isSyntheticCamera(guids[0]);
    return Vexcam_OpenCamera(guids[firstIsSynthetic ? 1 : 0], &g_camera);
}

VEXCAM_API int32_t Vexcam_Easy_CloseCamera(void)
{
    const int32_t result = Vexcam_CloseCamera(g_camera);
    g_camera = nullptr;
    Vexcam_Exit();
    return result;
}

VEXCAM_API int32_t Vexcam_Easy_StartAcquisition(int32_t acqMode)
{
    return Vexcam_StartAcquisition(g_camera, acqMode);
}

VEXCAM_API int32_t Vexcam_Easy_AbortAcquisition(void)
{
    return Vexcam_AbortAcquisition(g_camera);
}

VEXCAM_API int32_t Vexcam_Easy_GetImage(Vexcam_ImageHandle* pImageHandle, void** ppImageData)
{
    return Vexcam_GetImage(g_camera, pImageHandle, ppImageData, 0);
}

VEXCAM_API int32_t Vexcam_Easy_ReleaseImage(Vexcam_ImageHandle imageHandle)
{
    return Vexcam_ReleaseImage(imageHandle);
}

VEXCAM_API int32_t Vexcam_Easy_GetIntParameter(Vexcam_Handle handle, uint32_t paramId, int32_t* pValue,
                                               int32_t num, int32_t query)
{
    return Vexcam_GetIntParameter(handle ? handle : g_camera, paramId, pValue, num, query);
}

VEXCAM_API int32_t Vexcam_Easy_GetDoubleParameter(Vexcam_Handle handle, uint32_t paramId, double* pValue,
                                                  int32_t query)
{
    return Vexcam_GetDoubleParameter(handle ? handle : g_camera, paramId, pValue, 1, query);
}

VEXCAM_API int32_t Vexcam_Easy_SetIntParameter(uint32_t paramId, int32_t value)
{
    return Vexcam_SetIntParameter(g_camera, paramId, value);
}

VEXCAM_API int32_t Vexcam_Easy_SetDoubleParameter(uint32_t paramId, double value)
{
    return Vexcam_SetDoubleParameter(g_camera, paramId, value);
}

VEXCAM_API int32_t Vexcam_Easy_GetErrorDescription(int32_t error, const char** pDescription, const char** pName)
{
    return Vexcam_GetErrorDescription(error, pDescription, pName);
}

VEXCAM_API int32_t Vexcam_Easy_GetVersion(char* buffer, int32_t length)
{
    return Vexcam_GetVersion(buffer, length);
}

} // extern "C"
