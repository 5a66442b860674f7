#include "kitlog.h"
#include "kitversion.h"

#include "win32.h"

#include <vector>

namespace {

const char* typeName(DWORD type)
{
    switch (type) {
    case MEM_PRIVATE: return "Private";
    case MEM_MAPPED: return "Mapped";
    case MEM_IMAGE: return "Image";
    default: return nullptr;
    }
}

void logFreeRegion(const MEMORY_BASIC_INFORMATION& info)
{
    KitLog(false, "BaseAddress      : 0x%p, 0x%p, 0x%8.8x\r\n", info.BaseAddress, info.AllocationBase,
           info.AllocationProtect);
    KitLog(false, "RegionSize       : 0x%8.8zX\r\n", info.RegionSize);
    KitLog(false, "State            : ");
    KitLog(false, "Free");
    KitLog(false, "Type             : ");
    if (const char* name = typeName(info.Type))
        KitLog(false, "%s", name);
    else
        KitLog(false, "Unknown (%d)\r\n", static_cast<int>(info.Type));
    KitLog(false, "n");
}

} // namespace

size_t KitLargestFreeRegion(void** base, bool verbose)
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const uintptr_t page = system.dwPageSize;
    const uintptr_t highest = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
    size_t largest = 0;
    void* largestBase = nullptr;
    for (uintptr_t at = 0; at < highest;) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(reinterpret_cast<LPCVOID>(at), &info, sizeof info) != sizeof info) {
            if (verbose)
                KitLog(false, "### VirtualQuery failed(%p)\r\n", reinterpret_cast<void*>(at));
            at += page;
            continue;
        }
        if (info.State == MEM_FREE) {
            if (verbose)
                logFreeRegion(info);
            if (info.RegionSize > largest) {
                largest = info.RegionSize;
                largestBase = info.BaseAddress;
            }
        }
        at = reinterpret_cast<uintptr_t>(info.BaseAddress) + std::max<uintptr_t>(info.RegionSize, page);
    }
    if (base)
        *base = largestBase;
    return largest;
}

void KitLogLargestFreeRegion()
{
    void* base = nullptr;
    const size_t largest = KitLargestFreeRegion(&base, true);
    KitLog(false, "nProcess ID: %u\r\n", GetCurrentProcessId());
    if (HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, GetCurrentProcessId())) {
        DWORD needed = 0;
        if (EnumProcessModules(process, nullptr, 0, &needed)) {
            std::vector<HMODULE> modules(needed / sizeof(HMODULE));
            if (EnumProcessModules(process, modules.data(), needed, &needed)) {
                for (HMODULE module : modules) {
                    char name[4096];
                    if (GetModuleFileNameExA(process, module, name, sizeof name))
                        KitLog(false, "t%s (0x%p)\r\n", name, module);
                }
            }
        }
        CloseHandle(process);
    }
    // Sizes and addresses are 64-bit here; printed in full.
    KitLog(false, "Largest Free Region : %llu bytes at %llu \r\n", static_cast<unsigned long long>(largest),
           static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(base)));
}
