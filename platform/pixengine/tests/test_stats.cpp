// Statistics and matching operations of the processor on small images worked out by hand.

#include "sampleimages.h"

#include <QPoint>
#include <QSize>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace sampleimages;

// The clone packs the rows without gaps. Callers pass views into a larger matrix, such as
// world(rect), whose rows keep the parent's step, and the constructor is given no step. Any depth
// other than CV_16U is taken as 8 bits.
RkImage fromMat(const cv::Mat& m)
{
    const cv::Mat c = m.clone();
    return RkImage(c.cols, c.rows, c.channels(), c.depth() == CV_16U ? RkImage::Depth16 : RkImage::Depth8,
                   c.data, 1);
}

// Smooth random texture: distinct enough everywhere for matching to have one answer.
cv::Mat texture(int w, int h, unsigned seed, int type = CV_8UC1)
{
    // A fixed seed makes the texture the same on every run, so the tests can expect exact
    // positions.
    cv::RNG rng(seed);
    cv::Mat raw(h, w, CV_8UC(CV_MAT_CN(type)));
    rng.fill(raw, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(raw, raw, cv::Size(5, 5), 1.2);
    // samples is a single-channel view of raw's own data, so normalize writes straight back into
    // raw. The blur narrows the value range; this stretches it to 0..255 again, with one common
    // scale for all channels.
    cv::Mat samples = raw.reshape(1);
    cv::normalize(samples, samples, 0, 255, cv::NORM_MINMAX);
    cv::Mat out;
    // 257 maps the full 8-bit range exactly onto the 16-bit one: 255 x 257 = 65535.
    raw.convertTo(out, type, CV_MAT_DEPTH(type) == CV_16U ? 257.0 : 1.0);
    return out;
}

// Independent uniform samples: unrelated patches of it correlate weakly.
cv::Mat noise(int w, int h, unsigned seed)
{
    cv::Mat out(h, w, CV_8UC1);
    cv::RNG(seed).fill(out, cv::RNG::UNIFORM, 0, 256);
    return out;
}

// --- argument checks ----------------------------------------------------------------------

TEST(PixEngineStats, NullImagesAndEmptyRegionsFail)
{
    RkImage null;
    RkImage img = filled(4, 4, 1, D8, 1);
    RkImage other = filled(4, 4, 1, D8, 1);
    quint32 counts[4];
    int pos[2];
    float f1, f2;
    double d1, d2;
    const float lo[] = {0.5f}, hi[] = {1.f};
    QSize strip(2, 2);
    QPoint offset;
    // Each entry puts the image under test in one argument position and fills the others with
    // usable values, so a missing -1 points to that position. subtractImage has three entries
    // because each of its three images has to be checked.
    const std::vector<std::pair<const char*, std::function<int(RkImage*)>>> calls = {
        {"channelStatistics", [&](RkImage* i) { return engine().channelStatistics(i, 0, &d1, &d2); }},
        {"minMax", [&](RkImage* i) { return engine().minMax(i, &f1, &f2); }},
        {"normalize", [&](RkImage* i) { return engine().normalize(i, &f1, &f2, 0, 1, 0); }},
        {"subtractImage a", [&](RkImage* i) { return engine().subtractImage(i, &other, &other); }},
        {"subtractImage b", [&](RkImage* i) { return engine().subtractImage(&other, i, &other); }},
        {"subtractImage dst", [&](RkImage* i) { return engine().subtractImage(&other, &other, i); }},
        {"differenceImage", [&](RkImage* i) { return engine().differenceImage(i, &other); }},
        {"combineMasks", [&](RkImage* i) { return engine().combineMasks(i, &other); }},
        {"smooth", [&](RkImage* i) { return engine().smooth(i, 3); }},
        {"threshold", [&](RkImage* i) { return engine().threshold(i, lo, hi, 0); }},
        {"findPattern", [&](RkImage* i) { return engine().findPattern(i, &other, 2, pos, &f1); }},
        {"registerStrip", [&](RkImage* i) { return engine().registerStrip(i, &other, 1, &strip, &offset, &d1); }},
        {"createSeamMask", [&](RkImage* i) { return engine().createSeamMask(i, &other, 2); }},
        {"histogram", [&](RkImage* i) { return engine().histogram(counts, nullptr, i, 0, 5000, 4); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_EQ(call(nullptr), -1) << name;
        EXPECT_EQ(call(&null), -1) << name;
        // A 0 x 0 region placed inside a valid image: the pixels exist, but nothing is selected.
        img.setRoi(2, 2, 0, 0);
        EXPECT_EQ(call(&img), -1) << name << " (empty region)";
        img.resetRoi();
    }
}

// --- statistics -------------------------------------------------------------------------

TEST(PixEngineStats, ChannelStatisticsInEightBitUnitsAtBothDepths)
{
    // 10, 20, 30, 40: mean 25, population deviation sqrt(125).
    for (const RkImage::BitDepth depth : {D8, D16}) {
        // Multiplying by 257 gives the 16-bit equivalent of an 8-bit value (10 becomes 2570). Both
        // depths must therefore report the same mean and deviation. The squared deviations are
        // 225, 25, 25 and 225, which average 125.
        const int k = depth == D16 ? 257 : 1;
        RkImage img = makeImage(2, 2, 1, depth, {10 * k, 20 * k, 30 * k, 40 * k});
        double mean = -1, contrast = -1;
        ASSERT_EQ(engine().channelStatistics(&img, 0, &mean, &contrast), 0);
        EXPECT_NEAR(mean, 25.0, 1e-9) << depth;
        EXPECT_NEAR(contrast, std::sqrt(125.0), 1e-9) << depth;
    }
}

// The 99s lie outside the region. If they were read, the mean of channel 1 would be 37 instead of
// 6, and the zeros in channels 0 and 2 would show up a wrong channel offset.
TEST(PixEngineStats, ChannelStatisticsReadsOneChannelOfTheRegion)
{
    // 3 x 2 RGB; the region is the right 2 x 2, channel 1 there holds 4, 4, 8, 8.
    RkImage img = makeImage(3, 2, 3, D8, {
        99, 99, 99,  0, 4, 0,  0, 4, 0,
        99, 99, 99,  0, 8, 0,  0, 8, 0,
    });
    img.setRoi(1, 0, 2, 2);
    double mean = 0, contrast = 0;
    ASSERT_EQ(engine().channelStatistics(&img, 1, &mean, &contrast), 0);
    EXPECT_DOUBLE_EQ(mean, 6.0);
    EXPECT_DOUBLE_EQ(contrast, 2.0);
    // Valid channel indices for this image are 0 to 2; one past the end and a negative index are
    // both refused.
    EXPECT_EQ(engine().channelStatistics(&img, 3, &mean, &contrast), -1);
    EXPECT_EQ(engine().channelStatistics(&img, -1, &mean, &contrast), -1);
}

TEST(PixEngineStats, MinMaxGivesRegionExtremesAsFractions)
{
    RkImage img = makeImage(3, 2, 1, D16, {
        0,    1000, 3000,
        9000, 500,  65535,
    });
    // The region holds 1000, 3000, 500 and 65535. The 0 in the first column is left out, so a scan
    // of the whole image would give a minimum of 0 rather than 500.
    img.setRoi(1, 0, 2, 2);
    float lo = -1, hi = -1;
    ASSERT_EQ(engine().minMax(&img, &lo, &hi), 0);
    EXPECT_FLOAT_EQ(lo, 500.f / 65535.f);
    EXPECT_FLOAT_EQ(hi, 1.f);
}

TEST(PixEngineStats, NormalizeStretchesTheRegionOntoTheRange)
{
    RkImage img = makeImage(5, 1, 1, D8, {7, 50, 100, 150, 200});
    // The 7 is excluded from the search for extremes as well as from the rewrite; counted in, it
    // would become the minimum and change every result.
    img.setRoi(1, 0, 4, 1);
    float lo = 0, hi = 0;
    ASSERT_EQ(engine().normalize(&img, &lo, &hi, 0.0, 1.0, 0), 0);
    EXPECT_FLOAT_EQ(lo, 50.f / 255.f);
    EXPECT_FLOAT_EQ(hi, 200.f / 255.f);
    // (v - 50) x 255 / 150; the pixel outside the region stays.
    EXPECT_EQ(allSamples(img), (Samples{7, 0, 85, 170, 255}));

    // The target range is given as fractions of full scale: 0.2 x 255 = 51 and 0.6 x 255 = 153.
    // Null pointers for the two extremes are accepted when the caller does not want them.
    RkImage narrow = makeImage(2, 1, 1, D8, {0, 255});
    ASSERT_EQ(engine().normalize(&narrow, nullptr, nullptr, 0.2, 0.6, 0), 0);
    EXPECT_EQ(allSamples(narrow), (Samples{51, 153}));
}

// With equal extremes the stretch factor would divide by zero. The call still succeeds and reports
// the extremes, but leaves the samples alone.
TEST(PixEngineStats, NormalizeLeavesAFlatRegionUnchanged)
{
    RkImage img = filled(3, 3, 1, D16, 700);
    float lo = 0, hi = 0;
    ASSERT_EQ(engine().normalize(&img, &lo, &hi, 0.0, 1.0, 0), 0);
    EXPECT_FLOAT_EQ(lo, 700.f / 65535.f);
    EXPECT_FLOAT_EQ(hi, 700.f / 65535.f);
    EXPECT_EQ(allSamples(img), Samples(9, 700));
}

// --- pixel arithmetic -------------------------------------------------------------------

TEST(PixEngineStats, SubtractImageKeepsOnlyWhereTheFirstExceeds)
{
    // Negative differences clamp to 0 instead of wrapping: 10 - 20 gives 0, not 246.
    RkImage a = makeImage(4, 1, 1, D8, {10, 50, 200, 0});
    RkImage b = makeImage(4, 1, 1, D8, {20, 30, 100, 0});
    RkImage dst = filled(4, 1, 1, D8, 99);
    ASSERT_EQ(engine().subtractImage(&a, &b, &dst), 0);
    EXPECT_EQ(allSamples(dst), (Samples{0, 20, 100, 0}));
    EXPECT_EQ(allSamples(a), (Samples{10, 50, 200, 0}));

    // Into a 16-bit destination: converted to its depth.
    RkImage wide = filled(4, 1, 1, D16, 1);
    ASSERT_EQ(engine().subtractImage(&a, &b, &wide), 0);
    EXPECT_EQ(allSamples(wide), (Samples{0, 20 * 257, 100 * 257, 0}));
}

// Unlike subtractImage, the sign is dropped: 1000 - 3000 gives 2000. Without a third argument the
// result replaces the first image, so the call with a separate output has to come first, while a
// is still intact.
TEST(PixEngineStats, DifferenceImageIsAbsoluteAndInPlaceWithoutOut)
{
    RkImage a = makeImage(4, 1, 1, D16, {1000, 5000, 0, 65535});
    RkImage b = makeImage(4, 1, 1, D16, {3000, 2000, 0, 0});
    RkImage out = filled(4, 1, 1, D16, 1);
    ASSERT_EQ(engine().differenceImage(&a, &b, &out), 0);
    EXPECT_EQ(allSamples(out), (Samples{2000, 3000, 0, 65535}));
    EXPECT_EQ(allSamples(a), (Samples{1000, 5000, 0, 65535}));

    ASSERT_EQ(engine().differenceImage(&a, &b), 0);
    EXPECT_EQ(allSamples(a), (Samples{2000, 3000, 0, 65535}));
}

TEST(PixEngineStats, BinaryOperationsWorkOnTheOverlapOfTheRegions)
{
    // a's region 2 x 2 at (1, 1), b's whole 3 x 3, dst's region 3 x 3 at (1, 0) of a 4 x 4:
    // the overlap is 2 x 2, written at dst (1, 0); every other dst pixel keeps 77.
    RkImage a = makeImage(4, 4, 1, D8, {
        0, 0,  0,  0,
        0, 90, 80, 0,
        0, 70, 60, 0,
        0, 0,  0,  0,
    });
    // The three regions are aligned at their own top-left corners and cut to the smallest width
    // and height. The results are 90 - 10 = 80, 80 - 20 = 60, 70 - 30 = 40, and 60 - 99 clamped to
    // 0.
    a.setRoi(1, 1, 2, 2);
    RkImage b = makeImage(3, 3, 1, D8, {
        10, 20, 1,
        30, 99, 1,
        1,  1,  1,
    });
    RkImage dst = filled(4, 4, 1, D8, 77);
    dst.setRoi(1, 0, 3, 3);
    ASSERT_EQ(engine().subtractImage(&a, &b, &dst), 0);
    EXPECT_EQ(allSamples(dst), (Samples{
        77, 80, 60, 77,
        77, 40, 0,  77,
        77, 77, 77, 77,
        77, 77, 77, 77,
    }));
}

TEST(PixEngineStats, DifferenceImageTakesTheSecondImageInTheFirstsFormat)
{
    // b is 8-bit RGB: its luma (100) at 16 bits is 25700.
    RkImage a = makeImage(2, 1, 1, D16, {30000, 0});
    // Equal channels make the luma 100 whatever the channel order. The conversion gives 100 x 257
    // = 25700, so the differences are 30000 - 25700 = 4300 and |0 - 25700| = 25700.
    RkImage b = filled(2, 1, 3, D8, 100);
    ASSERT_EQ(engine().differenceImage(&a, &b), 0);
    EXPECT_EQ(allSamples(a), (Samples{4300, 25700}));
}

TEST(PixEngineStats, CombineMasksKeepsTheSelectionWhereValid)
{
    // A validity of 1 counts as much as 255: the selection value 30 passes through unscaled. The
    // mask acts as a yes/no gate, not as a weight.
    RkImage valid = makeImage(4, 1, 1, D8, {0, 255, 1, 0});
    RkImage sel = makeImage(4, 1, 1, D8, {10, 20, 30, 40});
    RkImage out = filled(4, 1, 1, D8, 99);
    ASSERT_EQ(engine().combineMasks(&valid, &sel, &out), 0);
    EXPECT_EQ(allSamples(out), (Samples{0, 20, 30, 0}));
    EXPECT_EQ(allSamples(sel), (Samples{10, 20, 30, 40}));

    // Here the in-place result goes into the second image, the selection, whereas differenceImage
    // overwrites its first.
    ASSERT_EQ(engine().combineMasks(&valid, &sel), 0);
    EXPECT_EQ(allSamples(sel), (Samples{0, 20, 30, 0}));
}

TEST(PixEngineStats, CombineMasksCountsAnyNonZeroChannelAsValid)
{
    // The values 1 and 5 are tiny at 16 bits and would round to 0 if the mask were first reduced
    // to 8 bits. The test for non-zero has to look at the original samples, in each channel.
    RkImage valid = makeImage(3, 1, 3, D16, {0, 0, 0,  0, 0, 1,  5, 0, 0});
    RkImage sel = makeImage(3, 1, 1, D8, {10, 20, 30});
    ASSERT_EQ(engine().combineMasks(&valid, &sel), 0);
    EXPECT_EQ(allSamples(sel), (Samples{0, 20, 30}));
}

TEST(PixEngineStats, SmoothIsABoxMeanWithReplicatedEdges)
{
    // Row 0, 0, 0, 90 with a 3 x 3 box: the last pixel sees 0, 90 and its replica 90.
    for (const RkImage::BitDepth depth : {D8, D16}) {
        // At 16 bits the peak is 9000, beyond what 8 bits can hold. The third pixel averages 0, 0,
        // 90 to 30 and the last one 0, 90, 90 to 60, each times k.
        const int k = depth == D16 ? 100 : 1;
        RkImage img = makeImage(4, 1, 1, depth, {0, 0, 0, 90 * k});
        RkImage dst = filled(4, 1, 1, depth, 1);
        ASSERT_EQ(engine().smooth(&img, 3, &dst), 0);
        EXPECT_EQ(allSamples(dst), (Samples{0, 0, 30 * k, 60 * k})) << depth;
        EXPECT_EQ(allSamples(img), (Samples{0, 0, 0, 90 * k})) << depth;
        ASSERT_EQ(engine().smooth(&img, 3), 0);
        EXPECT_EQ(allSamples(img), (Samples{0, 0, 30 * k, 60 * k})) << depth;
    }
}

TEST(PixEngineStats, SmoothTreatsTheRegionAsTheImage)
{
    // The region (1, 0, 4, 1) holds 0, 0, 0, 90; the 90s outside it are neither read nor written.
    RkImage img = makeImage(6, 1, 1, D8, {90, 0, 0, 0, 90, 90});
    img.setRoi(1, 0, 4, 1);
    ASSERT_EQ(engine().smooth(&img, 3), 0);
    EXPECT_EQ(allSamples(img), (Samples{90, 0, 0, 30, 60, 90}));
    // A box of size 0 has no samples to average and is refused.
    EXPECT_EQ(engine().smooth(&img, 0), -1);
}

TEST(PixEngineStats, SmoothInPlaceMatchesSmoothIntoAnotherImage)
{
    // An in-place filter that read pixels it had already overwritten would differ from the
    // separate-output result. The separate call runs first because the second one destroys the
    // input.
    RkImage img = fromMat(texture(37, 23, 5, CV_8UC3));
    RkImage dst = filled(37, 23, 3, D8, 0);
    ASSERT_EQ(engine().smooth(&img, 5, &dst), 0);
    ASSERT_EQ(engine().smooth(&img, 5), 0);
    EXPECT_EQ(allSamples(img), allSamples(dst));
}

TEST(PixEngineStats, ThresholdSetsSamplesAboveTheLowBoundToTheHighOne)
{
    // 0.01 of 255 is 2.55: 3 is above, 2 is not.
    RkImage img8 = makeImage(4, 1, 1, D8, {0, 2, 3, 255});
    // Bounds are arrays with one entry per channel, given as fractions of full scale, so the same
    // lo serves both depths.
    const float lo[] = {0.01f}, hi[] = {1.f};
    ASSERT_EQ(engine().threshold(&img8, lo, hi, 0), 0);
    EXPECT_EQ(allSamples(img8), (Samples{0, 0, 255, 255}));

    // 0.01 of 65535 is 655.35; half scale is 32767.5, rounded up.
    RkImage img16 = makeImage(4, 1, 1, D16, {655, 656, 0, 65535});
    const float half[] = {0.5f};
    ASSERT_EQ(engine().threshold(&img16, lo, half, 0), 0);
    EXPECT_EQ(allSamples(img16), (Samples{0, 32768, 0, 32768}));
}

TEST(PixEngineStats, ThresholdUsesEachChannelsOwnBounds)
{
    RkImage img = makeImage(2, 1, 3, D8, {100, 100, 100,  200, 200, 200});
    // The low bounds are 25.5, 127.5 and 76.5, so a sample of 100 passes in channels 0 and 2 but
    // not in channel 1. The last channel also shows that the high value may lie below the low
    // bound: passing samples become 0.2 x 255 = 51.
    const float lo[] = {0.1f, 0.5f, 0.3f}, hi[] = {1.f, 1.f, 0.2f};
    ASSERT_EQ(engine().threshold(&img, lo, hi, 0), 0);
    EXPECT_EQ(allSamples(img), (Samples{255, 0, 51,  255, 255, 51}));
}

// --- matching ---------------------------------------------------------------------------

struct PatternCase
{
    const char* name;
    // OpenCV type codes. The test takes the channel count and the depth from them separately to
    // choose the conversions.
    int imageType;
    int patternType;
};

TEST(PixEngineStats, FindPatternRecoversAKnownShift)
{
    // The pattern is cut from one frame; the next frame is that frame moved by (+7, -4).
    const PatternCase cases[] = {
        {"grey", CV_8UC1, CV_8UC1},
        {"colour matched as grey", CV_8UC3, CV_8UC3},
        {"16-bit frame, 8-bit pattern", CV_16UC1, CV_8UC1},
        {"rgba frame, grey pattern", CV_8UC4, CV_8UC1},
    };
    for (const PatternCase& c : cases) {
        const cv::Mat world = texture(120, 90, 11, CV_8UC3);
        const cv::Mat first = world(cv::Rect(10, 10, 90, 70));
        // The pattern's corner is at world (10 + 40, 10 + 30) = (50, 40). In this crop, which
        // starts at (3, 14), that is (47, 26), the position expected below.
        const cv::Mat second = world(cv::Rect(3, 14, 90, 70));
        // Grey versions are made from the colour crops with the same conversion for pattern and
        // frame, so matching content has equal luma on both sides.
        cv::Mat patternMat;
        if (CV_MAT_CN(c.patternType) == 1)
            cv::cvtColor(first(cv::Rect(40, 30, 16, 12)), patternMat, cv::COLOR_RGB2GRAY);
        else
            patternMat = first(cv::Rect(40, 30, 16, 12));
        cv::Mat frameMat;
        if (CV_MAT_CN(c.imageType) == 1)
            cv::cvtColor(second, frameMat, cv::COLOR_RGB2GRAY);
        else if (CV_MAT_CN(c.imageType) == 4)
            cv::cvtColor(second, frameMat, cv::COLOR_RGB2RGBA);
        else
            frameMat = second;
        // Widening happens after the grey conversion, so each 16-bit sample is exactly 257 times
        // the 8-bit value that the pattern was cut from.
        if (CV_MAT_DEPTH(c.imageType) == CV_16U)
            frameMat.convertTo(frameMat, CV_16U, 257.0);

        RkImage frame = fromMat(frameMat);
        const RkImage pattern = fromMat(patternMat);
        int pos[2] = {-1, -1};
        float score = 0;
        ASSERT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), 0) << c.name;
        EXPECT_EQ(pos[0], 47) << c.name;
        EXPECT_EQ(pos[1], 26) << c.name;
        EXPECT_GT(score, 0.99f) << c.name;
        EXPECT_LE(score, 1.f) << c.name;

        // Relative to the region.
        frame.setRoi(20, 10, 60, 50);
        ASSERT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), 0) << c.name;
        EXPECT_EQ(pos[0], 27) << c.name;
        EXPECT_EQ(pos[1], 16) << c.name;
    }
}

TEST(PixEngineStats, FindPatternScoresAnUnrelatedPatternLow)
{
    const RkImage frame = fromMat(noise(80, 60, 1));
    const RkImage pattern = fromMat(noise(16, 16, 2));
    int pos[2];
    float score = 1;
    ASSERT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), 0);
    // The score is the best of 65 x 45 = 2925 placements, so chance alone lifts it above zero. The
    // limit leaves room for that while staying well below a real match.
    EXPECT_LT(score, 0.7f);
    EXPECT_GE(score, -1.f);
}

TEST(PixEngineStats, FindPatternFailsWhenThePatternExceedsTheRegion)
{
    RkImage frame = fromMat(texture(40, 30, 3));
    const RkImage pattern = fromMat(texture(12, 12, 4));
    int pos[2];
    float score = 0;
    // The pattern is 12 x 12. One pixel short in either direction is a failure, while a region of
    // exactly that size leaves a single placement and is valid.
    frame.setRoi(0, 0, 11, 30);
    EXPECT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), -1);
    frame.setRoi(0, 0, 40, 11);
    EXPECT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), -1);
    frame.setRoi(0, 0, 12, 12);
    EXPECT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), 0);
    EXPECT_EQ(engine().findPattern(&frame, &pattern, 2, nullptr, &score), -1);
}

TEST(PixEngineStats, FindPatternGivesAFlatPatternNoScore)
{
    // Nothing to locate: a flat pattern must not look like a perfect match at (0, 0).
    const RkImage frame = fromMat(texture(40, 30, 3));
    // A constant pattern has zero variance, which would make a normalised correlation 0 / 0. The
    // call reports success with a score of 0, and score starts at 1 so that an unwritten value
    // fails the check.
    const RkImage pattern = filled(8, 8, 1, D8, 128);
    int pos[2] = {-1, -1};
    float score = 1;
    ASSERT_EQ(engine().findPattern(&frame, &pattern, 2, pos, &score), 0);
    EXPECT_EQ(score, 0.f);
}

struct StripCase
{
    // One of the codes 1 bottom, 2 top, 4 right or 8 left, naming the edge of the live part from
    // which the strip is cut.
    int edge;
    cv::Rect band; // in world coordinates, holding the strip with some room to slide
};

TEST(PixEngineStats, RegisterStripRecoversTheBandPositionForEachEdge)
{
    // Live part 100 x 80 at (40, 50) of the world; strip size (10, 12). The strips (shortened by
    // an eighth at each end) are bottom (12, 68, 76, 12), top (12, 0, 76, 12), right
    // (90, 10, 10, 60) and left (0, 10, 10, 60). The offset is the band's top-left corner in
    // live coordinates.
    const cv::Mat world = texture(240, 220, 21);
    const cv::Point livePos(40, 50);
    const RkImage live = fromMat(world(cv::Rect(livePos, cv::Size(100, 80))));
    const QSize strip(10, 12);
    // For the first case the bottom strip starts at world (40 + 12, 50 + 68) = (52, 118), which is
    // (15, 3) inside the band. The offset is the strip's live position less that: (12 - 15, 68 -
    // 3) = (-3, 65), equal to the band corner minus livePos.
    const StripCase cases[] = {
        {1, cv::Rect(37, 115, 100, 24)},
        {2, cv::Rect(45, 41, 100, 24)},
        {4, cv::Rect(128, 47, 20, 80)},
        {8, cv::Rect(33, 56, 20, 80)},
    };
    for (const StripCase& c : cases) {
        const RkImage band = fromMat(world(c.band));
        QPoint offset(-999, -999);
        double score = 0.95;
        ASSERT_EQ(engine().registerStrip(&live, &band, c.edge, &strip, &offset, &score), 0) << c.edge;
        EXPECT_EQ(offset, QPoint(c.band.x - livePos.x, c.band.y - livePos.y)) << c.edge;
        EXPECT_GT(score, 0.99) << c.edge;
        EXPECT_LE(score, 1.0) << c.edge;
    }
}

TEST(PixEngineStats, RegisterStripReadsTheLivePartsRegionAndMatchesColourAsGrey)
{
    // Same bottom-edge geometry, the live part being the region of a larger colour frame.
    const cv::Mat world = texture(240, 220, 22, CV_8UC3);
    RkImage live = fromMat(world(cv::Rect(30, 45, 120, 90)));
    // The offset is counted from the region's corner, giving (37 - 40, 115 - 50) = (-3, 65).
    // Counted from the corner of the whole frame it would be (7, 70).
    live.setRoi(10, 5, 100, 80); // world (40, 50)
    cv::Mat greyBand;
    cv::cvtColor(world(cv::Rect(37, 115, 100, 24)), greyBand, cv::COLOR_RGB2GRAY);
    const RkImage band = fromMat(greyBand);
    const QSize strip(10, 12);
    QPoint offset;
    double score = 0;
    ASSERT_EQ(engine().registerStrip(&live, &band, 1, &strip, &offset, &score), 0);
    EXPECT_EQ(offset, QPoint(-3, 65));
    EXPECT_GT(score, 0.99);
}

TEST(PixEngineStats, RegisterStripScoresAUniformBandHigh)
{
    // Without mean removal a plain band (unpainted composition) still resembles a plain strip.
    cv::Mat liveMat(80, 100, CV_8UC3);
    // The upper bound is exclusive, so samples run from 190 to 210. Against a constant band,
    // correlation without mean removal equals the strip's mean over its root mean square, about
    // 200 / 200.1, well above 0.95. With the mean removed, the band would have no variance to
    // match.
    cv::RNG(7).fill(liveMat, cv::RNG::UNIFORM, 190, 211);
    const RkImage live = fromMat(liveMat);
    const RkImage band = filled(100, 24, 3, D8, 254);
    const QSize strip(10, 12);
    QPoint offset;
    double score = 0;
    ASSERT_EQ(engine().registerStrip(&live, &band, 1, &strip, &offset, &score), 0);
    EXPECT_GE(score, 0.95);
}

TEST(PixEngineStats, RegisterStripReplacesTheScorePassedIn)
{
    // For independent uniform samples, correlation without mean removal settles near mean squared
    // over mean square, (1/4) / (1/3) = 0.75, not near 0. That is why the score is expected
    // between 0 and the 0.95 passed in.
    const RkImage live = fromMat(noise(100, 80, 31));
    const RkImage band = fromMat(noise(100, 24, 32));
    const QSize strip(10, 12);
    QPoint offset;
    double score = 0.95;
    ASSERT_EQ(engine().registerStrip(&live, &band, 2, &strip, &offset, &score), 0);
    EXPECT_LT(score, 0.95);
    EXPECT_GT(score, 0.0);
}

TEST(PixEngineStats, RegisterStripFailureLeavesNoPassingScore)
{
    const RkImage live = fromMat(texture(100, 80, 31));
    const RkImage shortBand = fromMat(texture(70, 24, 32)); // narrower than the 76-pixel strip
    const RkImage band = fromMat(texture(100, 24, 32));
    const QSize strip(10, 12);
    const QSize noStrip(10, 0);
    QPoint offset;
    struct Failure
    {
        const char* name;
        const RkImage* band;
        int edge;
        const QSize* strip;
    };
    // Each row spoils one argument and keeps the rest valid. Edge 3 combines the codes 1 and 2 and
    // is refused, since a call handles a single edge.
    const Failure failures[] = {
        {"band smaller than the strip", &shortBand, 1, &strip},
        {"unknown edge", &band, 3, &strip},
        {"no strip size", &band, 1, nullptr},
        {"zero strip height", &band, 1, &noStrip},
    };
    for (const Failure& f : failures) {
        // The score goes in at 0.95 and must come back as 0, so a caller that looks at the score
        // without the return code does not take a failed call for a good match.
        double score = 0.95;
        EXPECT_EQ(engine().registerStrip(&live, f.band, f.edge, f.strip, &offset, &score), -1) << f.name;
        EXPECT_EQ(score, 0.0) << f.name;
    }
}

// --- seam mask ----------------------------------------------------------------------------

TEST(PixEngineStats, SeamMaskFallsLinearlyIntoPaintedArea)
{
    // One unpainted pixel at (2, 2) of a painted 5 x 5; feather 5 at 8 bits:
    // 255 x (1 - d / 5) for d = 1 (204), sqrt 2 (183), 2 (153), sqrt 5 (141), 2 sqrt 2 (111).
    RkImage comp = filled(5, 5, 3, D8, 255); // white is painted
    {
        // The inner block ends the locker's lifetime before createSeamMask gets the image.
        RkPixelLocker locker(&comp);
        // The step is in bytes per row, and 3 bytes per pixel lead to column 2. Lowering only the
        // first channel gives 254, 255, 255, the unpainted colour, one step away from painted
        // white.
        uchar* p = locker.getData() + 2 * comp.getStep() + 2 * 3;
        p[0] = 254;
    }
    RkImage mask = filled(5, 5, 1, D8, 7);
    ASSERT_EQ(engine().createSeamMask(&mask, &comp, 5), 0);
    // The distance is Euclidean: the diagonal neighbour gets 255 x (1 - 1.414 / 5) = 183. Counting
    // horizontal and vertical steps would make its distance 2 and its value 153.
    EXPECT_EQ(allSamples(mask), (Samples{
        111, 141, 153, 141, 111,
        141, 183, 204, 183, 141,
        153, 204, 255, 204, 153,
        141, 183, 204, 183, 141,
        111, 141, 153, 141, 111,
    }));
}

TEST(PixEngineStats, SeamMaskRecognisesTheUnpaintedColourOfEachFormat)
{
    // Left two pixels unpainted, feather 2: painted pixels at distance 1 get half, further 0.
    struct Case
    {
        const char* name;
        int channels;
        RkImage::BitDepth compDepth, maskDepth;
        Samples unpainted, painted;
        Samples expected;
    };
    // The marker differs from white by one unit at the image's own depth, so at 16 bits it is
    // 0xFFFE. The painted 254 x 257 = 65278 is the 8-bit marker widened, and must not be taken for
    // it. Half scale rounds up, 127.5 to 128 and 32767.5 to 32768, and the mask's depth alone sets
    // the output scale.
    const Case cases[] = {
        {"rgb 8", 3, D8, D8, {254, 255, 255}, {255, 255, 255}, {255, 255, 128, 0}},
        {"rgba 8, alpha ignored", 4, D8, D8, {254, 255, 255, 0}, {254, 255, 254, 0}, {255, 255, 128, 0}},
        {"grey 8", 1, D8, D8, {254}, {255}, {255, 255, 128, 0}},
        {"rgb 16", 3, D16, D16, {0xFFFE, 0xFFFF, 0xFFFF}, {254 * 257, 65535, 65535}, {65535, 65535, 32768, 0}},
        {"rgb 16, 8-bit mask", 3, D16, D8, {0xFFFE, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {255, 255, 128, 0}},
    };
    for (const Case& c : cases) {
        Samples comp;
        // The row is two unpainted pixels followed by two painted ones. Both conditionals select
        // the same vector by reference, so begin and end belong to one container.
        for (int x = 0; x < 4; ++x)
            comp.insert(comp.end(), (x < 2 ? c.unpainted : c.painted).begin(), (x < 2 ? c.unpainted : c.painted).end());
        const RkImage compImg = makeImage(4, 1, c.channels, c.compDepth, comp);
        RkImage mask = filled(4, 1, 1, c.maskDepth, 9);
        ASSERT_EQ(engine().createSeamMask(&mask, &compImg, 2), 0) << c.name;
        EXPECT_EQ(allSamples(mask), c.expected) << c.name;
    }
}

TEST(PixEngineStats, SeamMaskExtremes)
{
    // With no unpainted pixel there is nothing to measure a distance from; the whole mask must
    // become 0, replacing the old 9s.
    const RkImage allPainted = filled(4, 3, 3, D8, 10);
    RkImage mask = filled(4, 3, 1, D8, 9);
    ASSERT_EQ(engine().createSeamMask(&mask, &allPainted, 3), 0);
    EXPECT_EQ(allSamples(mask), Samples(12, 0));

    // Feather 0: a hard seam, no division by zero.
    const RkImage half = makeImage(2, 1, 1, D8, {254, 0});
    RkImage mask2 = filled(2, 1, 1, D8, 9);
    ASSERT_EQ(engine().createSeamMask(&mask2, &half, 0), 0);
    EXPECT_EQ(allSamples(mask2), (Samples{255, 0}));

    // The mask must have a single channel; a colour one is refused.
    RkImage colourMask = filled(2, 1, 3, D8, 9);
    EXPECT_EQ(engine().createSeamMask(&colourMask, &half, 2), -1);
}

TEST(PixEngineStats, SeamMaskWritesOnlyTheOverlapOfTheRegions)
{
    // comp 3 x 1 all unpainted; the mask's region (1, 1, 4, 1) of a 5 x 3 gets 3 pixels of 255.
    const RkImage comp = makeImage(3, 1, 1, D8, {254, 254, 254});
    RkImage mask = filled(5, 3, 1, D8, 9);
    // The region is 4 wide but comp only 3, so columns 1 to 3 are written and column 4, though
    // inside the region, keeps its 9.
    mask.setRoi(1, 1, 4, 1);
    ASSERT_EQ(engine().createSeamMask(&mask, &comp, 4), 0);
    EXPECT_EQ(allSamples(mask), (Samples{
        9, 9,   9,   9,   9,
        9, 255, 255, 255, 9,
        9, 9,   9,   9,   9,
    }));
}

// --- histogram ----------------------------------------------------------------------------

TEST(PixEngineStats, HistogramCountsSamplesInEqualBins)
{
    struct Case
    {
        const char* name;
        RkImage::BitDepth depth;
        Samples samples;
        int bins;
        // Pairs of bin index and expected count; bins not listed must be 0.
        std::vector<std::pair<int, quint32>> nonZero;
    };
    // A bin covers the depth's full range divided by the bin count. With 4 bins at 8 bits each is
    // 64 wide, so 128 falls in bin 2 and 255 in bin 3. With 256 bins at 16 bits each is 256 wide,
    // so 255 stays in bin 0 and 256 opens bin 1.
    const Case cases[] = {
        {"8 bits, 256 bins", D8, {0, 0, 1, 255, 128}, 256, {{0, 2}, {1, 1}, {128, 1}, {255, 1}}},
        {"8 bits, 4 bins", D8, {0, 0, 1, 255, 128}, 4, {{0, 3}, {2, 1}, {3, 1}}},
        {"16 bits, 256 bins", D16, {0, 255, 256, 65535, 32768}, 256, {{0, 2}, {1, 1}, {128, 1}, {255, 1}}},
    };
    for (const Case& c : cases) {
        const RkImage img = makeImage(5, 1, 1, c.depth, c.samples);
        std::vector<quint32> counts(std::size_t(c.bins), 12345u); // stale values are cleared
        quint32 total = 0;
        ASSERT_EQ(engine().histogram(counts.data(), &total, &img, 0, 5000, c.bins), 0) << c.name;
        std::vector<quint32> expected(std::size_t(c.bins), 0u);
        for (const auto& [bin, count] : c.nonZero)
            expected[std::size_t(bin)] = count;
        EXPECT_EQ(counts, expected) << c.name;
        EXPECT_EQ(total, 5u) << c.name;
    }
}

TEST(PixEngineStats, HistogramCountsTheRegionOnly)
{
    RkImage img = makeImage(3, 2, 1, D8, {
        1, 2, 2,
        1, 3, 3,
    });
    img.setRoi(1, 0, 2, 2);
    // The array starts uninitialised, so the zero expected for value 1 holds only if the call
    // clears the bins itself. Both 1s lie in the column outside the region.
    quint32 counts[256];
    ASSERT_EQ(engine().histogram(counts, nullptr, &img, 0, 5000, 256), 0);
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[2], 2u);
    EXPECT_EQ(counts[3], 2u);
    // Zero bins and a missing count array are refused, while a null total is accepted, as the
    // successful call above shows.
    EXPECT_EQ(engine().histogram(counts, nullptr, &img, 0, 5000, 0), -1);
    EXPECT_EQ(engine().histogram(nullptr, nullptr, &img, 0, 5000, 256), -1);
}

} // namespace
