// Seed search: plateau rectangles, border failures and the minimum and limited walks.
#include "core/cbereich.h"
#include "filters/bereichssuche.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace filters_bereichssuche
{

// Columns come before rows here, while a seed is {row, column}: {3, 2, 5, 4} means columns 3 to 5
// and rows 2 to 4.
std::vector<int> Rechteck(const CBereich& b)
{
    return {b.firstColumn, b.firstRow, b.lastColumn, b.lastRow};
}

TEST(Bereichssuche, PlateauUndFehler)
{
    TestBild bild(7, 9, 0);
    bild(3, 4) = 1000;
    CBereich b;
    b.Set(5, 5, 5, 5);
    const int saat[2] = {3, 4};
    // b starts at {5, 5, 5, 5}, so a walk that returned 0 without writing the rectangle would
    // show.
    for (int art = 0; art < 3; ++art)
    {
        const int code = art == 0   ? SucheBereichUmPunkt(10, 10, saat, bild, b)
                         : art == 1 ? SucheBereichUmPunktMinimum(10, 10, saat, bild, b)
                                    : SucheBereichUmPunktBegrenzt(10, 10, 0, 0, saat, bild, b);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Rechteck(b), (std::vector<int>{3, 2, 5, 4})) << art;
    }
    // A 2 x 3 plateau of 500 with a 501 inside; the rectangle reaches one pixel beyond it.
    for (int r = 2; r <= 3; ++r)
        for (int c = 3; c <= 5; ++c)
            bild(r, c) = 500;
    // 501 differs by 1 from the seed's 500 and the call allows 5, so it belongs to the plateau.
    bild(2, 5) = 501;
    EXPECT_EQ(SucheBereichUmPunkt(5, 5, saat, bild, b), 0);
    EXPECT_EQ(Rechteck(b), (std::vector<int>{2, 1, 6, 4}));

    struct Fall
    {
        int zeile, spalte, code;
    };
    TestBild rand(7, 9, 0);
    for (int c = 5; c < 9; ++c)
        rand(3, c) = 800;
    rand(1, 0) = 800;
    rand(0, 4) = 800;
    // Touching row 0, the last row or the last column gives -2, the seed in column 0 gives -3, and
    // a seed outside the 7 x 9 image gives -1.
    const Fall faelle[] = {{3, 6, -2}, {1, 0, -3}, {0, 4, -2}, {6, 2, -2}, {7, 2, -1}, {3, -1, -1}, {3, 8, -2}};
    for (const Fall& f : faelle)
    {
        b.Set(1, 1, 2, 2);
        const int s[2] = {f.zeile, f.spalte};
        EXPECT_EQ(SucheBereichUmPunkt(10, 10, s, rand, b), f.code) << f.zeile << "," << f.spalte;
        EXPECT_EQ(Rechteck(b), (std::vector<int>{0, 0, 0, 0}));
    }
}

TEST(Bereichssuche, MinimumUndBegrenzung)
{
    TestBild bild(5, 12, 0);
    // From 1000 the values fall to 950 in column 4. The minimum walk measures from there: 965 is
    // 15 higher and passes, 980 is 30 higher and stops it, so the edge is 5 + 1 = 6. The plain
    // walk runs on to column 8 and ends at 9.
    const int zeile[] = {0, 0, 1000, 975, 950, 965, 980, 990, 1000, 0, 0, 0};
    for (int c = 0; c < 12; ++c)
        bild(1, c) = bild(2, c) = bild(3, c) = static_cast<std::uint16_t>(zeile[c]);
    const int saat[2] = {2, 2};
    CBereich b;
    ASSERT_EQ(SucheBereichUmPunktMinimum(100, 20, saat, bild, b), 0);
    EXPECT_EQ(b.lastColumn, 6);
    ASSERT_EQ(SucheBereichUmPunkt(100, 20, saat, bild, b), 0);
    EXPECT_EQ(b.lastColumn, 9);

    TestBild gleich(9, 15, 300);
    const int mitte[2] = {4, 7};
    // The limits are columns, then rows: 7 ± 2 and 4 ± 1, each widened by the usual one pixel.
    ASSERT_EQ(SucheBereichUmPunktBegrenzt(5, 5, 2, 1, mitte, gleich, b), 0);
    EXPECT_EQ(Rechteck(b), (std::vector<int>{4, 2, 10, 6}));
    EXPECT_EQ(b.lastColumn - b.firstColumn, 6);
    // A limit of 0 does not stop the walk, so on a flat image it runs into the border columns.
    EXPECT_EQ(SucheBereichUmPunktBegrenzt(5, 5, 0, 2, mitte, gleich, b), -2);
}

} // namespace
