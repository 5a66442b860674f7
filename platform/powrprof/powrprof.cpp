/*
 * Answers the three power functions from one process-wide store of schemes, processor policies and
 * a call log. A static initialiser fills in the default policies and registers the functions under
 * the library's name, so callers can look them up at run time. Each power function logs its call
 * before checking its arguments, so refused calls are logged too, while the hooks at the end reach
 * the same store without logging.
 */
#include "powrprof.h"
#include "win32system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

const GUID kBalancedScheme{0x381B4222, 0xF694, 0x41F0, {0x96, 0x85, 0xFF, 0x5B, 0xB2, 0x60, 0xDF, 0x2E}};
const GUID kSpecialScheme{0xA4508C17, 0x2674, 0x4CB7, {0xBA, 0x1B, 0x33, 0x38, 0xC8, 0xAB, 0xE9, 0xA9}};

namespace {
struct Store
{
    std::vector<GUID> schemes{kBalancedScheme, kSpecialScheme};
    GUID active = kBalancedScheme;
    // Index 0 holds level 18 and index 1 level 19, the level minus ProcessorPowerPolicyAc.
    PROCESSOR_POWER_POLICY policies[2]{};
    std::vector<std::string> calls;
};

// Not recursive: code that holds it must not call the public functions below, which each take it.
std::mutex g_mutex;
Store& store()
{
    // Built on first use and never freed, so it is there for the static initialiser below and for
    // calls during exit.
    static auto* s = new Store;
    return *s;
}

PROCESSOR_POWER_POLICY defaultPolicy()
{
    PROCESSOR_POWER_POLICY p{};
    p.Revision = 1;
    p.PolicyCount = 3;
    for (auto& e : p.Policy) {
        e.AllowDemotion = 1;
        e.AllowPromotion = 1;
    }
    return p;
}

std::string guidText(const GUID& g)
{
    // The first field alone names a scheme in the log: the balanced one gives "set 381B4222".
    char t[40];
    snprintf(t, sizeof t, "%08X", g.Data1);
    return t;
}

const bool g_registered = [] {
    store().policies[0] = store().policies[1] = defaultPolicy();
    win32RegisterSystemModule("powrprof.dll", {
        {"PowerGetActiveScheme", reinterpret_cast<FARPROC>(&PowerGetActiveScheme)},
        {"PowerSetActiveScheme", reinterpret_cast<FARPROC>(&PowerSetActiveScheme)},
        {"CallNtPowerInformation", reinterpret_cast<FARPROC>(&CallNtPowerInformation)},
    });
    return true;
}();
} // namespace

DWORD PowerGetActiveScheme(HKEY, GUID** active)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store().calls.push_back("get");
    if (!active)
        return ERROR_INVALID_PARAMETER;
    *active = static_cast<GUID*>(malloc(sizeof(GUID)));
    **active = store().active;
    return 0;
}

DWORD PowerSetActiveScheme(HKEY, const GUID* scheme)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store().calls.push_back("set " + (scheme ? guidText(*scheme) : std::string("null")));
    if (!scheme)
        return ERROR_INVALID_PARAMETER;
    // A scheme no longer in the list is refused and the active one stays.
    for (const GUID& g : store().schemes) {
        if (g == *scheme) {
            store().active = g;
            return 0;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG CallNtPowerInformation(int level, void* in, ULONG inSize, void* out, ULONG outSize)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store().calls.push_back(std::string(in ? "write " : "read ") + std::to_string(level));
    if (level != ProcessorPowerPolicyAc && level != ProcessorPowerPolicyDc)
        return LONG(0xC000000D); // invalid parameter
    PROCESSOR_POWER_POLICY& p = store().policies[level - ProcessorPowerPolicyAc];
    // The write comes first, so a call with both buffers reads back the policy it just stored.
    if (in) {
        if (inSize < sizeof p)
            return LONG(0xC0000023); // buffer too small
        memcpy(&p, in, sizeof p);
    }
    if (out) {
        if (outSize < sizeof p)
            return LONG(0xC0000023);
        memcpy(out, &p, sizeof p);
    }
    return 0;
}

void powrprofReset()
{
    (void)g_registered;
    std::lock_guard<std::mutex> lock(g_mutex);
    store() = Store{};
    // A new Store has zeroed policies, so the defaults are filled in again.
    store().policies[0] = store().policies[1] = defaultPolicy();
}

// The active scheme stays active even when it is the one removed.
void powrprofRemoveScheme(const GUID& scheme)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& s = store().schemes;
    s.erase(std::remove(s.begin(), s.end(), scheme), s.end());
}

void powrprofSetActive(const GUID& scheme)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    store().active = scheme;
}

GUID powrprofActive()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return store().active;
}

PROCESSOR_POWER_POLICY powrprofPolicy(int level)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Unlike CallNtPowerInformation, a level other than 18 or 19 is not refused but reads the
    // mains policy.
    return store().policies[level == ProcessorPowerPolicyDc ? 1 : 0];
}

std::vector<std::string> powrprofCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return store().calls;
}
