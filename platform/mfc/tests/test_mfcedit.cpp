/*
 * Drives edits, spin buttons, buttons, focus, timers and input state through messages and checks
 * both the control's own state and what its parent hears. Parent collects commands, spin deltas
 * and sizes in vectors that the tests compare as whole lists, so an extra or missing notification
 * fails. Tests clear the command list after set-up steps, to count only what the step under test
 * sends.
 */
#include "afxwin.h"
#include "mfcedit.h"
#include "win32clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent that records what its children tell it and can reflect notifications to them.
class Parent : public CWnd
{
public:
    std::vector<std::pair<int, int>> commands; // (control id, code)
    std::vector<int> deltas;
    std::vector<std::pair<int, int>> sizes;
    LRESULT deltaAnswer = 0;

    BOOL make() { return CreateEx(0, "ParentClass", "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The spin button's question is answered here and goes no further; deltaAnswer decides
        // whether the change is allowed, with zero accepting it.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UINT(UDN_DELTAPOS)) {
            deltas.push_back(reinterpret_cast<NMUPDOWN*>(lParam)->iDelta);
            return deltaAnswer;
        }
        // Recorded on the way through: the base class still handles the message.
        if (message == WM_SIZE)
            sizes.emplace_back(LOWORD(lParam), HIWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word carries the control id and the high word the notification code.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

// An edit that takes its own EN_CHANGE back, as reflection lets it.
class ReflectingEdit : public CEdit
{
public:
    int reflected = 0;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) override
    {
        // FALSE lets the notification go on to the parent; TRUE below ends it at the child.
        if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE)
            return FALSE;
        ++reflected;
        *result = 0;
        return TRUE;
    }
};

void type(CWnd& w, const std::string& keys)
{
    for (char c : keys)
        w.SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)));
}

std::string textOf(const CWnd& w)
{
    CString text;
    w.GetWindowText(text);
    return std::string(text);
}

TEST(MfcEdit, TypingReplacesTheSelectionAndTellsTheParent)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{0, 0, 80, 20}, &parent, 2));
    edit.SetWindowText("12.5");
    // The pair 0, -1 selects everything, which GetSel reports as 0 to 4 for the four characters of
    // "12.5".
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    // Drops whatever setting the text may have reported, so that only the typing counts.
    parent.commands.clear();
    type(edit, "7");
    type(edit, "4");
    type(edit, "\b");
    EXPECT_EQ(textOf(edit), "7");
    // Three keys give three changes: "7" replaces the selected "12.5", "4" makes "74", and the
    // backspace returns to "7". The expected value is three copies of one pair.
    EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>(3, {2, EN_CHANGE})));

    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    // The style alone must stop typed keys, as the text stays "7".
    type(edit, "9");
    EXPECT_EQ(textOf(edit), "7");
    edit.SetReadOnly(FALSE);
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
}

TEST(MfcEdit, ReflectedNotificationStaysWithTheChild)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    ReflectingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 20}, &parent, 2));
    parent.commands.clear();
    type(edit, "1");
    EXPECT_EQ(edit.reflected, 1);
    EXPECT_TRUE(parent.commands.empty());
}

TEST(MfcFocus, SetFocusMovesItAndLosingItTellsTheParent)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    CEdit a, b;
    ASSERT_TRUE(a.Create(WS_CHILD, RECT{0, 0, 80, 20}, &parent, 2));
    ASSERT_TRUE(b.Create(WS_CHILD, RECT{0, 20, 80, 40}, &parent, 3));
    a.SetFocus();
    EXPECT_EQ(GetFocus(), a.GetSafeHwnd());
    // Forgets anything sent when the first edit gained the focus. The list below then holds only
    // its loss, so the second edit's gain must not be reported as a command.
    parent.commands.clear();
    b.SetFocus();
    EXPECT_EQ(GetFocus(), b.GetSafeHwnd());
    EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>{{2, EN_KILLFOCUS}}));
    b.DestroyWindow();
    // Destroying the focused window leaves no focus; it does not return to the other edit.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(MfcSpin, DeltaAsksTheParentAndStaysInRange)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | UDS_ARROWKEYS, RECT{}, &parent, 1027));
    spin.SetRange32(-2147483647, 2147483646);
    spin.Spin(2);
    spin.Spin(-1);
    // The position starts at 0, so 2 and then -1 end at 1, while the parent sees the requested
    // steps themselves.
    EXPECT_EQ(spin.GetPos32(), 1);
    EXPECT_EQ(parent.deltas, (std::vector<int>{2, -1}));
    parent.deltaAnswer = 1;
    spin.Spin(5);
    EXPECT_EQ(spin.GetPos32(), 1) << "a non-zero answer refuses the change";
    // Starts at the upper limit, where adding 3 would pass the largest int. The position must stop
    // at the limit and not wrap to a negative number.
    spin.SetPos32(2147483646);
    parent.deltaAnswer = 0;
    spin.Spin(3);
    EXPECT_EQ(spin.GetPos32(), 2147483646);
}

TEST(MfcButton, PressPushesReleaseClicksAndSetStyleDropsTheDefault)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    CButton button;
    ASSERT_TRUE(button.Create("v", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, RECT{0, 0, 17, 20}, &parent, 1));
    button.SendMessage(WM_LBUTTONDOWN);
    EXPECT_EQ(button.GetState(), BST_PUSHED);
    // The press takes the mouse capture, so the release reaches the button wherever the pointer
    // is; the release must give it up again.
    EXPECT_EQ(GetCapture(), button.GetSafeHwnd());
    parent.commands.clear();
    button.SendMessage(WM_LBUTTONUP);
    EXPECT_EQ(button.GetState(), 0u);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>{{1, BN_CLICKED}}));
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON);
    // The button type occupies the low four bits of the style, so the mask leaves out WS_CHILD and
    // the rest.
    EXPECT_EQ(button.GetStyle() & 0xFu, BS_PUSHBUTTON);
}

TEST(MfcWindows, SizeComesAfterCreationAndOnEveryResize)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    parent.MoveWindow(0, 0, 300, 120);
    parent.MoveWindow(10, 10, 300, 120);
    // Creation reports 200 by 100 and the first move 300 by 120. The second move changes only the
    // position, so it adds no entry.
    EXPECT_EQ(parent.sizes, (std::vector<std::pair<int, int>>{{200, 100}, {300, 120}}));
}

// WS_BORDER is one of the two bits of WS_CAPTION; alone it makes no caption.
TEST(MfcWindows, BorderAloneKeepsTheWholeClientArea)
{
    CWnd bordered;
    ASSERT_TRUE(bordered.CreateEx(0, "Bordered", "", WS_POPUP | WS_BORDER, 0, 0, 100, 17, nullptr, 0));
    RECT client;
    bordered.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 17);
    CWnd captioned;
    ASSERT_TRUE(captioned.CreateEx(0, "Captioned", "", WS_POPUP | WS_CAPTION, 0, 0, 100, 60, nullptr, 0));
    captioned.GetClientRect(&client);
    // The caption style costs 6 across and 23 + 6 = 29 down, leaving a client area of 94 by 31.
    EXPECT_EQ(client.right, 100 - 6);
    EXPECT_EQ(client.bottom, 60 - 23 - 6);
}

TEST(MfcTimers, PeriodZeroFiresAtTheNextLoopAndKillStopsIt)
{
    Parent parent;
    ASSERT_TRUE(parent.make());
    // The id is 0, yet the call answers 1, because a zero result means failure. The message still
    // carries the id itself, 0.
    EXPECT_EQ(parent.SetTimer(0, 0), 1u);
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.hwnd, parent.GetSafeHwnd());
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_TRUE(parent.KillTimer(0));
    // The first call removed the timer, so there is nothing left to stop.
    EXPECT_FALSE(parent.KillTimer(0));
    parent.PostMessage(WM_USER + 1);
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_USER + 1) << "no timer is left";
}

TEST(MfcInput, KeysCursorAndBeeps)
{
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    mfcSetKeyDown(VK_CONTROL, true);
    // The high bit of the 16-bit state means that the key is down.
    EXPECT_TRUE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    mfcSetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    SetCursorPos(12, 34);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);
    mfcClearBeeps();
    MessageBeep(0);
    // The braces make a list with one element of value 0: exactly one beep, of type 0.
    EXPECT_EQ(mfcBeeps(), std::vector<UINT>{0});
}

} // namespace
