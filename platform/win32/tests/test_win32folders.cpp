#include "win32folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Restores one environment variable.
class EnvGuard
{
public:
    explicit EnvGuard(const char* name) : m_name(name)
    {
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        if (m_had)
            m_value = value;
    }
    ~EnvGuard()
    {
        if (m_had)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    std::string m_value;
};

} // namespace

TEST(Win32Folders, AppDataFollowsTheXdgRule)
{
    EnvGuard data("XDG_DATA_HOME");
    EnvGuard home("HOME");
    char path[MAX_PATH];
    setenv("XDG_DATA_HOME", "/tmp/xdg data", 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);
    EXPECT_STREQ(path, "/tmp/xdg data");
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/u", 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);
    EXPECT_STREQ(path, "/home/u/.local/share");
    EXPECT_LT(SHGetFolderPathA(nullptr, 0x0005, nullptr, 0, path), 0); // another folder
    setenv("XDG_DATA_HOME", std::string(MAX_PATH, 'x').c_str(), 1);
    EXPECT_LT(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0); // does not fit
}
