#include "win32memory.h"
#include "win32sync.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

namespace {
const uintptr_t kHighestAddress = 0x7FFFFFFEFFFFull;

DWORD protectionOf(const char* perms)
{
    if (perms[0] != 'r')
        return PAGE_NOACCESS;
    if (perms[2] == 'x')
        return PAGE_EXECUTE_READ;
    return perms[1] == 'w' ? PAGE_READWRITE : PAGE_READONLY;
}
} // namespace

SIZE_T VirtualQuery(LPCVOID address, MEMORY_BASIC_INFORMATION* info, SIZE_T length)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    if (!info || length < sizeof(MEMORY_BASIC_INFORMATION) || at > kHighestAddress) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    FILE* maps = fopen("/proc/self/maps", "r");
    if (!maps) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    *info = MEMORY_BASIC_INFORMATION{};
    uintptr_t freeEnd = kHighestAddress + 1;
    bool found = false;
    char line[4096];
    while (fgets(line, sizeof line, maps)) {
        unsigned long begin = 0, end = 0, inode = 0;
        char perms[8] = {}, path[4096] = {};
        if (sscanf(line, "%lx-%lx %7s %*s %*s %lu %4095s", &begin, &end, perms, &inode, path) < 4)
            continue;
        if (at < begin) {
            freeEnd = begin;
            break;
        }
        if (at >= end)
            continue;
        found = true;
        info->BaseAddress = reinterpret_cast<LPVOID>(uintptr_t{begin});
        info->AllocationBase = info->BaseAddress;
        info->AllocationProtect = info->Protect = protectionOf(perms);
        info->RegionSize = end - begin;
        info->State = MEM_COMMIT;
        info->Type = inode == 0 ? MEM_PRIVATE : (perms[2] == 'x' ? MEM_IMAGE : MEM_MAPPED);
        break;
    }
    fclose(maps);
    if (!found) {
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t base = at & ~(page - 1);
        info->BaseAddress = reinterpret_cast<LPVOID>(base);
        info->RegionSize = std::min<uintptr_t>(freeEnd, kHighestAddress + 1) - base;
        info->State = MEM_FREE;
        info->Protect = PAGE_NOACCESS;
    }
    return sizeof(MEMORY_BASIC_INFORMATION);
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    *info = SYSTEM_INFO{};
    info->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
    info->dwAllocationGranularity = 65536;
    info->dwNumberOfProcessors = static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN));
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t{0x10000});
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(kHighestAddress);
}

HLOCAL LocalFree(HLOCAL memory)
{
    free(memory);
    return nullptr;
}
