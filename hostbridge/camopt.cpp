/*
 * Runs the camera settings window from creation to teardown. OnCreate builds the status bar,
 * toolbar, parameter tree and menu and loads the settings file; OnInitDialog then restores the
 * placement, looks for cameras and applies the parameters. WindowProc routes messages to the
 * handlers below, including private messages that carry live state, device events and host
 * commands. Closing saves and hides the window, whereas WM_DESTROY runs Delete, which stops live,
 * saves again and closes the camera.
 */
#include "camopt.h"

#include "hostbridgewrap.h"
#include "kitlog.h"
#include "windowhelpers.h"

#include "Vexcam.h"

#include <cstdlib>
#include <memory>

bool CamOptResourcesRegistered();

namespace {

constexpr char kSection[] = "HostBridge";
constexpr int kToolBarHeight = 42;
constexpr int kTreeTop = 74;
constexpr int kStatusHeight = 28;
constexpr int kWidth = 578;
constexpr int kMinHeight = 338;
constexpr int kMaxHeight = 854;
constexpr int kMaximisedGap = 52;
constexpr UINT kPaneOfCaption = 0;
constexpr UINT kPaneOfPath = 1;

} // namespace

CCamOpt::CCamOpt(CWnd* parent, CHostBridgeWrap* wrap, const std::string& settingsPath)
    : CDialog(IDD, parent), m_wrap(wrap), m_settingsPath(settingsPath)
{
    CamOptResourcesRegistered();
}

CCamOpt::~CCamOpt()
{
    // Destroying the window here, while the object is still a CCamOpt, lets WM_DESTROY reach this
    // class's WindowProc and so Delete. Delete clears m_pStatusBar, so the delete below has work
    // only when that path did not run.
    if (m_hWnd)
        DestroyWindow();
    delete m_pStatusBar;
}

void CCamOpt::SetLiveButton(bool running)
{
    // The state is remembered even without a window. With one, the button changes later, when
    // WindowProc handles the posted message.
    m_liveRunning = running;
    if (m_hWnd)
        PostMessage(kLiveStateMessage, running ? 1 : 0);
}

int CCamOpt::OnCreate(CREATESTRUCTA* create)
{
    // Returning -1 from here makes window creation fail. A missing toolbar or an unreadable
    // settings file is only logged, so the window still opens without them.
    if (CDialog::OnCreate(create) == -1)
        return -1;
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadImageA(nullptr, MAKEINTRESOURCEA(6004), IMAGE_ICON, 0, 0,
                                                                  LR_SHARED)));
    m_cursor = LoadCursorA(nullptr, IDC_ARROW);
    if (!m_dialogFont.Attach(GetStockObject(DEFAULT_GUI_FONT)))
        return -1;

    // Owned by this object: an early return below leaves it to Delete or the destructor.
    m_pStatusBar = new CCJStatusBar;
    if (!m_pStatusBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    m_pStatusBar->SetFont(&m_dialogFont, TRUE);
    const UINT indicators[4] = {0, 0, 0, 0};
    m_pStatusBar->SetIndicators(indicators, 4);
    m_pStatusBar->SetPaneWidth(0, 98);
    m_pStatusBar->InsertPane(1, kPaneOfPath);
    m_pStatusBar->SetPaneWidth(1, 200);

    if (!m_captionBar.Create("HostBridge", WS_CHILD | WS_VISIBLE, m_pStatusBar, 0)
        || !m_pStatusBar->AddPaneControl(&m_captionBar, kPaneOfCaption, FALSE))
        return -1;

    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                            WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS
                                | CBRS_HIDE_INPLACE,
                            RECT{}, kToolBarId)
        || !m_toolBar.LoadToolBar(kToolBarId))
        KitLog(false, "CPatControlDlg::OnCreate ToolBarRec uncreateable");

    if (m_xmltree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, RECT{0, 0, create->cx, create->cy}, this, kTreeId)
        != 1)
        return -1;

    BCMenu::SetMenuDrawMode(1);
    BCMenu::SetSelectDisableMode(1);
    BCMenu::SetIconSize(45, 30);
    m_menu.LoadMenu(kMenuId);
    m_menu.LoadToolbar(kToolBarId);
    // These two commands leave the menu only; ID_START_STOP is still used for the toolbar state
    // set in WindowProc.
    m_menu.DeleteMenu(ID_START_STOP, MF_BYCOMMAND);
    m_menu.DeleteMenu(ID_CAPTURE, MF_BYCOMMAND);
    ::SetMenu(m_hWnd, m_menu);

    m_infoTip.Create(m_hWnd, nullptr, TTS_NOPREFIX);

    if (!Load(m_settingsPath))
        KitLog(false, "CCamOpt::OnCreate failed m_xmltree.ReadFile: %s\n", static_cast<LPCSTR>(m_xmltree.FileName()));

    if (!m_xmltree.CreateTabs(this, &m_dialogFont, create->cx, kTabsId))
        return -1;
    m_xmltree.ShowDescriptionPane(true);
    m_xmltree.ShowInfoTips(true);
    m_xmltree.SetFont(&m_dialogFont, TRUE);
    SetFont(&m_dialogFont, TRUE);
    return 0;
}

BOOL CCamOpt::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both switches are stored as text, and text that is empty or not a number counts as off.
    const bool logging = atoi(m_xmltree.ValueOf("Device", "Logging")) != 0;
    const bool debug = atoi(m_xmltree.ValueOf("Device", "Debug")) != 0;
    if (m_wrap) {
        m_wrap->Loggin(logging);
        // The process console of the original has no counterpart here: only the flag matters.
        m_wrap->m_verbose = debug;
    }
    showSettingsPath();
    WINDOWPLACEMENT current{};
    // GetWindowPlacement needs the structure's length filled in beforehand.
    current.length = sizeof current;
    if (GetWindowPlacement(m_hWnd, &current))
        ApplyStoredPlacement(this, "VltCamOptDlg", current.showCmd);

    m_previewWanted = 1;
    setButtonEnabled(ID_GREY_BALANCE, true);
    SetToolState(1, ID_GRAY_COLOR, 6049, 6048, true);
    FindCameras();
    m_xmltree.BuildTabs();
    m_xmltree.SetVisibleItems();
    // m_init is non-zero just while SetAllParams runs, so keep the two assignments around the
    // call.
    m_init = 1;
    SetAllParams();
    m_init = 0;
    m_joyPad.SetCallback(&CCamOpt::joystickCallback, this);
    // The automatic setup releases the host when it ends; without an open, listed camera its
    // timer never runs it.
    const bool setupFollows = m_setupPending && Camera() && m_cameraCount > 0;
    if (!setupFollows && m_wrap)
        m_wrap->SignalEvent(true);
    return TRUE;
}

void CCamOpt::onSize(int cx, int cy)
{
    // Minimising reports a size of 0 by 0, which would give the tree a height of -102.
    if (cx == 0 || cy == 0)
        return;
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.MoveWindow(0, 0, cx, kToolBarHeight, FALSE);
    if (m_xmltree.GetSafeHwnd()) {
        m_xmltree.SetTabHeight(kToolBarHeight);
        // The 102 is kTreeTop plus kStatusHeight (74 + 28). With cy = 600 the tree covers 74 to
        // 572 and the status bar 572 to 600. The children move without repainting, and redrawAll
        // then paints everything once.
        m_xmltree.MoveWindow(0, kTreeTop, cx, cy - 102, FALSE);
    }
    if (m_pStatusBar && m_pStatusBar->GetSafeHwnd())
        m_pStatusBar->MoveWindow(0, cy - kStatusHeight, cx, kStatusHeight, FALSE);
    redrawAll();
}

void CCamOpt::onMinMaxInfo(MINMAXINFO* info)
{
    // The two widths are equal, so the user can change only the height, between 338 and 854.
    info->ptMinTrackSize = POINT{kWidth, kMinHeight};
    info->ptMaxTrackSize = POINT{kWidth, kMaxHeight};
}

// Maximising docks the window at the right edge over the whole height instead.
bool CCamOpt::onSysCommand(WPARAM command)
{
    // Windows uses the low four bits of the command internally, so they are masked off before
    // comparing. Returning true keeps the default maximise from running.
    if ((command & 0xFFF0u) != SC_MAXIMIZE)
        return false;
    RECT r;
    GetWindowRect(&r);
    const int width = r.right - r.left;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1920 wide, a window 578 wide gets its left edge at 1920 - 578 - 52 = 1290.
    SetWindowPos(m_hWnd, nullptr, screenWidth - width - kMaximisedGap, 0, width, screenHeight,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
}

void CCamOpt::redrawAll()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CCamOpt::onShowWindow(bool shown)
{
    // An existing preview window follows the dialog: hiding stops its timer, showing restarts it
    // at 33 ms, about 30 ticks a second.
    if (m_lens.GetSafeHwnd()) {
        if (!shown) {
            KillTimer(kPreviewTimer);
            m_lens.ShowWindow(SW_HIDE);
        } else {
            m_lens.ShowWindow(SW_SHOW);
            SetTimer(kPreviewTimer, 33);
        }
    } else if (shown) {
        // Going topmost and straight back raises the dialog above other windows without leaving it
        // pinned there. The preview command is posted, so it runs after this show message has been
        // handled. m_previewWanted starts as 1 and is later whatever onClose found.
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        if (m_previewWanted)
            PostMessage(WM_COMMAND, ID_SHOW_PREVIEW);
        SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetFocus();
    }
    redrawAll();
}

void CCamOpt::onActivate()
{
    // Puts the preview directly behind the dialog in the window order, without taking the
    // activation from it.
    if (m_lens.GetSafeHwnd())
        SetWindowPos(m_lens.GetSafeHwnd(), m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CCamOpt::onMenuSelect(UINT item, UINT flags, HMENU menu)
{
    // The item number is read as a position, as the menu code always did: for command items the
    // text is then empty and the status text shows instead.
    char text[260] = {};
    if (menu)
        GetMenuStringA(menu, item, text, sizeof text, MF_BYPOSITION);
    if (*text && m_infoTip.GetSafeHwnd())
        m_infoTip.SetTitle(text);
    else
        m_infoTip.OnMenuSelect(item, flags, menu);
}

LRESULT CCamOpt::onNotify(NMHDR* header)
{
    if (!header)
        return 0;
    if (header->code == TTN_NEEDTEXTA) {
        // The tooltip control reads the text after this function has returned, so the buffer must
        // outlive the call. Each request overwrites the previous text.
        static char text[256];
        LoadStringA(nullptr, UINT(header->idFrom), text, sizeof text);
        reinterpret_cast<TOOLTIPTEXTA*>(header)->lpszText = text;
        return TRUE;
    }
    if (header->idFrom == kTabsId) {
        if (header->code == UINT(TCN_SELCHANGE))
            m_xmltree.SetVisibleItems();
        return 0;
    }
    if (header->idFrom != kTreeId)
        return 0;
    if (header->code == UINT(PTREEN_ITEMCHANGED))
        return OnTreeItemChanged(header);
    if (header->code == UINT(PTREEN_EXPANDING)) {
        CParamItem* item = reinterpret_cast<ParamTreeNotify*>(header)->item;
        m_xmltree.StoreExpandState(item);
        if (item && m_wrap && m_wrap->m_verbose)
            KitSpeak(0, "%s", static_cast<LPCSTR>(item->Description()));
        return 0;
    }
    return 0;
}

void CCamOpt::onClose()
{
    // The question appears only in verbose mode with changes pending; otherwise the settings are
    // saved unasked. Answering no leaves m_modified set, so the next close asks again.
    bool save = true;
    if (m_wrap && m_wrap->m_verbose && m_modified) {
        save = MessageBoxA(m_hWnd, "HostBridge DebugMode Camera Settings : Save your changes ?", "HostBridge",
                           MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST)
               == IDYES;
        if (save)
            m_modified = 0;
    }
    if (save)
        OnFileSave();
    // Visibility has to be read before the preview is told to close, because the value decides
    // whether the next show opens it again.
    m_previewWanted = m_lens.GetSafeHwnd() && m_lens.IsWindowVisible();
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, "ShowLens", m_previewWanted);
    if (m_lens.GetSafeHwnd())
        m_lens.PostMessage(WM_CLOSE);
    // A dialog's default close is its cancel: the modeless window hides.
    OnCancel();
}

void CCamOpt::Delete()
{
    // The first step is exactly the live stop.
    StopLive();
    // Saving comes before the tree window is destroyed below.
    OnFileSave();
    if (m_lens.GetSafeHwnd())
        m_lens.DestroyWindow();
    if (m_pStatusBar) {
        if (m_pStatusBar->GetSafeHwnd())
            m_pStatusBar->DestroyWindow();
        delete m_pStatusBar;
        // Cleared so that the destructor does not delete it a second time.
        m_pStatusBar = nullptr;
    }
    for (CWnd* window : {static_cast<CWnd*>(&m_toolBar), static_cast<CWnd*>(&m_xmltree),
                         static_cast<CWnd*>(&m_captionBar)})
        if (window->GetSafeHwnd())
            window->DestroyWindow();
    // The callback was registered with this object's pointer, so it is removed during teardown.
    m_joyPad.SetCallback(nullptr, nullptr);
    ::SetMenu(m_hWnd, nullptr);
    // The menu was detached first, since destroying a window also destroys a menu still attached
    // to it.
    m_menu.DestroyMenu();
    // The exchange takes the handle and leaves null in one step, so a repeated call finds nothing
    // to close.
    if (void* camera = m_camera.exchange(nullptr))
        KitLog(true, "CCamOpt::Delete Closing Vexcam Result = %d\n", Vexcam_CloseCamera(camera));
}

LRESULT CCamOpt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        onSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO:
        onMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, so the default fill is skipped.
        return 1;
    case WM_SYSCOMMAND:
        if (onSysCommand(wParam))
            return 0;
        break;
    case WM_TIMER:
        onTimer(UINT_PTR(wParam));
        return 0;
    case WM_SHOWWINDOW: {
        // Default handling runs first, so onShowWindow works on a dialog that has already
        // processed the change.
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        onShowWindow(wParam != 0);
        return result;
    }
    case WM_ACTIVATE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        onActivate();
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        // A click ends a grey pick but still gets its default handling.
        EndGreyPick();
        break;
    case WM_MENUSELECT:
        onMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        // Runs before the default handling, while the window handle is still valid for detaching
        // the menu.
        Delete();
        break;
    case kLiveStateMessage:
        // A wParam of 0 means live is stopped, which passes true as the last argument.
        SetToolState(2, ID_START_STOP, 6041, 6042, wParam == 0);
        return 0;
    case kDeviceEventMessage:
        // The message hands over ownership of a heap string: the sender must allocate it with new
        // and not touch it afterwards, as it is freed once deviceEvent returns.
        deviceEvent(*std::unique_ptr<std::string>(reinterpret_cast<std::string*>(lParam)));
        return 0;
    case kComInfoMessage:
        // The sender gets 1 or 0 rather than RunCommand's own value, and 0 when there is no wrap.
        return m_wrap && m_wrap->RunCommand(uint32_t(wParam), intptr_t(lParam));
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
