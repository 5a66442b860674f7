// A scripted stand-in for the SDK module: every one of the 38 names, a call log, and steering
// functions (FakeSdk_*) reached by tests through dlopen(..., RTLD_NOLOAD).
#include "Vexcam.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {
std::mutex g_mutex;
std::string g_log;

__attribute__((format(printf, 1, 2))) int32_t logCall(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log += line;
    g_log += '\n';
    return 0;
}
} // namespace

#define FAKE_API extern "C" __attribute__((visibility("default")))

FAKE_API const char* FakeSdk_CallLog()
{
    thread_local std::string copy;
    std::lock_guard<std::mutex> lock(g_mutex);
    copy = g_log;
    return copy.c_str();
}

FAKE_API void FakeSdk_ClearLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
}

FAKE_API int32_t Vexcam_GetVersion(char* buffer, int32_t length)
{
    if (buffer && length > 0)
        snprintf(buffer, static_cast<size_t>(length), "fake 1.0");
    return logCall("Vexcam_GetVersion %d", length);
}
FAKE_API int32_t Vexcam_Init(DeviceEventCallback, void*) { return logCall("Vexcam_Init"); }
FAKE_API int32_t Vexcam_Exit(void) { return logCall("Vexcam_Exit"); }
FAKE_API int32_t Vexcam_FindCameras(char (*)[128], int32_t*, const char*) { return logCall("Vexcam_FindCameras"); }
FAKE_API int32_t Vexcam_OpenCamera(const char*, Vexcam_CameraHandle*) { return logCall("Vexcam_OpenCamera"); }
FAKE_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle) { return logCall("Vexcam_CloseCamera"); }
FAKE_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle, int32_t mode)
{
    return logCall("Vexcam_StartAcquisition %d", mode);
}
FAKE_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle) { return logCall("Vexcam_AbortAcquisition"); }
FAKE_API int32_t Vexcam_HasParameter(Vexcam_Handle, uint32_t id) { return logCall("Vexcam_HasParameter 0x%x", id); }
FAKE_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle, uint32_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                         int32_t*)
{
    return logCall("Vexcam_GetParameterSpec");
}
FAKE_API int32_t Vexcam_GetIntParameter(Vexcam_Handle, uint32_t, int32_t*, int32_t, int32_t)
{
    return logCall("Vexcam_GetIntParameter");
}
FAKE_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle, uint32_t, double*, int32_t, int32_t)
{
    return logCall("Vexcam_GetDoubleParameter");
}
FAKE_API int32_t Vexcam_GetStringParameter(Vexcam_Handle, uint32_t, char*, int32_t)
{
    return logCall("Vexcam_GetStringParameter");
}
FAKE_API int32_t Vexcam_SetIntParameter(Vexcam_CameraHandle, uint32_t id, int32_t value)
{
    return logCall("Vexcam_SetIntParameter 0x%x %d", id, value);
}
FAKE_API int32_t Vexcam_SetDoubleParameter(Vexcam_CameraHandle, uint32_t id, double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return logCall("Vexcam_SetDoubleParameter 0x%x %016llx", id, static_cast<unsigned long long>(bits));
}
FAKE_API int32_t Vexcam_SetIntParameterArray(Vexcam_Handle, uint32_t, const int32_t*, int32_t)
{
    return logCall("Vexcam_SetIntParameterArray");
}
FAKE_API int32_t Vexcam_SetDoubleParameterArray(Vexcam_Handle, uint32_t, const double*, int32_t)
{
    return logCall("Vexcam_SetDoubleParameterArray");
}
FAKE_API int32_t Vexcam_SetStringParameter(Vexcam_CameraHandle, uint32_t, const char* text)
{
    return logCall("Vexcam_SetStringParameter %s", text ? text : "(null)");
}
FAKE_API int32_t Vexcam_WaitForCameraEvent(Vexcam_CameraHandle, int32_t*, int32_t, int32_t*, int32_t*)
{
    return logCall("Vexcam_WaitForCameraEvent");
}
FAKE_API int32_t Vexcam_GetImage(Vexcam_CameraHandle, Vexcam_ImageHandle*, void**, int32_t)
{
    return logCall("Vexcam_GetImage");
}
FAKE_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle) { return logCall("Vexcam_ReleaseImage"); }
FAKE_API int32_t Vexcam_GetReferenceData(Vexcam_CameraHandle, int32_t, void*, int32_t*)
{
    return logCall("Vexcam_GetReferenceData");
}
FAKE_API int32_t Vexcam_SetReferenceData(Vexcam_CameraHandle, int32_t, int32_t, const void*, int32_t)
{
    return logCall("Vexcam_SetReferenceData");
}
#ifndef FAKESDK_WITHOUT_REFERENCE_FROM_IMAGE
FAKE_API int32_t Vexcam_GetReferenceDataFromImage(Vexcam_ImageHandle, void*, int32_t*)
{
    return logCall("Vexcam_GetReferenceDataFromImage");
}
#endif
FAKE_API int32_t Vexcam_GetErrorDescription(int32_t error, const char**, const char**)
{
    return logCall("Vexcam_GetErrorDescription %d", error);
}
FAKE_API int32_t Vexcam_Ioctl(Vexcam_Handle, uint32_t code, const void*, int32_t, void*, int32_t*)
{
    return logCall("Vexcam_Ioctl 0x%x", code);
}
FAKE_API int32_t Vexcam_Easy_OpenCamera(void) { return logCall("Vexcam_Easy_OpenCamera"); }
FAKE_API int32_t Vexcam_Easy_CloseCamera(void) { return logCall("Vexcam_Easy_CloseCamera"); }
FAKE_API int32_t Vexcam_Easy_StartAcquisition(int32_t) { return logCall("Vexcam_Easy_StartAcquisition"); }
FAKE_API int32_t Vexcam_Easy_AbortAcquisition(void) { return logCall("Vexcam_Easy_AbortAcquisition"); }
FAKE_API int32_t Vexcam_Easy_GetImage(Vexcam_ImageHandle*, void**) { return logCall("Vexcam_Easy_GetImage"); }
FAKE_API int32_t Vexcam_Easy_ReleaseImage(Vexcam_ImageHandle) { return logCall("Vexcam_Easy_ReleaseImage"); }
FAKE_API int32_t Vexcam_Easy_GetIntParameter(Vexcam_Handle, uint32_t, int32_t*, int32_t, int32_t)
{
    return logCall("Vexcam_Easy_GetIntParameter");
}
FAKE_API int32_t Vexcam_Easy_GetDoubleParameter(Vexcam_Handle, uint32_t, double*, int32_t)
{
    return logCall("Vexcam_Easy_GetDoubleParameter");
}
FAKE_API int32_t Vexcam_Easy_SetIntParameter(uint32_t, int32_t) { return logCall("Vexcam_Easy_SetIntParameter"); }
FAKE_API int32_t Vexcam_Easy_SetDoubleParameter(uint32_t, double) { return logCall("Vexcam_Easy_SetDoubleParameter"); }
FAKE_API int32_t Vexcam_Easy_GetErrorDescription(int32_t, const char**, const char**)
{
    return logCall("Vexcam_Easy_GetErrorDescription");
}
FAKE_API int32_t Vexcam_Easy_GetVersion(char*, int32_t) { return logCall("Vexcam_Easy_GetVersion"); }
