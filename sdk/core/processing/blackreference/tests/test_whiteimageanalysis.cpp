// Evenness, colour balance and bright percentiles of raw white images.
#include "processing/blackreference/whiteimageanalysis.h"

#include "processing/blackreference/exposurectrlparam.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kW = 64;
constexpr int32_t kH = 48;

// A raw image whose colour at (x, y) is level(colour, x, y), red at redOffset of every 2 x 2
// cell, blue opposite; each sample a little textured so percentiles spread over a few levels.
template <typename Level>
std::vector<uint16_t> rawImage(int32_t redOffset, Level level)
{
    std::vector<uint16_t> image(static_cast<size_t>(kW) * kH);
    const int32_t blueOffset = 3 - redOffset;
    for (int32_t y = 0; y < kH; ++y) {
        for (int32_t x = 0; x < kW; ++x) {
            const int32_t plane = (x & 1) | ((y & 1) << 1);
            const int32_t colour = plane == redOffset ? 0 : plane == blueOffset ? 2 : 1;
            const double texture = 1.0 + 0.002 * ((x * 7 + y * 13) % 11);
            image[static_cast<size_t>(y) * kW + x] = static_cast<uint16_t>(level(colour, x, y) * texture);
        }
    }
    return image;
}

struct Case
{
    const char* name;
    int32_t redOffset;
    double red;       // red level over the left half
    double leftScale; // every colour over the left half
    int32_t flags;
};

class WhiteImageAnalysisTest : public testing::TestWithParam<Case>
{
};

TEST_P(WhiteImageAnalysisTest, FlagsUnevenAndUnbalancedImages)
{
    const Case c = GetParam();
    const std::vector<uint16_t> image = rawImage(c.redOffset, [&](int32_t colour, int32_t x, int32_t) {
        const double base = colour == 0 && x < kW / 2 ? c.red : 40000.0;
        return x < kW / 2 ? base * c.leftScale : base;
    });
    LevelHistogram histogram;
    WhiteImageAnalysis analysis;
    ASSERT_EQ(analyseWhiteImage(image.data(), kW, kH, c.redOffset, histogram, analysis), 0);
    EXPECT_EQ(analysis.flags(), c.flags) << "spread " << analysis.spread << " deviation " << analysis.colourDeviation;
    if (c.redOffset < 0 || c.redOffset > 3) {
        EXPECT_EQ(analysis.colourDeviation, 0.0);
    }
    EXPECT_GT(analysis.p9995, 40000.0);
    EXPECT_LE(analysis.p9995, analysis.p99999);
    EXPECT_LT(analysis.p99999, 40200.0 * 1.021); // the reddest half at most
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WhiteImageAnalysisTest,
    testing::Values(Case{"EvenNeutral", 0, 40000.0, 1.0, 0}, Case{"RedHalvedInOneHalf", 0, 20000.0, 1.0, 2},
                    Case{"RedHalvedGreensOnTheDiagonal", 2, 20000.0, 1.0, 2},
                    Case{"SlightlyRedderHalf", 1, 40000.0 * 1.005, 1.0, 0},
                    Case{"DarkHalf", 3, 40000.0, 0.05, 1}, Case{"MonochromeIgnoresColour", -1, 20000.0, 1.0, 0},
                    Case{"MonochromeDarkHalf", 7, 40000.0, 0.05, 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WhiteImageAnalysis, PercentilesComeFromThePlaneOfTheBrightestColour)
{
    // Blue brightest; red and green far below: the percentiles are blue's, unscaled.
    const std::vector<uint16_t> image =
        rawImage(0, [](int32_t colour, int32_t, int32_t) { return colour == 2 ? 60000.0 : 10000.0; });
    LevelHistogram histogram;
    WhiteImageAnalysis analysis;
    ASSERT_EQ(analyseWhiteImage(image.data(), kW, kH, 0, histogram, analysis), 0);
    EXPECT_GT(analysis.p9995, 60000.0);
    EXPECT_LT(analysis.spread, 0.05);
    // Scaled to one median the curves agree: no colour deviation.
    EXPECT_LT(analysis.colourDeviation, 0.01);
    const std::vector<uint16_t> black(static_cast<size_t>(kW) * kH, 0);
    ASSERT_EQ(analyseWhiteImage(black.data(), kW, kH, 0, histogram, analysis), 0);
    EXPECT_EQ(analysis.colourDeviation, 0.0);
    EXPECT_EQ(analysis.flags(), 0);
}

} // namespace
