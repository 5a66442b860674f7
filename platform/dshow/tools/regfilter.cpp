// regfilter --register|--unregister [module] | --list
// Registers or unregisters a filter module through its own exports; lists the video-input
// category. The module defaults to the capture filter beside the program's library folder.
#include "filtermapper.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

std::string defaultModule()
{
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, size_t(n));
    path.erase(path.rfind('/'));
    return path + "/../lib/libCaptureFilter.so";
}

int callExport(const std::string& module, const char* name)
{
    char resolved[PATH_MAX];
    if (!realpath(module.c_str(), resolved)) {
        std::fprintf(stderr, "regfilter: %s not found\n", module.c_str());
        return 2;
    }
    void* handle = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "regfilter: %s\n", dlerror());
        return 2;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(dlsym(handle, name));
    if (!entry) {
        std::fprintf(stderr, "regfilter: %s lacks %s\n", resolved, name);
        dlclose(handle);
        return 2;
    }
    const HRESULT hr = entry();
    dlclose(handle);
    std::printf("%s %s: 0x%08X\n", name, resolved, unsigned(hr));
    return SUCCEEDED(hr) ? 0 : 1;
}

void list()
{
    std::printf("Video input devices %s\n", guidToString(CLSID_VideoInputDeviceCategory).c_str());
    for (const RegisteredFilter& filter : registeredFilters(CLSID_VideoInputDeviceCategory)) {
        std::printf("  %s %s merit 0x%06X\n", filter.name.c_str(), guidToString(filter.clsid).c_str(),
            unsigned(filter.merit));
        for (const RegisteredPin& pin : filter.pins)
            std::printf("    pin %s (%s)\n", pin.name.c_str(), pin.output ? "output" : "input");
    }
}

int usage()
{
    std::fprintf(stderr, "usage: regfilter --register [module] | --unregister [module] | --list\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return usage();
    const std::string command = argv[1];
    if (command == "--list" && argc == 2) {
        list();
        return 0;
    }
    const std::string module = argc == 3 ? argv[2] : defaultModule();
    if (command == "--register")
        return callExport(module, "DllRegisterServer");
    if (command == "--unregister")
        return callExport(module, "DllUnregisterServer");
    return usage();
}
