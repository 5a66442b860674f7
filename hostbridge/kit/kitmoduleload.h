#pragma once

#include <memory>
#include <string>

class TrustedModule;

// Loads a module only when nobody but this user or root can have written it. A link (as installs
// keep beside their libraries) stands for the file it names, which is checked as any other. Why a
// module was refused or failed to load goes to the log after `caller`; a missing file is no fault
// and is not logged. The module is kept in `module` for the unload; nullptr when nothing loaded.
void* loadCheckedModule(const std::string& file, std::unique_ptr<TrustedModule>& module, const char* caller);
