// A scripted stand-in for the SDK module: every one of the 38 names, a call log, and steering
// functions (FakeSdk_*) reached by tests through dlopen(..., RTLD_NOLOAD).
#include "Vexcam.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
// The scripted camera: one listed camera, frames of a shape and output format at a pace.
struct Camera
{
    int cameras = 1;
    int width = 160, height = 120, format = 2;
    int paceMs = 2;
    int32_t initResult = 0, startResult = 0;
    std::vector<uint8_t> pixels;
    DeviceEventCallback callback = nullptr;
    void* context = nullptr;
    std::atomic<bool> aborted{false};
    std::atomic<int> imagesOut{0};
};
Camera g_camera;
void* const kCamera = reinterpret_cast<void*>(0x1000);
void* const kImage = reinterpret_cast<void*>(0x2000);

int bytesPerPixel(int format) { return format == 2 ? 3 : format == 4 ? 1 : 2; }

// First pixel pure red, the rest a ramp, so colour order and copies show.
void makeFrame()
{
    const size_t bytes = size_t(g_camera.width) * size_t(g_camera.height) * size_t(bytesPerPixel(g_camera.format));
    g_camera.pixels.assign(bytes, 0);
    for (size_t i = 0; i < bytes; ++i)
        g_camera.pixels[i] = uint8_t(i * 7);
    if (g_camera.format == 2 && bytes >= 3) {
        g_camera.pixels[0] = 255;
        g_camera.pixels[1] = 0;
        g_camera.pixels[2] = 0;
    }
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

FAKE_API void FakeSdk_SetCamera(int cameras, int width, int height, int format, int paceMs)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_camera.cameras = cameras;
    g_camera.width = width;
    g_camera.height = height;
    g_camera.format = format;
    g_camera.paceMs = paceMs;
    // The old frame may still be copied by a caller; it stays alive with the module.
    static std::vector<std::vector<uint8_t>> retired;
    retired.push_back(std::move(g_camera.pixels));
    makeFrame();
}

FAKE_API void FakeSdk_SetResults(int32_t init, int32_t start)
{
    g_camera.initResult = init;
    g_camera.startResult = start;
}

FAKE_API void FakeSdk_DeviceEvent(const char* guid, int32_t event)
{
    char id[128] = {};
    snprintf(id, sizeof id, "%s", guid);
    if (g_camera.callback)
        g_camera.callback(id, event, g_camera.context);
}

FAKE_API int FakeSdk_ImagesOut() { return g_camera.imagesOut; }

FAKE_API int32_t Vexcam_GetVersion(char* buffer, int32_t length)
{
    if (buffer && length > 0)
        snprintf(buffer, static_cast<size_t>(length), "fake 1.0");
    return logCall("Vexcam_GetVersion %d", length);
}
FAKE_API int32_t Vexcam_Init(DeviceEventCallback callback, void* context)
{
    g_camera.callback = callback;
    g_camera.context = context;
    logCall("Vexcam_Init");
    return g_camera.initResult;
}
FAKE_API int32_t Vexcam_Exit(void) { return logCall("Vexcam_Exit"); }
FAKE_API int32_t Vexcam_FindCameras(char (*list)[128], int32_t* count, const char*)
{
    if (list && count) {
        *count = *count < g_camera.cameras ? *count : g_camera.cameras;
        for (int i = 0; i < *count; ++i)
            snprintf(list[i], 128, "fake-camera-%d", i + 1);
    }
    return logCall("Vexcam_FindCameras");
}
FAKE_API int32_t Vexcam_OpenCamera(const char* guid, Vexcam_CameraHandle* camera)
{
    if (camera)
        *camera = kCamera;
    return logCall("Vexcam_OpenCamera %s", guid ? guid : "(null)");
}
FAKE_API int32_t Vexcam_CloseCamera(Vexcam_CameraHandle) { return logCall("Vexcam_CloseCamera"); }
FAKE_API int32_t Vexcam_StartAcquisition(Vexcam_CameraHandle, int32_t mode)
{
    g_camera.aborted = false;
    logCall("Vexcam_StartAcquisition %d", mode);
    return g_camera.startResult;
}
FAKE_API int32_t Vexcam_AbortAcquisition(Vexcam_CameraHandle)
{
    g_camera.aborted = true;
    return logCall("Vexcam_AbortAcquisition");
}
FAKE_API int32_t Vexcam_HasParameter(Vexcam_Handle, uint32_t id) { return logCall("Vexcam_HasParameter 0x%x", id); }
FAKE_API int32_t Vexcam_GetParameterSpec(Vexcam_Handle, uint32_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                         int32_t*)
{
    return logCall("Vexcam_GetParameterSpec");
}
FAKE_API int32_t Vexcam_GetIntParameter(Vexcam_Handle handle, uint32_t id, int32_t* values, int32_t count, int32_t)
{
    if (handle == kImage && values && count > 0) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (id == ParameterIdImageCaptureExposureTimeUsec)
            values[0] = 2500;
        else if (id == ParameterIdImageModeSize && count >= 2) {
            values[0] = g_camera.width;
            values[1] = g_camera.height;
        } else if (id == ParameterIdImageProcessingOutputFormat)
            values[0] = g_camera.format;
        return 0;
    }
    return logCall("Vexcam_GetIntParameter");
}
FAKE_API int32_t Vexcam_GetDoubleParameter(Vexcam_Handle handle, uint32_t id, double* values, int32_t count, int32_t)
{
    if (handle == kImage && values && count > 0) {
        values[0] = id == ParameterIdImageCaptureGain ? 2.0 : 1.0;
        return 0;
    }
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
// Waits for the pace; an aborted acquisition hands out nothing.
FAKE_API int32_t Vexcam_GetImage(Vexcam_CameraHandle camera, Vexcam_ImageHandle* image, void** pixels, int32_t)
{
    if (image)
        *image = nullptr;
    if (pixels)
        *pixels = nullptr;
    if (camera != kCamera || !image || !pixels)
        return logCall("Vexcam_GetImage");
    std::this_thread::sleep_for(std::chrono::milliseconds(g_camera.paceMs));
    if (g_camera.aborted)
        return -1;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_camera.pixels.empty())
        makeFrame();
    *image = kImage;
    *pixels = g_camera.pixels.data();
    ++g_camera.imagesOut;
    return 0;
}
FAKE_API int32_t Vexcam_ReleaseImage(Vexcam_ImageHandle image)
{
    if (image == kImage)
        return 0;
    return logCall("Vexcam_ReleaseImage");
}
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
