#include "bridgebinding.h"

#include "mfcuser32.h"
#include "win32folders.h"
#include "win32sync.h"
#include "win32system.h"

#include <mutex>
#include <sys/stat.h>

namespace {

std::mutex g_mutex;
HMODULE g_module = nullptr;
BridgeFunctions g_bridge;
int g_references = 0;

template <class Fn>
bool bind(Fn* slot, const char* name)
{
    *slot = reinterpret_cast<Fn>(GetProcAddress(g_module, name));
    return *slot != nullptr;
}

void unloadBridge()
{
    if (g_bridge.Delete)
        g_bridge.Delete();
    if (g_module)
        FreeLibrary(g_module);
    g_module = nullptr;
    g_bridge = BridgeFunctions();
    lastPictureNumber() = 0;
}

bool loadBridge()
{
    unloadBridge();
    // Only the copy beside the filter: a search by name could load any file of that name.
    std::string path;
    if (ownModulePath(&path) != 0)
        return false;
    path = path.substr(0, path.rfind('/') + 1) + "libHostBridge.so";
    g_module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (g_module) {
        // In this order, stopping at the first missing name.
        bind(&g_bridge.Stop, "Stop") && bind(&g_bridge.Start, "Start") && bind(&g_bridge.IsLive, "IsLive")
            && bind(&g_bridge.Create, "Create") && bind(&g_bridge.Delete, "Delete")
            && bind(&g_bridge.GetText, "GetText") && bind(&g_bridge.ComInfo, "ComInfo")
            && bind(&g_bridge.GetFrame, "GetFrame") && bind(&g_bridge.GetPicNum, "GetPicNum")
            && bind(&g_bridge.SetTrigger, "SetTrigger") && bind(&g_bridge.GetDimension, "GetDimension");
    }
    if (!g_bridge.GetDimension)
        return false;
    char folder[MAX_PATH];
    std::string settings;
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, folder) == 0) {
        settings = std::string(folder) + "/Vexcam";
        mkdir(settings.c_str(), 0755);
        settings += "/HostBridge.ini";
    }
    return g_bridge.Create(nullptr, 0, settings.c_str(), 160, 120, 2, 24);
}

} // namespace

std::atomic<int>& lastPictureNumber()
{
    static std::atomic<int> number{0};
    return number;
}

void acquireBridge()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_module)
        loadBridge(); // a filter without a camera still works: it says so when asked
    ++g_references;
}

void releaseBridge()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_references > 0 && --g_references == 0 && g_module)
        unloadBridge();
}

BridgeFunctions boundBridge()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_bridge;
}

void toggleBridgeSettings()
{
    const BridgeFunctions bridge = boundBridge();
    if (bridge.ComInfo)
        bridge.ComInfo(GetDesktopWindow(), RECT{0, 0, 0, 0}, 8, 0);
    else
        MessageBoxA(nullptr, "Camera not found", "Please Install Camerasoftware", MB_OK);
}

// Named when the module loads; tests may place it elsewhere with win32SetModuleFile.
static const bool theModuleNamed =
    (win32RegisterModuleName("libCaptureFilter.so", reinterpret_cast<const void*>(&ownModulePath)), true);

DWORD ownModulePath(std::string* path)
{
    char file[4096];
    const DWORD length = GetModuleFileNameA(GetModuleHandleA("libCaptureFilter.so"), file, sizeof file);
    if (length == 0 || length >= sizeof file)
        return GetLastError() ? GetLastError() : 2; // ERROR_FILE_NOT_FOUND
    path->assign(file, length);
    return 0;
}
