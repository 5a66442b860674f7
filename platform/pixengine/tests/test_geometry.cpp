/*
 * Checks the engine's geometry, point, polygon, focus and contour operations, and the reduction to
 * a screen picture, against hand-worked samples, a plain area mean, OpenCV and stored checksums. A
 * typical test builds its images with makeImage or filled, runs an operation through the shared
 * engine() and reads the result back with pixel or allSamples, in whole-image coordinates even
 * where a region is set. framed and frameIntact belong together: the first surrounds a region with
 * a known border, the second reports the first border pixel that changed. Pseudo-random pictures
 * come from fixed seeds, so a failure repeats on the next run.
 */
#include "rkcvsequence.h"
#include "rkimage.h"
#include "rkpixengine.h"
#include "sampleimages.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <QImage>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

using namespace sampleimages;

namespace {

// A frame of `border` samples around the region shows any write outside it.
RkImage framed(int w, int h, int channels, RkImage::BitDepth depth, int inner, int border)
{
    // Two more pixels each way leave a border one pixel wide around the region at (1, 1):
    // framed(1, 1, 1, D8, 0, 5) is a 3 x 3 image of fives with a zero in the middle.
    RkImage img = filled(w + 2, h + 2, channels, depth, border);
    img.setRoi(1, 1, w, h);
    // The fill has to stay inside the region, or it would replace the border that frameIntact
    // looks for.
    img.fillColor(float(inner), float(inner), float(inner), true);
    // Alpha is filled by a call of its own, which takes a fraction of full scale instead of a
    // sample value.
    if (channels == 4)
        img.fillAlpha(float(inner) / 255.0f, true);
    return img;
}

::testing::AssertionResult frameIntact(const RkImage& img, int border)
{
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            // Skips the inner pixels; what remains is the one-pixel border that framed leaves, so
            // an image with a wider border would not be checked fully.
            if (x > 0 && y > 0 && x < img.getWidth() - 1 && y < img.getHeight() - 1)
                continue;
            for (int v : pixel(img, x, y))
                if (v != border)
                    return ::testing::AssertionFailure() << "written outside at (" << x << "," << y << ")";
        }
    return ::testing::AssertionSuccess();
}

// --- flip ------------------------------------------------------------------------------------

TEST(FlipImage, AxisOneReversesRowsAxisZeroMirrorsColumns)
{
    RkImage img = makeImage(3, 2, 1, D8, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(engine().flipImage(1, &img), 0);
    EXPECT_EQ(allSamples(img), (Samples{4, 5, 6, 1, 2, 3}));
    // Works on the result of the flip before it, so rows and columns are now both reversed and the
    // list reads backwards.
    ASSERT_EQ(engine().flipImage(0, &img), 0);
    EXPECT_EQ(allSamples(img), (Samples{6, 5, 4, 3, 2, 1}));

    // Whole pixels move, not samples.
    RkImage rgb = makeImage(2, 1, 3, D16, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(engine().flipImage(0, &rgb), 0);
    EXPECT_EQ(allSamples(rgb), (Samples{4, 5, 6, 1, 2, 3}));
}

TEST(FlipImage, InPlaceTouchesOnlyTheRegion)
{
    RkImage img = makeImage(4, 3, 1, D8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Columns 1 and 2 over the full height: 2, 3 change places with 10, 11, the middle row stays
    // where it is, and columns 0 and 3 keep their samples.
    img.setRoi(1, 0, 2, 3);
    ASSERT_EQ(engine().flipImage(1, &img), 0);
    EXPECT_EQ(allSamples(img), (Samples{1, 10, 11, 4, 5, 6, 7, 8, 9, 2, 3, 12}));
}

TEST(FlipImage, IntoADestinationOfAnotherFormat)
{
    RkImage src = makeImage(2, 2, 1, D8, {1, 2, 3, 4});
    RkImage dst = filled(3, 3, 3, D16, 0);
    ASSERT_EQ(engine().flipImage(1, &src, &dst), 0);
    EXPECT_EQ(allSamples(src), (Samples{1, 2, 3, 4})); // the source stays
    // Flipped rows put source sample 3 at the top left, and the change to 16 bits makes it 3 x 257
    // = 771 in each channel. At (1, 1) lies sample 2, which gives 514.
    EXPECT_EQ(pixel(dst, 0, 0), (Samples{771, 771, 771}));
    EXPECT_EQ(pixel(dst, 1, 1), (Samples{514, 514, 514}));
    EXPECT_EQ(pixel(dst, 2, 2), (Samples{0, 0, 0})); // outside the overlap

    RkImage same = makeImage(2, 2, 1, D8, {1, 2, 3, 4});
    RkImage out = filled(2, 2, 1, D8, 0);
    ASSERT_EQ(engine().flipImage(0, &same, &out), 0);
    EXPECT_EQ(allSamples(out), (Samples{2, 1, 4, 3}));
}

TEST(FlipImage, RejectsBadInput)
{
    RkImage img = filled(2, 2, 1, D8, 0);
    RkImage null;
    EXPECT_EQ(engine().flipImage(2, &img), -1);
    EXPECT_EQ(engine().flipImage(1, nullptr), -1);
    EXPECT_EQ(engine().flipImage(1, &null), -1);
    EXPECT_EQ(engine().flipImage(1, &img, &null), -1);
    // The region lies wholly outside the 2 x 2 image. It is set last so that the refusals above
    // cannot be due to it.
    img.setRoi(5, 5, 1, 1); // empty region
    EXPECT_EQ(engine().flipImage(1, &img), -1);
}

// --- resize ----------------------------------------------------------------------------------

TEST(ResizeImage, ShrinksByAreaAndEnlargesBilinearly)
{
    RkImage src = makeImage(4, 2, 1, D8, {10, 20, 30, 40, 50, 60, 70, 80});
    RkImage small = filled(2, 1, 1, D8, 0);
    ASSERT_EQ(engine().resizeImage(&src, &small, 0), 0);
    // Each output pixel is the mean of a 2 x 2 block: (10 + 20 + 50 + 60) / 4 = 35 and (30 + 40 +
    // 70 + 80) / 4 = 55.
    EXPECT_EQ(allSamples(small), (Samples{35, 55}));

    // Pixel centres: output x maps to (x + 0.5) / 2 - 0.5 of the source, edges replicated.
    RkImage two = makeImage(2, 1, 1, D16, {0, 100});
    RkImage four = filled(4, 1, 1, D16, 7);
    ASSERT_EQ(engine().resize(&two, &four), 0);
    // Output 1 maps to 0.25 and output 2 to 0.75, hence 25 and 75. Outputs 0 and 3 map to -0.25
    // and 1.25, beyond the pixel centres, and take the edge values.
    EXPECT_EQ(allSamples(four), (Samples{0, 25, 75, 100}));
}

// Large reductions are area averages of the source as well.
TEST(ResizeImage, LargeReductionsStayAreaAverages)
{
    // 8 x 8 blocks of one value per block and channel: a reduction by 8 gives the block values.
    Samples blocks, expected;
    // Block (1, 2) of channel 1 holds 17 + 58 + 50 = 125 in all its 64 pixels. The mean of equal
    // samples is exact, so the result can be compared without a tolerance.
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x)
            for (int c = 0; c < 3; ++c)
                blocks.push_back((x / 8 * 17 + y / 8 * 29 + c * 50) % 256);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            for (int c = 0; c < 3; ++c)
                expected.push_back((x * 17 + y * 29 + c * 50) % 256);
    const RkImage src = makeImage(96, 72, 3, D8, blocks);
    RkImage dst = filled(12, 9, 3, D8, 0);
    ASSERT_EQ(engine().resizeImage(&src, &dst, 0), 0);
    EXPECT_EQ(allSamples(dst), expected);

    // A large fractional factor on a ramp: close to OpenCV's direct area reduction (within half of
    // an 8-pixel block's slope, 4 x 200 + 4 x 50).
    Samples ramp;
    // The largest sample is 255 x 200 + 199 x 50 = 60950, so the ramp fits 16 bits without
    // clipping or wrapping.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.push_back(x * 200 + y * 50);
    const RkImage wide = makeImage(256, 200, 1, D16, ramp);
    RkImage odd = filled(23, 17, 1, D16, 0);
    ASSERT_EQ(engine().resizeImage(&wide, &odd, 0), 0);
    // The cv::Mat below only wraps this buffer and does not copy it, so the vector has to outlive
    // the resize call.
    std::vector<std::uint16_t> rampWords(ramp.begin(), ramp.end());
    cv::Mat direct;
    cv::resize(cv::Mat(200, 256, CV_16UC1, rampWords.data()), direct, cv::Size(23, 17), 0, 0, cv::INTER_AREA);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            EXPECT_NEAR(pixel(odd, x, y)[0], direct.at<std::uint16_t>(y, x), 1000) << x << "," << y;
}

// Every sample of a reduction is the mean of the source area it covers, each source pixel
// weighed by its share inside: rounded from the exact mean, for whole and fractional
// factors (the view's 1920 to 1397 among them), every channel count, both depths, one row or
// column, and the factor 1 along one side.
TEST(ResizeImage, ReductionsAreAreaMeans)
{
    struct Case
    {
        // Neither output side may exceed its source side, since the check below describes
        // reductions only.
        int w, h, outW, outH;
    };
    const Case cases[] = {{1920, 1080, 1397, 786}, {67, 53, 23, 17}, {5, 3, 4, 2}, {7, 5, 7, 3},
                          {100, 1, 30, 1},     {1, 40, 1, 9},     {96, 72, 12, 9}};
    // The generator is seeded once and runs on through all cases: they get different samples, but
    // the same ones on each run. Its unsigned arithmetic wraps by definition.
    std::uint32_t state = 12345;
    for (const RkImage::BitDepth depth : {D8, D16})
        for (const int channels : {1, 3, 4})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " -> " << c.outW << "x" << c.outH << ", "
                                                  << channels << " channels, " << (depth == D8 ? 8 : 16) << " bits");
                const int top = depth == D8 ? 255 : 65535;
                Samples samples(std::size_t(c.w) * c.h * channels);
                for (int& v : samples) {
                    state = state * 1664525u + 1013904223u;
                    // The low bits of such a generator repeat after short periods, so they are
                    // shifted out before the range is taken.
                    v = int((state >> 8) % std::uint32_t(top + 1));
                }
                const RkImage src = makeImage(c.w, c.h, channels, depth, samples);
                RkImage dst = filled(c.outW, c.outH, channels, depth, 0);
                ASSERT_EQ(engine().resizeImage(&src, &dst, 0), 0);
                // Source pixels per output pixel along each side; 5 columns to 4 give 1.25.
                const double sx = double(c.w) / c.outW;
                const double sy = double(c.h) / c.outH;
                // Sampled pixels of the large case, every pixel of the small ones.
                const int step = c.w * c.h > 10000 ? 97 : 1;
                double worst = 0;
                for (int i = 0; i < c.outW * c.outH; i += step) {
                    const int x = i % c.outW;
                    const int y = i / c.outW;
                    for (int k = 0; k < channels; ++k) {
                        double sum = 0;
                        // Visits the source pixels that the output pixel touches. With 5 columns
                        // to 4, output column 1 covers 1.25 to 2.5, so q runs over 1 and 2. The
                        // bound by the source size keeps a quotient rounded slightly up from
                        // reading past the last row or column.
                        for (int j = int(y * sy); j < std::min(c.h, int(std::ceil((y + 1) * sy))); ++j)
                            for (int q = int(x * sx); q < std::min(c.w, int(std::ceil((x + 1) * sx))); ++q) {
                                // The weight is the length of the overlap between the source pixel
                                // and the covered span. In the same example column 1 counts 2 -
                                // 1.25 = 0.75 and column 2 counts 2.5 - 2 = 0.5, together the 1.25
                                // that the sum is later divided by.
                                const double wy = std::min(j + 1.0, (y + 1) * sy) - std::max(double(j), y * sy);
                                const double wx = std::min(q + 1.0, (x + 1) * sx) - std::max(double(q), x * sx);
                                sum += wx * wy * samples[(std::size_t(j) * c.w + q) * channels + k];
                            }
                        // Only the largest error is kept, so that a wrong case fails once and not
                        // for each sample. Correct rounding from the exact mean is off by at most
                        // 0.5.
                        worst = std::max(worst, std::fabs(pixel(dst, x, y)[std::size_t(k)] - sum / (sx * sy)));
                    }
                }
                // The sums are floats: within a hundredth of a unit more at 16 bits.
                EXPECT_LE(worst, 0.5 + (depth == D8 ? 1e-3 : 1e-2));
            }
}

TEST(ResizeImage, BicubicKeepsAFlatImageFlat)
{
    // Bicubic weights are partly negative and have to add up to one at each position, also where
    // the kernel hangs over the edge of this small image; otherwise some samples would leave 77.
    RkImage src = filled(3, 3, 3, D8, 77);
    RkImage dst = filled(5, 4, 3, D8, 0);
    ASSERT_EQ(engine().resizeImage(&src, &dst, 2), 0);
    EXPECT_EQ(allSamples(dst), Samples(5 * 4 * 3, 77));
}

TEST(ResizeImage, SourceRegionOntoDestinationRegion)
{
    RkImage src = makeImage(4, 1, 1, D8, {0, 0, 9, 9});
    // Only the two nines are in the region. Averaging the whole row would give 4.5 instead of 9.
    src.setRoi(2, 0, 2, 1);
    RkImage dst = framed(1, 1, 1, D8, 0, 5);
    ASSERT_EQ(engine().resizeImage(&src, &dst, 0), 0);
    EXPECT_EQ(pixel(dst, 1, 1), (Samples{9}));
    EXPECT_TRUE(frameIntact(dst, 5));
}

TEST(ResizeImage, ConvertsToTheDestinationFormat)
{
    RkImage red = filled(4, 4, 3, D8, 0);
    red.fillColor(255, 0, 0);
    RkImage grey16 = filled(2, 2, 1, D16, 0);
    ASSERT_EQ(engine().resizeImage(&red, &grey16, 0), 0);
    // Luma of pure red: round(0.299 x 255) = 76, then x 257.
    EXPECT_EQ(allSamples(grey16), Samples(4, 76 * 257));

    RkImage grey = filled(1, 1, 1, D8, 200);
    RkImage rgba = filled(3, 2, 4, D16, 0);
    ASSERT_EQ(engine().resizeImage(&grey, &rgba, 0), 0);
    // The grey value is repeated in three channels, and alpha, which the source lacks, becomes
    // full scale.
    EXPECT_EQ(pixel(rgba, 2, 1), (Samples{200 * 257, 200 * 257, 200 * 257, 65535}));
}

TEST(ResizeImage, RejectsNullImages)
{
    RkImage img = filled(2, 2, 1, D8, 0);
    RkImage null;
    EXPECT_EQ(engine().resizeImage(nullptr, &img), -1);
    EXPECT_EQ(engine().resizeImage(&img, &null), -1);
}

// --- paste and blend -------------------------------------------------------------------------

struct PasteCase
{
    // Where the source's top-left corner goes in the destination; negative values cut off its left
    // columns or upper rows.
    int x;
    int y;
    Samples expected; // the 4 x 3 destination afterwards
};

TEST(PasteImage, ClipsToTheDestination)
{
    const PasteCase cases[] = {
        {1, 1, {0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0}},
        {3, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {-1, -1, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-1, 2, {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}},
        {4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-5, -5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // At (-1, -1) only the last sample, 4, reaches the destination, at its corner; at (3, 2) only
    // the first, 1, fits into the last pixel.
    const RkImage src = makeImage(2, 2, 1, D8, {1, 2, 3, 4});
    for (const PasteCase& c : cases) {
        RkImage dst = filled(4, 3, 1, D8, 0);
        // A paste that misses the destination altogether, as at (4, 0) or (-5, -5), is still a
        // success that writes nothing.
        EXPECT_EQ(engine().pasteImage(&src, &dst, c.x, c.y), 0);
        EXPECT_EQ(allSamples(dst), c.expected) << "at " << c.x << "," << c.y;
    }
}

TEST(PasteImage, StaysInsideTheDestinationRegion)
{
    for (int channels : {1, 3, 4}) {
        // The 5 x 5 source overlaps the 2 x 2 region and its border. The loop takes in both ways
        // of pasting: one and three channels are copied, four are blended by their alpha.
        RkImage src = filled(5, 5, channels, D16, 9 * 257);
        RkImage dst = framed(2, 2, channels, D16, 0, 3);
        ASSERT_EQ(engine().pasteImage(&src, &dst, -1, 0), 0);
        EXPECT_TRUE(frameIntact(dst, 3)) << channels << " channels";
    }
}

TEST(PasteImage, FourChannelSourceBlendsByItsAlpha)
{
    // Opaque, transparent, half transparent.
    RkImage src = makeImage(3, 1, 4, D8, {200, 100, 0, 255, 200, 100, 0, 0, 255, 255, 255, 128});
    RkImage rgb = makeImage(3, 1, 3, D8, {0, 0, 100, 0, 0, 100, 0, 0, 100});
    ASSERT_EQ(engine().pasteImage(&src, &rgb, 0, 0), 0);
    // 255 x 128 / 255 = 128; 255 x 128 / 255 + 100 x 127 / 255 = 177.8.
    EXPECT_EQ(allSamples(rgb), (Samples{200, 100, 0, 0, 0, 100, 128, 128, 178}));

    RkImage rgba = makeImage(2, 1, 4, D8, {0, 0, 0, 10, 0, 0, 0, 20});
    // The source is a pixel wider than this destination, so its half-transparent third pixel is
    // cut off.
    ASSERT_EQ(engine().pasteImage(&src, &rgba, 0, 0), 0);
    EXPECT_EQ(allSamples(rgba), (Samples{200, 100, 0, 10, 0, 0, 0, 20})); // destination alpha stays
}

TEST(PasteImage, OtherSourcesAreCopiedInTheDestinationFormat)
{
    RkImage rgb = makeImage(1, 1, 3, D8, {10, 20, 30});
    RkImage rgba = filled(2, 1, 4, D16, 0);
    ASSERT_EQ(engine().pasteImage(&rgb, &rgba, 1, 0), 0);
    // The paste starts at column 1, so the first pixel keeps even its zero alpha. The second gets
    // 10, 20 and 30 times 257, and full alpha because the source has none.
    EXPECT_EQ(allSamples(rgba), (Samples{0, 0, 0, 0, 2570, 5140, 7710, 65535}));

    RkImage grey = makeImage(1, 1, 1, D16, {51400});
    RkImage rgb8 = filled(1, 1, 3, D8, 0);
    ASSERT_EQ(engine().pasteImage(&grey, &rgb8, 0, 0), 0);
    // Down to 8 bits the value is divided by 257: 51400 / 257 = 200.
    EXPECT_EQ(allSamples(rgb8), (Samples{200, 200, 200}));
}

TEST(PasteImage, OntoItsOwnRegionReadsTheOriginal)
{
    RkImage img = makeImage(4, 1, 1, D8, {1, 2, 3, 4});
    img.setRoi(0, 0, 3, 1);
    ASSERT_EQ(engine().pasteImage(&img, &img, 1, 0), 0);
    // The region 1, 2, 3 moves one to the right and is cut at the region's edge, so 4 stays.
    // Copying pixel by pixel from the left without a buffer would read the 1 just written and give
    // 1, 1, 1, 4.
    EXPECT_EQ(allSamples(img), (Samples{1, 1, 2, 4}));
}

TEST(PasteImage, RejectsNullImages)
{
    RkImage img = filled(2, 2, 1, D8, 0);
    RkImage null;
    EXPECT_EQ(engine().pasteImage(&null, &img, 0, 0), -1);
    EXPECT_EQ(engine().pasteImage(&img, nullptr, 0, 0), -1);
}

TEST(BlendImage, OnlyPixelsWithAlphaChange)
{
    // An opaque white pixel and a fully transparent black one. The black pixel must not darken the
    // grey sample beneath it.
    RkImage overlay = makeImage(2, 1, 4, D8, {255, 255, 255, 255, 0, 0, 0, 0});
    RkImage grey = makeImage(3, 1, 1, D8, {100, 100, 100});
    ASSERT_EQ(engine().blendImage(&grey, &overlay, 1, 0), 0);
    EXPECT_EQ(allSamples(grey), (Samples{100, 255, 100}));

    // A one-channel destination blends the overlay's luma, taken at its own depth:
    // red gives round(0.299 x 65535).
    RkImage red = makeImage(1, 1, 4, D8, {255, 0, 0, 255});
    RkImage mono = makeImage(1, 1, 1, D16, {0});
    ASSERT_EQ(engine().blendImage(&mono, &red, 0, 0), 0);
    // Rounding the luma at the overlay's 8 bits first would give 76 x 257 = 19532 instead.
    EXPECT_EQ(allSamples(mono), (Samples{19595}));
}

TEST(BlendImage, ScalesAnOverlayOfAnotherDepth)
{
    RkImage overlay = makeImage(1, 1, 4, D8, {255, 0, 0, 128});
    RkImage dst = makeImage(1, 1, 3, D16, {0, 0, 1000});
    ASSERT_EQ(engine().blendImage(&dst, &overlay, 0, 0), 0);
    // Alpha 128 x 257 = 32896 of 65535: 65535 x 32896 / 65535; 1000 x 32639 / 65535 = 498.05.
    EXPECT_EQ(allSamples(dst), (Samples{32896, 0, 498}));
}

TEST(BlendImage, NeedsAFourChannelOverlay)
{
    // An overlay without alpha is refused even though its format equals the destination's;
    // pasteImage is the call that copies such images.
    RkImage overlay = filled(1, 1, 3, D8, 0);
    RkImage dst = filled(1, 1, 3, D8, 0);
    EXPECT_EQ(engine().blendImage(&dst, &overlay, 0, 0), -1);
    EXPECT_EQ(engine().blendImage(&dst, nullptr, 0, 0), -1);
}

// --- channels and point operations -----------------------------------------------------------

TEST(CopyChannel, OneChannelRegionToRegionDepthScaled)
{
    RkImage rgb = makeImage(2, 1, 3, D8, {10, 20, 30, 40, 50, 60});
    RkImage grey = filled(3, 1, 1, D16, 1);
    // Each image is followed by the index of its own channel: channel 2 of the source goes to
    // channel 0 of the destination.
    ASSERT_EQ(engine().copyChannel(&rgb, 2, &grey, 0), 0);
    EXPECT_EQ(allSamples(grey), (Samples{30 * 257, 60 * 257, 1})); // top-left overlap only

    RkImage mask = makeImage(2, 1, 1, D8, {0, 255});
    RkImage overlay = filled(2, 1, 4, D8, 7);
    // Puts a mask into the alpha channel; the sevens show that the colour channels are not
    // written.
    ASSERT_EQ(engine().copyChannel(&mask, 0, &overlay, 3), 0);
    EXPECT_EQ(allSamples(overlay), (Samples{7, 7, 7, 0, 7, 7, 7, 255}));

    RkImage deep = makeImage(1, 1, 3, D16, {0, 51400, 0});
    RkImage flat = filled(1, 1, 4, D8, 0);
    ASSERT_EQ(engine().copyChannel(&deep, 1, &flat, 0), 0);
    EXPECT_EQ(allSamples(flat), (Samples{200, 0, 0, 0}));

    // Within one image.
    RkImage self = makeImage(1, 1, 3, D8, {1, 2, 3});
    // Source and destination may be the same image, with two different channels of each pixel.
    ASSERT_EQ(engine().copyChannel(&self, 0, &self, 2), 0);
    EXPECT_EQ(allSamples(self), (Samples{1, 2, 1}));

    // An index has to be at least 0 and below the channel count of its own image: 3 is too high
    // for the colour source, and 1 for the grey destination.
    EXPECT_EQ(engine().copyChannel(&rgb, 3, &grey, 0), -1);
    EXPECT_EQ(engine().copyChannel(&rgb, 0, &grey, 1), -1);
    EXPECT_EQ(engine().copyChannel(&rgb, -1, &grey, 0), -1);
}

TEST(InvertImage, FullScaleMinusValueOverTheRegion)
{
    RkImage img = makeImage(3, 1, 1, D8, {0, 55, 255});
    ASSERT_EQ(engine().invertImage(&img), 0);
    EXPECT_EQ(allSamples(img), (Samples{255, 200, 0}));

    RkImage deep = makeImage(3, 1, 1, D16, {0, 1000, 65535});
    // Leaves the last sample out. It stays 65535, where an inversion would have made it 0.
    deep.setRoi(0, 0, 2, 1);
    ASSERT_EQ(engine().invertImage(&deep), 0);
    EXPECT_EQ(allSamples(deep), (Samples{65535, 64535, 65535}));

    RkImage rgba = makeImage(1, 1, 4, D16, {10, 20, 30, 40});
    ASSERT_EQ(engine().invertImage(&rgba), 0);
    // The colour samples become 65535 minus their value, while the alpha of 40 passes unchanged.
    EXPECT_EQ(allSamples(rgba), (Samples{65525, 65515, 65505, 40}));

    EXPECT_EQ(engine().invertImage(nullptr), -1);
}

TEST(MultiplyChannels, EachChannelByItsFactorClipped)
{
    // There is a factor for alpha as well: unlike the inversion, this operation changes the fourth
    // channel, 1000 x 9 = 9000.
    const float f[4] = {0.5f, 2.0f, 0.25f, 9.0f};
    RkImage rgb = makeImage(1, 1, 3, D8, {100, 200, 40});
    ASSERT_EQ(engine().multiplyChannels(&rgb, f, 0), 0);
    // 200 x 2 = 400 is clipped to 255 and does not wrap around.
    EXPECT_EQ(allSamples(rgb), (Samples{50, 255, 10}));

    RkImage rgba = makeImage(1, 1, 4, D16, {1000, 1000, 1000, 1000});
    ASSERT_EQ(engine().multiplyChannels(&rgba, f, 0), 0);
    EXPECT_EQ(allSamples(rgba), (Samples{500, 2000, 250, 9000}));

    // Into a second image; the source stays.
    const float tint[4] = {0.4f, 0.0f, 0.0f, 0.0f};
    RkImage grey = makeImage(2, 1, 1, D8, {100, 250});
    RkImage part = filled(2, 1, 1, D8, 0);
    ASSERT_EQ(engine().multiplyChannels(&grey, tint, 0, &part), 0);
    EXPECT_EQ(allSamples(part), (Samples{40, 100}));
    EXPECT_EQ(allSamples(grey), (Samples{100, 250}));

    RkImage wide = filled(3, 1, 3, D16, 0);
    ASSERT_EQ(engine().multiplyChannels(&grey, tint, 0, &wide), 0);
    // Source sample 250 x 0.4 = 100, scaled to 16 bits. The grey is multiplied by the first factor
    // and only then spread over the channels; spreading first would leave two channels at 0, as
    // their factors are 0.
    EXPECT_EQ(pixel(wide, 1, 0), (Samples{100 * 257, 100 * 257, 100 * 257}));
    // The source has only two columns, so the third one keeps its start value.
    EXPECT_EQ(pixel(wide, 2, 0), (Samples{0, 0, 0}));

    EXPECT_EQ(engine().multiplyChannels(&grey, nullptr, 0), -1);
}

TEST(AdjustLevels, MapsTheInputRangeOntoTheOutputRange)
{
    // lo 0, hi 0.5: multiplies by 2 and clips.
    const float lo[3] = {0, 0, 0};
    const float hi[3] = {0.5f, 0.5f, 0.5f};
    // 51 and 100 double to 102 and 200; 200 would become 400 and stops at 255.
    RkImage grey = makeImage(4, 1, 1, D8, {0, 51, 100, 200});
    ASSERT_EQ(engine().adjustLevels(&grey, lo, hi, 0.0, 1.0), 0);
    EXPECT_EQ(allSamples(grey), (Samples{0, 102, 200, 255}));

    // Per channel; channel 1 unchanged; alpha passes.
    const float lo3[3] = {0.2f, 0.0f, 0.0f};
    const float hi3[3] = {0.6f, 1.0f, 0.5f};
    // Channel 0 maps 0.2 to 0.6, which is 51 to 153 at 8 bits, onto the full range, so 51 gives 0
    // and 153 gives 255. Channel 2 doubles: 51 gives 102, and 153 clips.
    RkImage rgba = makeImage(3, 1, 4, D8, {0, 0, 0, 9, 51, 51, 51, 9, 153, 153, 153, 9});
    ASSERT_EQ(engine().adjustLevels(&rgba, lo3, hi3, 0.0, 1.0), 0);
    EXPECT_EQ(allSamples(rgba), (Samples{0, 0, 0, 9, 0, 51, 102, 9, 255, 153, 255, 9}));
}

TEST(AdjustLevels, ClipsToANarrowOutputRange)
{
    // [0.5, 1] onto [0.2, 0.8]: 0 -> -0.4 clipped to 0.2 (51); 1 -> 0.8 (204); 0.75 -> 0.5.
    const float lo[3] = {0.5f, 0.5f, 0.5f};
    const float hi[3] = {1, 1, 1};
    RkImage deep = makeImage(3, 1, 1, D16, {0, 65535, 49151});
    RkImage out = filled(3, 1, 1, D16, 0);
    ASSERT_EQ(engine().adjustLevels(&deep, lo, hi, 0.2, 0.8, &out), 0);
    EXPECT_EQ(pixel(out, 0, 0), (Samples{13107}));
    EXPECT_EQ(pixel(out, 1, 0), (Samples{52428}));
    // 49151 lies just below 0.75 of full scale, so the result falls next to a rounding border; one
    // unit either way is accepted.
    EXPECT_NEAR(pixel(out, 2, 0)[0], 32767, 1);
    EXPECT_EQ(allSamples(deep), (Samples{0, 65535, 49151}));

    // Equal lower and upper inputs span no range to map from, so the call has to fail.
    const float flat[3] = {0.5f, 0.5f, 0.5f};
    EXPECT_EQ(engine().adjustLevels(&deep, flat, flat, 0.0, 1.0), -1);
}

TEST(AddImage, SaturatingSumOverTheOverlap)
{
    RkImage dst = makeImage(3, 1, 1, D8, {100, 200, 50});
    RkImage src = makeImage(2, 1, 1, D8, {100, 100});
    ASSERT_EQ(engine().addImage(&dst, &src), 0);
    EXPECT_EQ(allSamples(dst), (Samples{200, 255, 50}));

    RkImage out = filled(3, 1, 1, D8, 1);
    ASSERT_EQ(engine().addImage(&dst, &src, &out), 0);
    // The sum goes to the third image and starts from the changed destination: 200 + 100 and 255 +
    // 100 both clip to 255. The third sample lies outside the overlap and keeps its 1.
    EXPECT_EQ(allSamples(out), (Samples{255, 255, 1}));
    EXPECT_EQ(allSamples(dst), (Samples{200, 255, 50}));

    // The source takes the destination's format.
    RkImage deep = makeImage(1, 1, 3, D16, {1000, 0, 65000});
    RkImage grey = makeImage(1, 1, 1, D8, {2});
    ASSERT_EQ(engine().addImage(&deep, &grey), 0);
    // The grey 2 becomes 2 x 257 = 514 in each channel before it is added, so 1000 gives 1514 and
    // 65000 gives 65514.
    EXPECT_EQ(allSamples(deep), (Samples{1514, 514, 65514}));

    EXPECT_EQ(engine().addImage(&dst, nullptr), -1);
}

// --- polygons ---------------------------------------------------------------------------------

std::vector<QPoint> filledPixels(const RkImage& img)
{
    // Collects the positions row by row, the same order that block uses, because the tests compare
    // the two vectors element by element. Only channel 0 is looked at.
    std::vector<QPoint> out;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (pixel(img, x, y)[0] != 0)
                out.emplace_back(x, y);
    return out;
}

std::vector<QPoint> block(int x0, int y0, int x1, int y1)
{
    // Both corners are included: block(1, 0, 3, 2) is nine points.
    std::vector<QPoint> out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.emplace_back(x, y);
    return out;
}

TEST(FillPolygon, MappedPolygonFilledWithItsEdges)
{
    const float one[4] = {1, 1, 1, 0};
    RkImage mask = filled(6, 6, 1, D8, 0);
    const QPolygon square({QPoint(1, 1), QPoint(3, 1), QPoint(3, 3), QPoint(1, 3)});
    ASSERT_EQ(engine().fillPolygon(&mask, square, QTransform(), one), 0);
    // Corners at 1 and 3 fill three pixels a side and not two, since the pixels on the outline
    // belong to the polygon.
    EXPECT_EQ(filledPixels(mask), block(1, 1, 3, 3));
    EXPECT_EQ(pixel(mask, 2, 2), (Samples{255}));

    // (scale 2, shift 1, 0): the unit square becomes (1,0)-(3,2).
    RkImage mapped = filled(6, 6, 1, D8, 0);
    const QPolygon unit({QPoint(0, 0), QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)});
    // The transform gives x' = 2x + 1 and y' = 2y, so the corner (1, 1) goes to (3, 2).
    ASSERT_EQ(engine().fillPolygon(&mapped, unit, QTransform(2, 0, 0, 2, 1, 0), one), 0);
    EXPECT_EQ(filledPixels(mapped), block(1, 0, 3, 2));
}

TEST(FillPolygon, ValuesAreFractionsOfFullScalePerChannel)
{
    const QPolygon square({QPoint(0, 0), QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)});
    const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    RkImage grey = filled(2, 2, 1, D8, 0);
    ASSERT_EQ(engine().fillPolygon(&grey, square, QTransform(), half), 0);
    // 0.5 x 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(allSamples(grey), Samples(4, 128));

    const float mixed[4] = {1, 0.25f, 0, 0};
    // Starts at 9 so that the two channels with fraction 0 prove that zeros are written too. 0.25
    // x 65535 = 16383.75 rounds to 16384.
    RkImage rgba = filled(2, 2, 4, D16, 9);
    ASSERT_EQ(engine().fillPolygon(&rgba, square, QTransform(), mixed), 0);
    EXPECT_EQ(pixel(rgba, 1, 1), (Samples{65535, 16384, 0, 0}));
}

TEST(FillPolygon, EvenOddLeavesTheInnerLoopEmpty)
{
    // Outer and inner square in the same direction: a non-zero rule would fill the inner one.
    const QPolygon ring({QPoint(0, 0), QPoint(9, 0), QPoint(9, 9), QPoint(0, 9), QPoint(0, 0), QPoint(3, 3),
                         QPoint(6, 3), QPoint(6, 6), QPoint(3, 6), QPoint(3, 3)});
    const float one[4] = {1, 1, 1, 1};
    RkImage mask = filled(11, 11, 1, D8, 0);
    ASSERT_EQ(engine().fillPolygon(&mask, ring, QTransform(), one), 0);
    EXPECT_EQ(pixel(mask, 1, 1), (Samples{255}));
    // From here a ray to the outside crosses the inner and the outer loop, two edges, which is
    // even and so empty.
    EXPECT_EQ(pixel(mask, 4, 4), (Samples{0}));
    EXPECT_EQ(pixel(mask, 5, 5), (Samples{0}));
    EXPECT_EQ(pixel(mask, 10, 10), (Samples{0}));
}

TEST(FillPolygon, FarOutsidePointsAndRegions)
{
    const float one[4] = {1, 1, 1, 1};
    // A lower-left half plane given by points far outside the image.
    const QPolygon half({QPoint(-1, -1), QPoint(1, 1), QPoint(-1, 1)});
    RkImage mask = filled(8, 8, 1, D8, 0);
    // Scaling moves the corners to 100000 in each direction, with the long edge along the image's
    // diagonal; clipping must not bend that edge.
    ASSERT_EQ(engine().fillPolygon(&mask, half, QTransform::fromScale(100000, 100000), one), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x != y) {
                // Below the diagonal is filled and above it is empty. Pixels with x equal to y lie
                // on the edge itself and are left unchecked.
                EXPECT_EQ(pixel(mask, x, y)[0], x < y ? 255 : 0) << x << "," << y;
            }

    // Coordinates are those of the region; nothing outside it is written.
    RkImage framedMask = framed(4, 4, 1, D8, 0, 0);
    // Reaches far beyond the region on each side, so only the limit to the region can keep the
    // border at 0.
    const QPolygon big({QPoint(-5, -5), QPoint(20, -5), QPoint(20, 20), QPoint(-5, 20)});
    ASSERT_EQ(engine().fillPolygon(&framedMask, big, QTransform(), one), 0);
    EXPECT_EQ(filledPixels(framedMask), block(1, 1, 4, 4));

    EXPECT_EQ(engine().fillPolygon(&mask, half, QTransform(), nullptr), -1);
    EXPECT_EQ(engine().fillPolygon(nullptr, half, QTransform(), one), -1);
}

// --- focus, colour, contour ---------------------------------------------------------------------

TEST(ComputeFocusValue, MeanAndLaplacianVarianceInEightBitUnits)
{
    // Both results start at -1, which neither can be, so an output that is not written fails the
    // checks.
    double mean = -1;
    double focus = -1;
    RkImage flat = filled(4, 4, 1, D16, 80 * 257);
    ASSERT_EQ(engine().computeFocusValue(&flat, &mean, &focus), 0);
    // The 16-bit samples are 80 x 257, and the mean comes back in 8-bit units. A flat image has no
    // second derivative, hence a focus value of 0.
    EXPECT_DOUBLE_EQ(mean, 80.0);
    EXPECT_DOUBLE_EQ(focus, 0.0);

    // Checkerboard: every Laplacian is +-4 x 255 (reflected edges keep the pattern).
    Samples board;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            board.push_back((x + y) % 2 ? 255 : 0);
    RkImage sharp = makeImage(4, 4, 1, D8, board);
    ASSERT_EQ(engine().computeFocusValue(&sharp, &mean, &focus), 0);
    EXPECT_DOUBLE_EQ(mean, 127.5);
    // Half the Laplacians are 1020 and half -1020, so their mean is 0 and the variance is 1020
    // squared.
    EXPECT_DOUBLE_EQ(focus, 1020.0 * 1020.0);

    // A soft edge is less sharp than a hard one; colour reads as grey.
    RkImage hard = makeImage(6, 1, 3, D8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    RkImage soft = makeImage(6, 1, 3, D8, {0, 0, 0, 50, 50, 50, 100, 100, 100, 150, 150, 150, 200, 200, 200, 250, 250, 250});
    double hardFocus = 0;
    double softFocus = 0;
    // The mean may be left out by passing null.
    ASSERT_EQ(engine().computeFocusValue(&hard, nullptr, &hardFocus), 0);
    ASSERT_EQ(engine().computeFocusValue(&soft, nullptr, &softFocus), 0);
    EXPECT_GT(hardFocus, softFocus);
    EXPECT_GE(softFocus, 0.0);

    EXPECT_EQ(engine().computeFocusValue(nullptr, &mean, &focus), -1);
}

struct HlsCase
{
    // Fractions of full scale. The case (2, -1, 0) gives the same result as pure red, so values
    // outside 0 to 1 are clipped first.
    float r, g, b;
    // Hue is in degrees, the other two run from 0 to 1. Greys, black and white have no hue and
    // expect 0 for both hue and saturation.
    float lightness, hue, saturation;
};

TEST(ConvertColorFromRgb, LightnessHueSaturation)
{
    // For (0.2, 0.4, 0.6) the lightness is (0.6 + 0.2) / 2 = 0.4, the saturation 0.4 / 0.8 = 0.5,
    // and the hue, with blue the largest, 240 + 60 x (0.2 - 0.4) / 0.4 = 210.
    const HlsCase cases[] = {
        {1, 0, 0, 0.5f, 0, 1},        {0.2f, 0.4f, 0.6f, 0.4f, 210, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f, 0, 0},
        {1, 1, 1, 1, 0, 0},           {0, 0, 0, 0, 0, 0},                  {2, -1, 0, 0.5f, 0, 1},
        {0.9f, 0.9f, 0.5f, 0.7f, 60, 0.6667f},
    };
    for (const HlsCase& c : cases) {
        float l = -1, h = -1, s = -1;
        ASSERT_EQ(engine().convertColorFromRgb(c.r, c.g, c.b, &l, &h, &s), 0);
        EXPECT_NEAR(l, c.lightness, 1e-4) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(h, c.hue, 1e-2) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.saturation, 1e-4) << c.r << "," << c.g << "," << c.b;
    }
    float l = 0;
    EXPECT_EQ(engine().convertColorFromRgb(0, 0, 1, &l, nullptr, nullptr), 0);
    // Lightness alone can be asked for; the null outputs for hue and saturation are accepted.
    EXPECT_FLOAT_EQ(l, 0.5f);
}

// 8 x 8 background 0 with a 3 x 3 object of about 200 at (2, 3)..(4, 5).
RkImage contourScene(RkImage::BitDepth depth, int channels)
{
    RkImage img = filled(8, 8, channels, depth, 0);
    img.setRoi(2, 3, 3, 3);
    img.fillColor(200, 200, 200, true);
    // The middle pixel of the object. At 204 it is 4 away from its neighbours, inside the
    // tolerance of 5 that the tests use, also when the search starts on it.
    img.setRoi(3, 4, 1, 1);
    img.fillColor(204, 204, 204, true); // within the tolerance
    img.resetRoi();
    // Touches the object's right side at (4, 4). 210 is 10 away from the 200s and 6 from the
    // middle pixel, so the fill stops here from either seed.
    img.setRoi(5, 4, 1, 1);
    img.fillColor(210, 210, 210, true); // beyond it
    // Diagonal neighbour of the object's corner (4, 5): the choice between four and eight
    // connected neighbours decides whether it belongs to the object.
    img.setRoi(5, 6, 1, 1);
    img.fillColor(200, 200, 200, true); // touches the object at a corner only
    // The region is cleared again, since a search takes its seed relative to the region.
    img.resetRoi();
    return img;
}

std::set<std::pair<double, double>> pointSet(const RkCVSequence& seq)
{
    // A set drops the order and the starting point of the contour, which the tests leave open.
    std::set<std::pair<double, double>> out;
    for (int i = 0; i < seq.getPointCount(); ++i)
        out.emplace(seq.getPoint(i).x(), seq.getPoint(i).y());
    return out;
}

TEST(FindContour, OuterContourOfTheFloodFilledObject)
{
    for (RkImage::BitDepth depth : {D8, D16}) {
        for (int channels : {1, 3}) {
            RkImage img = contourScene(depth, channels);
            RkCVSequence seq;
            int a = 0;
            int b = 0;
            ASSERT_EQ(engine().findContour(&seq, &img, 3, 4, 5, 8, &a, &b, false), 0);
            EXPECT_FALSE(seq.isFailed());
            EXPECT_EQ(seq.getOffset(), QPointF(2, 3));
            // The seed (3, 4) relative to the offset (2, 3). The contour points are relative to
            // that offset too, which is why the corners start at (0, 0).
            EXPECT_EQ(seq.getReferencePoint(), QPointF(1, 1));
            const std::set<std::pair<double, double>> corners{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
            EXPECT_EQ(pointSet(seq), corners);
            EXPECT_EQ(a, 4);
            // The number of filled pixels, 3 x 3.
            EXPECT_EQ(b, 9);
            // The contour runs through pixel centres, so a block three pixels wide encloses 2 x 2
            // = 4 and not 9.
            EXPECT_DOUBLE_EQ(seq.calculateArea(), 4.0);
        }
    }
}

TEST(FindContour, EightConnectedTakesTheCornerPixel)
{
    RkImage img = contourScene(D8, 1);
    RkCVSequence seq;
    int a = 0;
    int b = 0;
    ASSERT_EQ(engine().findContour(&seq, &img, 2, 3, 5, 8, &a, &b, true), 0);
    EXPECT_EQ(b, 10);
    EXPECT_EQ(seq.getOffset(), QPointF(2, 3));
    EXPECT_EQ(seq.getReferencePoint(), QPointF(0, 0));
    // The extra pixel (5, 6) minus the offset (2, 3). It lies below and to the right of the
    // object, so the offset does not move.
    EXPECT_TRUE(pointSet(seq).count({3, 3}));
}

TEST(FindContour, FailsOutsideAndWhenTheFillReachesTheBound)
{
    RkImage img = contourScene(D8, 1);
    RkCVSequence seq;
    int a = 0;
    int b = 0;
    // Column 8 is the first one past the 8-pixel image, and -1 below is the last one before it.
    EXPECT_EQ(engine().findContour(&seq, &img, 8, 0, 5, 8, &a, &b, false), -1);
    EXPECT_TRUE(seq.isFailed());
    EXPECT_EQ(engine().findContour(&seq, &img, -1, 3, 5, 8, &a, &b, false), -1);
    EXPECT_TRUE(seq.isFailed());

    // The background spans the image.
    EXPECT_EQ(engine().findContour(&seq, &img, 0, 0, 5, 8, &a, &b, false), -1);
    EXPECT_TRUE(seq.isFailed());

    // The 3 x 3 object fills a bound of 3, not one of 4.
    EXPECT_EQ(engine().findContour(&seq, &img, 3, 4, 5, 3, &a, &b, false), -1);
    EXPECT_TRUE(seq.isFailed());
    // The same sequence has just failed, so this also shows that a successful search clears the
    // failed state.
    EXPECT_EQ(engine().findContour(&seq, &img, 3, 4, 5, 4, &a, &b, false), 0);
    EXPECT_FALSE(seq.isFailed());
}

TEST(FindContour, SeedIsRelativeToTheRegion)
{
    RkImage img = contourScene(D8, 1);
    img.setRoi(1, 1, 7, 7);
    RkCVSequence seq;
    int a = 0;
    int b = 0;
    // With the region at (1, 1), seed (2, 3) means image pixel (3, 4). The offset is relative to
    // the region as well: (1, 2) there is (2, 3) in the image.
    ASSERT_EQ(engine().findContour(&seq, &img, 2, 3, 5, 7, &a, &b, false), 0);
    EXPECT_EQ(seq.getOffset(), QPointF(1, 2));
    EXPECT_EQ(b, 9);
}

// --- re-entrancy -------------------------------------------------------------------------------

TEST(PixEngine, OperationsRunConcurrentlyOnOwnImages)
{
    // All images are local to the call, so the threads have only the engine in common. The reduced
    // image is returned for comparison; the paste and flip on the canvas add other operations
    // running at the same time.
    const auto work = [](int seed) {
        RkImage src = filled(64, 48, 4, D8, seed);
        RkImage dst = filled(32, 24, 3, D16, 0);
        RkImage canvas = filled(100, 80, 3, D16, 0);
        for (int i = 0; i < 20; ++i) {
            engine().resizeImage(&src, &dst, 0);
            engine().pasteImage(&src, &canvas, i, i);
            engine().flipImage(1, &canvas);
        }
        return allSamples(dst);
    };
    // Worked out before a thread starts, as the undisturbed result.
    const Samples expected = work(100);
    // Sized beforehand, so each thread writes an element of its own and the vector never moves; no
    // lock is needed.
    std::vector<Samples> results(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { results[std::size_t(t)] = work(100); });
    // Joining comes before the results are read: it makes the threads' writes visible here, and
    // destroying a thread that was not joined would end the program.
    for (std::thread& th : threads)
        th.join();
    for (const Samples& r : results)
        EXPECT_EQ(r, expected);
}

} // namespace

// The view's picture reduced straight into the screen's format holds what the reduction into the
// source's format, made an 8-bit QImage and converted to that format, holds: at the live view's
// fitted size of a camera frame and at odd sizes and regions.
TEST(ReduceToView, EqualsTheReductionConvertedForTheScreen)
{
    struct Case
    {
        int w, h;
        // A default QRect is null and stands for the whole image; only other values are set as a
        // region.
        QRect roi;
        int outW, outH;
    };
    // Fitted sizes of the program's window at several scales (one to two source columns, an
    // output width not a multiple of eight, reductions of nearly 1.5 and of nearly 2), odd
    // regions and the smallest images.
    const Case cases[] = {{1920, 1080, QRect(), 1670, 940}, {1920, 1080, QRect(), 1920, 1080},
                          {1920, 1080, QRect(), 1735, 976}, {1920, 1080, QRect(), 1913, 1076},
                          {1920, 1080, QRect(), 1283, 722}, {1920, 1080, QRect(), 1297, 730},
                          {1920, 1080, QRect(), 961, 541}, {2448, 2048, QRect(7, 3, 2431, 2040), 1163, 973},
                          {67, 53, QRect(3, 5, 60, 41), 23, 17}, {96, 72, QRect(), 12, 9}, {5, 3, QRect(), 4, 2},
                          {45, 9, QRect(1, 0, 43, 9), 41, 7}, {17, 4, QRect(), 16, 3}};
    std::uint32_t state = 987654321u;
    for (const RkImage::BitDepth depth : {D8, D16})
        for (const int channels : {1, 3})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " -> " << c.outW << "x" << c.outH << ", "
                                                  << channels << " channels, " << (depth == D8 ? 8 : 16) << " bits");
                // A gradient with noise, so that neighbours differ as in a camera's frame.
                const int top = depth == D8 ? 255 : 65535;
                Samples samples(std::size_t(c.w) * c.h * channels);
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    state = state * 1664525u + 1013904223u;
                    // The product is taken in std::size_t: 1920 x 1080 x 3 samples times 65535 is
                    // far beyond 32 bits. The ramp climbs from 0 to nearly full scale, and the
                    // noise of -256 to 255 is clamped to the sample range.
                    const int ramp = int((i * std::size_t(top)) / samples.size());
                    samples[i] = std::clamp(ramp + int((state >> 8) % 512u) - 256, 0, top);
                }
                RkImage src = makeImage(c.w, c.h, channels, depth, samples);
                if (!c.roi.isNull())
                    src.setQRoi(c.roi);
                // Same channels and depth as the source, so this path reduces first and converts
                // to the screen's format afterwards, the order that reduceToView has to match.
                RkImage reduced(c.outW, c.outH, channels, depth);
                ASSERT_EQ(engine().resizeImage(&src, &reduced, 0), 0);
                const QImage expected = reduced.getQImage().convertToFormat(QImage::Format_RGB32);

                QImage view(c.outW, c.outH, QImage::Format_RGB32);
                ASSERT_EQ(engine().reduceToView(&src, view), 0);
                // Rows are compared as bytes, four to a pixel, so the byte that RGB32 does not use
                // for colour must agree too. Counting rows gives one failure per case.
                int differing = 0;
                for (int y = 0; y < c.outH; ++y)
                    differing += std::memcmp(view.constScanLine(y), expected.constScanLine(y), std::size_t(c.outW) * 4) != 0;
                EXPECT_EQ(differing, 0) << "rows differ";
            }
}

// The pictures a frame becomes stay bit for bit what they were when these sums were taken: the
// view's picture and the reduction in the frame's format of a camera-like frame (a gradient with
// noise), at fitted sizes of the live view (reductions by 1 to 1.5, one to three source columns
// a pixel) and a small frame, both depths, grey and colour.
TEST(ReduceToView, PicturesStayBitForBitAsTheyWere)
{
    struct Case
    {
        int w, h, outW, outH, channels, bits;
        // Expected checksums: view for the RGB32 picture, same for the reduction in the source's
        // own format.
        std::uint64_t view, same;
    };
    // The sums depend on the seed, the generator, the noise formula and the order of hashing below
    // as much as on the engine, so a change to one of these makes the table useless for
    // comparison.
    const Case cases[] = {
        {1920, 1080, 1735, 976, 1, 8, 0xa8e6362e7f4541b9ull, 0xfcddf2133e903c31ull},
        {1920, 1080, 1670, 940, 1, 8, 0x31634194a950dbe2ull, 0xa6d3d6e23e80a860ull},
        {1920, 1080, 1397, 786, 1, 8, 0x98ce916a68ba40d0ull, 0xd9994ddc0001740eull},
        {1920, 1080, 1920, 1080, 1, 8, 0x32ddc927b2769fe7ull, 0x84e49bcfa44e872full},
        {1920, 1080, 1283, 722, 1, 8, 0x56758533dd306288ull, 0xa1d9878a58d0132eull},
        {640, 480, 577, 433, 1, 8, 0x02422f904672792cull, 0xd8d9736ede98dc31ull},
        {1920, 1080, 1735, 976, 3, 8, 0x395a431033fda38bull, 0x8600046a570eda2bull},
        {1920, 1080, 1670, 940, 3, 8, 0x2a6f85eb66a90fa9ull, 0x35b538b9f135e1f7ull},
        {1920, 1080, 1397, 786, 3, 8, 0x84a0d9e01c4b8252ull, 0xfa839f731bd1db00ull},
        {1920, 1080, 1920, 1080, 3, 8, 0x02e96f39b38a69d6ull, 0xbec8a13ef4703422ull},
        {1920, 1080, 1283, 722, 3, 8, 0xc4fb2088799a3c34ull, 0xf379d56b4369ec9aull},
        {640, 480, 577, 433, 3, 8, 0xb9b95b00a5a74758ull, 0x083cfc5f11cfa9d1ull},
        {1920, 1080, 1735, 976, 1, 16, 0x16a46905507248ebull, 0x9dcabe7ea1cf7d72ull},
        {1920, 1080, 1670, 940, 1, 16, 0x855a6e844e5ccde3ull, 0x9d74ebe04d1d96dbull},
        {1920, 1080, 1397, 786, 1, 16, 0x903bc5315c63da39ull, 0x341dd8d11f028951ull},
        {1920, 1080, 1920, 1080, 1, 16, 0x59de00677f29ab54ull, 0xb9fd7191eb0fe433ull},
        {1920, 1080, 1283, 722, 1, 16, 0xb59f81f9e974229cull, 0x5410cfbdf404294bull},
        {640, 480, 577, 433, 1, 16, 0x9f97f8c16d121fd7ull, 0x11a336a3c2c30e95ull},
        {1920, 1080, 1735, 976, 3, 16, 0x695aa66992666c4dull, 0x70650a41086eed2bull},
        {1920, 1080, 1670, 940, 3, 16, 0xe2a88c074ec4455full, 0xfa08b67a98677610ull},
        {1920, 1080, 1397, 786, 3, 16, 0x50d813aa918dbd38ull, 0xac3fd58c19efbee0ull},
        {1920, 1080, 1920, 1080, 3, 16, 0x34e2a3c4a33124ccull, 0xf532b5bb36a59c25ull},
        {1920, 1080, 1283, 722, 3, 16, 0x04e387204bba01d5ull, 0x01aebcea9c4c928aull},
        {640, 480, 577, 433, 3, 16, 0x3b353813a5d44615ull, 0xcd5165d7f2917c50ull},
    };
    // FNV-1a over bytes: each byte is xored in before the multiplication, which wraps at 64 bits.
    // The running value h is passed in and returned, so that rows can be chained into one sum.
    const auto fnv = [](std::uint64_t h, const void* data, std::size_t n) {
        constexpr std::uint64_t kPrime = 1099511628211ull;
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const unsigned char*>(data)[i]) * kPrime;
        return h;
    };
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " -> " << c.outW << "x" << c.outH << ", "
                                          << c.channels << " channels, " << c.bits << " bits");
        const RkImage::BitDepth depth = c.bits == 8 ? D8 : D16;
        const int top = c.bits == 8 ? 255 : 65535;
        Samples samples(std::size_t(c.w) * c.h * c.channels);
        // Seeded anew for each case, so a sum does not depend on which cases come before it and
        // rows of the table can be added or moved.
        std::uint32_t state = 20261230u;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            const int ramp = int((i * std::size_t(top)) / samples.size());
            samples[i] = std::clamp(ramp + int((state >> 8) % 512u) - 256, 0, top);
        }
        const RkImage src = makeImage(c.w, c.h, c.channels, depth, samples);

        QImage view(c.outW, c.outH, QImage::Format_RGB32);
        ASSERT_EQ(engine().reduceToView(&src, view), 0);
        std::uint64_t viewSum = kOffsetBasis;
        for (int y = 0; y < c.outH; ++y)
            viewSum = fnv(viewSum, view.constScanLine(y), std::size_t(c.outW) * 4);
        EXPECT_EQ(viewSum, c.view) << "the view's picture changed";

        RkImage same(c.outW, c.outH, c.channels, depth);
        ASSERT_EQ(engine().resizeImage(&src, &same, 0), 0);
        RkPixelLocker lock(&same);
        std::uint64_t sameSum = kOffsetBasis;
        for (int y = 0; y < c.outH; ++y) {
            const uchar* row = lock.getData() + std::size_t(y) * same.getStep();
            for (int i = 0; i < c.outW * c.channels; ++i) {
                // Each sample is widened to 32 bits and hashed as four bytes, in the machine's
                // byte order. Going by samples leaves out the padding at the end of a row, whose
                // content is not part of the picture.
                const std::uint32_t v = depth == D8 ? row[i] : reinterpret_cast<const std::uint16_t*>(row)[i];
                sameSum = fnv(sameSum, &v, sizeof v);
            }
        }
        EXPECT_EQ(sameSum, c.same) << "the reduction in the frame's format changed";
    }
}

TEST(ReduceToView, LeavesWhatItCannotTakeToTheCaller)
{
    const RkImage rgba = filled(8, 8, 4, D8, 9);
    const RkImage rgb = filled(8, 8, 3, D8, 9);
    QImage view(4, 4, QImage::Format_RGB32);
    // A known pattern to detect writes. It is read back through pixel() for the later comparison,
    // since RGB32 need not return the top byte as it was given.
    view.fill(0x12345678u);
    const QRgb before = view.pixel(0, 0);
    // Twice the source's size each way: the call only reduces, so it refuses to enlarge.
    QImage larger(16, 16, QImage::Format_RGB32);
    QImage otherFormat(4, 4, QImage::Format_RGB888);
    EXPECT_EQ(engine().reduceToView(&rgba, view), -1);
    EXPECT_EQ(engine().reduceToView(&rgb, larger), -1);
    EXPECT_EQ(engine().reduceToView(&rgb, otherFormat), -1);
    // A refused call must not have touched the picture, so the caller can still fill it in another
    // way.
    EXPECT_EQ(view.pixel(0, 0), before);
}
