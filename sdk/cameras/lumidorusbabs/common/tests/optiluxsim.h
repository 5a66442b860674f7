#pragma once

// The simulated outside modules of the build tree, bound, and their test controls.

#include "dynapi.h"

#include <gtest/gtest.h>

#include <string>

#include <dlfcn.h>

// Binds both modules from the build's library folder and looks a control up in module (a file
// name there); the module stays loaded by the binding.
template <typename Function>
Function simControl(const char* module, const char* name)
{
    EXPECT_EQ(bindOptiluxModules(OPTILUX_LIB_DIR), 0);
    const std::string path = std::string(OPTILUX_LIB_DIR) + "/" + module;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(handle, name));
    dlclose(handle);
    return function;
}
