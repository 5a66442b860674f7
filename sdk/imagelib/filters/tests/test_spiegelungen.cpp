/*
 * Checks image flips, rotations, transposition and the exchange of quadrants against explicit
 * source positions. Numbered 16-bit samples go through BMFlip and BMRotation with a region that
 * may reach past the image, and a function per operation says which source sample belongs at an
 * output position. Colour images go through member functions of C3I1Matrix on short byte lists
 * whose results are written out in full. Outputs are prefilled where samples outside the written
 * block, or the whole output after a refusal, must keep their content.
 */
#include "filters/bmflip.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

namespace filters_spiegelungen {

// All four bounds are inclusive, so (1, 2) to (3, 4) is a region of 3 x 3 samples.
CBereich Bereich(int r0, int c0, int r1, int c1)
{
    CBereich b;
    b.firstRow = r0;
    b.firstColumn = c0;
    b.lastRow = r1;
    b.lastColumn = c1;
    return b;
}

// Every sample gets its own value, and none equals the fill value 7 of the outputs: 6 x 7 gives
// 100 to 141.
TestBild Nummeriert(int h, int w)
{
    TestBild b(h, w);
    b.Fuelle([w](int r, int c) { return 100 + r * w + c; });
    return b;
}

struct RegionFall
{
    std::string name;
    // The operation and its expected source position for output (k, j) in a block of
    // h x w starting at (r0, c0).
    std::function<int(const CBereich*, const I2Matrix*, I2Matrix*)> op;
    bool gedreht;
    int code;
    // Maps an output position to an offset inside the block; h and w are the block's size in the
    // source, before rows and columns are exchanged.
    std::function<std::pair<int, int>(int k, int j, int h, int w)> quelle;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const RegionFall& f, std::ostream* aus) { *aus << f.name; }

class RegionTest : public ::testing::TestWithParam<RegionFall> {};

TEST_P(RegionTest, BlockFromTheClampedRegion)
{
    const RegionFall& f = GetParam();
    const TestBild ein = Nummeriert(6, 7);
    struct Fall
    {
        CBereich bereich;
        // r0, c0, h and w describe the source block left after clamping: in a 6 x 7 image the
        // region (4, 5) to (9, 9) leaves rows 4 to 5 and columns 5 to 6. For the 2 x 3 output a
        // turned block may take only 3 x 2 source samples, since its height becomes the output's
        // width.
        int ausZ, ausS, r0, c0, h, w;
    };
    // Inside; starting at row -5 (height = last row + 1); larger than the output; reaching
    // past the input's last row and column.
    const std::vector<Fall> faelle{
        {Bereich(1, 2, 3, 4), 5, 5, 1, 2, 3, 3},
        {Bereich(-5, 1, 2, 3), 5, 5, 0, 1, 3, 3},
        {Bereich(0, 0, 5, 6), 2, 3, 0, 0, f.gedreht ? 3 : 2, f.gedreht ? 2 : 3},
        {Bereich(4, 5, 9, 9), 5, 5, 4, 5, 2, 2},
    };
    for (const Fall& fall : faelle) {
        TestBild aus(fall.ausZ, fall.ausS, 7);
        EXPECT_EQ(f.op(&fall.bereich, &ein.bild, &aus.bild), f.code);
        const int zeilen = f.gedreht ? fall.w : fall.h, spalten = f.gedreht ? fall.h : fall.w;
        for (int k = 0; k < fall.ausZ; ++k)
            for (int j = 0; j < fall.ausS; ++j) {
                if (k < zeilen && j < spalten) {
                    const auto [r, c] = f.quelle(k, j, fall.h, fall.w);
                    ASSERT_EQ(aus(k, j), ein(fall.r0 + r, fall.c0 + c)) << k << "," << j;
                } else {
                    ASSERT_EQ(aus(k, j), 7) << "outside the block " << k << "," << j;
                }
            }
    }
}

// For Drehung90Links, (k, j) comes from (j, w - 1 - k): the last source column, read downwards,
// becomes the first output row.
INSTANTIATE_TEST_SUITE_P(
    Operationen, RegionTest,
    ::testing::Values(
        RegionFall{"Drehung180", [](auto b, auto e, auto a) { return BMFlip().Drehung180(b, e, a); }, false, 0,
                   [](int k, int j, int h, int w) { return std::pair{h - 1 - k, w - 1 - j}; }},
        RegionFall{"SpiegelungVertikal", [](auto b, auto e, auto a) { return BMFlip().SpiegelungVertikal(b, e, a); },
                   false, 0, [](int k, int j, int h, int) { return std::pair{h - 1 - k, j}; }},
        RegionFall{"SpiegelungHorizontal",
                   [](auto b, auto e, auto a) { return BMFlip().SpiegelungHorizontal(b, e, a); }, false, 0,
                   [](int k, int j, int, int w) { return std::pair{k, w - 1 - j}; }},
        RegionFall{"Transponiere", [](auto b, auto e, auto a) { return BMRotation().Transponiere(b, e, a); }, true,
                   1, [](int k, int j, int, int) { return std::pair{j, k}; }},
        RegionFall{"Drehung90Links", [](auto b, auto e, auto a) { return BMRotation().Drehung90Links(b, e, a); },
                   true, 1, [](int k, int j, int, int w) { return std::pair{j, w - 1 - k}; }}),
    [](const auto& info) { return info.param.name; });

TEST(RegionTest, TransposeAndRotationOfATwoByThreeRegion)
{
    TestBild ein(2, 3);
    ein.Fuelle([](int r, int c) { return 1 + 3 * r + c; });  // 1 2 3 / 4 5 6
    const CBereich b = Bereich(0, 0, 1, 2);
    TestBild t(3, 2), d(3, 2);
    EXPECT_EQ(BMRotation().Transponiere(&b, &ein.bild, &t.bild), 1);
    EXPECT_EQ(t.Werte(), (std::vector<std::uint16_t>{1, 4, 2, 5, 3, 6}));
    EXPECT_EQ(BMRotation().Drehung90Links(&b, &ein.bild, &d.bild), 1);
    EXPECT_EQ(d.Werte(), (std::vector<std::uint16_t>{3, 6, 2, 5, 1, 4}));

    BMFlip f;
    MatrixGroesse g1, g2;
    g1.Setze(6, 7);
    g2.Setze(2, 2);
    // Rows -5 to 3 clamp to 0 to 3, which is 4 rows; the output size g2 has only 2, so hoehe is 2.
    const CBereich c = Bereich(-5, 1, 3, 4);
    EXPECT_EQ(f.Init(&c, g1, g2), 0);
    EXPECT_EQ(f.hoehe, 2);
    EXPECT_EQ(f.ersteZeile, 0);
    BMRotation r;
    EXPECT_EQ(r.Init(&c, g1, g2), 1);
}

// Couples a byte buffer with the matrix that views it. bild.pixels points into bytes, so bytes
// must not be reallocated while bild is in use.
struct Farbbild
{
    Farbbild(int zeilen, int spalten, int format, std::vector<std::uint8_t> werte) : bytes(std::move(werte))
    {
        bild.rows = zeilen;
        bild.columns = spalten;
        bild.format = format;
        bild.pixels = bytes.data();
    }
    std::vector<std::uint8_t> bytes;
    C3I1Matrix bild;
};

TEST(FarbSpiegelungTest, RgbAndUyvyFlips)
{
    const std::vector<std::uint8_t> rgb{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 2 x 2
    Farbbild ein(2, 2, 0, rgb), aus(2, 2, 0, std::vector<std::uint8_t>(12));
    ASSERT_EQ(ein.bild.Drehung180RGB(aus.bild), 0);
    EXPECT_EQ(aus.bytes, (std::vector<std::uint8_t>{10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3}));
    ASSERT_EQ(ein.bild.SpiegelungHorizontalRGB(aus.bild), 0);
    EXPECT_EQ(aus.bytes, (std::vector<std::uint8_t>{4, 5, 6, 1, 2, 3, 10, 11, 12, 7, 8, 9}));
    ASSERT_EQ(ein.bild.SpiegelungVertikalRGB(aus.bild), 0);
    EXPECT_EQ(aus.bytes, (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));

    // Two pixels share a group U Y V Y. Turning a row swaps the groups and the two Y bytes within
    // each, while U and V stay in place: 5 6 7 8 becomes 5 8 7 6. With a single row this equals
    // the horizontal flip.
    Farbbild u(1, 4, 11, {1, 2, 3, 4, 5, 6, 7, 8}), v(1, 4, 11, std::vector<std::uint8_t>(8));
    ASSERT_EQ(u.bild.Drehung180UYVY(v.bild), 0);
    EXPECT_EQ(v.bytes, (std::vector<std::uint8_t>{5, 8, 7, 6, 1, 4, 3, 2}));
    ASSERT_EQ(u.bild.SpiegelungHorizontalUYVY(v.bild), 0);
    EXPECT_EQ(v.bytes, (std::vector<std::uint8_t>{5, 8, 7, 6, 1, 4, 3, 2}));
    Farbbild u2(2, 2, 11, {1, 2, 3, 4, 5, 6, 7, 8}), v2(2, 2, 11, std::vector<std::uint8_t>(8));
    ASSERT_EQ(u2.bild.Drehung180UYVY(v2.bild), 0);
    EXPECT_EQ(v2.bytes, (std::vector<std::uint8_t>{5, 8, 7, 6, 1, 4, 3, 2}));
    ASSERT_EQ(u2.bild.SpiegelungVertikalUYVY(v2.bild), 0);
    EXPECT_EQ(v2.bytes, (std::vector<std::uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(FarbSpiegelungTest, WrongFormatSizeOrOddUyvyWidthWritesNothing)
{
    Farbbild rgb(2, 2, 0, std::vector<std::uint8_t>(12, 1)), bgr(2, 2, 1, std::vector<std::uint8_t>(12, 1));
    Farbbild klein(2, 1, 0, std::vector<std::uint8_t>(6, 1)), ziel(2, 2, 0, std::vector<std::uint8_t>(12, 9));
    EXPECT_EQ(bgr.bild.Drehung180RGB(ziel.bild), 1);
    EXPECT_EQ(klein.bild.SpiegelungHorizontalRGB(ziel.bild), 1);
    EXPECT_EQ(rgb.bild.SpiegelungVertikalUYVY(ziel.bild), 1);
    EXPECT_EQ(ziel.bytes, std::vector<std::uint8_t>(12, 9));
    // An odd width would split a U Y V Y group; the vertical flip must refuse it too, although it
    // only exchanges whole rows.
    Farbbild ungerade(1, 3, 11, std::vector<std::uint8_t>(6, 1)), uz(1, 3, 11, std::vector<std::uint8_t>(6, 9));
    EXPECT_EQ(ungerade.bild.Drehung180UYVY(uz.bild), 1);
    EXPECT_EQ(ungerade.bild.SpiegelungHorizontalUYVY(uz.bild), 1);
    EXPECT_EQ(ungerade.bild.SpiegelungVertikalUYVY(uz.bild), 1);
    EXPECT_EQ(uz.bytes, std::vector<std::uint8_t>(6, 9));
}

TEST(QuadrantenTauschTest, EvenOddAndMismatchedSizes)
{
    const TestBild ein = Nummeriert(4, 4);
    TestBild aus(4, 4);
    ASSERT_EQ(ein.bild.QuadrantenTausch(aus.bild), 0);
    EXPECT_EQ(aus(2, 2), ein(0, 0));
    EXPECT_EQ(aus(1, 1), ein(3, 3));
    EXPECT_EQ(aus(0, 3), ein(2, 1));
    EXPECT_EQ(aus(3, 0), ein(1, 2));

    // 5 x 3: h = 2, w = 1; the output's last row and column keep their content.
    const TestBild ungerade = Nummeriert(5, 3);
    TestBild u(5, 3, 7);
    ASSERT_EQ(ungerade.bild.QuadrantenTausch(u.bild), 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            // The moduli are 2h = 4 and 2w = 2, so u(0, 0) comes from (2, 1) and u(3, 1) from (1,
            // 0).
            const int erwartet = r == 4 || c == 2 ? 7 : ungerade((r + 2) % 4, (c + 1) % 2);
            EXPECT_EQ(u(r, c), erwartet) << r << "," << c;
        }
    TestBild falsch(4, 5, 3);
    EXPECT_EQ(ein.bild.QuadrantenTausch(falsch.bild), 1);
    EXPECT_EQ(falsch.Werte(), std::vector<std::uint16_t>(20, 3));
}

}  // namespace
