/*
 * Checks the image doubler against a slow reference that computes each output pixel from its
 * source neighbours. The reference takes row- and column-smoothed copies made with
 * GaussZeilenFilter000, so a change to that filter or to the doubler's own smoothing shows up as a
 * difference. Gain and shift go in through SetzePrm before Start; tests that skip it rely on the
 * settings of a new object. Further tests work with small images whose results can be checked by
 * hand, with clipping, and with output sizes other than exactly double.
 */
#include "core/bildverdopplung000.h"

#include "core/gausszeilenfilter000.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <random>

namespace core_bildverdopplung000 {

// The full 2x result straight from the rules, over smoothed copies r and c.
TestBild Referenz(const TestBild& p, const TestBild& R, const TestBild& C, int g, int s, int maximum)
{
    const int h = p.bild.rows, w = p.bild.columns;
    TestBild o(2 * h, 2 * w);
    // Takes long long because a gain of 1 << 20 times a 14-bit difference does not fit in 32 bits.
    const auto clip = [maximum](long long v) { return static_cast<int>(std::min<long long>(std::max(v, 0LL), maximum)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = p(y, x);
            // The last row and column lack a neighbour to pair with, so they get plain averages
            // without detail. In the last row both output rows come out alike, in the last column
            // both output columns.
            if (y == h - 1 || x == w - 1) {
                const int rechts = x < w - 1 ? (a + p(y, x + 1)) >> 1 : a;
                const int unten = y < h - 1 ? (a + p(y + 1, x)) >> 1 : a;
                o(2 * y, 2 * x) = a;
                o(2 * y, 2 * x + 1) = y == h - 1 ? rechts : a;
                o(2 * y + 1, 2 * x) = y == h - 1 ? a : unten;
                o(2 * y + 1, 2 * x + 1) = y == h - 1 ? rechts : unten;
                continue;
            }
            const int b = p(y, x + 1), c = p(y + 1, x), d = p(y + 1, x + 1);
            // Adds the gap between the plain mean m and the smoothed mean m2, scaled by gain and
            // shift. The right shift comes after the product and rounds negative values down.
            const auto det = [&](int m, int m2) { return m + ((static_cast<long long>(g) * (m - m2)) >> s); };
            o(2 * y, 2 * x) = a;
            o(2 * y, 2 * x + 1) = clip(det((a + b) >> 1, (R(y, x) + R(y, x + 1)) >> 1));
            o(2 * y + 1, 2 * x) = clip(det((a + c) >> 1, (C(y, x) + C(y + 1, x)) >> 1));
            const int S = a + b + c + d;
            // Eight smoothed values stand against the four pixels counted twice, so a flat area
            // gives 2 * S - Q = 0 and no detail. Dividing that by 4 rather than 8 gives the centre
            // pixel twice the mean difference.
            const int Q = R(y, x) + R(y, x + 1) + R(y + 1, x) + R(y + 1, x + 1) + C(y, x) + C(y, x + 1) + C(y + 1, x) +
                          C(y + 1, x + 1);
            o(2 * y + 1, 2 * x + 1) = clip(((2 * S) >> 3) + ((static_cast<long long>(g) * ((2 * S - Q) >> 2)) >> s));
        }
    return o;
}

TestBild Zufall(int h, int w, int maximum, unsigned saat)
{
    TestBild b(h, w);
    std::mt19937 z(saat);
    b.Fuelle([&](int, int) { return static_cast<int>(z() % (maximum + 1)); });
    return b;
}

struct Fall
{
    int gain;
    int shift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall.
void PrintTo(const Fall& f, std::ostream* aus) { *aus << "gain " << f.gain << " shift " << f.shift; }

class BildVerdopplung000Test : public ::testing::TestWithParam<Fall> {};

TEST_P(BildVerdopplung000Test, MatchesTheRulesOverTheRowFilteredCopies)
{
    const TestBild ein = Zufall(7, 9, 0x3fff, 5);
    TestBild R(7, 9), C(7, 9);
    GaussZeilenFilter000 f;
    f.StartZeilen(1, &ein.bild, &R.bild);
    f.StartSpalten(1, &ein.bild, &C.bild);
    const Fall fall = GetParam();
    TestBild aus(14, 18, 1);
    BildVerdopplung000 v;
    const std::int32_t prm[2] = {fall.gain, fall.shift};
    EXPECT_EQ(v.SetzePrm(prm), 1);
    ASSERT_EQ(v.Start(0x3fff, &ein.bild, &aus.bild), 0);
    // The shift is masked to 5 bits.
    EXPECT_EQ(aus.Werte(), Referenz(ein, R, C, fall.gain, fall.shift & 31, 0x3fff).Werte());
}

// Shift 33 must act as 1, and the gain of 1 << 20 drives the detail term past 32 bits.
INSTANTIATE_TEST_SUITE_P(GainShift, BildVerdopplung000Test,
                         ::testing::Values(Fall{0, 0}, Fall{1, 0}, Fall{3, 1}, Fall{-2, 0}, Fall{1, 33}, Fall{1 << 20, 0}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign and must be unique. Gain -2
                             // becomes "Gain0Negative", so a second negative gain with the same
                             // shift would clash.
                             return "Gain" + std::to_string(info.param.gain < 0 ? 0 : info.param.gain) +
                                    (info.param.gain < 0 ? "Negative" : "") + "Shift" + std::to_string(info.param.shift);
                         });

TEST(BildVerdopplung000Test, GainZeroIsThePlainDoublingAndConstantsStay)
{
    TestBild ein(2, 2);
    ein.Fuelle([](int r, int c) { return 100 * (2 * r + c) + 1; });  // 1 101 / 201 301
    TestBild aus(4, 4);
    BildVerdopplung000 v;
    const std::int32_t null[2] = {0, 0};
    v.SetzePrm(null);
    ASSERT_EQ(v.Start(0x3fff, &ein.bild, &aus.bild), 0);
    // 604 >> 2 is 151, the mean of the four source pixels.
    EXPECT_EQ(aus(1, 1), (1 + 101 + 201 + 301) >> 2);
    EXPECT_EQ(aus(0, 1), 51);
    EXPECT_EQ(aus(1, 0), 101);
    std::int32_t prm[2];
    v.HolePrm(prm);
    EXPECT_EQ(prm[0], 0);

    TestBild konstant(5, 6, 777), gross(10, 12);
    BildVerdopplung000 eins;
    ASSERT_EQ(eins.Start(0x3fff, &konstant.bild, &gross.bild), 0);
    // No gain is set here: on a constant image the smoothed and plain means agree, so the detail
    // is 0.
    EXPECT_EQ(gross.Werte(), std::vector<std::uint16_t>(120, 777));
}

TEST(BildVerdopplung000Test, BrightPixelOvershootsAndIsClipped)
{
    TestBild ein(5, 5, 0);
    ein(2, 2) = 1000;
    TestBild aus(10, 10);
    BildVerdopplung000 v;
    // Without SetzePrm the expected values correspond to gain 1 and shift 0. Source pixels are
    // copied as they are, even above the maximum of 600; the limit applies to interpolated ones.
    ASSERT_EQ(v.Start(600, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus(4, 4), 1000) << "copied, not clipped";
    EXPECT_EQ(aus(4, 5), 600) << "500 + (500 - 375) clipped";
    EXPECT_EQ(aus(4, 7), 0) << "0 + (0 - 125) clipped";
}

TEST(BildVerdopplung000Test, SmallerOutputsGetTheirPartAndLargerAreRefused)
{
    const TestBild ein = Zufall(6, 5, 4000, 9);
    TestBild voll(12, 10);
    BildVerdopplung000 v;
    ASSERT_EQ(v.Start(0x3fff, &ein.bild, &voll.bild), 0);
    // Odd sizes cut through a 2 x 2 output block, so the edge has to be written partially.
    TestBild teil(7, 9, 3);
    ASSERT_EQ(v.Start(0x3fff, &ein.bild, &teil.bild), 0);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 9; ++c)
            ASSERT_EQ(teil(r, c), voll(r, c)) << r << "," << c;

    // A 2 x 2 source (too small to smooth) into 3 x 3: the top-left of the full 4 x 4.
    TestBild klein(2, 2);
    klein.Fuelle([](int r, int c) { return 1000 * (r + 1) + 10 * c; });
    TestBild k4(4, 4), k3(3, 3);
    ASSERT_EQ(v.Start(0x3fff, &klein.bild, &k4.bild), 0);
    ASSERT_EQ(v.Start(0x3fff, &klein.bild, &k3.bild), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(k3(r, c), k4(r, c));

    // One column too many, then one row too many; the fill value 5 shows that a refused call
    // writes nothing.
    for (auto [r, c] : {std::pair{12, 11}, std::pair{13, 10}}) {
        TestBild zuGross(r, c, 5);
        EXPECT_EQ(v.Start(0x3fff, &ein.bild, &zuGross.bild), -1);
        EXPECT_EQ(zuGross.Werte(), std::vector<std::uint16_t>(static_cast<std::size_t>(r) * c, 5));
    }
}

}  // namespace
