/*
 * Implements virtual memory, global blocks and shared sections on top of mmap, malloc and memfd.
 * The system calls need sizes that the Win32 calls do not pass back, so maps from address to size
 * record each region, view and block. Releasing looks the address up there, and an unknown one
 * fails without touching memory. VirtualQuery does not use these maps: it reads the kernel's own
 * list, so it also describes memory allocated elsewhere.
 */
#include "win32memory.h"
#include "win32object.h"
#include "win32sync.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {
// Guards both regions and views; the global blocks have a mutex of their own.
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
    // The requested address, allocation type and protection are ignored: the pages are committed,
    // zeroed and writable from the start.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    regions()[p] = size;
    return p;
}

// Releases the whole region whatever size is passed; the address must be the one VirtualAlloc
// returned.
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
        // Erased before munmap: once unmapped, the address can be handed to another thread's
        // VirtualAlloc, whose new entry would then be the one removed.
        regions().erase(it);
    }
    munmap(address, size);
    return TRUE;
}

namespace {
const uintptr_t kHighestAddress = 0x7FFFFFFEFFFFull;

// Takes the permission field of a maps line, such as "rw-p". Execute is tested before write, so
// "rwxp" also gives PAGE_EXECUTE_READ.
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
        // Four stored fields are enough, because anonymous mappings have no path; the skipped
        // offset and device columns do not count.
        if (sscanf(line, "%lx-%lx %7s %*s %*s %lu %4095s", &begin, &end, perms, &inode, path) < 4)
            continue;
        // The kernel lists mappings in ascending order, so the first one that starts above the
        // address ends the free gap around it.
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
        // Inode 0 means no file is behind the mapping; file mappings are split by whether they are
        // executable.
        info->Type = inode == 0 ? MEM_PRIVATE : (perms[2] == 'x' ? MEM_IMAGE : MEM_MAPPED);
        break;
    }
    fclose(maps);
    // A free region runs from the page of the address to the next mapping. With 4096-byte pages,
    // address 0x12345 and a mapping at 0x20000, the base is 0x12000 and the size 0xE000.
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
    // MapViewOfFile checks its offsets against the same 65536, so the two must change together.
    info->dwAllocationGranularity = 65536;
    info->dwNumberOfProcessors = static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN));
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(uintptr_t{0x10000});
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(kHighestAddress);
}

HLOCAL LocalFree(HLOCAL memory)
{
    // Hands the pointer straight to free, so the block must come from malloc or its relatives;
    // null is accepted.
    free(memory);
    return nullptr;
}

namespace {
std::mutex g_globalMutex;
std::map<void*, size_t>& globalBlocks()
{
    static auto* map = new std::map<void*, size_t>;
    return *map;
}
} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    // An empty request still allocates one byte, so that null means failure alone; the recorded
    // size remains 0.
    void* block = (flags & GMEM_ZEROINIT) ? calloc(1, bytes ? bytes : 1) : malloc(bytes ? bytes : 1);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_globalMutex);
    globalBlocks()[block] = bytes;
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    // Held across realloc, because the old address may be reused by another thread's GlobalAlloc
    // before its entry is replaced below.
    std::lock_guard<std::mutex> lock(g_globalMutex);
    auto it = globalBlocks().find(memory);
    if (it == globalBlocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const size_t old = it->second;
    void* grown = realloc(memory, bytes ? bytes : 1);
    // After a failed realloc the old block and its entry are both still valid.
    if (!grown) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Clears just the added part: growing from 10 to 16 bytes zeroes bytes 10 to 15.
    if ((flags & GMEM_ZEROINIT) && bytes > old)
        std::fill(static_cast<char*>(grown) + old, static_cast<char*>(grown) + bytes, 0);
    globalBlocks().erase(it);
    globalBlocks()[grown] = bytes;
    return grown;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_globalMutex);
    // The handle is the block's own address, so locking only checks that it is known.
    return globalBlocks().count(memory) ? memory : nullptr;
}

// No lock count is kept; FALSE is also what Win32 returns when a block is no longer locked.
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

SIZE_T GlobalSize(HGLOBAL memory)
{
    std::lock_guard<std::mutex> lock(g_globalMutex);
    auto it = globalBlocks().find(memory);
    return it == globalBlocks().end() ? 0 : it->second;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    {
        std::lock_guard<std::mutex> lock(g_globalMutex);
        auto it = globalBlocks().find(memory);
        if (it == globalBlocks().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            // Returning the handle signals failure; success returns null.
            return memory;
        }
        globalBlocks().erase(it);
    }
    free(memory);
    return nullptr;
}

namespace {
// Anonymous shared memory; views hold their own reference to the pages.
class Section : public win32::Object
{
public:
    Section(int fd, size_t size) : fd(fd), size(size) {}
    ~Section() override { ::close(fd); }
    const int fd;
    const size_t size;
};

std::map<const void*, size_t>& views()
{
    static auto* map = new std::map<const void*, size_t>;
    return *map;
}
} // namespace

HANDLE CreateFileMappingA(HANDLE file, void*, DWORD, DWORD sizeHigh, DWORD sizeLow, LPCSTR)
{
    // The size arrives in two halves: high 1 and low 0 make 4 GiB. Real file handles are refused,
    // as sections here are backed by memory alone.
    const uint64_t size = (uint64_t{sizeHigh} << 32) | sizeLow;
    if (file != INVALID_HANDLE_VALUE || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int fd = static_cast<int>(syscall(SYS_memfd_create, "win32-section", 0u));
    // A new memfd is empty; ftruncate gives it its size, filled with zeros.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (fd >= 0)
            ::close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return win32::addHandle(std::make_shared<Section>(fd, static_cast<size_t>(size)));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    auto section = win32::findHandleAs<Section>(mapping);
    const uint64_t offset = (uint64_t{offsetHigh} << 32) | offsetLow;
    if (!section || offset >= section->size || offset % 65536 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (bytes == 0)
        bytes = section->size - offset;
    // Compared with the remainder instead of adding offset and bytes, which could overflow. A
    // section of 0x30000 bytes mapped at offset 0x10000 allows at most 0x20000.
    if (bytes > section->size - offset) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int protect = (access & FILE_MAP_WRITE) ? PROT_READ | PROT_WRITE : PROT_READ;
    void* view = mmap(nullptr, bytes, protect, MAP_SHARED, section->fd, static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    views()[view] = bytes;
    return view;
}

// Needs the exact address MapViewOfFile returned. It works after the section's handle is closed,
// since the size comes from views and not from the Section.
BOOL UnmapViewOfFile(LPCVOID view)
{
    size_t size = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = views().find(view);
        if (it == views().end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        size = it->second;
        views().erase(it);
    }
    munmap(const_cast<void*>(view), size);
    return TRUE;
}
