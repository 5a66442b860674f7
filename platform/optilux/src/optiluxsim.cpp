// Simulated outside USB 2.0 camera module: a camera list that tests fill, and every bound name.
#include "optiluxapi.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct SimCamera
{
    unsigned char record[kOptiluxListRecordSize];
};

std::mutex g_lock;
std::vector<SimCamera> g_cameras;
bool g_unstable = false;
int32_t g_listCalls = 0;

void put32(unsigned char* at, uint32_t value) { std::memcpy(at, &value, 4); }
void put16(unsigned char* at, uint16_t value) { std::memcpy(at, &value, 2); }

} // namespace

extern "C" {

int32_t SimOptilux_AddCamera(uint32_t serial, const char* modelName, uint16_t productId,
                             uint32_t idWord, uint32_t clock)
{
    std::lock_guard<std::mutex> guard(g_lock);
    SimCamera camera{};
    put32(camera.record + 8, serial);
    std::strncpy(reinterpret_cast<char*>(camera.record + 12), modelName, 8);
    put16(camera.record + 20, productId);
    put32(camera.record + 120, idWord);
    put32(camera.record + 152, clock);
    g_cameras.push_back(camera);
    return static_cast<int32_t>(g_cameras.size()) - 1;
}

void SimOptilux_RemoveAll()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_cameras.clear();
    g_unstable = false;
}

void SimOptilux_SetListUnstable(int32_t on)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_unstable = on != 0;
}

int32_t Optilux_GetCameraListEx(void* list, int32_t entries)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const int32_t available = static_cast<int32_t>(g_cameras.size()) + (g_unstable ? ++g_listCalls : 0);
    if (!list)
        return available;
    const int32_t count = entries < available ? entries : available;
    auto* out = static_cast<unsigned char*>(list);
    for (int32_t i = 0; i < count; ++i) {
        if (i < static_cast<int32_t>(g_cameras.size()))
            std::memcpy(out + i * kOptiluxListRecordSize, g_cameras[i].record, kOptiluxListRecordSize);
        else
            std::memset(out + i * kOptiluxListRecordSize, 0, kOptiluxListRecordSize);
    }
    return g_unstable ? available + 1 : count;
}

int32_t Optilux_GetLastError(int32_t) { return 0; }
uint32_t Optilux_GetDllVersion(char*, uint16_t, uint16_t*, void*) { return 0x00020001; }
uint32_t Optilux_GetDrvVersion(char*, uint16_t, uint16_t*, void*) { return 0x00010003; }
int32_t Optilux_InitCamera(int32_t, uint32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t Optilux_FreeCamera(int32_t) { return 0; }
int32_t Optilux_GetFunctionCaps(uint64_t, void*, uint32_t*, int32_t) { return 0; }
int32_t Optilux_GetFunction(uint64_t, void*, uint32_t*, const void*, uint32_t, int32_t, int32_t,
                            int32_t)
{
    return 0;
}
int32_t Optilux_SetFunction(uint64_t, const void*, uint32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t)
{
    return 0;
}
int32_t Optilux_GetImage(void**, void**, uint32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t Optilux_ReleaseImage(void*, void*, int32_t) { return 0; }
int32_t Optilux_AbortGetImage(int32_t) { return 0; }
int32_t Optilux_SetCaptureMode(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t Optilux_GetCaptureMode(int32_t*, int32_t*, int32_t) { return 0; }
int32_t Optilux_GetCameraResolutionInfo(void*, int32_t) { return 0; }
int32_t Optilux_SetExposureTime(uint32_t*, int32_t) { return 0; }
int32_t Optilux_SetGain(uint32_t*, int32_t, int32_t) { return 0; }
int32_t IsNoError(int32_t code) { return code == 0 ? 1 : 0; }
#ifndef OPTILUX_WITHOUT_HEARTBEAT
int32_t Optilux_HeartBeatCfg(uint32_t, uint32_t*, int32_t) { return 0; }
#endif

// Names the SDK binds but never calls.
#define OPTILUX_UNUSED(name) int32_t name() { return 0; }
OPTILUX_UNUSED(Optilux_GetErrorString)
OPTILUX_UNUSED(Optilux_GetCameraList)
OPTILUX_UNUSED(Optilux_GetCameraVersion)
OPTILUX_UNUSED(Optilux_GetCameraStatus)
OPTILUX_UNUSED(Optilux_GetCameraCfg)
OPTILUX_UNUSED(Optilux_InitCameraEx)
OPTILUX_UNUSED(Optilux_InitCameraExS)
OPTILUX_UNUSED(Optilux_GetCameraFunctions)
OPTILUX_UNUSED(Optilux_GetCameraFunctionsEx)
OPTILUX_UNUSED(Optilux_GetImage_SP)
OPTILUX_UNUSED(Optilux_TriggerImage)
OPTILUX_UNUSED(Optilux_SetDeviceNotifyMsg)
OPTILUX_UNUSED(Optilux_ClearDeviceNotifyMsg)
OPTILUX_UNUSED(Optilux_SetEventNotification)
OPTILUX_UNUSED(Optilux_GetEventNotification)
OPTILUX_UNUSED(Optilux_SetCameraResolution)
OPTILUX_UNUSED(Optilux_GetCameraResolution)
OPTILUX_UNUSED(Optilux_GetExposureTime)
OPTILUX_UNUSED(Optilux_GetGain)
OPTILUX_UNUSED(Optilux_SetStandardRes)
OPTILUX_UNUSED(Optilux_GetStandardRes)
OPTILUX_UNUSED(Optilux_GetStandardResCaps)
OPTILUX_UNUSED(Optilux_SetStandardRes2)
OPTILUX_UNUSED(Optilux_GetStandardRes2)
OPTILUX_UNUSED(Optilux_GetStandardRes2Caps)
OPTILUX_UNUSED(Optilux_SetSleepMode)
OPTILUX_UNUSED(Optilux_GetSleepMode)
OPTILUX_UNUSED(Optilux_GetSleepModeCaps)
OPTILUX_UNUSED(Optilux_SetPixelType)
OPTILUX_UNUSED(Optilux_GetPixelType)
OPTILUX_UNUSED(Optilux_SetFramerateLimit)
OPTILUX_UNUSED(Optilux_GetFramerateLimit)
#ifndef OPTILUX_WITHOUT_SELECTLUT
OPTILUX_UNUSED(Optilux_SelectLUT)
#endif
OPTILUX_UNUSED(Optilux_WriteLUT)
OPTILUX_UNUSED(Optilux_SaveCameraSettingsToFile)
OPTILUX_UNUSED(Optilux_SaveCameraSettingsToFileEx)
OPTILUX_UNUSED(Optilux_LoadCameraSettingsFromFile)

}
