// The gradient magnitudes of the noise and edge filters.
#include "general/gradienten.h"

#include "testbilder.h"

#include <gtest/gtest.h>

namespace general_gradienten
{

TEST(Gradienten, WerteRaenderUndSaettigung)
{
    TestBild ein(6, 7);
    ein.Fuelle([](int r, int c) { return Muster(r, c) ; });
    // The 9 marks pixels that a function does not write, which separates an untouched border from
    // one set to 0.
    TestBild bm(6, 7, 9), waagerecht(6, 7, 9), schnell(6, 7, 9);
    ASSERT_EQ(GradientBetragBM(ein, bm), 0);
    ASSERT_EQ(GradientBetragWaagerecht(ein, waagerecht), 0);
    ASSERT_EQ(SchnellerGradient(ein, schnell), 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
        {
            const bool innen2 = r >= 2 && r < 4 && c >= 2 && c < 5;
            EXPECT_EQ(bm(r, c), innen2 ? std::abs(ein(r, c + 2) - ein(r, c - 2)) +
                                             std::abs(ein(r + 2, c) - ein(r - 2, c)) / 2
                                       : 9);
            // Unlike the other two, this measure clears its side columns, and it covers the first
            // and last rows as well.
            EXPECT_EQ(waagerecht(r, c), c >= 2 && c < 5 ? std::abs(ein(r, c + 2) - ein(r, c - 2)) : 0);
            const int i = r * 7 + c;
            const auto& p = ein.pixel;
            // The flat index runs across row ends: at column 0, p[i - 1] is the last pixel of the
            // row above. Only the first and last rows are left out.
            EXPECT_EQ(schnell(r, c), r >= 1 && r < 5 ? std::abs(p[i + 1] - p[i - 1]) + std::abs(p[i + 7] - p[i - 7]) / 2
                                                     : 9);
        }
    // 16-bit data may exceed 65535: stored as 65535.
    TestBild steil(5, 5);
    steil.Fuelle([](int r, int c) { return (r + c) % 2 ? 0 : 65535; });
    // The centre now sees 65535 across and 65535 / 2 = 32767 down, a sum of 98302.
    steil(2, 1) = 65535, steil(2, 3) = 0, steil(1, 2) = 0, steil(3, 2) = 65535;
    TestBild z(5, 5);
    ASSERT_EQ(SchnellerGradient(steil, z), 0);
    EXPECT_EQ(z(2, 2), 65535);
    TestBild falsch(5, 6, 3);
    EXPECT_EQ(GradientBetragBM(ein, falsch), -1);
    EXPECT_EQ(GradientBetragWaagerecht(ein, falsch), -1);
    EXPECT_EQ(SchnellerGradient(ein, falsch), -1);
    EXPECT_EQ(falsch.Werte(), TestBild(5, 6, 3).Werte());
}

}  // namespace
