// Channel, depth and colour-space conversions: hand-worked pixels, regions and in-place changes.
#include "rkpixengine.h"
#include "sampleimages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace sampleimages;

// One source pixel converted into a one-pixel destination of another format.
struct PixelCase
{
    const char* name;
    int srcChannels;
    RkImage::BitDepth srcDepth;
    // Needs srcChannels values, as makeImage reads them with a checked index.
    Samples src;
    int dstChannels;
    RkImage::BitDepth dstDepth;
    Samples expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const PixelCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertImagePixel : public ::testing::TestWithParam<PixelCase>
{
};

TEST_P(ConvertImagePixel, GivesHandWorkedSamples)
{
    const PixelCase& c = GetParam();
    const RkImage src = makeImage(1, 1, c.srcChannels, c.srcDepth, c.src);
    // The destination starts at 7, a value that no expected list contains, so a sample the
    // conversion leaves unwritten fails the comparison.
    RkImage dst = filled(1, 1, c.dstChannels, c.dstDepth, 7);
    ASSERT_EQ(engine().convertImage(&src, &dst), 0);
    EXPECT_EQ(pixel(dst, 0, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ConvertImagePixel,
    ::testing::Values(
        // 299 * 10 + 587 * 200 + 114 * 30 = 123810 -> 124
        PixelCase{"Rgb8ToGray", 3, D8, {10, 200, 30}, 1, D8, {124}},
        // exactly x.5 rounds up: 48500 -> 49 and 71500 -> 72 (OpenCV's own weights give 48 and 71)
        PixelCase{"HalfRoundsUp", 3, D8, {0, 70, 65}, 1, D8, {49}},
        PixelCase{"HalfRoundsUp2", 3, D8, {1, 91, 156}, 1, D8, {72}},
        PixelCase{"Rgba8ToGrayIgnoresAlpha", 4, D8, {10, 200, 30, 0}, 1, D8, {124}},
        PixelCase{"Gray8ToRgb", 1, D8, {77}, 3, D8, {77, 77, 77}},
        PixelCase{"Gray8ToRgba", 1, D8, {77}, 4, D8, {77, 77, 77, 255}},
        PixelCase{"Rgb8ToRgbaOpaque", 3, D8, {1, 2, 3}, 4, D8, {1, 2, 3, 255}},
        PixelCase{"Rgba8ToRgbDropsAlpha", 4, D8, {1, 2, 3, 4}, 3, D8, {1, 2, 3}},
        PixelCase{"Rgb8ToRgb16", 3, D8, {255, 128, 0}, 3, D16, {65535, 32896, 0}},
        PixelCase{"Rgb8ToRgba16", 3, D8, {255, 128, 0}, 4, D16, {65535, 32896, 0, 65535}},
        PixelCase{"Gray8ToRgba16", 1, D8, {2}, 4, D16, {514, 514, 514, 65535}},
        // 16 -> 8: round(v / 257): 128 -> 0, 129 -> 1, 32896 -> 128
        PixelCase{"Rgb16ToRgb8", 3, D16, {128, 129, 32896}, 3, D8, {0, 1, 128}},
        // luma 31250.49 -> 31250, then round(31250 / 257) = 122
        PixelCase{"Rgb16ToGray8", 3, D16, {1000, 40000, 65535}, 1, D8, {122}},
        PixelCase{"Rgb16ToGray16", 3, D16, {1000, 40000, 65535}, 1, D16, {31250}},
        PixelCase{"Rgba16ToRgb8", 4, D16, {65535, 0, 257, 0}, 3, D8, {255, 0, 1}},
        PixelCase{"Gray16ToRgb8", 1, D16, {65535}, 3, D8, {255, 255, 255}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(ConvertBitDepth, EightToSixteenToEightIsLossless)
{
    Samples all(256);
    for (int v = 0; v < 256; ++v)
        all[std::size_t(v)] = v;
    // One row that holds each 8-bit value once. Going up multiplies by 257 (1 -> 257, 255 ->
    // 65535), and coming back divides by it with rounding, so the list must return unchanged.
    RkImage img = makeImage(256, 1, 1, D8, all);
    ASSERT_EQ(engine().convertBitDepth(&img, 16), 0);
    ASSERT_EQ(img.getBitDepth(), D16);
    EXPECT_EQ(pixel(img, 255, 0), Samples{65535});
    EXPECT_EQ(pixel(img, 1, 0), Samples{257});
    ASSERT_EQ(engine().convertBitDepth(&img, 8), 0);
    ASSERT_EQ(img.getBitDepth(), D8);
    EXPECT_EQ(allSamples(img), all);
}

TEST(ConvertBitDepth, SixteenToEightRoundsEveryValue)
{
    Samples all(65536);
    for (int v = 0; v < 65536; ++v)
        all[std::size_t(v)] = v;
    // 256 x 256 pixels hold each of the 65536 values exactly once.
    RkImage img = makeImage(256, 256, 1, D16, all);
    ASSERT_EQ(engine().convertBitDepth(&img, 8), 0);
    const Samples out = allSamples(img);
    // Adding 128, half of 257 rounded down, makes the integer division round to nearest: 128 gives
    // 256 / 257 = 0, 129 gives 257 / 257 = 1, and 65535 gives 65663 / 257 = 255.
    for (int v = 0; v < 65536; ++v)
        ASSERT_EQ(out[std::size_t(v)], (v + 128) / 257) << "v = " << v;
}

TEST(ConvertChannels, InPlaceChangesFormatKeepsRegionAndTimestamp)
{
    // 3 x 2 grey, odd width so the padded step changes with the channel count.
    RkImage img = makeImage(3, 2, 1, D8, {1, 2, 3, 4, 5, 6});
    img.setTimestamp(42);
    img.setRoi(1, 0, 2, 2);

    ASSERT_EQ(engine().convertChannels(&img, 4), 0);
    EXPECT_EQ(img.getChannelNum(), 4);
    // Three pixels of four bytes fill 12 bytes with no padding. With three channels the row has 9
    // bytes, padded to 12 again, and with one channel 3 bytes, padded to 4.
    EXPECT_EQ(img.getStep(), 12);
    EXPECT_EQ(img.getQRoi(), QRect(1, 0, 2, 2));
    EXPECT_EQ(img.getTimestamp(), 42);
    EXPECT_EQ(pixel(img, 0, 0), (Samples{1, 1, 1, 255})); // outside the region too
    EXPECT_EQ(pixel(img, 2, 1), (Samples{6, 6, 6, 255}));

    ASSERT_EQ(engine().convertChannels(&img, 3), 0);
    EXPECT_EQ(img.getStep(), 12);
    EXPECT_EQ(pixel(img, 2, 1), (Samples{6, 6, 6}));

    // Equal channels come back exactly, since the luma weights 299 + 587 + 114 add up to 1000; the
    // grey values therefore survive the way through four and three channels.
    ASSERT_EQ(engine().convertToGray(&img), 0);
    EXPECT_EQ(img.getChannelNum(), 1);
    EXPECT_EQ(img.getStep(), 4);
    EXPECT_EQ(allSamples(img), (Samples{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(img.getQRoi(), QRect(1, 0, 2, 2));
}

TEST(ConvertChannels, SameFormatIsANoOpAndWholeRegionStaysReset)
{
    RkImage img = makeImage(2, 1, 3, D16, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(engine().convertChannels(&img, 3), 0);
    EXPECT_EQ(allSamples(img), (Samples{1, 2, 3, 4, 5, 6}));
    // This call does change the format. An image with no region set must still count as having
    // none afterwards, rather than carry an explicit region of its full size.
    ASSERT_EQ(engine().convertChannels(&img, 1), 0);
    EXPECT_TRUE(img.isRoiReset());
    EXPECT_EQ(img.getBitDepth(), D16);
}

TEST(ConvertImage, CopiesTopLeftOverlapOfRegionsOnly)
{
    // Source region 3 x 2 at (1, 1) of a 4 x 3 grey ramp; destination region 2 x 3 at (1, 0) of
    // a 4 x 4 RGB image: only the 2 x 2 overlap is written.
    Samples ramp;
    for (int i = 0; i < 12; ++i)
        ramp.push_back(10 * i);
    RkImage src = makeImage(4, 3, 1, D8, ramp);
    src.setRoi(1, 1, 3, 2);
    // 9 is no multiple of ten, so an untouched pixel cannot be mistaken for one copied from the
    // ramp.
    RkImage dst = filled(4, 4, 3, D8, 9);
    dst.setRoi(1, 0, 2, 3);

    ASSERT_EQ(engine().convertImage(&src, &dst), 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool written = x >= 1 && x <= 2 && y <= 1;
            // Region corner meets region corner: source (1, 1) lands on destination (1, 0), so the
            // column stays and the source row is one further down. Destination (2, 1) reads ramp
            // index 2 * 4 + 2 = 10, which is 100.
            const int v = written ? 10 * ((y + 1) * 4 + x) : 9;
            EXPECT_EQ(pixel(dst, x, y), (Samples{v, v, v})) << x << "," << y;
        }
    }
}

TEST(ConvertImage, OntoItselfLeavesPixelsAndColorSpaceWorksInPlace)
{
    RkImage img = makeImage(2, 1, 3, D8, {255, 0, 0, 10, 200, 30});
    ASSERT_EQ(engine().convertImage(&img, &img), 0);
    EXPECT_EQ(allSamples(img), (Samples{255, 0, 0, 10, 200, 30}));
    // Luma must be read before the chroma channels are overwritten.
    ASSERT_EQ(engine().convertColorSpace(&img, &img), 0);
    // For red the Cr sum is 128 + 127.5, which clips to 255. If brightness 76 were stored over the
    // red sample first, both chroma values would be worked out from the wrong red.
    EXPECT_EQ(allSamples(img), (Samples{76, 85, 255, 124, 75, 47}));
}

TEST(ConvertImageInto, ChannelsIntoThreeAndGrayIntoOne)
{
    const RkImage gray = makeImage(1, 1, 1, D8, {50});
    const RkImage rgba = makeImage(1, 1, 4, D8, {10, 200, 30, 99});
    RkImage rgb = filled(1, 1, 3, D8, 0);
    RkImage one = filled(1, 1, 1, D16, 0);

    ASSERT_EQ(engine().convertChannelsInto(&gray, &rgb), 0);
    EXPECT_EQ(pixel(rgb, 0, 0), (Samples{50, 50, 50}));
    // The same destination is used again, so the earlier 50s have to be replaced in all three
    // channels; the source's alpha of 99 goes nowhere.
    ASSERT_EQ(engine().convertChannelsInto(&rgba, &rgb), 0);
    EXPECT_EQ(pixel(rgb, 0, 0), (Samples{10, 200, 30}));
    ASSERT_EQ(engine().toGray(&rgba, &one), 0);
    // Luma is rounded at the source's 8 bits and scaled afterwards: 123.81 -> 124, then 124 x 257
    // = 31868. Scaling first would give 31819.
    EXPECT_EQ(pixel(one, 0, 0), Samples{124 * 257});
}

TEST(ConvertColorSpace, BrightnessInChannelZeroThenCbCr)
{
    // Full-range Y'CbCr: red -> (76, 85, 255); (10, 200, 30) -> (124, 75, 47); grey keeps 128.
    const RkImage src = makeImage(3, 1, 3, D8, {255, 0, 0, 10, 200, 30, 90, 90, 90});
    RkImage ycc = filled(3, 1, 3, D8, 0);
    ASSERT_EQ(engine().convertColorSpace(&src, &ycc), 0);
    EXPECT_EQ(allSamples(ycc), (Samples{76, 85, 255, 124, 75, 47, 90, 128, 128}));

    // A one-channel destination receives the brightness alone, with the same values as channel 0
    // above.
    RkImage y1 = filled(3, 1, 1, D8, 0);
    ASSERT_EQ(engine().convertColorSpace(&src, &y1), 0);
    EXPECT_EQ(allSamples(y1), (Samples{76, 124, 90}));
}

TEST(ConvertColorSpace, GraySourceAndOtherDepths)
{
    const RkImage gray = makeImage(1, 1, 1, D8, {200});
    RkImage ycc16 = filled(1, 1, 4, D16, 0);
    ASSERT_EQ(engine().convertColorSpace(&gray, &ycc16), 0);
    // Neutral chroma at 16 bits is 32768, the middle of the range, and not 128 x 257 = 32896.
    // Brightness does scale by 257, and the fourth channel becomes opaque.
    EXPECT_EQ(pixel(ycc16, 0, 0), (Samples{200 * 257, 32768, 32768, 65535}));

    const RkImage grey16 = makeImage(1, 1, 3, D16, {257 * 90, 257 * 90, 257 * 90});
    RkImage ycc8 = filled(1, 1, 3, D8, 0);
    ASSERT_EQ(engine().convertColorSpace(&grey16, &ycc8), 0);
    // Coming down, neutral chroma meets the 8-bit middle again: (32768 + 128) / 257 = 128.
    EXPECT_EQ(pixel(ycc8, 0, 0), (Samples{90, 128, 128}));
}

TEST(Conversions, RejectNullEmptyAndUnsupported)
{
    // This image takes part in most of the refused calls below, as source, destination or in-place
    // target, so its samples at the end show whether one of them wrote before it gave up.
    RkImage rgb = filled(2, 2, 3, D8, 1);
    RkImage rgba = filled(2, 2, 4, D8, 1);
    RkImage null;
    EXPECT_EQ(engine().convertImage(nullptr, &rgb), -1);
    EXPECT_EQ(engine().convertImage(&rgb, nullptr), -1);
    EXPECT_EQ(engine().convertImage(&null, &rgb), -1);
    EXPECT_EQ(engine().convertChannels(nullptr, 3), -1);
    EXPECT_EQ(engine().convertChannels(&null, 3), -1);
    // The accepted channel counts in these tests are 1, 3 and 4, and the accepted depths 8 and 16;
    // values between or beyond them are refused.
    EXPECT_EQ(engine().convertChannels(&rgb, 2), -1);
    EXPECT_EQ(engine().convertChannels(&rgb, 0), -1);
    EXPECT_EQ(engine().convertBitDepth(&rgb, 12), -1);
    EXPECT_EQ(engine().convertBitDepth(&rgb, 32), -1);
    EXPECT_EQ(engine().convertBitDepth(nullptr, 8), -1);
    EXPECT_EQ(engine().convertToGray(nullptr), -1);
    EXPECT_EQ(engine().convertToGray(&rgba, &rgb), -1); // destination must have one channel
    EXPECT_EQ(engine().convertChannelsInto(&rgb, &rgba), -1); // destination must have three
    EXPECT_EQ(engine().convertColorSpace(&null, &rgb), -1);
    // Failed calls leave the image as it was.
    EXPECT_EQ(rgb.getChannelNum(), 3);
    EXPECT_EQ(rgb.getBitDepth(), D8);
    // 2 x 2 pixels of three channels, all still 1.
    EXPECT_EQ(allSamples(rgb), Samples(12, 1));
}

} // namespace
