#include "firecamvmanager.h"
#include "firetrace.h"
#include "powrprof.h"

#include <cstring>

namespace {

GUID g_savedScheme{};
bool g_noSchemeSaved = true;
PROCESSOR_POWER_POLICY g_savedPolicies[2]{};
bool g_noPolicySaved = true;

template<class Fn>
Fn powerFunction(const char* name)
{
    HMODULE module = LoadLibraryA("powrprof.dll");
    Fn f = module ? reinterpret_cast<Fn>(GetProcAddress(module, name)) : nullptr;
    if (module)
        FreeLibrary(module);
    return f;
}

// A missing function gives 50, a query without identifier 13, else the system's result.
DWORD getActiveScheme(GUID* out)
{
    auto f = powerFunction<DWORD (*)(HKEY, GUID**)>("PowerGetActiveScheme");
    if (!f)
        return 50;
    GUID* active = nullptr;
    const DWORD r = f(nullptr, &active);
    if (r == 0 && !active)
        return 13;
    if (active) {
        *out = *active;
        LocalFree(active);
    }
    return r;
}

DWORD setActiveScheme(const GUID& scheme)
{
    auto f = powerFunction<DWORD (*)(HKEY, const GUID*)>("PowerSetActiveScheme");
    return f ? f(nullptr, &scheme) : 50;
}

LONG policy(int level, PROCESSOR_POWER_POLICY* read, PROCESSOR_POWER_POLICY* write)
{
    auto f = powerFunction<LONG (*)(int, void*, ULONG, void*, ULONG)>("CallNtPowerInformation");
    if (!f)
        return 50;
    return write ? f(level, write, sizeof *write, nullptr, 0) : f(level, nullptr, 0, read, sizeof *read);
}

bool legacyPolicies(const OSVERSIONINFOA& os) { return os.dwMajorVersion == 5 && os.dwMinorVersion > 0; }

} // namespace

int FireCamVManager::enterAcquisitionPowerMode()
{
    FIRE_TRACE(reports(), "Disable C3 power states\n");
    if (mOs.dwMajorVersion > 5) {
        if (getActiveScheme(&g_savedScheme) == 0)
            g_noSchemeSaved = false;
        if (setActiveScheme(kSpecialScheme) != 0) {
            FIRE_TRACE(reports(), "Error on activating special power scheme\n");
            return 1;
        }
        return 0;
    }
    if (legacyPolicies(mOs)) {
        if (policy(ProcessorPowerPolicyAc, &g_savedPolicies[0], nullptr) == 0
            && policy(ProcessorPowerPolicyDc, &g_savedPolicies[1], nullptr) == 0)
            g_noPolicySaved = false;
        for (int level : {ProcessorPowerPolicyAc, ProcessorPowerPolicyDc}) {
            PROCESSOR_POWER_POLICY p{};
            if (policy(level, &p, nullptr) != 0) {
                FIRE_TRACE(reports(), "Error on activating special power policy\n");
                return 1;
            }
            p.DisableCStates = 1;
            for (uint32_t i = 0; i < 3; ++i)
                p.Policy[i].AllowPromotion = 0;
            if (policy(level, nullptr, &p) != 0) {
                FIRE_TRACE(reports(), "Error on activating special power policy\n");
                return 1;
            }
        }
    }
    return 0;
}

int FireCamVManager::restorePowerMode()
{
    FIRE_TRACE(reports(), "Enable C3 power states\n");
    if (mOs.dwMajorVersion > 5) {
        if (g_noSchemeSaved)
            return 0;
        // The saved scheme stays, so a later restore sets the same one again.
        if (setActiveScheme(g_savedScheme == kSpecialScheme ? kBalancedScheme : g_savedScheme) != 0) {
            FIRE_TRACE(reports(), "Error on restore special power scheme\n");
            return 1;
        }
        return 0;
    }
    if (legacyPolicies(mOs)) {
        if (g_noPolicySaved) {
            FIRE_TRACE(reports(), "Error on restore special power policy\n");
            return 1;
        }
        for (int i = 0; i < 2; ++i) {
            const int level = ProcessorPowerPolicyAc + i;
            PROCESSOR_POWER_POLICY p{};
            if (policy(level, &p, nullptr) != 0) {
                FIRE_TRACE(reports(), "Error on restore special power policy\n");
                return 1;
            }
            p.DisableCStates = g_savedPolicies[i].DisableCStates;
            for (uint32_t k = 0; k < 3; ++k)
                p.Policy[k].AllowPromotion = g_savedPolicies[i].Policy[k].AllowPromotion;
            if (policy(level, nullptr, &p) != 0) {
                FIRE_TRACE(reports(), "Error on restore special power policy\n");
                return 1;
            }
        }
    }
    return 0;
}
