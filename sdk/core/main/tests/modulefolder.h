#pragma once

#include "common/base/tests/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

// A fresh cameras folder named by VEXCAM_CAMERAS_DIR for the time of a test; modules are copied
// into it owner-writable only, as the loader requires.
class ModuleFolder
{
public:
    ModuleFolder() { ::setenv("VEXCAM_CAMERAS_DIR", m_dir.path().c_str(), 1); }
    ~ModuleFolder() { ::unsetenv("VEXCAM_CAMERAS_DIR"); }
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    std::string add(const std::string& module, const std::string& name, mode_t mode = 0755) const
    {
        const std::string target = m_dir.file(name);
        std::filesystem::copy_file(module, target, std::filesystem::copy_options::overwrite_existing);
        ::chmod(target.c_str(), mode);
        return target;
    }
    std::string path(const std::string& name) const { return m_dir.file(name); }
    const std::filesystem::path& folder() const { return m_dir.path(); }

private:
    TempDir m_dir;
};
