/*
 * Drives GDI calls against small in-memory surfaces and compares what comes back with hand-counted
 * pixels or with a model worked out in the test. A typical test builds a canvas, selects a pen,
 * brush or font, draws, and reads the result through GetPixel or the raw bits. Created objects are
 * selected out of the device context before they are deleted, because a selected object is still
 * in use. The text tests also read a shared record of text calls, so they clear it first and then
 * rely on its order.
 */
#include "gdifixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Adds one for each exact colour match, since the comparison yields 0 or 1. A total also catches
// stray pixels that a few single probes would miss.
int litPixels(HDC dc, int width, int height, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += GetPixel(dc, x, y) == colour;
    return count;
}

TEST(GdiLines, LineToLeavesOutTheEndPointAndWidePensStampSquares)
{
    // The negative height asks for a top-down bitmap, so row 0 is the top row. The checks below
    // also count on the surface starting out black.
    DibCanvas canvas(10, -10, 24);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, 1, 1, nullptr);
    LineTo(canvas.dc, 5, 1);
    // The line covers x = 1 to 4 in row 1, which makes four pixels; the end point (5, 1) stays
    // black.
    EXPECT_EQ(litPixels(canvas.dc, 10, 10, RGB(255, 0, 0)), 4);
    EXPECT_EQ(GetPixel(canvas.dc, 5, 1), RGB(0, 0, 0));
    POINT at{};
    GetCurrentPositionEx(canvas.dc, &at);
    // The current position still moves to the end point, so a following LineTo would start there
    // and paint the pixel left out here.
    EXPECT_EQ(at.x, 5);

    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 255, 0));
    SelectObject(canvas.dc, wide);
    MoveToEx(canvas.dc, 5, 5, nullptr);
    LineTo(canvas.dc, 5, 6);
    // One step from (5, 5) to (5, 6) stamps a single 3 x 3 square, 9 pixels. Stamping the end
    // point as well would give 12.
    EXPECT_EQ(litPixels(canvas.dc, 10, 10, RGB(0, 255, 0)), 9);
    // Puts back the pen the context started with, which releases the wide pen; the thin one was
    // already replaced by it.
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    DeleteObject(wide);
}

// One horizontal or vertical line. The two points may differ along one axis only: the test walks
// in unit steps until both coordinates match, and an uneven slant would never meet the end.
struct UprightLine
{
    const char* name;
    int width;
    int rop2;
    POINT from, to;
};

class GdiUprightLines : public ::testing::TestWithParam<UprightLine>
{
};

TEST_P(GdiUprightLines, PaintThePenSquareOfEveryPointButTheLast)
{
    const UprightLine c = GetParam();
    DibCanvas canvas(12, -12, 32);
    // Gives each pixel its own colour, so a misplaced or wrongly mixed pixel shows up. The largest
    // component is 11 * 20 = 220, which still fits a byte, and no background equals the ink.
    const auto background = [](int x, int y) { return RGB(x * 20, y * 20, 99); };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            SetPixel(canvas.dc, x, y, background(x, y));
    const COLORREF ink = RGB(250, 10, 40);
    HPEN pen = CreatePen(PS_SOLID, c.width, ink);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetROP2(canvas.dc, c.rop2);
    MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc, c.to.x, c.to.y);
    // The points from the start towards the end, the end left out; each a square of the width.
    bool covered[12][12] = {};
    const int stepX = c.to.x > c.from.x ? 1 : c.to.x < c.from.x ? -1 : 0;
    const int stepY = c.to.y > c.from.y ? 1 : c.to.y < c.from.y ? -1 : 0;
    // Offset of the square's first row and column from the point. Width 1 gives 0, width 3 gives
    // -1 to 1, and even widths lean up and left: width 4 covers -2 to 1.
    const int low = -(c.width / 2);
    // The condition is tested before stamping, which is what leaves the end out. Points may lie
    // off the surface, so each stamped pixel is clipped to the 12 x 12 array by itself; a wide pen
    // can reach in from outside.
    for (POINT p = c.from; p.x != c.to.x || p.y != c.to.y; p.x += stepX, p.y += stepY)
        for (int dy = low; dy < low + c.width; ++dy)
            for (int dx = low; dx < low + c.width; ++dx)
                if (p.x + dx >= 0 && p.x + dx < 12 && p.y + dy >= 0 && p.y + dy < 12)
                    covered[p.y + dy][p.x + dx] = true;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Any mode other than R2_COPYPEN is modelled as NOT XOR. For red at x = 4 the
            // background is 80 and the ink 250: 0x50 ^ 0xFA = 0xAA, inverted 0x55, so 85. The mask
            // drops the top byte that the inversion sets.
            const COLORREF expected = !covered[y][x]       ? background(x, y)
                : c.rop2 == R2_COPYPEN                     ? ink
                                                           : ~(ink ^ background(x, y)) & 0xFFFFFF;
            EXPECT_EQ(GetPixel(canvas.dc, x, y), expected) << x << "," << y;
        }
    const auto* bits = reinterpret_cast<const uint32_t*>(canvas.bits);
    // GetPixel cannot show the fourth byte of a 32-bit pixel, so the raw words are examined. An
    // inverting pen must leave that byte zero in all 12 * 12 = 144 of them.
    EXPECT_EQ(std::count_if(bits, bits + 144, [](uint32_t v) { return v >> 24; }), 0);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

// The cases cover both axes and both directions, even and odd widths, and lines that start and end
// outside the surface. In FourRightOffTheSurface the squares around row 11 cover rows 9 to 12, and
// row 12 is clipped away.
INSTANTIATE_TEST_SUITE_P(
    Gdi, GdiUprightLines,
    ::testing::Values(UprightLine{"ThinRight", 1, R2_COPYPEN, {2, 3}, {9, 3}},
                      UprightLine{"ThinUpNotXor", 1, R2_NOTXORPEN, {4, 10}, {4, 1}},
                      UprightLine{"ThinLeftAcrossTheEdgeNotXor", 1, R2_NOTXORPEN, {15, 6}, {-3, 6}},
                      UprightLine{"TwoDown", 2, R2_COPYPEN, {5, 1}, {5, 8}},
                      UprightLine{"ThreeLeft", 3, R2_COPYPEN, {10, 5}, {2, 5}},
                      UprightLine{"ThreeUpAlongTheEdge", 3, R2_COPYPEN, {0, 11}, {0, 0}},
                      UprightLine{"FourRightOffTheSurface", 4, R2_COPYPEN, {-5, 11}, {20, 11}},
                      UprightLine{"ThreeOneStep", 3, R2_COPYPEN, {6, 6}, {6, 7}}),
    [](const ::testing::TestParamInfo<UprightLine>& info) { return info.param.name; });

TEST(GdiLines, NotXorPenDrawnTwiceRestoresEveryPixel)
{
    DibCanvas canvas(8, -8, 24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            SetPixel(canvas.dc, x, y, RGB(x * 30, y * 30, 77));
    // A row of 8 pixels at 3 bytes is 24 bytes, already a multiple of four, so the rows have no
    // padding and 8 * 24 bytes are the whole image.
    const std::vector<uint8_t> before(canvas.bits, canvas.bits + 8 * 24);
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    // SetROP2 returns the previous mode, which shows that a new context starts with R2_COPYPEN.
    EXPECT_EQ(SetROP2(canvas.dc, R2_NOTXORPEN), R2_COPYPEN);
    // With black ink NOT XOR becomes a plain inversion, so a second pass undoes the first. The
    // crossing at (3, 4) is inverted twice in each pass and is already back after the first one.
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(canvas.dc, 3, 0, nullptr);
        LineTo(canvas.dc, 3, 8);
        MoveToEx(canvas.dc, 0, 4, nullptr);
        LineTo(canvas.dc, 8, 4);
        // Makes sure the first pass changed something; lines that drew nothing would otherwise
        // satisfy the final comparison.
        if (pass == 0) {
            EXPECT_NE(std::vector<uint8_t>(canvas.bits, canvas.bits + 8 * 24), before);
        }
    }
    EXPECT_EQ(std::vector<uint8_t>(canvas.bits, canvas.bits + 8 * 24), before);
}

TEST(GdiShapes, RectanglesOutlineWithThePenAndFillWithTheBrush)
{
    DibCanvas canvas(6, -6, 32);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
    SelectObject(canvas.dc, brush);
    // Right and bottom are exclusive, so the shape covers 1 to 4 on both axes. The default pen is
    // black like the canvas, so the outline shows only as pixels that lack the brush colour.
    Rectangle(canvas.dc, 1, 1, 5, 5);
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 4, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 2, 2), RGB(0, 0, 200));
    EXPECT_EQ(GetPixel(canvas.dc, 5, 5), RGB(0, 0, 0));
    // Without its one-pixel outline the 4 x 4 shape has a 2 x 2 interior, hence 4 pixels.
    EXPECT_EQ(litPixels(canvas.dc, 6, 6, RGB(0, 0, 200)), 4);

    const RECT all{0, 0, 6, 6};
    SetDCBrushColor(canvas.dc, RGB(1, 2, 3));
    // The stock DC brush takes its colour from the context it is used with, so no brush has to be
    // created or deleted for this fill.
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(litPixels(canvas.dc, 6, 6, RGB(1, 2, 3)), 36);
    FrameRect(canvas.dc, &all, brush);
    // The frame is one pixel thick and lies inside the rectangle: 36 pixels minus the inner 4 x 4
    // leaves 20.
    EXPECT_EQ(litPixels(canvas.dc, 6, 6, RGB(0, 0, 200)), 20);
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// The ellipse's pixel rule: inside the ellipse through the rectangle's edges; the ring one pixel
// thick takes the pen, the rest the brush.
COLORREF ellipsePixel(const RECT& r, int x, int y, COLORREF outside, COLORREF pen, COLORREF brush)
{
    // The centre is measured in pixel indexes, hence the -1, while the radii use the full extent.
    // For {3, 3, 5, 4} the centre is (3.5, 3) and the radii are 1 and 0.5.
    const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    const double nx = (x - cx) / rx, ny = (y - cy) / ry;
    if (nx * nx + ny * ny > 1.0)
        return outside;
    // The inner ellipse is one pixel smaller on each side. The floor of 0.5 keeps tiny shapes from
    // dividing by zero or by a negative radius: for {3, 3, 5, 4} both inner radii become 0.5, x =
    // 3 gives exactly 1.0, and the pixel takes the brush.
    const double ix = (x - cx) / std::max(rx - 1.0, 0.5), iy = (y - cy) / std::max(ry - 1.0, 0.5);
    return ix * ix + iy * iy > 1.0 ? pen : brush;
}

TEST(GdiShapes, EllipsesFollowThePixelRuleForEveryShapeAndPlace)
{
    constexpr int kSide = 48;
    const COLORREF grey = RGB(90, 90, 90), pen = RGB(200, 0, 0), brush = RGB(0, 0, 200);
    // Includes a single pixel, shapes one pixel wide or high, even and odd sizes, and two
    // rectangles that hang over the surface edges, where the visible part must still follow the
    // uncut shape.
    const RECT cases[] = {{0, 0, 1, 1},     {3, 3, 5, 4},     {2, 5, 9, 8},      {1, 1, 14, 30},
                          {4, 2, 44, 45},   {-10, -6, 20, 17}, {30, 30, 60, 70}, {5, 7, 6, 40},
                          {0, 0, kSide, kSide}};
    for (int bpp : {24, 32}) {
        for (const RECT& r : cases) {
            SCOPED_TRACE(testing::Message() << bpp << " bits, " << r.left << "," << r.top << "," << r.right << ","
                                            << r.bottom);
            DibCanvas canvas(kSide, -kSide, bpp);
            const RECT all{0, 0, kSide, kSide};
            SetDCBrushColor(canvas.dc, grey);
            FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            HPEN redPen = CreatePen(PS_SOLID, 1, pen);
            HBRUSH blueBrush = CreateSolidBrush(brush);
            HGDIOBJ oldPen = SelectObject(canvas.dc, redPen);
            HGDIOBJ oldBrush = SelectObject(canvas.dc, blueBrush);
            Ellipse(canvas.dc, r.left, r.top, r.right, r.bottom);
            // Mismatches are summed so that a wrong ellipse gives one failure instead of up to
            // 2304; the trace above names the depth and the rectangle.
            int wrong = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    wrong += GetPixel(canvas.dc, x, y) != ellipsePixel(r, x, y, grey, pen, brush);
            EXPECT_EQ(wrong, 0);
            SelectObject(canvas.dc, oldPen);
            SelectObject(canvas.dc, oldBrush);
            DeleteObject(redPen);
            DeleteObject(blueBrush);
        }
    }
}

TEST(GdiPalettes, EntriesReadBackAndTheNearestIsFound)
{
    // LOGPALETTE has room for one entry built in, so a one-colour palette needs no extra
    // allocation.
    LOGPALETTE log{0x300, 1, {{10, 20, 30, 0}}};
    HPALETTE palette = CreatePalette(&log);
    PALETTEENTRY entry{};
    EXPECT_EQ(GetPaletteEntries(palette, 0, 1, &entry), 1u);
    EXPECT_EQ(entry.peGreen, 20);
    HDC dc = CreateCompatibleDC(nullptr);
    HPALETTE old = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
    // Deletion must be refused while the palette is selected into a context. Selecting the old one
    // back is what lets the same call succeed at the end of the test.
    EXPECT_FALSE(DeleteObject(palette));
    SelectPalette(dc, old, FALSE);
    // The colour asked for is slightly off pure red, so this tests the nearest match and not only
    // an exact one.
    EXPECT_EQ(GetNearestPaletteIndex(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), RGB(250, 5, 5)), 13u);
    PALETTEENTRY system[256];
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, system), 256u);
    EXPECT_EQ(system[255].peRed, 255);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(palette));
}

// The height and width asked of CreateFont, followed by the cell size expected for them. A
// negative height counts by its magnitude, and zeros fall back to defaults: -16 by 0 and 0 by 0
// both give a cell 16 high and 8 wide.
struct MetricCase
{
    int height;
    int width;
    int cellHeight;
    int cellWidth;
};

class FontMetrics : public ::testing::TestWithParam<MetricCase>
{
};

TEST_P(FontMetrics, FollowTheRequestedHeightAndWidthForEveryFace)
{
    const MetricCase m = GetParam();
    // The last name belongs to no font, yet the same metrics are expected, so the cell size must
    // not depend on the face.
    for (const char* face : {"Arial", "Currier", "No Such Face"}) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = CreateFontA(m.height, m.width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, face);
        SelectObject(dc, font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        EXPECT_EQ(tm.tmHeight, m.cellHeight) << face;
        EXPECT_EQ(tm.tmAveCharWidth, m.cellWidth) << face;
        SIZE size{};
        GetTextExtentPoint32A(dc, "abcde", 5, &size);
        // Each character advances by one full cell, so the extent is a plain product: for the
        // 24-wide font, 5 * 24 = 120.
        EXPECT_EQ(size.cx, 5 * m.cellWidth);
        EXPECT_EQ(size.cy, m.cellHeight);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteDC(dc);
    }
}

INSTANTIATE_TEST_SUITE_P(Gdi, FontMetrics,
                         ::testing::Values(MetricCase{27, 24, 27, 24}, MetricCase{12, 9, 12, 9},
                                           MetricCase{-16, 0, 16, 8}, MetricCase{0, 0, 16, 8}),
                         [](const ::testing::TestParamInfo<MetricCase>& info) {
                             // Test names cannot hold a minus sign, so it is spelled out: height
                             // -16 with width 0 becomes "hminus16w0".
                             auto n = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
                             return "h" + n(info.param.height) + "w" + n(info.param.width);
                         });

TEST(GdiText, TextIsRecordedAndDrawnInsideItsCells)
{
    // The record outlives a single test, so calls left by earlier ones would shift the indexes
    // used below.
    gdiClearTextCalls();
    DibCanvas canvas(200, -40, 24);
    HFONT font = CreateFontA(27, 24, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    SelectObject(canvas.dc, font);
    SetTextColor(canvas.dc, RGB(255, 255, 255));
    SetBkColor(canvas.dc, RGB(0, 0, 128));
    SetBkMode(canvas.dc, TRANSPARENT);
    EXPECT_TRUE(TextOutA(canvas.dc, 0, 0, "Nr(1)", 5));
    // Kept for the opaque pass, which needs to know how many pixels of the cells belong to the
    // glyphs.
    const int lit = litPixels(canvas.dc, 200, 40, RGB(255, 255, 255));
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litPixels(canvas.dc, 200, 40, RGB(0, 0, 128)), 0); // transparent: no background
    // Five cells of 24 by 27 end at x = 120 and y = 27; no pixel beyond them may be touched.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (x >= 5 * 24 || y >= 27) {
                ASSERT_EQ(GetPixel(canvas.dc, x, y), RGB(0, 0, 0)) << x << "," << y;
            }

    SetBkMode(canvas.dc, OPAQUE);
    TextOutA(canvas.dc, 0, 0, "Nr(1)", 5);
    // The same text is drawn over itself, so the glyph pixels stay white and the background takes
    // the rest of the cells: 5 * 24 * 27 = 3240 minus the lit ones.
    EXPECT_EQ(litPixels(canvas.dc, 200, 40, RGB(0, 0, 128)), 5 * 24 * 27 - lit);

    const auto calls = gdiTextCalls();
    // Stops the test before the indexing below if the record is shorter than expected.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "TextOut");
    EXPECT_EQ(calls[0].text, "Nr(1)");
    EXPECT_EQ(calls[0].face, "Arial");
    EXPECT_EQ(calls[0].height, 27);
    EXPECT_EQ(calls[0].width, 24);
    EXPECT_EQ(calls[0].textColour, RGB(255, 255, 255));
    // The first entry keeps the mode in force when it was drawn, although the context has since
    // changed to OPAQUE.
    EXPECT_EQ(calls[0].backMode, TRANSPARENT);
    EXPECT_EQ(calls[1].backMode, OPAQUE);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(GdiText, AlignmentEscapementAndDrawTextPlacement)
{
    gdiClearTextCalls();
    DibCanvas canvas(100, -100, 24);
    // Angles are given in tenths of a degree, so 900 is a quarter turn anticlockwise. Three
    // characters of width 9 give the 27 pixels of height.
    HFONT turned = CreateFontA(12, 9, 900, 900, 1, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 32, "Currier");
    SelectObject(canvas.dc, turned);
    SetTextColor(canvas.dc, RGB(0, 255, 0));
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutA(canvas.dc, 50, 80, "III", 3);
    // Turned by 90 degrees the text runs upwards from (50, 80): 12 pixels wide, 27 high.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (GetPixel(canvas.dc, x, y) == RGB(0, 255, 0)) {
                EXPECT_TRUE(x >= 50 && x < 62 && y >= 53 && y < 80) << x << "," << y;
            }
    EXPECT_GT(litPixels(canvas.dc, 100, 100, RGB(0, 255, 0)), 0);
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(turned);

    EXPECT_EQ(SetTextAlign(canvas.dc, TA_RIGHT), TA_LEFT);
    TextOutA(canvas.dc, 100, 0, "ab", 2);
    RECT box{0, 50, 100, 70};
    EXPECT_EQ(DrawTextA(canvas.dc, "abcd", -1, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER), 16);
    RECT measure{10, 10, 10, 10};
    // With DT_CALCRECT the text is measured and not drawn: the empty rectangle grows from its top
    // left corner, and the call adds no entry to the record.
    DrawTextA(canvas.dc, "abc", 3, &measure, DT_CALCRECT);
    EXPECT_EQ(measure.right, 10 + 3 * 8);
    EXPECT_EQ(measure.bottom, 10 + 16);

    const auto calls = gdiTextCalls();
    // TextOut twice and DrawText once; a fourth entry would mean that measuring was recorded too.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].escapement, 900);
    EXPECT_EQ(calls[0].face, "Currier");
    EXPECT_EQ(calls[1].align, TA_RIGHT);
    EXPECT_EQ(calls[2].call, "DrawText");
    // Four characters of 8 pixels are 32 wide, so centring on x = 50 starts at 34. Vertically, (70
    // - 50 - 16) / 2 = 2 below the top gives 52. The recorded x is the left edge although TA_RIGHT
    // is still set.
    EXPECT_EQ(calls[2].x, 50 - 16);
    EXPECT_EQ(calls[2].y, 52);
}

} // namespace

namespace {

struct EdgeCase
{
    const char* name;
    UINT edge;
    // This and the three fields below hold COLOR_ indexes, not colours; the test passes them
    // through GetSysColor before comparing.
    COLORREF outerTopLeft;
    COLORREF outerBottomRight;
    COLORREF innerTopLeft;
    COLORREF innerBottomRight;
};

class GdiEdges : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(GdiEdges, TwoRingsInTheThreeDColoursAndAdjustShrinksByTwo)
{
    const EdgeCase& c = GetParam();
    DibCanvas canvas(10, -10, 24);
    // The outer ring lies on rows and columns 1 and 8, the inner one on 2 and 7, which leaves 3 to
    // 6 as the interior.
    RECT r{1, 1, 9, 9};
    ASSERT_TRUE(DrawEdge(canvas.dc, &r, c.edge, BF_RECT | BF_ADJUST));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 1), GetSysColor(int(c.outerTopLeft)));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 3), GetSysColor(int(c.outerTopLeft)));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 8), GetSysColor(int(c.outerBottomRight)));
    // The corner belongs to the bottom right pair of sides.
    EXPECT_EQ(GetPixel(canvas.dc, 8, 8), GetSysColor(int(c.outerBottomRight)));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 2), GetSysColor(int(c.innerTopLeft)));
    EXPECT_EQ(GetPixel(canvas.dc, 7, 4), GetSysColor(int(c.innerBottomRight)));
    // BF_MIDDLE is not asked for, so the interior keeps the canvas colour.
    EXPECT_EQ(GetPixel(canvas.dc, 4, 4), RGB(0, 0, 0));
    // BF_ADJUST moves each side in by the two rings: 1 + 2 = 3 and 9 - 2 = 7.
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.bottom, 7);
}

// Etched combines the outer ring of Sunken with the inner ring of an edge raised inside, and Bump
// does the reverse, so their two rings run in opposite directions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GdiEdges,
    ::testing::Values(EdgeCase{"Sunken", EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
                      EdgeCase{"Raised", EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                      EdgeCase{"Etched", EDGE_ETCHED, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                      EdgeCase{"Bump", EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(GdiResources, LoadBitmapCopiesTheRegisteredPixelsAndMissesUnknownIds)
{
    const COLORREF pixels[6] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12), RGB(13, 14, 15), RGB(16, 17, 18)};
    gdiSetBitmapResource(501, 3, 2, pixels);
    // The identifier travels in the pointer argument itself, as usual for integer resource names;
    // it is never an address of text.
    HBITMAP bitmap = LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(501));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The pixels are given row by row from the top, so (2, 1) is index 1 * 3 + 2 = 5, the last
    // one. Probing both ends would reveal flipped rows.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(16, 17, 18));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    // Registering an empty picture removes the identifier, so the load after it must miss and
    // later tests do not find it.
    gdiSetBitmapResource(501, 0, 0, nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(501)), nullptr);
}

} // namespace
