/*
 * Rebuilds the enlargement from its separate steps and compares it with the combined class. The
 * steps must run in the order doubling, smoothing, sharpening, since each reads the image the
 * previous one wrote. Constant, mismatched and very narrow images cover the special cases.
 */
#include "filters/bildverdopplung001.h"

#include "core/binomialfilter.h"
#include "core/gaussfilter000.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>

namespace filters_bildverdopplung001 {

TestBild Zufall(int h, int w, int maximum)
{
    TestBild b(h, w);
    std::mt19937 z(21);
    b.Fuelle([&](int, int) { return static_cast<int>(z() % (maximum + 1)); });
    return b;
}

TEST(BildVerdopplung001Test, EnlargementSmoothedAndSharpenedWithSmoothedBorders)
{
    constexpr int kMax = 4095;
    const TestBild ein = Zufall(8, 11, kMax);
    TestBild basis(16, 22), glatt(16, 22), erwartet(16, 22), aus(16, 22);
    BildVerdopplung000 v0;
    ASSERT_EQ(v0.Start(kMax, &ein.bild, &basis.bild), 0);
    GaussFilter000 g;
    g.Start(1, basis.bild, glatt.bild);
    // The sharpening reads the smoothed image and limits its result to kMax.
    GaussSchaerfungsFilter(&glatt.bild, &erwartet.bild, kMax);

    BildVerdopplung001 v1;
    ASSERT_EQ(v1.Start(kMax, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 22; ++c) {
            ASSERT_LE(aus(r, c), kMax);
            // The outermost pixels are not sharpened and keep their smoothed value.
            if (r == 0 || r == 15 || c == 0 || c == 21) {
                ASSERT_EQ(aus(r, c), glatt(r, c)) << r << "," << c;
            }
        }
}

TEST(BildVerdopplung001Test, ConstantStaysAndRefusalsLeaveTheDestination)
{
    TestBild konstant(6, 6, 3000), aus(12, 12);
    BildVerdopplung001 v;
    ASSERT_EQ(v.Start(0x3fff, &konstant.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(144, 3000));

    // Doubling 6 x 6 needs exactly 12 x 12; one extra column is refused with -1.
    TestBild breit(12, 13, 9);
    EXPECT_EQ(v.Start(0x3fff, &konstant.bild, &breit.bild), -1);
    EXPECT_EQ(breit.Werte(), std::vector<std::uint16_t>(156, 9));

    // Below 3 columns the smoothing refuses: the plain enlargement stays.
    TestBild schmal(4, 1);
    schmal.Fuelle([](int r, int) { return 100 * r; });
    TestBild s0(8, 2), s1(8, 2);
    BildVerdopplung000 v0;
    ASSERT_EQ(v0.Start(0x3fff, &schmal.bild, &s0.bild), 0);
    ASSERT_EQ(v.Start(0x3fff, &schmal.bild, &s1.bild), 0);
    EXPECT_EQ(s1.Werte(), s0.Werte());
}

}  // namespace
