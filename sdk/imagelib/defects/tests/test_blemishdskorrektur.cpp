// Double-column correction: margins, uniform and ratio areas, zero lines and unusable lines.
#include "defects/blemishdskorrektur000.h"
#include "defects/blemishdskorrektur004.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace defects_blemishdskorrektur
{

class DSTest : public ::testing::TestWithParam<int>
{
protected:
    std::unique_ptr<BlemishDSKorrektur000> Neu() const
    {
        if (GetParam() == 4)
            return std::make_unique<BlemishDSKorrektur004>();
        return std::make_unique<BlemishDSKorrektur000>();
    }
};

TEST_P(DSTest, OnlyRunsAwayFromTheEdgesAreCorrected)
{
    const int R = 40, C = 40;
    TestBild roh(R, C);
    std::mt19937 gen(3);
    roh.Fuelle([&](int, int) { return 500 + static_cast<int>(gen() % 1000); });
    for (int links : {8, 9, C - 11, C - 10})
    {
        TestBild b = roh;
        CBlemishPixel2 liste(10);
        liste.doubleColumns.Add(links, -5, 100);
        auto k = Neu();
        EXPECT_EQ(k->Start(b, liste), 1);
        const bool korrigiert = links == 9 || links == C - 11;
        for (int r = 0; r < R; ++r)
            for (int c = 0; c < C; ++c)
            {
                const bool darf = korrigiert && r >= 9 && r <= R - 10 && (c == links || c == links + 1);
                ASSERT_TRUE(darf || b(r, c) == roh(r, c)) << links << ": " << r << "," << c;
            }
        EXPECT_EQ(b.Werte() != roh.Werte(), korrigiert) << links;
    }
}

// Colours in the ratio k = 2 (columns of the left pixel's parity twice the others): the pair
// becomes (X, X / k); k = 1 is a uniform area.
TEST_P(DSTest, UniformAndRatioAreasAreRebuilt)
{
    for (int k : {1, 2})
    {
        TestBild b(30, 30);
        b.Fuelle([&](int, int c) { return c % 2 == 1 ? 1000 * k : 1000; });
        for (int r = 0; r < 30; ++r)
            b(r, 13) = 7, b(r, 14) = 9000;
        CBlemishPixel2 liste(10);
        liste.doubleColumns.Add(13, 0, 29);
        auto korrektur = Neu();
        korrektur->Start(b, liste);
        for (int r = 9; r <= 20; ++r)
        {
            EXPECT_EQ(b(r, 13), 1000 * k) << r;
            EXPECT_EQ(b(r, 14), 1000) << r;
        }
        EXPECT_DOUBLE_EQ(korrektur->links, k);
        EXPECT_DOUBLE_EQ(korrektur->rechts, k);
    }
}

TEST_P(DSTest, ZeroLinesGiveTheMinimum)
{
    TestBild b(30, 30, 0);
    for (int r = 0; r < 30; ++r)
        b(r, 13) = 5000, b(r, 14) = 5000;
    CBlemishPixel2 liste(10);
    liste.doubleColumns.Add(13, 0, 29);
    auto k = Neu();
    k->Start(b, liste);
    EXPECT_DOUBLE_EQ(k->links, 1.0);
    EXPECT_DOUBLE_EQ(k->rechts, 1.0);
    EXPECT_EQ(b(15, 13), 1);
    EXPECT_EQ(b(15, 14), 1);
}

// The right window's pixels of the left column's colour are 0 on the row: the row line has no
// finite estimate and the diagonals decide.
TEST_P(DSTest, LineWithoutRightRatioIsLeftOut)
{
    TestBild b(30, 30, 1000);
    for (int r = 0; r < 30; ++r)
        b(r, 13) = 3, b(r, 14) = 3;
    for (int k = 2; k <= 8; k += 2)
        b(15, 13 + k) = 0;
    CBlemishPixel2 liste(10);
    liste.doubleColumns.Add(13, 15, 15);
    auto k = Neu();
    k->Start(b, liste);
    EXPECT_EQ(b(15, 13), 1000);
    EXPECT_EQ(b(15, 14), 1000);
}

INSTANTIATE_TEST_SUITE_P(BlemishDSKorrektur, DSTest, ::testing::Values(0, 4),
                         [](const auto& info) { return "DS00" + std::to_string(info.param); });

}  // namespace
