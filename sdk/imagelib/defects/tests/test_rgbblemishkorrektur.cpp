// Defect correction of RGB planes: flat areas, the measure weighting, the colour position of
// 002, finite ratio transfers, refused sizes, edges and random lists.
#include "defects/farbposition.h"
#include "defects/rgbblemishkorrektur000.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace defects_rgbblemishkorrektur
{

struct Variante
{
    const char* name;
    // The return type is the base class, so the same test bodies run 000, 001 and 002 through one
    // pointer.
    std::function<std::unique_ptr<RGBBlemishKorrektur000>()> erzeuge;
};

const Variante kVarianten[] = {
    {"K000", [] { return std::make_unique<RGBBlemishKorrektur000>(); }},
    {"K001", [] { return std::make_unique<RGBBlemishKorrektur001>(); }},
    {"K002", [] { return std::make_unique<RGBBlemishKorrektur002>(); }},
};

class JedeKorrektur : public ::testing::TestWithParam<Variante>
{
protected:
    std::unique_ptr<RGBBlemishKorrektur000> k = GetParam().erzeuge();
    // GoogleTest builds a new fixture for each test, so the list is empty at the start and no
    // counts carry over.
    CBlemishPixel2 liste{100};
};

TEST_P(JedeKorrektur, DefectsOnAFlatGreyAreaTakeTheGreyValue)
{
    // 002 (phase 0) finds a defect in the plane of its colour position only, the others in
    // all three planes.
    const bool block = GetParam().name == std::string("K002");
    TestEbenen e(20, 20, 800);
    // For K002 the value goes only into the plane that variant corrects; spoiling the other two
    // would leave defects it never touches and fail the final check.
    auto defekt = [&](int r, int c, std::uint16_t v) {
        for (int p = 0; p < 3; ++p)
            if (!block || p == FarbPosition(0, r, c))
                e.ebene[p](r, c) = v;
    };
    // The point, the column and the row lie apart from each other, so each has undamaged grey
    // beside it. Bright and dark values are both used.
    defekt(8, 9, 5000);
    for (int r = 4; r <= 12; ++r)
        defekt(r, 14, 3);
    for (int c = 3; c <= 10; ++c)
        defekt(15, c, 9000);
    // The argument order differs by kind: a point is row, column; a column defect is column, first
    // row, last row; a row defect is row, first column, last column.
    liste.points.Add(8, 9);
    liste.pointCount = 1;
    liste.columnDefects.Add(14, 4, 12);
    liste.columnCount = 1;
    liste.rowDefects.Add(15, 3, 10);
    liste.rowCount = 1;
    ASSERT_EQ(k->Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 1);
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 20; ++c)
                EXPECT_EQ(e.ebene[p](r, c), 800) << p << " " << r << " " << c;
}

TEST_P(JedeKorrektur, MismatchedPlanesEdgesAndRandomListsAreSafe)
{
    TestEbenen e(16, 16, 700);
    TestBild klein(16, 15, 9);
    liste.points.Add(5, 5);
    liste.pointCount = 1;
    // The refusal comes before any writing: the undersized plane still holds its fill value 9
    // afterwards.
    EXPECT_EQ(k->Start(e.ebene[0], klein, e.ebene[2], liste), 8);
    EXPECT_EQ(klein(0, 0), 9);

    for (auto& b : e.ebene)
        b(2, 8) = b(8, 11) = 4000;
    CBlemishPixel2 rand(10);
    rand.points.Add(2, 8);   // row too near the edge
    rand.points.Add(8, 12);  // column beyond size - 5
    rand.pointCount = 2;
    // Points too near the edge are passed over silently, so the result is still 1 and the pixel at
    // (2, 8) keeps its 4000.
    ASSERT_EQ(k->Start(e.ebene[0], e.ebene[1], e.ebene[2], rand), 1);
    EXPECT_EQ(e.ebene[1](2, 8), 4000);

    std::mt19937 zufall(126);
    for (int runde = 0; runde < 30; ++runde) {
        TestEbenen z(1 + static_cast<int>(zufall() % 30), 1 + static_cast<int>(zufall() % 30));
        for (auto& b : z.ebene)
            b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        CBlemishPixel2 l(10);
        // Values lie between -20 and 59, and about one in nine is raised by two thousand million.
        // That still fits an int, but a loop running to such an end without clamping would leave
        // the plane.
        auto wert = [&] { return static_cast<int>(zufall() % 80) - 20 + (zufall() % 9 == 0 ? 2000000000 : 0); };
        for (int n = 0; n < 8; ++n) {
            l.points.Add(wert(), wert());
            l.columnDefects.Add(wert(), wert(), wert());
            l.rowDefects.Add(wert(), wert(), wert());
        }
        // Each list holds eight entries, and all three counts must say so for the entries to take
        // part.
        l.pointCount = l.columnCount = l.rowCount = 8;
        k->rowOffset = static_cast<int>(zufall() % 5) - 2;
        // Only the return code is checked, as random planes have no expected pixel values.
        EXPECT_EQ(k->Start(z.ebene[0], z.ebene[1], z.ebene[2], l), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(RGBBlemishKorrektur, JedeKorrektur, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

TEST(RGBBlemishKorrektur000, EqualMeasuresGiveThePlainMean)
{
    TestEbenen e(14, 14, 1000);
    // The defect at (6, 7) already holds 2000 like the rest of its column, so the vertical
    // neighbours agree with it and the horizontal ones do not.
    for (auto& b : e.ebene)
        for (int r = 0; r < 14; ++r)
            b(r, 7) = 2000;  // vertical estimate 2000, horizontal 1000, both measures 1
    CBlemishPixel2 liste(10);
    liste.points.Add(6, 7);
    liste.pointCount = 1;
    RGBBlemishKorrektur000 k;
    ASSERT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 1);
    // The mean (2000 + 1000) / 2 is formed in the second plane first; this 1500 is then the
    // reference value that the ratio for the first plane is multiplied by.
    EXPECT_EQ(e.ebene[1](6, 7), 1500);
    // The ratio along the row (step 1 on a tie): (1000 + 1000) / (1000 + 1000) x 1500.
    EXPECT_EQ(e.ebene[0](6, 7), 1500);
}

TEST(RGBBlemishKorrektur000, ZeroReferenceNeighboursKeepTheRatioFinite)
{
    RGBBlemishKorrektur000 k;
    // Index 1 is the pixel to correct and indexes 0 and 2 are its neighbours. Both reference
    // neighbours are 0 and count as 1 each, which gives the divisor 2.
    const std::uint16_t ref[3] = {0, 500, 0}, andere[3] = {100, 0, 300};
    EXPECT_EQ(k.Verhaeltnisuebertragung(ref + 1, andere + 1, 1), 0x3fff);  // 400 / 2 x 500, clipped
    k.maximum = 0xffff;
    // The unclipped 100000 exceeds this limit as well, so the result moves with maximum.
    EXPECT_EQ(k.Verhaeltnisuebertragung(ref + 1, andere + 1, 1), 65535);
    const std::uint16_t flach[3] = {0, 0, 0};
    // The reference pixel itself is 0 here, so the product is 0 whatever the ratio.
    EXPECT_EQ(k.Verhaeltnisuebertragung(flach + 1, andere + 1, 1), 1);  // clipped to the minimum
}

TEST(RGBBlemishKorrektur002, PhaseZeroCorrectsThePlaneOfTheColourPosition)
{
    struct Fall
    {
        // With phase 0, even row and even column belong to plane 0, both odd to plane 2, and mixed
        // positions to plane 1.
        int r, c, ebene;
    } faelle[] = {{6, 6, 0}, {7, 7, 2}, {6, 7, 1}, {7, 6, 1}};
    for (const Fall& f : faelle) {
        TestEbenen e(16, 16);
        // The planes are flat at 500, 1000 and 1500, so 9999 can only come from the planted
        // defect.
        for (int p = 0; p < 3; ++p)
            e.ebene[p].Fuelle([p](int, int) { return 500 * (p + 1); });
        // The defect is planted in all three planes, so the two that must stay untouched can be
        // recognised by their 9999.
        for (auto& b : e.ebene)
            b(f.r, f.c) = 9999;
        CBlemishPixel2 liste(10);
        liste.points.Add(f.r, f.c);
        liste.pointCount = 1;
        RGBBlemishKorrektur002 k;
        k.phase = 0;
        ASSERT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 1);
        // Both sides are truth values: the pixel must have changed in the expected plane and must
        // not have changed in the others.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(e.ebene[p](f.r, f.c) != 9999, p == f.ebene) << f.r << " " << f.c << " plane " << p;
    }
}

}  // namespace
