// The message rules a host relies on while it waits in a call into another thread's window: sent
// messages reach a waiting thread's windows, whatever it waits in and whatever filter it uses.
#include "win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr UINT kAnswer = WM_USER + 1;   // answers wParam + 1 and notes the thread it ran on
constexpr UINT kAskBack = WM_USER + 2;  // sends kAnswer to the window in g_back and returns its answer
constexpr UINT kWanted = WM_USER + 5;
constexpr UINT kOther = WM_USER + 6;

std::atomic<HWND> g_back{nullptr};
std::atomic<DWORD> g_answeredOn{0};
std::atomic<int> g_answers{0};

LRESULT messageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAnswer) {
        g_answeredOn = GetCurrentThreadId();
        ++g_answers;
        return LRESULT(wParam) + 1;
    }
    if (message == kAskBack)
        return SendMessageA(g_back, kAnswer, 41, 0);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeWindow()
{
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = messageProc;
        wc.lpszClassName = "Win32MessageTest";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "Win32MessageTest", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

class Win32Messages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_answers = 0;
        g_answeredOn = 0;
        own = makeWindow();
        ASSERT_NE(own, nullptr);
        g_back = own;
    }
    void TearDown() override
    {
        if (other.joinable())
            other.join();
        DestroyWindow(own);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Runs `work` on a second thread once this one's window exists.
    template<class F>
    void onOtherThread(F work)
    {
        other = std::thread(work);
    }

    HWND own = nullptr;
    std::thread other;
};

} // namespace

TEST_F(Win32Messages, ASenderWaitingOnAnotherThreadAnswersWhatIsSentToItsWindows)
{
    std::atomic<HWND> far{nullptr};
    std::atomic<DWORD> farThread{0};
    onOtherThread([&] {
        farThread = GetCurrentThreadId();
        far = makeWindow();
        MSG m;
        while (GetMessageA(&m, nullptr, 0, 0))
            DispatchMessageA(&m);
        DestroyWindow(far);
    });
    for (int i = 0; i < 500 && !far.load(); ++i)
        Sleep(10);
    ASSERT_NE(far.load(), nullptr);
    EXPECT_EQ(SendMessageA(far, kAskBack, 0, 0), 42);
    EXPECT_EQ(g_answeredOn.load(), GetCurrentThreadId());
    PostThreadMessageA(farThread, WM_QUIT, 0, 0);
}

TEST_F(Win32Messages, GetMessageWithAFilterHandlesSentMessagesAndLeavesOtherPostedOnes)
{
    onOtherThread([this] {
        PostMessageA(own, kOther, 0, 0);
        EXPECT_EQ(SendMessageA(own, kAnswer, 6, 0), 7);
        PostMessageA(own, kWanted, 3, 0);
    });
    MSG m{};
    ASSERT_TRUE(GetMessageA(&m, own, kWanted, kWanted));
    EXPECT_EQ(m.message, kWanted);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(g_answeredOn.load(), GetCurrentThreadId());
    // The message the filter passed over waits in the queue; without PM_REMOVE it stays there.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, kOther);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, kOther);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Win32Messages, PeekMessageWithAFilterHandlesSentMessagesAndQuitPassesAnyFilter)
{
    std::atomic<bool> answered{false};
    onOtherThread([&] { answered = SendMessageA(own, kAnswer, 1, 0) == 2; });
    MSG m{};
    for (int i = 0; i < 500 && !answered; ++i) {
        EXPECT_FALSE(PeekMessageA(&m, own, kWanted, kWanted, PM_REMOVE));
        Sleep(10);
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(g_answers.load(), 1);
    PostQuitMessage(5);
    ASSERT_TRUE(PeekMessageA(&m, own, kWanted, kWanted, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5u);
}

// Two timers of one period come due together; the first one's handler sets the second again, as a
// periodic refresh does with a status timer. The second still fires, or it would never fire at all.
TEST_F(Win32Messages, ATimerSetAgainAfterItCameDueStillFiresOnce)
{
    win32SetManualClock(true);
    SetTimer(own, 1, 100, nullptr);
    SetTimer(own, 2, 100, nullptr);
    MSG m{};
    EXPECT_FALSE(PeekMessageA(&m, own, WM_TIMER, WM_TIMER, PM_REMOVE));
    win32AdvanceClock(100);
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(PeekMessageA(&m, own, WM_TIMER, WM_TIMER, PM_REMOVE));
        EXPECT_EQ(m.wParam, 1u);
        SetTimer(own, 2, 100, nullptr);
        // Shown as due since it came due, so a test can wait until no timer is due.
        DWORD due = 0;
        ASSERT_TRUE(win32TimerInfo(own, 2, nullptr, &due));
        EXPECT_EQ(due, GetTickCount());
        ASSERT_TRUE(PeekMessageA(&m, own, WM_TIMER, WM_TIMER, PM_REMOVE)) << "tick " << tick;
        ASSERT_TRUE(win32TimerInfo(own, 2, nullptr, &due));
        EXPECT_EQ(due, GetTickCount() + 100);
        EXPECT_EQ(m.wParam, 2u);
        // Owed once, not again until a period after its restart.
        EXPECT_FALSE(PeekMessageA(&m, own, WM_TIMER, WM_TIMER, PM_REMOVE));
        win32AdvanceClock(100);
    }
    // Set again before it came due, a timer owes nothing.
    SetTimer(own, 3, 100, nullptr);
    win32AdvanceClock(50);
    SetTimer(own, 3, 100, nullptr);
    KillTimer(own, 1);
    KillTimer(own, 2);
    EXPECT_FALSE(PeekMessageA(&m, own, WM_TIMER, WM_TIMER, PM_REMOVE));
    KillTimer(own, 3);
    win32SetManualClock(false);
}
