// The job clock: real time by default, manual time for tests.
#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

struct ManualTime
{
    ManualTime() { StopwatchClock::setManualTime(true); }
    ~ManualTime() { StopwatchClock::setManualTime(false); }
};

TEST(Stopwatch, RealTimeMovesWithTheSteadyClockInWholeMicroseconds)
{
    Stopwatch watch;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double ms = watch.elapsed();
    EXPECT_GE(ms, 5.0);
    EXPECT_DOUBLE_EQ(ms * 1000.0, static_cast<double>(static_cast<int64_t>(ms * 1000.0 + 0.5)));
}

TEST(Stopwatch, ManualTimeStandsStillUntilAdvanced)
{
    ManualTime manual;
    Stopwatch watch;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(watch.elapsed(), 0.0);
    StopwatchClock::advanceUs(20000000);
    StopwatchClock::advanceUs(-5);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 20000.0);
    watch.restart();
    StopwatchClock::advanceUs(1500);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 1.5);
}

TEST(Stopwatch, BackInRealTimeNoStopwatchRunsBackwards)
{
    Stopwatch watch;
    {
        ManualTime manual;
        StopwatchClock::advanceUs(3600LL * 1000000);
    }
    EXPECT_FALSE(StopwatchClock::isManualTime());
    StopwatchClock::advanceUs(1000000); // ignored in real time
    const double ms = watch.elapsed();
    EXPECT_GE(ms, 3600000.0);
    EXPECT_LT(ms, 3600000.0 + 60000.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(watch.elapsed(), ms);
}

} // namespace
