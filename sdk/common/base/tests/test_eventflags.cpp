/*
 * Tests EventFlags through the words it returns: a table of single waits first, then masking, a
 * timeout and waits that a set from another thread ends. A hit returns the whole word as it was
 * before any clearing; a miss or a timeout returns 0. Blocking waits run under std::async, so
 * their result comes back through the future.
 */
#include "common/base/eventflags.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct WaitCase
{
    const char* what;
    uint32_t initial;
    uint32_t bits;
    uint32_t mode;
    uint32_t result;
    uint32_t wordAfter;
};

class EventFlagsTest : public testing::TestWithParam<WaitCase>
{
};

// Reads the whole word without changing it.
uint32_t wordOf(EventFlags& flags)
{
    // A zero word has no bit to match and gives 0, which is again its value.
    return flags.waitFor(0xFFFFFFFFu, EventFlags::WaitAny, -1);
}

TEST_P(EventFlagsTest, SingleTest)
{
    const WaitCase& c = GetParam();
    EventFlags flags;
    flags.set(c.initial);
    EXPECT_EQ(flags.waitFor(c.bits, c.mode, 1), c.result);
    EXPECT_EQ(wordOf(flags), c.wordAfter);
}

// Clearing differs by row: from 0x16 a plain WaitClear leaves 0, while WaitClearBits removes only
// the waited 0x6 and leaves 0x10. The last row expects the clear even after a miss.
INSTANTIATE_TEST_SUITE_P(
    Modes, EventFlagsTest,
    testing::Values(
        WaitCase{"any hit", 0x6, 0x3, EventFlags::WaitAny, 0x6, 0x6},
        WaitCase{"any miss", 0x4, 0x3, EventFlags::WaitAny, 0, 0x4},
        WaitCase{"all hit", 0x7, 0x3, EventFlags::WaitAll, 0x7, 0x7},
        WaitCase{"all miss", 0x2, 0x3, EventFlags::WaitAll, 0, 0x2},
        WaitCase{"any beats all", 0x2, 0x3, EventFlags::WaitAll | EventFlags::WaitAny, 0x2, 0x2},
        WaitCase{"clear whole word", 0x16, 0x2, EventFlags::WaitAny | EventFlags::WaitClear, 0x16, 0},
        WaitCase{"clear waited bits", 0x16, 0x6,
                 EventFlags::WaitAny | EventFlags::WaitClear | EventFlags::WaitClearBits, 0x16, 0x10},
        WaitCase{"clear after a miss", 0x10, 0x1, EventFlags::WaitAny | EventFlags::WaitClear, 0, 0}),
    [](const testing::TestParamInfo<WaitCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names.
        for (auto& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(EventFlags, MaskClearsBitsWithoutWaking)
{
    EventFlags flags;
    flags.set(0xF);
    flags.mask(~0x5u);
    EXPECT_EQ(wordOf(flags), 0xAu);
}

TEST(EventFlags, TimeoutReturnsZeroAfterTheTime)
{
    EventFlags flags;
    const auto start = Clock::now();
    EXPECT_EQ(flags.waitFor(0x1, EventFlags::WaitAny, 200), 0u);
    // Only the lower bound is checked, as a loaded machine may wake the thread later.
    EXPECT_GE(Clock::now() - start, milliseconds(200));
}

TEST(EventFlags, WaiterIgnoresOtherBitsAndWakesOnItsOwn)
{
    EventFlags flags;
    std::atomic<bool> woke{false};
    auto waiter = std::async(std::launch::async, [&] {
        // It does not matter whether this wait or the first set comes first: bit 0x2 alone must
        // not satisfy it.
        const uint32_t word = flags.wait(0x1, EventFlags::WaitAny, 0);
        woke = true;
        return word;
    });
    flags.set(0x2);
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_FALSE(woke);
    flags.set(0x1);
    // Both bits come back, since set adds to the word.
    EXPECT_EQ(waiter.get(), 0x3u);
}

TEST(EventFlags, AllModeWaitsForEveryBit)
{
    EventFlags flags;
    auto waiter = std::async(std::launch::async, [&] { return flags.waitFor(0x5, EventFlags::WaitAll, 5000); });
    flags.set(0x1);
    // The async policy matters: a deferred call would give future_status::deferred here.
    EXPECT_EQ(waiter.wait_for(milliseconds(50)), std::future_status::timeout);
    flags.set(0x4);
    EXPECT_EQ(waiter.get(), 0x5u);
}

} // namespace
