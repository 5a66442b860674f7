/*
 * Looks up the scheme functions by name as a program would, then checks switching schemes, refusal
 * of a removed one, separate mains and battery policies, the call log and a hidden export. The
 * steps build on each other's state, so their order matters.
 */
#include "powrprof.h"
#include "win32.h"

#include <gtest/gtest.h>

TEST(PowrProf, SchemesAndPoliciesThroughTheSystemName)
{
    // Empties the log, on which the count near the end depends.
    powrprofReset();
    HMODULE m = LoadLibraryA("powrprof.dll");
    ASSERT_NE(m, nullptr);
    auto get = reinterpret_cast<DWORD (*)(HKEY, GUID**)>(GetProcAddress(m, "PowerGetActiveScheme"));
    auto set = reinterpret_cast<DWORD (*)(HKEY, const GUID*)>(GetProcAddress(m, "PowerSetActiveScheme"));
    ASSERT_TRUE(get && set);
    GUID* active = nullptr;
    EXPECT_EQ(get(nullptr, &active), 0u);
    EXPECT_EQ(*active, kBalancedScheme);
    LocalFree(active);
    EXPECT_EQ(set(nullptr, &kSpecialScheme), 0u);
    EXPECT_EQ(powrprofActive(), kSpecialScheme);
    powrprofRemoveScheme(kBalancedScheme);
    EXPECT_EQ(set(nullptr, &kBalancedScheme), ERROR_FILE_NOT_FOUND);
    PROCESSOR_POWER_POLICY p{};
    EXPECT_EQ(CallNtPowerInformation(ProcessorPowerPolicyDc, nullptr, 0, &p, sizeof p), 0);
    EXPECT_EQ(p.Policy[2].AllowPromotion, 1u);
    p.DisableCStates = 1;
    EXPECT_EQ(CallNtPowerInformation(ProcessorPowerPolicyDc, &p, sizeof p, nullptr, 0), 0);
    EXPECT_EQ(powrprofPolicy(ProcessorPowerPolicyDc).DisableCStates, 1u);
    EXPECT_EQ(powrprofPolicy(ProcessorPowerPolicyAc).DisableCStates, 0u);
    // One get, two sets (the refused one included), one read and one write; the hooks add nothing.
    EXPECT_EQ(powrprofCalls().size(), 5u);
    win32HideExport("powrprof.dll", "PowerSetActiveScheme", true);
    EXPECT_EQ(GetProcAddress(m, "PowerSetActiveScheme"), nullptr);
    // Shows the export again, so that later lookups in this process find it.
    win32HideExport("powrprof.dll", "PowerSetActiveScheme", false);
    FreeLibrary(m);
}
