#include "runningstats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(RunningStats, StartsEmptyWithItsSentinels)
{
    CRunningStats s;
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_EQ(s.Minimum(), DBL_MAX);
    EXPECT_EQ(s.Maximum(), -DBL_MAX);
    EXPECT_EQ(s.LargestMagnitude(), DBL_MIN);
    EXPECT_FALSE(s.IsOutlier(5, 1)); // no deviation yet
}

TEST(RunningStats, OneValueGivesItsMeanAndNoSpread)
{
    CRunningStats s;
    s.Add(-2.5);
    EXPECT_EQ(s.Mean(), -2.5);
    EXPECT_EQ(s.Minimum(), -2.5);
    EXPECT_EQ(s.Maximum(), -2.5);
    EXPECT_EQ(s.Deviation(), 0);
    EXPECT_EQ(s.SampleDeviation(), 0);
    EXPECT_EQ(s.RootMeanSquare(), 2.5);
    EXPECT_EQ(s.LargestMagnitude(), 2.5);
}

TEST(RunningStats, AddGivesSpreadsInSinglePrecisionRoots)
{
    CRunningStats s;
    for (double x : {-1.0, -3.0, -5.0, -7.0})
        s.Add(x);
    EXPECT_EQ(s.Maximum(), -1.0); // all negative: the largest of them
    EXPECT_EQ(s.Minimum(), -7.0);
    EXPECT_EQ(s.LargestMagnitude(), 7.0);
    EXPECT_EQ(s.Mean(), -4.0);
    EXPECT_EQ(s.Variance(), 5.0);
    EXPECT_EQ(s.Deviation(), double(std::sqrt(5.0f)));
    EXPECT_EQ(s.SampleDeviation(), double(std::sqrt(20.0f / 3.0f)));
    EXPECT_EQ(s.OneSigma(), double(std::sqrt(5.0f)));
    EXPECT_EQ(s.RootTwoSigma(), double(std::sqrt(10.0f)));
    EXPECT_EQ(s.RootThreeSigma(), double(std::sqrt(15.0f)));
    EXPECT_EQ(s.RootMeanSquare(), double(std::sqrt(21.0f)));
    EXPECT_STREQ(s.Report(), "CNT = 000004\nMID = -4.0000\nSTD = 2.2361\nVAR = 5.0000\nMAX = -1.0000\nMIN = -7.0000\n");
}

TEST(RunningStats, EqualValuesLeaveTheSpreadAlone)
{
    CRunningStats s;
    for (int i = 0; i < 3; ++i)
        s.Add(4.0);
    EXPECT_EQ(s.Deviation(), 0);
    EXPECT_EQ(s.Variance(), 0);
    EXPECT_EQ(s.OneSigma(), 0);
}

TEST(RunningStats, FastAndSumsFillOnlyTheirFields)
{
    CRunningStats fast, sums;
    for (double x : {2.0, 4.0, 6.0}) {
        fast.AddFast(x);
        sums.AddSums(x);
    }
    EXPECT_EQ(fast.Mean(), 4.0);
    EXPECT_EQ(fast.Deviation(), double(std::sqrt(8.0f / 3.0f)));
    EXPECT_EQ(fast.Variance(), 0);
    EXPECT_EQ(fast.RootMeanSquare(), 0);
    EXPECT_EQ(sums.Mean(), 0);
    EXPECT_EQ(sums.LargestMagnitude(), DBL_MIN);
    EXPECT_EQ(sums.Maximum(), 6.0);
    EXPECT_EQ(sums.Finish(), double(std::sqrt(8.0f / 3.0f)));
    EXPECT_EQ(sums.Mean(), 4.0);
    EXPECT_DOUBLE_EQ(sums.Variance(), 8.0 / 3.0);
}

TEST(RunningStats, FinishOfEqualValuesIsZeroNotNaN)
{
    // 0.1 three times leaves sum of squares a hair below count x mean squared.
    CRunningStats s;
    for (int i = 0; i < 3; ++i)
        s.AddSums(0.1);
    EXPECT_LT(s.SumOfSquares() - 3 * (s.Sum() / 3) * (s.Sum() / 3), 0.0);
    EXPECT_EQ(s.Finish(), 0.0);
    EXPECT_EQ(s.OneSigma(), 0.0);
}

TEST(RunningStats, CheckedAddAcceptsTheFirstFourThenTestsOutliers)
{
    CRunningStats s;
    for (double x : {10.0, 11.0, 9.0, 10.0})
        EXPECT_TRUE(s.AddChecked(x, 100));
    EXPECT_FALSE(s.AddChecked(10.5, 3));
    EXPECT_TRUE(s.IsOutlier(1000, 3));
    EXPECT_FALSE(s.IsOutlier(10.2, 3));
}
