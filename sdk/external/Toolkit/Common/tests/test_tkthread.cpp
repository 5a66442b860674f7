#include "tkbase.h"
#include "tkthread.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tktest::eventually;

// Counts its work steps and notices two of them running at once.
class CountingThread : public TKThread
{
public:
    ~CountingThread() override { stop(5000); }
    int run() override
    {
        if (++mActive > 1)
            overlapped = true;
        ++steps;
        std::this_thread::sleep_for(1ms);
        --mActive;
        return 0;
    }

    std::atomic<int> steps{0};
    std::atomic<bool> overlapped{false};

private:
    std::atomic<int> mActive{0};
};

TEST(TKThreadTest, StartRunsTheStepUntilStopAndWait)
{
    CountingThread thread;
    EXPECT_EQ(thread.getStatus(), TKThread::Idle);
    ASSERT_EQ(thread.start(), TK_OK);
    EXPECT_EQ(thread.getStatus(), TKThread::Running);
    EXPECT_TRUE(eventually([&] { return thread.steps > 3; }));

    uint32_t exitCode = 99;
    EXPECT_EQ(thread.stopAndWait(&exitCode, 5000), TK_OK);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(thread.getStatus(), TKThread::Idle);
    const int after = thread.steps;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(thread.steps, after);
}

TEST(TKThreadTest, StartOnARunningThreadStartsNothing)
{
    CountingThread thread;
    ASSERT_EQ(thread.start(), TK_OK);
    EXPECT_EQ(thread.start(), TK_OK);
    EXPECT_EQ(thread.start(), TK_OK);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(thread.stop(5000), TK_OK);
    EXPECT_FALSE(thread.overlapped);
}

TEST(TKThreadTest, StopAndWaitOnAnIdleThreadReturnsAtOnce)
{
    CountingThread thread;
    uint32_t exitCode = 99;
    EXPECT_EQ(thread.stopAndWait(&exitCode, 5000), TK_OK);
    EXPECT_EQ(exitCode, 99u);
    EXPECT_EQ(thread.steps, 0);
}

TEST(TKThreadTest, AStoppedThreadStartsAgain)
{
    CountingThread thread;
    ASSERT_EQ(thread.start(), TK_OK);
    ASSERT_EQ(thread.stop(5000), TK_OK);
    const int first = thread.steps;
    ASSERT_EQ(thread.start(), TK_OK);
    EXPECT_TRUE(eventually([&] { return thread.steps > first; }));
}

// Runs one step, asks itself to stop and, being detached, deletes itself.
class OneShotThread : public TKThread
{
public:
    explicit OneShotThread(std::shared_ptr<std::atomic<bool>> destroyed) : TKThread(true), mDestroyed(std::move(destroyed)) {}
    ~OneShotThread() override { *mDestroyed = true; }
    int run() override
    {
        setStopped();
        return 0;
    }

private:
    std::shared_ptr<std::atomic<bool>> mDestroyed;
};

TEST(TKThreadTest, DetachedThreadDeletesItselfWhenItEnds)
{
    auto destroyed = std::make_shared<std::atomic<bool>>(false);
    auto* thread = new OneShotThread(destroyed);
    const int result = thread->start();
    EXPECT_TRUE(result == TK_OK || result == TK_FAILED);  // it may already be back to idle
    EXPECT_TRUE(eventually([&] { return destroyed->load(); }));
}

// A gate the test owns, so that it outlives the thread object.
struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> entered{false};
    std::atomic<bool> returned{false};
};

// A work step that does not return until the test opens the gate. It keeps only a local copy
// of the gate once it has started, as a step of a given-up thread must.
class HangingThread : public TKThread
{
public:
    explicit HangingThread(std::shared_ptr<Gate> gate) : mGate(std::move(gate)) {}
    int run() override
    {
        const std::shared_ptr<Gate> gate = mGate;
        gate->entered = true;
        std::unique_lock<std::mutex> lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        gate->returned = true;
        return 0;
    }

private:
    std::shared_ptr<Gate> mGate;
};

TEST(TKThreadTest, AStepThatNeverReturnsIsGivenUpAfterFiveSeconds)
{
    auto gate = std::make_shared<Gate>();
    auto thread = std::make_unique<HangingThread>(gate);
    ASSERT_EQ(thread->start(), TK_OK);
    ASSERT_TRUE(eventually([&] { return gate->entered.load(); }));

    const auto start = std::chrono::steady_clock::now();
    uint32_t exitCode = 99;
    EXPECT_EQ(thread->stopAndWait(&exitCode, 5000), TK_THREAD_TIMEOUT);
    EXPECT_GE(tktest::msSince(start), 4900);
    EXPECT_EQ(exitCode, 99u);
    thread.reset();  // the given-up thread keeps running on its own

    {
        std::lock_guard<std::mutex> lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    EXPECT_TRUE(eventually([&] { return gate->returned.load(); }));
    // The late return touches nothing of the destroyed object (checked by the sanitizer build).
    std::this_thread::sleep_for(20ms);
}

} // namespace
