// In-place flicker correction and the neighbour-median correction.
#include "defects/blinkerkorrektur.h"

#include "core/arbeitsspeicher.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace defects_blinkerkorrektur
{

// Checks two corrections that share one set of limits: one repairs flickering pixels in place, the
// other writes neighbour medians into a separate image. The in-place tests go through Lauf, which
// turns a test image into the raw call, and compare the whole frame afterwards so that stray
// writes show up. Return code 0 means the call was accepted, 2 that memory ran out and 3 that the
// arguments were refused; in the last two cases the images must stay as they were.
const BlinkerGrenzen kGrenzen{16383, 8191, 819, 15563};

int Lauf(TestBild& b, int mode, float f = 0.5f)
{
    // Columns go before rows in the call, while TestBild takes rows first.
    return BlinkerSucheUndKorrekturBM(&kGrenzen, static_cast<std::uint16_t>(b->columns),
                                      static_cast<std::uint16_t>(b->rows), b->pixels, mode, f);
}

TEST(BlinkerKorrektur, BrightSingleAndPairs)
{
    TestBild hell(20, 20, 5000);
    hell(10, 10) = 4 * 5000;
    // Copied before the first run, because that run restores the pixel and would leave nothing for
    // mode 1 to ignore.
    TestBild nurDunkel = hell;
    EXPECT_EQ(Lauf(hell, 0), 0);
    EXPECT_EQ(hell.Werte(), TestBild(20, 20, 5000).Werte());
    EXPECT_EQ(Lauf(nurDunkel, 1), 0);
    EXPECT_EQ(nurDunkel(10, 10), 20000);

    TestBild paar(20, 20, 1000);
    // Two pixels of the same colour, two rows apart. With the brighter one in the upper row both
    // return to 1000; with the same values swapped neither is touched.
    paar(8, 9) = 4500, paar(10, 9) = 4000;
    EXPECT_EQ(Lauf(paar, 0), 0);
    EXPECT_EQ(paar.Werte(), TestBild(20, 20, 1000).Werte());
    TestBild umgekehrt(20, 20, 1000);
    umgekehrt(8, 9) = 4000, umgekehrt(10, 9) = 4500;
    const TestBild roh = umgekehrt;
    EXPECT_EQ(Lauf(umgekehrt, 0), 0);
    EXPECT_EQ(umgekehrt.Werte(), roh.Werte());
}

TEST(BlinkerKorrektur, DarkPassNeedsQuietSurroundings)
{
    TestBild normal(20, 20, 5000);
    normal(10, 11) = 100;
    const TestBild roh = normal;
    EXPECT_EQ(Lauf(normal, 1), 0);
    EXPECT_EQ(normal.Werte(), roh.Werte());
    TestBild dunkel(20, 20, 500);  // below L: quiet
    dunkel(10, 11) = 100;
    EXPECT_EQ(Lauf(dunkel, 2), 0);
    EXPECT_EQ(dunkel(10, 11), 500);
}

TEST(BlinkerKorrektur, RefusalsChangeNothing)
{
    TestBild b(20, 20, 1000);
    b(10, 10) = 4000;
    const TestBild roh = b;
    // An unknown mode is no error: it returns 0 and does nothing.
    EXPECT_EQ(Lauf(b, 3), 0);
    EXPECT_EQ(BlinkerSucheUndKorrekturBM(&kGrenzen, 20, 20, nullptr, 0, 0.5f), 3);
    EXPECT_EQ(BlinkerSucheUndKorrekturBM(nullptr, 20, 20, b->pixels, 0, 0.5f), 3);
    // NaN fails every ordered comparison, so a test for values of zero or less would let it pass.
    for (float f : {0.0f, -1.0f, std::nanf("")})
        EXPECT_EQ(Lauf(b, 2, f), 3);
    EXPECT_EQ(b.Werte(), roh.Werte());
    TestBild sieben(7, 20, 1000);
    sieben(3, 10) = 4000;
    EXPECT_EQ(Lauf(sieben, 2), 3);
    EXPECT_EQ(sieben(3, 10), 4000);
    // Failing at the first and at the second allocation covers both places where either correction
    // can run short before writing.
    for (int ab : {1, 2})
    {
        ArbeitsspeicherFehlschlagAb(ab);
        EXPECT_EQ(Lauf(b, 2), 2);
        TestBild aus(20, 20, 7);
        EXPECT_EQ(BlinkerNachbarKorrektur(&kGrenzen, 20, 20, b->pixels, aus->pixels, 8, 0.5f, 8, 0.5f), 2);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(aus.Werte(), TestBild(20, 20, 7).Werte());
    }
    EXPECT_EQ(b.Werte(), roh.Werte());
    // Values above M look up the table at M.
    TestBild gross(20, 20, 20000);
    // Both values lie above 16383, the largest limit. Only the return code is checked, as the
    // point is that the call survives them.
    gross(10, 10) = 60000;
    EXPECT_EQ(Lauf(gross, 2), 0);
}

TEST(BlinkerKorrektur, NeighbourMedianFollowsItsRule)
{
    TestBild ein(24, 26);
    std::mt19937 gen(5);
    ein.Fuelle([&](int, int) { return 800 + static_cast<int>(gen() % 400); });
    // The planted pixels stay inside rows 3 to 20 and columns 3 to 22, the area that is written.
    // Draws may repeat, so there can be fewer than 30.
    for (int k = 0; k < 30; ++k)
        ein(3 + static_cast<int>(gen() % 18), 3 + static_cast<int>(gen() % 20)) = 5000;
    TestBild aus(24, 26, 7);
    ASSERT_EQ(BlinkerNachbarKorrektur(&kGrenzen, 26, 24, ein->pixels, aus->pixels, 8, 0.5f, 8, 0.5f), 0);
    int ersetzt = 0;
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 26; ++c)
        {
            if (r < 3 || r > 20 || c < 3 || c > 22)
            {
                ASSERT_EQ(aus(r, c), 7) << r << "," << c;
                continue;
            }
            std::uint16_t q[8];
            int n = 0;
            // The pixel must exceed half of all eight neighbours two steps away. Ordinary values
            // pass too: 800 is above 599, half of 1199. A pixel next to a 5000 fails, since 2500
            // is too high, and is copied unchanged.
            bool ueber = true;
            for (int dr : {-2, 0, 2})
                for (int dc : {-2, 0, 2})
                    if (dr || dc)
                    {
                        q[n++] = ein(r + dr, c + dc);
                        ueber = ueber && ein(r, c) > static_cast<int>(ein(r + dr, c + dc) * 0.5f);
                    }
            std::sort(q, q + 8);
            // The median of eight values is the mean of the fourth and fifth, rounded down.
            const int erwartet = ueber ? (q[3] + q[4]) / 2 : ein(r, c);
            ersetzt += ueber;
            ASSERT_EQ(aus(r, c), erwartet) << r << "," << c;
        }
    // Makes sure the replacing branch was really taken, not just the plain copy.
    EXPECT_GT(ersetzt, 20);
    TestBild unberuehrt(24, 26, 7);
    EXPECT_EQ(BlinkerNachbarKorrektur(&kGrenzen, 26, 24, ein->pixels, unberuehrt->pixels, 9, 0.5f, 8, 0.5f), 3);
    EXPECT_EQ(BlinkerNachbarKorrektur(&kGrenzen, 5, 24, ein->pixels, unberuehrt->pixels, 8, 0.5f, 8, 0.5f), 3);
    EXPECT_EQ(BlinkerNachbarKorrektur(&kGrenzen, 26, 24, ein->pixels, unberuehrt->pixels, 8, 0.5f, 8, 0.0f), 3);
    EXPECT_EQ(unberuehrt.Werte(), TestBild(24, 26, 7).Werte());
}

}  // namespace
