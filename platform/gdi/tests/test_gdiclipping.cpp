/*
 * Checks GDI drawing by reading pixels back from DibCanvas bitmaps. One parameterised test runs
 * many drawing calls under the same clip rectangle and counts the changed pixels on either side of
 * its border. The others cover clip boxes and saved states, frame controls, pen widths, and stock
 * and system brushes. Many checks rely on a known background, either white paper or the zeroed
 * memory of a new DIB, so the order of fills and clip changes matters.
 */
#include "gdifixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kSide = 32;
constexpr COLORREF kPaper = RGB(255, 255, 255);
// Right and bottom are exclusive: the clip covers columns 10 to 19 and rows 8 to 17, well away
// from the canvas edges, so spill on any side can be seen.
const RECT kClip{10, 8, 20, 18};

void paper(HDC dc) { gdiFillSolid(dc, RECT{0, 0, kSide, kSide}, kPaper); }

// Pixels changed inside and outside the clip.
struct Changes
{
    int inside = 0;
    int outside = 0;
};

// A pixel counts as changed when it is no longer paper white, so drawing in white goes unnoticed
// and each case has to use another colour.
Changes changes(HDC dc)
{
    Changes c;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (GetPixel(dc, x, y) != kPaper)
                ++(PtInRect(&kClip, POINT{x, y}) ? c.inside : c.outside);
    return c;
}

struct ClipCase
{
    std::string name;
    std::function<void(HDC dc, HDC source)> draw; // each covers the whole canvas
};

class ClippedDrawing : public ::testing::TestWithParam<ClipCase>
{
};

TEST_P(ClippedDrawing, ChangesOnlyPixelsInsideTheClip)
{
    DibCanvas canvas(kSide, -kSide, 24);
    DibCanvas source(kSide, -kSide, 24);
    // Blue, so that pixels copied from the source differ from the paper.
    gdiFillSolid(source.dc, RECT{0, 0, kSide, kSide}, RGB(0, 0, 200));
    // The paper must go down before the clip is set; afterwards the fill could no longer reach the
    // outside pixels, and they would count as changed.
    paper(canvas.dc);
    EXPECT_EQ(IntersectClipRect(canvas.dc, kClip.left, kClip.top, kClip.right, kClip.bottom), SIMPLEREGION);
    // Pen, brush, font and both text colours are set for every case, each case using what it
    // needs. None of the colours is white.
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
    HFONT font = CreateFontA(24, 12, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SelectObject(canvas.dc, pen);
    SelectObject(canvas.dc, brush);
    SelectObject(canvas.dc, font);
    SetBkColor(canvas.dc, RGB(0, 0, 90));
    SetTextColor(canvas.dc, RGB(90, 0, 0));
    GetParam().draw(canvas.dc, source.dc);
    const Changes c = changes(canvas.dc);
    // Both checks are needed: a call that draws nothing would pass the second one alone.
    EXPECT_GT(c.inside, 0);
    EXPECT_EQ(c.outside, 0);
    // Stock objects replace the test's own, so these are no longer selected when they are deleted.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
}

// At namespace scope so that the lambdas below, which capture nothing, can take its address.
const RECT kAll{0, 0, kSide, kSide};

// Each call has to reach into the clip and beyond it, or one of the two counts would say nothing.
// DrawEdge's box from 5 to 15 does so with its right and bottom edges, and PATINVERT turns white
// paper under the green brush into (255, 55, 255). The last argument names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Gdi, ClippedDrawing,
    ::testing::Values(
        ClipCase{"LineTo", [](HDC dc, HDC) { MoveToEx(dc, 0, 12, nullptr); LineTo(dc, kSide, 12); }},
        ClipCase{"Polyline", [](HDC dc, HDC) { const POINT p[] = {{0, 0}, {kSide, kSide}}; Polyline(dc, p, 2); }},
        ClipCase{"Rectangle", [](HDC dc, HDC) { Rectangle(dc, 0, 0, kSide, kSide); }},
        ClipCase{"Ellipse", [](HDC dc, HDC) { Ellipse(dc, 0, 0, kSide, kSide); }},
        ClipCase{"FillRect", [](HDC dc, HDC) { FillRect(dc, &kAll, GetSysColorBrush(COLOR_HIGHLIGHT)); }},
        ClipCase{"FrameRect",
                 [](HDC dc, HDC) {
                     // The frame is one pixel thick, so on a box two pixels wide it fills columns
                     // 12 and 13 and crosses the clip. A frame round the whole canvas would touch
                     // only the outer edge and change nothing inside.
                     const RECT r{12, 0, 14, kSide};
                     FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
                 }},
        ClipCase{"SetPixel",
                 [](HDC dc, HDC) {
                     // Of this diagonal, the pixels from (10, 10) to (17, 17) lie inside the clip.
                     for (int i = 0; i < kSide; ++i)
                         SetPixelV(dc, i, i, RGB(1, 2, 3));
                 }},
        ClipCase{"TextOut", [](HDC dc, HDC) { TextOutA(dc, 0, 0, "WWWW", 4); }},
        ClipCase{"ExtTextOutOpaque",
                 [](HDC dc, HDC) { ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &kAll, "WW", 2, nullptr); }},
        ClipCase{"DrawText", [](HDC dc, HDC) { RECT r = kAll; DrawTextA(dc, "WWW WWW", -1, &r, DT_WORDBREAK); }},
        ClipCase{"BitBlt", [](HDC dc, HDC src) { BitBlt(dc, 0, 0, kSide, kSide, src, 0, 0, SRCCOPY); }},
        ClipCase{"BitBltWhiteness", [](HDC dc, HDC) { BitBlt(dc, 0, 0, kSide, kSide, nullptr, 0, 0, BLACKNESS); }},
        ClipCase{"PatBltPatinvert", [](HDC dc, HDC) { PatBlt(dc, 0, 0, kSide, kSide, PATINVERT); }},
        ClipCase{"StretchBlt",
                 [](HDC dc, HDC src) { StretchBlt(dc, kSide, 0, -kSide, kSide, src, 0, 0, 4, 4, SRCCOPY); }},
        ClipCase{"StretchDIBits",
                 [](HDC dc, HDC) {
                     DibHeader shape(2, 2, 24);
                     // Two rows of two 24-bit pixels, 6 bytes each, padded with two zeros to 8.
                     const uint8_t bits[16] = {9, 9, 9, 9, 9, 9, 0, 0, 9, 9, 9, 9, 9, 9, 0, 0};
                     StretchDIBits(dc, 0, 0, kSide, kSide, 0, 0, 2, 2, bits, shape.info(), DIB_RGB_COLORS, SRCCOPY);
                 }},
        ClipCase{"PlgBlt",
                 [](HDC dc, HDC src) {
                     // The points are where the source's upper-left, upper-right and lower-left
                     // corners land, here a quarter turn clockwise that still covers the whole
                     // canvas.
                     const POINT p[] = {{kSide, 0}, {kSide, kSide}, {0, 0}};
                     PlgBlt(dc, p, src, 0, 0, kSide, kSide, nullptr, 0, 0);
                 }},
        ClipCase{"DrawEdge", [](HDC dc, HDC) { RECT r{5, 5, 15, 15}; DrawEdge(dc, &r, EDGE_BUMP, BF_RECT); }},
        ClipCase{"DrawFrameControl",
                 [](HDC dc, HDC) { RECT r = kAll; DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX); }}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(GdiClip, BoxesFollowIntersectionsRegionsAndSavedStates)
{
    DibCanvas canvas(kSide, kSide, 32);
    RECT box{};
    // With no clip set, the box is the whole bitmap.
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, kSide);
    EXPECT_EQ(box.bottom, kSide);

    // The part outside the bitmap is cut off: left rises from -5 to 0 and bottom drops from 50 to
    // 32.
    EXPECT_EQ(IntersectClipRect(canvas.dc, -5, 4, 20, 50), SIMPLEREGION);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{0, 4, 20, kSide}));
    const int saved = SaveDC(canvas.dc);
    // Intersections add up: 0..20 with 10..30 leaves columns 10 to 20, and 4..32 with 0..8 leaves
    // rows 4 to 8.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 10, 0, 30, 8), SIMPLEREGION);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{10, 4, 20, 8}));
    // Columns 25 to 30 share nothing with 10 to 20, so the clip becomes empty.
    EXPECT_EQ(IntersectClipRect(canvas.dc, 25, 0, 30, 8), NULLREGION);
    EXPECT_EQ(GetClipBox(canvas.dc, &box), NULLREGION);
    // An empty clip draws nothing at all.
    gdiFillSolid(canvas.dc, RECT{0, 0, kSide, kSide}, RGB(9, 9, 9));
    // The point lies inside the clip that held just before, so only the empty clip can have kept
    // it at the zero a new DIB starts with.
    EXPECT_EQ(GetPixel(canvas.dc, 12, 5), RGB(0, 0, 0));
    // Brings back the clip from the time of SaveDC, undoing both later intersections.
    ASSERT_TRUE(RestoreDC(canvas.dc, saved));
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 4);

    HRGN region = CreateRectRgn(30, 30, 2, 3); // corners in any order
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(GetObjectType(region), DWORD(OBJ_REGION));
    // Selecting a region replaces the clip instead of narrowing it: the restored one began at row
    // 4 and ended at column 20, yet the new box starts at row 3 and reaches column 30.
    EXPECT_EQ(SelectClipRgn(canvas.dc, region), SIMPLEREGION);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}), (std::vector<LONG>{2, 3, 30, 30}));
    // The DC holds a copy: the region may go at once.
    EXPECT_TRUE(DeleteObject(region));
    // Drawn after the region was deleted: (1, 1) stays untouched while (2, 3), the region's first
    // pixel, is filled.
    gdiFillSolid(canvas.dc, RECT{0, 0, kSide, kSide}, RGB(9, 9, 9));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 2, 3), RGB(9, 9, 9));
    // A null region removes the clip, and the box is the full bitmap again.
    EXPECT_EQ(SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, kSide);
    // A handle of another kind and a null DC both give RGN_ERROR.
    EXPECT_EQ(SelectClipRgn(canvas.dc, GetStockObject(BLACK_PEN)), RGN_ERROR);
    EXPECT_EQ(GetClipBox(nullptr, &box), RGN_ERROR);
}

TEST(GdiFrameControls, PushFramesFlatFramesAndTheComboArrow)
{
    DibCanvas canvas(kSide, kSide, 32);
    // The last pixel inside this box is (21, 13).
    RECT r{2, 2, 22, 14};
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    // The raised frame is two rings deep. Each ring is light at the top left and dark at the
    // bottom right, and the face colour starts inside them.
    EXPECT_EQ(GetPixel(canvas.dc, 2, 2), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(canvas.dc, 21, 13), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(GetPixel(canvas.dc, 20, 12), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(canvas.dc, 10, 8), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(canvas.dc, 22, 14), RGB(0, 0, 0)); // right and bottom are exclusive

    // Pushed turns the light round: the shadow colour is now at the top left and the highlight at
    // the bottom right.
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(GetPixel(canvas.dc, 2, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(canvas.dc, 21, 13), GetSysColor(COLOR_BTNHIGHLIGHT));

    ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT));
    // Flat has one colour at all four corners and is a single pixel thick, so (3, 3) is already
    // face.
    for (const POINT p : {POINT{2, 2}, POINT{21, 13}, POINT{21, 2}, POINT{2, 13}})
        EXPECT_EQ(GetPixel(canvas.dc, p.x, p.y), GetSysColor(COLOR_BTNSHADOW)) << p.x << "," << p.y;
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), GetSysColor(COLOR_BTNFACE));

    RECT combo{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &combo, DFC_SCROLL, DFCS_SCROLLCOMBOBOX));
    // The arrow: rows of 7, 5, 3 and 1 black pixels from (4, 6).
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 16; ++x) {
            // Row 0 spans columns 4 to 10, row 3 only column 7. Comparing for equality also checks
            // that the other pixels of these rows are not black.
            const bool black = x >= 4 + row && x < 11 - row;
            EXPECT_EQ(GetPixel(canvas.dc, x, 6 + row) == RGB(0, 0, 0), black) << x << "," << row;
        }
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &combo, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE));
    // (7, 9) is the arrow's tip, which is grey when the control is inactive.
    EXPECT_EQ(GetPixel(canvas.dc, 7, 9), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &combo, 1u, 0u));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
}

// A horizontal line from every pen width: its thickness in pixels.
class PenWidths : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(PenWidths, StrokeAsThickAsTheWidthAndZeroIsOnePixel)
{
    DibCanvas canvas(kSide, kSide, 24);
    HPEN pen = CreatePen(PS_SOLID, GetParam().first, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, 4, 10, nullptr);
    LineTo(canvas.dc, 20, 10);
    // Counted down column 12, halfway along the line, so the shape of the line's ends does not
    // affect the result.
    int thickness = 0;
    for (int y = 0; y < kSide; ++y)
        thickness += GetPixel(canvas.dc, 12, y) == RGB(255, 0, 0);
    EXPECT_EQ(thickness, GetParam().second);
    // The old pen is selected back before the test's pen is deleted.
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

// Each pair is the pen width asked for and the thickness expected; width 0 must still give one
// pixel.
INSTANTIATE_TEST_SUITE_P(Gdi, PenWidths, ::testing::Values(std::make_pair(0, 1), std::make_pair(1, 1),
                                                           std::make_pair(2, 2), std::make_pair(3, 3)));

TEST(GdiStockObjects, SystemColourAndStockBrushesFillAndSurviveDeletion)
{
    DibCanvas canvas(8, 8, 24);
    // Taken before any system brush is requested, so the comparison at the end shows that neither
    // system nor stock objects change the count.
    const int live = gdiObjectCount();
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    // A second request answers the same handle, not a new brush.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(999), nullptr);
    // Deleting a system brush reports success but leaves it usable, as the fill below shows.
    EXPECT_TRUE(DeleteObject(face));
    const RECT all{0, 0, 8, 8};
    ASSERT_TRUE(FillRect(canvas.dc, &all, face));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), GetSysColor(COLOR_BTNFACE));
    ASSERT_TRUE(FillRect(canvas.dc, &all, GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), RGB(255, 255, 255));
    ASSERT_TRUE(FillRect(canvas.dc, &all, GetStockObject(NULL_BRUSH))); // hollow: nothing changes
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), RGB(255, 255, 255));
    // The DC brush has no colour of its own: a fill with it uses the colour set on the DC.
    SetDCBrushColor(canvas.dc, RGB(1, 2, 3));
    ASSERT_TRUE(FillRect(canvas.dc, &all, GetStockObject(DC_BRUSH)));
    EXPECT_EQ(GetPixel(canvas.dc, 3, 3), RGB(1, 2, 3));
    SelectObject(canvas.dc, GetStockObject(WHITE_PEN));
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 8, 0);
    // The row held (1, 2, 3) from the fill before, so white can only come from the stock pen.
    EXPECT_EQ(GetPixel(canvas.dc, 4, 0), RGB(255, 255, 255));
    EXPECT_EQ(gdiObjectCount(), live);
}

} // namespace
