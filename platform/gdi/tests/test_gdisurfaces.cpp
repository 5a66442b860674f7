/*
 * Draws small images with known pixel values through GDI and DrawDib calls and compares the result
 * with values worked out by hand or by a formula in the test. A DibHeader describes plain source
 * memory, while a DibCanvas supplies a DC together with a bitmap and a pointer to its bits, so a
 * test can draw through the DC and then read either GetPixel or the raw bytes. A negative height
 * means top-down rows throughout, and many expectations depend on that sign. Failure hooks armed
 * in a test have to be used up there, or they would hit a later call.
 */
#include "drawdib.h"
#include "gdifixture.h"
#include "win32memory.h"
#include "win32sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// One bitmap format to try. The height is a magnitude, since the test applies both signs itself,
// and stride is the expected row length in bytes with padding.
struct Shape
{
    int width;
    int height;
    int bpp;
    int stride;
};

class DibSectionShape : public ::testing::TestWithParam<Shape>
{
};

// Creates each shape once bottom-up and once top-down, then checks what GetObjectA reports against
// the memory that SetPixel really touched.
TEST_P(DibSectionShape, RowsAlignToFourBytesInTheHeadersOrder)
{
    const Shape s = GetParam();
    for (int sign : {1, -1}) {
        DibCanvas canvas(s.width, sign * s.height, s.bpp);
        ASSERT_NE(canvas.bitmap, nullptr);
        DIBSECTION ds{};
        ASSERT_EQ(GetObjectA(canvas.bitmap, sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidthBytes, s.stride);
        // The bitmap's own height is positive in either order; only biHeight in the info header
        // keeps the sign that tells the order.
        EXPECT_EQ(ds.dsBm.bmHeight, s.height);
        EXPECT_EQ(ds.dsBm.bmBits, canvas.bits);
        EXPECT_EQ(ds.dsBmih.biHeight, sign * s.height);
        // The top-left pixel sits in the first memory row of a top-down image, the last otherwise.
        SetPixel(canvas.dc, 0, 0, RGB(248, 248, 248));
        // For the 5 x 3 shape at 8 bits the stride is 8, so the bottom-up top row starts at byte
        // (3 - 1) * 8 = 16.
        const size_t topRow = sign < 0 ? 0 : size_t(s.height - 1) * size_t(s.stride);
        EXPECT_NE(canvas.bits[topRow], 0) << "sign " << sign;
        // 248 is 11111000 in binary, so it comes back unchanged even from the five-bit channels of
        // a 16-bit image.
        EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(248, 248, 248));
        // Columns run from 0 to width - 1, so this is the first one outside the bitmap.
        EXPECT_EQ(GetPixel(canvas.dc, s.width, 0), CLR_INVALID);
    }
}

// Strides round up to a multiple of four: five 24-bit pixels take 15 bytes and pad to 16, five
// 16-bit ones take 10 and pad to 12, while 640 * 3 = 1920 needs no padding.
INSTANTIATE_TEST_SUITE_P(Gdi, DibSectionShape,
                         ::testing::Values(Shape{5, 3, 8, 8}, Shape{5, 3, 16, 12}, Shape{5, 3, 24, 16},
                                           Shape{5, 3, 32, 20}, Shape{640, 2, 24, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Gives names such as 5x3x24. They must be unique within the suite
                             // and hold only letters, digits and underscores.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "x"
                                 + std::to_string(info.param.bpp);
                         });

// Encodes each source pixel's position in its colour, so that any target pixel tells which source
// pixel it was taken from.
TEST(GdiStretch, EachSourcePixelFillsItsBlockAndTheTopRowLandsLastInABottomUpTarget)
{
    // A 160 x 120 top-down frame stretched onto a 1920 x 1080 bottom-up surface: 12 x 9 blocks.
    DibHeader frame(160, -120, 24);
    std::vector<uint8_t> pixels(size_t(frame.stride()) * 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            uint8_t* p = &pixels[size_t(y) * frame.stride() + size_t(x) * 3];
            // Blue holds the column and green the row; both fit a byte because x stays below 160
            // and y below 120. Red marks the top row alone.
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = y == 0 ? 255 : 0;
        }
    DibCanvas out(1920, 1080, 24);
    // COLORONCOLOR copies source pixels without averaging them, which the exact comparisons below
    // depend on.
    SetStretchBltMode(out.dc, COLORONCOLOR);
    // The return value counts source scan lines, so it is 120 and not the 1080 rows drawn.
    EXPECT_EQ(StretchDIBits(out.dc, 0, 0, 1920, 1080, 0, 0, 160, 120, pixels.data(), frame.info(), DIB_RGB_COLORS,
                            SRCCOPY),
              120);
    // The samples sit on both sides of a block edge and at the far corners: columns 11 and 12 come
    // from source columns 0 and 1, rows 8 and 9 from source rows 0 and 1, and (1919, 1079) from
    // (159, 119).
    for (int y : {0, 8, 9, 500, 1079})
        for (int x : {0, 11, 12, 1000, 1919}) {
            const uint8_t* p = out.row(y) + size_t(x) * 3;
            EXPECT_EQ(p[0], x / 12) << x << "," << y;
            EXPECT_EQ(p[1], y / 9) << x << "," << y;
        }
    // The red top row is the last row in memory.
    const uint8_t* lastInMemory = out.bits + size_t(1079) * 1920 * 3;
    EXPECT_EQ(lastInMemory[2], 255);
    // The first row in memory is the bottom of the picture, taken from source row 119, where red
    // is 0.
    EXPECT_EQ(out.bits[2], 0);
}

// Checks the rule for ratios that are not whole: target column i takes source column floor(i * 3 /
// 7).
TEST(GdiStretch, UnevenRatiosTakeTheFloorAndNegativeWidthsMirror)
{
    DibHeader source(3, -1, 8);
    // Three 8-bit pixels need a stride of 4, so the last byte is padding and must never show up in
    // the output.
    const uint8_t values[4] = {10, 20, 30, 0};
    DibCanvas out(7, -1, 8);
    StretchDIBits(out.dc, 0, 0, 7, 1, 0, 0, 3, 1, values, source.info(), DIB_RGB_COLORS, SRCCOPY);
    // Columns 0 to 6 give 0, 0, 0, 1, 1, 2, 2 after the division, so the first value appears three
    // times and the others twice.
    EXPECT_EQ(std::vector<uint8_t>(out.bits, out.bits + 7), (std::vector<uint8_t>{10, 10, 10, 20, 20, 30, 30}));
    // With a left edge of 3 and a width of -3 the target runs leftwards over columns 2, 1, 0,
    // which reverses the source.
    StretchDIBits(out.dc, 3, 0, -3, 1, 0, 0, 3, 1, values, source.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(std::vector<uint8_t>(out.bits, out.bits + 3), (std::vector<uint8_t>{30, 20, 10}));
}

// Uses four different values so that a swapped row or column shows. The later draws overwrite
// parts of the first, so the order of the calls matters.
TEST(GdiStretch, GreyEightBitsBecomeEqualChannelsAndBottomUpSourcesCountFromTheBottom)
{
    // 2 x 2 bottom-up: memory row 0 is the bottom row (values 1, 2), row 1 the top (200, 3).
    DibHeader grey(2, 2, 8);
    // Two 8-bit pixels pad to a stride of 4, which is why two zeros follow each pair.
    const uint8_t pixels[8] = {1, 2, 0, 0, 200, 3, 0, 0};
    DibCanvas out(2, -2, 32);
    StretchDIBits(out.dc, 0, 0, 2, 2, 0, 0, 2, 2, pixels, grey.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(out.dc, 1, 1), RGB(2, 2, 2));
    // Source row 0 from the bottom is the bottom row.
    StretchDIBits(out.dc, 0, 0, 2, 1, 0, 0, 2, 1, pixels, grey.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(1, 1, 1));
    // Source y 1 counts up from the bottom and so selects the row with 200 and 3. It lands on
    // target row 1, which held 1 and 2 since the first draw.
    SetDIBitsToDevice(out.dc, 0, 1, 2, 1, 0, 1, 0, 2, pixels, grey.info(), DIB_RGB_COLORS);
    EXPECT_EQ(GetPixel(out.dc, 0, 1), RGB(200, 200, 200));
}

// One horizontal enlargement onto a target 40 pixels wide; the rows are copied one to one.
struct EnlargeCase
{
    const char* name;
    int sourceWidth;
    int x;     // destination left; negative ones start inside a repeat
    int width; // destination width
};

class GdiEnlarge : public ::testing::TestWithParam<EnlargeCase>
{
};

// Fills the source with distinct pixels and recomputes each target pixel by the floor rule, so
// that clipping at either edge cannot shift the pattern.
TEST_P(GdiEnlarge, TrueColourRowsFollowTheFloorRuleWholePixels)
{
    const EnlargeCase c = GetParam();
    DibCanvas src(c.sourceWidth, -2, 32), dst(40, -2, 32);
    auto* in = reinterpret_cast<uint32_t*>(src.bits);
    // Each pixel gets its own value, and the nonzero top byte shows whether all four bytes are
    // copied.
    for (int i = 0; i < c.sourceWidth * 2; ++i)
        in[i] = 0xA0000000u + uint32_t(i) * 0x00010203u;
    auto* out = reinterpret_cast<uint32_t*>(dst.bits);
    // Marks all 40 * 2 target pixels, so that a write outside the stretched area is noticed.
    std::fill_n(out, 80, 0x11111111u);
    EXPECT_TRUE(StretchBlt(dst.dc, c.x, 0, c.width, 2, src.dc, 0, 0, c.sourceWidth, 2, SRCCOPY));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 40; ++x) {
            // The position is counted from the unclipped left edge. With x = -3 and 7 pixels drawn
            // 14 wide, column 0 is i = 3 and takes source 3 * 7 / 14 = 1, the second half of that
            // pair.
            const int i = x - c.x;
            const uint32_t expected = i >= 0 && i < c.width ? in[y * c.sourceWidth + i * c.sourceWidth / c.width]
                                                            : 0x11111111u;
            EXPECT_EQ(out[y * 40 + x], expected) << x << "," << y;
        }
}

// The cut case would end at column 3 + 38 = 41, past the 40 available. In the uneven case 5 pixels
// fill 16 columns, as 4, 3, 3, 3 and 3.
INSTANTIATE_TEST_SUITE_P(Gdi, GdiEnlarge,
                         ::testing::Values(EnlargeCase{"Twice", 7, 0, 14}, EnlargeCase{"TwiceFromAnOddColumn", 7, -3, 14},
                                           EnlargeCase{"TwiceCutAtTheRight", 19, 3, 38},
                                           EnlargeCase{"ThreeTimes", 5, 1, 15},
                                           EnlargeCase{"ThreeTimesFromInsideARepeat", 5, -4, 15},
                                           EnlargeCase{"Uneven", 5, 0, 16}),
                         [](const ::testing::TestParamInfo<EnlargeCase>& info) { return info.param.name; });

TEST(GdiBlit, TrueColourAlphaBlendMixesEveryChannelValuePair)
{
    // Source channels run with x, the destination's with y: every pair of byte values meets once.
    DibCanvas src(256, -256, 32), dst(256, -256, 32);
    const auto pixel = [](int r, int g, int b) { return uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16; };
    auto* in = reinterpret_cast<uint32_t*>(src.bits);
    auto* out = reinterpret_cast<uint32_t*>(dst.bits);
    // Includes both ends, where the result is the plain destination or the plain source, and
    // values next to them, where rounding errors would show.
    for (int alpha : {0, 1, 70, 165, 254, 255}) {
        // Both images are refilled for each alpha because the blend overwrites the destination.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // Multiplying by the odd number 7 modulo 256 reorders the byte values without
                // repeating one, so blue also takes every value along a row.
                in[y * 256 + x] = pixel(x, 255 - x, (x * 7) & 255) | 0xFF000000u;
                out[y * 256 + x] = pixel(y, y, 255 - y) | 0xFF000000u;
            }
        // An odd width in the upper half, the last column left alone; the lower half reads each
        // source column twice.
        EXPECT_TRUE(AlphaBlend(dst.dc, 0, 0, 255, 128, src.dc, 0, 0, 255, 128, BLENDFUNCTION{AC_SRC_OVER, 0, BYTE(alpha), 0}));
        EXPECT_TRUE(AlphaBlend(dst.dc, 0, 128, 256, 128, src.dc, 0, 128, 128, 128,
                               BLENDFUNCTION{AC_SRC_OVER, 0, BYTE(alpha), 0}));
        // The division truncates and happens once, after the sum: source 255 over destination 0 at
        // alpha 70 gives 17850 / 255 = 70. Dividing each product separately could come out one
        // lower.
        const auto mix = [alpha](int s, int d) { return (s * alpha + d * (255 - alpha)) / 255; };
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const int sx = y < 128 ? x : x / 2;
                // Column 255 of the upper half keeps its fourth byte of 0xFF, whereas blended
                // pixels are expected with a fourth byte of 0.
                const uint32_t expected = y < 128 && x == 255
                    ? pixel(y, y, 255 - y) | 0xFF000000u
                    : pixel(mix(sx, y), mix(255 - sx, y), mix((sx * 7) & 255, 255 - y));
                // Counting mismatches gives one message per alpha instead of up to 65536.
                wrong += out[y * 256 + x] != expected;
            }
        EXPECT_EQ(wrong, 0) << "alpha " << alpha;
    }
}

// A raster operation and the colour it must give for the one source and destination pair that both
// tests use.
struct RopCase
{
    const char* name;
    DWORD rop;
    COLORREF expected;
};

class BlitRop : public ::testing::TestWithParam<RopCase>
{
};

// Checks the operation on 24-bit bitmaps, where there is no fourth byte to consider.
TEST_P(BlitRop, CombinesSourceAndDestination)
{
    DibCanvas src(2, -2, 24), dst(2, -2, 24);
    SetPixel(src.dc, 1, 1, RGB(0x0F, 0xF0, 0x33));
    SetPixel(dst.dc, 1, 1, RGB(0x3C, 0x3C, 0xFF));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, GetParam().rop));
    EXPECT_EQ(GetPixel(dst.dc, 1, 1), GetParam().expected);
}

TEST_P(BlitRop, CombinesWholeTrueColourRowsOfOddWidth)
{
    // Three pixels: two a step, then one; combining raster operations clear the fourth byte.
    DibCanvas src(3, -1, 32), dst(3, -1, 32);
    auto* in = reinterpret_cast<uint32_t*>(src.bits);
    auto* out = reinterpret_cast<uint32_t*>(dst.bits);
    for (int x = 0; x < 3; ++x) {
        // The same colours as in the 24-bit test, stored as blue, green, red from the low byte up,
        // with 0xAB and 0xCD as fourth bytes.
        in[x] = 0xAB0FF033u;
        out[x] = 0xCD3C3CFFu;
    }
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0, GetParam().rop));
    // A plain copy carries the source's 0xAB over. A bitwise AND of all four bytes would leave
    // 0xAB & 0xCD = 0x89, so the zero shows that the byte is cleared.
    const uint32_t fourth = GetParam().rop == SRCCOPY ? 0xAB000000u : 0;
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(GetPixel(dst.dc, x, 0), GetParam().expected) << x;
        EXPECT_EQ(out[x] & 0xFF000000u, fourth) << x;
    }
}

// Traced on the red channel with source 0x0F and destination 0x3C: AND gives 0x0C, OR gives 0x3F,
// XOR gives 0x33, and NOTSRCERASE inverts the OR to 0xC0.
INSTANTIATE_TEST_SUITE_P(Gdi, BlitRop,
                         ::testing::Values(RopCase{"SrcCopy", SRCCOPY, RGB(0x0F, 0xF0, 0x33)},
                                           RopCase{"SrcAnd", SRCAND, RGB(0x0C, 0x30, 0x33)},
                                           RopCase{"SrcPaint", SRCPAINT, RGB(0x3F, 0xFC, 0xFF)},
                                           RopCase{"SrcInvert", SRCINVERT, RGB(0x33, 0xCC, 0xCC)},
                                           RopCase{"NotSrcErase", NOTSRCERASE, RGB(0xC0, 0x03, 0x00)}),
                         [](const ::testing::TestParamInfo<RopCase>& info) { return info.param.name; });

// Blends from a 32-bit onto a 24-bit surface with clipping, then tries two calls that must fail.
TEST(GdiBlit, AlphaBlendMixesWithAConstantAlphaAndRefusesPerPixelAlpha)
{
    DibCanvas src(2, -2, 32), dst(3, -2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            SetPixel(src.dc, x, y, RGB(255, 0, 100));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(dst.dc, x, y, RGB(0, 255, 50));
    // Hanging over the right edge: only the covered column changes.
    EXPECT_TRUE(AlphaBlend(dst.dc, 2, 0, 2, 2, src.dc, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 165, 0}));
    // Blue works out as (16500 + 4500) / 255 = 82 after truncation; red is 165 and green 90.
    EXPECT_EQ(GetPixel(dst.dc, 2, 1), RGB(255 * 165 / 255, 255 * 90 / 255, (100 * 165 + 50 * 90) / 255));
    EXPECT_EQ(GetPixel(dst.dc, 1, 1), RGB(0, 255, 50));
    // The last field asks for per-pixel alpha, which is refused even though the rectangles are
    // valid.
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 165, 1}));
    // Starting at source column 1, a width of 2 reaches past the source's two columns. A source
    // rectangle that sticks out fails the call, while the target one above was merely clipped.
    EXPECT_FALSE(AlphaBlend(dst.dc, 0, 0, 2, 2, src.dc, 1, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 165, 0}));
}

TEST(GdiBlit, AMonochromeMaskLeavesOutTheBackgroundColour)
{
    // The transparent blit: mask from the source's background colour, then SRCAND and SRCPAINT.
    const COLORREF key = RGB(255, 0, 255);
    DibCanvas src(2, -1, 24), dst(2, -1, 24);
    SetPixel(src.dc, 0, 0, key);
    SetPixel(src.dc, 1, 0, RGB(10, 20, 30));
    SetPixel(dst.dc, 0, 0, RGB(1, 2, 3));
    SetPixel(dst.dc, 1, 0, RGB(4, 5, 6));

    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(maskDc, mask);
    // Going from colour to monochrome, pixels equal to the source DC's background colour become 1
    // and the others 0, so this must be set before the mask is drawn.
    SetBkColor(src.dc, key);
    BitBlt(maskDc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
    // Mask onto colour: 0 bits take the text colour, 1 bits the background colour.
    SetTextColor(dst.dc, RGB(0, 0, 0));
    // With white for 1 bits and black for 0 bits, the AND keeps the destination under the key
    // pixel and blacks out the other one.
    SetBkColor(dst.dc, RGB(255, 255, 255));
    BitBlt(dst.dc, 0, 0, 2, 1, maskDc, 0, 0, SRCAND);
    // Key pixels of the source black, the rest kept.
    SetTextColor(src.dc, RGB(255, 255, 255));
    // The colours are swapped here so that the key pixel turns black. ORing the two images then
    // gives (1, 2, 3) | 0 and 0 | (10, 20, 30).
    SetBkColor(src.dc, RGB(0, 0, 0));
    BitBlt(src.dc, 0, 0, 2, 1, maskDc, 0, 0, SRCAND);
    BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(10, 20, 30));
    // The mask has to leave the DC before it is deleted, since a selected bitmap cannot be
    // deleted.
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

TEST(GdiBlit, PlgBltTurnsAQuarter)
{
    // 3 x 2 source; top-left to (0, 3), top-right to (0, 0), bottom-left to (2, 3).
    DibCanvas src(3, -2, 24), dst(2, -3, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(src.dc, x, y, RGB(x * 10, y * 10, 1));
    // Corners are given in the order top-left, top-right, bottom-left; the fourth follows from
    // them. Source x runs up the target and source y runs to the right.
    const POINT points[3] = {{0, 3}, {0, 0}, {2, 3}};
    EXPECT_TRUE(PlgBlt(dst.dc, points, src.dc, 0, 0, 3, 2, nullptr, 0, 0));
    // Target (x, y) comes from source (2 - y, x): target (0, 2) shows source (0, 0) and target (1,
    // 0) shows source (2, 1).
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(GetPixel(dst.dc, x, y), RGB((2 - y) * 10, x * 10, 1)) << x << "," << y;
}

// Follows the usual three steps: ask for the format, ask for the size at a chosen depth, then
// fetch the pixels.
TEST(GdiBitmap, GetDIBitsDescribesThenCopiesInTheAskedOrderAndDepth)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(9, 8, 7));
    // GetDIBits requires that the bitmap is not selected into a DC.
    SelectObject(dc, old);

    DibHeader asked(0, 0, 0);
    // A bit count of 0 with no buffer asks for the description only, which is written into the
    // header.
    asked.header.biBitCount = 0;
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 0, nullptr, const_cast<BITMAPINFO*>(asked.info()), DIB_RGB_COLORS), 2);
    EXPECT_EQ(asked.header.biWidth, 3);
    EXPECT_EQ(asked.header.biHeight, 2);
    EXPECT_EQ(asked.header.biBitCount, 32);
    asked.header.biBitCount = 24;
    asked.header.biSizeImage = 0;
    GetDIBits(screen, bitmap, 0, 2, nullptr, const_cast<BITMAPINFO*>(asked.info()), DIB_RGB_COLORS);
    // Three 24-bit pixels take 9 bytes and pad to 12, and two rows make 24.
    EXPECT_EQ(asked.header.biSizeImage, 24u);
    std::vector<uint8_t> pixels(24);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, pixels.data(), const_cast<BITMAPINFO*>(asked.info()), DIB_RGB_COLORS), 2);
    // Bottom-up: the top-left pixel opens the second row.
    EXPECT_EQ(pixels[12], 7);
    EXPECT_EQ(pixels[13], 8);
    EXPECT_EQ(pixels[14], 9);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

TEST(GdiBitmap, SectionsShareTheirPagesAndCopiesBecomeBottomUpSections)
{
    DibHeader shape(4, -2, 32);
    // 4 x 2 pixels of 4 bytes need exactly these 32 bytes.
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 32, nullptr);
    ASSERT_NE(mapping, nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, shape.info(), DIB_RGB_COLORS, &bits, mapping, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* view = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    // Written through the section's pointer and read through a separate view, which works only if
    // both show the same memory.
    static_cast<uint8_t*>(bits)[0] = 77;
    EXPECT_EQ(view[0], 77);

    // Zero width and height keep the source's size. The copy comes out bottom-up although the
    // original is top-down.
    auto copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectA(copy, sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biHeight, 2);
    EXPECT_EQ(static_cast<uint8_t*>(ds.dsBm.bmBits)[16], 77); // the top row is last in memory
    DeleteObject(copy);
    DeleteObject(bitmap);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    // A section too small for the image is refused.
    HANDLE small = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
    // The image needs 32 bytes and this mapping has 16.
    EXPECT_EQ(CreateDIBSection(nullptr, shape.info(), DIB_RGB_COLORS, &bits, small, 0), nullptr);
    CloseHandle(small);
}

TEST(GdiObjects, SelectedObjectsStayUntilDeselectedAndNothingLeaks)
{
    // The count is compared with its own starting value, so objects that already exist do not
    // matter.
    const int before = gdiObjectCount();
    {
        DibCanvas canvas(4, 4, 24);
        // The canvas keeps its bitmap selected, which makes the deletion fail and leaves the
        // bitmap usable.
        EXPECT_FALSE(DeleteObject(canvas.bitmap));
        HDC other = CreateCompatibleDC(nullptr);
        EXPECT_EQ(SelectObject(other, canvas.bitmap), nullptr); // one DC at a time
        DeleteDC(other);
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
        EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
        // Putting the old pen back frees the new one for deletion; the second deletion then fails
        // because the handle is gone.
        SelectObject(canvas.dc, oldPen);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_FALSE(DeleteObject(pen));
    }
    // The canvas has been destroyed at the end of the block, so its DC and bitmap must be gone
    // from the count as well.
    EXPECT_EQ(gdiObjectCount(), before);
}

TEST(GdiObjects, FailureHooksFailTheNextCalls)
{
    // Without a count the hook fails a single call, so the second attempt succeeds.
    gdiFailNext(GdiCall::CreateCompatibleDC);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_NE(dc, nullptr);
    DeleteDC(dc);
    gdiFailNext(GdiCall::CreateDIBSection, 2);
    DibHeader shape(4, 4, 24);
    // Starts as a non-null value, so that the check below proves the failed call cleared it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, shape.info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, shape.info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    HBITMAP third = CreateDIBSection(nullptr, shape.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(third, nullptr);
    DeleteObject(third);
}

TEST(DrawDib, DrawsThroughTheStretchWithWholeImageDefaults)
{
    DibHeader source(2, 2, 24);
    // Bottom-up: memory row 0 is the bottom.
    const uint8_t pixels[16] = {0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 4, 0, 0};
    DibCanvas out(4, -4, 24);
    HDRAWDIB dd = DrawDibOpen();
    ASSERT_NE(dd, nullptr);
    // A source size of -1 x -1 stands for the whole image, so each pixel fills a 2 x 2 block.
    EXPECT_TRUE(DrawDibDraw(dd, out.dc, 0, 0, 4, 4, &source.header, pixels, 0, 0, -1, -1, 0));
    EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(3, 0, 0));
    EXPECT_EQ(GetPixel(out.dc, 3, 3), RGB(2, 0, 0));
    // Source (0, 0) of size 1 x 1 is the top-left pixel.
    EXPECT_TRUE(DrawDibDraw(dd, out.dc, 0, 0, -1, -1, &source.header, pixels, 0, 0, 1, 1, 0));
    EXPECT_EQ(GetPixel(out.dc, 0, 0), RGB(3, 0, 0));
    EXPECT_TRUE(DrawDibClose(dd));
    // A closed handle is refused although the other arguments are the ones that worked before.
    EXPECT_FALSE(DrawDibDraw(dd, out.dc, 0, 0, 4, 4, &source.header, pixels, 0, 0, -1, -1, 0));
    drawDibFailNextOpen();
    EXPECT_EQ(DrawDibOpen(), nullptr);
}

} // namespace
