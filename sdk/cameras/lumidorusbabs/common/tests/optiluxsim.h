#pragma once

// The simulated outside modules of the build tree, bound, and their test controls.

#include "dynapi.h"
#include "optiluxsimcontrol.h"

#include <gtest/gtest.h>

#include <string>

// Binds both modules from the build's library folder and looks a control up in module (a file
// name there); the module stays loaded by the binding.
template <typename Function>
Function simControl(const char* module, const char* name)
{
    EXPECT_EQ(bindOptiluxModules(OPTILUX_LIB_DIR), 0);
    return optiluxSimControl<Function>(OPTILUX_LIB_DIR, module, name);
}

#include "optiluxapi.h"

#include <vector>

// The camera module's test controls.
struct OptiluxSim
{
#define OPTILUX_SIM_CONTROL(name) decltype(&SimOptilux_##name) name = nullptr;
    OPTILUX_SIM_CONTROL(AddCamera)
    OPTILUX_SIM_CONTROL(RemoveAll)
    OPTILUX_SIM_CONTROL(RemoveCamera)
    OPTILUX_SIM_CONTROL(SetRecordBytes)
    OPTILUX_SIM_CONTROL(SetOccupied)
    OPTILUX_SIM_CONTROL(FailNext)
    OPTILUX_SIM_CONTROL(SetCaps)
    OPTILUX_SIM_CONTROL(SetValue)
    OPTILUX_SIM_CONTROL(GetValue)
    OPTILUX_SIM_CONTROL(SetImageHeader)
    OPTILUX_SIM_CONTROL(HoldImages)
    OPTILUX_SIM_CONTROL(SetImagePace)
    OPTILUX_SIM_CONTROL(ImagesOut)
    OPTILUX_SIM_CONTROL(CallCount)
    OPTILUX_SIM_CONTROL(GetCall)
    OPTILUX_SIM_CONTROL(ClearCalls)
#undef OPTILUX_SIM_CONTROL

    // Binds the build's modules and looks every control up; false when one is missing.
    bool resolve()
    {
        const char* module = "libOptilux_API64.so";
#define OPTILUX_SIM_RESOLVE(name) name = simControl<decltype(name)>(module, "SimOptilux_" #name);
        OPTILUX_SIM_RESOLVE(AddCamera)
        OPTILUX_SIM_RESOLVE(RemoveAll)
        OPTILUX_SIM_RESOLVE(RemoveCamera)
        OPTILUX_SIM_RESOLVE(SetRecordBytes)
        OPTILUX_SIM_RESOLVE(SetOccupied)
        OPTILUX_SIM_RESOLVE(FailNext)
        OPTILUX_SIM_RESOLVE(SetCaps)
        OPTILUX_SIM_RESOLVE(SetValue)
        OPTILUX_SIM_RESOLVE(GetValue)
        OPTILUX_SIM_RESOLVE(SetImageHeader)
        OPTILUX_SIM_RESOLVE(HoldImages)
        OPTILUX_SIM_RESOLVE(SetImagePace)
        OPTILUX_SIM_RESOLVE(ImagesOut)
        OPTILUX_SIM_RESOLVE(CallCount)
        OPTILUX_SIM_RESOLVE(GetCall)
        OPTILUX_SIM_RESOLVE(ClearCalls)
#undef OPTILUX_SIM_RESOLVE
        return AddCamera && RemoveAll && RemoveCamera && SetRecordBytes && SetOccupied && FailNext &&
               SetCaps && SetValue && GetValue && SetImageHeader && HoldImages && SetImagePace &&
               ImagesOut && CallCount && GetCall && ClearCalls;
    }

    // The logged calls of one function, in order.
    std::vector<SimOptiluxCall> calls(const char* function) const
    {
        std::vector<SimOptiluxCall> found;
        const int32_t count = CallCount();
        for (int32_t i = 0; i < count; ++i) {
            SimOptiluxCall call{};
            if (GetCall(i, &call) && std::string(call.function) == function)
                found.push_back(call);
        }
        return found;
    }

    // The names of every logged call, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        const int32_t count = CallCount();
        for (int32_t i = 0; i < count; ++i) {
            SimOptiluxCall call{};
            if (GetCall(i, &call))
                found.push_back(call.function);
        }
        return found;
    }
};
