#include "win32memory.h"
#include "win32sync.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
std::map<void*, size_t>& regions()
{
    static auto* map = new std::map<void*, size_t>;
    return *map;
}
} // namespace

LPVOID VirtualAlloc(LPVOID, SIZE_T size, DWORD, DWORD)
{
    if (size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    regions()[p] = size;
    return p;
}

BOOL VirtualFree(LPVOID address, SIZE_T, DWORD)
{
    size_t size = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = regions().find(address);
        if (it == regions().end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        size = it->second;
        regions().erase(it);
    }
    munmap(address, size);
    return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    *info = SYSTEM_INFO{};
    info->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
    info->dwAllocationGranularity = 65536;
    info->dwNumberOfProcessors = static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN));
}

HLOCAL LocalFree(HLOCAL memory)
{
    free(memory);
    return nullptr;
}
