#include "common/base/errorcodes.h"
#include "processing/blacklinelevel.h"
#include "processing/whitebalancesearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct GridCase
{
    const char* name;
    int32_t width, height;
    int32_t columns, rows, squares;
};

class SearchGrid : public testing::TestWithParam<GridCase>
{
};

TEST_P(SearchGrid, HasTheInnerPointsOfItsColumnsAndRows)
{
    const GridCase& c = GetParam();
    const WhiteBalanceSearchGrid grid(c.width, c.height, c.width, c.height);
    EXPECT_EQ(grid.columns(), c.columns);
    EXPECT_EQ(grid.rows(), c.rows);
    EXPECT_EQ(grid.count(), c.squares);
}

const GridCase kGrids[] = {
    {"Size1600x1200", 1600, 1200, 10, 10, 81},
    {"Size4000x3000", 4000, 3000, 10, 18, 153},
    {"Size240x200", 240, 200, 2, 10, 9},
};

INSTANTIATE_TEST_SUITE_P(WhiteBalance, SearchGrid, testing::ValuesIn(kGrids),
                         [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(SearchGridSquare, CentresOnGridPointsAndMapsToRawCellsOfFour)
{
    // 1600 x 1200: steps 160 and 120; the first square centres on (160, 120).
    const WhiteBalanceSearchGrid same(1600, 1200, 1600, 1200);
    const WhitebalanceRegion first = same.square(0);
    EXPECT_EQ(first.x, 140u);
    EXPECT_EQ(first.y, 100u);
    EXPECT_EQ(first.width, 40u);
    EXPECT_EQ(first.height, 40u);
    // Rows first: index 9 is the second row's first column.
    const WhitebalanceRegion next = same.square(9);
    EXPECT_EQ(next.x, 140u);
    EXPECT_EQ(next.y, 220u);

    // A raw frame of half the size: 70 -> 68, 50 -> 48, (20 + 3) -> 20.
    const WhiteBalanceSearchGrid half(1600, 1200, 800, 600);
    const WhitebalanceRegion small = half.square(0);
    EXPECT_EQ(small.x, 68u);
    EXPECT_EQ(small.y, 48u);
    EXPECT_EQ(small.width, 20u);
    EXPECT_EQ(small.height, 20u);
}

TEST(WhiteShadingFactors, WeighPhasesAndMakeTheSmallestGainOne)
{
    const double factors[4] = {1.0, 0.8, 0.9, 1.1};
    double gains[3] = {2.0, 1.0, 1.5};
    ASSERT_EQ(applyWhiteShadingFactors(1, factors, gains), E_OK);
    EXPECT_DOUBLE_EQ(gains[0], 1.6 / 1.05);
    EXPECT_DOUBLE_EQ(gains[1], 1.0);
    EXPECT_DOUBLE_EQ(gains[2], 1.35 / 1.05);

    // Red at phase 0: greens 1 and 2, blue 3.
    double zero[3] = {1.0, 1.0, 1.0};
    ASSERT_EQ(applyWhiteShadingFactors(0, factors, zero), E_OK);
    EXPECT_DOUBLE_EQ(zero[0], 1.0 / 0.85);
    EXPECT_DOUBLE_EQ(zero[1], 1.0);
    EXPECT_DOUBLE_EQ(zero[2], 1.1 / 0.85);
}

TEST(WhiteShadingFactors, RedOffsetOutsideTheCellIsRefusedWithGainsKept)
{
    const double factors[4] = {1.0, 0.8, 0.9, 1.1};
    for (int32_t offset : {-1, 4}) {
        double gains[3] = {2.0, 1.0, 1.5};
        EXPECT_EQ(applyWhiteShadingFactors(offset, factors, gains), E_PROCESSING_WB_REDOFFSET_INVALID);
        EXPECT_EQ(gains[0], 2.0);
        EXPECT_EQ(gains[1], 1.0);
        EXPECT_EQ(gains[2], 1.5);
    }
}

TEST(BlackLineLevel, MedianByInterpolatedHistogramOnTheSixteenBitScale)
{
    std::vector<uint32_t> bins;
    // Four samples 10, 10, 20, 20: half = 2, bin 10 reaches 2 (not above), bin 20 gives
    // 20 - 0.5 + (2 - 2) / 2 = 19.5.
    const uint8_t bytes[] = {10, 20, 10, 20};
    EXPECT_DOUBLE_EQ(blackLineMedian(bytes, 4, 8, bins), 19.5 * 65535.0 / 255.0);
    // 12-bit samples 100 x 3: bin 100 gives 99.5 + 1.5 / 3 = 100.
    const uint16_t words[] = {100, 100, 100};
    EXPECT_DOUBLE_EQ(blackLineMedian(words, 3, 12, bins), 100.0 * 65535.0 / 4095.0);
    // No samples: level 0, never 0 / 0.
    EXPECT_EQ(blackLineMedian(words, 0, 12, bins), 0.0);
    EXPECT_EQ(blackLineMedian(nullptr, 3, 12, bins), 0.0);
}

} // namespace
