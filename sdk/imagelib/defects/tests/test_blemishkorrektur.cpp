// Point, column and row correction: the three rule sets on flat, structured and random mosaics.
#include "defects/blemishkorrektur000.h"
#include "defects/blemishkorrektur003.h"
#include "defects/blemishkorrektur007.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace defects_blemishkorrektur
{

// Corrects marked points, columns and rows in small synthetic images with three rule sets and
// checks the pixels against worked-out values or a second computation. Neu turns an Art into a
// corrector, so each KorrekturTest body runs once per rule set, while the plain tests go straight
// to one estimator, tie rule or value range. A TestBild and a CBlemishPixel2 list go into Start,
// which corrects in place, so tests that need the old values keep a copy. The estimator tests skip
// Start but must call Init with the image first.
enum class Art { Basis, Richtung, Ausgleich };

std::unique_ptr<BlemishKorrektur000> Neu(Art art)
{
    if (art == Art::Basis)
        return std::make_unique<BlemishKorrektur000>();
    if (art == Art::Richtung)
        return std::make_unique<BlemishKorrektur003>();
    return std::make_unique<BlemishKorrektur007>();
}

// The enum value is the array index, so the strings must stay in the order of Art. GoogleTest
// appends them to the test name and requires them to be unique.
std::string Name(const ::testing::TestParamInfo<Art>& info)
{
    const char* n[] = {"K000", "K003", "K007"};
    return n[static_cast<int>(info.param)];
}

// Equal seeds give equal images, as the standard fixes the std::mt19937 sequence. Values run from
// 0 to hoch - 1; the default keeps them within 14 bits.
TestBild Zufall(int rows, int columns, unsigned seed, int hoch = 16384)
{
    TestBild b(rows, columns);
    std::mt19937 gen(seed);
    b.Fuelle([&](int, int) { return static_cast<int>(gen() % hoch); });
    return b;
}

class KorrekturTest : public ::testing::TestWithParam<Art>
{
};

TEST_P(KorrekturTest, FlatImagesKeepTheirValueAndZeroBecomesTheMinimum)
{
    for (int v : {0, 1, 1000, 16383})
    {
        TestBild b(20, 24, static_cast<std::uint16_t>(v));
        TestBild markiert(20, 24, 0);
        CBlemishPixel2 liste(100);
        // Rows 0, 3 .. 18 get scattered columns, e.g. k = 9 gives 63 % 24 = 15. The mask markiert
        // records every listed pixel; crossings with the runs below just set the same 1 again.
        for (int k = 0; k < 20; k += 3)
            liste.points.Add(k, (k * 7) % 24), markiert(k, (k * 7) % 24) = 1;
        const int spalten[3][3] = {{0, 0, 19}, {11, 2, 15}, {23, 5, 19}};
        for (const auto& s : spalten)
        {
            liste.columnDefects.Add(s[0], s[1], s[2]);
            for (int r = s[1]; r <= s[2]; ++r)
                markiert(r, s[0]) = 1;
        }
        const int zeilen[3][3] = {{0, 0, 23}, {9, 3, 20}, {19, 0, 23}};
        for (const auto& z : zeilen)
        {
            liste.rowDefects.Add(z[0], z[1], z[2]);
            for (int c = z[1]; c <= z[2]; ++c)
                markiert(z[0], c) = 1;
        }
        auto k = Neu(GetParam());
        EXPECT_EQ(k->Start(b, liste), 1);
        // Only v = 0 tells marked and unmarked pixels apart: a corrected pixel is raised to 1, an
        // unlisted one must stay 0.
        for (std::size_t i = 0; i + 1 < b.pixel.size(); ++i)
            ASSERT_EQ(b.pixel[i], markiert.pixel[i] ? std::max(v, 1) : v) << v << " at " << i;
    }
}

TEST_P(KorrekturTest, RunsAreClippedIntoTheImageAndOffsetsMapTheList)
{
    const TestBild roh = Zufall(16, 16, 5);
    TestBild b = roh;
    CBlemishPixel2 liste(10);
    // List coordinates are image coordinates plus the offset, rows + 3 and columns + 2. The
    // corrector subtracts them again and clips the run, so rows -30 .. 4 leave 0 .. 4 to be
    // corrected.
    liste.columnDefects.Add(7 + 2, -30 + 3, 4 + 3);   // rows -30 .. 4 of column 7
    liste.columnDefects.Add(-1 + 2, 0, 10);           // entirely outside
    liste.rowDefects.Add(17 + 3, 0, 10);              // below the image
    liste.points.Add(10 + 3, 12 + 2);                 // image (10, 12)
    auto k = Neu(GetParam());
    const std::int32_t off[2] = {3, 2};
    k->SetzeParameter(off, nullptr);
    std::int32_t gelesen[2] = {0, 0};
    k->HoleParameter(gelesen);
    EXPECT_EQ(gelesen[0], 3);
    EXPECT_EQ(gelesen[1], 2);
    k->Start(b, liste);
    // Runs that miss the image altogether, here column -1 and row 17 of 16, return 0 and write
    // nothing. The calls rely on the image and list that Start has set.
    EXPECT_EQ(k->KorrigiereSpalte(1), 0);
    EXPECT_EQ(k->KorrigiereZeile(0), 0);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
        {
            const bool geaendert = (c == 7 && r <= 4) || (r == 10 && c == 12);
            ASSERT_TRUE(geaendert || b(r, c) == roh(r, c)) << r << "," << c;
        }
    EXPECT_NE(b(0, 7), roh(0, 7));
    EXPECT_NE(b(10, 12), roh(10, 12));
}

// Points go first: a point beside a defective column reads the column before it is corrected.
TEST_P(KorrekturTest, PointsBeforeColumnsBeforeRows)
{
    // The bright column 9 makes the order visible: the point (5, 8) has it as direct neighbour and
    // would get another value if the column were repaired first. Row 12 crosses the column at (12,
    // 9), so that pixel shows whether rows really come last.
    TestBild b = Zufall(20, 20, 9);
    for (int r = 0; r < 20; ++r)
        b(r, 9) = 16000;
    TestBild schritt = b;
    CBlemishPixel2 liste(10);
    liste.rowDefects.Add(12, 2, 17);
    liste.columnDefects.Add(9, 0, 19);
    liste.points.Add(5, 8);
    auto k = Neu(GetParam());
    k->Start(b, liste);

    auto einzeln = Neu(GetParam());
    CBlemishPixel2 leer(1);
    // The single-step calls take no image, so Start with an empty list binds schritt without
    // correcting anything. After that the real list is put in place and InitGeometrie has to run
    // again before the steps.
    einzeln->Start(schritt, leer);
    einzeln->liste = &liste;
    einzeln->InitGeometrie();
    einzeln->KorrigierePunkt(0);
    einzeln->KorrigiereSpalte(0);
    einzeln->KorrigiereZeile(0);
    EXPECT_EQ(b.Werte(), schritt.Werte());
}

TEST_P(KorrekturTest, NegativeEstimatesClipToTheMinimum)
{
    // Along both axes the distances 1 and 2 are 0 and distance 3 is 16000. By the formula tested
    // below, each side gives 0 - (16000 >> 1) = -8000, so the estimate is -8000 and has to end at
    // 1.
    TestBild b(9, 9, 0);
    for (int k : {-3, 3})
        b(4, 4 + k) = 16000, b(4 + k, 4) = 16000;
    CBlemishPixel2 liste(1);
    liste.points.Add(4, 4);
    auto k = Neu(GetParam());
    k->Start(b, liste);
    EXPECT_EQ(b(4, 4), 1);
}

TEST_P(KorrekturTest, TinyImagesAreReadOnlyInsideTheirBuffer)
{
    for (int n : {1, 2, 3, 5})
    {
        const TestBild roh = Zufall(n, n, 13);
        TestBild b = roh;
        CBlemishPixel2 liste(10);
        for (int i = 0; i < n; ++i)
            liste.points.Add(i, n - 1 - i);
        liste.columnDefects.Add(0, 0, n - 1);
        liste.rowDefects.Add(n - 1, 0, n - 1);
        auto k = Neu(GetParam());
        k->Start(b, liste);
        if (GetParam() == Art::Basis)
        {
            EXPECT_EQ(b.Werte(), roh.Werte());  // too small for the one-sided rules
        }
        // The range is checked on all pixels, not just corrected ones. For Basis this is the noise
        // itself, so a new seed that draws a 0 would fail here.
        for (std::uint16_t p : b.Werte())
            ASSERT_TRUE(p >= 1 && p <= 0x3fff);
    }
}

INSTANTIATE_TEST_SUITE_P(BlemishKorrektur, KorrekturTest,
                         ::testing::Values(Art::Basis, Art::Richtung, Art::Ausgleich), Name);

// A bright line through the pixel and a dark column: both directions measure the same, the base
// takes the vertical, 003 the horizontal estimate.
TEST(BlemishKorrektur, TiesGoVerticalInTheBaseAndHorizontalIn003)
{
    for (Art art : {Art::Basis, Art::Richtung})
    {
        TestBild b(13, 13, 1000);
        for (int c = 0; c < 13; ++c)
            b(6, c) = 2000;
        CBlemishPixel2 liste(1);
        liste.points.Add(6, 6);
        Neu(art)->Start(b, liste);
        // Along the row all neighbours are 2000, along the column all are 1000, and each line is
        // flat in itself. Neither direction is better, so the result shows only which one wins the
        // tie.
        EXPECT_EQ(b(6, 6), art == Art::Basis ? 1000 : 2000);
    }
}

// 003's estimator from its formula at both buffer ends and inside.
TEST(BlemishKorrektur, DirectionalEstimatorFollowsItsFormula)
{
    TestBild b = Zufall(12, 10, 21);
    BlemishKorrektur003 k;
    // RichtungsSchaetzung works on buffer indices and a step: C is one row down, C + 1 a diagonal.
    // Each call also leaves its quality measure in mass, never below 1, so mass must be read
    // before the next call.
    k.Init(b);
    const int C = 10;
    const auto p = [&](int i) { return static_cast<std::int64_t>(b.pixel[i]); };
    // Row 1, downward: one-sided.
    int i = 1 * C + 4;
    std::int64_t d = p(i + 2 * C) - ((p(i + C) + p(i + 3 * C)) >> 1);
    EXPECT_EQ(k.RichtungsSchaetzung(i, C), p(i + C) + d);
    EXPECT_DOUBLE_EQ(k.mass, std::max<double>(std::abs(d), 1.0));
    // Last rows, upward.
    i = 10 * C + 3;
    d = p(i - 2 * C) - ((p(i - C) + p(i - 3 * C)) >> 1);
    EXPECT_EQ(k.RichtungsSchaetzung(i, C), p(i - C) + d);
    // Inside.
    i = 6 * C + 5;
    const int s = C + 1;
    const std::int64_t dl = p(i - 2 * s) - ((p(i - s) + p(i - 3 * s)) >> 1);
    const std::int64_t dr = p(i + 2 * s) - ((p(i + s) + p(i + 3 * s)) >> 1);
    const std::int64_t kl = std::abs(p(i - s) - ((p(i - 3 * s) + p(i + s)) >> 1));
    const std::int64_t kr = std::abs(p(i + s) - ((p(i - s) + p(i + 3 * s)) >> 1));
    // Each side's correction is weighted with the other side's error, so the smoother side counts
    // more: dl = 10, dr = 40, kl = 1, kr = 9 give (90 + 40) / 10 = 13. With both errors 0 the
    // plain mean avoids a division by zero. The division truncates towards zero, unlike a shift,
    // which matters for negative sums.
    const std::int64_t dd = kl + kr == 0 ? (dl + dr) / 2 : (dl * kr + dr * kl) / (kl + kr);
    const std::int64_t x = ((p(i - s) + p(i + s)) >> 1) + dd;
    const std::int64_t m = std::abs(x - ((p(i + 2 * s) + p(i - 2 * s)) >> 1)) + std::abs(dl - dr) +
                           std::abs(p(i - s) - p(i + s)) + std::abs(x - p(i + 2 * s)) + std::abs(x - p(i - 2 * s));
    EXPECT_EQ(k.RichtungsSchaetzung(i, s), x);
    EXPECT_DOUBLE_EQ(k.mass, std::max<double>(m, 1.0));
}

// 007: the least-squares solution of its nine residuals, 003's estimator near the buffer ends
// and at a zero determinant.
TEST(BlemishKorrektur, LeastSquaresEstimatorSolvesItsResiduals)
{
    TestBild b = Zufall(14, 12, 31);
    BlemishKorrektur003 k3;
    BlemishKorrektur007 k7;
    k3.Init(b);
    k7.Init(b);
    const int C = 12;
    // The fit reads four steps to both sides. With 14 rows, row 3 would need row -1 and row 10 row
    // 14, so these rows must give exactly 003's result.
    for (int r : {0, 3, 10, 13})
        EXPECT_EQ(k7.RichtungsSchaetzung(r * C + 6, C), k3.RichtungsSchaetzung(r * C + 6, C)) << r;
    int vergleiche = 0;
    // Covers rows 4 to 9 with step 1. Near a row end the window runs on into the next row; both
    // computations index the buffer alike, so they still agree.
    for (int i = 4 * C; i < 10 * C; ++i)
    {
        const auto q = [&](int k) { return static_cast<double>(b.pixel[i + k]); };
        const double ym3 = q(-3), ym1 = q(-1), y1 = q(1), y3 = q(3), xm4 = q(-4), xm2 = q(-2), x2 = q(2), x4 = q(4);
        const double d = ym1 + y1, e = ym1 + ym3, f = y1 + y3;
        // Only these two means are rounded down, matching integer halving; the other halves in the
        // table keep their .5.
        const double h6 = std::floor((x2 + x4) / 2), h7 = std::floor((xm2 + xm4) / 2);
        // Residual rows a*X0 + c*beta - rhs.
        const double A[9][3] = {{1, -d / 2, 0},     {-0.5, ym1, xm2 / 2}, {-0.5, y1, x2 / 2},
                                {0, -f / 2, -x2},   {0, -e / 2, -xm2},    {0, y3, h6},
                                {0, ym3, h7},       {1, 0, x2},           {1, 0, xm2}};
        // Sums of the normal equations aa*X0 + ac*beta = ar and ac*X0 + cc*beta = cr; X0 then
        // follows by Cramer's rule.
        double aa = 0, ac = 0, cc = 0, ar = 0, cr = 0;
        for (const auto& z : A)
            aa += z[0] * z[0], ac += z[0] * z[1], cc += z[1] * z[1], ar += z[0] * z[2], cr += z[1] * z[2];
        const double det = aa * cc - ac * ac;
        if (std::abs(det) < 1e-6)
            continue;
        const double x0 = (ar * cc - cr * ac) / det;
        const std::int32_t est = k7.RichtungsSchaetzung(i, 1);
        // The fit differs from 003's estimator only by rounding: within one of the true minimum.
        EXPECT_NEAR(est, std::trunc(x0), 1.0) << i;
        ++vergleiche;
    }
    // Guards against a loop that skips nearly everything for a small determinant; 72 positions are
    // tried.
    EXPECT_GT(vergleiche, 40);

    TestBild null(10, 12, 0);
    for (int c = 0; c < 12; c += 2)
        null(5, c) = static_cast<std::uint16_t>(100 * c + 50);
    k3.Init(null);
    k7.Init(null);
    const int i = 5 * C + 6;  // odd-distance neighbours along the row all 0
    // All beta coefficients are 0 here, so cc, ac and the determinant vanish. 003 then has kl + kr
    // = 0 and gives (450 + 850) / 2 = 650.
    EXPECT_EQ(k7.RichtungsSchaetzung(i, 1), k3.RichtungsSchaetzung(i, 1));
}

// Squares of 16-bit values overflow 32 bits: a flat image of 60000 stays 60000.
TEST(BlemishKorrektur, SixteenBitDataStaysExact)
{
    TestBild b(20, 20, 60000);
    CBlemishPixel2 liste(10);
    liste.points.Add(10, 10);
    liste.columnDefects.Add(5, 0, 19);
    liste.rowDefects.Add(14, 0, 19);
    BlemishKorrektur007 k;
    // Needed before Start: the 14-bit limit 0x3fff lies below 60000 and would cut the corrected
    // pixels.
    k.maximum = 65535;
    k.Start(b, liste);
    for (std::uint16_t p : b.Werte())
        ASSERT_EQ(p, 60000);
}

}  // namespace
