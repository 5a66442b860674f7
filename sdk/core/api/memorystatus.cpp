#include "api/memorystatus.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
// The user address space of a 64-bit process, taken as the limit when there is none.
constexpr uint64_t kUnlimitedAddressSpace = uint64_t(1) << 47;

std::atomic<uint64_t> g_physicalForTesting{0};

// The process's current virtual size in bytes (VmSize of /proc/self/status).
uint64_t currentVirtualSize()
{
    FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmSize:", 7) == 0) {
            std::sscanf(line + 7, "%llu", &kib);
            break;
        }
    }
    std::fclose(status);
    return static_cast<uint64_t>(kib) * 1024;
}

} // namespace

uint64_t getMemoryStatusMB(uint64_t* availableVirtualMB)
{
    if (availableVirtualMB) {
        rlimit limit{};
        uint64_t allowed = kUnlimitedAddressSpace;
        if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            allowed = static_cast<uint64_t>(limit.rlim_cur);
        const uint64_t used = currentVirtualSize();
        *availableVirtualMB = allowed > used ? (allowed - used) / kMiB : 0;
    }
    if (const uint64_t pretended = g_physicalForTesting.load())
        return pretended;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / kMiB;
}

void setPhysicalMemoryMBForTesting(uint64_t megabytes)
{
    g_physicalForTesting = megabytes;
}
