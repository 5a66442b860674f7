#include "kitcamera.h"

#include "kitlog.h"
#include "kitmoduleload.h"
#include "trustedmodule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

enum class Marker { Text, Folder, Network };

struct ModuleRow
{
    Marker kind;
    const char* text;
    const char* module;
};

// Tested in order, the first match decides. The folder and network rows name no module of this
// system, so such a path gives an empty module name.
const ModuleRow kModuleTable[] = {
    {Marker::Text, ".ini", "HostBridge.dll"},
    {Marker::Folder, "", ""},
    {Marker::Network, "", ""},
};

bool isFolder(const char* path)
{
    struct stat info;
    return path && *path && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool rowMatches(const ModuleRow& row, const char* path)
{
    switch (row.kind) {
    case Marker::Text:
        return strstr(path, row.text) != nullptr;
    case Marker::Folder:
        return isFolder(path);
    case Marker::Network:
        return KitIsNetworkAddress(path);
    }
    return false;
}

// The folder of the program or library that holds this code.
std::string loaderFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&loaderFolder), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string folder(resolved);
    return folder.substr(0, folder.rfind('/') + 1);
}

template<class F>
bool bindName(void* module, const char* name, F& target)
{
    // No module binds nothing: a null handle would search the whole process.
    target = module ? reinterpret_cast<F>(dlsym(module, name)) : nullptr;
    return target || KitLog(false, "Error : CDynaCam::Create GetProcAddress %s\n", name);
}

} // namespace

bool KitIsNetworkAddress(const char* path)
{
    if (!path || !*path)
        return false;
    if (strstr(path, "localhost:"))
        return true;
    const char* dot = path;
    for (int i = 0; i < 3; ++i) {
        dot = strchr(dot + 1, '.');
        if (!dot)
            return false;
    }
    return true;
}

std::string KitModuleForPath(const char* path)
{
    if (!path)
        return {};
    for (const ModuleRow& row : kModuleTable)
        if (rowMatches(row, path))
            return row.module;
    return {};
}

bool KitHasModuleMarker(const char* path)
{
    if (!path)
        return false;
    for (const ModuleRow& row : kModuleTable)
        if (row.kind == Marker::Text && strstr(path, row.text))
            return true;
    return false;
}

std::string KitResolveModule(const char* module)
{
    if (!module || !*module)
        return {};
    std::string name(module);
    if (name.find('/') != std::string::npos)
        return name;
    const size_t dll = name.size() >= 4 ? name.size() - 4 : std::string::npos;
    if (dll != std::string::npos && strcasecmp(name.c_str() + dll, ".dll") == 0)
        name = "lib" + name.substr(0, dll) + ".so";
    const std::string folder = loaderFolder();
    if (folder.empty())
        return {};
    for (const std::string& candidate : {folder + name, folder + "../lib/" + name})
        if (isFile(candidate))
            return candidate;
    return {};
}

CDynaCam::CDynaCam() = default;

CDynaCam::~CDynaCam()
{
    Close();
}

void CDynaCam::Stop()
{
    if (m_pFcStop)
        m_pFcStop();
}

bool CDynaCam::Start(bool reset) { return m_pFcStart && m_pFcStart(reset); }

void CDynaCam::Close()
{
    if (m_pFcDelete)
        m_pFcDelete();
    if (m_file)
        m_file->unload();
    m_file.reset();
    m_module = nullptr;
    m_pFcStop = nullptr;
    m_pFcStart = nullptr;
    m_pFcComInfo = nullptr;
    m_pFcSetTrigger = nullptr;
    m_pFcIsLive = nullptr;
    m_pFcCreate = nullptr;
    m_pFcDelete = nullptr;
    m_pFcGetText = nullptr;
    m_pFcGetFrame = nullptr;
    m_pFcGetPicNum = nullptr;
    m_pFcSetPicNum = nullptr;
    m_pFcGetDimension = nullptr;
}

bool CDynaCam::Create(const char* module, HWND host, int flag, const char* path, int width, int height,
                      int buffers, int bits)
{
    Close();
    const char* name = module ? module : "";
    const char* settings = path ? path : "";
    if (*name) {
        const std::string file = KitResolveModule(name);
        m_module = file.empty() ? nullptr : loadCheckedModule(file, m_file, "Error : CDynaCam::Create");
        if (!m_module)
            return KitLog(false, "Error : CDynaCam::Create LoadDLL %s %s\n", name, settings);
    }
    if (!bindName(m_module, "Stop", m_pFcStop) || !bindName(m_module, "Start", m_pFcStart)
        || !bindName(m_module, "ComInfo", m_pFcComInfo) || !bindName(m_module, "IsLive", m_pFcIsLive)
        || !bindName(m_module, "SetTrigger", m_pFcSetTrigger) || !bindName(m_module, "Create", m_pFcCreate)
        || !bindName(m_module, "Delete", m_pFcDelete) || !bindName(m_module, "GetText", m_pFcGetText)
        || !bindName(m_module, "GetFrame", m_pFcGetFrame) || !bindName(m_module, "GetPicNum", m_pFcGetPicNum)
        || !bindName(m_module, "SetPicNum", m_pFcSetPicNum)
        || !bindName(m_module, "GetDimension", m_pFcGetDimension)) {
        // Nothing stays bound; the module was never created, so its Delete is not called.
        m_pFcDelete = nullptr;
        Close();
        return false;
    }
    if (m_pFcCreate(host, flag, settings, width, height, buffers, bits))
        return true;
    return KitLog(false, "Error : CDynaCam::Create m_pFcCreate %s %s\n", name, settings);
}

bool CDynaCam::ComInfo(HWND host, RECT rect, uint32_t code, intptr_t value)
{
    return m_pFcComInfo && m_pFcComInfo(host, rect, code, value);
}

bool CDynaCam::SetTrigger(bool stop) { return m_pFcSetTrigger && m_pFcSetTrigger(stop); }
bool CDynaCam::IsLive() { return m_pFcIsLive && m_pFcIsLive(); }
int CDynaCam::GetText(int n) { return m_pFcGetText ? m_pFcGetText(n) : 0; }
uint8_t* CDynaCam::GetFrame(int index) { return m_pFcGetFrame ? m_pFcGetFrame(index) : nullptr; }
int CDynaCam::GetPicNum() { return m_pFcGetPicNum ? m_pFcGetPicNum() : 0; }
bool CDynaCam::SetPicNum(int n) { return m_pFcSetPicNum && m_pFcSetPicNum(n); }

void CDynaCam::GetDimension(int* width, int* height, int* bits)
{
    if (m_pFcGetDimension)
        m_pFcGetDimension(width, height, bits);
}

bool CreateCamera(CKitCamera** camera, HWND host, int flag, const char* path, int width, int height, int buffers,
                  int bits)
{
    if (!camera || !path || !*path)
        return false;
    CDynaCam* dyna = new CDynaCam;
    *camera = dyna;
    const std::string module = KitModuleForPath(path);
    if (dyna->Create(module.c_str(), host, flag, path, width, height, buffers, bits))
        return true;
    delete dyna;
    *camera = nullptr;
    return false;
}

void ReleaseCamera(CKitCamera*& camera)
{
    if (!camera)
        return;
    camera->Close();
    delete camera;
    camera = nullptr;
}
