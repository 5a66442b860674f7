/*
 * Checks what windows look like once composed, by painting client areas in solid colours and
 * reading single pixels back. One route reads the desktop's DC, where all visible windows are
 * stacked; the other takes mfcWindowImage, which gives one window's rectangle and its pixels row
 * by row. The remaining tests cover the cursor shape and the colour dialog, which are shared by
 * the process, so they restore or clear that state themselves.
 */
#include "afxwin.h"
#include "mfcdesktop.h"

#include <gtest/gtest.h>

namespace {

void paintClient(CWnd& window, COLORREF colour)
{
    RECT client;
    window.GetClientRect(&client);
    HDC dc = GetDC(window.GetSafeHwnd());
    gdiFillSolid(dc, client, colour);
    ReleaseDC(window.GetSafeHwnd(), dc);
}

COLORREF desktopPixel(int x, int y)
{
    HDC dc = GetWindowDC(GetDesktopWindow());
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(GetDesktopWindow(), dc);
    return pixel;
}

TEST(MfcDesktop, ShowsVisibleWindowsStackedWithChildrenOverParentsAndLaterWindowsOnTop)
{
    CWnd back, front, child, hidden;
    ASSERT_TRUE(back.CreateEx(0, "DeskBack", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, 0));
    // The child's rectangle is relative to its parent, so it covers 110 to 130 on the screen both
    // ways: (115, 115) hits it and (105, 105) hits only the parent.
    ASSERT_TRUE(child.Create("DeskChild", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, &back, 5));
    // Overlaps the lower right of the back window, from (250, 150) to (300, 200); the probe at
    // (260, 160) lies inside that overlap.
    ASSERT_TRUE(front.CreateEx(0, "DeskFront", "", WS_POPUP | WS_VISIBLE, 250, 150, 100, 100, nullptr, 0));
    // Created last and placed over (105, 105), so its yellow would show there if hidden windows
    // were drawn.
    ASSERT_TRUE(hidden.CreateEx(0, "DeskHidden", "", WS_POPUP, 100, 100, 50, 50, nullptr, 0));
    paintClient(back, RGB(255, 0, 0));
    paintClient(child, RGB(0, 255, 0));
    paintClient(front, RGB(0, 0, 255));
    paintClient(hidden, RGB(255, 255, 0));

    EXPECT_EQ(desktopPixel(105, 105), RGB(255, 0, 0));
    EXPECT_EQ(desktopPixel(115, 115), RGB(0, 255, 0));
    EXPECT_EQ(desktopPixel(260, 160), RGB(0, 0, 255));
    EXPECT_EQ(desktopPixel(50, 50), GetSysColor(COLOR_BACKGROUND));
    back.ShowWindow(SW_HIDE);
    // The child was never hidden itself; it disappears with its parent.
    EXPECT_EQ(desktopPixel(115, 115), GetSysColor(COLOR_BACKGROUND));
}

TEST(MfcDesktop, AWindowThatGrewDrawsOverItsWholeNewSizeAndKeepsWhatItShowed)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "DeskGrow", "Grows", WS_POPUP | WS_VISIBLE, 100, 100, 100, 50, nullptr, 0));
    paintClient(window, RGB(255, 0, 0));
    window.MoveWindow(100, 100, 300, 200);
    HDC dc = GetDC(window.GetSafeHwnd());
    // The fill lies wholly outside the old 100 by 50 size, so it shows only if the drawing surface
    // grew with the window.
    gdiFillSolid(dc, RECT{150, 100, 300, 200}, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 250, 150), RGB(0, 0, 255));
    ReleaseDC(window.GetSafeHwnd(), dc);

    // The window alone, as the demo program's shots take it.
    RECT area{};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mfcWindowImage(window.GetSafeHwnd(), area, pixels));
    EXPECT_EQ(area.right - area.left, 300);
    EXPECT_EQ(area.bottom - area.top, 200);
    // Index is row times width plus column: 150 * 300 + 250 = 45250. Red sits in the high byte
    // here, so blue reads 0x0000FF.
    EXPECT_EQ(pixels[size_t(150) * 300 + 250], 0x0000FFu);
    EXPECT_EQ(pixels[size_t(10) * 300 + 10], 0xFF0000u);
}

TEST(MfcDesktop, ACaptionedWindowShowsItsTitleInItsCaptionBar)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "DeskCaption", "Please wait", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100,
                                200, 80, nullptr, 0));
    paintClient(window, RGB(255, 0, 0));
    RECT area{};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mfcWindowImage(window.GetSafeHwnd(), area, pixels));
    ASSERT_EQ(area.right - area.left, 200);
    // Captures pixels by reference, so the same lambda reads the second image further down. It
    // assumes rows of 200, which is why the width is asserted first.
    const auto at = [&](int x, int y) { return pixels[size_t(y) * 200 + size_t(x)]; };
    const int edge = GetSystemMetrics(SM_CXFIXEDFRAME);
    // First row below the caption bar, counted from the window's top edge.
    const int bar = edge + GetSystemMetrics(SM_CYCAPTION);
    // Colours as pixels hold them (blue in the low byte).
    const auto pixelOf = [](COLORREF c) { return uint32_t((c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu)); };
    EXPECT_EQ(at(0, 0), pixelOf(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(at(190, edge + 2), pixelOf(GetSysColor(COLOR_ACTIVECAPTION)));
    EXPECT_EQ(at(10, bar + 5), 0xFF0000u);
    int titlePixels = 0;
    // Counts exact matches of the text colour in the left part of the bar. A lower bound is
    // enough, since the precise number depends on the glyphs.
    for (int y = edge; y < bar; ++y)
        for (int x = edge; x < 100; ++x)
            titlePixels += at(x, y) == pixelOf(GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_GT(titlePixels, 20) << "the title is drawn";

    // A window without a caption stays as it painted itself.
    window.ModifyStyle(WS_CAPTION, 0);
    ASSERT_TRUE(mfcWindowImage(window.GetSafeHwnd(), area, pixels));
    EXPECT_EQ(at(0, 0), 0xFF0000u);
}

TEST(MfcDesktop, CursorShapeIsOneForTheProcess)
{
    HCURSOR before = SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));
    // The shape outlives the test, so the earlier one is put back.
    SetCursor(before);
    EXPECT_EQ(GetCursor(), before);
}

TEST(MfcDesktop, ColorDialogAnswersFromTheQueueAndRecordsEachCall)
{
    // The count of three calls below holds only from an empty record.
    mfcClearColorDialog();
    COLORREF custom[16];
    for (COLORREF& c : custom)
        c = 0xFFFFFFFF;
    custom[0] = RGB(1, 2, 3);
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.rgbResult = RGB(1, 2, 3);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    mfcQueueColorDialog(true, RGB(9, 8, 7));
    mfcQueueColorDialog(false, 0);
    EXPECT_TRUE(ChooseColorA(&choose));
    EXPECT_EQ(choose.rgbResult, RGB(9, 8, 7));
    EXPECT_FALSE(ChooseColorA(&choose));
    // Cancelling leaves the previous answer in the structure, which is also why the second call is
    // recorded as starting from RGB(9, 8, 7).
    EXPECT_EQ(choose.rgbResult, RGB(9, 8, 7));
    EXPECT_FALSE(ChooseColorA(&choose)) << "an empty queue cancels";
    const auto calls = mfcColorDialogCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].flags, CC_RGBINIT | CC_FULLOPEN);
    EXPECT_EQ(calls[0].start, RGB(1, 2, 3));
    ASSERT_EQ(calls[0].customColors.size(), 16u);
    EXPECT_EQ(calls[0].customColors[15], 0xFFFFFFFFu);
    EXPECT_EQ(calls[1].start, RGB(9, 8, 7));
}

} // namespace
