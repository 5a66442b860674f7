#include "tkbase.h"
#include "win32clock.h"

#include <gtest/gtest.h>

namespace {

// Restores the real clock speed whatever the test does.
struct ClockFactor
{
    explicit ClockFactor(double factor) { win32SetClockFactor(factor); }
    ~ClockFactor() { win32SetClockFactor(1.0); }
};

class SleepMsOnClock : public ::testing::TestWithParam<uint32_t>
{
};

// The sleep is measured on the toolkit's own clock: it never returns before that clock moved on
// by the requested time, also when a test runs the clock faster.
TEST_P(SleepMsOnClock, ReturnsOnlyAfterTheRequestedClockTime)
{
    ClockFactor fast(50.0);
    const uint32_t ms = GetParam();
    const uint64_t before = tkGetTimeMs();
    sleepMs(ms);
    EXPECT_GE(tkGetTimeMs() - before, ms);
}

INSTANTIATE_TEST_SUITE_P(Durations, SleepMsOnClock, ::testing::Values(0u, 10u, 250u, 2000u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return std::to_string(info.param) + "ms";
                         });

} // namespace
