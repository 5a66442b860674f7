#include "tkbase.h"
#include "tkevent.h"
#include "tktestutil.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(TKEventTest, PlainWaitConsumesExactlyOneSignal)
{
    TKEvent event;
    event.signal();
    event.signal();
    EXPECT_EQ(event.waitTimeout(0), TK_OK);
    EXPECT_EQ(event.waitTimeout(0), TK_OK);
    EXPECT_EQ(event.waitTimeout(30), TK_FAILED);
}

TEST(TKEventTest, SignalFromAnotherThreadReleasesTheWaiter)
{
    TKEvent event;
    auto waiter = std::async(std::launch::async, [&] { return event.wait(); });
    EXPECT_EQ(waiter.wait_for(30ms), std::future_status::timeout);
    event.signal();
    EXPECT_EQ(waiter.get(), TK_OK);
    EXPECT_EQ(event.waitTimeout(20), TK_FAILED);
}

TEST(TKEventTest, BroadcastReleasesEveryCountedWaiterAndPendsNothingMore)
{
    TKEvent event;
    std::vector<std::future<int>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&] { return event.waitTimeout(5000); }));
    std::this_thread::sleep_for(50ms);
    event.broadcast();
    for (auto& w : waiters)
        EXPECT_EQ(w.get(), TK_OK);
    EXPECT_EQ(event.waitTimeout(20), TK_FAILED);
}

TEST(TKEventTest, BroadcastWithoutWaitersLeavesNothingPending)
{
    TKEvent event;
    event.broadcast();
    EXPECT_EQ(event.waitTimeout(20), TK_FAILED);
}

// Records the hook phases and the stored value.
class RecordingEvent : public TKEvent
{
public:
    void storeValue(int value) override { stored = value; }
    void beforeWait() override { phases.push_back(0); }
    void afterWait() override { phases.push_back(1); }
    void waitDone() override { phases.push_back(2); }

    int stored = -1;
    std::vector<int> phases;
};

TEST(TKEventTest, HooksSeeEachPhaseOfAWait)
{
    RecordingEvent event;
    event.signalValue(42);
    EXPECT_EQ(event.stored, 42);
    EXPECT_EQ(event.wait(), TK_OK);  // pending: no wait at all
    EXPECT_EQ(event.phases, (std::vector<int>{2}));

    event.phases.clear();
    EXPECT_EQ(event.waitTimeout(10), TK_FAILED);
    EXPECT_EQ(event.phases, (std::vector<int>{0, 1}));

    event.phases.clear();
    std::thread signaller([&] {
        std::this_thread::sleep_for(20ms);
        event.broadcastValue(7);
    });
    EXPECT_EQ(event.waitValueTimeout(3, 5000), TK_OK);
    signaller.join();
    EXPECT_EQ(event.stored, 7);
    EXPECT_EQ(event.phases, (std::vector<int>{0, 1, 2}));
}

} // namespace
