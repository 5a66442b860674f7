#include "win32system.h"
#include "win32object.h"
#include "win32sync.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <cstring>
#include <mutex>
#include <set>

namespace {

std::mutex g_mutex;

struct State
{
    OSVERSIONINFOA version{sizeof(OSVERSIONINFOA), 6, 1, 7601, VER_PLATFORM_WIN32_NT, {}};
    bool sinkSet = false;
    std::function<void(const char*)> sink;
    std::vector<Win32MessageBox> boxes;
    std::deque<int> answers;
    std::vector<std::string> spoken;
    std::map<std::string, std::map<std::string, FARPROC>> systemModules; // lower-case names
    std::set<std::pair<std::string, std::string>> hidden;
    std::map<std::string, std::string> moduleFiles; // lower-case name -> file
};

State& state()
{
    static auto* s = new State;
    return *s;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

class ModuleObject : public win32::Object
{
public:
    std::string systemName; // in-process system library
    void* dl = nullptr;     // loaded shared object
    std::string file;       // named module or data file
    ~ModuleObject() override
    {
        if (dl)
            dlclose(dl);
    }
};

HMODULE const kProgram = reinterpret_cast<HMODULE>(static_cast<intptr_t>(0x400000));

std::string fileOfAddress(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

bool knownSystemModule(const std::string& name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return state().systemModules.count(name) != 0;
}

// "name.dll" of the system is served by the stand-in "libname.so" beside this library, which
// registers its exports when it loads.
bool isSystemModule(const char* name)
{
    const std::string key = lower(name);
    if (knownSystemModule(key))
        return true;
    if (key.find('/') != std::string::npos || key.size() <= 4 || key.compare(key.size() - 4, 4, ".dll") != 0)
        return false;
    const std::string self = fileOfAddress(reinterpret_cast<const void*>(&isSystemModule));
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string candidate = folder + "lib" + key.substr(0, key.size() - 4) + ".so";
    if (access(candidate.c_str(), R_OK) == 0)
        dlopen(candidate.c_str(), RTLD_NOW | RTLD_GLOBAL); // stays loaded, as system libraries do
    return knownSystemModule(key);
}

} // namespace

BOOL GetVersionExA(OSVERSIONINFOA* info)
{
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    *info = state().version;
    return TRUE;
}

void win32SetOsVersion(DWORD major, DWORD minor, DWORD build, DWORD platform)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    OSVERSIONINFOA& v = state().version;
    v.dwMajorVersion = major;
    v.dwMinorVersion = minor;
    v.dwBuildNumber = build;
    v.dwPlatformId = platform;
}

void OutputDebugStringA(LPCSTR text)
{
    if (!text)
        return;
    std::function<void(const char*)> sink;
    bool set;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        set = state().sinkSet;
        sink = state().sink;
    }
    if (set) {
        if (sink)
            sink(text);
    } else if (const char* file = getenv("KIT_DEBUG_LOG"); file && *file) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (FILE* f = fopen(file, "a")) {
            fputs(text, f);
            fclose(f);
        }
    } else if (getenv("VEXCAM_FIREWIRE_DEBUG")) {
        fputs(text, stderr);
    }
}

void win32SetDebugSink(std::function<void(const char*)> sink)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().sinkSet = true;
    state().sink = std::move(sink);
}

void win32ResetDebugSink()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().sinkSet = false;
    state().sink = nullptr;
}

int MessageBoxA(void*, LPCSTR text, LPCSTR caption, UINT type)
{
    Win32MessageBox box{caption ? caption : "", text ? text : "", type};
    fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    std::lock_guard<std::mutex> lock(g_mutex);
    state().boxes.push_back(std::move(box));
    if (state().answers.empty())
        return IDOK;
    const int answer = state().answers.front();
    state().answers.pop_front();
    return answer;
}

void win32QueueMessageBoxAnswer(int answer)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().answers.push_back(answer);
}

std::vector<Win32MessageBox> win32MessageBoxes()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return state().boxes;
}

void win32ClearMessageBoxes()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().boxes.clear();
    state().answers.clear();
}

void win32RegisterSystemModule(const std::string& name, const std::map<std::string, FARPROC>& exports)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().systemModules[lower(name)] = exports;
}

void win32HideExport(const std::string& module, const std::string& name, bool hidden)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto key = std::make_pair(lower(module), name);
    if (hidden)
        state().hidden.insert(key);
    else
        state().hidden.erase(key);
}

void win32RegisterModuleName(const std::string& name, const void* addressInside)
{
    const std::string file = fileOfAddress(addressInside);
    std::lock_guard<std::mutex> lock(g_mutex);
    state().moduleFiles[lower(name)] = file;
}

void win32SetModuleFile(const std::string& name, const std::string& file)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().moduleFiles[lower(name)] = file;
}

HMODULE LoadLibraryA(LPCSTR name) { return LoadLibraryExA(name, nullptr, 0); }

HMODULE LoadLibraryExA(LPCSTR name, HANDLE, DWORD flags)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto module = std::make_shared<ModuleObject>();
    if (isSystemModule(name))
        module->systemName = lower(name);
    if (module->systemName.empty()) {
        // Never by bare name or search: a relative name could pick up any file.
        if (name[0] != '/') {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        if (flags & LOAD_LIBRARY_AS_DATAFILE) {
            struct stat st{};
            if (stat(name, &st) != 0 || !S_ISREG(st.st_mode) || access(name, R_OK) != 0) {
                SetLastError(ERROR_MOD_NOT_FOUND);
                return nullptr;
            }
            module->file = name;
        } else {
            module->dl = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (!module->dl) {
                SetLastError(ERROR_MOD_NOT_FOUND);
                return nullptr;
            }
            module->file = name;
        }
    }
    return win32::addHandle(module);
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name)
{
    auto module = win32::findHandleAs<ModuleObject>(handle);
    if (!module || !name) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!module->systemName.empty()) {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto& exports = state().systemModules[module->systemName];
        auto it = exports.find(name);
        if (it == exports.end() || state().hidden.count({module->systemName, name})) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
        return it->second;
    }
    if (!module->dl) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = dlsym(module->dl, name);
    if (!symbol)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) { return CloseHandle(module); }

HMODULE GetModuleHandleA(LPCSTR name)
{
    if (!name)
        return kProgram;
    std::string file;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = state().moduleFiles.find(lower(name));
        if (it == state().moduleFiles.end() || it->second.empty()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        file = it->second;
    }
    // A module handle of a loaded module is not counted: one handle per name for the process.
    static std::mutex handlesMutex;
    static auto* handles = new std::map<std::string, HMODULE>;
    std::lock_guard<std::mutex> lock(handlesMutex);
    HMODULE& h = (*handles)[file];
    if (!win32::findHandleAs<ModuleObject>(h)) {
        auto module = std::make_shared<ModuleObject>();
        module->file = file;
        h = win32::addHandle(module);
    }
    return h;
}

DWORD GetModuleFileNameA(HMODULE handle, LPSTR buffer, DWORD size)
{
    std::string file;
    if (handle == nullptr || handle == kProgram) {
        char path[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n <= 0)
            return 0;
        file.assign(path, static_cast<size_t>(n));
    } else {
        auto module = win32::findHandleAs<ModuleObject>(handle);
        if (!module || module->file.empty()) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        file = module->file;
    }
    if (!buffer || size == 0)
        return 0;
    const size_t n = std::min<size_t>(file.size(), size - 1);
    memcpy(buffer, file.data(), n);
    buffer[n] = '\0';
    if (n < file.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(n);
}

BOOL DisableThreadLibraryCalls(HMODULE) { return TRUE; }

DWORD SearchPathA(LPCSTR path, LPCSTR fileName, LPCSTR extension, DWORD size, LPSTR buffer, LPSTR* filePart)
{
    if (!path || !fileName || strchr(fileName, '/')) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    std::string name = fileName;
    if (extension && !strchr(fileName, '.'))
        name += extension;
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(';', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue;
        const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        struct stat st{};
        if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!buffer || size <= candidate.size())
            return static_cast<DWORD>(candidate.size() + 1);
        memcpy(buffer, candidate.c_str(), candidate.size() + 1);
        if (filePart)
            *filePart = buffer + candidate.size() - name.size();
        return static_cast<DWORD>(candidate.size());
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}

void win32Speak(const char* text)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().spoken.push_back(text ? text : "");
}

std::vector<std::string> win32SpokenTexts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return state().spoken;
}

void win32ClearSpokenTexts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    state().spoken.clear();
}
