/*
 * Drives a CCaptionBar inside a popup parent by sending it paint, mouse and timer messages, then
 * reads the outcome back from its accessors, its timers, the recorded text calls and the drawn
 * pixels. Each test gets a fresh parent and a 200 x 30 bar. Timer messages are sent by hand, so
 * countdowns advance without waiting.
 */
#include "captionbar.h"
#include "win32clock.h"

#include <gtest/gtest.h>

namespace {

class Parent : public CWnd
{
public:
    // The popup sits at (100, 50) rather than the screen origin, so a mix-up of client and screen
    // coordinates shows in the tool tip test.
    BOOL make() { return CreateEx(0, "CaptionParent", "Preview", WS_POPUP | WS_VISIBLE, 100, 50, 600, 200, nullptr, 0); }
};

class CaptionBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.make());
        ASSERT_TRUE(bar.Create("Zoom", WS_CHILD | WS_VISIBLE, &parent, 840));
        bar.MoveWindow(0, 0, 200, 30);
    }
    void timer(UINT_PTR id) { bar.SendMessage(WM_TIMER, id); }
    void move(int x, int y) { bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    bool timerSet(UINT_PTR id, UINT* period = nullptr, DWORD* due = nullptr)
    {
        return win32TimerInfo(bar.GetSafeHwnd(), id, period, due);
    }

    // Declared before the bar, so the bar, a child of this window, is destroyed first.
    Parent parent;
    CCaptionBar bar;
};

} // namespace

TEST_F(CaptionBar, TextReservesTwelvePixelsPerCharacterAndLampsTakeThirds)
{
    EXPECT_EQ(bar.TextRect().right, 4 * 12);
    EXPECT_EQ(bar.LampColumn().left, 48);
    EXPECT_EQ(bar.LampColumn().right, 58);
    EXPECT_EQ(bar.LampRect(1).bottom, 10);
    EXPECT_EQ(bar.LampRect(2).top, 10);
    EXPECT_EQ(bar.LampRect(3).bottom, 30);
    bar.SetText("Zoom[110%]");
    bar.MoveWindow(0, 0, 200, 31);
    EXPECT_EQ(bar.LampColumn().left, 10 * 12);
    EXPECT_EQ(bar.LampRect(2).bottom, 20);
    EXPECT_EQ(bar.LampRect(3).bottom, 30); // 3 x (31 / 3)

    // Drops text recorded earlier, so the two calls below belong to this paint: a highlight copy
    // first, then grey one pixel to its left, which gives the embossed look.
    gdiClearTextCalls();
    bar.SendMessage(WM_PAINT);
    const auto calls = gdiTextCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Zoom[110%]");
    EXPECT_EQ(calls[0].textColour, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(calls[1].textColour, RGB(128, 128, 128));
    EXPECT_EQ(calls[0].x, calls[1].x + 1);
    EXPECT_EQ(calls[0].face, "Arial");
    EXPECT_EQ(calls[0].height, 18);
    EXPECT_EQ(calls[0].weight, 700);
}

TEST_F(CaptionBar, LampsCountDownTheirTicksUnlessKeptLit)
{
    bar.SetLampTimes(0, 0, 10);
    UINT period = 0;
    EXPECT_TRUE(timerSet(CCaptionBar::kLampTimer, &period));
    EXPECT_EQ(period, 20u);
    bar.LightLamp(3, true);
    EXPECT_EQ(bar.LampCountdown(3), 1); // 10 ms is one tick
    bar.LightLamp(1, true);
    EXPECT_EQ(bar.LampCountdown(1), 1); // no time: lit for one tick, never counted down
    timer(CCaptionBar::kLampTimer);
    EXPECT_EQ(bar.LampCountdown(3), 0);
    EXPECT_EQ(bar.LampCountdown(1), 1);

    bar.SetLampTimes(100, 0, 0);
    bar.LightLamp(1, true);
    // 100 ms at 20 ms a tick gives 5 ticks.
    EXPECT_EQ(bar.LampCountdown(1), 5);
    bar.KeepLampLit(2);
    // Ten ticks are more than the five needed, which shows that the count stops at 0 and that a
    // kept lamp is not counted down.
    for (int i = 0; i < 10; ++i)
        timer(CCaptionBar::kLampTimer);
    EXPECT_EQ(bar.LampCountdown(1), 0);
    EXPECT_EQ(bar.LampCountdown(2), CCaptionBar::kKeptLit);
    bar.LightLamp(2, false);
    EXPECT_EQ(bar.LampCountdown(2), 0);

    bar.SetLampTimes(0, 0, 0);
    // With all three times at zero there is nothing to count down, so the timer stops.
    EXPECT_FALSE(timerSet(CCaptionBar::kLampTimer));

    // A lit lamp shows its colour one pixel inside its frame; a dark one the background.
    bar.SetLampColor(1, RGB(255, 0, 0));
    bar.LightLamp(1, true);
    bar.SendMessage(WM_PAINT);
    HDC dc = GetDC(bar.GetSafeHwnd());
    EXPECT_EQ(GetPixel(dc, 48 + 5, 5), RGB(255, 0, 0));
    // x = 53 is mid-column; y = 15 lies in lamp 2, which went dark above, and (48, 0) is the frame
    // corner of lamp 1.
    EXPECT_EQ(GetPixel(dc, 48 + 5, 15), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetPixel(dc, 48, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    ReleaseDC(bar.GetSafeHwnd(), dc);
}

TEST_F(CaptionBar, ToolTipFollowsTheLampsAndHidesAfterOneAndAHalfSeconds)
{
    bar.SetToolTipTexts("Lamps", "Exposure", "Gain", "Trigger");
    move(50, 5);
    EXPECT_FALSE(bar.ToolTip().IsActive()); // tool tips are off by default
    bar.EnableToolTips(true);
    // Set before the start time is read, so due times can be compared exactly.
    win32SetManualClock(true);
    const DWORD start = GetTickCount();
    move(50, 5);
    EXPECT_TRUE(bar.ToolTip().IsActive());
    DWORD due = 0;
    ASSERT_TRUE(timerSet(CCaptionBar::kTipTimer, nullptr, &due));
    EXPECT_EQ(due, start + 1500);
    auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(bar.ToolTip().GetSafeHwnd()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Tools().at(0).text, "Exposure");
    EXPECT_EQ(tip->Title(), "Lamps");

    win32AdvanceClock(1000);
    move(52, 6); // the same lamp: the timer keeps its time
    ASSERT_TRUE(timerSet(CCaptionBar::kTipTimer, nullptr, &due));
    EXPECT_EQ(due, start + 1500);
    move(52, 15); // a new lamp: moved, retold and timed again
    ASSERT_TRUE(timerSet(CCaptionBar::kTipTimer, nullptr, &due));
    // 1000 ms had passed, and a full 1500 ms runs from this move.
    EXPECT_EQ(due, start + 2500);
    EXPECT_EQ(tip->Tools().at(0).text, "Gain");
    RECT r;
    tip->GetWindowRect(&r);
    POINT screen{52, 15};
    bar.ClientToScreen(&screen);
    EXPECT_EQ(r.left, screen.x + 10);
    EXPECT_EQ(r.top, screen.y + 2);
    win32SetManualClock(false);

    timer(CCaptionBar::kTipTimer);
    EXPECT_FALSE(bar.ToolTip().IsActive());
    EXPECT_FALSE(timerSet(CCaptionBar::kTipTimer));
}
