#include "dynapi.h"

#include "cameras/common/cameraclasslog.h"
#include "common/utils/modulefile.h"
#include "optiluxapi.h"
#include "optiluxfunctionnames.h"
#include "trustedmodule.h"

#include <string>

#include <dlfcn.h>

namespace {

// Null is the stub: the forwarding functions answer 0 for it.
void* g_apiSlots[kOptiluxApiFunctionCount] = {};
void* g_updateSlots[kOptiluxUpdateFunctionCount] = {};

// Where the Windows module names land on this platform.
constexpr const char* kApiModuleFile = "libOptilux_API64.so";
constexpr const char* kUpdateModuleFile = "libOptilux_UPD64.so";

enum ApiSlot {
    kGetLastError = 1, kGetDllVersion = 2, kGetDrvVersion = 3, kGetCameraListEx = 5,
    kInitCamera = 9, kFreeCamera = 12, kGetFunctionCaps = 15, kGetFunction = 16,
    kSetFunction = 17, kGetImage = 18, kReleaseImage = 20, kAbortGetImage = 21,
    kSetCaptureMode = 23, kGetCaptureMode = 24, kGetCameraResolutionInfo = 31,
    kSetExposureTime = 32, kSetGain = 34, kIsNoError = 54, kHeartBeatCfg = 55
};
enum UpdateSlot { kOpenFromMem = 1, kGetItems = 2, kInstall = 3, kFree = 4 };

std::string ownFolder()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&bindOptiluxModules), &info) == 0 || !info.dli_fname)
        return std::string();
    const std::string path = resolvedPath(info.dli_fname);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Only by absolute path, from a file nobody else can have written: never through the loader's
// search path or the working directory.
void* loadModule(const std::string& folder, const char* file)
{
    if (folder.empty() || folder[0] != '/')
        return nullptr;
    TrustedModule module(folder + "/" + file);
    void* handle = module.load(RTLD_NOW | RTLD_LOCAL);
    if (module.refused())
        logCameraClassError(VEXCAM_SOURCE_PATH, __LINE__, -1, "", module.error().c_str());
    return handle;
}

// Binds names in slot order; at the first missing one logs -1 (twice when names remain behind
// it in the camera module, once otherwise, never for the update module's last) and stops.
int32_t bindNames(void* module, const char* const* names, int32_t count, void** slots,
                  bool logLastMissing)
{
    for (int32_t i = 0; i < count; ++i) {
        void* symbol = dlsym(module, names[i]);
        if (!symbol) {
            const bool last = i == count - 1;
            if (!last || logLastMissing)
                logCameraClassError(VEXCAM_SOURCE_PATH, __LINE__, -1, "", names[i]);
            if (!last && logLastMissing)
                logCameraClassError(VEXCAM_SOURCE_PATH, __LINE__, -1, "", names[i]);
            return -1;
        }
        slots[i] = symbol;
    }
    return 0;
}

template <typename Function>
Function apiSlot(int32_t slot)
{
    return reinterpret_cast<Function>(g_apiSlots[slot]);
}

template <typename Function>
Function updateSlot(int32_t slot)
{
    return reinterpret_cast<Function>(g_updateSlots[slot]);
}

} // namespace

int32_t bindOptiluxModules(const char* folder)
{
    const std::string from = folder ? std::string(folder) : ownFolder();
    if (void* api = loadModule(from, kApiModuleFile)) {
        if (bindNames(api, kOptiluxApiFunctionNames, kOptiluxApiFunctionCount, g_apiSlots, true) != 0)
            return -1;
    }
    if (void* update = loadModule(from, kUpdateModuleFile))
        return bindNames(update, kOptiluxUpdateFunctionNames, kOptiluxUpdateFunctionCount,
                         g_updateSlots, false);
    return 0;
}

bool isOptiluxApiSlotBound(int32_t slot)
{
    return slot >= 0 && slot < kOptiluxApiFunctionCount && g_apiSlots[slot];
}

bool isOptiluxUpdateSlotBound(int32_t slot)
{
    return slot >= 0 && slot < kOptiluxUpdateFunctionCount && g_updateSlots[slot];
}

#define OPTILUX_FORWARD(table, slot, function, ...)                                               \
    auto bound = table<decltype(&function)>(slot);                                                \
    return bound ? bound(__VA_ARGS__) : 0

int32_t optiluxGetLastError(int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kGetLastError, Optilux_GetLastError, camera);
}
uint32_t optiluxGetDllVersion(char* text, uint16_t length, uint16_t* build, void* record)
{
    OPTILUX_FORWARD(apiSlot, kGetDllVersion, Optilux_GetDllVersion, text, length, build, record);
}
uint32_t optiluxGetDrvVersion(char* text, uint16_t length, uint16_t* build, void* record)
{
    OPTILUX_FORWARD(apiSlot, kGetDrvVersion, Optilux_GetDrvVersion, text, length, build, record);
}
int32_t optiluxGetCameraListEx(void* list, int32_t entries)
{
    OPTILUX_FORWARD(apiSlot, kGetCameraListEx, Optilux_GetCameraListEx, list, entries);
}
int32_t optiluxInitCamera(int32_t camera, uint32_t serial)
{
    OPTILUX_FORWARD(apiSlot, kInitCamera, Optilux_InitCamera, camera, serial == 0xFFFFF ? 0 : serial,
                    1, 0, 0);
}
int32_t optiluxFreeCamera(int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kFreeCamera, Optilux_FreeCamera, camera);
}
int32_t optiluxGetFunctionCaps(uint64_t id, void* buffer, uint32_t* size, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kGetFunctionCaps, Optilux_GetFunctionCaps, id, buffer, size, camera);
}
int32_t optiluxGetFunction(uint64_t id, void* buffer, uint32_t* size, const void* parameter,
                           uint32_t parameterSize, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kGetFunction, Optilux_GetFunction, id, buffer, size, parameter,
                    parameterSize, 0, 0, camera);
}
int32_t optiluxSetFunction(uint64_t id, const void* buffer, uint32_t size, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kSetFunction, Optilux_SetFunction, id, buffer, size, 0, 0, 0, 0, camera);
}
int32_t optiluxGetImage(void** image, void** header, uint32_t size, int32_t camera,
                        int32_t timeoutMs)
{
    OPTILUX_FORWARD(apiSlot, kGetImage, Optilux_GetImage, image, header, size, camera, timeoutMs, 0);
}
int32_t optiluxReleaseImage(void* image, void* header, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kReleaseImage, Optilux_ReleaseImage, image, header, camera);
}
int32_t optiluxAbortGetImage(int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kAbortGetImage, Optilux_AbortGetImage, camera);
}
int32_t optiluxSetCaptureMode(int32_t mode, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kSetCaptureMode, Optilux_SetCaptureMode, mode, 1, camera, 0, 0);
}
int32_t optiluxGetCaptureMode(int32_t* mode, int32_t* flag, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kGetCaptureMode, Optilux_GetCaptureMode, mode, flag, camera);
}
int32_t optiluxGetCameraResolutionInfo(void* record, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kGetCameraResolutionInfo, Optilux_GetCameraResolutionInfo, record,
                    camera);
}
int32_t optiluxSetExposureTime(uint32_t* exposure, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kSetExposureTime, Optilux_SetExposureTime, exposure, camera);
}
int32_t optiluxSetGain(uint32_t* gain, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kSetGain, Optilux_SetGain, gain, 32, camera);
}
int32_t optiluxIsNoError(int32_t code)
{
    OPTILUX_FORWARD(apiSlot, kIsNoError, IsNoError, code);
}
int32_t optiluxHeartBeatCfg(uint32_t* value, int32_t camera)
{
    OPTILUX_FORWARD(apiSlot, kHeartBeatCfg, Optilux_HeartBeatCfg, 0x80000001u, value, camera);
}
int32_t optiluxUpdOpenPacketFromMem(const void* packet, uint32_t length)
{
    OPTILUX_FORWARD(updateSlot, kOpenFromMem, OptiluxUpd_OpenUpdatePacketFromMem, packet, length);
}
int32_t optiluxUpdGetItems(void* items, int32_t count)
{
    OPTILUX_FORWARD(updateSlot, kGetItems, OptiluxUpd_GetUpdateInformationsFromPacket, items, count);
}
int32_t optiluxUpdInstall(const void* identification, const void* item, int32_t mode)
{
    OPTILUX_FORWARD(updateSlot, kInstall, OptiluxUpd_InstallUpdate, identification, item, mode);
}
int32_t optiluxUpdFree()
{
    OPTILUX_FORWARD(updateSlot, kFree, OptiluxUpd_Free);
}
