/*
 * Checks that two records of count, mean, deviation and extremes can be pooled as if all samples
 * had been measured together, and that a reset record is neutral in pooling.
 */
#include "filters/bildinfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace filters_bildinfo {

TEST(BildInfo, PoolingEqualsTheStatisticsOfAllSamples)
{
    // {1, 2, 3}: minimum at (5, 6), maximum at (7, 8); {4, 5}: minimum at (1, 1), maximum at (2, 9).
    CBildInfo a;
    a.SetzeWerte(3, 2.0, 1.0, 1, 5, 6, 3, 7, 8);
    CBildInfo b;
    b.SetzeWerte(2, 4.5, std::sqrt(0.5), 4, 1, 1, 5, 2, 9);
    a.Vereinige(b);
    EXPECT_EQ(a.anzahl, 5);
    EXPECT_DOUBLE_EQ(a.mittelwert, 3.0);
    // The samples 1 to 5 have squared deviations summing to 10, divided by n - 1 = 4.
    EXPECT_NEAR(a.standardabweichung, std::sqrt(2.5), 1e-12);
    EXPECT_EQ(a.minimum, 1);
    EXPECT_EQ(a.minimumSpalte, 5);
    EXPECT_EQ(a.minimumZeile, 6);
    EXPECT_EQ(a.maximum, 5);
    EXPECT_EQ(a.maximumSpalte, 2);
    EXPECT_EQ(a.maximumZeile, 9);
}

TEST(BildInfo, PoolingIntoAResetRecordTakesTheOther)
{
    CBildInfo a;
    a.SetzeWerte(9, 1, 1, 0, 1, 1, 9, 1, 1);
    a.Reset();
    EXPECT_EQ(a.anzahl, 0);
    // The largest 16-bit value, so a pooled minimum can replace it.
    EXPECT_EQ(a.minimum, 65535);
    CBildInfo b;
    b.SetzeWerte(2, 4.5, 0.5, 4, 1, 2, 5, 3, 4);
    a.Vereinige(b);
    EXPECT_EQ(a.anzahl, 2);
    EXPECT_EQ(a.minimumZeile, 2);
    EXPECT_EQ(a.maximumZeile, 4);
    EXPECT_DOUBLE_EQ(a.standardabweichung, 0.5);
}

} // namespace
