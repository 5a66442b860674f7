/*
 * Checks the lookup table generators and the functions that reshape, invert and apply such tables.
 * A table for count n has n + 1 entries, and the tests fill buffers with marker values to see
 * which entries a call writes. Generators are compared with hand-computed entries or with their
 * formula repeated in the test, the reshaping functions with short tables written out in full. A
 * result of 0 means done and 1 means refused, and a refused call must leave the table as it was.
 */
#include "core/kurven.h"
#include "filters/lutanwendung.h"
#include "filters/lutgeneratoren.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace filters_lutgeneratoren {

using Lut = std::vector<std::uint16_t>;

Lut Identitaet(int n)
{
    Lut l(n + 1);
    ErzeugeIdentitaetsLut(n, l.data());
    return l;
}

TEST(LutGeneratorenTest, GeneratorsMatchTheirFormulasAndNamedEntries)
{
    // One slot more than count 0x3fff needs; the marker 7 in it shows whether a generator writes
    // past count.
    Lut l(0x4000 + 1, 7);
    ASSERT_EQ(ErzeugeLogLut(0x3fff, l.data()), 0);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[1], 0);
    EXPECT_EQ(l[0x3fff], 0x3fff);
    EXPECT_EQ(l[0x4000], 7) << "count + 1 entries only";
    EXPECT_EQ(l[100], static_cast<std::uint16_t>(std::log(100.0) * 0x3fff / std::log(16383.0) + 0.5));

    ASSERT_EQ(ErzeugeExpLut(255, l.data()), 0);
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(l[255], 255);
    EXPECT_EQ(l[128], static_cast<std::uint16_t>(std::exp(128 * std::log(255.0) / 255) + 0.5));

    ASSERT_EQ(ErzeugeWurzelLut8(0x3fff, l.data()), 0);
    EXPECT_EQ(l[0x3fff], 255);
    EXPECT_EQ(*std::max_element(l.begin(), l.begin() + 0x4000), 255);
    // 255 x sqrt(4096 / 16383) is about 127.504, which rounds to 128.
    EXPECT_EQ(l[4096], 128);

    ASSERT_EQ(ErzeugeWurzelBitLut(30, l.data()), 0);
    // The steps fit the smallest b whose power of two reaches the rounded root: the root of 6
    // rounds to 2 and gives 1, that of 20 to 4 and gives 2, that of 21 to 5 and gives 3.
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(l[i], i <= 2 ? 0 : i <= 6 ? 1 : 2) << i;
    EXPECT_EQ(l[21], 3);

    ASSERT_EQ(ErzeugeGaussLut(10, l.data(), 1000.0, 2.0), 0);
    EXPECT_EQ(l[0], 1000);
    // 1000 x exp(-4 / 8) is about 606.5, rounded up to 607.
    EXPECT_EQ(l[2], 607);

    ASSERT_EQ(ErzeugePotenzLut(255, l.data(), 0.5), 0);
    // 255 x sqrt(64 / 255) is about 127.75, so 128.
    EXPECT_EQ(l[64], 128);
    EXPECT_EQ(l[255], 255);

    ASSERT_EQ(ErzeugePotenzLutAbsolut(100, l.data(), 2.0), 0);
    EXPECT_EQ(l[9], 81);
    EXPECT_EQ(l[11], 100) << "limited to count";

    Lut q(257, 9);
    ASSERT_EQ(ErzeugeQuadratLut8(1000, q.data()), 0);
    EXPECT_EQ(q[255], 1000);
    EXPECT_EQ(q[128], static_cast<std::uint16_t>(1000.0 * (128 / 255.0) * (128 / 255.0) + 0.5));
    EXPECT_EQ(q[256], 9) << "always 256 entries";

    // Unsaturated 16-bit storage: the Gauss amplitude may exceed 65535.
    ASSERT_EQ(ErzeugeGaussLut(0, l.data(), 70000.0, 1.0), 0);
    EXPECT_EQ(l[0], 70000 & 0xffff);
}

struct Refusal
{
    const char* name;
    // Takes count and table. Wrapping it in std::function lets a lambda with a fixed exponent
    // stand beside the plain generators.
    std::function<int(int, std::uint16_t*)> erzeuge;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Refusal& f, std::ostream* aus) { *aus << f.name; }

class LutRefusalTest : public ::testing::TestWithParam<Refusal> {};

// A negative count is not reported as an error: it returns 0, as an empty loop would, whereas 0
// and 1 return 1.
TEST_P(LutRefusalTest, CountZeroOrOneIsRefusedAndNegativeWritesNothing)
{
    for (int count : {0, 1}) {
        Lut l(4, 77);
        EXPECT_EQ(GetParam().erzeuge(count, l.data()), 1) << count;
        EXPECT_EQ(l, Lut(4, 77));
    }
    Lut l(4, 77);
    EXPECT_EQ(GetParam().erzeuge(-3, l.data()), 0);
    EXPECT_EQ(l, Lut(4, 77));
}

INSTANTIATE_TEST_SUITE_P(Generators, LutRefusalTest,
                         ::testing::Values(Refusal{"Exp", ErzeugeExpLut}, Refusal{"Log", ErzeugeLogLut},
                                           Refusal{"Potenz", [](int n, std::uint16_t* l) { return ErzeugePotenzLut(n, l, 0.5); }},
                                           Refusal{"Wurzel8", ErzeugeWurzelLut8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LutGeneratorenTest, NegativeCountChangesNothingAnywhere)
{
    Lut l(4, 5), b(4, 1), r(4, 9);
    EXPECT_EQ(ErzeugeIdentitaetsLut(-1, l.data()), 0);
    EXPECT_EQ(ErzwingeLutMonotonie(-1, 0, l.data()), 0);
    EXPECT_EQ(BegrenzeLutDurchKurve(-1, l.data(), b.data()), 0);
    EXPECT_EQ(InvertiereLut(-1, l.data(), b.data(), r.data()), 0);
    EXPECT_EQ(WendeLutAufEbeneAn(2, 2, l.data(), -1, b.data()), 0);
    EXPECT_EQ(l, Lut(4, 5));
    EXPECT_EQ(r, Lut(4, 9));
}

// Each result is the first index below count whose entry reaches the target, or count if there is
// none. In {0, 0, 2, 2, 4}, target 1 gives 2 and target 3 gives 4.
TEST(LutGeneratorenTest, InversionSearchesBelowCountAndYieldsCountWhenUnreached)
{
    const Lut id = Identitaet(300);
    Lut r(301);
    ASSERT_EQ(InvertiereLut(300, id.data(), id.data(), r.data()), 0);
    EXPECT_EQ(r, id);

    const Lut lut{0, 0, 2, 2, 4};
    const Lut ziele = Identitaet(4);
    Lut e(5, 99);
    ASSERT_EQ(InvertiereLut(4, lut.data(), ziele.data(), e.data()), 0);
    EXPECT_EQ(e, (Lut{0, 2, 2, 4, 4}));

    // Falling targets restart the search.
    const Lut fallend{4, 3, 2, 1, 0};
    // Target 3 runs to 4, yet the following target 2 must again find index 2.
    ASSERT_EQ(InvertiereLut(4, lut.data(), fallend.data(), e.data()), 0);
    EXPECT_EQ(e, (Lut{4, 4, 2, 2, 0}));
}

TEST(LutGeneratorenTest, MonotonyBoundingAndApplication)
{
    Lut l{5, 1, 3, 2, 9};
    ASSERT_EQ(ErzwingeLutMonotonie(4, 2, l.data()), 0);
    // From the pivot value 3 downwards, entries are cut to their right neighbour, so 5 becomes 1.
    // Upwards they are raised to their left neighbour, so 2 becomes 3, and 9 is limited to count
    // 4.
    EXPECT_EQ(l, (Lut{1, 1, 3, 3, 4}));
    Lut a{5, 1, 3, 2, 9}, b{5, 1, 3, 2, 9};
    ErzwingeLutMonotonie(4, 4, a.data());
    ErzwingeLutMonotonie(4, 40, b.data());
    EXPECT_EQ(a, b) << "a pivot beyond count acts as count";
    Lut c{0, 9, 3, 2, 1};
    ErzwingeLutMonotonie(4, -2, c.data());
    EXPECT_EQ(c, (Lut{0, 4, 4, 4, 4}));

    Lut g{0, 5, 1, 3};
    const Lut grenze{1, 1, 3, 0};
    ASSERT_EQ(BegrenzeLutDurchKurve(3, g.data(), grenze.data()), 0);
    // This is not a plain entrywise minimum: bound 1 cuts 5 to 1, but the last entry keeps its 3
    // although its bound is 0.
    EXPECT_EQ(g, (Lut{0, 1, 1, 3}));

    const Lut tab{10, 11, 12};
    Lut ebene{0, 1, 2, 3, 60000, 1};
    ASSERT_EQ(WendeLutAufEbeneAn(3, 2, ebene.data(), 2, tab.data()), 0);
    EXPECT_EQ(ebene, (Lut{10, 11, 12, 12, 12, 11}));
}

TEST(LutGeneratorenTest, StretchingSqueezesTheCurveIntoTheWindow)
{
    Lut l = Identitaet(255);
    ASSERT_EQ(StreckeLutAufBereich(0, 255, 255, l.data()), 0);
    EXPECT_EQ(l, Identitaet(255));

    ASSERT_EQ(StreckeLutAufBereich(100, 200, 255, l.data()), 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(l[i], 0) << i;
    // d = 50 x (255 / 100) = 127.4999... in double: 127 (the exact 127.5 would round to 128).
    EXPECT_EQ(l[150], 127);
    // 51 x 2.55 = 130.05 gives index 130, and the table stretched here is still the identity, so
    // index and value agree.
    EXPECT_EQ(l[151], 130);
    for (int i = 200; i <= 255; ++i)
        ASSERT_EQ(l[i], 255) << i;
    const Lut fest = l;
    // In turn: an empty window, a negative start, an end above count, and ends in the wrong order.
    for (auto [s, e] : {std::pair{7, 7}, std::pair{-1, 10}, std::pair{10, 256}, std::pair{20, 10}})
        EXPECT_EQ(StreckeLutAufBereich(s, e, 255, l.data()), 1) << s << " " << e;
    EXPECT_EQ(l, fest);
}

TEST(LutGeneratorenTest, TwoSegmentCurvesJoinAtTheKnee)
{
    Lut l(101, 1), a(101), b(101);
    ASSERT_EQ(ErzeugeDoppelBezierKurve(100, 40, 1.0f, 1.0f, 1.0f, l.data()), 0);
    ErzeugeBezierKurve(0, 40, 1.0f, 1.0f, 41, a.data());
    // Both segments write index 40: 41 points end there and 61 points begin there, which together
    // cover the 101 entries.
    ErzeugeBezierKurve(40, 100, 1.0f, 1.0f, 61, a.data() + 40);
    EXPECT_EQ(l, a);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[40], 40);
    EXPECT_EQ(l[100], 100);

    ASSERT_EQ(ErzeugeDoppelKnickKurve(100, 30, 0.5f, 2.0f, 0.5f, l.data()), 0);
    ErzeugeKnickKurve(0, 30, 0.5f, 2.0f, 31, b.data());
    // The middle parameter 2.0 belongs to the knee, so it ends the first segment and starts the
    // second.
    ErzeugeKnickKurve(30, 100, 2.0f, 0.5f, 71, b.data() + 30);
    EXPECT_EQ(l, b);

    const Lut fest = l;
    EXPECT_EQ(ErzeugeDoppelBezierKurve(100, 101, 1.0f, 1.0f, 1.0f, l.data()), 0);
    EXPECT_EQ(ErzeugeDoppelKnickKurve(100, -1, 1.0f, 1.0f, 1.0f, l.data()), 0);
    EXPECT_EQ(l, fest) << "k outside 0..n writes nothing";
}

}  // namespace
