/*
 * Checks events, threads, critical sections, the scaled clock, page allocation and windows. The
 * thread tests pass a struct on the test's stack to the new thread, so they wait for that thread
 * to end before the struct goes. The window tests share one window procedure that counts what it
 * receives in a log handed over at creation, and one of them runs its window on a second thread.
 * Closing that window leads through its destruction to a quit message, which ends the thread's
 * loop.
 */
#include "win32.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(Win32Events, AutoResetReleasesOneWaitManualResetStays)
{
    HANDLE autoEvent = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    HANDLE manualEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    // Both events start signaled. The first wait uses up the auto-reset one, so the second times
    // out; the manual-reset one satisfies waits until ResetEvent.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
    ResetEvent(manualEvent);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(autoEvent));
    EXPECT_TRUE(CloseHandle(manualEvent));
    // A closed handle finds nothing.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(autoEvent));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

namespace {
// The events are created with the struct, before the thread gets its address, and are closed by
// the test because there is no destructor.
struct Handshake
{
    HANDLE start = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> threadId{0};
    // Starts outside the range of Windows thread priorities, so a value the thread never stored
    // cannot pass the check.
    std::atomic<int> priority{-99};
};

// Id and priority are stored before the wait on start, so they are already set when ready is
// signaled.
DWORD handshakeThread(LPVOID p)
{
    auto* h = static_cast<Handshake*>(p);
    h->threadId = GetCurrentThreadId();
    h->priority = GetThreadPriority(GetCurrentThread());
    WaitForSingleObject(h->start, INFINITE);
    SetEvent(h->ready);
    return 42;
}
} // namespace

TEST(Win32Threads, SuspendedThreadRunsAfterResumeAndSignalAndWaitHandsOver)
{
    Handshake h;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, handshakeThread, &h, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(h.threadId.load(), 0u); // not yet running
    // Set while the thread is still suspended, so that the thread reads the new priority as soon
    // as it runs.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_HIGHEST)); // refused real-time: still TRUE
    EXPECT_EQ(ResumeThread(thread), 1u);
    // Signals start and waits for ready in one call. It works even if the thread has not reached
    // its own wait yet, as an auto-reset event stays signaled until a wait takes it.
    EXPECT_EQ(SignalObjectAndWait(h.start, h.ready, INFINITE, FALSE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(h.threadId.load(), id);
    EXPECT_EQ(h.priority.load(), THREAD_PRIORITY_HIGHEST);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);
    CloseHandle(h.start);
    CloseHandle(h.ready);
}

TEST(Win32Sync, CriticalSectionIsRecursive)
{
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The owning thread may enter again, but each entry needs its own leave, hence the two calls
    // below.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    DeleteCriticalSection(&cs);
}

TEST(Win32Clock, FactorShortensLongSleepsAndAdvancesTheClock)
{
    win32SetClockFactor(50.0);
    const ULONGLONG before = GetTickCount64();
    Sleep(1000); // 20 ms real
    const ULONGLONG after = GetTickCount64();
    // The factor applies to the whole process, so it is put back once both readings are taken.
    win32SetClockFactor(1.0);
    EXPECT_GE(after - before, 1000u);
    _timeb t{};
    _ftime(&t);
    // This field holds only the milliseconds within the current second, 0 to 999.
    EXPECT_LT(t.millitm, 1000);
}

TEST(Win32Memory, VirtualAllocIsPageAlignedAndZeroed)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    ASSERT_GT(info.dwPageSize, 0u);
    auto* p = static_cast<uint8_t*>(VirtualAlloc(nullptr, 3 * info.dwPageSize, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % info.dwPageSize, 0u);
    // The OR is zero only if both the first byte and the last byte of the third page are zero.
    EXPECT_EQ(p[0] | p[3 * info.dwPageSize - 1], 0);
    EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
    EXPECT_FALSE(VirtualFree(p, 0, MEM_RELEASE));
}

namespace {
// The counters are atomic because the thread owning the window writes them while the test thread
// reads them.
struct WindowLog
{
    std::atomic<int> created{0}, devices{0}, destroyed{0};
    std::atomic<DWORD> sentOn{0};
};

// The log pointer arrives with WM_CREATE and is kept in the window's user data. Messages before
// that find it null, so a branch that uses it must belong to a message that comes later.
LRESULT logProc(HWND h, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(l);
        SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        static_cast<WindowLog*>(cs->lpCreateParams)->created++;
        return 0;
    }
    auto* log = reinterpret_cast<WindowLog*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    switch (message) {
    case WM_DEVICECHANGE:
        log->devices++;
        log->sentOn = GetCurrentThreadId();
        // The answer depends on wParam, so a sender passing 41 can tell from 42 that this branch
        // ran.
        return LRESULT(w + 1);
    case WM_DESTROY:
        log->destroyed++;
        // The 7 travels as the wParam of WM_QUIT and ends up in quitCode when a message loop picks
        // it up.
        PostQuitMessage(7);
        return 0;
    default:
        return DefWindowProcA(h, message, w, l);
    }
}

struct WindowThread
{
    WindowLog log;
    std::atomic<HWND> window{nullptr};
    // Signaled after the creation attempt even if that failed, so the test does not run into its
    // timeout but sees a null window.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> quitCode{-1};
    // A plain field is enough: it is written before ready is signaled and read only after the wait
    // on ready.
    DWORD id = 0;
};

DWORD windowThread(LPVOID p)
{
    auto* t = static_cast<WindowThread*>(p);
    t->id = GetCurrentThreadId();
    WNDCLASSA wc{};
    wc.lpfnWndProc = logProc;
    wc.lpszClassName = "Win32TestClass";
    RegisterClassA(&wc);
    // The window belongs to the thread that creates it, so creation must happen here for messages
    // to run on this thread. The last argument reaches the window procedure as lpCreateParams.
    t->window = CreateWindowExA(0, "Win32TestClass", "", 0, -100, -100, 100, 100, nullptr, nullptr, nullptr, &t->log);
    SetEvent(t->ready);
    MSG msg;
    // GetMessageA returns 0 for WM_QUIT, which ends the loop but still fills msg, so the exit code
    // can be read from it.
    while (GetMessageA(&msg, nullptr, 0, 0))
        DispatchMessageA(&msg);
    t->quitCode = int(msg.wParam);
    UnregisterClassA("Win32TestClass", nullptr);
    return 0;
}
} // namespace

TEST(Win32Windows, CrossThreadSendRunsOnTheOwnerAndCloseEndsTheLoop)
{
    WindowThread t;
    HANDLE thread = CreateThread(nullptr, 0, windowThread, &t, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(t.ready, 5000), WAIT_OBJECT_0);
    ASSERT_NE(t.window.load(), nullptr);
    EXPECT_EQ(t.log.created.load(), 1);
    // The call blocks until the owner thread has answered, so sentOn is already set when it is
    // compared with that thread's id.
    EXPECT_EQ(SendMessageA(t.window, WM_DEVICECHANGE, 41, 0), 42);
    EXPECT_EQ(t.log.sentOn.load(), t.id);
    EXPECT_TRUE(PostMessageA(t.window, WM_DEVICECHANGE, 1, 0));
    // Default handling of WM_CLOSE destroys the window; WM_DESTROY then posts quit code 7, and the
    // thread ends.
    SendMessageA(t.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(t.quitCode.load(), 7);
    EXPECT_EQ(t.log.destroyed.load(), 1);
    EXPECT_FALSE(IsWindow(t.window));
    CloseHandle(thread);
    CloseHandle(t.ready);
}

TEST(Win32Windows, PeekTakesOnlyTheFilteredWindowsPostedMessages)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = logProc;
    wc.lpszClassName = "Win32PeekClass";
    ASSERT_NE(RegisterClassA(&wc), 0);
    WindowLog log;
    HWND a = CreateWindowExA(0, "Win32PeekClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, &log);
    HWND b = CreateWindowExA(0, "Win32PeekClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, &log);
    ASSERT_TRUE(a && b);
    // The message for the first window is posted first, so a peek filtered to the second must skip
    // it and leave it queued.
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(b, WM_USER + 2, 0, 0);
    MSG message{};
    // Without removal the message stays, so the next call finds it again and takes it; the third
    // finds nothing for this window.
    EXPECT_TRUE(PeekMessageA(&message, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, UINT(WM_USER + 2));
    EXPECT_TRUE(PeekMessageA(&message, b, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&message, b, 0, 0, PM_REMOVE));
    // With no window filter the skipped message turns up, still addressed to the first window.
    EXPECT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, a);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(a);
    DestroyWindow(b);
    // Destroying the windows posted quit messages to this thread; they are drained so that a later
    // test's loop does not end early.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_TRUE(UnregisterClassA("Win32PeekClass", nullptr));
}

TEST(Win32Windows, InjectedClassAndWindowFailures)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = logProc;
    wc.lpszClassName = "Win32FailClass";
    // The failure applies to one call only: the first registration fails, the second succeeds, and
    // the third fails because the name is taken.
    win32FailNextRegisterClass();
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0); // already there
    // This too affects a single creation; the class stays registered and can be removed normally.
    win32FailNextCreateWindow();
    WindowLog log;
    EXPECT_EQ(CreateWindowExA(0, "Win32FailClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, &log), nullptr);
    EXPECT_TRUE(UnregisterClassA("Win32FailClass", nullptr));
}

TEST(Win32Windows, RegisteredMessagesShareOneIdPerString)
{
    const UINT a = RegisterWindowMessageA("NEM_FORMAT-{C513E47E-D128-4513-8460-B6C944A49130}");
    std::atomic<UINT> fromThread{0};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID out) -> DWORD {
            // The same string in lower case, registered from another thread, must give the same
            // id: names are compared without case across the process.
            static_cast<std::atomic<UINT>*>(out)->store(
                RegisterWindowMessageA("nem_format-{c513e47e-d128-4513-8460-b6c944a49130}"));
            return 0;
        },
        &fromThread, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    const UINT b = RegisterWindowMessageA("NEM_GETPOS-{C513E47E-D128-4513-8460-B6C944A49131}");
    // Registered messages take ids from 0xC000 to 0xFFFF, apart from the WM_USER range; 0 reports
    // failure, as for the empty and null names below.
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(fromThread.load(), a);
    EXPECT_NE(b, a);
    EXPECT_GE(b, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}
