/*
 * Plays mouse actions given in screen coordinates and checks which window receives them, in what
 * order and with which coordinates and key flags. The fixture lays out three overlapping Recorder
 * windows, each keeping its mouse messages before passing them to the base class. Tests clear a
 * recorder between actions where they count messages. Capture and the held Control key are not
 * tied to one window, so the fixture resets them after every test.
 */
#include "afxwin.h"
#include "mfctooltip.h"
#include "win32clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that records the mouse messages it gets.
class Recorder : public CWnd
{
public:
    struct Heard
    {
        UINT message;
        WPARAM keys;
        int x, y;
    };
    std::vector<Heard> heard;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range spans the move, button and wheel messages, so other window messages do not
        // disturb the counts.
        if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL)
            heard.push_back({message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> messages() const
    {
        std::vector<UINT> all;
        for (const Heard& h : heard)
            all.push_back(h.message);
        return all;
    }
};

class UserPointer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(back.CreateEx(0, "PointerBack", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, 0));
        // Relative to the back window, so on the screen the child covers 120 to 180 across and 130
        // to 170 down.
        ASSERT_TRUE(child.Create("PointerChild", "", WS_CHILD | WS_VISIBLE, RECT{20, 30, 80, 70}, &back, 5));
        // Covers the back window's lower right corner, from (250, 200) to (300, 250).
        ASSERT_TRUE(popup.CreateEx(0, "PointerPopup", "", WS_POPUP | WS_VISIBLE, 250, 200, 100, 100, nullptr, 0));
    }
    void TearDown() override
    {
        // Runs before the fixture's windows are destroyed, so the capture is released while its
        // window still exists.
        mfcUserHoldControl(false);
        ReleaseCapture();
    }
    Recorder back, child, popup;
};

TEST_F(UserPointer, StepsReachTheTopmostWindowUnderThePointInItsClientCoordinates)
{
    EXPECT_TRUE(mfcUserMouseMove(POINT{110, 105}));
    EXPECT_TRUE(mfcUserClickAt(POINT{125, 135}));  // the child
    EXPECT_TRUE(mfcUserClickAt(POINT{260, 210}));  // the popup covers the back window there
    EXPECT_FALSE(mfcUserClickAt(POINT{900, 900})); // no window
    // Only the move arrives here: both clicks land on windows lying above this one. The point
    // (110, 105) less the origin (100, 100) gives (10, 5).
    ASSERT_EQ(back.heard.size(), 1u);
    EXPECT_EQ(back.heard[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(back.heard[0].x, 10);
    EXPECT_EQ(back.heard[0].y, 5);
    EXPECT_EQ(back.heard[0].keys, 0u);
    ASSERT_EQ(child.messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(child.heard[0].x, 5);
    EXPECT_EQ(child.heard[0].y, 5);
    // The flags describe the buttons after the event, so the press includes the left button and
    // the release does not.
    EXPECT_EQ(child.heard[0].keys, WPARAM(MK_LBUTTON));
    EXPECT_EQ(child.heard[1].keys, 0u);
    ASSERT_EQ(popup.heard.size(), 2u);
    EXPECT_EQ(popup.heard[0].x, 10);
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor moves even when there is no window under the point.
    EXPECT_EQ(cursor.x, 900);
    // Origins add up: 100 + 20 + 1 = 121 across and 100 + 30 + 2 = 132 down.
    EXPECT_EQ(mfcUserScreenPoint(child, 1, 2).x, 121);
    EXPECT_EQ(mfcUserScreenPoint(child, 1, 2).y, 132);
}

TEST_F(UserPointer, TipsLetThePointerThroughAndCaptureTakesEverything)
{
    Recorder tip;
    // Created last and lying over (105, 105), the tip would take the move if it counted as an
    // ordinary window.
    ASSERT_TRUE(tip.CreateEx(0, TOOLTIPS_CLASSA, "", WS_POPUP | WS_VISIBLE, 100, 100, 50, 20, nullptr, 0));
    mfcUserMouseMove(POINT{105, 105});
    EXPECT_TRUE(tip.heard.empty());
    ASSERT_EQ(back.heard.size(), 1u);

    SetCapture(child.m_hWnd);
    mfcUserMouseMove(POINT{260, 210});
    ASSERT_EQ(child.heard.size(), 1u);
    // 260 less the child's screen position of 120.
    EXPECT_EQ(child.heard[0].x, 140); // outside its client area, still its coordinates
    EXPECT_TRUE(popup.heard.empty());
}

TEST_F(UserPointer, DoubleClicksDragsAndTheWheelSendTheMessagesOfAMouse)
{
    EXPECT_TRUE(mfcUserDoubleClick(POINT{130, 140}));
    // The second press arrives as a double-click message in place of a button-down, and is still
    // followed by its own release.
    EXPECT_EQ(child.messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

    back.heard.clear();
    EXPECT_TRUE(mfcUserDrag(POINT{110, 110}, POINT{118, 102}, 4));
    // One press, four moves and one release. The distance of (8, -8) in four steps moves 2 right
    // and 2 up each time, so the moves run from (12, 8) to (18, 2) in client coordinates.
    ASSERT_EQ(back.heard.size(), 6u);
    EXPECT_EQ(back.heard.front().message, WM_LBUTTONDOWN);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(back.heard[size_t(i)].message, WM_MOUSEMOVE);
        EXPECT_EQ(back.heard[size_t(i)].keys, WPARAM(MK_LBUTTON));
        EXPECT_EQ(back.heard[size_t(i)].x, 10 + 2 * i);
        EXPECT_EQ(back.heard[size_t(i)].y, 10 - 2 * i);
    }
    EXPECT_EQ(back.heard.back().message, WM_LBUTTONUP);
    EXPECT_EQ(back.heard.back().x, 18);

    back.heard.clear();
    mfcUserHoldControl(true);
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_TRUE(mfcUserWheel(POINT{110, 110}, -WHEEL_DELTA));
    mfcUserHoldControl(false);
    EXPECT_TRUE(mfcUserWheel(POINT{110, 110}, 2 * WHEEL_DELTA));
    ASSERT_EQ(back.heard.size(), 2u);
    EXPECT_EQ(back.heard[0].message, WM_MOUSEWHEEL);
    // The wheel packs the signed turn into the high word and the held keys into the low word, so
    // the two are checked apart.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(back.heard[0].keys), -WHEEL_DELTA);
    EXPECT_EQ(LOWORD(back.heard[0].keys), MK_CONTROL);
    EXPECT_EQ(back.heard[0].x, 110); // the wheel's point is on the screen
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(back.heard[1].keys), 2 * WHEEL_DELTA);
    EXPECT_EQ(LOWORD(back.heard[1].keys), 0u);

    back.heard.clear();
    EXPECT_TRUE(mfcUserRightClick(POINT{110, 110}));
    EXPECT_TRUE(mfcUserMiddleClick(POINT{112, 110}));
    ASSERT_EQ(back.heard.size(), 4u);
    EXPECT_EQ(back.heard[0].message, WM_RBUTTONDOWN);
    EXPECT_EQ(back.heard[0].keys, WPARAM(MK_RBUTTON));
    EXPECT_EQ(back.heard[1].message, WM_RBUTTONUP);
    EXPECT_EQ(back.heard[2].message, WM_MBUTTONDOWN);
    EXPECT_EQ(back.heard[2].keys, WPARAM(MK_MBUTTON));
    // The client position of the middle click, 112 - 100, tells it apart from the right click at
    // 10.
    EXPECT_EQ(back.heard[2].x, 12);
    EXPECT_EQ(back.heard[3].message, WM_MBUTTONUP);
}

TEST(UserClock, WaitingStepsTheManualClock)
{
    win32SetManualClock(true);
    const DWORD before = GetTickCount();
    mfcUserWait(2500);
    // Exact equality is possible only because the manual clock advances by the wait itself; with
    // real time the difference could be larger. Unsigned subtraction also stays right if the tick
    // count wraps.
    EXPECT_EQ(GetTickCount() - before, 2500u);
    // The setting is global, so it is switched back for other tests.
    win32SetManualClock(false);
}

} // namespace
