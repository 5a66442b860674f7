// Resources, menus with state, the toolbar, modal dialogs and path shortening of the stand-in.
#include "afxwin.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kMenu = 7005;
constexpr UINT kBar = 7014;

class ResourceOwner : public CWnd
{
public:
    BOOL make() { return CreateEx(0, "ResourceOwner", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, 0); }
    // Plays the owner's part for toolbar tips and notes show and hide announcements. Tip requests
    // are answered here; everything else, including the noted messages, goes on to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTA) {
            // Static because the caller reads the text through lpszText after this function has
            // returned. Each answer overwrites the one before.
            static char text[32];
            snprintf(text, sizeof text, "tip %u", UINT(reinterpret_cast<NMHDR*>(lParam)->idFrom));
            reinterpret_cast<TOOLTIPTEXTA*>(lParam)->lpszText = text;
            return TRUE;
        }
        if (message == WM_SHOWWINDOW)
            shows.push_back(int(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> shows;
};

class Resources : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. The menus and toolbars that the tests load by
    // id depend on it.
    static void SetUpTestSuite()
    {
        mfcSetIconResource(7001, RGB(200, 0, 0), 'A');
        mfcSetIconResource(7002, RGB(0, 200, 0), 'B');
        // An entry with children is a pop-up, and one with neither id, text nor children is a
        // separator. File therefore holds three entries: Open, a separator and Quit.
        mfcRegisterMenuResource(kMenu, {{0, "File", 0, {{101, "Open", 0, {}}, {0, "", 0, {}}, {102, "Quit", 0, {}}}},
                                        {0, "View", 0, {{201, "Grid", MF_CHECKED, {}}, {202, "Zoom", MF_GRAYED, {}}}}});
        MfcToolBarResource bar;
        bar.buttonWidth = 45;
        bar.buttonHeight = 30;
        // Command 0 is a separator and uses up no image, so 101 pairs with icon 7001 and 201 with
        // 7002.
        bar.commands = {101, 0, 201};
        bar.images = {7001, 7002};
        mfcRegisterToolBarResource(kBar, bar);
    }
};

} // namespace

TEST_F(Resources, MenusLoadWithStateAndChangeByCommand)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    EXPECT_FALSE(BCMenu().LoadMenu(9999));
    ASSERT_TRUE(menu.LoadToolbar(kBar));
    EXPECT_EQ(mfcIconId(menu.ImageOf(101)), 7001u);
    EXPECT_EQ(mfcIconId(menu.ImageOf(201)), 7002u);
    // Quit is in the menu but not on the toolbar, so it has no image.
    EXPECT_EQ(menu.ImageOf(102), nullptr);

    EXPECT_EQ(menu.GetMenuState(201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(menu.GetMenuState(202, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // The answer is the state before the change, so it still says checked although the mark is
    // being removed.
    EXPECT_EQ(menu.CheckMenuItem(201, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(201, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_TRUE(menu.ModifyODMenu("Raster", 201));
    char text[16];
    GetMenuStringA(menu, 201, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Raster");

    // Removal by command reaches into the pop-ups; an unknown id changes nothing.
    EXPECT_TRUE(menu.DeleteMenu(102, MF_BYCOMMAND));
    EXPECT_FALSE(menu.DeleteMenu(999, MF_BYCOMMAND));
    // Open and the separator remain of the three entries; the failed removal of 999 took nothing.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 2);
    // All bits set is the answer for a command that is not in the menu, so it must not be tested
    // for single state flags.
    EXPECT_EQ(menu.GetMenuState(102, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(Resources, ChosenMenuItemsReachTheWindowUnlessGreyed)
{
    ResourceOwner owner;
    ASSERT_TRUE(owner.make());
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    ASSERT_TRUE(SetMenu(owner, menu));
    EXPECT_EQ(GetMenu(owner), menu.GetSafeHmenu());
    EXPECT_TRUE(mfcUserChooseMenuItem(owner, 101));
    EXPECT_FALSE(mfcUserChooseMenuItem(owner, 202));
    EXPECT_FALSE(mfcUserChooseMenuItem(owner, 999));
    // Locals are destroyed in reverse order, so the menu goes before its owner. Detaching it first
    // keeps the window from holding a handle to a destroyed menu.
    SetMenu(owner, nullptr);
}

TEST_F(Resources, ToolbarButtonsImagesStylesAndTips)
{
    ResourceOwner owner;
    ASSERT_TRUE(owner.make());
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS, RECT{}, kBar));
    EXPECT_FALSE(bar.LoadToolBar(9999));
    ASSERT_TRUE(bar.LoadToolBar(kBar));
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetButtonStyle(1), UINT(TBBS_SEPARATOR));
    // Indexes count the separator too, so the second command sits at 2.
    EXPECT_EQ(bar.CommandToIndex(201), 2);
    // The separator between the two buttons is 8 wide.
    EXPECT_EQ(bar.ItemRect(2).left, bar.ItemRect(0).right + 8);

    CImageList* images = bar.GetToolBarCtrl().GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->ImageSize().cx, 45);
    EXPECT_TRUE(images->Replace(0, static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(7002), IMAGE_ICON, 45, 30, 0))));
    // The list holds two images, so index 5 is out of range and must be refused.
    EXPECT_FALSE(images->Replace(5, images->Icon(0)));
    EXPECT_EQ(mfcIconId(images->Icon(0)), 7002u);
    EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCEA(7999), IMAGE_ICON, 45, 30, 0), nullptr);

    const RECT second = bar.ItemRect(2);
    // One pixel inside the button. Hovering makes the bar ask its owner for the text, and the
    // owner builds it from the command id.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 1, second.top + 1));
    EXPECT_EQ(bar.ToolTipText(), "tip 201");
    bar.SetButtonStyle(2, TBBS_DISABLED);
    EXPECT_EQ(bar.GetButtonStyle(2), UINT(TBBS_DISABLED));
}

TEST_F(Resources, ModalDialogsRunUntilEndedAndShowingIsAnnounced)
{
    mfcRegisterDialogTemplate({7047, "Box", 100, 50, 0, "Arial"});
    ResourceOwner owner;
    ASSERT_TRUE(owner.make());
    owner.ShowWindow(SW_HIDE);
    owner.ShowWindow(SW_HIDE);
    owner.ShowWindow(SW_SHOW);
    // Three calls but two entries: hiding an already hidden window announces nothing, and neither
    // does creating the window visible.
    EXPECT_EQ(owner.shows, (std::vector<int>{0, 1}));

    CDialog box(7047, &owner);
    std::string title;
    // Must be set up before DoModal, which does not return until the dialog ends. The callback
    // ends it from inside the modal loop, after copying the title while the window still exists.
    mfcUserLook([&](CWnd* window) {
        char text[16];
        window->GetWindowText(text, sizeof text);
        title = text;
        static_cast<CDialog*>(window)->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(box.DoModal(), IDCANCEL);
    EXPECT_EQ(title, "Box");
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
    // Without a registered template the dialog cannot open, and DoModal reports -1 at once.
    EXPECT_EQ(CDialog(9999, &owner).DoModal(), -1);
}

TEST(MessageBoxes, AnswersComeFromTheQueueThenOk)
{
    win32QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Test", MB_YESNO), IDNO);
    // The one queued answer is used up, so the default IDOK comes back even though these buttons
    // offer no OK.
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Test", MB_YESNO), IDOK);
    win32ClearMessageBoxes();
}

TEST(PathCompact, FitsTheWidthKeepingTheFileName)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Three situations: a path that fits and stays as it is, one that loses its middle folders but
    // keeps the file name, and one whose name alone may exceed the width, where only the resulting
    // width is checked.
    const struct
    {
        const char* path;
        UINT width;
    } cases[] = {{"/a/b.ini", 200}, {"/very/long/folder/names/that/never/fit/settings.ini", 150},
                 {"/x/averyveryveryverylongfilename.ini", 40}};
    for (const auto& c : cases) {
        // The path is shortened in place, so each case works on a writable copy.
        char path[128];
        snprintf(path, sizeof path, "%s", c.path);
        ASSERT_TRUE(PathCompactPathA(dc, path, c.width));
        SIZE extent{};
        // Measures with the same DC, and so the same font, that the shortening used; otherwise the
        // widths could not be compared.
        GetTextExtentPoint32A(dc, path, int(strlen(path)), &extent);
        EXPECT_LE(extent.cx, int(c.width)) << path;
        if (std::string(c.path) == "/a/b.ini") {
            EXPECT_STREQ(path, "/a/b.ini");
        } else if (c.width == 150) {
            EXPECT_NE(std::string(path).find(".../settings.ini"), std::string::npos) << path;
        }
    }
    DeleteDC(dc);
}
