/*
 * Checks how CInfoTip follows menu selections: where the tip appears, which text it shows and when
 * it hides. The fixture builds an owner window, the tip and a popup menu, then sets the menu's
 * origin and the status text through the mfcSet functions. A test passes a selection to
 * OnMenuSelect, as a window would on WM_MENUSELECT, and reads the outcome from the tooltip control
 * behind the tip's window handle. Status texts are global state, so whoever sets one must clear it
 * again.
 */
#include "infotip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr UINT kLoad = 32771;
constexpr UINT kAbout = 32772;

class Owner : public CWnd
{
public:
    // The expected coordinates in this file depend on this position: the left edge 200 and top
    // 100, plus the menu origin (0, 20), give the screen point (200, 120).
    BOOL make() { return CreateEx(0, "OwnerClass", "Options", WS_POPUP | WS_VISIBLE, 200, 100, 400, 300, nullptr, 0); }
};

// RECT has no comparison operator; an array can be compared and printed by the test macros.
std::array<LONG, 4> corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// An options window with a menu of two commands and a submenu; "Load" has a status text.
class InfoTip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The owner must exist first because the tip is created as its child. A failed assertion
        // here keeps the test body from running.
        ASSERT_TRUE(owner.make());
        ASSERT_TRUE(tip.Create(owner, nullptr, TTS_NOPREFIX));
        // The control is reached through its handle; the cast yields null if the window is not a
        // tooltip control.
        control = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(tip.GetSafeHwnd()));
        ASSERT_NE(control, nullptr);
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kLoad, "Load");
        // The submenu takes position 1, which pushes "About" to position 2. It belongs to the
        // outer menu, so DestroyMenu on that one destroys both.
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "Recent");
        AppendMenuA(menu, MF_STRING, kAbout, "About");
        mfcSetMenuOrigin(menu, 0, 20);
        mfcSetStringResource(kLoad, "Load option file");
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        mfcSetStringResource(kLoad, nullptr);
    }

    RECT tipRect() const
    {
        RECT r;
        control->GetWindowRect(&r);
        return r;
    }

    // Members are destroyed in reverse order, so the tip goes before the owner it refers to.
    Owner owner;
    CInfoTip tip;
    CToolTipCtrl* control = nullptr;
    HMENU menu = nullptr;
};

TEST_F(InfoTip, CreatesOneTrackingToolAtThreeHundredPixels)
{
    EXPECT_EQ(control->GetStyle(), TTS_NOPREFIX | WS_POPUP);
    EXPECT_EQ(control->GetParent(), &owner);
    ASSERT_EQ(control->Tools().size(), 1u);
    EXPECT_EQ(control->Tools()[0].flags, 0xA1u);
    EXPECT_EQ(control->Tools()[0].id, 1u);
    EXPECT_EQ(control->Tools()[0].window, owner.GetSafeHwnd());
    EXPECT_EQ(control->MaxTipWidth(), 300);
    EXPECT_FALSE(control->IsWindowVisible());
}

TEST_F(InfoTip, MenuCommandWithStatusTextShowsItBesideTheItem)
{
    // The tip is placed 10 pixels right of the item's right edge and 2 below its top: 350 + 10 =
    // 360 and 120 + 2 = 122.
    tip.OnMenuSelect(kLoad, MF_STRING, menu);
    // "Load" at position 0: (200, 120, 350, 140) on the screen.
    EXPECT_EQ(tipRect().left, 360);
    EXPECT_EQ(tipRect().top, 122);
    EXPECT_EQ(control->Lines(), std::vector<std::string>{"Load option file"});
    EXPECT_TRUE(control->IsWindowVisible());
    EXPECT_TRUE(control->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(tip.IsActive());
}

TEST_F(InfoTip, CommandWithoutStatusTextMovesTheTipAndKeepsItsText)
{
    tip.OnMenuSelect(kLoad, MF_STRING, menu);
    // Items are 20 pixels high, so position 2 starts at 120 + 2 * 20 = 160 and the tip at 162.
    // Without a text of its own the command leaves the previous one showing.
    tip.OnMenuSelect(kAbout, MF_STRING, menu);
    EXPECT_EQ(tipRect().left, 360);
    EXPECT_EQ(tipRect().top, 162) << "About sits at position 2";
    EXPECT_EQ(control->Lines(), std::vector<std::string>{"Load option file"});
    EXPECT_TRUE(control->IsWindowVisible());
}

// A selection that must hide the tip. With withMenu set, the first argument is the submenu's
// position 1, since a popup item is reported by position and not by command id.
struct Hiding
{
    const char* name;
    UINT flags;
    bool withMenu;
};

class InfoTipHides : public InfoTip, public ::testing::WithParamInterface<Hiding>
{
};

TEST_P(InfoTipHides, SubmenuOrClosedMenu)
{
    // A visible tip is needed first, otherwise the hidden state below would prove nothing.
    tip.OnMenuSelect(kLoad, MF_STRING, menu);
    const RECT before = tipRect();
    tip.OnMenuSelect(GetParam().withMenu ? 1 : 0, GetParam().flags, GetParam().withMenu ? menu : nullptr);
    EXPECT_FALSE(control->IsWindowVisible());
    EXPECT_FALSE(tip.IsActive());
    // 0xFFFF contains the MF_POPUP bit as well, so the position is compared in both cases.
    if (GetParam().flags & MF_POPUP) {
        EXPECT_EQ(corners(tipRect()), corners(before)) << "nothing else happens for a submenu";
    }
}

// Flags of 0xFFFF together with a null menu are how Windows reports that the menu was closed.
INSTANTIATE_TEST_SUITE_P(Menu, InfoTipHides,
                         ::testing::Values(Hiding{"Submenu", MF_POPUP | MF_STRING, true},
                                           Hiding{"Closed", 0xFFFF, false}),
                         [](const ::testing::TestParamInfo<Hiding>& info) { return std::string(info.param.name); });

TEST_F(InfoTip, LongStatusTextWrapsAtThreeHundredPixels)
{
    const std::string text = "Stores every setting of the camera in an option file that can be loaded later";
    mfcSetStringResource(kAbout, text.c_str());
    tip.OnMenuSelect(kAbout, MF_STRING, menu);
    // The text can be withdrawn at once because the tip already shows it; clearing it before the
    // checks keeps it from reaching another test.
    mfcSetStringResource(kAbout, nullptr);
    EXPECT_GT(control->Lines().size(), 1u);
    // The limit of 300 applies to the text, and the window may be up to 8 pixels wider.
    EXPECT_LE(tipRect().right - tipRect().left, 300 + 8);
}

TEST_F(InfoTip, StatusTextsStopAt255Characters)
{
    mfcSetStringResource(kAbout, std::string(300, 'x').c_str());
    tip.OnMenuSelect(kAbout, MF_STRING, menu);
    mfcSetStringResource(kAbout, nullptr);
    // The long word may be broken over several lines, so the lines are joined before counting.
    std::string shown;
    for (const std::string& line : control->Lines())
        shown += line;
    EXPECT_EQ(shown, std::string(255, 'x'));
}

TEST_F(InfoTip, TrackAtTitleAndActivate)
{
    tip.SetText("Row");
    tip.SetTitle("Caption");
    // The same offset as for menu items applies: (40, 60) puts the tip at (50, 62).
    tip.TrackAt(40, 60);
    tip.Activate(true);
    EXPECT_EQ(tipRect().left, 50);
    EXPECT_EQ(tipRect().top, 62);
    EXPECT_EQ(control->Title(), "Caption");
    EXPECT_EQ(control->TitleIcon(), TTI_INFO);
    tip.Activate(false);
    EXPECT_FALSE(control->IsWindowVisible());
}

// The calls must also work before Create, when there is no window to change; IsActive still
// follows Activate and the closing of a menu.
TEST(InfoTipWithoutWindow, OnlyTheActiveFlagFollows)
{
    CInfoTip tip;
    tip.SetText("x");
    tip.TrackAt(1, 2);
    tip.Activate(true);
    EXPECT_TRUE(tip.IsActive());
    tip.OnMenuSelect(0, 0xFFFF, nullptr);
    EXPECT_FALSE(tip.IsActive());
}

TEST(InfoTipOwner, TipGoesWithItsOwner)
{
    Owner owner;
    ASSERT_TRUE(owner.make());
    CInfoTip tip;
    ASSERT_TRUE(tip.Create(owner, nullptr, TTS_NOPREFIX));
    // The handle is kept in a variable because it is needed after the window has been destroyed.
    const HWND window = tip.GetSafeHwnd();
    owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
