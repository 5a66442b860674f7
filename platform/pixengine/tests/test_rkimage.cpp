/*
 * Exercises RkImage, RkPixelLocker and RkCVSequence with GoogleTest, mostly by writing known
 * samples and comparing what comes back. A formula gives the value expected at any coordinate, so
 * a test can predict a sample without storing a reference picture. The helpers read and write raw
 * samples through a RkPixelLocker and the image's own row step, which lets copies, conversions and
 * fills be judged independently of the getters under test. Some tests change static settings of
 * RkImage, namely the implementation type and the memory pool; they put them back at the end
 * because the settings outlive the test.
 */
#include "rkcvsequence.h"
#include "rkimage.h"
#include "rkpixellocker.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/core/types_c.h>

#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Sample s of pixel (x, y) in a recognisable pattern that fits `full`.
unsigned patternSample(int x, int y, int c, unsigned full)
{
    // The modulus wraps the value into 0..full, so both depths share one formula. Pixel (1, 0),
    // channel 0 gives (37 + 11) x 263 = 12624: that is stored as it is in 16 bits and as 12624 %
    // 256 = 80 in 8 bits.
    return (unsigned(x) * 37u + unsigned(y) * 101u + unsigned(c) * 59u + 11u) * 263u % (full + 1u);
}

// Takes a non-const reference because the locker is built from a pointer to the image. Coordinates
// are not checked, so callers must stay inside a non-null image.
unsigned sampleAt(RkImage& img, int x, int y, int c)
{
    RkPixelLocker locker(&img);
    // The step counts bytes, padding included, so the row offset is applied to the byte pointer
    // before any sample index is added.
    const unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(img.getStep());
    const int i = x * img.getChannelNum() + c;
    if (img.getBitDepth() == RkImage::Depth16) {
        // memcpy reads the two bytes without casting the byte pointer to a wider type, so neither
        // alignment nor aliasing rules matter.
        std::uint16_t v;
        std::memcpy(&v, row + 2 * i, 2);
        return v;
    }
    return row[i];
}

// Mirror of sampleAt with the same addressing. The value is narrowed to the sample size without
// clamping, so the caller must keep it within the full scale of the depth.
void setSample(RkImage& img, int x, int y, int c, unsigned v)
{
    RkPixelLocker locker(&img);
    unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(img.getStep());
    const int i = x * img.getChannelNum() + c;
    if (img.getBitDepth() == RkImage::Depth16) {
        const std::uint16_t s = std::uint16_t(v);
        std::memcpy(row + 2 * i, &s, 2);
    } else {
        row[i] = static_cast<unsigned char>(v);
    }
}

// Rows of `width` pixels padded to `alignment` bytes, padding filled with 0xEE so a misread shows.
std::vector<unsigned char> paddedRows(int width, int height, int channels, int bytes, unsigned alignment,
                                      std::size_t* stride)
{
    // Bytes of real samples in a row, before the padding. With 5 pixels, 3 channels, 1 byte and
    // alignment 32 this is 15, and the stride becomes (15 + 31) / 32 x 32 = 32. The alignment must
    // not be zero.
    const std::size_t row = std::size_t(width) * channels * bytes;
    *stride = (row + alignment - 1) / alignment * alignment;
    std::vector<unsigned char> buf(*stride * height, 0xEE);
    const unsigned full = bytes == 2 ? 65535u : 255u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = patternSample(x, y, c, full);
                // The stride selects the row and the pixel size selects the sample, so the padding
                // at the end of each row keeps its filler.
                unsigned char* p = buf.data() + y * *stride + (std::size_t(x) * channels + c) * bytes;
                if (bytes == 2) {
                    const std::uint16_t s = std::uint16_t(v);
                    std::memcpy(p, &s, 2);
                } else {
                    *p = static_cast<unsigned char>(v);
                }
            }
    return buf;
}

// Builds the same pattern as paddedRows but through setSample, so it does not depend on the
// constructor that takes rows. Only samples are written; the row padding is left alone.
RkImage patternImage(int w, int h, int channels, RkImage::BitDepth depth)
{
    RkImage img(w, h, channels, depth);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c)
                setSample(img, x, y, c, patternSample(x, y, c, unsigned(img.fullScale())));
    return img;
}

::testing::AssertionResult samePixels(RkImage& a, RkImage& b)
{
    // Formats are compared first because the loops below use the size and channel count of the
    // first image to index both. Region, timestamp and row padding take no part in the comparison.
    if (a.getQSize() != b.getQSize() || a.getChannelNum() != b.getChannelNum() || a.getBitDepth() != b.getBitDepth())
        return ::testing::AssertionFailure() << "formats differ";
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            for (int c = 0; c < a.getChannelNum(); ++c)
                if (sampleAt(a, x, y, c) != sampleAt(b, x, y, c))
                    return ::testing::AssertionFailure()
                           << "(" << x << "," << y << ") channel " << c << ": " << sampleAt(a, x, y, c)
                           << " vs " << sampleAt(b, x, y, c);
    return ::testing::AssertionSuccess();
}

// --- construction from padded rows ---------------------------------------------------------

using Format = std::tuple<RkImage::BitDepth, int /*channels*/, int /*width*/, unsigned /*alignment*/>;

// Carries no state of its own; it exists so that each test below runs once for every combination
// of depth, channels, width and source alignment.
class RkImageRows : public ::testing::TestWithParam<Format>
{
};

TEST_P(RkImageRows, CopiesRowsAndPadsOwnRowsToFour)
{
    const auto [depth, channels, width, alignment] = GetParam();
    const int height = 3;
    const int bytes = depth == RkImage::Depth16 ? 2 : 1;
    std::size_t stride = 0;
    // The helper sets the stride as a side effect. The image is given only the alignment and has
    // to work out the same stride itself, otherwise rows after the first would be read from the
    // wrong place.
    const std::vector<unsigned char> rows = paddedRows(width, height, channels, bytes, alignment, &stride);

    RkImage img(width, height, channels, depth, rows.data(), alignment);

    // Stops here on a null image, since the sample reads below would go through a null pointer.
    ASSERT_FALSE(img.isNull());
    // The image's own rows are padded to 4 bytes whatever the source alignment was. A row of 7 RGB
    // pixels at 8 bits is 21 bytes, so the step is (21 + 3) / 4 x 4 = 24.
    EXPECT_EQ(img.getStep(), (width * channels * bytes + 3) / 4 * 4);
    EXPECT_EQ(img.getByteSize(), std::size_t(img.getStep()) * height);
    EXPECT_EQ(img.getQRoi(), QRect(0, 0, width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(sampleAt(img, x, y, c), patternSample(x, y, c, img.fullScale()))
                    << x << "," << y << " ch " << c;
}

TEST_P(RkImageRows, QImageRoundTripThroughSetImage8)
{
    const auto [depth, channels, width, alignment] = GetParam();
    RkImage img = patternImage(width, 4, channels, depth);

    const QImage q = img.getQImage();
    ASSERT_EQ(q.size(), QSize(width, 4));
    // The channel count alone picks the format. The QImage has 8 bits per sample even when the
    // source has 16.
    const QImage::Format expected = channels == 1   ? QImage::Format_Grayscale8
                                    : channels == 3 ? QImage::Format_RGB888
                                                    : QImage::Format_RGBA8888;
    EXPECT_EQ(q.format(), expected);

    // Back into an image of the same depth: 8-bit exact, 16-bit as round(v / 257) x 257.
    RkImage back(depth);
    // A null image would turn 8-bit when given 8-bit rows, so the 16-bit case needs a target that
    // already has pixels for its depth to be kept.
    if (depth == RkImage::Depth16)
        back = RkImage(1, 1, 1, RkImage::Depth16);
    // On a 1 x 1 image this region is the whole image. If it survived the resize below it would
    // cover one pixel only, and the isRoiReset check would fail.
    back.setRoi(0, 0, 1, 1);
    // QImage pads its scan lines, so its real line length is passed instead of one computed from
    // the width.
    back.setImage8(q.width(), q.height(), channels, q.constBits(), RkImage::RowStride{q.bytesPerLine()});
    EXPECT_EQ(back.getBitDepth(), depth);
    EXPECT_TRUE(back.isRoiReset());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = sampleAt(img, x, y, c);
                // Integer form of rounding to 8 bits and widening again. For v = 1000, (2000 +
                // 257) / 514 = 4 and 4 x 257 = 1028, the nearest multiple of 257.
                const unsigned want = depth == RkImage::Depth16 ? (2 * v + 257) / 514 * 257 : v;
                ASSERT_EQ(sampleAt(back, x, y, c), want) << x << "," << y << " ch " << c;
            }
}

// 2 depths x 3 channel counts x 3 widths x 3 alignments give 54 cases for each parameterised test.
// With odd widths, 8-bit rows of 1 or 3 channels do not end on a 4-byte boundary, so their padding
// is exercised.
INSTANTIATE_TEST_SUITE_P(Formats, RkImageRows,
                         ::testing::Combine(::testing::Values(RkImage::Depth8, RkImage::Depth16),
                                            ::testing::Values(1, 3, 4), ::testing::Values(1, 5, 7),
                                            ::testing::Values(1u, 4u, 32u)));

TEST(RkImage, SetImage8TakesRowsPaddedToTheAlignment)
{
    // The 15 data bytes of a row lead to strides of 15, 16 and 32, so the three passes cover no
    // padding, a little and a lot.
    for (unsigned alignment : {1u, 4u, 32u}) {
        std::size_t stride = 0;
        const std::vector<unsigned char> rows = paddedRows(5, 3, 3, 1, alignment, &stride);
        RkImage img;
        img.setImage8(5, 3, 3, rows.data(), alignment);
        // The reference comes from the constructor, which the parameterised tests check against
        // the pattern, so both ways of loading rows must agree.
        RkImage want(5, 3, 3, RkImage::Depth8, rows.data(), alignment);
        EXPECT_EQ(img.getBitDepth(), RkImage::Depth8);
        EXPECT_TRUE(samePixels(img, want)) << "alignment " << alignment;
    }
}

TEST(RkImage, SetImage8FromItsOwnPixelsKeepsThem)
{
    RkImage img = patternImage(6, 4, 1, RkImage::Depth8);
    // A deep copy is needed as reference because the call below replaces the pixels of the first
    // image.
    RkImage want = img;
    // The source pointer lies inside the image's own buffer, so setImage8 must have copied the
    // rows before that buffer goes. The old step of 8 bytes is passed, and each new row keeps the
    // first 3 of the 6 old samples.
    RkPixelLocker locker(&img);
    // Same pixels read back as one-channel rows of twice the width: the buffer is replaced.
    img.setImage8(3, 4, 1, locker.getData(), RkImage::RowStride{img.getStep()});
    ASSERT_EQ(img.getWidth(), 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(sampleAt(img, x, y, 0), sampleAt(want, x, y, 0));
}

TEST(RkImage, GetQImageOfARectangleAndRounding16To8)
{
    // Every 16-bit value once: 256 x 256 grey.
    RkImage img(256, 256, 1, RkImage::Depth16);
    // y x 256 + x runs from 0 to 65535 without repeats, so every rounding boundary is met.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            setSample(img, x, y, 0, unsigned(y * 256 + x));
    const QImage q = img.getQImage();
    for (int y = 0; y < 256; ++y) {
        const uchar* row = q.constScanLine(y);
        for (int x = 0; x < 256; ++x) {
            const unsigned v = unsigned(y * 256 + x);
            // Adding 257 before dividing by 514 rounds v / 257 to the nearest integer: 128 gives
            // 513 / 514 = 0 and 129 gives 515 / 514 = 1. No exact half can occur because 257 is
            // odd.
            ASSERT_EQ(row[x], (2 * v + 257) / 514) << v;
        }
    }

    RkImage rgb = patternImage(8, 6, 3, RkImage::Depth8);
    const QImage part = rgb.getQImage(QRect(2, 1, 3, 2));
    ASSERT_EQ(part.size(), QSize(3, 2));
    EXPECT_EQ(qRed(part.pixel(0, 0)), int(sampleAt(rgb, 2, 1, 0)));
    // The rectangle starts at (2, 1), so its last pixel (2, 1) is pixel (4, 2) of the source.
    EXPECT_EQ(qBlue(part.pixel(2, 1)), int(sampleAt(rgb, 4, 2, 2)));
    // A rectangle reaching outside is cut to the image; one wholly outside gives a null QImage.
    EXPECT_EQ(rgb.getQImage(QRect(6, 4, 10, 10)).size(), QSize(2, 2));
    EXPECT_TRUE(rgb.getQImage(QRect(20, 20, 3, 3)).isNull());
    EXPECT_TRUE(RkImage().getQImage().isNull());
}

TEST(RkImage, RgbaQImageIsNotPremultiplied)
{
    // Colour under zero alpha tells the two layouts apart: premultiplied data would have lost the
    // colour and read 0, 0, 0.
    RkImage img(1, 1, 4, RkImage::Depth8);
    img.fillColor(200, 100, 50);
    img.fillAlpha(0.0f);
    const QImage q = img.getQImage();
    const uchar* p = q.constBits();
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 50);
    EXPECT_EQ(p[3], 0);
}

// --- fills and pixel access ----------------------------------------------------------------

TEST(RkImage, FillBuffer16PadsRowsToFourBytes)
{
    // The buffer below holds two padded rows of 20 bytes plus 4 guard bytes, 44 in all, filled
    // with a marker that reveals a write past the end.
    RkImage img = patternImage(3, 2, 3, RkImage::Depth8);
    // 3 RGB16 pixels are 18 bytes: rows 20 bytes apart.
    std::vector<unsigned char> buffer(2 * 20 + 4, 0xAB);
    img.fillBuffer16(buffer.data());
    for (int y = 0; y < 2; ++y) {
        for (int i = 0; i < 9; ++i) {
            std::uint16_t v;
            std::memcpy(&v, buffer.data() + y * 20 + 2 * i, 2);
            // Sample i belongs to pixel i / 3 and channel i % 3. Multiplying by 257 maps 0..255
            // onto 0..65535 exactly, as 255 x 257 = 65535.
            EXPECT_EQ(v, sampleAt(img, i / 3, y, i % 3) * 257u);
        }
    }
    EXPECT_EQ(buffer[40], 0xAB); // nothing past the last padded row
    EXPECT_EQ(buffer[43], 0xAB);

    RkImage img16 = patternImage(3, 2, 3, RkImage::Depth16);
    img16.fillBuffer16(buffer.data());
    std::uint16_t v;
    // Skips one 20-byte row and four samples, which lands on pixel 1, channel 1 of row 1. Samples
    // that are already 16-bit must arrive unscaled.
    std::memcpy(&v, buffer.data() + 20 + 2 * 4, 2);
    EXPECT_EQ(v, sampleAt(img16, 1, 1, 1));
}

TEST(RkImage, RedPixelReadsAsRed)
{
    for (RkImage::BitDepth depth : {RkImage::Depth8, RkImage::Depth16}) {
        RkImage img(3, 3, 3, depth);
        img.fillColor(255, 0, 0);
        // Starting at -1, outside the 0..1 results, makes an output that was not written fail the
        // checks.
        float r = -1, g = -1, b = -1;
        img.getDataAt(1, 1, r, g, b);
        EXPECT_FLOAT_EQ(r, 1.0f);
        EXPECT_FLOAT_EQ(g, 0.0f);
        EXPECT_FLOAT_EQ(b, 0.0f);
        const QImage q = img.getQImage();
        EXPECT_EQ(qRed(q.pixel(1, 1)), 255);
        EXPECT_EQ(qGreen(q.pixel(1, 1)), 0);
        EXPECT_EQ(sampleAt(img, 2, 2, 0), unsigned(img.fullScale()));
    }
}

// One fill value on the 0..255 scale and the sample it must leave at the given depth.
struct FillCase
{
    RkImage::BitDepth depth;
    float value;
    unsigned expected;
};

TEST(RkImage, FillColorScalesEightBitSamplesRoundingHalvesUp)
{
    // Values are limited to 0..255 and scaled before rounding, so fractions count in 16 bits:
    // 127.5 x 257 = 32767.5 becomes 32768, whereas rounding first would give 128 x 257 = 32896.
    const FillCase cases[] = {
        {RkImage::Depth8, 0.0f, 0},       {RkImage::Depth8, 254.5f, 255},   {RkImage::Depth8, 300.0f, 255},
        {RkImage::Depth8, -4.0f, 0},      {RkImage::Depth8, 127.4f, 127},   {RkImage::Depth16, 255.0f, 65535},
        {RkImage::Depth16, 1.0f, 257},    {RkImage::Depth16, 127.5f, 32768}, {RkImage::Depth16, 256.0f, 65535},
        {RkImage::Depth16, 254.0f, 65278},
    };
    for (const FillCase& c : cases) {
        RkImage img(2, 2, 1, c.depth);
        // A one-channel image takes its grey from the first argument, so the two zeros have no
        // effect on the result.
        img.fillColor(c.value, 0, 0);
        EXPECT_EQ(sampleAt(img, 1, 1, 0), c.expected) << c.depth << " bits, " << c.value;
    }
}

TEST(RkImage, FillColorWritesThreeChannelsAndFillAlphaTheFourth)
{
    RkImage img(4, 3, 4, RkImage::Depth16);
    // Alpha is filled before the colour so that the later check of channel 3 also proves that
    // fillColor leaves alpha alone.
    img.fillAlpha(0.5f);
    img.fillColor(254, 255, 1);
    EXPECT_EQ(sampleAt(img, 3, 2, 0), 254u * 257u);
    EXPECT_EQ(sampleAt(img, 3, 2, 1), 65535u);
    EXPECT_EQ(sampleAt(img, 3, 2, 2), 257u);
    EXPECT_EQ(sampleAt(img, 3, 2, 3), 32768u); // 0.5 x 65535 = 32767.5, halves up

    RkImage img8(4, 3, 4, RkImage::Depth8);
    img8.fillAlpha(0.5f);
    // 0.5 x 255 = 127.5 rounds up to 128. The next fill shows that alpha above 1 is limited to
    // full scale.
    EXPECT_EQ(sampleAt(img8, 0, 0, 3), 128u);
    img8.fillAlpha(2.0f);
    EXPECT_EQ(sampleAt(img8, 0, 0, 3), 255u);
}

TEST(RkImage, FillsHonourRoiOnly)
{
    RkImage img(5, 4, 4, RkImage::Depth8);
    img.fillColor(0, 0, 0);
    img.fillAlpha(0.0f);
    // The image is cleared before the region is set, so any non-zero sample outside columns 1..2
    // and rows 1..2 must come from a fill that ignored the region.
    img.setRoi(1, 1, 2, 2);
    img.fillColor(10, 20, 30, true);
    img.fillAlpha(1.0f, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(sampleAt(img, x, y, 1), inside ? 20u : 0u) << x << "," << y;
            EXPECT_EQ(sampleAt(img, x, y, 3), inside ? 255u : 0u) << x << "," << y;
        }
    // Without roiOnly the whole image is filled whatever the region.
    img.fillColor(7, 7, 7, false);
    // The region is still set here and pixel (0, 0) lies outside it, so a 7 proves that the flag,
    // not the region, decides.
    EXPECT_EQ(sampleAt(img, 0, 0, 0), 7u);
}

TEST(RkImage, FillAlphaWithoutAlphaChannelChangesNothing)
{
    RkImage img(2, 2, 3, RkImage::Depth8);
    img.fillColor(1, 2, 3);
    img.fillAlpha(1.0f);
    EXPECT_EQ(sampleAt(img, 1, 1, 0), 1u);
    EXPECT_EQ(sampleAt(img, 1, 1, 1), 2u);
    EXPECT_EQ(sampleAt(img, 1, 1, 2), 3u);
}

TEST(RkImage, GetDataAtAveragesTheClippedNeighbourhood)
{
    RkImage img(4, 4, 1, RkImage::Depth8);
    img.fillColor(0, 0, 0);
    setSample(img, 0, 0, 0, 255);
    setSample(img, 1, 0, 0, 51);
    float r, g, b;
    // At the corner the 3 x 3 block keeps 2 x 2 pixels: (255 + 51 + 0 + 0) / 4 / 255.
    img.getDataAt(0, 0, r, g, b, 3);
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_FLOAT_EQ(g, r); // one channel: r = g = b
    EXPECT_FLOAT_EQ(b, r);
    // A block of size 1 is the pixel alone: 51 / 255 = 0.2.
    img.getDataAt(1, 0, r, g, b, 1);
    EXPECT_FLOAT_EQ(r, 0.2f);
    // No pixel of the block lies inside the image; the result must be zero, not a division by a
    // count of zero.
    img.getDataAt(10, 10, r, g, b, 3);
    EXPECT_EQ(r, 0.0f);

    RkImage rgb(2, 1, 3, RkImage::Depth16);
    rgb.fillColor(0, 255, 51);
    // Results are divided by the full scale of the depth: 51 is stored as 51 x 257 = 13107, and
    // 13107 / 65535 = 0.2.
    rgb.getDataAt(0, 0, r, g, b);
    EXPECT_FLOAT_EQ(r, 0.0f);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.2f);
}

TEST(RkImage, GrayToRgbAndSwapRb)
{
    RkImage gray = patternImage(5, 3, 1, RkImage::Depth16);
    gray.setRoi(1, 1, 2, 2);
    // Copied before the conversion, which changes the image in place. The region set above must
    // survive because the size stays the same.
    RkImage original = gray;
    gray.grayToRGB();
    ASSERT_EQ(gray.getChannelNum(), 3);
    EXPECT_EQ(gray.getQRoi(), QRect(1, 1, 2, 2));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(sampleAt(gray, 4, 2, c), sampleAt(original, 4, 2, 0));

    for (const auto& [channels, depth] : {std::pair{3, RkImage::Depth8}, std::pair{4, RkImage::Depth8},
                                          std::pair{3, RkImage::Depth16}, std::pair{4, RkImage::Depth16}}) {
        // Puts the channel count and depth into any failure message, since the four formats share
        // the same checks.
        SCOPED_TRACE(channels * 100 + depth);
        RkImage img = patternImage(5, 3, channels, depth);
        RkImage before = img;
        img.swapRB();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(sampleAt(img, x, y, 0), sampleAt(before, x, y, 2));
                EXPECT_EQ(sampleAt(img, x, y, 1), sampleAt(before, x, y, 1));
                EXPECT_EQ(sampleAt(img, x, y, 2), sampleAt(before, x, y, 0));
                // Swapping red and blue must leave the alpha channel where it is.
                if (channels == 4) {
                    EXPECT_EQ(sampleAt(img, x, y, 3), sampleAt(before, x, y, 3));
                }
            }
    }
}

// --- regions, copies, swaps ----------------------------------------------------------------

TEST(RkImage, RegionsAreClippedToTheImage)
{
    RkImage img(10, 8, 1, RkImage::Depth8);
    EXPECT_TRUE(img.isRoiReset());
    // Columns -2..2 and rows 3..22 are cut to columns 0..2 and rows 3..7, which gives an origin of
    // (0, 3) and a size of 3 x 5.
    img.setRoi(-2, 3, 5, 20);
    EXPECT_EQ(img.getQRoi(), QRect(0, 3, 3, 5));
    EXPECT_FALSE(img.isRoiReset());
    img.setInnerRoi(1, 1, 10, 2); // relative to the current region, kept inside it
    // The offset (1, 1) is added to the origin (0, 3), giving (1, 4). Of the 10 columns asked for,
    // only 2 are left in the 3-wide region.
    EXPECT_EQ(img.getQRoi(), QRect(1, 4, 2, 2));
    EXPECT_EQ(img.getRoiQSize(), QSize(2, 2));
    // A null rectangle means the whole image. A region wholly outside, as set next, becomes empty
    // instead and is not widened to the image.
    img.setQRoi(QRect());
    EXPECT_TRUE(img.isRoiReset());
    img.setRoi(20, 20, 4, 4);
    EXPECT_TRUE(img.getQRoi().isEmpty());
    img.resetRoi();
    EXPECT_EQ(img.getQRoi(), QRect(0, 0, 10, 8));

    // A size change resets the region.
    img.setRoi(1, 1, 2, 2);
    std::vector<uchar> rows(12 * 4, 0);
    img.setImage8(12, 4, 1, rows.data(), 4u);
    EXPECT_EQ(img.getQRoi(), QRect(0, 0, 12, 4));
}

TEST(RkImage, CopiesAreDeepAndCarryRegionAndTimestamp)
{
    RkImage img = patternImage(7, 5, 3, RkImage::Depth16);
    img.setRoi(1, 2, 3, 2);
    img.setTimestamp(123456789012LL);

    RkImage copy(img);
    EXPECT_TRUE(samePixels(copy, img));
    EXPECT_EQ(copy.getQRoi(), img.getQRoi());
    EXPECT_EQ(copy.getTimestamp(), 123456789012LL);
    // The pattern puts 2893 in this sample, so finding a 1 in the original would mean that the two
    // images share a buffer.
    setSample(copy, 0, 0, 0, 1);
    EXPECT_NE(sampleAt(img, 0, 0, 0), 1u);

    // Assignment may change the format.
    RkImage other(2, 2, 1, RkImage::Depth8);
    other = img;
    EXPECT_EQ(other.getChannelNum(), 3);
    EXPECT_EQ(other.getBitDepth(), RkImage::Depth16);
    EXPECT_EQ(other.getQRoi(), QRect(1, 2, 3, 2));
    EXPECT_TRUE(samePixels(other, img));
    // Assigning a null image must drop the pixels held so far.
    other = RkImage();
    EXPECT_TRUE(other.isNull());
}

TEST(RkImage, SwapDataExchangesEverythingButTimestamps)
{
    RkImage a = patternImage(5, 3, 4, RkImage::Depth16);
    a.setRoi(1, 1, 2, 1);
    a.setTimestamp(5);
    RkImage b(9, 2, 1, RkImage::Depth8);
    b.setTimestamp(7);
    // The pixels of the first image move to the second, so a separate copy is needed to compare
    // them afterwards.
    RkImage aCopy = a;

    a.swapData(&b);
    EXPECT_EQ(a.getQSize(), QSize(9, 2));
    EXPECT_EQ(a.getChannelNum(), 1);
    EXPECT_EQ(a.getBitDepth(), RkImage::Depth8);
    // 9 one-byte pixels are padded to 12, which shows that the step travels with the pixels.
    EXPECT_EQ(a.getStep(), 12);
    EXPECT_TRUE(a.isRoiReset());
    EXPECT_EQ(b.getQRoi(), QRect(1, 1, 2, 1));
    EXPECT_TRUE(samePixels(b, aCopy));
    // Timestamps stay with the object while the pixels, format and region change places.
    EXPECT_EQ(a.getTimestamp(), 5);
    EXPECT_EQ(b.getTimestamp(), 7);
}

TEST(RkImage, NullImagesAndReset)
{
    RkImage empty(RkImage::Depth16);
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.getBitDepth(), RkImage::Depth16);
    EXPECT_EQ(empty.getByteSize(), 0u);
    // A null image given 8-bit rows becomes 8-bit.
    const uchar px[4] = {1, 2, 3, 0};
    empty.setImage8(1, 1, 3, px, 4u);
    EXPECT_EQ(empty.getBitDepth(), RkImage::Depth8);
    // The third sample is the blue of the single pixel; the fourth byte of the source is only row
    // padding.
    EXPECT_EQ(sampleAt(empty, 0, 0, 2), 3u);

    RkImage img(3, 3, 3, RkImage::Depth16);
    img.reset();
    EXPECT_TRUE(img.isNull());
    EXPECT_EQ(img.getWidth(), 0);
    // Resetting drops pixels and size but remembers the depth, as a null image built with a depth
    // does.
    EXPECT_EQ(img.getBitDepth(), RkImage::Depth16);

    // A zero dimension or an unsupported channel count gives a null image instead of an exception,
    // so callers have to test isNull.
    EXPECT_TRUE(RkImage(0, 5, 3, RkImage::Depth8).isNull());
    EXPECT_TRUE(RkImage(5, 5, 2, RkImage::Depth8).isNull());
}

// --- pixel locker ----------------------------------------------------------------------------

TEST(RkPixelLocker, ViewsTheSamePixels)
{
    RkImage img = patternImage(5, 3, 3, RkImage::Depth16);
    RkPixelLocker locker(&img);
    EXPECT_EQ(locker.getHostData(), locker.getData());

    const cv::Mat m = locker.getMat();
    EXPECT_EQ(m.data, locker.getData());
    EXPECT_EQ(m.type(), CV_16UC3);
    EXPECT_EQ(m.step[0], std::size_t(img.getStep()));
    // OpenCV indexes by row and then column, so (2, 4) here is x = 4, y = 2 in sampleAt.
    EXPECT_EQ(m.at<cv::Vec3w>(2, 4)[1], sampleAt(img, 4, 2, 1));

    IplImage* ipl = locker.getIplImage();
    ASSERT_NE(ipl, nullptr);
    // A second call returns the same header, so callers may ask repeatedly without getting a new
    // one each time.
    EXPECT_EQ(ipl, locker.getIplImage());
    EXPECT_EQ(reinterpret_cast<unsigned char*>(ipl->imageData), locker.getData());
    EXPECT_EQ(ipl->widthStep, img.getStep());
    EXPECT_EQ(ipl->width, 5);
    EXPECT_EQ(ipl->height, 3);
    EXPECT_EQ(ipl->nChannels, 3);
    EXPECT_EQ(ipl->depth, IPL_DEPTH_16U);

    RkImage null;
    // Locking a null image is allowed and yields null pointers and an empty matrix, so users of a
    // locker must check before reading.
    RkPixelLocker nullLocker(&null);
    EXPECT_EQ(nullLocker.getData(), nullptr);
    EXPECT_EQ(nullLocker.getIplImage(), nullptr);
    EXPECT_TRUE(nullLocker.getMat().empty());
}

// --- statics ---------------------------------------------------------------------------------

TEST(RkImage, FindImageFormatByExtension)
{
    // The folder does not exist, so the answer can only come from the name. Upper and mixed case
    // extensions are accepted too.
    EXPECT_EQ(RkImage::findImageFormat("/no/such/folder/a.jpg"), FIF_JPEG);
    EXPECT_EQ(RkImage::findImageFormat("B.TIF"), FIF_TIFF);
    EXPECT_EQ(RkImage::findImageFormat("c.tiff"), FIF_TIFF);
    EXPECT_EQ(RkImage::findImageFormat("d.Png"), FIF_PNG);
    EXPECT_EQ(RkImage::findImageFormat("e.bmp"), FIF_BMP);
    // -1 is FreeImage's FIF_UNKNOWN, returned for a missing extension, an unknown one and an empty
    // name alike.
    EXPECT_EQ(RkImage::findImageFormat("noextension"), -1);
    EXPECT_EQ(RkImage::findImageFormat("f.notaformat"), -1);
    EXPECT_EQ(RkImage::findImageFormat(""), -1);
}

TEST(RkImage, NoGpuAndTheImplementationTypeIsStored)
{
    // Starting at -1 shows that the call writes zeros to both outputs even though it returns
    // false.
    int devices = -1, capability = -1;
    EXPECT_FALSE(RkImage::isCudaSupported(&devices, &capability));
    EXPECT_EQ(devices, 0);
    EXPECT_EQ(capability, 0);
    EXPECT_FALSE(RkImage::isCudaSupported());

    EXPECT_EQ(RkImage::getImplementationType(), RkImage::ImplCpu);
    RkImage::setImplementationType(RkImage::ImplFfmpeg);
    EXPECT_EQ(RkImage::getImplementationType(), RkImage::ImplFfmpeg);
    RkImage::setImplementationType(9);
    // The out-of-range value 9 is ignored and the earlier choice stays.
    EXPECT_EQ(RkImage::getImplementationType(), RkImage::ImplFfmpeg);
    // The type is static, so the default is restored for tests that run later in the same process.
    RkImage::setImplementationType(RkImage::ImplCpu);
}

TEST(RkImage, MemoryPoolCountsLiveBytesWithoutRefusing)
{
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 0u); // off
    RkImage::setUseMemPool(true, 1000000);
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 0u);
    // 500 x 500 x 3 = 750000 bytes, and rows of 1500 bytes need no padding, so this is exactly 75
    // percent of the limit set above.
    auto first = std::make_unique<RkImage>(500, 500, 3, RkImage::Depth8);
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 75u);
    auto second = std::make_unique<RkImage>(500, 500, 3, RkImage::Depth8);
    EXPECT_FALSE(second->isNull());
    // The limit is only a yardstick: 1500000 bytes read as 150 percent and the second image is
    // still created.
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 150u);
    first->swapData(second.get()); // moves no bytes in or out
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 150u);
    first.reset();
    second.reset();
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 0u);
    // Switched off only after both images are gone, leaving the static counter at zero. The image
    // created next must not be counted.
    RkImage::setUseMemPool(false, 0);
    RkImage third(500, 500, 3, RkImage::Depth8);
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), 0u);
}

// --- contour sequence -----------------------------------------------------------------------

TEST(RkCVSequence, AreaPerimeterAndScale)
{
    RkCVSequence seq(4, 8);
    ASSERT_EQ(seq.getPointCount(), 4);
    // Clockwise in image coordinates; the area is never negative.
    seq.putPoint(0, 0, 0);
    seq.putPoint(1, 4, 0);
    seq.putPoint(2, 4, 3);
    seq.putPoint(3, 0, 3);
    seq.putPoint(4, 9, 9);  // ignored
    seq.putPoint(-1, 9, 9); // ignored
    // The points form a 4 x 3 rectangle. The open outline is 4 + 3 + 4 = 11, and closing it adds
    // the last side of 3 to make 14.
    EXPECT_DOUBLE_EQ(seq.calculateArea(), 12.0);
    EXPECT_DOUBLE_EQ(seq.calculatePerimeter(false), 11.0);
    EXPECT_DOUBLE_EQ(seq.calculatePerimeter(true), 14.0);

    // The same corners in the opposite direction would flip the sign of a plain shoelace sum, so
    // this checks that the result is made positive.
    RkCVSequence reversed(4, 8);
    for (int i = 0; i < 4; ++i)
        reversed.putPoint(i, int(seq.getPoint(3 - i).x()), int(seq.getPoint(3 - i).y()));
    EXPECT_DOUBLE_EQ(reversed.calculateArea(), 12.0);

    seq.setOffset(QPointF(10, 20));
    seq.setReferencePoint(QPointF(1, 2));
    // Scaling changes the points, the offset and the reference point together. Lengths double, so
    // the area grows fourfold from 12 to 48.
    seq.scale(2.0);
    EXPECT_DOUBLE_EQ(seq.calculateArea(), 48.0);
    EXPECT_EQ(seq.getOffset(), QPointF(20, 40));
    EXPECT_EQ(seq.getReferencePoint(), QPointF(2, 4));
    EXPECT_EQ(seq.getPoint(2), QPointF(8, 6));

    RkCVSequence empty;
    // A sequence without points counts as valid, and its measures are zero even when the outline
    // is to be closed.
    EXPECT_FALSE(empty.isFailed());
    EXPECT_EQ(empty.calculateArea(), 0.0);
    EXPECT_EQ(empty.calculatePerimeter(true), 0.0);
}

} // namespace
