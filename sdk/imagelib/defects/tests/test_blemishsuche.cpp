// Classification searches: flat images, points, column and row runs on a noisy Bayer-like
// frame, the table budget and the unclassified border.
#include "defects/blemishsuche1.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>

namespace defects_blemishsuche
{

// Builds frames with known outliers and checks how the searches sort them into points, column runs
// and row runs. Most frames come from this helper: a checkerboard of 1000 and 1200 plus noise of 0
// to 4, repeatable through the seed, onto which the tests add their defects. A search takes its
// limits through SetzeParameter before Start, and Start returns 1 on success here, not 0. Pixels
// closer than three to an edge take no part, which explains the sizes reduced by 6 in the expected
// counts.
TestBild Rauschen(int zeilen, int spalten, unsigned saat = 5)
{
    std::mt19937 zufall(saat);
    TestBild b(zeilen, spalten);
    b.Fuelle([&](int r, int c) { return 1000 + 200 * ((r & 1) ^ (c & 1)) + static_cast<int>(zufall() % 5); });
    return b;
}

// With no spread in the image both thresholds come out as 0 and nothing may be reported. The inner
// 14 * 24 = 336 pixels are counted as unclassified, while the list still gets the full row number
// of 20.
TEST(BlemishSuche4, FlatImageGivesNothingEveryPixelUnclassifiable)
{
    TestBild b(20, 30, 700);
    BlemishSuche4 suche;
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(suche.Start(&b.bild, &liste), 1);
    EXPECT_EQ(suche.T1, 0);
    EXPECT_EQ(suche.T2, 0);
    EXPECT_EQ(liste.pointCount + liste.columnCount + liste.rowCount, 0);
    EXPECT_EQ(suche.unklassifiziert, (20 - 6) * (30 - 6));
    EXPECT_EQ(liste.Zeilenanzahl, 20);
}

TEST(BlemishSuche4, HotPixelIsAPointColumnAndRowRunsJoin)
{
    TestBild b = Rauschen(120, 120);
    b(10, 20) += 3000;
    for (int r = 0; r < 120; ++r)
        b(r, 35) += 400;
    // Runs over column 35 as well, so the crossing pixel (60, 35) gets the increase twice, 800 in
    // all.
    for (int c = 0; c < 120; ++c)
        b(60, c) += 400;
    BlemishSuche4 suche;
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 1);
    // The crossing pixel deviates both ways; it and its neighbours break the runs.
    ASSERT_EQ(liste.pointCount, 2);
    EXPECT_EQ(liste.points[0].row, 10);
    EXPECT_EQ(liste.points[0].column, 20);
    EXPECT_EQ(liste.points[1].row, 60);
    EXPECT_EQ(liste.points[1].column, 35);
    ASSERT_GE(liste.columnCount, 1);
    EXPECT_EQ(liste.columnDefects[0].row, 35);
    // The run starts at row 3, the first row inside the border, although the defect begins at row
    // 0.
    EXPECT_EQ(liste.columnDefects[0].column, 3);
    ASSERT_GE(liste.rowCount, 1);
    EXPECT_EQ(liste.rowDefects[0].row, 60);
    EXPECT_EQ(liste.rowDefects[0].column, 3);
    // The crossing may split a line into several runs, so their number is left open and only their
    // position is checked.
    for (int i = 0; i < liste.columnCount; ++i)
        EXPECT_EQ(liste.columnDefects[i].row, 35);
    for (int i = 0; i < liste.rowCount; ++i)
        EXPECT_EQ(liste.rowDefects[i].row, 60);
}

TEST(BlemishSuche4, BorderOfThreeIsNeverClassified)
{
    TestBild b = Rauschen(30, 30);
    b(2, 15) += 3000;
    // Of 30 columns, 3 to 26 are classified, so column 27 is already outside.
    b(15, 27) += 3000;
    b(15, 15) += 3000;
    BlemishSuche4 suche;
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 1);
    ASSERT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].column, 15);
}

struct Budget
{
    int budget;
    // Number of hot pixels placed in the frame.
    int punkte;
    // Points expected to remain. It does not follow from the budget alone: with 22, three of three
    // points stay but only two of five.
    int behalten;
};

class BudgetTest : public ::testing::TestWithParam<Budget>
{
};

TEST_P(BudgetTest, StrongestPointsFitTheTable)
{
    TestBild b = Rauschen(60, 60);
    // The strengths are not sorted: keeping the first two points found would give rows 10 and 20
    // instead of 20 and 50.
    const int staerke[5] = {1000, 3000, 2000, 1500, 2500};
    for (int k = 0; k < GetParam().punkte; ++k)
        b(10 + 10 * k, 10 + 8 * k) += static_cast<std::uint16_t>(staerke[k]);
    BlemishSuche4 suche;
    const std::int32_t ints[1] = {GetParam().budget};
    const double d[2] = {20.0, 20.0};
    suche.SetzeParameter(ints, d);
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 1);
    ASSERT_EQ(liste.pointCount, GetParam().behalten);
    // The point table itself is resized to the number kept, away from the 10000 the list was made
    // with.
    EXPECT_EQ(liste.points.capacity, GetParam().behalten);
    if (GetParam().behalten == 2 && GetParam().punkte == 5) {
        EXPECT_EQ(liste.points[0].row, 20);  // 3000
        EXPECT_EQ(liste.points[1].row, 50);  // 2500
    }
}

INSTANTIATE_TEST_SUITE_P(BlemishSuche, BudgetTest,
                         ::testing::Values(Budget{22, 5, 2}, Budget{22, 3, 3}, Budget{21, 3, 2}, Budget{16, 1, 0}),
                         [](const ::testing::TestParamInfo<Budget>& i) {
                             // Test names must be unique, so two cases with equal budget and point
                             // count would clash even if their expected number differed.
                             return "Budget" + std::to_string(i.param.budget) + "Points" +
                                    std::to_string(i.param.punkte);
                         });

TEST(BlemishSuche2, EqualValuesAndRandomFramesRunWithoutFault)
{
    TestBild b(20, 30, 700);
    BlemishSuche2 zwei;
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(zwei.Start(&b.bild, &liste), 1);
    // Each of the 14 * 24 inner pixels is counted twice in this histogram, and equal values all
    // fall into bin 0, which makes 672.
    EXPECT_EQ(zwei.histogramm1[0], 2 * 14 * 24);
    EXPECT_EQ(liste.pointCount + liste.columnCount + liste.rowCount, 0);

    TestBild h = Rauschen(40, 40);
    h(20, 20) += 5000;
    EXPECT_EQ(zwei.Start(&h.bild, &liste), 1);
    // Other points are allowed here; only the planted pixel has to be among them.
    bool gefunden = false;
    for (int i = 0; i < liste.pointCount; ++i)
        gefunden |= liste.points[i].row == 20 && liste.points[i].column == 20;
    EXPECT_TRUE(gefunden);

    std::mt19937 zufall(113);
    BlemishSuche4 vier;
    for (int runde = 0; runde < 30; ++runde) {
        // Sizes from 1 to 20 include frames under 7 rows or columns, which have no inner pixel at
        // all.
        TestBild r(1 + static_cast<int>(zufall() % 20), 1 + static_cast<int>(zufall() % 20));
        r.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        const std::int32_t ints[1] = {static_cast<std::int32_t>(zufall() % 60) - 10};
        // The first limit runs from -5 to 44. The second is close to the largest double, so
        // scaling it up can overflow to infinity.
        const double d[2] = {static_cast<double>(zufall() % 50) - 5, 1e308};
        zwei.SetzeParameter(ints, d);
        vier.SetzeParameter(ints, d);
        EXPECT_EQ(zwei.Start(&r.bild, &liste), 1);
        EXPECT_EQ(vier.Start(&r.bild, &liste), 1);
    }
    EXPECT_EQ(vier.Start(nullptr, &liste), 8);
}

}  // namespace
