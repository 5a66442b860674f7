/*
 * Tests windows and their child controls, combo boxes, scroll ranges, dialogs from templates and
 * the tray icon record. Box is the shared fixture: a popup that builds its controls while it is
 * being created and destroys itself on its Ok command. Scripted clicks and keys are queued first
 * and take effect when a test runs its message loop. Some hooks hold state for the whole process,
 * so the metric test restores its value and the tray test clears the record before it starts.
 */
#include "afxwin.h"
#include "win32thread.h"

#include <gtest/gtest.h>

namespace {

// A popup with a button, a label and a combo box, built in WM_CREATE like the toolkit's boxes.
class Box : public CDialog
{
public:
    // Has to be set before make(), because OnCreate reads it while it builds the combo box.
    DWORD comboStyle = CBS_DROPDOWN;
    CButton ok;
    CStatic label;
    CComboBox field;
    std::vector<int> commands;

    BOOL make()
    {
        return CreateEx(WS_EX_TOPMOST, "BoxClass", "Box", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 320, 120,
                        GetDesktopWindow(), 0);
    }

protected:
    // The children exist by the time make() returns. They are created in the order combo box,
    // button, label, and the first failure ends the chain; the -1 then fails the creation of the
    // whole box.
    int OnCreate(CREATESTRUCTA* create) override
    {
        if (CWnd::OnCreate(create) == -1)
            return -1;
        RECT c;
        GetClientRect(&c);
        // The rectangle reaches 128 pixels below the client area because a combo box's height
        // includes its drop-down list.
        if (!field.Create(WS_CHILD | WS_VISIBLE | comboStyle, RECT{0, c.bottom - 48, c.right, c.bottom + 128}, this, 0)
            || !ok.Create("Ok", WS_CHILD | WS_VISIBLE, RECT{c.right - 64, c.bottom - 22, c.right, c.bottom}, this, 1025)
            || !label.Create("Prompt", WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{0, 0, c.right, c.bottom - 48}, this,
                             1027))
            return -1;
        return 0;
    }
    // The command is logged before anything else, so the one that destroys the box is in the list
    // too. After DestroyWindow the handler returns at once, as there is no window left for the
    // base class to work on.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == 1025) {
            DestroyWindow();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

void runUntilGone(CWnd& w)
{
    MSG message;
    // IsWindow comes first: once the box is gone, GetMessageA could wait for a message that never
    // arrives.
    while (IsWindow(w.m_hWnd) && GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        // Checked after the dispatch, so the window handles the key before it is destroyed.
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
            w.DestroyWindow();
    }
}

} // namespace

TEST(MfcWindows, ChildrenAreFoundByIdAndDieWithTheirParent)
{
    Box box;
    ASSERT_TRUE(box.make());
    RECT r, c;
    box.GetWindowRect(&r);
    box.GetClientRect(&c);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(c.right, 320 - 6);
    // The frame takes 6 pixels in both directions and the height loses 23 more: the client area is
    // 314 by 91.
    EXPECT_EQ(c.bottom, 120 - 23 - 6);
    EXPECT_EQ(box.GetDlgItem(1025), &box.ok);
    EXPECT_EQ(box.GetDlgItem(1027), &box.label);
    EXPECT_EQ(box.ok.GetParent(), &box);
    EXPECT_EQ(box.GetParent(), nullptr); // the desktop is no parent object
    EXPECT_EQ(CWnd::FromHandle(box.field.m_hWnd), &box.field);
    CString text;
    box.ok.GetWindowText(text);
    EXPECT_STREQ(text, "Ok");

    box.CenterWindow();
    box.GetWindowRect(&r);
    // On a screen of 1920 by 1080 the box lands at (800, 480).
    EXPECT_EQ(r.left, (1920 - 320) / 2);
    EXPECT_EQ(r.top, (1080 - 120) / 2);

    // Copied first, because destruction clears m_hWnd in the member objects.
    const HWND button = box.ok.m_hWnd;
    EXPECT_TRUE(box.DestroyWindow());
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(box.ok.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(button), nullptr);
}

TEST(MfcWindows, FailingCreationHookFailsTheNamedClassOnly)
{
    mfcFailNextCreate("COMBOBOX");
    Box box;
    EXPECT_FALSE(box.make()); // the child fails, so WM_CREATE answers -1
    EXPECT_EQ(box.m_hWnd, nullptr);
    // The combo box is the first child, so the button was never created.
    EXPECT_EQ(box.ok.m_hWnd, nullptr);
    EXPECT_TRUE(box.make()); // the hook fired once
}

TEST(MfcWindows, GetWindowTextCopiesAtMostSizeMinusOne)
{
    Box box;
    ASSERT_TRUE(box.make());
    box.field.SetWindowText("123456789");
    char buffer[6] = "xxxxx";
    // The size passed counts the terminator, so 4 gives three characters, although the buffer
    // itself is larger.
    EXPECT_EQ(box.field.GetWindowText(buffer, 4), 3);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(box.field.GetWindowTextLength(), 9);
}

// typed goes to the control with id 0, and expected is its text when Escape arrives. name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct ComboCase
{
    const char* name;
    DWORD style;
    const char* typed;
    const char* expected;
};

class MfcComboText : public testing::TestWithParam<ComboCase>
{
};

TEST(MfcWindows, ScriptedClickReachesTheParentOnlyWhenTheLoopIsIdle)
{
    Box box;
    ASSERT_TRUE(box.make());
    box.PostMessage(WM_COMMAND, 77);
    // Nothing is clicked yet: the step stays pending until the message loop runs.
    mfcUserClick(1025);
    EXPECT_EQ(mfcUserPending(), 1);
    runUntilGone(box);
    EXPECT_EQ(mfcUserPending(), 0);
    // The posted command came first: the click waited for an empty queue.
    EXPECT_EQ(box.commands, (std::vector<int>{77, 1025}));
}

TEST_P(MfcComboText, TextAfterTyping)
{
    Box box;
    box.comboStyle = GetParam().style;
    ASSERT_TRUE(box.make());
    box.field.AddString("alpha");
    box.field.AddString("beta");
    // Selects "beta", so typing that matches no item has a known text to leave in place.
    box.field.SetCurSel(1);
    mfcUserType(0, GetParam().typed);
    // Queued after the text, so the loop meets Escape when the typing is done.
    mfcUserKey(VK_ESCAPE);
    std::string seen;
    MSG message;
    while (IsWindow(box.m_hWnd) && GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
        // The text is read before DestroyWindow, since the control goes with the box.
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            CString text;
            box.field.GetWindowText(text);
            seen = text.str();
            box.DestroyWindow();
        }
    }
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, MfcComboText,
                         testing::Values(ComboCase{"EditTakesAnyText", CBS_DROPDOWN, "gamma", "gamma"},
                                         ComboCase{"ListChoosesByPrefix", CBS_DROPDOWNLIST, "al", "alpha"},
                                         ComboCase{"ListIgnoresUnknown", CBS_DROPDOWNLIST, "gamma", "beta"}),
                         [](const testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

TEST(MfcWindows, ComboDeletesAndKeepsItsSelectionInStep)
{
    Box box;
    ASSERT_TRUE(box.make());
    for (const char* item : {"a", "b", "c"})
        box.field.AddString(item);
    box.field.SetCurSel(2);
    // DeleteString returns the number of items left. The selection follows its item: "c" moves
    // from index 2 to 1 when "a" goes, and deleting "c" itself leaves no selection.
    EXPECT_EQ(box.field.DeleteString(0), 2);
    EXPECT_EQ(box.field.GetCurSel(), 1);
    EXPECT_EQ(box.field.DeleteString(1), 1);
    EXPECT_EQ(box.field.GetCurSel(), CB_ERR);
    EXPECT_EQ(box.field.DeleteString(5), CB_ERR);
    EXPECT_EQ(box.field.SetItemHeight(0, 16), 0);
    EXPECT_EQ(box.field.GetItemHeight(0), 16);
    EXPECT_EQ(box.field.SetTopIndex(0), 0);
    // Only "b" is left, so index 3 is out of range.
    EXPECT_EQ(box.field.SetTopIndex(3), CB_ERR);
    CString text;
    box.field.GetLBText(0, text);
    EXPECT_STREQ(text, "b");
}

TEST(MfcWindows, ScrollRangeClampsThePosition)
{
    Box box;
    ASSERT_TRUE(box.make());
    box.SetScrollRange(SB_HORZ, 0, 40);
    // Returns the previous position, 0, while the new one is cut from 55 to 40.
    EXPECT_EQ(box.SetScrollPos(SB_HORZ, 55), 0);
    EXPECT_EQ(box.GetScrollPos(SB_HORZ), 40);
    // Narrowing the range also moves a position that now lies outside it, here from 40 to 10.
    box.SetScrollRange(SB_HORZ, 0, 10);
    EXPECT_EQ(box.GetScrollPos(SB_HORZ), 10);
    // Start at -1 so that the zeros below prove that the call wrote them.
    int low = -1, high = -1;
    box.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    mfcSetSystemMetric(SM_CXVSCROLL, 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
    mfcSetSystemMetric(SM_CXVSCROLL, 17);
}

TEST(MfcWindows, DialogFromTemplateRunsInitDialogAndMapsEnterAndEscape)
{
    struct Options : CDialog
    {
        int inits = 0, oks = 0;
        // Returns the running count, which is nonzero and shows whether the hook ran more than
        // once.
        BOOL OnInitDialog() override { return ++inits; }
        // Doesn't call the base, so Enter is counted and the dialog stays visible.
        void OnOK() override { ++oks; }
    } dialog;
    EXPECT_FALSE(dialog.Create(9999)); // no such template
    mfcRegisterDialogTemplate({6002, "USB 3.0 Camera", 279, 389, WS_VISIBLE | DS_CENTER, "Arial"});
    ASSERT_TRUE(dialog.Create(6002));
    EXPECT_EQ(dialog.inits, 1);
    CString title;
    dialog.GetWindowText(title);
    EXPECT_STREQ(title, "USB 3.0 Camera");
    RECT r;
    dialog.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, mfcDialogUnitsX(279));
    // DS_CENTER puts the dialog in the middle of the 1920-pixel screen, after its width is
    // converted from dialog units to pixels.
    EXPECT_EQ(r.left, (1920 - mfcDialogUnitsX(279)) / 2);

    MSG enter{dialog.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&enter));
    EXPECT_EQ(dialog.oks, 1);
    EXPECT_TRUE(dialog.IsWindowVisible());
    MSG escape{dialog.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&escape));
    EXPECT_FALSE(dialog.IsWindowVisible()); // the base cancel hides a modeless dialog
    EXPECT_EQ(dialog.DialogResult(), IDCANCEL);
}

TEST(MfcWindows, TrayRecorderKeepsIconsByWindowAndId)
{
    mfcClearTray();
    NOTIFYICONDATAA data{};
    data.cbSize = kNotifyIconDataSize;
    data.hWnd = reinterpret_cast<HWND>(8);
    data.uID = 3;
    // Deleting and modifying need an icon that was added; adding needs a window and id not yet in
    // use.
    EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &data));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &data));
    EXPECT_TRUE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &data));
    EXPECT_EQ(mfcTrayIconCount(), 1);
    EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
    EXPECT_EQ(mfcTrayIconCount(), 0);
    const auto calls = mfcTrayCalls();
    // Refused calls are recorded as well: of the five, the successful add is the third, at index
    // 2.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].message, NIM_ADD);
    EXPECT_EQ(calls[2].data.cbSize, 508u);
    static_assert(sizeof(NOTIFYICONDATAA::szTip) == 128, "the tip field keeps 128 bytes");
}
