#include "workerthread.h"

#include "win32.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Worker
{
    std::atomic<int> rounds{0};
    std::atomic<bool> ended{false};
    std::atomic<bool> release{false};
};

// Follows the protocol: polls for the stop, pauses when asked, ends with SetEnded.
DWORD polite(LPVOID parameter)
{
    auto* thread = static_cast<CWorkerThread*>(parameter);
    auto* worker = static_cast<Worker*>(thread->GetOwner());
    while (!thread->IsStopRequested()) {
        ++worker->rounds;
        thread->CheckPause();
        Sleep(1);
    }
    worker->ended = true;
    thread->SetEnded();
    return 0;
}

DWORD waker(LPVOID parameter)
{
    auto* thread = static_cast<CWorkerThread*>(parameter);
    auto* worker = static_cast<Worker*>(thread->GetOwner());
    while (!thread->IsStopRequested()) {
        thread->WaitForWake();
        ++worker->rounds;
    }
    thread->SetEnded();
    return 0;
}

// The abandoned thread may start only after its thread object is gone, and may still run after the
// test: it looks at nothing but this static worker.
Worker stubbornWorker;

// Ignores the stop until the test lets it go; touches nothing of the thread object.
DWORD stubborn(LPVOID)
{
    while (!stubbornWorker.release)
        Sleep(1);
    return 9;
}

} // namespace

TEST(WorkerThread, IdleStopClosesNothingAndStartNeedsAnOwner)
{
    CWorkerThread thread;
    HANDLE other = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread.Stop(false);
    thread.Stop(false);
    EXPECT_TRUE(SetEvent(other)); // still valid
    EXPECT_EQ(thread.Start(polite, nullptr, THREAD_PRIORITY_NORMAL, 0, 0, false), 0u);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetStopEvent(), nullptr);
    CloseHandle(other);
}

TEST(WorkerThread, StartWhileRunningEndsTheFirstThread)
{
    Worker first, second;
    CWorkerThread thread;
    EXPECT_NE(thread.Start(polite, &first, THREAD_PRIORITY_NORMAL, 0, 0, false), 0u);
    EXPECT_TRUE(thread.IsRunning());
    while (first.rounds == 0)
        Sleep(1);
    EXPECT_NE(thread.Start(polite, &second, THREAD_PRIORITY_NORMAL, 0, 0, false), 0u);
    EXPECT_TRUE(first.ended);
    EXPECT_FALSE(second.ended);
    thread.Stop(false);
    EXPECT_TRUE(second.ended);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetStopEvent(), nullptr);
}

TEST(WorkerThread, PauseHoldsAndReleasesTheWorker)
{
    Worker worker;
    CWorkerThread thread;
    thread.Start(polite, &worker, THREAD_PRIORITY_NORMAL, 0, 0, false);
    thread.Pause();
    const int held = worker.rounds;
    Sleep(20);
    EXPECT_EQ(worker.rounds, held);
    thread.Pause();
    while (worker.rounds == held)
        Sleep(1);
    thread.Stop(false);
    EXPECT_TRUE(worker.ended);
}

TEST(WorkerThread, WakeRunsOneRound)
{
    Worker worker;
    CWorkerThread thread;
    thread.Start(waker, &worker, THREAD_PRIORITY_NORMAL, 0, 0, false);
    thread.Wake();
    while (worker.rounds == 0)
        Sleep(1);
    thread.Stop(false);
    EXPECT_FALSE(thread.IsRunning());
}

class WorkerThreadStubborn : public ::testing::TestWithParam<bool>
{
};

// Forced: at once; otherwise after the 8000 ms wait for the ended event.
TEST_P(WorkerThreadStubborn, IsAbandonedWhenItIgnoresTheStop)
{
    Worker& worker = stubbornWorker;
    worker.release = false;
    {
        CWorkerThread thread;
        thread.Start(stubborn, &worker, THREAD_PRIORITY_NORMAL, 0, 0, false);
        thread.Stop(GetParam());
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_EQ(thread.GetStopEvent(), nullptr);
    }
    worker.release = true;
}

INSTANTIATE_TEST_SUITE_P(Kit, WorkerThreadStubborn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Forced" : "AfterTheWait"; });
