/*
 * Tests the life cycle of a thread object and the storage of profile values. Worker counts live
 * objects in g_alive, and its ExitInstance signals an event, so the end of the thread's work can
 * be told from the deletion of the object. One test keeps the object and waits on its thread
 * handle, the other lets it delete itself and polls the counter. The profile test reads back what
 * it wrote in a temporary folder.
 */
#include "afxwin.h"
#include "win32clock.h"
#include "win32shell.h"
#include "win32sync.h"
#include "win32thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

std::atomic<int> g_alive{0};

// Records what the thread saw; posts itself nothing.
class Worker : public CWinThread
{
public:
    explicit Worker(bool init, HANDLE done) : m_init(init), m_done(done) { ++g_alive; }
    ~Worker() override { --g_alive; }
    BOOL InitInstance() override { return m_init; }
    // The return value becomes the thread's exit code, read back as 7 below. exits is counted
    // before the event is set, so whoever wakes on the event sees the count.
    int ExitInstance() override
    {
        exits++;
        SetEvent(m_done);
        return 7;
    }
    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_USER + 1)
            received += int(message->wParam);
        return CWinThread::PreTranslateMessage(message);
    }
    std::atomic<int> received{0};
    std::atomic<int> exits{0};

private:
    bool m_init;
    HANDLE m_done;
};

} // namespace

TEST(MfcThread, MessagesReachTheThreadUntilQuit)
{
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto* worker = new Worker(true, done);
    // Has to be off before the thread runs, or the object could be gone while the test still reads
    // m_hThread, received and exits.
    worker->m_bAutoDelete = FALSE;
    ASSERT_TRUE(worker->CreateThread(CREATE_SUSPENDED));
    // A suspended thread's queue takes messages before it runs.
    EXPECT_TRUE(worker->PostThreadMessage(WM_USER + 1, 2, 0));
    // The result is the previous suspend count, 1 for a thread created suspended.
    EXPECT_EQ(worker->ResumeThread(), 1u);
    EXPECT_TRUE(worker->PostThreadMessage(WM_USER + 1, 3, 0));
    EXPECT_TRUE(worker->PostThreadMessage(WM_QUIT, 0, 0));
    ASSERT_EQ(WaitForSingleObject(worker->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(worker->m_hThread, &code));
    EXPECT_EQ(code, 7u);
    // 2 posted before the start plus 3 after it; WM_QUIT was posted last, so both come first.
    EXPECT_EQ(worker->received, 5);
    EXPECT_EQ(worker->exits, 1);
    EXPECT_EQ(g_alive, 1); // auto-delete off: still there
    delete worker;
    CloseHandle(done);
}

TEST(MfcThread, FailedInitRunsExitAndAutoDeletes)
{
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto* worker = new Worker(false, done);
    ASSERT_TRUE(worker->CreateThread());
    EXPECT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
    // The event fires inside ExitInstance, while the object still exists, so deletion is polled
    // for: 500 rounds of 2 ms, about a second.
    for (int i = 0; i < 500 && g_alive != 0; ++i)
        Sleep(2);
    EXPECT_EQ(g_alive, 0);
    CloseHandle(done);
}

TEST(MfcThread, ProfileKeepsIntegersStringsAndBytes)
{
    const auto folder = std::filesystem::temp_directory_path() / ("mfc_profile_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ASSERT_TRUE(AfxWinInit(nullptr, nullptr, nullptr, 0));
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    app->SetRegistryKey("HostBridge");
    EXPECT_EQ(app->ProfileFile(), (folder / "HostBridge.ini").string());
    EXPECT_EQ(app->GetProfileInt("HostBridge", "VltCamOptLensZoom", 100), 100u);
    EXPECT_TRUE(app->WriteProfileInt("HostBridge", "VltCamOptLensZoom", -3));
    // The value comes back unsigned; the cast turns the same bits into -3 again.
    EXPECT_EQ(int(app->GetProfileInt("HostBridge", "VltCamOptLensZoom", 100)), -3);
    EXPECT_TRUE(app->WriteProfileString("AfxInputBox", "Entry", "10,20"));
    EXPECT_STREQ(app->GetProfileString("AfxInputBox", "Entry"), "10,20");
    // A null value removes the entry, so the next read gives its default.
    EXPECT_TRUE(app->WriteProfileString("AfxInputBox", "Entry", nullptr));
    EXPECT_STREQ(app->GetProfileString("AfxInputBox", "Entry", "none"), "none");
    const BYTE bytes[] = {0, 0x7F, 0xFF};
    EXPECT_TRUE(app->WriteProfileBinary("HostBridge", "VltCamOptLensDlg", bytes, 3));
    BYTE* read = nullptr;
    UINT count = 0;
    ASSERT_TRUE(app->GetProfileBinary("HostBridge", "VltCamOptLensDlg", &read, &count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::vector<BYTE>(read, read + count), std::vector<BYTE>(bytes, bytes + 3));
    // The array was allocated for the caller, who has to free it with delete[].
    delete[] read;
    std::filesystem::remove_all(folder);
}
