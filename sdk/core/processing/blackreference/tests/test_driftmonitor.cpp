// The drift monitor on the manual job clock.
#include "processing/blackreference/driftmonitor.h"

#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

namespace {

class DriftMonitorTest : public testing::Test
{
protected:
    DriftMonitorTest() { StopwatchClock::setManualTime(true); }
    ~DriftMonitorTest() override { StopwatchClock::setManualTime(false); }
    static void advanceSeconds(double s) { StopwatchClock::advanceUs(static_cast<int64_t>(s * 1e6)); }

    DriftMonitor monitor;
    double out = 0.0;
};

TEST_F(DriftMonitorTest, ANewSettingReportsAtOnceAndSmallChangesDoNot)
{
    EXPECT_TRUE(monitor.update(1000, 2.0, 1000.0, out));
    EXPECT_EQ(out, 1000.0);
    advanceSeconds(10);
    EXPECT_FALSE(monitor.update(1000, 2.0, 1040.0, out)); // 4 % away
    // A gain within 1e-5 is the same setting; another exposure or gain is not.
    EXPECT_FALSE(monitor.update(1000, 2.000001, 1000.0, out));
    EXPECT_TRUE(monitor.update(1000, 2.1, 1000.0, out));
    EXPECT_TRUE(monitor.update(2000, 2.1, 1000.0, out));
    // A negative level counts as 0 and reports only with a change of setting.
    EXPECT_TRUE(monitor.update(3000, 2.1, -5.0, out));
    EXPECT_EQ(out, 0.0);
    EXPECT_FALSE(monitor.update(3000, 2.1, -5.0, out));
}

TEST_F(DriftMonitorTest, ADriftNeedsFivePercentSixteenTimesTheGainAndTheMinimumInterval)
{
    ASSERT_TRUE(monitor.update(1000, 1.0, 1000.0, out));
    // The windowed mean of 1000 and 1200 is 1100: 10 % away but only 1 s after the report.
    advanceSeconds(1);
    EXPECT_FALSE(monitor.update(1000, 1.0, 1200.0, out));
    advanceSeconds(3);
    EXPECT_TRUE(monitor.update(1000, 1.0, 1200.0, out)); // mean of 1000, 1200, 1200
    EXPECT_NEAR(out, 3400.0 / 3.0, 1e-9);
    // At gain 20, 16 x gain = 320 is more than the 5 % of a level of 1000.
    DriftMonitor high;
    ASSERT_TRUE(high.update(1000, 20.0, 1000.0, out));
    advanceSeconds(5);
    EXPECT_FALSE(high.update(1000, 20.0, 1500.0, out)); // mean 1250: 250 < 320
    advanceSeconds(5);
    EXPECT_TRUE(high.update(1000, 20.0, 2000.0, out)); // mean 1500: 500 > 320
}

TEST_F(DriftMonitorTest, TheMeanForgetsValuesOlderThanTheWindow)
{
    monitor.configure(true, 200, 3, 300);
    ASSERT_TRUE(monitor.update(1000, 1.0, 1000.0, out));
    advanceSeconds(400);
    EXPECT_TRUE(monitor.update(1000, 1.0, 2000.0, out));
    EXPECT_EQ(out, 2000.0);
}

TEST_F(DriftMonitorTest, ADisabledMonitorReportsOnlyChangedSettings)
{
    monitor.configure(false, 200, 3, 300);
    EXPECT_TRUE(monitor.update(1000, 1.0, 1000.0, out));
    advanceSeconds(100);
    EXPECT_FALSE(monitor.update(1000, 1.0, 5000.0, out));
    EXPECT_EQ(out, 5000.0);
    monitor.clear();
    EXPECT_TRUE(monitor.update(1000, 1.0, 5000.0, out));
}

TEST(CRingsp1, DropsTheOldestWhenFull)
{
    CRingsp1 ring;
    ring.allocate(3);
    double out = -1.0;
    ring.averageSince(10, out);
    EXPECT_EQ(out, -1.0);
    for (int32_t i = 1; i <= 5; ++i)
        ring.push(i * 10.0, i);
    EXPECT_EQ(ring.count(), 3);
    ring.averageSince(100, out);
    EXPECT_DOUBLE_EQ(out, 40.0);
    ring.averageSince(1, out);
    EXPECT_DOUBLE_EQ(out, 45.0);
}

} // namespace
