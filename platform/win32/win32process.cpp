#include "win32process.h"
#include "win32object.h"
#include "win32sync.h"

#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ProcessObject : public win32::Object
{
};

struct Module
{
    uintptr_t base;
    std::string file;
};

std::vector<Module> modules()
{
    std::vector<Module> list;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* out = static_cast<std::vector<Module>*>(data);
            std::string file = info->dlpi_name ? info->dlpi_name : "";
            if (out->empty() && file.empty()) {
                char self[PATH_MAX];
                const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
                file.assign(self, n > 0 ? static_cast<size_t>(n) : 0);
            }
            if (!file.empty())
                out->push_back({static_cast<uintptr_t>(info->dlpi_addr), file});
            return 0;
        },
        &list);
    return list;
}

bool isSelf(HANDLE process) { return static_cast<bool>(win32::findHandleAs<ProcessObject>(process)); }

} // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    if (processId != GetCurrentProcessId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return win32::addHandle(std::make_shared<ProcessObject>());
}

BOOL EnumProcessModules(HANDLE process, HMODULE* out, DWORD bytes, DWORD* bytesNeeded)
{
    if (!isSelf(process) || !bytesNeeded) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::vector<Module> list = modules();
    *bytesNeeded = static_cast<DWORD>(list.size() * sizeof(HMODULE));
    for (size_t i = 0; out && i < list.size() && (i + 1) * sizeof(HMODULE) <= bytes; ++i)
        out[i] = reinterpret_cast<HMODULE>(list[i].base);
    return TRUE;
}

DWORD GetModuleFileNameExA(HANDLE process, HMODULE module, LPSTR buffer, DWORD size)
{
    if (!isSelf(process) || !buffer || size == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    for (const Module& m : modules()) {
        if (m.base != reinterpret_cast<uintptr_t>(module))
            continue;
        const size_t n = std::min<size_t>(m.file.size(), size - 1);
        memcpy(buffer, m.file.data(), n);
        buffer[n] = '\0';
        return static_cast<DWORD>(n);
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
}
