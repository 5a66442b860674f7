// The further gradient and curvature measures and the weighted box filter.
#include "general/gradienten.h"
#include "core/kastenfilter000.h"
#include "general/kastenfilter005.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace general_kruemmungsmasse
{

using Mass = int (*)(const I2Matrix&, I2Matrix&);

// One row of the parameter table. The expectation is a 64-bit value before saturation; the test
// itself limits it to 65535.
struct MassFall
{
    const char* name;
    Mass mass;
    // Expected value at (r, c), or -1 where the measure leaves the pixel untouched.
    std::function<std::int64_t(const TestBild&, int, int)> erwartet;
};

// Adds the size of the second difference to that of the first for neighbours a and b around c.
// K(10, 30, 15) = |40 - 30| + |10 - 30| = 30, and a flat area gives 0.
std::int64_t K(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return std::llabs(a + b - 2 * c) + std::llabs(a - b);
}

// Harmonic mean of two non-negative measures, truncated: H(20, 30) = 1200 / 50 = 24. If one is 0
// the result is 0; if both are 0 it is 1, which avoids the division by zero. K can reach 196605,
// so the product needs 64 bits.
std::int64_t H(std::int64_t a, std::int64_t b)
{
    return a + b > 0 ? 2 * a * b / (a + b) : 1;
}

// The flat neighbour of (r, c) at offset (dr, dc): across row ends as in memory.
int N(const TestBild& p, int r, int c, int dr, int dc)
{
    // With 7 columns, the left neighbour of (2, 0) is index 13, the pixel (1, 6). The caller has
    // to keep the index inside the image.
    return p.pixel[static_cast<std::size_t>((r + dr) * p.bild.columns + c + dc)];
}

// The expectations below use these sizes for their borders, so they hold for images of 6 x 7
// alone.
const int kZ = 6, kS = 7;

bool Innen(int r)
{
    return r >= 1 && r < kZ - 1;
}

// The diagonal measures leave the run's first and last pixel out.
bool InnenDiagonal(int r, int c)
{
    // For (1, 0) the upper left neighbour would be index -1, and for (4, 6) the lower right one
    // would be index 42, just past the 42 pixels.
    return Innen(r) && !(r == 1 && c == 0) && !(r == kZ - 2 && c == kS - 1);
}

// The gradients expect 0 on their borders, whereas the curvatures expect -1, an untouched pixel. A
// new measure has to be entered according to which of the two it does.
const MassFall kMasse[] = {
    {"GradientBetragNah", GradientBetragNah,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         return c >= 1 && c < kS - 1 ? std::abs(p(r, c + 1) - p(r, c - 1)) : 0;
     }},
    {"GradientBetragSenkrecht", GradientBetragSenkrecht,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         return r >= 1 && r < kZ - 1 ? std::abs(p(r + 1, c) - p(r - 1, c)) : 0;
     }},
    {"GradientBetragSenkrechtBM", GradientBetragSenkrechtBM,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         return r >= 2 && r < kZ - 2 ? std::abs(p(r + 2, c) - p(r - 2, c)) : 0;
     }},
    {"GradientKreuz", GradientKreuz,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         // The two diagonals of a 2 x 2 block are weighted differently: one difference is halved,
         // with truncation, before the other is added.
         return r >= 1 && c >= 1 ? std::abs(p(r - 1, c) - p(r, c - 1)) / 2 + std::abs(p(r - 1, c - 1) - p(r, c)) : 0;
     }},
    {"KruemmungAchsen", KruemmungAchsen,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         // Just the rows are restricted; in columns 0 and 6 the horizontal neighbours come from
         // the adjacent row through N.
         return Innen(r) ? K(N(p, r, c, -1, 0), N(p, r, c, 1, 0), p(r, c)) + K(N(p, r, c, 0, -1), N(p, r, c, 0, 1), p(r, c))
                         : -1;
     }},
    {"KruemmungDiagonal", KruemmungDiagonal,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         return InnenDiagonal(r, c) ? K(N(p, r, c, -1, 1), N(p, r, c, 1, -1), p(r, c)) +
                                          K(N(p, r, c, -1, -1), N(p, r, c, 1, 1), p(r, c))
                                    : -1;
     }},
    {"KruemmungHarmonisch", KruemmungHarmonisch,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         // H combines the two values of K before any limit is applied; saturating them first would
         // change the mean.
         return Innen(r) ? H(K(N(p, r, c, 0, -1), N(p, r, c, 0, 1), p(r, c)), K(N(p, r, c, -1, 0), N(p, r, c, 1, 0), p(r, c)))
                         : -1;
     }},
    {"KruemmungHarmonischDiagonal", KruemmungHarmonischDiagonal,
     [](const TestBild& p, int r, int c) -> std::int64_t {
         return InnenDiagonal(r, c) ? H(K(N(p, r, c, -1, -1), N(p, r, c, 1, 1), p(r, c)),
                                        K(N(p, r, c, -1, 1), N(p, r, c, 1, -1), p(r, c)))
                                    : -1;
     }},
};

class Masse : public ::testing::TestWithParam<MassFall>
{
};

TEST_P(Masse, ValuesBordersSaturationAndSizeCheck)
{
    const MassFall& fall = GetParam();
    // The second image is a checkerboard of 0 and 65535. Around a dark pixel each axis contributes
    // K = 131070, so the axis sum of 262140 tests the limit.
    for (int saat : {1, 2})
    {
        TestBild ein(kZ, kS);
        // Seed 2: full 16-bit swings, so sums exceed 65535 and must saturate.
        ein.Fuelle([saat](int r, int c) { return saat == 1 ? Muster(r, c) : ((r * 3 + c) % 2) * 65535; });
        TestBild aus(kZ, kS, 9);
        ASSERT_EQ(fall.mass(ein, aus), 0);
        for (int r = 0; r < kZ; ++r)
            for (int c = 0; c < kS; ++c)
            {
                const std::int64_t w = fall.erwartet(ein, r, c);
                // The prefilled 9 stands for an untouched pixel.
                EXPECT_EQ(aus(r, c), w < 0 ? 9 : std::min<std::int64_t>(w, 65535)) << r << "," << c;
            }
    }
    TestBild ein(kZ, kS, 5);
    // One column too many is enough for a refusal, and the output must keep its 9.
    TestBild falsch(kZ, kS + 1, 9);
    EXPECT_EQ(fall.mass(ein, falsch), -1);
    EXPECT_EQ(falsch.Werte(), TestBild(kZ, kS + 1, 9).Werte());
}

// The measure's name becomes part of the test name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Kruemmung, Masse, ::testing::ValuesIn(kMasse),
                         [](const ::testing::TestParamInfo<MassFall>& info) { return std::string(info.param.name); });

TEST(Masse, NearGradientOfAStepAndHarmonicOfAFlatArea)
{
    // For 0, 0, 100, 100 both inner pixels see the step, since the neighbours two apart differ by
    // 100 on either side of it. The ends have one neighbour and are set to 0.
    TestBild zeile(1, 4);
    zeile(0, 2) = zeile(0, 3) = 100;
    TestBild aus(1, 4, 9);
    ASSERT_EQ(GradientBetragNah(zeile, aus), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{0, 100, 100, 0}));
    TestBild flach(4, 4, 700);
    TestBild harmonisch(4, 4, 9);
    ASSERT_EQ(KruemmungHarmonisch(flach, harmonisch), 0);
    // Both curvatures are 0 on a flat area, so the result is the substitute value 1 and not 0.
    EXPECT_EQ(harmonisch(1, 2), 1);
    EXPECT_EQ(harmonisch(0, 0), 9);
}

TEST(KastenFilter005, ZeroDivisorsReturnTheInputAndUnitWeightsGiveTheBoxMean)
{
    TestBild ein(9, 11);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 4); });
    for (int n : {1, 2, 3})
    {
        // A divisor of 0 selects the input pixel instead of a quotient, so the unit weights have
        // no influence on this first call.
        TestBild null(9, 11, 0), eins(9, 11, 1), aus(9, 11, 7);
        KastenFilter005 filter;
        EXPECT_EQ(filter.StartGewichtet(n, ein, aus, null, eins), 1);
        EXPECT_EQ(aus.Werte(), ein.Werte()) << n;
        // Dividing by the window area, 9, 25 or 49, turns the weighted sum into a mean that has to
        // match the plain box filter, borders included.
        TestBild teiler(9, 11, static_cast<std::uint16_t>((2 * n + 1) * (2 * n + 1)));
        TestBild box(9, 11);
        ASSERT_EQ(KastenFilter000().Start(n, ein, box), 0);
        // Success is 1 here, while KastenFilter000 reports it as 0.
        EXPECT_EQ(filter.StartGewichtet(n, ein, aus, teiler, eins), 1);
        EXPECT_EQ(aus.Werte(), box.Werte()) << n;
    }
}

TEST(KastenFilter005, WeightsAndDivisorsPerPixelIn64Bits)
{
    // Full-scale input and weights over a 5 x 5 window: 25 x 65535^2 needs 64 bits.
    TestBild ein(7, 7, 65535), gewicht(7, 7, 65535), teiler(7, 7, 65535), aus(7, 7);
    teiler(3, 3) = 65535;
    teiler(2, 2) = 1;
    KastenFilter005 filter;
    EXPECT_EQ(filter.StartGewichtet(2, ein, aus, teiler, gewicht), 1);
    EXPECT_EQ(aus(3, 3), 65535);   // 25 x 65535 x 65535 / 65535 saturates
    EXPECT_EQ(aus(2, 2), 65535);
    // A weight of 2 at one pixel, reflected into its neighbours' windows.
    TestBild eins(7, 7, 1), g(7, 7, 1), d(7, 7, 1), o(7, 7);
    g(0, 0) = 3;
    EXPECT_EQ(filter.StartGewichtet(1, eins, o, d, g), 1);
    // Window of (0, 0) mirrored: pixel (0, 0) once, so 8 ones + 3.
    EXPECT_EQ(o(0, 0), 11);
    // The window of (1, 1) covers rows and columns 0 to 2 and so holds the weight 3 once. The
    // window of (2, 2) starts at 1 and misses it, leaving nine ones.
    EXPECT_EQ(o(1, 1), 11);
    EXPECT_EQ(o(2, 2), 9);
}

TEST(KastenFilter005, ThrowsBeforeWriting)
{
    struct Fall
    {
        int n, teilerSpalten, gewichtZeilen, code;
    };
    // Code 8 stands for a divisor or weight image of the wrong size, code 7 for an unusable n. n =
    // 3 is refused on 7 x 7 although its window would just fit.
    for (const Fall& f : {Fall{1, 8, 7, 8}, Fall{1, 7, 6, 8}, Fall{0, 7, 7, 7}, Fall{3, 7, 7, 7}})
    {
        TestBild ein(7, 7, 5), aus(7, 7, 9), teiler(7, f.teilerSpalten, 1), gewicht(f.gewichtZeilen, 7, 1);
        KastenFilter005 filter;
        try
        {
            filter.StartGewichtet(f.n, ein, aus, teiler, gewicht);
            // Records a failure without leaving the block, so the output is still compared when no
            // exception comes.
            ADD_FAILURE() << "nothing thrown";
        }
        catch (int code)
        {
            EXPECT_EQ(code, f.code);
        }
        // The output has to be untouched on each of these paths, which requires the checks to come
        // before the first write.
        EXPECT_EQ(aus.Werte(), TestBild(7, 7, 9).Werte());
    }
}

} // namespace
