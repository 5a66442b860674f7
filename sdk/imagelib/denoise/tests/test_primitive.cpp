// Colour-difference transforms, contrast detectors, the extremum marker and the small helpers.
#include "core/cbereich.h"
#include "core/extremwertmarkierung.h"
#include "core/kontrastfilter.h"
#include "denoise/punktoperationen.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace denoise_primitive
{

// The planes hold 14-bit values in 16-bit pixels. A zero difference is stored as M + 1 = 16384, so
// differences from -M to M take up 1 to 32767 and stay unsigned.
constexpr int M = 0x3fff;

// Set takes left, top, right and bottom with both ends included, hence the - 1 on each size.
CBereich Ganz(const I2Matrix& bild)
{
    CBereich b;
    b.Set(0, 0, bild.columns - 1, bild.rows - 1);
    return b;
}

TEST(FarbDifferenzen, PurUndZurueck)
{
    TestEbenen e(2, 3);
    // Pixel 0 is grey with 500 in all planes and pixel 1 is black; the others differ between the
    // planes. The blue values lie close to M, so large differences are covered too.
    e.ebene[0].Fuelle([](int r, int c) { return r * 3 + c == 0 ? 500 : (r * 3 + c == 1 ? 0 : 100 * c + r); });
    e.ebene[1].Fuelle([](int r, int c) { return r * 3 + c == 0 ? 500 : (r * 3 + c == 1 ? 0 : 77 * r + c); });
    e.ebene[2].Fuelle([](int r, int c) { return r * 3 + c == 0 ? 500 : (r * 3 + c == 1 ? 0 : M - c); });
    // Saved before the transform, which works in place and overwrites the red and blue planes.
    const auto rot = e.ebene[0].Werte(), gruen = e.ebene[1].Werte(), blau = e.ebene[2].Werte();
    const CBereich b = Ganz(e.ebene[0]);
    EXPECT_EQ(b.FarbDifferenzenPur(e.ebene[0], e.ebene[1], e.ebene[2], M), 1);
    EXPECT_EQ(e.ebene[0](0, 0), M + 1);  // neutral pixel
    EXPECT_EQ(e.ebene[2](0, 0), M + 1);
    EXPECT_EQ(b.FarbSummenPurMitGrenze(e.ebene[0], e.ebene[1], e.ebene[2], M), 1);
    EXPECT_EQ(e.ebene[0].Werte(), rot);
    EXPECT_EQ(e.ebene[1].Werte(), gruen);
    EXPECT_EQ(e.ebene[2].Werte(), blau);
    // A difference of 0 over green 0 clips to 0.
    e.ebene[0](0, 1) = 0;
    // A stored 0 means a difference of -16384, so over green 0 the sum is negative. The call runs
    // over planes that are already restored, so only pixel (0, 1) has a meaningful value
    // afterwards.
    b.FarbSummenPurMitGrenze(e.ebene[0], e.ebene[1], e.ebene[2], M);
    EXPECT_EQ(e.ebene[0](0, 1), 0);
}

TEST(FarbDifferenzen, BereichWirdAnDasBildGeschnitten)
{
    // All planes hold 10, so a pixel inside the range turns into M + 1 and one outside keeps its
    // 10.
    TestEbenen e(4, 5, 10);
    CBereich b;
    b.Set(3, -2, 9, 1);  // columns 3..9, rows -2..1
    b.FarbDifferenzenPur(e.ebene[0], e.ebene[1], e.ebene[2], M);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(e.ebene[0](r, c), (r <= 1 && c >= 3) ? M + 1 : 10) << r << "," << c;
    const auto vorher = e.ebene[0].Werte();
    // Columns run from 0 to 4, so a range starting at 5 has no pixel in common with the image.
    // That counts as success and changes nothing.
    b.Set(5, 0, 8, 3);  // entirely right of the image
    EXPECT_EQ(b.FarbDifferenzenPur(e.ebene[0], e.ebene[1], e.ebene[2], M), 1);
    EXPECT_EQ(e.ebene[0].Werte(), vorher);
}

TEST(FarbDifferenzen, HalbUndGegenfarbenKehrenUm)
{
    TestEbenen e(8, 9);
    for (int k = 0; k < 3; ++k)
        e.ebene[k].Fuelle([k](int r, int c) { return Muster(r, c, k + 1); });
    // The transforms overwrite their planes, so the expected values have to come from this copy.
    TestEbenen alt = e;
    const CBereich b = Ganz(e.ebene[0]);
    b.FarbDifferenzenHalb(e.ebene[0], e.ebene[1], e.ebene[2], M);
    b.FarbSummenHalbMitGrenze(e.ebene[0], e.ebene[1], e.ebene[2], M);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c)
            for (int k : {0, 2})
            {
                const int x = alt.ebene[k](r, c), g = alt.ebene[1](r, c);
                // Halving drops the remainder towards zero, so an odd difference comes back one
                // closer to green: x = 10, g = 5 gives 5 + 2 * 2 = 9, and x = 5, g = 10 gives 10 -
                // 2 * 2 = 6.
                const int erwartet = (x - g) % 2 == 0 ? x : (x > g ? x - 1 : x + 1);
                EXPECT_EQ(e.ebene[k](r, c), erwartet);
            }
    TestEbenen hin = alt;
    b.GegenfarbenHin(hin.ebene[0], hin.ebene[1], hin.ebene[2], M);
    b.GegenfarbenZurueck(hin.ebene[0], hin.ebene[1], hin.ebene[2], M);
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 9; ++c)
                EXPECT_LE(std::abs(hin.ebene[k](r, c) - alt.ebene[k](r, c)), 3);
}

TEST(FarbDifferenzen, TransformeRechnenAusDenAltenWerten)
{
    TestEbenen e(1, 1);
    e.ebene[0](0, 0) = 900;
    e.ebene[1](0, 0) = 301;
    e.ebene[2](0, 0) = 40;
    const int h = (M + 1) / 2;
    // Each transform gets its own copy, because it replaces the three inputs it reads.
    TestEbenen drei = e, hin = e, mittel = e, absolut = e;
    const CBereich b = Ganz(e.ebene[0]);
    b.FarbDifferenzenDrei(drei.ebene[0], drei.ebene[1], drei.ebene[2], M);
    // h is 8192, so the planes become 8491, 8622 and 8062. The third uses (40 - 301) / 2 = -130,
    // rounded towards zero. Each result needs the old values: red is overwritten first but still
    // goes into the second plane.
    EXPECT_EQ(drei.ebene[0](0, 0), h + (900 - 301) / 2);
    EXPECT_EQ(drei.ebene[1](0, 0), h + (900 - 40) / 2);
    EXPECT_EQ(drei.ebene[2](0, 0), h + (40 - 301) / 2);
    b.GegenfarbenHin(hin.ebene[0], hin.ebene[1], hin.ebene[2], M);
    EXPECT_EQ(hin.ebene[0](0, 0), h + 599 / 2);
    EXPECT_EQ(hin.ebene[1](0, 0), 1241 / 3);
    // The mean of red and green is 1201 / 2 = 600, and (600 - 40) / 2 = 280 is added to h, giving
    // 8472.
    EXPECT_EQ(hin.ebene[2](0, 0), h + (1201 / 2 - 40) / 2);
    b.MittelAbweichungen(mittel.ebene[0], mittel.ebene[1], mittel.ebene[2], M);
    // The mean of the three planes is 1241 / 3 = 413. Red gives 8192 + 243 = 8435 and blue 8192 -
    // 186 = 8006. The absolute form below has neither offset nor halving.
    EXPECT_EQ(mittel.ebene[0](0, 0), h + (900 - 413) / 2);
    EXPECT_EQ(mittel.ebene[2](0, 0), h + (40 - 413) / 2);
    b.MittelAbweichungenAbsolut(absolut.ebene[0], absolut.ebene[1], absolut.ebene[2]);
    EXPECT_EQ(absolut.ebene[0](0, 0), 487);
    EXPECT_EQ(absolut.ebene[1](0, 0), 112);
    EXPECT_EQ(absolut.ebene[2](0, 0), 373);
}

// A 10 x 12 mosaic: flat 1000 with a bright pixel at (4, 6) and a dark one at (5, 7).
TestBild KontrastBild()
{
    // The two special pixels lie on different Bayer phases, even/even and odd/odd. Both expected
    // contrasts are taken against 1000, so the pixels do not count as neighbours of each other
    // although they touch diagonally.
    TestBild bild(10, 12, 1000);
    bild(4, 6) = 3000;
    bild(5, 7) = 200;
    return bild;
}

TEST(Kontrast, NachbarZahlEntscheidet)
{
    TestBild ein = KontrastBild();
    // Prefilled with 7, so the expected zeros show that border and rejected pixels are written
    // too.
    TestBild aus(10, 12, 7);
    // contrast(1000, 3000) = 1024 * 2000 / 1001 = 2045; (1000, 200): 1024 * 800 / 201 = 4075.
    ASSERT_EQ(KontrastFilter(100, 1, 1, ein, aus), 1);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
        {
            // The + 1 on the contrast separates a visited pixel of contrast 0 from one that was
            // rejected or not visited, which holds 0.
            const int erwartet = (r == 4 && c == 6) ? 2046 : ((r == 5 && c == 7) ? 4076 : 0);
            EXPECT_EQ(aus(r, c), erwartet) << r << "," << c;
        }
    // Above both contrasts: with more than eight failures allowed every visited pixel gets a value.
    KontrastFilter(5000, 1, 9, ein, aus);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
        {
            // The border that is not visited is two rows high, four columns wide on the left and
            // two on the right.
            const bool besucht = r >= 2 && r <= 7 && c >= 4 && c <= 9;
            EXPECT_EQ(aus(r, c) != 0, besucht) << r << "," << c;
        }
    // With a limit of 0 no pixel can have few enough failures, so the whole output is 0.
    KontrastFilter(1, 1, 0, ein, aus);
    EXPECT_EQ(aus.Werte(), TestBild(10, 12).Werte());
    // Strict form: no + 1.
    ASSERT_EQ(KontrastFilterStreng(100, 1, ein, aus), 1);
    EXPECT_EQ(aus(4, 6), 2045);
    EXPECT_EQ(aus(5, 7), 4075);
    // The contrast has to be above the threshold: 2045 against 2045 no longer counts.
    EXPECT_EQ(KontrastFilterStreng(2045, 1, ein, aus), 1);
    EXPECT_EQ(aus(4, 6), 0);
}

TEST(Kontrast, UngeradeBreiteBleibtImBild)
{
    TestBild ein(8, 11, 1000), aus(8, 11, 7);
    // Column 8 is the last one visited, as 11 - 3 = 8, so the bright pixel tests the very edge of
    // the range.
    ein(4, 8) = 3000;
    ASSERT_EQ(KontrastFilter(100, 1, 9, ein, aus), 1);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(aus(r, 9), 0) << r;  // columns 4 .. columns - 3 only
    EXPECT_EQ(aus(4, 8), 2046);
}

TEST(Kontrast, Ablehnungen)
{
    TestBild ein = KontrastBild();
    TestBild aus(10, 12, 7), klein(10, 10, 7);
    // A threshold or second argument of 0 and an output of another size all give -1, and the
    // outputs keep their 7s.
    EXPECT_EQ(KontrastFilter(0, 1, 1, ein, aus), -1);
    EXPECT_EQ(KontrastFilter(1, 0, 1, ein, aus), -1);
    EXPECT_EQ(KontrastFilterStreng(1, 0, ein, aus), -1);
    EXPECT_EQ(KontrastFilter(1, 1, 1, ein, klein), -1);
    EXPECT_EQ(aus.Werte(), TestBild(10, 12, 7).Werte());
    EXPECT_EQ(klein.Werte(), TestBild(10, 10, 7).Werte());
}

TEST(Extremwerte, MarkiertZweiSpaltenSpitzen)
{
    TestBild ein(3, 8, 100);
    ein(0, 3) = ein(0, 4) = ein(1, 3) = ein(1, 4) = 900;  // columns 3, 4 stand out in both row pairs
    // The fill of 0xFFFF shows which counters were touched; all but two have to keep it.
    TestBild zaehler(3, 8, 0xFFFF);
    ASSERT_EQ(ExtremwertMarkierungZeile(4, 1, 4, ein, zaehler), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(zaehler(r, c), (r <= 1 && c == 3) ? 3 : 0xFFFF) << r << "," << c;
    // A single row forms no row pair, so there is nothing to mark and the call still succeeds.
    TestBild eineZeile(1, 8, 5), z1(1, 8, 9), anders(3, 7);
    EXPECT_EQ(ExtremwertMarkierungZeile(1, 1, 1, eineZeile, z1), 0);
    EXPECT_EQ(z1.Werte(), TestBild(1, 8, 9).Werte());
    EXPECT_EQ(ExtremwertMarkierungZeile(1, 1, 1, ein, anders), -1);
    EXPECT_EQ(anders.Werte(), TestBild(3, 7).Werte());
}

TEST(PunktOperationen, SchwelleVersatzUndMittel)
{
    TestBild bild(30, 40);
    // Each pixel holds its own index from 0 to 1199. The threshold 1199 therefore finds nothing,
    // because a value has to be above it, and -1 finds every pixel.
    bild.Fuelle([](int r, int c) { return r * 40 + c; });
    CBlemishPixel liste(10);
    PunkteUeberSchwelle(1199, bild, liste, 0, 0);
    EXPECT_EQ(liste.pointCount, 0);
    EXPECT_EQ(liste.points.count, 0);
    // 1200 points: the list starting at capacity 1000 grows by 500.
    PunkteUeberSchwelle(-1, bild, liste, 3, 5);
    EXPECT_EQ(liste.pointCount, 1200);
    EXPECT_EQ(liste.points.capacity, 1500);
    // Index 41 is pixel (1, 1) in rows of 40. The offset 3 goes to the column and 5 to the row,
    // giving row 6 and column 4.
    EXPECT_EQ(liste.points[41].row, 6);
    EXPECT_EQ(liste.points[41].column, 4);

    double mittel = 0;
    bild(0, 0) = 17;
    bild.Fuelle([](int r, int c) { return r == 0 && c == 0 ? 17 : 3; });
    // The second argument is the number of pixels averaged from the start: one gives 17, two give
    // (17 + 3) / 2 = 10.
    bild->Mittelwert(&mittel, 1);
    EXPECT_EQ(mittel, 17.0);
    bild->Mittelwert(&mittel, 2);
    EXPECT_EQ(mittel, 10.0);

    int a = 0, b = 0, c = 0;
    // 7 splits into 5 + 2, with the part beyond 2 going to a because the offset is positive. For
    // -9 the part goes to b, and the halved form gives (9 - 2) / 2 = 3.
    TeileVersatz(7, 2, &a, &b, &c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 2);
    TeileVersatzHalb(-9, 2, &a, &b, &c);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 2);
}

}  // namespace
