/*
 * Checks thread termination and suspension, queries about the calling process, and debug output to
 * a file. Both thread tests run the same loop, which ends when a shared flag is set, so each sets
 * the flag before creating its thread. Exit codes tell a forced end from a normal one.
 */
#include "win32.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::atomic<bool> g_release{false};
// Returns 5 when released by the flag, a value distinct from the 42 given to TerminateThread.
DWORD stubborn(LPVOID)
{
    while (!g_release)
        Sleep(1);
    return 5;
}
} // namespace

TEST(Win32Thread, TerminateAbandonsARunningThreadWithTheExitCode)
{
    g_release = false;
    HANDLE thread = CreateThread(nullptr, 0, stubborn, nullptr, 0, nullptr);
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu); // running: cannot be suspended
    EXPECT_TRUE(TerminateThread(thread, 42));
    // The handle must be signaled at once, although the loop is still running because the flag is
    // false.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_TRUE(CloseHandle(thread));
    g_release = true; // the abandoned thread runs out on its own; its end changes nothing
}

TEST(Win32Thread, SuspendCountsOnANotYetStartedThread)
{
    // Set beforehand so the thread leaves its loop as soon as it is allowed to start; otherwise
    // the endless wait below would hang.
    g_release = true;
    HANDLE thread = CreateThread(nullptr, 0, stubborn, nullptr, CREATE_SUSPENDED, nullptr);
    // Both calls return the count before the change. Created suspended means 1; suspending returns
    // 1 and makes it 2; the resumes return 2 and 1, and only the second lets the thread start.
    EXPECT_EQ(SuspendThread(thread), 1u);
    EXPECT_EQ(ResumeThread(thread), 2u);
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 5u);
    CloseHandle(thread);
}

TEST(Win32Process, ModulesAndMemoryOfTheCallingProcess)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId() + 1), nullptr);
    DWORD needed = 0;
    // The first call only asks for the size in bytes, which is divided by the handle size to get
    // the number of modules.
    ASSERT_TRUE(EnumProcessModules(process, nullptr, 0, &needed));
    std::vector<HMODULE> modules(needed / sizeof(HMODULE));
    ASSERT_TRUE(EnumProcessModules(process, modules.data(), needed, &needed));
    ASSERT_GE(modules.size(), 2u);
    char name[4096];
    // The first module is the program itself, so this check depends on the test binary having
    // win32_tests in its name.
    ASSERT_GT(GetModuleFileNameExA(process, modules[0], name, sizeof name), 0u);
    EXPECT_NE(std::string(name).find("win32_tests"), std::string::npos);
    CloseHandle(process);

    int onStack = 0;
    MEMORY_BASIC_INFORMATION info;
    ASSERT_EQ(VirtualQuery(&onStack, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_EQ(info.Type, static_cast<DWORD>(MEM_PRIVATE));
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_READWRITE));
    // Address null lies in no mapping, yet the query succeeds and describes the region as free.
    ASSERT_EQ(VirtualQuery(nullptr, &info, sizeof info), sizeof info);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

TEST(Win32Debug, FileTargetAppendsWhenNoSinkIsSet)
{
    const std::string file = "/tmp/win32debug-" + std::to_string(getpid()) + ".log";
    setenv("KIT_DEBUG_LOG", file.c_str(), 1);
    win32ResetDebugSink();
    OutputDebugStringA("one\n");
    OutputDebugStringA("two\n");
    unsetenv("KIT_DEBUG_LOG");
    // Both lines in order show that the second call appended instead of starting the file again.
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo\n");
    unlink(file.c_str());
}
