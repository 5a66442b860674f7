/*
 * Checks folder lookup and profile (ini) access against real environment variables and real files.
 * The folder test changes XDG_DATA_HOME and HOME for the whole process, so guard objects put both
 * back when it ends. The profile tests write an ini file directly, then read and change it through
 * the Win32 calls. The last one repeats a large write on a small mounted disk while the free space
 * varies.
 */
#include "win32folders.h"
#include "win32shell.h"
#include "smallfilesystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Restores one environment variable.
class EnvGuard
{
public:
    // Presence is recorded apart from the value, so a variable that was set but empty comes back
    // empty and one that was absent is unset again.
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
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* m_name;
    bool m_had;
    std::string m_value;
};

} // namespace

TEST(Win32Folders, AppDataFollowsTheXdgRule)
{
    // Both guards stand before the first setenv, and their destructors also run when an ASSERT
    // leaves the test early.
    EnvGuard data("XDG_DATA_HOME");
    EnvGuard home("HOME");
    char path[MAX_PATH];
    setenv("XDG_DATA_HOME", "/tmp/xdg data", 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);
    EXPECT_STREQ(path, "/tmp/xdg data");
    // An empty XDG_DATA_HOME counts as not set, so the path is built from HOME: "/home/u" gives
    // "/home/u/.local/share".
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/u", 1);
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0);
    EXPECT_STREQ(path, "/home/u/.local/share");
    EXPECT_LT(SHGetFolderPathA(nullptr, 0x0005, nullptr, 0, path), 0); // another folder
    // MAX_PATH characters need one more byte for the terminating null than the buffer has.
    setenv("XDG_DATA_HOME", std::string(MAX_PATH, 'x').c_str(), 1);
    EXPECT_LT(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, 0, path), 0); // does not fit
}

// Hand-edited profiles: lines without "=" are skipped, keys match whole, sections apart.
TEST(Win32Profile, LinesWithoutEqualsAreSkipped)
{
    const std::string file = "/tmp/win32profile-" + std::to_string(::getpid()) + ".ini";
    // The first zoom line has no "=", and the one ending in X merely starts with the wanted key;
    // the lookup must pass both to reach 150. Lens ends in "\r\n" and must still read as "1".
    std::ofstream(file) << "[HostBridge]\nVltCamOptLensZoom\nLens=1\r\nVltCamOptLensZoomX=7\nVltCamOptLensZoom=150\n"
                           "[Other]\nVltCamOptLensZoom=3\n";
    char value[16];
    const struct
    {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {{"HostBridge", "VltCamOptLensZoom", "150"}, {"HostBridge", "Lens", "1"},
        {"Other", "VltCamOptLensZoom", "3"}, {"HostBridge", "Missing", "none"}, {"Missing", "Lens", "none"}};
    for (const auto& c : cases) {
        GetPrivateProfileStringA(c.section, c.key, "none", value, sizeof value, file.c_str());
        EXPECT_STREQ(value, c.expected) << c.section << "/" << c.key;
    }
    // Replacing one key must leave its neighbours alone, so the zoom value is read again
    // afterwards.
    EXPECT_TRUE(WritePrivateProfileStringA("HostBridge", "Lens", "2", file.c_str()));
    GetPrivateProfileStringA("HostBridge", "Lens", "none", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "2");
    GetPrivateProfileStringA("HostBridge", "VltCamOptLensZoom", "none", value, sizeof value, file.c_str());
    EXPECT_STREQ(value, "150");
    std::remove(file.c_str());
}

// A really full disk, at every free space from a page to a megabyte: a profile that cannot be
// written is reported and kept byte for byte, one reported written reads back whole.
TEST(Win32Profile, AFullDiskKeepsTheProfileOrWritesItWhole)
{
    SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const std::string folder = disk.folder("profiles");
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/hostbridge.ini";
    const std::string previous = "[HostBridge]\nLens=1\n";
    constexpr std::size_t kValueBytes = 300 * 1024;
    const std::string large(kValueBytes, 'v');
    const auto contents = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // Half the disk is freed first so that the small starting profile can be written; only
        // then is the space cut to the size under test.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        std::ofstream(file, std::ios::trunc) << previous;
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        if (WritePrivateProfileStringA("HostBridge", "Large", large.c_str(), file.c_str())) {
            // The terminating null takes one of the two extra bytes; the other leaves room for a
            // value one character too long to show up as a difference.
            std::vector<char> value(kValueBytes + 2);
            GetPrivateProfileStringA("HostBridge", "Large", "none", value.data(), DWORD(value.size()), file.c_str());
            EXPECT_EQ(std::string(value.data()), large) << "reported written, but not whole";
        } else {
            EXPECT_EQ(contents(), previous);
        }
        // Whether the write succeeded or failed, no second file, such as a temporary copy, may
        // stay in the folder.
        EXPECT_EQ(SmallFileSystem::entriesOf(folder), std::vector<std::string>{"hostbridge.ini"});
    }
}
