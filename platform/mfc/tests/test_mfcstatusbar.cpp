/*
 * Checks a status bar with inserted panes and a slider hosted in one of them. The test builds the
 * owner, the bar and the slider in that order, resizes the bar and the pane, and compares the
 * slider's rectangle with the pane's. The owner logs the scroll and notify messages that the
 * slider's moves send up to it.
 */
#include "afxwin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StatusBarOwner : public CWnd
{
public:
    std::vector<UINT> heard;

protected:
    // WM_NOTIFY is logged by the code in its NMHDR and WM_HSCROLL as itself, so one vector shows
    // both kinds in order of arrival. lParam points to an NMHDR only for WM_NOTIFY, hence the
    // check before the cast.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_NOTIFY)
            heard.push_back(message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->code : message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(MfcStatusBar, InsertedPanesHostControlsThatFollowEverySizeAndTalkToTheOwner)
{
    StatusBarOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, "BarOwner", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, 0));
    CCJStatusBar bar;
    ASSERT_TRUE(bar.Create(&owner));
    const UINT ids[] = {840, 841};
    bar.SetIndicators(ids, 2);
    bar.SetPaneText(1, "kept");
    EXPECT_TRUE(bar.InsertPane(-3, 7)); // a negative index counts as 0
    EXPECT_TRUE(bar.InsertPane(99, 8)); // beyond the end appends
    // Id 840 already belongs to a pane: the duplicate is refused and the count stays at 2 + 2.
    EXPECT_FALSE(bar.InsertPane(1, 840));
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), 7u);
    EXPECT_EQ(bar.GetItemID(3), 8u);
    // The text moves with its pane, from index 1 to 2 after the insertion in front.
    EXPECT_EQ(std::string(static_cast<const char*>(bar.GetPaneText(2))), "kept");
    UINT id, style;
    int width;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, CStatusBar::kNewPaneWidth);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &bar, 1371));
    slider.SetRange(10, 200);
    EXPECT_TRUE(bar.AddPaneControl(&slider, 7, FALSE));
    EXPECT_FALSE(bar.AddPaneControl(&slider, 7, FALSE)); // taken
    EXPECT_FALSE(bar.AddPaneControl(&slider, 99, FALSE)); // no such pane
    bar.MoveWindow(0, 272, 600, 28);
    bar.SetPaneWidth(0, 120);
    RECT pane, placed;
    bar.GetItemRect(0, &pane);
    slider.GetWindowRect(&placed);
    EXPECT_EQ(placed.left, pane.left + 1);
    EXPECT_EQ(placed.right, pane.right - 1);
    EXPECT_EQ(placed.bottom, pane.bottom - 1);

    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 200);
    slider.UserSlide(40);
    EXPECT_EQ(slider.GetPos(), 40);
    EXPECT_EQ(owner.heard, (std::vector<UINT>{WM_HSCROLL, WM_HSCROLL, UINT(NM_RELEASEDCAPTURE)}));
    slider.DestroyWindow();
    bar.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
