/*
 * Drives a numeric edit control, with its inner field, spin, popup button and slider strip,
 * through window messages as a user would. The control keeps a value apart from the text in its
 * field: typing, spinning and dragging change the value, and the text can lag behind while it is
 * frozen. Part of the work travels through posted messages, so tests pump the queue before
 * checking notifications or the frozen state. A derived control records unhandled keys, and the
 * owner window counts change messages.
 */
#include "numericedit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// After a spin the control gets a WM_KEYDOWN with this code through the message queue, and that
// leads to the owner's notification.
constexpr WPARAM kValueKey = 20;

class NumericEditOwner : public CWnd
{
public:
    int changed = 0;
    BOOL make() { return CreateEx(0, "NumOwner", "Owner", WS_POPUP | WS_VISIBLE, 100, 200, 300, 100, nullptr, 0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message id is registered at run time, so it cannot be a case label of a switch.
        if (message == NumericEditMessageIds().changed)
            ++changed;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Records the keys that reach the default handling.
class Numeric : public CNumericEdit
{
public:
    std::vector<WPARAM> defaultKeys;

protected:
    // Only keys that the control does not use up itself arrive here.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            defaultKeys.push_back(wParam);
        return CNumericEdit::DefWindowProc(message, wParam, lParam);
    }
};

std::string textOf(const CWnd& w)
{
    CString text;
    w.GetWindowText(text);
    return std::string(text);
}

// Dispatches the thread's messages until one matches.
void pumpUntil(UINT message, WPARAM wParam)
{
    MSG m{};
    // The message is dispatched before it is compared, so its handler has already run on return. A
    // quit message ends the loop as well; otherwise it waits until the message comes.
    while (GetMessageA(&m, nullptr, 0, 0)) {
        DispatchMessageA(&m);
        if (m.message == message && m.wParam == wParam)
            return;
    }
}

// Posted messages first; a marker posted last ends the pumping.
void pumpPosted(CWnd& w)
{
    // Posted messages come out in order, so whatever was posted before the marker has been handled
    // by the time it arrives. Messages posted during the pumping queue up behind it.
    w.PostMessage(WM_USER + 77, 77);
    pumpUntil(WM_USER + 77, 77);
}

class NumericEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.make());
        // The control is 200 by 26 pixels inside an owner that stands at (100, 200) on the screen.
        ASSERT_TRUE(edit.Create(NUMEDIT_SPIN | NUMEDIT_POPUP | WS_VISIBLE, RECT{10, 20, 210, 46}, &owner, 7));
        // The simulated key state outlives a test, and Ctrl held down would switch off the
        // clamping to the range.
        mfcSetKeyDown(VK_CONTROL, false);
    }
    // The cast keeps characters above 127 from turning into huge sign-extended codes.
    void type(const std::string& keys)
    {
        for (char c : keys)
            edit.InnerEdit().SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)));
    }

    // The owner is declared first so that the control is destroyed before its parent.
    NumericEditOwner owner;
    Numeric edit;
};

TEST_F(NumericEdit, ChildrenLaidOutRightToLeft)
{
    RECT r;
    edit.PopupButton().GetWindowRect(&r);
    // Positions count from the control's own left edge: the button takes 183 to 200, the spin 166
    // to 183, and the field ends at 166.
    EXPECT_EQ(r.left, 200 - 17);
    EXPECT_EQ(r.right, 200);
    edit.Spin().GetWindowRect(&r);
    EXPECT_EQ(r.left, 200 - 34);
    edit.InnerEdit().GetWindowRect(&r);
    EXPECT_EQ(r.right, 200 - 34);
    EXPECT_EQ(r.bottom, 26);
    int lo = 0, hi = 0;
    edit.Spin().GetRange32(lo, hi);
    // The spin itself has nearly the whole int range; the limits of the value are the control's
    // own number range.
    EXPECT_EQ(lo, -2147483647);
    EXPECT_EQ(hi, 2147483646);
    EXPECT_EQ(textOf(edit.PopupButton()), "v");
}

struct Seconds
{
    const char* name;
    float value;
    int digits;
    const char* text;
};

// gtest finds this by its name and prints the case name in messages instead of the bytes of the
// struct.
void PrintTo(const Seconds& s, std::ostream* out) { *out << s.name; }

class NumericSeconds : public NumericEdit, public ::testing::WithParamInterface<Seconds>
{
};

TEST_P(NumericSeconds, TextInTheField)
{
    edit.SetSeconds(true);
    edit.SetNumberRange(0, 10);
    edit.SetNumber(GetParam().value, GetParam().digits, false);
    EXPECT_EQ(textOf(edit.InnerEdit()), GetParam().text);
    // A positive value stores the digits it was given, even where the field shows more decimals.
    // Zero leaves the initial 1 in place, so the seconds read 0.0 although 5 was passed.
    EXPECT_EQ(edit.Digits(), GetParam().value > 0 ? GetParam().digits : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumericSeconds,
    ::testing::Values(Seconds{"MicrosecondEcho", 0.0005f, 5, "0.00050[s]  500[\xB5s]"},
                      Seconds{"SecondsAlone", 0.0005f, 2, "0.00050[s]"},
                      Seconds{"ZeroKeepsTheStoredDigit", 0.0f, 5, "0.0[s]  0[\xB5s]"}),
    [](const ::testing::TestParamInfo<Seconds>& info) { return std::string(info.param.name); });

struct Spin
{
    const char* name;
    int digits;
    int delta;
    float after;
};

void PrintTo(const Spin& s, std::ostream* out) { *out << s.name; }

class NumericSpin : public NumericEdit, public ::testing::WithParamInterface<Spin>
{
};

// The step is the unit of the last digit times the delta squared, with the delta's sign. Two
// digits and delta 2 give 0.01 x 4, so 5.04; no digits and delta -3 give 1 x 9 down, so -4.
TEST_P(NumericSpin, StepFollowsDigitsAndSquaredDelta)
{
    edit.SetNumberRange(-100, 100);
    edit.SetDigits(GetParam().digits);
    edit.SetNumber(5.0f, GetParam().digits, false);
    edit.Spin().Spin(GetParam().delta);
    EXPECT_NEAR(edit.Value(), GetParam().after, 1e-5);
    EXPECT_EQ(edit.Spin().GetPos32(), GetParam().delta) << "reset by SetNumber, then moved by the allowed change";
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, NumericSpin,
    ::testing::Values(Spin{"TwoDigitsOneStep", 2, 1, 5.01f}, Spin{"TwoDigitsDeltaTwo", 2, 2, 5.04f},
                      Spin{"TwoDigitsDown", 2, -1, 4.99f}, Spin{"NoDigitsWholeNumbers", 0, 1, 6.0f},
                      Spin{"NoDigitsDeltaMinusThree", 0, -3, -4.0f}),
    [](const ::testing::TestParamInfo<Spin>& info) { return std::string(info.param.name); });

TEST_F(NumericEdit, SpinNotifiesThroughTheValueKey)
{
    edit.SetNumber(2.0f, 1, false);
    // Clears out what setting up has posted, so that the counter measures the spin alone.
    pumpPosted(owner);
    owner.changed = 0;
    edit.Spin().Spin(1);
    EXPECT_EQ(GetFocus(), edit.InnerEdit().GetSafeHwnd());
    // The owner is told when this posted key is handled, not during the spin. The key also goes on
    // to the default handling.
    pumpUntil(WM_KEYDOWN, kValueKey);
    EXPECT_EQ(edit.defaultKeys, std::vector<WPARAM>{kValueKey});
    EXPECT_EQ(owner.changed, 1);
}

TEST_F(NumericEdit, UpAtTheMaximumFallsThrough)
{
    edit.SetNumberRange(0, 10);
    edit.SetNumber(9.5f, 1, false);
    // The key adds a whole 1 whatever the digits: 9.5 would become 10.5 and is cut to 10. Once at
    // the maximum the control leaves the key to the default handling.
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_FLOAT_EQ(edit.Value(), 10.0f) << "below the maximum: one up, clamped";
    EXPECT_TRUE(edit.defaultKeys.empty());
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_FLOAT_EQ(edit.Value(), 10.0f);
    EXPECT_EQ(edit.defaultKeys, std::vector<WPARAM>{VK_UP});
}

TEST_F(NumericEdit, TypingFiltersReformatsOnDigitsAndTintsOutOfRange)
{
    edit.SetNumberRange(0, 10);
    edit.SetNumber(1.0f, 1, false);
    // Everything is selected, so the first accepted character replaces the old text. The rejected
    // one beeps and leaves both text and selection.
    edit.InnerEdit().SetSel(0, -1);
    mfcClearBeeps();
    type("x");
    EXPECT_EQ(mfcBeeps(), std::vector<UINT>{0});
    EXPECT_EQ(textOf(edit.InnerEdit()), "1.0");
    type("-");
    EXPECT_EQ(edit.Text(), "1.0") << "a sign does not reformat";
    type("2");
    // The field keeps what was typed, while the value behind it is clamped to 0. Rewriting the
    // field here would make a longer number impossible to type.
    EXPECT_EQ(textOf(edit.InnerEdit()), "-2");
    EXPECT_EQ(edit.Text(), "0.0") << "a digit reformats, clamped";
    EXPECT_EQ(edit.InnerEdit().m_outOfRange, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    // The field asks its parent for colours; returning the brush is what tints the background.
    EXPECT_EQ(edit.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(edit.InnerEdit().GetSafeHwnd())),
              reinterpret_cast<LRESULT>(edit.InnerEdit().m_brush));
    DeleteDC(dc);

    mfcSetKeyDown(VK_CONTROL, true);
    // Reading the text takes the value from the field again, so it has an effect: -2 is stored and
    // stays after Ctrl is released.
    EXPECT_EQ(edit.NumberText(), "-2.0") << "Ctrl held lets the value leave the range";
    mfcSetKeyDown(VK_CONTROL, false);
    EXPECT_FLOAT_EQ(edit.Value(), -2.0f);
}

TEST_F(NumericEdit, SliderPopupStartsUnderTheCursorAndEndsOnRelease)
{
    edit.SetNumberRange(0, 100);
    edit.SetNumber(50.0f, 1, false);
    SetCursorPos(250, 240);
    edit.PopupButton().SendMessage(WM_LBUTTONDOWN);
    // The popup captures the mouse as soon as it opens, which is how the test gets hold of it.
    auto* popup = dynamic_cast<CMyTrackPopup*>(CWnd::FromHandle(GetCapture()));
    ASSERT_NE(popup, nullptr);
    RECT r;
    popup->GetWindowRect(&r);
    // Thumb at left + frame + (value - minimum) x scale, scale = 94 / 100.
    EXPECT_EQ(r.left + 3 + int(50 * 0.94 + 0.5), 250);
    // The owner's top, the control's bottom edge inside it, and a gap of 4.
    EXPECT_EQ(r.top, 200 + 46 + 4);
    EXPECT_EQ(r.bottom - r.top, 17);
    EXPECT_EQ(edit.PopupButton().GetState(), BST_PUSHED);
    // Opening freezes the text through a posted message, so this state cannot be checked before
    // pumping.
    pumpPosted(owner);
    EXPECT_TRUE(edit.TextFrozen());

    // At the scale of 0.94 pixels per unit, 94 is the far end of the range.
    popup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(94, 0));
    pumpPosted(owner);
    EXPECT_FLOAT_EQ(edit.Value(), 100.0f);
    EXPECT_EQ(textOf(edit.InnerEdit()), "50.0") << "the text stays while frozen";

    popup->SendMessage(WM_LBUTTONUP);
    pumpPosted(owner);
    EXPECT_FALSE(edit.TextFrozen());
    EXPECT_EQ(edit.PopupButton().GetState(), 0u);
    EXPECT_EQ(GetFocus(), edit.InnerEdit().GetSafeHwnd());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NumericEdit, RegisteredMessagesHandOutFloatBits)
{
    const NumericEditMessages& ids = NumericEditMessageIds();
    // The setters take whole numbers, and the negative minimum has to survive the trip through an
    // unsigned WPARAM.
    edit.SendMessage(ids.setRange, WPARAM(-5), 5);
    edit.SendMessage(ids.setPos, 0, 3);
    // The result is the bit pattern of a float, not a converted number, so it must be copied into
    // a float and not cast. The range comes back the same way through two pointers.
    const uint32_t bits = uint32_t(edit.SendMessage(ids.getPos));
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    EXPECT_FLOAT_EQ(value, 3.0f);
    uint32_t lo = 0, hi = 0;
    edit.SendMessage(ids.getRange, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    float minimum = 0, maximum = 0;
    std::memcpy(&minimum, &lo, sizeof minimum);
    std::memcpy(&maximum, &hi, sizeof maximum);
    EXPECT_FLOAT_EQ(minimum, -5.0f);
    EXPECT_FLOAT_EQ(maximum, 5.0f);
    edit.SendMessage(ids.setReadOnly, TRUE);
    EXPECT_EQ(edit.SendMessage(ids.getReadOnly), 1);
}

// The mouse column to drag to, counted from the control's left edge, and the value expected there.
struct Strip
{
    const char* name;
    bool logarithmic;
    int x;
    float value;
};

void PrintTo(const Strip& s, std::ostream* out) { *out << s.name; }

class NumericStrip : public ::testing::TestWithParam<Strip>
{
};

// A 200 x 40 control with the spin only: strip (0, 32, 183, 40), range 1 .. 100.
TEST_P(NumericStrip, DragSetsTheValueFromX)
{
    // The shared fixture has no slider strip and another size, so this test builds its own window
    // pair.
    NumericEditOwner owner;
    ASSERT_TRUE(owner.make());
    CNumericEdit edit;
    ASSERT_TRUE(edit.Create(NUMEDIT_SPIN | NUMEDIT_SLIDER | WS_VISIBLE, RECT{0, 0, 200, 40}, &owner, 7));
    EXPECT_EQ(edit.Strip().top, 32);
    EXPECT_EQ(edit.Strip().right, 183);
    edit.SetLogarithmic(GetParam().logarithmic);
    edit.SetNumberRange(1, 100);
    edit.SetNumber(1, 1, false);
    edit.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(0, 35));
    EXPECT_TRUE(edit.TextFrozen());
    EXPECT_EQ(GetCapture(), edit.GetSafeHwnd());
    edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(GetParam().x, 35));
    EXPECT_EQ(textOf(edit.InnerEdit()), "1.0") << "the text waits for the release";
    // The release lies below the control. The capture still brings it here, and just the column
    // matters.
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(GetParam().x, 90));
    EXPECT_FALSE(edit.TextFrozen());
    EXPECT_EQ(GetCapture(), nullptr);
    // Column 91 of 183 gives 1 + 91 x 99 / 183, about 50.23, on the linear scale and 100 to the
    // power 91/183, about 9.9, on the logarithmic one. Columns 500 and -20 stop at the ends, so
    // the column has to be read as a signed number.
    EXPECT_NEAR(edit.Value(), GetParam().value, 1e-3);
    EXPECT_EQ(textOf(edit.InnerEdit()), edit.Text());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, NumericStrip,
    ::testing::Values(Strip{"LinearMiddle", false, 183 / 2, float(1 + (183 / 2) * 99.0 / 183)},
                      Strip{"LinearBeyondTheRight", false, 500, 100.0f},
                      Strip{"LinearLeftOfTheStrip", false, -20, 1.0f},
                      Strip{"LogarithmicEnd", true, 183, 100.0f},
                      Strip{"LogarithmicHalfWay", true, 183 / 2, float(std::pow(100.0, (183 / 2) / 183.0))}),
    [](const ::testing::TestParamInfo<Strip>& info) { return std::string(info.param.name); });

TEST(NumericDefaults, RangeAndDigits)
{
    CNumericEdit edit;
    float minimum = 0, maximum = 0;
    edit.NumberRange(minimum, maximum);
    uint32_t lo = 0, hi = 0;
    // Comparing bits pins the exact floats that a new control starts with, before any window
    // exists; a tolerance would hide a small change.
    std::memcpy(&lo, &minimum, sizeof lo);
    std::memcpy(&hi, &maximum, sizeof hi);
    EXPECT_EQ(lo, 0x38D1B717u);
    EXPECT_EQ(hi, 0x42C7F53Fu);
    EXPECT_EQ(edit.Digits(), 1);
}

} // namespace
