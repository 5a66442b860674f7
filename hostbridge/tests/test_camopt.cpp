// The options window as the wrapper thread runs it over the fake SDK: the test thread sends it
// messages (handled in the wrapper thread) and reads the windows' state between them.
#include "camopt.h"
#include "wrapperfixture.h"

#include "win32clock.h"

#include <cstring>

namespace {

// Tests reach the options window through opt, which open() sets to the window of the current
// wrapper. Tests that loop delete the wrapper and call open() again, so a reference from an
// earlier round must not be used after DeleteWrapper(). Option files have to be written before
// open(), since the wrapper gets their path when it is created.
class CamOpt : public WrapperFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because folder, from which the settings path is built, comes from
        // it. The MFC application object belongs to the process, so it is initialised just when no
        // earlier test has done so.
        WrapperFixture::SetUp();
        // The profile the window keeps its placement in.
        if (!AfxGetApp())
            AfxWinInit(nullptr, nullptr, nullptr, 0);
        win32ClearMessageBoxes();
        settings = folder + "/Opt.ini";
        writeOptions(0);
    }
    void TearDown() override
    {
        WrapperFixture::TearDown();
        win32SetManualClock(false);
        mfcSetSystemMetric(SM_CXSCREEN, 1920);
    }
    // Without a "Camera" row no camera opens; with it the fake's camera opens and goes live.
    void writeOptions(int debug, bool camera = false) { writeDeviceOptions(settings, "", debug, camera); }
    CCamOpt& open(int bits = 24)
    {
        create(settings, 160, 120, bits);
        opt = wrap.Options();
        EXPECT_NE(opt, nullptr);
        return *opt;
    }
    // SendMessage returns after the handler has run in the window's thread, so a test can check
    // the result on the next line without waiting. What the handler merely starts, such as a
    // capture or live pictures, still needs eventually().
    LRESULT command(UINT id) { return opt->SendMessage(WM_COMMAND, id); }
    bool timerSet(UINT_PTR id) { return win32TimerInfo(opt->GetSafeHwnd(), id, nullptr, nullptr); }
    static RECT rectOf(const CWnd& window)
    {
        RECT r;
        window.GetWindowRect(&r);
        return r;
    }
    static bool sameRect(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    // GetMenuState gives 0xFFFFFFFF for a command the menu doesn't hold, and that value has the
    // MF_CHECKED bit set too, so the id must be one that is in the menu.
    bool menuChecked(UINT id) { return (GetMenuState(opt->Menu(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    UINT toolIcon(int image) { return mfcIconId(opt->ToolBar().GetToolBarCtrl().GetImageList()->Icon(image)); }
    // Builds a 16-byte report with one byte per axis at offsets 2, 4, 6 and 8 and the button word
    // low byte first. 0x0280 becomes 0x80 at offset 10 and 0x02 at offset 11, which the log shows
    // as BU=640. The axis at offset 6 stays at its centre, 0x80.
    void joystick(WORD buttons, BYTE x1 = 0x80, BYTE y1 = 0x80, BYTE y2 = 0x80)
    {
        std::vector<uint8_t> report(16, 0);
        report[2] = x1;
        report[4] = y1;
        report[6] = 0x80;
        report[8] = y2;
        report[10] = BYTE(buttons);
        report[11] = BYTE(buttons >> 8);
        mfcInjectGamePadReport(report);
    }
    size_t count(const std::string& text) { return countIn(log(), text); }
    static size_t countIn(const std::string& all, const std::string& text)
    {
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
    void storePlacement(const std::vector<BYTE>& bytes)
    {
        AfxGetApp()->WriteProfileBinary("HostBridge", "VltCamOptDlg", bytes.data(), UINT(bytes.size()));
    }

    std::string settings;
    CCamOpt* opt = nullptr;
};

// A placement as Win32 lays it out takes 44 bytes: three 4-byte fields, two points of 8 and a
// rectangle of 16. The width is the 578 the window is fixed to.
WINDOWPLACEMENT placementAt(int left, int top)
{
    WINDOWPLACEMENT p{};
    p.length = sizeof p;
    p.showCmd = SW_SHOW;
    p.rcNormalPosition = RECT{left, top, left + 578, top + 500};
    return p;
}

// A size below 44 cuts the structure short, and a larger one leaves zeros behind it. The min keeps
// memcpy inside both the structure and the vector.
std::vector<BYTE> bytesOf(const WINDOWPLACEMENT& p, size_t size)
{
    std::vector<BYTE> bytes(size, 0);
    memcpy(bytes.data(), &p, std::min(size, sizeof p));
    return bytes;
}

} // namespace

TEST_F(CamOpt, LaysOutToolbarTreeAndStatusBarWithinItsTrackSizes)
{
    CCamOpt& o = open();
    char title[64];
    o.GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "USB 3.0 Camera");
    // Sending WM_SIZE hands over a client area directly, without resizing the frame. Of the 700
    // rows the toolbar takes 42, the tree begins at 74 and the status bar takes the last 28, which
    // leaves 700 - 74 - 28 = 598 for the tree.
    o.SendMessage(WM_SIZE, 0, MAKELPARAM(578, 700));
    EXPECT_TRUE(sameRect(rectOf(o.ToolBar()), RECT{0, 0, 578, 42}));
    EXPECT_TRUE(sameRect(rectOf(o.Tree()), RECT{0, 74, 578, 74 + 598}));
    EXPECT_TRUE(sameRect(rectOf(*o.StatusBar()), RECT{0, 672, 578, 700}));

    CCJStatusBar& bar = *o.StatusBar();
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, 98);
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(bar.PaneControl(0), &o.CaptionBar());
    EXPECT_STREQ(static_cast<LPCSTR>(o.CaptionBar().Text()), "HostBridge");
    const std::string path = static_cast<LPCSTR>(bar.GetPaneText(1));
    EXPECT_EQ(path.substr(path.size() - 7), "Opt.ini");

    MINMAXINFO info{};
    o.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 578);
    EXPECT_EQ(info.ptMinTrackSize.y, 338);
    EXPECT_EQ(info.ptMaxTrackSize.x, 578);
    EXPECT_EQ(info.ptMaxTrackSize.y, 854);
    o.MoveWindow(100, 100, 578, 500);
    // Maximizing keeps the width, 1868 - 1290 = 578, and uses the whole screen height of 1080,
    // past the 854 allowed for dragging. The move before it makes sure the window isn't there
    // already.
    o.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(sameRect(rectOf(o), RECT{1290, 0, 1868, 1080}));

    // Enter and Escape as commands never close it.
    o.ShowWindow(SW_SHOW);
    command(IDOK);
    EXPECT_TRUE(o.IsWindowVisible());
}

TEST_F(CamOpt, StoredPlacementsApplyOnlyWhenWholeAndOnTheScreen)
{
    // Ten bytes are too few for the structure, 44 fit exactly, and extra bytes do no harm. A
    // corner at 1920, 1080 lies outside the screen both ways and is refused, while 1920, 100 is
    // off to the right alone and still applies.
    const struct
    {
        std::vector<BYTE> bytes;
        bool applied;
    } cases[] = {
        {{}, false},
        {bytesOf(placementAt(300, 200), 10), false},
        {bytesOf(placementAt(300, 200), 44), true},
        {bytesOf(placementAt(300, 200), 100), true},
        {bytesOf(placementAt(1920, 1080), 44), false},
        {bytesOf(placementAt(1920, 100), 44), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes.size() << " bytes");
        storePlacement(c.bytes);
        CCamOpt& o = open();
        // The valid placements use 200 or 100 as their top, so either value shows that the stored
        // one was taken. The window reads the profile while it opens, hence the store before
        // open() and a new wrapper for each case.
        EXPECT_EQ(rectOf(o).top == 200 || rectOf(o).top == 100, c.applied);
        wrap.DeleteWrapper();
    }
}

TEST_F(CamOpt, MenusLeaveStartAndCaptureToTheToolbar)
{
    CCamOpt& o = open();
    HMENU bar = o.Menu();
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    const char* popups[] = {"File", "Camera", "Help"};
    for (int i = 0; i < 3; ++i) {
        char text[32];
        GetMenuStringA(bar, UINT(i), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, popups[i]);
    }
    EXPECT_EQ(GetMenuState(bar, CCamOpt::ID_START_STOP, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(bar, CCamOpt::ID_CAPTURE, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_TRUE(menuChecked(CCamOpt::ID_SHOW_PREVIEW));
    EXPECT_NE(o.Menu().ImageOf(CCamOpt::ID_FILE_SAVE), nullptr);

    const UINT buttons[] = {CCamOpt::ID_FILE_SAVE,   CCamOpt::ID_GRAY_COLOR,   CCamOpt::ID_START_STOP,
                            CCamOpt::ID_CAPTURE,     CCamOpt::ID_SET_DEFAULTS, CCamOpt::ID_GET_DEFAULTS,
                            CCamOpt::ID_MAGNIFIER,   CCamOpt::ID_SAVE_IMAGE_AS, CCamOpt::ID_GREY_BALANCE};
    ASSERT_EQ(o.ToolBar().GetCount(), 17);
    // Nine buttons with one entry between neighbours give 17 entries, so button i is at 2 * i.
    // Capture, the fourth button, is therefore item 6 further down.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(o.ToolBar().GetItemID(2 * i), buttons[i]);
    EXPECT_EQ(toolIcon(1), 6049u); // colour look after the start

    // The menu's status texts in the info tip, the toolbar's in its tool tips.
    HMENU file = GetSubMenu(bar, 0);
    mfcUserHighlightMenuItem(o.GetSafeHwnd(), file, 0);
    auto* tip = static_cast<CToolTipCtrl*>(CWnd::FromHandle(o.InfoTip().GetSafeHwnd()));
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(tip->Lines().empty());
    EXPECT_EQ(tip->Lines()[0], "Load option file");
    RECT item;
    GetMenuItemRect(o.GetSafeHwnd(), file, 0, &item);
    EXPECT_EQ(rectOf(*tip).left, item.right + 10);
    EXPECT_EQ(rectOf(*tip).top, item.top + 2);
    mfcUserHighlightMenuItem(o.GetSafeHwnd(), GetSubMenu(bar, 2), 0);
    EXPECT_EQ(tip->Lines()[0], "Load option file");
    mfcUserCloseMenu(o.GetSafeHwnd());
    EXPECT_FALSE(o.InfoTip().IsActive());

    const RECT capture = o.ToolBar().ItemRect(6);
    o.ToolBar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(capture.left + 2, capture.top + 2));
    EXPECT_EQ(o.ToolBar().ToolTipText(), "Capture a single image with pre selected capture reesolution");
}

TEST_F(CamOpt, ShowPreviewOpensAndClosesThePreview)
{
    const struct
    {
        int bits;
        bool colour;
    } cases[] = {{24, true}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        CCamOpt& o = open(c.bits);
        command(CCamOpt::ID_SHOW_PREVIEW);
        ASSERT_NE(o.Preview().GetSafeHwnd(), nullptr);
        EXPECT_TRUE(o.Preview().IsWindowVisible());
        EXPECT_TRUE(sameRect(o.Preview().FrameRect(), RECT{0, 0, 160, 120}));
        EXPECT_TRUE(timerSet(CCamOpt::kPreviewTimer));
        // With 8 bits the preview is open and its timer runs although PreviewWanted() and the menu
        // mark say no. The next command still closes it and the third opens it, so the toggle has
        // to go by the window and not by that flag.
        EXPECT_EQ(o.PreviewWanted(), c.colour);
        EXPECT_EQ(menuChecked(CCamOpt::ID_SHOW_PREVIEW), c.colour);
        const int grey = o.ToolBar().CommandToIndex(CCamOpt::ID_GREY_BALANCE);
        EXPECT_EQ((o.ToolBar().GetButtonStyle(grey) & TBBS_DISABLED) == 0, c.colour);

        command(CCamOpt::ID_SHOW_PREVIEW);
        EXPECT_EQ(o.Preview().GetSafeHwnd(), nullptr);
        EXPECT_FALSE(o.PreviewWanted());
        EXPECT_FALSE(menuChecked(CCamOpt::ID_SHOW_PREVIEW));
        EXPECT_FALSE(timerSet(CCamOpt::kPreviewTimer));
        EXPECT_NE(o.ToolBar().GetButtonStyle(grey) & TBBS_DISABLED, 0u);
        // A third time opens it again.
        command(CCamOpt::ID_SHOW_PREVIEW);
        ASSERT_NE(o.Preview().GetSafeHwnd(), nullptr);
        EXPECT_TRUE(o.Preview().IsWindowVisible());
        wrap.DeleteWrapper();
    }
}

TEST_F(CamOpt, TheMagnifierTogglesItsIconAndMenuTextAndOpensThePreview)
{
    CCamOpt& o = open();
    ASSERT_EQ(o.Preview().GetSafeHwnd(), nullptr);
    command(CCamOpt::ID_MAGNIFIER);
    EXPECT_EQ(o.Preview().m_bMagnifier, 1);
    EXPECT_EQ(toolIcon(6), 6043u);
    char text[64];
    GetMenuStringA(o.Menu(), CCamOpt::ID_MAGNIFIER, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Deactivate magnifier");
    // The preview may open after the command has returned, so this is polled, while the flag, icon
    // and menu text must be right at once. The menu text names what the next click does.
    EXPECT_TRUE(eventually([&] { return o.Preview().GetSafeHwnd() && o.Preview().IsWindowVisible(); }));
    command(CCamOpt::ID_MAGNIFIER);
    EXPECT_EQ(o.Preview().m_bMagnifier, 0);
    EXPECT_EQ(toolIcon(6), 6044u);
    GetMenuStringA(o.Menu(), CCamOpt::ID_MAGNIFIER, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Activate magnifier");
}

TEST_F(CamOpt, LiveStartAndStopDriveTheTimersAndTheStatusPane)
{
    writeOptions(0, true);
    CCamOpt& o = open();
    // The camera goes live by itself when the window opens. That run has to end first, or the
    // first ID_START_STOP would stop the live view instead of starting it.
    stopStartUpLive();
    win32SetManualClock(true);
    command(CCamOpt::ID_START_STOP);
    ASSERT_TRUE(wrap.m_live.load() || eventually([&] { return wrap.m_live.load(); }));
    EXPECT_TRUE(timerSet(CCamOpt::kLiveTimer));
    EXPECT_TRUE(eventually([&] { return wrap.m_picNum > 2; }));
    command(CCamOpt::ID_START_STOP);
    EXPECT_FALSE(wrap.m_live);
    EXPECT_FALSE(timerSet(CCamOpt::kLiveTimer));
    EXPECT_FALSE(timerSet(CCamOpt::kPreviewTimer));
    EXPECT_TRUE(timerSet(CCamOpt::kStatusTimer));

    o.ShowWindow(SW_SHOW);
    o.SendMessage(WM_TIMER, CCamOpt::kStatusTimer);
    char expected[64];
    snprintf(expected, sizeof expected, "PicNr[%d] Fps[%0.1f]", wrap.m_picNum.load(), double(wrap.m_frameRate.load()));
    EXPECT_STREQ(static_cast<LPCSTR>(o.StatusBar()->GetPaneText(2)), expected);
    EXPECT_TRUE(timerSet(CCamOpt::kStatusTimer)); // periodic
    o.SendMessage(WM_TIMER, CCamOpt::kApplyAllTimer);
    EXPECT_FALSE(timerSet(CCamOpt::kApplyAllTimer));
}

TEST_F(CamOpt, ThePreviewTimerTakesAFrameOnlyWhenThePictureCounterChanged)
{
    CCamOpt& o = open();
    win32SetManualClock(true);
    command(CCamOpt::ID_SHOW_PREVIEW);
    ASSERT_NE(o.Preview().GetSafeHwnd(), nullptr);
    CLensDlg& lens = o.Preview();
    // A corner of the fitted picture, clear of the centre cross and the navigator.
    const RECT fit = lens.FitRectangle();
    const POINT probe{fit.right - 6, fit.bottom - 6};
    // FrameDC() picks the buffer by picture number, so a colour must go into the buffer of the
    // number the counter shows when the timer message is sent.
    auto fill = [&](int picture, COLORREF colour) { gdiFillSolid(wrap.FrameDC(picture), RECT{0, 0, 160, 120}, colour); };
    auto shown = [&] {
        o.SendMessage(WM_TIMER, CCamOpt::kPreviewTimer);
        lens.SendMessage(WM_PAINT);
        HDC dc = GetDC(lens.GetSafeHwnd());
        const COLORREF colour = GetPixel(dc, probe.x, probe.y);
        ReleaseDC(lens.GetSafeHwnd(), dc);
        return colour;
    };
    const int first = wrap.m_picNum;
    fill(first, RGB(200, 0, 0));
    EXPECT_EQ(shown(), RGB(200, 0, 0));
    // The same counter: the buffer's new contents stay unshown.
    fill(first, RGB(0, 0, 200));
    EXPECT_EQ(shown(), RGB(200, 0, 0));
    wrap.m_picNum = first + 1;
    fill(first + 1, RGB(0, 200, 0));
    EXPECT_EQ(shown(), RGB(0, 200, 0));
}

TEST_F(CamOpt, WithoutACameraEveryTimerKillsItself)
{
    // dlopen on a library already loaded from this path returns the same instance, so the setting
    // reaches the fake the wrapper uses. It has to be made before open(), and the handle is kept
    // until the camera count is back at 1 for later tests.
    void* fake = dlopen((folder + "/sdk/libVexcam.so").c_str(), RTLD_NOW);
    ASSERT_NE(fake, nullptr);
    reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(fake, "FakeSdk_SetCamera"))(0, 160, 120, 2, 10);
    CCamOpt& o = open();
    EXPECT_EQ(o.CameraCount(), 0u);
    win32SetManualClock(true);
    for (UINT_PTR id : {CCamOpt::kStatusTimer, CCamOpt::kLiveTimer, CCamOpt::kPreviewTimer}) {
        o.SetTimer(id, 100);
        o.SendMessage(WM_TIMER, id);
        EXPECT_FALSE(timerSet(id)) << id;
    }
    reinterpret_cast<void (*)(int, int, int, int, int)>(dlsym(fake, "FakeSdk_SetCamera"))(1, 160, 120, 2, 10);
    dlclose(fake);
}

TEST_F(CamOpt, JoystickWordsActOnEverySecondReport)
{
    writeOptions(1, true);
    // Pictures are saved under the lower-case form of the settings path. On a case-sensitive file
    // system that folder may not exist, so it is made here. If folder is lower case already, mkdir
    // just fails and nothing changes.
    std::string lower = folder;
    for (char& c : lower)
        c = char(tolower(c));
    mkdir(lower.c_str(), 0700);
    lower += "/opt";
    CCamOpt& o = open();
    ASSERT_TRUE(wrap.m_verbose);
    joystick(0x0280);
    joystick(0x0280);
    ASSERT_TRUE(eventually([&] { return count("BU=640 : CU=0\r\n") == 2; }));
    // One single capture.
    EXPECT_TRUE(eventually([&] { return countIn(sdkLog(), "Vexcam_StartAcquisition") == 1; }));
    EXPECT_TRUE(eventually([&] { return !wrap.m_frameHold && o.CaptureProgressWindow() == nullptr; }));
    EXPECT_NE(log().find("X1=0 Y1=0  : X2=0 Y2=0  : BU=640 : CU=0\r\n"), std::string::npos);
    for (int i = 0; i < 4; ++i)
        joystick(0x4080);
    ASSERT_TRUE(eventually([&] { return count("BU=16512") == 4; }));
    // The pictures go to the settings path in lower case, numbered.
    for (const char* name : {"1.bmp", "2.bmp"})
        EXPECT_TRUE(eventually([&] { return access((lower + name).c_str(), F_OK) == 0; })) << name;
    // Axes are signed around 0x80.
    joystick(0x0000, 0x90, 0x70, 0x80);
    EXPECT_TRUE(eventually([&] { return count("X1=16 Y1=-16") == 1; }));
    // The extra folder is found by cutting the four characters of /opt from the path. When both
    // paths are equal it is the fixture's own folder and must stay.
    if (lower != folder + "/opt") {
        EXPECT_EQ(system(("rm -rf '" + lower.substr(0, lower.size() - 4) + "'").c_str()), 0);
    }
}

TEST_F(CamOpt, ClosingSavesAndAsksOnlyInVerboseModeWithChanges)
{
    const struct
    {
        bool verbose;
        bool modified;
        int answer;
        bool asked;
        bool saved;
    } cases[] = {
        {false, true, IDYES, false, true},
        {true, false, IDYES, false, true},
        {true, true, IDNO, true, false},
        {true, true, IDYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.verbose << c.modified << c.answer);
        writeOptions(0, true);
        CCamOpt& o = open();
        wrap.m_verbose = c.verbose;
        o.SetModified(c.modified);
        win32ClearMessageBoxes();
        win32QueueMessageBoxAnswer(c.answer);
        // A null string deletes the entry, so a 44-byte placement found later was written by this
        // closing. ShowLens starts at 7, which is also the default when reading, so 0 proves that
        // closing wrote it, even after the answer No.
        AfxGetApp()->WriteProfileString("HostBridge", "VltCamOptDlg", nullptr);
        AfxGetApp()->WriteProfileInt("HostBridge", "ShowLens", 7);
        o.SendMessage(WM_CLOSE);
        EXPECT_FALSE(o.IsWindowVisible());
        EXPECT_EQ(win32MessageBoxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(win32MessageBoxes()[0].text, "HostBridge DebugMode Camera Settings : Save your changes ?");
        }
        BYTE* data = nullptr;
        UINT bytes = 0;
        EXPECT_EQ(AfxGetApp()->GetProfileBinary("HostBridge", "VltCamOptDlg", &data, &bytes) && bytes == 44,
                  c.saved);
        delete[] data;
        EXPECT_EQ(AfxGetApp()->GetProfileInt("HostBridge", "ShowLens", 7), 0u);
        win32ClearMessageBoxes();
        // WM_CLOSE just hides the window. The closing of the camera is logged when the wrapper is
        // deleted, so the log is read after that.
        wrap.DeleteWrapper();
        EXPECT_NE(log().find("CCamOpt::Delete Closing Vexcam Result = 0\n"), std::string::npos);
    }
}

TEST_F(CamOpt, AboutShowsItsModalBox)
{
    CCamOpt& o = open();
    std::string title;
    mfcUserLook([&](CWnd* window) {
        char text[64];
        window->GetWindowText(text, sizeof text);
        title = text;
    });
    // The click is queued beforehand because the command doesn't return until the modal box is
    // closed. A pending count of 0 then shows that the box took it.
    mfcUserClick(IDOK);
    command(CCamOpt::ID_ABOUT);
    EXPECT_EQ(title, "About USB 3.0 Camera");
    EXPECT_EQ(mfcUserPending(), 0);
    EXPECT_NE(o.GetSafeHwnd(), nullptr);
}
