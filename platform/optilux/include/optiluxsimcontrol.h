#pragma once

// A test control of a simulated module that is already loaded from folder; null when the module
// is not loaded or lacks the name.
#include <string>

#include <dlfcn.h>

template <typename Function>
Function optiluxSimControl(const char* folder, const char* module, const char* name)
{
    const std::string path = std::string(folder) + "/" + module;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(handle, name));
    dlclose(handle);
    return function;
}
