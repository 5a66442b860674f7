#pragma once

// Stand-in for the power-profile library "powrprof.dll": an in-process scheme store (the
// balanced and the camera installation's special scheme) and the processor power policies of
// mains (level 18) and battery (level 19). Nothing on the machine changes; every call is recorded.
#include "win32registry.h"
#include "win32types.h"

#include <string>
#include <vector>

#pragma pack(push, 1)
struct PROCESSOR_POWER_POLICY_INFO
{
    DWORD TimeCheck;
    DWORD DemoteLimit;
    DWORD PromoteLimit;
    BYTE DemotePercent;
    BYTE PromotePercent;
    BYTE Spare[2];
    DWORD AllowDemotion : 1;
    DWORD AllowPromotion : 1;
    DWORD Reserved : 30;
};

struct PROCESSOR_POWER_POLICY
{
    DWORD Revision;
    BYTE DynamicThrottle;
    BYTE Spare[3];
    DWORD DisableCStates : 1;
    DWORD Reserved : 31;
    DWORD PolicyCount;
    PROCESSOR_POWER_POLICY_INFO Policy[3];
};
#pragma pack(pop)
static_assert(sizeof(PROCESSOR_POWER_POLICY_INFO) == 20, "policy entry");
static_assert(sizeof(PROCESSOR_POWER_POLICY) == 76, "processor power policy");

#define ProcessorPowerPolicyAc 18
#define ProcessorPowerPolicyDc 19

extern const GUID kBalancedScheme;
extern const GUID kSpecialScheme;

// The active scheme's identifier, in memory released with LocalFree.
DWORD PowerGetActiveScheme(HKEY root, GUID** active);
DWORD PowerSetActiveScheme(HKEY root, const GUID* scheme);
// Levels 18 and 19: reads into out, or writes in.
LONG CallNtPowerInformation(int level, void* in, ULONG inSize, void* out, ULONG outSize);

// Test hooks.
void powrprofReset();
void powrprofRemoveScheme(const GUID& scheme);
void powrprofSetActive(const GUID& scheme);
GUID powrprofActive();
PROCESSOR_POWER_POLICY powrprofPolicy(int level);
std::vector<std::string> powrprofCalls();
