// Plain correction: one-sided and two-sided run rules, the point rule, sampled column lists.
#include "defects/blemishkorrektur2.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace defects_blemishkorrektur2
{

// Checks the plain corrector against expectations recomputed from untouched pixels, mostly on
// seeded noise. KorrigiereAlle handles a whole defect list, Spaltenkorrektur column runs given in
// a finer sampling grid, and SpaltenkorrekturEinSchritt the same with a single step. All of them
// write into the image passed in, so the tests copy it first.
TestBild Zufall(int rows, int columns, unsigned seed)
{
    TestBild b(rows, columns);
    std::mt19937 gen(seed);
    b.Fuelle([&](int, int) { return static_cast<int>(gen() % 16384); });
    return b;
}

TEST(BlemishKorrektur2, ColumnRunsUseTheMeanOfBothSidesAndClip)
{
    TestBild c = Zufall(10, 12, 2);
    // Gives column 1 a known one-sided estimate from its right: 100 + 200 - ((100 + 300) >> 1) =
    // 100.
    for (int r = 0; r < 10; ++r)
        c(r, 2) = 100, c(r, 3) = 200, c(r, 4) = 300;
    const TestBild roh = c;
    CBlemishPixel2 liste(10);
    liste.columnDefects.Add(1, 0, 9);
    liste.columnDefects.Add(6, 2, 7);
    BlemishKorrektur2 k;
    EXPECT_EQ(k.KorrigiereAlle(c, liste), 1);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(c(r, 1), 100);
    for (int r = 2; r <= 7; ++r)
    {
        const auto p = [&](int d) { return static_cast<int>(roh(r, 6 + d)); };
        // Both side corrections are added before the one halving. Halving each alone could differ
        // by one: 3 and 5 give 4 together but 1 + 2 = 3 apart.
        const int erwartet =
            ((p(-1) + p(1)) >> 1) + (p(-2) + p(2) - ((p(-3) + p(-1)) >> 1) - ((p(3) + p(1)) >> 1)) / 2;
        EXPECT_EQ(c(r, 6), std::clamp(erwartet, 1, 0x3fff)) << r;
    }
    EXPECT_EQ(c(1, 6), roh(1, 6));

    CBlemishPixel2 links(10);
    links.columnDefects.Add(0, 0, 7);
    TestBild hoch(8, 8, 0);
    for (int r = 0; r < 8; ++r)
        hoch(r, 1) = 16000, hoch(r, 2) = 16383, hoch(r, 3) = 0;
    k.KorrigiereAlle(hoch, links);
    EXPECT_EQ(hoch(4, 0), 0x3fff);
    k.maximum = 20000;  // 16000 + 16383 - 8000 = 24383
    // The corrected image can be used again, since column 0 is estimated from columns 1 to 3,
    // which stay as they were.
    k.KorrigiereAlle(hoch, links);
    EXPECT_EQ(hoch(4, 0), 20000);
}

TEST(BlemishKorrektur2, CornerPointUsesBothOneSidedEstimates)
{
    TestBild b = Zufall(8, 8, 3);
    const auto h = [&](int k) { return static_cast<int>(b(0, k)); };
    const auto v = [&](int k) { return static_cast<int>(b(k, 0)); };
    const int dh = h(2) - ((h(1) + h(3)) >> 1), dv = v(2) - ((v(1) + v(3)) >> 1);
    // The direction with the smaller deviation wins; on a tie the strict comparison picks the
    // vertical one.
    const int erwartet = std::clamp(std::abs(dh) < std::abs(dv) ? h(1) + dh : v(1) + dv, 1, 0x3fff);
    CBlemishPixel2 liste(1);
    liste.points.Add(0, 0);
    BlemishKorrektur2 k;
    k.KorrigiereAlle(b, liste);
    EXPECT_EQ(b(0, 0), erwartet);
}

TEST(BlemishKorrektur2, SampledColumnsAndRefusals)
{
    const TestBild roh = Zufall(30, 12, 4);
    TestBild b = roh;
    PunktWertListe spalten(10);
    spalten.Add(10, 8, 17);  // image column 5, rows 3 .. 9
    spalten.Add(11, 0, 29);  // off the sampling grid
    BlemishKorrektur2 k;
    EXPECT_EQ(k.Spaltenkorrektur(b, spalten, 2, 2), 0);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 12; ++c)
        {
            // The run is divided by the step and widened by one row at each end: 8 / 2 - 1 = 3 and
            // 17 / 2 + 1 = 9. Column 11 is not divisible by 2 and is skipped.
            const bool korrigiert = c == 5 && r >= 8 / 2 - 1 && r <= 17 / 2 + 1;
            ASSERT_TRUE(korrigiert || b(r, c) == roh(r, c)) << r << "," << c;
        }
    EXPECT_NE(b(3, 5), roh(3, 5));
    EXPECT_NE(b(9, 5), roh(9, 5));

    TestBild c = roh;
    // A step of 0 is refused with -1 before any pixel is written.
    EXPECT_EQ(k.Spaltenkorrektur(c, spalten, 0, 2), -1);
    EXPECT_EQ(k.SpaltenkorrekturEinSchritt(c, spalten, 0), -1);
    EXPECT_EQ(c.Werte(), roh.Werte());

    // At 5 x 5 the image is too small for these rules, so points, columns and rows all stay
    // unchanged.
    const TestBild kleinRoh = Zufall(5, 5, 6);
    TestBild klein = kleinRoh;
    CBlemishPixel2 liste(10);
    liste.points.Add(2, 2);
    liste.columnDefects.Add(0, 0, 4);
    liste.rowDefects.Add(4, 0, 4);
    k.KorrigiereAlle(klein, liste);
    k.SpaltenkorrekturEinSchritt(klein, liste.columnDefects, 1);
    EXPECT_EQ(klein.Werte(), kleinRoh.Werte());
}

}  // namespace
