// Double columns in RGB planes: a grey area is restored in all planes, the ratio transfer
// skips the pair's other pixel, edges, sizes and random lists.
#include "defects/rgbblemishdskorrektur000.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace defects_rgbblemishdskorrektur
{

struct Variante
{
    const char* name;
    // A factory is stored instead of an object because ValuesIn copies its parameters and a
    // unique_ptr cannot be copied.
    std::function<std::unique_ptr<RGBBlemishDSKorrektur000>()> erzeuge;
};

const Variante kVarianten[] = {
    {"DS000", [] { return std::make_unique<RGBBlemishDSKorrektur000>(); }},
    {"DS003", [] { return std::make_unique<RGBBlemishDSKorrektur003>(); }},
};

class JedeDS : public ::testing::TestWithParam<Variante>
{
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam already works in
    // this initialiser, and each test starts with a new object.
    std::unique_ptr<RGBBlemishDSKorrektur000> k = GetParam().erzeuge();
};

TEST_P(JedeDS, DoubleColumnOnGreyComesBackWithinOneUnit)
{
    TestEbenen e(40, 40, 900);
    for (auto& b : e.ebene)
        for (int r = 10; r <= 25; ++r) {
            // One column is far too bright and the other far too dark. Using either as a neighbour
            // of the other would pull the result well away from 900.
            b(r, 15) = 4000;
            b(r, 16) = 30;
        }
    CBlemishPixel2 liste(10);
    // The arguments are column, first row and last row. Only the left column 15 is named; its
    // partner 16 is implied.
    liste.doubleColumns.Add(15, 10, 25);
    liste.doubleColumnCount = 1;
    // Success is 1 here, not 0.
    ASSERT_EQ(k->Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 1);
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c)
                EXPECT_LE(std::abs(e.ebene[p](r, c) - 900), 1) << p << " " << r << " " << c;
}

TEST_P(JedeDS, EdgesSizesAndRandomListsAreSafe)
{
    TestEbenen e(40, 40, 900);
    for (auto& b : e.ebene)
        for (int r = 2; r <= 30; ++r)
            b(r, 5) = b(r, 6) = 4000;
    CBlemishPixel2 liste(10);
    liste.doubleColumns.Add(5, 2, 30);  // column nearer to the edge than the margin of 9
    liste.doubleColumnCount = 1;
    // A column that is skipped at the edge is no error: Start still returns 1, and the pixel
    // checked next keeps its 4000.
    ASSERT_EQ(k->Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 1);
    EXPECT_EQ(e.ebene[1](20, 5), 4000);
    TestBild klein(40, 39);
    EXPECT_EQ(k->Start(e.ebene[0], klein, e.ebene[2], liste), 8);

    std::mt19937 zufall(804);
    for (int runde = 0; runde < 25; ++runde) {
        TestEbenen z(1 + static_cast<int>(zufall() % 40), 1 + static_cast<int>(zufall() % 40));
        for (auto& b : z.ebene)
            b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        CBlemishPixel2 l(10);
        // All three values are drawn independently from -10 to 49, so columns outside the plane
        // and ranges whose last row precedes the first both occur.
        for (int n = 0; n < 6; ++n)
            l.doubleColumns.Add(static_cast<int>(zufall() % 60) - 10, static_cast<int>(zufall() % 60) - 10,
                                static_cast<int>(zufall() % 60) - 10);
        l.doubleColumnCount = 6;
        // The same object serves every round, so nothing it keeps from one image size may affect
        // the next.
        EXPECT_EQ(k->Start(z.ebene[0], z.ebene[1], z.ebene[2], l), 1);
    }
}

// The generator turns the variant's name into the test name, so a failure shows DS000 or DS003
// instead of an index.
INSTANTIATE_TEST_SUITE_P(RGBBlemishDSKorrektur, JedeDS, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

TEST(RGBBlemishDSKorrektur000, RatioTransferReadsAroundThePairAndCountsZerosAsOne)
{
    RGBBlemishDSKorrektur000 k;
    // Left pixel at index 2 along step 1: neighbours -1 and +2; the pair's right pixel (+1)
    // holds garbage that must not count.
    const std::uint16_t ref[6] = {0, 0, 600, 9999, 0, 0};
    const std::uint16_t andere[6] = {0, 100, 0, 50000, 300, 0};
    EXPECT_EQ(k.Verhaeltnisuebertragung(ref + 2, andere + 2, 1, 2), 0x3fff);  // 400 / 2 x 600, clipped
    k.maximum = 0xffff;
    // The unclipped value is 120000, which exceeds the raised limit too, so the result follows
    // maximum exactly.
    EXPECT_EQ(k.Verhaeltnisuebertragung(ref + 2, andere + 2, 1, 2), 65535);
    const std::uint16_t ref2[6] = {0, 200, 600, 9999, 200, 0};
    // This case stays below the limit and so shows the neighbours used: reading +1 instead of +2
    // would give 50100 / 10199 x 600, about 2947.
    EXPECT_EQ(k.Verhaeltnisuebertragung(ref2 + 2, andere + 2, 1, 2), 600);  // 400 / 400 x 600
}

}  // namespace
