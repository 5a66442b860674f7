#include "filters/tonemappingtabellen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tables are filled before main runs; nothing here fills them.

TEST(ToneMappingTabellenTest, LogTabelleAfterLoad)
{
    EXPECT_EQ(LogTabelle[0], -12.0);
    EXPECT_EQ(LogTabelle[1], 0.0);
    EXPECT_NEAR(LogTabelle[65535], 11.0903, 1e-4);
    for (int i : {2, 255, 256, 4096, 40000, 65535})
        EXPECT_EQ(LogTabelle[i], std::log(static_cast<double>(i))) << i;
}

TEST(ToneMappingTabellenTest, PotenzTabelleHoldsExponentOneAfterLoad)
{
    EXPECT_EQ(PotenzTabelle[0], 0.001);
    EXPECT_EQ(PotenzTabelle[1], 1.0);
    EXPECT_EQ(PotenzTabelle[2], 2.0);
    EXPECT_EQ(PotenzTabelle[65535], 65535.0);
    for (int i = 1; i < kTabellenLaenge; ++i)
        ASSERT_EQ(PotenzTabelle[i], static_cast<double>(i)) << i;
}

} // namespace
