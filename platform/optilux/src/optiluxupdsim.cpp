// Simulated outside firmware update module of the USB 2.0 line.
#include "optiluxapi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Plays an update library from scripted answers: the SimOptiluxUpd_ setters store packet items and
// return codes, and the OptiluxUpd_ calls hand them back while logging opens from memory, installs
// and frees. Items lie back to back in one byte array, kItemSize bytes each. One mutex guards this
// state, and the log is returned by value, so a reader gets a consistent snapshot.
constexpr int32_t kItemSize = 338;

std::mutex g_lock;
std::vector<unsigned char> g_items;
int32_t g_claimed = 0;
int32_t g_openResult = 0;
int32_t g_installResult = 0;
SimOptiluxUpdLog g_log{};

} // namespace

extern "C" {

void SimOptiluxUpd_SetPacket(const uint16_t* types, const uint16_t* versions, const char* const* names,
                             int32_t count, int32_t claimed)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // The zero fill also terminates a name shorter than its 64-byte field (338 - 274).
    g_items.assign(static_cast<std::size_t>(count) * kItemSize, 0);
    for (int32_t i = 0; i < count; ++i) {
        unsigned char* item = g_items.data() + i * kItemSize;
        std::memcpy(item + 12, &types[i], 2);
        std::memcpy(item + 14, &versions[i], 2);
        // Copied without a terminator when the name fills the field.
        if (names && names[i])
            std::memcpy(item + 274, names[i], std::min<std::size_t>(std::strlen(names[i]), kItemSize - 274));
    }
    g_claimed = claimed;
}

void SimOptiluxUpd_SetResults(int32_t openResult, int32_t installResult)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_openResult = openResult;
    g_installResult = installResult;
}

SimOptiluxUpdLog SimOptiluxUpd_Log()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_log;
}

int32_t OptiluxUpd_OpenUpdatePacketFromFile() { return 0; }

int32_t OptiluxUpd_OpenUpdatePacketFromMem(const void*, uint32_t)
{
    std::lock_guard<std::mutex> guard(g_lock);
    ++g_log.opens;
    return g_openResult;
}

int32_t OptiluxUpd_GetUpdateInformationsFromPacket(void* items, int32_t count)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!items)
        return g_claimed;
    const int32_t stored = static_cast<int32_t>(g_items.size() / kItemSize);
    // With 2 items stored, 5 claimed and count 5, two are copied, 5 is returned and the caller's
    // last three entries stay untouched.
    const int32_t copied = count < stored ? count : stored;
    std::memcpy(items, g_items.data(), static_cast<std::size_t>(copied) * kItemSize);
    return g_claimed;
}

int32_t OptiluxUpd_InstallUpdate(const void*, const void* item, int32_t mode)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_log.installs < kSimOptiluxUpdLogSize) {
        std::memcpy(&g_log.types[g_log.installs], static_cast<const unsigned char*>(item) + 12, 2);
        g_log.modes[g_log.installs] = static_cast<uint32_t>(mode);
    }
    // Counts on when the arrays are full, so installs can exceed the number of logged entries.
    ++g_log.installs;
    return g_installResult;
}

#ifndef OPTILUX_WITHOUT_FREE
int32_t OptiluxUpd_Free()
{
    std::lock_guard<std::mutex> guard(g_lock);
    // Items and results are kept, so later calls still answer from them.
    ++g_log.frees;
    return 0;
}
#endif

}
