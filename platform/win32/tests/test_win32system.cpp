/*
 * Exercises the Win32 layer through its public calls: registry reads, file search, library
 * loading, system modules, version data, debug output and message boxes. The folder-based tests
 * share a fixture that points XDG_CONFIG_HOME at a temporary directory, so the registry file a
 * test writes there is the one the calls read. The remaining tests work on process-wide state
 * through the win32* hooks, so they clear or reset that state around their checks.
 */
#include "win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

class Win32Folder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; tests within one
        // process reuse the name after TearDown has removed the folder.
        dir = fs::temp_directory_path() / ("win32test-" + std::to_string(getpid()));
        fs::create_directories(dir / "kestrix");
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // test opens the key.
    void writeIni(const std::string& text) { std::ofstream(dir / "kestrix" / "registry.ini") << text; }
    fs::path dir;
};

struct RegistryCase
{
    const char* name;
    const char* ini;
    bool found;
    // Compared only when found is true; the failing rows carry 0 as a filler.
    DWORD value;
};

class Win32Registry : public Win32Folder, public ::testing::WithParamInterface<RegistryCase>
{
};

TEST_P(Win32Registry, ReadsThirtyTwoBitNumbersOnly)
{
    writeIni(GetParam().ini);
    HKEY key = nullptr;
    DWORD value = 0, type = 0, size = sizeof value;
    LONG r = RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VeltronaLab\\FireCamV", 0, KEY_READ, &key);
    if (r == ERROR_SUCCESS) {
        // Reuses r, so a key that does not open and a value that does not read both count as not
        // found.
        r = RegQueryValueExA(key, "REPORTS", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
    }
    EXPECT_EQ(r == ERROR_SUCCESS, GetParam().found);
    if (GetParam().found) {
        EXPECT_EQ(value, GetParam().value);
        EXPECT_EQ(type, REG_DWORD);
    }
}

// TooLarge is 2^32, one more than a DWORD can hold, and must fail rather than wrap to 0.
// Unparsable has a valid REPORTS line before the bad one, yet the read must still fail.
INSTANTIATE_TEST_SUITE_P(, Win32Registry, ::testing::Values(
    RegistryCase{"Hex", "[Software\\VeltronaLab\\FireCamV]\nREPORTS=0x40000000\n", true, 0x40000000},
    RegistryCase{"DecimalAnyCase", "[software\\veltronalab\\firecamv]\nreports = 12\n", true, 12},
    RegistryCase{"TooLarge", "[Software\\VeltronaLab\\FireCamV]\nREPORTS=0x100000000\n", false, 0},
    RegistryCase{"Negative", "[Software\\VeltronaLab\\FireCamV]\nREPORTS=-1\n", false, 0},
    RegistryCase{"Text", "[Software\\VeltronaLab\\FireCamV]\nREPORTS=abc\n", false, 0},
    RegistryCase{"OtherKey", "[Software\\Other]\nREPORTS=1\n", false, 0},
    RegistryCase{"Unparsable", "[Software\\VeltronaLab\\FireCamV]\nREPORTS=1\ngarbage line\n", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32Folder, SearchPathLooksOnlyInNamedFolders)
{
    std::ofstream(dir / "msvcr71.dll") << "x";
    char buffer[512];
    char* part = nullptr;
    // The missing first folder checks that the search goes on to the next entry of the list.
    const std::string folders = "/nonexistent;" + dir.string();
    EXPECT_GT(SearchPathA(folders.c_str(), "msvcr71.dll", nullptr, sizeof buffer, buffer, &part), 0u);
    EXPECT_STREQ(part, "msvcr71.dll");
    EXPECT_EQ(SearchPathA(folders.c_str(), "msvcp71.dll", nullptr, sizeof buffer, buffer, &part), 0u);
    // The file still exists in dir, but without a folder list it must not be found.
    EXPECT_EQ(SearchPathA(nullptr, "msvcr71.dll", nullptr, sizeof buffer, buffer, &part), 0u);
}

TEST_F(Win32Folder, LibrariesLoadByAbsolutePathOnly)
{
    std::ofstream(dir / "data.dll") << "not a library";
    EXPECT_EQ(LoadLibraryExA("data.dll", nullptr, 0), nullptr);
    const std::string path = (dir / "data.dll").string();
    // An absolute path gets as far as the file, whose content is no library; the same file opens
    // below as plain data.
    EXPECT_EQ(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), nullptr);
    HMODULE data = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(data, nullptr);
    EXPECT_TRUE(FreeLibrary(data));
}

namespace {
int answer() { return 42; }
}

TEST(Win32System, SystemModuleExportsCanBeHidden)
{
    // Registered in lower case and loaded in upper case, so the module lookup has to ignore case.
    win32RegisterSystemModule("testsys.dll", {{"Answer", reinterpret_cast<FARPROC>(&answer)}});
    HMODULE m = LoadLibraryA("TESTSYS.DLL");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetProcAddress(m, "Answer"), reinterpret_cast<FARPROC>(&answer));
    win32HideExport("testsys.dll", "Answer", true);
    EXPECT_EQ(GetProcAddress(m, "Answer"), nullptr);
    win32HideExport("testsys.dll", "Answer", false);
    EXPECT_EQ(GetProcAddress(m, "Missing"), nullptr);
    FreeLibrary(m);
}

TEST(Win32System, VersionDebugSinkAndMessageBoxes)
{
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_TRUE(GetVersionExA(&v));
    EXPECT_EQ(v.dwMajorVersion, 6u);
    EXPECT_EQ(v.dwMinorVersion, 1u);
    EXPECT_EQ(v.dwBuildNumber, 7601u);
    EXPECT_STREQ(v.szCSDVersion, "");

    std::string captured;
    // The sink holds a reference to a local string, so it must be replaced before the test
    // returns.
    win32SetDebugSink([&](const char* t) { captured += t; });
    OutputDebugStringA("one\n");
    win32SetDebugSink(nullptr);
    OutputDebugStringA("dropped\n");
    win32ResetDebugSink();
    EXPECT_EQ(captured, "one\n");

    win32ClearMessageBoxes();
    MessageBoxA(nullptr, "text", "title", MB_ICONWARNING);
    ASSERT_EQ(win32MessageBoxes().size(), 1u);
    EXPECT_EQ(win32MessageBoxes()[0].caption, "title");
    EXPECT_EQ(win32MessageBoxes()[0].type, MB_ICONWARNING);

    char file[512];
    EXPECT_GT(GetModuleFileNameA(GetModuleHandleA(nullptr), file, sizeof file), 0u);
    // The address of a function in this executable stands for the module that the name is to
    // resolve to.
    win32RegisterModuleName("Self.dll", reinterpret_cast<const void*>(&answer));
    EXPECT_NE(GetModuleHandleA("self.DLL"), nullptr);
    EXPECT_EQ(GetModuleHandleA("none.dll"), nullptr);
}
