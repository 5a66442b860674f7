#include "kitmoduleload.h"

#include "kitlog.h"
#include "trustedmodule.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

void* loadCheckedModule(const std::string& file, std::unique_ptr<TrustedModule>& module, const char* caller)
{
    char resolved[PATH_MAX];
    module = std::make_unique<TrustedModule>(realpath(file.c_str(), resolved) ? std::string(resolved) : file);
    void* loaded = module->load(RTLD_NOW | RTLD_LOCAL);
    if (loaded)
        return loaded;
    if (module->refused() || module->isTrusted())
        KitLog(false, "%s %s\n", caller, module->error().c_str());
    module.reset();
    return nullptr;
}
