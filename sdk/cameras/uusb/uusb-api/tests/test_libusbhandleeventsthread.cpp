#include "libusbapi.h"
#include "libusbhandleeventsthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// libusb's event handling stood in by a gate: each call blocks until the gate opens or a
// handle close is simulated.
struct EventGate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> calls{0};
};

EventGate* g_gate = nullptr;

int gatedHandleEvents(libusb_context*, timeval*, int*)
{
    ++g_gate->calls;
    std::unique_lock<std::mutex> lock(g_gate->mutex);
    // An opened gate stays open, so later calls return at once.
    g_gate->opened.wait(lock, [] { return g_gate->open; });
    return 0;
}

class LibUsbHandleEventsThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_gate = &gate;
        api = realLibUsbApi();
        api.handle_events_timeout_completed = gatedHandleEvents;
        setLibUsbApiForTesting(&api);
    }
    void TearDown() override
    {
        // The thread object in the test body is gone by now, so no worker still uses the gate or
        // the table.
        setLibUsbApiForTesting(nullptr);
        g_gate = nullptr;
    }
    void openGate()
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        gate.open = true;
        gate.opened.notify_all();
    }

    EventGate gate;
    LibUsbApi api{};
};

} // namespace

TEST_F(LibUsbHandleEventsThreadTest, StopsWhenTheBlockedCallReturns)
{
    LibUsbHandleEventsThread thread(nullptr);
    while (gate.calls == 0)
        std::this_thread::yield();
    thread.requestStop();
    openGate();
    EXPECT_EQ(thread.joinWithTimeout(), 0);
    EXPECT_FALSE(thread.isRunning());
}

TEST_F(LibUsbHandleEventsThreadTest, EventHandlingThatNeverReturnsTimesOut)
{
    LibUsbHandleEventsThread thread(nullptr);
    while (gate.calls == 0)
        std::this_thread::yield();
    thread.requestStop();
    const auto begin = std::chrono::steady_clock::now();
    // Joining gives up after at least 1000 ms and leaves the thread running.
    EXPECT_EQ(thread.joinWithTimeout(), -111301);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1000));
    EXPECT_TRUE(thread.isRunning());
    openGate(); // the destructor then joins
}
