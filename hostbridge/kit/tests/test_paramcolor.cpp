/*
 * Tests the colour row of a parameter tree by pressing on its value and reading back pixels, drawn
 * texts and change counts. Depending on how the row was set up and where the press lands, it opens
 * a palette popup, starts picking colours from the screen, or shows a brightness slider. The row
 * is itself the palette window and the one that captures the mouse while picking, so tests send
 * messages straight to it. The clock is under manual control because mouse moves are taken at most
 * once in 10 ms.
 */
#include "colornames.h"
#include "mfcdesktop.h"
#include "paramrows.h"
#include "paramtreefixture.h"
#include "win32clock.h"

#include <gtest/gtest.h>

namespace {

using namespace paramtest;

// A row set up with "501,502" uses these two, so the numbers must agree with that string.
constexpr UINT kBitmapId = 501;
constexpr UINT kPickCursorId = 502;

// Colour rows under the test tree; the clock stands still so that mouse moves are taken only
// when the test steps it past the 10 ms between moves.
class ParamColor : public ParamRows
{
protected:
    void SetUp() override
    {
        ParamRows::SetUp();
        win32SetManualClock(true);
        mfcClearColorDialog();
    }
    void TearDown() override { win32SetManualClock(false); }

    // The value's rectangle is in the list window's client coordinates, while cursor and popup
    // positions are in screen coordinates. The cast is needed because ListWindow is not const.
    POINT valueCorner(CParamItem* row) const
    {
        POINT corner{row->ValueRect().left, row->ValueRect().top};
        const_cast<CParamTree&>(tree).ListWindow()->ClientToScreen(&corner);
        return corner;
    }
    // Presses on the row's value at this offset into it (the cursor goes there first).
    void pressValue(CParamItem* row, int dx)
    {
        const POINT corner = valueCorner(row);
        SetCursorPos(corner.x + dx, corner.y + 5);
        const POINT at{row->ValueRect().left + dx, row->ValueRect().top + 5};
        tree.ListWindow()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    }
    void moveOver(CWnd& popup, int x, int y)
    {
        // Steps the clock just far enough for the next move to be accepted; a move sent without
        // this is ignored.
        win32AdvanceClock(10);
        popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }
    COLORREF listPixel(int x, int y)
    {
        HDC dc = GetDC(tree.ListWindow()->GetSafeHwnd());
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(tree.ListWindow()->GetSafeHwnd(), dc);
        return c;
    }
};

TEST_F(ParamColor, ValueShowsSwatchWithNearestNameOrBrightness)
{
    auto* named = add(new CParamItemColor(""));
    named->SetValue(RGB(250, 5, 5));
    // The third field turns on brightness mode, where a colour is reduced to grey: 30, 60 and 90
    // average to 60, which is 0x3C.
    auto* grey = add(new CParamItemColor("0,0,Gray"));
    grey->SetValue(RGB(30, 60, 90));
    // No bitmap is registered under this number.
    auto* broken = add(new CParamItemColor("777"));
    broken->SetValue(RGB(0, 0, 255));
    const auto texts = drawnTexts();

    EXPECT_EQ(named->Kind(), PITEM_COLOR);
    EXPECT_TRUE(contains(texts, "red"));
    EXPECT_TRUE(grey->BrightnessMode());
    EXPECT_EQ(grey->Value(), 0x3C3C3C);
    // 60 of 255 is 23.5 percent, and the fraction is cut off, not rounded.
    EXPECT_TRUE(contains(texts, "Brightness [23%]"));
    EXPECT_FALSE(contains(texts, "blue")) << "a bitmap that cannot be loaded leaves the value empty";
    const RECT& v = named->ValueRect();
    EXPECT_EQ(listPixel(v.left + 12, v.top + 8), RGB(250, 5, 5));
    EXPECT_EQ(listPixel(v.left + 8, v.top + 8), GetSysColor(COLOR_BTNSHADOW)) << "sunken edge 8 pixels in";
    EXPECT_NE(listPixel(broken->ValueRect().left + 12, broken->ValueRect().top + 8), RGB(0, 0, 255));
}

TEST_F(ParamColor, PalettePopupPaintsFortyCellsAndCommitsTheClickedOne)
{
    auto* row = add(new CParamItemColor(""));
    row->SetValue(RGB(1, 1, 1));
    // At 40 pixels into the value the press opens the palette; the picker test presses at 5, on
    // the icon.
    pressValue(row, 40);
    ASSERT_TRUE(row->IsWindowVisible());
    RECT placed{};
    row->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, valueCorner(row).x);
    EXPECT_EQ(placed.right - placed.left, 150);
    EXPECT_EQ(placed.bottom - placed.top, 120);
    EXPECT_EQ(GetFocus(), row->GetSafeHwnd());

    // Drops the texts of the tree, so that the last entry afterwards is the button's caption.
    gdiClearTextCalls();
    row->SendMessage(WM_PAINT);
    HDC dc = GetDC(row->GetSafeHwnd());
    for (int i : {0, 16, 39}) {
        // Eight cells to a row, 18 pixels apart and starting at 3. Cell 39 is column 7 of row 4,
        // so it starts at (129, 75).
        const int x = (i % 8) * 18 + 3, y = (i / 8) * 18 + 3;
        EXPECT_EQ(GetPixel(dc, x, y), CParamItemColor::Palette()[i].colour) << i;
        // The right and bottom edges are exclusive, so 12 further on is the last pixel of a cell
        // 13 wide.
        EXPECT_EQ(GetPixel(dc, x + 12, y + 12), CParamItemColor::Palette()[i].colour) << i;
        EXPECT_EQ(CParamItemColor::Palette()[i].cell.right, x + 13);
    }
    ReleaseDC(row->GetSafeHwnd(), dc);
    ASSERT_FALSE(gdiTextCalls().empty());
    EXPECT_EQ(gdiTextCalls().back().text, "MoreColors");
    EXPECT_EQ(row->ButtonRect().left, 40);
    EXPECT_EQ(row->ButtonRect().bottom, 114);

    // x is 59, inside the cell that begins at 57.
    moveOver(*row, 3 * 18 + 5, 5);
    EXPECT_EQ(row->HoveredCell(), 3);
    row->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(row->HoveredCell(), 3) << "moves within 10 ms are ignored";
    EXPECT_EQ(row->SendMessage(WM_SETCURSOR, 0, HTCLIENT), TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_CROSS));

    // The first column of row 2 is cell 16.
    row->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 2 * 18 + 5));
    // COLORREF keeps red in the lowest byte, so this is pure red. The name lookup below takes red
    // in the highest byte, which is why the same colour is written 0xFF0000 there.
    EXPECT_EQ(row->Value(), 0x0000FF);
    EXPECT_STREQ(ColorName(NearestColorIndex(0xFF0000), 0), "red");
    EXPECT_FALSE(row->IsWindowVisible());
    EXPECT_EQ(changes(row), 1);
}

TEST_F(ParamColor, MoreColorsRunsTheDialogWithTheTreeLocked)
{
    auto* row = add(new CParamItemColor(""));
    row->SetValue(RGB(10, 20, 30));
    bool lockedDuring = false;
    // The callback runs while the dialog is open, the one moment at which the lock can be seen.
    mfcQueueColorDialog(true, RGB(7, 8, 9), [&] { lockedDuring = tree.InputLocked(); });
    pressValue(row, 40);
    // This point lies on the button below the cells.
    row->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 100));

    EXPECT_TRUE(lockedDuring);
    EXPECT_FALSE(tree.InputLocked());
    EXPECT_EQ(row->Value(), RGB(7, 8, 9));
    EXPECT_EQ(changes(row), 1);
    const auto calls = mfcColorDialogCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].flags, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
    EXPECT_EQ(calls[0].start, RGB(10, 20, 30));
    // The dialog offers the row's present colour as the first of 16 custom colours and leaves the
    // other fifteen at the filler value.
    std::vector<COLORREF> custom(16, 0xFFFFFFFF);
    custom[0] = RGB(10, 20, 30);
    EXPECT_EQ(calls[0].customColors, custom);

    // Cancel keeps the colour; from now on losing the focus commits as well.
    pressValue(row, 40);
    const int before = changes(row);
    // No answer is queued this time, so the dialog ends as cancelled. The row still reports a
    // change, although its colour is the same.
    row->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 100));
    EXPECT_EQ(row->Value(), RGB(7, 8, 9));
    EXPECT_EQ(changes(row), before + 1);
    row->SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(changes(row), before + 2);
}

TEST_F(ParamColor, ScreenPickerAveragesDesktopPixelsAndADropOnTheRowRestores)
{
    const std::vector<COLORREF> icon(16 * 16, RGB(0, 0, 0));
    // With a bitmap to show, the row gets an icon at its left where a press starts picking.
    gdiSetBitmapResource(kBitmapId, 16, 16, icon.data());
    CWnd spot;
    ASSERT_TRUE(spot.CreateEx(0, "PickSpot", "", WS_POPUP | WS_VISIBLE, 1000, 800, 40, 40, nullptr, 0));
    HDC dc = GetDC(spot.GetSafeHwnd());
    gdiFillSolid(dc, RECT{0, 0, 40, 40}, RGB(30, 60, 90));
    // One pixel next to the place to be picked is 30 brighter in each channel, so that an average
    // can be told from a single reading.
    SetPixelV(dc, 21, 21, RGB(60, 90, 120));
    ReleaseDC(spot.GetSafeHwnd(), dc);

    auto* row = add(new CParamItemColor("501,502"));
    row->SetValue(RGB(200, 200, 200));
    pressValue(row, 5);
    ASSERT_TRUE(row->Picking());
    EXPECT_FALSE(row->IsWindowVisible()) << "picking shows no palette";
    EXPECT_EQ(GetCapture(), row->GetSafeHwnd());
    EXPECT_EQ(GetCursor(), LoadIconA(nullptr, MAKEINTRESOURCEA(kPickCursorId)));

    const POINT corner = valueCorner(row);
    SetCursorPos(corner.x + 50, corner.y + 5);
    // The coordinates in the message do not matter while picking; the colour is taken at the
    // cursor's screen position.
    moveOver(*row, 0, 0);
    EXPECT_EQ(row->Value(), RGB(200, 200, 200)) << "over its own value nothing is picked";
    SetCursorPos(1020, 820);
    moveOver(*row, 0, 0);
    // The cursor is at (20, 20) inside the window. Each channel rises by 10, so the brighter pixel
    // counts for a third of the average.
    EXPECT_EQ(row->Value(), RGB(40, 70, 100));
    EXPECT_EQ(changes(row), 1) << "every picked change is reported live";

    SetCursorPos(corner.x + 50, corner.y + 5);
    // Dropping on the row's own value works as a cancel: the colour from before the press returns,
    // although a picked one had already been reported.
    row->SendMessage(WM_LBUTTONUP);
    EXPECT_EQ(row->Value(), RGB(200, 200, 200)) << "dropped on the row itself";
    EXPECT_FALSE(row->Picking());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));

    pressValue(row, 5);
    // Far from the brighter pixel the average is the plain fill colour, and a drop outside the row
    // keeps it.
    SetCursorPos(1005, 805);
    moveOver(*row, 0, 0);
    row->SendMessage(WM_LBUTTONUP);
    EXPECT_EQ(row->Value(), RGB(30, 60, 90));
    // The bitmap table is shared, so the entry is taken out again for the tests that follow.
    gdiSetBitmapResource(kBitmapId, 0, 0, nullptr);
}

TEST_F(ParamColor, BrightnessSliderSetsTheGrey)
{
    // The mode word is recognised in lower case too, and the first two fields may be empty.
    auto* row = add(new CParamItemColor(",,gray"));
    row->SetValue(RGB(100, 100, 100));
    pressValue(row, 40);
    EXPECT_FALSE(row->IsWindowVisible()) << "the slider replaces the palette";
    CWnd* slider = CWnd::FromHandle(GetCapture());
    ASSERT_NE(slider, nullptr);
    // The slider reports to the row with the numeric edit's own message, here sent by hand. 50 is
    // a percentage: half of 255 is 127.5, cut to 127 or 0x7F in all three channels.
    EXPECT_EQ(row->SendMessage(NumericEditMessageIds().setPos, 0, 50), 0);
    EXPECT_EQ(row->Value(), 0x7F7F7F);
    EXPECT_EQ(changes(row), 1);
    slider->SendMessage(WM_LBUTTONUP);
    EXPECT_EQ(GetCapture(), nullptr) << "the slider ends at the release";
}

} // namespace
