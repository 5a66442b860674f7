/*
 * Tests popup menus, string resources and the tracking tooltip through the Win32 calls a program
 * would use. The tooltip tests create an owner, then the tip by its class name, add a tool, drive
 * it with TTM messages and read the result from the control object behind the handle. The tool is
 * added first, since the later text and activation messages name it through the same TOOLINFOA.
 */
#include "afxwin.h"
#include "mfctooltip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

class TooltipOwner : public CWnd
{
public:
    BOOL make() { return CreateEx(0, "OwnerClass", "Owner", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, 0); }
};

// Gives null for a handle without an object and for a window of another type, so the tests assert
// on the result before using it.
CToolTipCtrl* tipOf(HWND window) { return dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(window)); }

// The struct holds the caller's pointer, so the text buffer has to outlive the messages sent with
// it. The id is fixed, so two infos for one owner name the same tool.
TOOLINFOA toolInfo(HWND owner, char* text)
{
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = owner;
    info.uId = 1;
    info.lpszText = text;
    return info;
}

LPARAM ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

TEST(MfcMenus, ItemsIdsTextsAndFixedLayout)
{
    TooltipOwner owner;
    ASSERT_TRUE(owner.make());
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 101, "Load"));
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
    // A menu can't be its own submenu; the refused item isn't added and the count stays at 3.
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), "Self"));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), 101u);
    // A popup item has no command id and index 7 has no item: both give -1 as an unsigned value.
    EXPECT_EQ(GetMenuItemID(menu, 2), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(menu, 7), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(menu, 2), sub);
    // Room for two characters and the terminator, so "More" is cut to "Mo" and the returned length
    // is 2.
    char text[3];
    EXPECT_EQ(GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION), 2);
    EXPECT_STREQ(text, "Mo");
    EXPECT_EQ(GetMenuStringA(menu, 101, text, sizeof text, MF_BYCOMMAND), 2);
    EXPECT_STREQ(text, "Lo");

    RECT r{};
    ASSERT_TRUE(GetMenuItemRect(owner, menu, 2, &r));
    // The owner's corner is at (100, 50) and a row is 150 by 20 pixels. The separator takes a full
    // row, so item 2 starts at 50 + 2 * 20 = 90.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{100, 90, 250, 110}));
    mfcSetMenuOrigin(menu, 10, 30);
    ASSERT_TRUE(GetMenuItemRect(owner, menu, 0, &r));
    // The menu origin is relative to the owner: 100 + 10 = 110 and 50 + 30 = 80.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{110, 80, 260, 100}));
    EXPECT_FALSE(GetMenuItemRect(owner, menu, 3, &r));

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "submenus go with their menu";
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST(MfcStrings, LoadStringCutsToTheBuffer)
{
    mfcSetStringResource(7, "Load option file");
    char buffer[5];
    EXPECT_EQ(LoadStringA(nullptr, 7, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Load");
    // A null text removes the resource; loading it then returns 0 and empties the buffer.
    mfcSetStringResource(7, nullptr);
    EXPECT_EQ(LoadStringA(nullptr, 7, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(MfcToolTip, CreateWindowExMakesATrackingTipOwnedByItsWindow)
{
    TooltipOwner owner;
    ASSERT_TRUE(owner.make());
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_NOPREFIX | WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    CToolTipCtrl* control = tipOf(tip);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetStyle(), TTS_NOPREFIX | WS_POPUP);

    char empty[] = "";
    TOOLINFOA info = toolInfo(owner, empty);
    EXPECT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, ptr(&info)));
    EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, ptr(&info))) << "one tool per window and id";
    // The answer is the previous maximum width, -1 when none was set.
    EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
    char text[] = "Load option file";
    info.lpszText = text;
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, ptr(&info));
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, ptr(&info));
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(260, 92));
    EXPECT_TRUE(control->IsWindowVisible());
    // Expected width is 16 * 8 + 2 * 4 = 136, from 260 to 396; expected height is 16 + 2 * 4 = 24,
    // from 92 to 116.
    RECT r;
    control->GetWindowRect(&r);
    // Sixteen 8-pixel characters and a 4-pixel margin around.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{260, 92, 396, 116}));

    // The flags make the call ignore the four zeros: only the stacking order changes, and the
    // rectangle has to stay as it was.
    SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(control->GetExStyle() & WS_EX_TOPMOST);
    control->GetWindowRect(&r);
    EXPECT_EQ(r.left, 260);
    EXPECT_EQ(r.right, 396);

    SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, ptr(&info));
    EXPECT_FALSE(control->IsWindowVisible());
    owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(CWnd::FromHandle(tip), nullptr);
}

TEST(MfcToolTip, WrapsAtTheMaximumWidthAndShowsTheTitle)
{
    TooltipOwner owner;
    ASSERT_TRUE(owner.make());
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    char text[] = "Every word of this status text is short but the text is wider than the limit\nnext";
    TOOLINFOA info = toolInfo(owner, text);
    SendMessageA(tip, TTM_ADDTOOLA, 0, ptr(&info));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, ptr(&info));
    CToolTipCtrl* control = tipOf(tip);
    ASSERT_NE(control, nullptr);
    // The first line has 33 characters and " short" would make it 39; the second has 36 and "
    // limit" would make it 42. The newline in the text starts a new line at any width.
    const std::vector<std::string> lines = control->Lines();
    // 8-pixel characters: at most 37 to a line.
    EXPECT_EQ(lines, (std::vector<std::string>{"Every word of this status text is",
                                               "short but the text is wider than the", "limit", "next"}));
    RECT r;
    control->GetWindowRect(&r);
    EXPECT_LE(r.right - r.left, 300 + 8);
    EXPECT_EQ(r.bottom - r.top, 4 * 16 + 8);

    SendMessageA(tip, TTM_SETTITLEA, TTI_INFO, reinterpret_cast<LPARAM>("Title"));
    EXPECT_EQ(control->Title(), "Title");
    EXPECT_EQ(control->TitleIcon(), TTI_INFO);
    control->GetWindowRect(&r);
    // The title adds a fifth line and 4 more pixels: 80 + 4 + 8 = 92.
    EXPECT_EQ(r.bottom - r.top, 5 * 16 + 4 + 8);
}

} // namespace
