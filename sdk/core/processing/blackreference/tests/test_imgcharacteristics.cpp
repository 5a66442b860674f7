// Dark-series statistics and the exposure extrapolation on small synthetic images.
#include "processing/blackreference/imgcharacteristics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Four values repeat, so any count divisible by 4 has a mean of base + 1.5 * step; 100 and 10 give
// 115.
std::vector<uint16_t> pattern(int32_t count, uint16_t base, uint16_t step)
{
    std::vector<uint16_t> v(count);
    for (int32_t i = 0; i < count; ++i)
        v[i] = static_cast<uint16_t>(base + (i % 4) * step);
    return v;
}

TEST(CImgCharacteristics, TwoIdenticalImagesHaveNoTemporalNoise)
{
    CImgCharacteristics stats;
    const auto image = pattern(64, 100, 10); // 100, 110, 120, 130: deviation sqrt(125)
    ASSERT_EQ(stats.add(image.data(), 8, 8, 100.0), 0);
    double temporal = 0.0, fixed = 0.0;
    int32_t needed = 0;
    // Noise is estimated from differences between images. One image gives none, so the call
    // returns 0 with -1 for both noises and 100000 as the number of images needed.
    EXPECT_EQ(stats.noise(temporal, fixed, needed), 0);
    EXPECT_EQ(temporal, -1.0);
    EXPECT_EQ(fixed, -1.0);
    EXPECT_EQ(needed, 100000);

    ASSERT_EQ(stats.add(image.data(), 8, 8, 104.0), 0);
    // The result is the number of differences, one less than the number of images of equal size.
    EXPECT_EQ(stats.noise(temporal, fixed, needed), 1);
    EXPECT_EQ(temporal, 0.0);
    EXPECT_NEAR(fixed, std::sqrt(125.0), 1e-9);
    EXPECT_EQ(needed, 0);
    double out = 0.0;
    EXPECT_EQ(stats.averageMean(out), 2);
    EXPECT_DOUBLE_EQ(out, 115.0);
    EXPECT_EQ(stats.averageTag(out), 2);
    EXPECT_DOUBLE_EQ(out, 102.0);

    // After a reset the two averages mark "no images" differently: the mean gives -1 and the tag
    // gives 0, so the returned count is what tells them apart from real values.
    stats.reset();
    EXPECT_EQ(stats.averageMean(out), 0);
    EXPECT_EQ(out, -1.0);
    EXPECT_EQ(stats.averageTag(out), 0);
    EXPECT_EQ(out, 0.0);
}

TEST(CImgCharacteristics, NoisySeriesEstimatesBothNoisesAndTheImagesNeeded)
{
    // Fixed pattern of deviation 20, temporal noise of deviation 4.5: an average of N images has
    // temporal variance 20.25 / N, which must fall to 1 % of the pattern's variance: N = 6.
    const int32_t w = 256, h = 256;
    // A fixed seed starts the same random sequence on each run.
    std::mt19937 random(7);
    std::normal_distribution<double> fixedPattern(0.0, 20.0), temporalNoise(0.0, 4.5);
    std::vector<double> offsets(w * h);
    for (double& o : offsets)
        o = fixedPattern(random);
    CImgCharacteristics stats;
    std::vector<uint16_t> image(w * h);
    for (int32_t n = 0; n < 6; ++n) {
        // The offsets stay the same for all images while the temporal part is drawn anew for each
        // pixel. Rounding to integers adds about 1/12 to the temporal variance, which turns 20.25
        // into 20.33.
        for (int32_t i = 0; i < w * h; ++i)
            image[i] = static_cast<uint16_t>(std::lround(1000.0 + offsets[i] + temporalNoise(random)));
        ASSERT_EQ(stats.add(image.data(), w, h, 0.0), 0);
    }
    double temporal = 0.0, fixed = 0.0;
    int32_t needed = 0;
    EXPECT_EQ(stats.noise(temporal, fixed, needed), 5);
    EXPECT_NEAR(temporal, 4.5, 0.1);
    EXPECT_NEAR(fixed, 20.0, 0.5);
    EXPECT_EQ(needed, 6); // ceil(20.33 / (0.01 * 400)), the samples' rounding included
}

TEST(CImgCharacteristics, ImagesOfAnotherSizeGiveNoDifference)
{
    CImgCharacteristics stats;
    const auto image = pattern(64, 100, 10);
    ASSERT_EQ(stats.add(image.data(), 8, 8, 0.0), 0);
    // Both images have 64 pixels; an equal pixel count is not enough, width and height must match
    // as well.
    ASSERT_EQ(stats.add(image.data(), 4, 16, 0.0), 0);
    double temporal = 0.0, fixed = 0.0;
    int32_t needed = 0;
    EXPECT_EQ(stats.noise(temporal, fixed, needed), 0);
}

struct CombineCase
{
    const char* name;
    int32_t mode;
    uint16_t first, second;
    double expected; // before the cut to an integer
};

class ExposureExtrapolationCombine : public testing::TestWithParam<CombineCase>
{};

TEST_P(ExposureExtrapolationCombine, ExtrapolatesEveryValueOfImageAndExtraRows)
{
    const CombineCase& c = GetParam();
    // 2 x 2 image plus one extra row; the means are taken over the image only: 1000 and 3000.
    std::vector<uint16_t> first{1000, 1000, 1000, 1000, c.first, 7};
    std::vector<uint16_t> second{3000, 3000, 3000, 3000, c.second, 9};
    ExposureExtrapolation x;
    x.setup(2, 2, 1, 2000.0, 10000.0, 1.0, 20000.0);
    x.setMode(c.mode);
    std::vector<uint16_t> target(6);
    const double r = x.combine(first.data(), second.data(), target.data());
    EXPECT_DOUBLE_EQ(x.firstMean(), 1000.0);
    EXPECT_DOUBLE_EQ(x.secondMean(), 3000.0);
    // The returned level is that of the line through (2000, 1000) and (10000, 3000) at exposure 1,
    // which is 500.25. Pixels are stretched around it.
    EXPECT_DOUBLE_EQ(r, (1.0 - 2000.0) * 2000.0 / 8000.0 + 1000.0);
    const double clamped = std::min(std::max(c.expected, 0.0), 65535.0);
    EXPECT_EQ(target[4], static_cast<uint16_t>(clamped));
    // In place on the second image gives the same.
    x.combine(first.data(), second.data(), second.data());
    EXPECT_EQ(second, target);
}

// kR is the level the pixels are stretched around. kF and kG carry the distance from it to
// exposure 20000, for the first image from 2000 and for the second from 10000, all measured from
// exposure 1.
constexpr double kR = 500.25; // (1 - 2000) * 2000 / 8000 + 1000
constexpr double kF = 19999.0 / 1999.0;
constexpr double kG = 19999.0 / 9999.0;

// In mode 2 the second value decides: 43689 is still averaged, 43690 drops out. The 70000 only
// stands for a result above 65535, since the formula gives about 85500 for 9000. A first value of
// 0 gives about -4504 and is cut to 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExposureExtrapolationCombine,
    testing::Values(CombineCase{"Mode2Averages", 2, 1200, 4000, 0.5 * ((1200 - kR) * kF + (4000 - kR) * kG) + kR},
                    CombineCase{"Mode2NearSaturationTakesTheFirstAlone", 2, 1200, 43690, (1200 - kR) * kF + kR},
                    CombineCase{"Mode2AtTheLimitStillAverages", 2, 1200, 43689,
                                0.5 * ((1200 - kR) * kF + (43689 - kR) * kG) + kR},
                    CombineCase{"Mode1TakesTheSecond", 1, 1200, 4000, (4000 - kR) * kG + kR},
                    CombineCase{"OtherModesTakeTheFirst", 0, 1200, 4000, (1200 - kR) * kF + kR},
                    CombineCase{"ClampedAtFullScale", 0, 9000, 4000, 70000.0},
                    CombineCase{"ClampedAtZero", 0, 0, 4000, (0 - kR) * kF + kR}),
    [](const testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

TEST(ExposureExtrapolation, LevelsOnTheLineThroughTheTwoExposures)
{
    ExposureExtrapolation x;
    x.setup(1, 1, 0, 2000.0, 10000.0, 0.0, 20000.0);
    long atReference = 0, atTarget = 0;
    // The slope is 40 / 8000 = 0.005 per unit of exposure, so exposure 0 gives 100 - 10 = 90 and
    // exposure 20000 gives 100 + 90 = 190.
    x.levels(100.0, 140.0, atReference, atTarget);
    EXPECT_EQ(atReference, 90);
    EXPECT_EQ(atTarget, 190);
    EXPECT_EQ(ExposureExtrapolation::mean(nullptr, 0, 0), 0.0);
}

} // namespace
