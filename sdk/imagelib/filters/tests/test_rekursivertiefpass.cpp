/*
 * Checks the recursive low-pass kernels against a second, plain calculation of the same rules and
 * pins the tables they read. Regel works out the expected input, reference and weight of one
 * pixel; AlleKerne lists the kernels with the variant and output form Regel needs, and Fest and
 * Adaptiv bring them to one signature for the parameterised tests. The state sits in the
 * RekursiverTiefpass object and has an order: Init sets the parameters and the tables T and W,
 * after which InitGewichtsbild supplies R for the adaptive kernels and ErzeugeDaempfungsLut the
 * table for the damped ones.
 */
#include "filters/rekursivertiefpass.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace filters_rekursivertiefpass {

// The facade's defaults: N 12, S 6, a 32, B 6, C 1, D 6.
struct TiefpassFixture : ::testing::Test
{
    void SetUp() override
    {
        // The arguments run N, B, C, D, S, not in the order of the list above. The damping table
        // comes second because it belongs to the F that these parameters give, here 2^(12 - 6 + 6)
        // = 4096.
        ASSERT_EQ(tp.Init(12, 6, 1, 6, 6), 0);
        ASSERT_EQ(tp.ErzeugeDaempfungsLut(), 0);
    }
    RekursiverTiefpass tp;
};

TEST_F(TiefpassFixture, TablesAndWeightSequence)
{
    EXPECT_EQ(tp.T[4095], 511);
    EXPECT_EQ(tp.W[4095], 8);
    EXPECT_EQ(tp.T[1024], 256);
    EXPECT_EQ(tp.W[1024], 16);
    EXPECT_EQ(tp.T[10], 64);
    EXPECT_EQ(tp.W[10], 64);
    // Below index 64 the threshold is held at 64, where the root would give only 25 for index 10,
    // so the formula is checked from 64 on. The product bound keeps F - t * W above zero for t <
    // T; at index 1024 it is met exactly, 256 * 16 = 4096.
    for (int i = 64; i < 4096; i += 37) {
        ASSERT_EQ(tp.T[i], static_cast<int>(std::floor(std::sqrt(double(i)) / 8.0 * 64))) << i;
        ASSERT_LE(tp.T[i] * tp.W[i], 4096) << i;
    }
    TestBild gewicht(2, 3, 0);
    ASSERT_EQ(tp.InitGewichtsbild(gewicht), 0);
    EXPECT_EQ(gewicht.Werte(), std::vector<std::uint16_t>(6, 32));
    // R maps the weight just used to the next one. The pinned entries fit 4096 / (128 - w) rounded
    // down: w = 32 gives 42, 42 gives 47, and 63 maps to itself, so the weight stops growing
    // there.
    EXPECT_EQ(tp.R[0], 32);
    EXPECT_EQ(tp.R[32], 42);
    EXPECT_EQ(tp.R[42], 47);
    EXPECT_EQ(tp.R[47], 50);
    EXPECT_EQ(tp.R[63], 63);
    EXPECT_EQ(tp.D2, 6);
}

TEST_F(TiefpassFixture, InitRefusesUnsafeParametersAndKeepsTheTables)
{
    const std::int32_t* t = tp.T;
    // The fourth argument 18 and the pair B = 0, D = 12 both lead to a shift L of 24. B = 0 alone
    // is no reason to refuse: the 64-bit test below uses it with D = 4, and N = 16 too.
    for (auto p : {std::array{17, 6, 1, 6, 6}, std::array{12, 6, 1, 18, 6}, std::array{12, 6, 1, 6, 0},
                   std::array{12, 6, 1, 6, 16}, std::array{12, 13, 1, 6, 6}, std::array{12, 0, 1, 12, 6},
                   std::array{4, 2, 1, 6, 6}, std::array{12, 6, 0, 6, 6}})
        EXPECT_EQ(tp.Init(p[0], p[1], p[2], p[3], p[4]), 1) << p[0] << " " << p[1] << " " << p[2] << " " << p[3];
    // An unchanged pointer and unchanged entries show that a refused Init leaves the object usable
    // with its former parameters.
    EXPECT_EQ(tp.T, t);
    EXPECT_EQ(tp.N, 12);
    EXPECT_EQ(tp.T[4095], 511);
}

TEST_F(TiefpassFixture, VariantZeroBlendsBelowTheThreshold)
{
    TestBild ref(1, 4), ein(1, 4);
    // (r, x): the worked example, equal values, a difference at the threshold T[1000] = 252.
    const int r[4] = {1000, 1024, 1000, 1000}, x[4] = {1128, 1024, 1252, 1251};
    for (int i = 0; i < 4; ++i) {
        ref(0, i) = static_cast<std::uint16_t>(r[i]);
        ein(0, i) = static_cast<std::uint16_t>(x[i]);
    }
    ASSERT_EQ(tp.T[1000], 252);
    ASSERT_EQ(TiefpassSchrittReferenzwert(&tp, 32, &ref.bild, &ein.bild), 0);
    // t = 128 and W[1000] = 16 give w = (32 * (4096 - 2048)) >> 12 = 16, so the result is (1128 *
    // 48 + 1000 * 16) >> 6 = 1096.
    EXPECT_EQ(ein(0, 0), 1096);
    EXPECT_EQ(ein(0, 1), 1024);
    EXPECT_EQ(ein(0, 2), 1252) << "t = T is not blended";
    // One below the threshold the weight has already faded out: 32 * 80 = 2560, and shifting by 12
    // leaves 0. The pixel keeps 1251, so there is no jump at t = T.
    const long long w = (32LL * (4096 - 251 * 16)) >> 12;
    EXPECT_EQ(ein(0, 3), (1251 * (64 - w) + 1000 * w) >> 6);
    EXPECT_EQ(ref(0, 0), 1000) << "input form leaves the reference";
}

// Straight from the rules: variant, form, a, weight pixel.
struct Erwartung
{
    int ein, ref, gewicht;
};

// Variants 0 to 3 weight with the fixed strength a, 4 and 5 with the weight pixel m. Form 0 puts
// the result into the input, 1 into the reference, 2 into both.
Erwartung Regel(const RekursiverTiefpass& tp, int variante, int form, int a, int rRoh, int xRoh, int m)
{
    const int M = (1 << tp.N) - 1, L = tp.N - tp.B + tp.D2, A = 1 << tp.S;
    const long long F = 1LL << L;
    const int r = std::min(rRoh, M), x = std::min(xRoh, M), t = std::abs(r - x);
    const int k = variante == 0 ? r : variante == 1 ? x : (r + x) >> 1;
    // No blend: the input keeps its raw value even above M, while a written reference takes the
    // clipped one. The adaptive weight falls back to the start of its sequence.
    if (t >= tp.T[k])
        return {xRoh, form == 0 ? rRoh : x, variante >= 4 ? tp.R[0] : m};
    // Since t < T and T * W <= F, tw stays below F, which also bounds the index into the damping
    // table.
    const long long tw = static_cast<long long>(t) * tp.W[k];
    long long w = variante == 4   ? ((F - tw) * m) >> L
                  : variante == 5 ? (F / 2 + (F - tp.daempfungsTabelle[tw]) * m) >> L
                                  : (a * (F - tw)) >> L;
    long long y = std::clamp<long long>((x * (A - w) + r * w) >> tp.S, 0, M);
    // The second step measures the first result against x and pulls it back towards x. With x =
    // 1128, y = 1094 and w2 = 28 it gives (1094 * 28 + 1128 * 36) >> 6 = 1113.
    if (variante == 3) {
        const int t2 = std::abs(static_cast<int>(y) - x), k2 = (x + static_cast<int>(y)) >> 1;
        if (t2 < tp.T[k2]) {
            const long long w2 = (a * (F - static_cast<long long>(t2) * tp.W[k2])) >> L;
            y = std::clamp<long long>((y * w2 + x * (A - w2)) >> tp.S, 0, M);
        }
    }
    // The cap at A - 1 keeps the index within the sequence, whose last entry is R[63] for S = 6.
    return {form == 1 ? xRoh : static_cast<int>(y), form == 0 ? rRoh : static_cast<int>(y),
            variante >= 4 ? tp.R[std::min<long long>(w, A - 1)] : m};
}

using Kern = std::function<int(RekursiverTiefpass*, int, I2Matrix*, I2Matrix*, I2Matrix*)>;

struct KernFall
{
    std::string name;
    int variante;
    int form;
    Kern kern;
};

// GoogleTest finds this overload through the namespace of KernFall and prints the kernel's name in
// failure messages.
void PrintTo(const KernFall& f, std::ostream* aus) { *aus << f.name; }

// Drops the weight image, so Regel's expected weight for these kernels is the unchanged m.
template <class F>
Kern Fest(F f)
{
    return [f](RekursiverTiefpass* tp, int a, I2Matrix*, I2Matrix* r, I2Matrix* e) { return f(tp, a, r, e); };
}
// Drops a instead: the adaptive kernels take their strength from the weight image.
template <class F>
Kern Adaptiv(F f)
{
    return [f](RekursiverTiefpass* tp, int, I2Matrix* g, I2Matrix* r, I2Matrix* e) { return f(tp, g, r, e); };
}

std::vector<KernFall> AlleKerne()
{
    return {
        {"ReferenzwertEingang", 0, 0, Fest(TiefpassSchrittReferenzwert)},
        {"ReferenzwertReferenz", 0, 1, Fest(TiefpassSchrittReferenzwertInReferenz)},
        {"ReferenzwertBeide", 0, 2, Fest(TiefpassSchrittReferenzwertInBeide)},
        {"EingangswertEingang", 1, 0, Fest(TiefpassSchrittEingangswert)},
        {"EingangswertReferenz", 1, 1, Fest(TiefpassSchrittEingangswertInReferenz)},
        {"EingangswertBeide", 1, 2, Fest(TiefpassSchrittEingangswertInBeide)},
        {"MittelwertEingang", 2, 0, Fest(TiefpassSchrittMittelwert)},
        {"MittelwertReferenz", 2, 1, Fest(TiefpassSchrittMittelwertInReferenz)},
        {"MittelwertBeide", 2, 2, Fest(TiefpassSchrittMittelwertInBeide)},
        {"ZweistufigEingang", 3, 0, Fest(TiefpassSchrittZweistufig)},
        {"ZweistufigReferenz", 3, 1, Fest(TiefpassSchrittZweistufigInReferenz)},
        {"ZweistufigBeide", 3, 2, Fest(TiefpassSchrittZweistufigInBeide)},
        {"AdaptivEingang", 4, 0, Adaptiv(TiefpassSchrittAdaptiv)},
        {"AdaptivReferenz", 4, 1, Adaptiv(TiefpassSchrittAdaptivInReferenz)},
        {"AdaptivBeide", 4, 2, Adaptiv(TiefpassSchrittAdaptivInBeide)},
        {"AdaptivGedaempftEingang", 5, 0, Adaptiv(TiefpassSchrittAdaptivGedaempft)},
        {"AdaptivGedaempftReferenz", 5, 1, Adaptiv(TiefpassSchrittAdaptivGedaempftInReferenz)},
        {"AdaptivGedaempftBeide", 5, 2, Adaptiv(TiefpassSchrittAdaptivGedaempftInBeide)},
    };
}

class TiefpassKernTest : public ::testing::TestWithParam<KernFall>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(tp.Init(12, 6, 1, 6, 6), 0);
        ASSERT_EQ(tp.ErzeugeDaempfungsLut(), 0);
    }
    RekursiverTiefpass tp;
};

// Random 16-bit data (values above M = 4095 included), random weights of the sequence.
TEST_P(TiefpassKernTest, MatchesTheRuleOnRandomFrames)
{
    const KernFall& fall = GetParam();
    constexpr int h = 9, w = 13;
    // The seed differs for each pair of variant and form and is fixed, so a failing frame can be
    // reproduced.
    std::mt19937 z(fall.variante * 3 + fall.form);
    TestBild ref(h, w), ein(h, w), gew(h, w);
    ASSERT_EQ(tp.InitGewichtsbild(gew), 0);
    ref.Fuelle([&](int, int) { return static_cast<int>(z() % 4600); });
    // About a quarter of the pixels are arbitrary 16-bit values, mostly far from the reference;
    // the others lie within 150 of it. Both the blending and the rejecting branch are thus
    // reached.
    ein.Fuelle([&](int r, int c) {
        const int basis = ref(r, c);
        return z() % 4 == 0 ? static_cast<int>(z() % 65536) : std::clamp(basis + static_cast<int>(z() % 300) - 150, 0, 65535);
    });
    gew.Fuelle([&](int, int) { return tp.R[z() % 64]; });
    const TestBild ref0(ref), ein0(ein), gew0(gew);
    ASSERT_EQ(fall.kern(&tp, 32, &gew.bild, &ref.bild, &ein.bild), 0);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const Erwartung e = Regel(tp, fall.variante, fall.form, 32, ref0(r, c), ein0(r, c), gew0(r, c));
            ASSERT_EQ(ein(r, c), e.ein) << r << "," << c;
            ASSERT_EQ(ref(r, c), e.ref) << r << "," << c;
            ASSERT_EQ(gew(r, c), e.gewicht) << r << "," << c;
            // A changed input pixel was blended and therefore clamped to M; an unchanged one may
            // still exceed it.
            if (fall.form != 1 && ein0(r, c) != ein(r, c)) {
                ASSERT_LE(ein(r, c), 4095);
            }
        }
}

TEST_P(TiefpassKernTest, EqualFramesStayAndMismatchesChangeNothing)
{
    const KernFall& fall = GetParam();
    TestBild ref(3, 4), ein(3, 4), gew(3, 4);
    tp.InitGewichtsbild(gew);
    ref.Fuelle([](int r, int c) { return 500 * r + 40 * c; });
    ein.Fuelle([](int r, int c) { return 500 * r + 40 * c; });
    ASSERT_EQ(fall.kern(&tp, 32, &gew.bild, &ref.bild, &ein.bild), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(ref(r, c), 500 * r + 40 * c);
            EXPECT_EQ(ein(r, c), 500 * r + 40 * c);
        }
    // 4 x 3 holds as many pixels as 3 x 4, so comparing the pixel count alone would not catch
    // this.
    TestBild anders(4, 3, 9);
    const TestBild vorher(ref);
    EXPECT_EQ(fall.kern(&tp, 32, &gew.bild, &ref.bild, &anders.bild), -1);
    EXPECT_EQ(ref.Werte(), vorher.Werte());
    EXPECT_EQ(anders.Werte(), std::vector<std::uint16_t>(12, 9));
    if (fall.variante >= 4) {
        TestBild gewAnders(2, 4, 1);
        EXPECT_EQ(fall.kern(&tp, 32, &gewAnders.bild, &ref.bild, &ein.bild), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Alle, TiefpassKernTest, ::testing::ValuesIn(AlleKerne()),
                         [](const auto& info) { return info.param.name; });

TEST(TiefpassTest, AdaptiveWeightsWalkTheSequenceOnAStaticScene)
{
    RekursiverTiefpass tp;
    ASSERT_EQ(tp.Init(12, 6, 1, 6, 6), 0);
    TestBild ref(2, 2, 2000), ein(2, 2, 2000), gew(2, 2);
    // No weight sequence yet: refused.
    EXPECT_EQ(TiefpassSchrittAdaptiv(&tp, &gew.bild, &ref.bild, &ein.bild), -1);
    // Nor a damping table.
    ASSERT_EQ(tp.InitGewichtsbild(gew), 0);
    EXPECT_EQ(TiefpassSchrittAdaptivGedaempft(&tp, &gew.bild, &ref.bild, &ein.bild), -1);
    std::vector<int> folge{gew(0, 0)};
    // With equal frames t is 0 and w equals the weight pixel, so each call moves it exactly one
    // step along R.
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(TiefpassSchrittAdaptiv(&tp, &gew.bild, &ref.bild, &ein.bild), 0);
        folge.push_back(gew(0, 0));
    }
    EXPECT_EQ(std::vector<int>(folge.begin(), folge.begin() + 5), (std::vector<int>{32, 42, 47, 50, 52}));
    EXPECT_EQ(folge.back(), 63);
    // A sequence built for another S no longer serves.
    ASSERT_EQ(tp.Init(12, 6, 1, 6, 7), 0);
    EXPECT_EQ(TiefpassSchrittAdaptiv(&tp, &gew.bild, &ref.bild, &ein.bild), -1);
    // Nor a damping table for another F.
    ASSERT_EQ(tp.Init(12, 6, 1, 6, 6), 0);
    ASSERT_EQ(tp.ErzeugeDaempfungsLut(), 0);
    ASSERT_EQ(tp.Init(12, 5, 1, 6, 6), 0);
    EXPECT_EQ(TiefpassSchrittAdaptivGedaempft(&tp, &gew.bild, &ref.bild, &ein.bild), -1);
}

TEST(TiefpassTest, LargeStrengthIsComputedIn64Bits)
{
    RekursiverTiefpass tp;
    ASSERT_EQ(tp.Init(16, 0, 1, 4, 6), 0);  // F = 2^20
    TestBild ref(1, 1, 30000), ein(1, 1, 30010);
    const int a = 1 << 20;
    ASSERT_EQ(TiefpassSchrittReferenzwert(&tp, a, &ref.bild, &ein.bild), 0);
    const long long t = 10, F = 1LL << 20;
    // a * F reaches 2^40 here. The blend below equals 30010 * 64 - 10 * w, which is negative once
    // w passes 192064, so the clamp at 0 decides the result.
    const long long w = (static_cast<long long>(a) * (F - t * tp.W[30000])) >> 20;
    EXPECT_EQ(ein(0, 0), std::clamp<long long>((30010 * (64 - w) + 30000 * w) >> 6, 0, 65535));
}

TEST(TiefpassTest, StandardValuesDescribeAFreshObject)
{
    RekursiverTiefpass tp;
    EXPECT_EQ(tp.N, 14);
    EXPECT_EQ(tp.D2, 4);
    // Index 15 still lies on the flat start of the table; the root formula would give 991 there.
    EXPECT_EQ(tp.T[15], 1024);
    EXPECT_EQ(tp.T[16384 - 1], static_cast<int>(std::floor(std::sqrt(16383.0) * 0.25 * 1024)));
    EXPECT_EQ(tp.W[100], static_cast<int>(std::floor(4 / std::sqrt(100.0) * 16)));
    EXPECT_EQ(tp.R, nullptr);
}

}  // namespace
