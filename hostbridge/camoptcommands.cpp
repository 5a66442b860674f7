// The options window's commands, timers, live start and stop, and the game pad.
#include "camopt.h"
#include "camoptsdk.h"

#include "aboutdlg.h"
#include "hostbridgewrap.h"
#include "kitlog.h"

#include <algorithm>
#include <cctype>

namespace {

using camopt::kColourFormat;
using camopt::kGreyFormat;

// Joystick words that run an action on every second report.
constexpr WORD kJoyWords[6] = {0x0280, 0x0880, 0x0480, 0x0180, 0x8080, 0x4080};

int signedAxis(BYTE value) { return int(static_cast<signed char>(BYTE(value + 0x80))); }

// Counts the joystick's image saves for the life of the process.
int g_joySaves = 0;

} // namespace

void CCamOpt::setButtonEnabled(UINT id, bool enabled)
{
    const int index = m_toolBar.GetSafeHwnd() ? m_toolBar.CommandToIndex(id) : -1;
    if (index < 0)
        return;
    const UINT style = m_toolBar.GetButtonStyle(index);
    m_toolBar.SetButtonStyle(index, enabled ? style & ~TBBS_DISABLED : style | TBBS_DISABLED);
}

void CCamOpt::SetToolState(int image, UINT menuId, UINT firstIcon, UINT secondIcon, bool firstFlag)
{
    CImageList* images = m_toolBar.GetSafeHwnd() ? m_toolBar.GetToolBarCtrl().GetImageList() : nullptr;
    if (!images)
        return;
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, MAKEINTRESOURCEA(firstFlag ? firstIcon : secondIcon),
                                               IMAGE_ICON, 45, 30, LR_SHARED));
    if (icon) {
        images->Replace(image, icon);
        m_toolBar.GetToolBarCtrl().SetImageList(images);
        if (m_menu.GetSafeHmenu())
            m_menu.CheckMenuItem(menuId, MF_BYCOMMAND | (firstFlag ? MF_UNCHECKED : MF_CHECKED));
        redrawAll();
    }
    SetTimer(kStatusTimer, 100);
}

BOOL CCamOpt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const bool verbose = m_wrap && m_wrap->m_verbose;
    switch (LOWORD(wParam)) {
    case ID_FILE_LOAD:
        OnFileLoad();
        return TRUE;
    case ID_FILE_SAVE:
        OnFileSave();
        return TRUE;
    case ID_FILE_SAVEAS:
        OnFileSaveas();
        return TRUE;
    case ID_SAVE_IMAGE_AS:
        OnSaveImageAs();
        return TRUE;
    case ID_EXIT:
        OnCancel();
        return TRUE;
    case ID_SET_DEFAULTS:
        SetFocus();
        UpdateFromCamera(true);
        m_xmltree.SetDefaultsFromValues();
        return TRUE;
    case ID_GET_DEFAULTS:
        SetFocus();
        m_xmltree.SetValuesFromDefaults();
        SetTimer(kApplyAllTimer, 0);
        return TRUE;
    case ID_START_STOP:
        if (!m_wrap || !m_wrap->m_live) {
            StartUiCam();
        } else {
            if (verbose)
                KitSpeak(0, "Stopping");
            StopLive();
        }
        return TRUE;
    case ID_CAPTURE:
        OnCameraCapture();
        return TRUE;
    case ID_GREY_BALANCE:
        OnGreyPick();
        return TRUE;
    case ID_GRAY_COLOR:
        if (m_cameraCount > 0 && m_wrap) {
            SetGrayMode(m_wrap->Bits() == 24);
            StartLive(false);
        }
        return TRUE;
    case ID_SHOW_PREVIEW:
        togglePreview();
        return TRUE;
    case ID_MAGNIFIER:
        toggleMagnifier();
        return TRUE;
    case ID_ABOUT:
        showAbout();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CCamOpt::togglePreview()
{
    if (m_lens.GetSafeHwnd() && m_lens.IsWindowVisible()) {
        KillTimer(kPreviewTimer);
        m_lens.DestroyWindow();
        m_previewWanted = 0;
        setButtonEnabled(ID_GREY_BALANCE, false);
    } else {
        if (m_lens.GetSafeHwnd())
            m_lens.DestroyWindow();
        // The template leaves the preview hidden: the command shows it.
        if (m_lens.Create(CLensDlg::IDD, this))
            m_lens.ShowWindow(SW_SHOW);
        int width = 0, height = 0, bits = 0;
        if (m_wrap)
            m_wrap->GetDimension(&width, &height, &bits);
        m_lens.SetFrameGeometry(width, height, 0, 0, width, height, width >> 1, height >> 1, 1.0);
        m_lens.UpdateFromSource(m_wrap ? m_wrap->FrameDC(m_wrap->m_picNum) : nullptr);
        // Grey frames leave the preview unwanted and the grey balance off.
        m_previewWanted = bits != 8;
        setButtonEnabled(ID_GREY_BALANCE, bits != 8);
        SetTimer(kPreviewTimer, 33);
    }
    if (m_menu.GetSafeHmenu())
        m_menu.CheckMenuItem(ID_SHOW_PREVIEW, MF_BYCOMMAND | (m_previewWanted ? MF_CHECKED : MF_UNCHECKED));
}

void CCamOpt::toggleMagnifier()
{
    m_lens.m_bMagnifier = !m_lens.m_bMagnifier;
    m_lens.m_nLensShape = 0;
    const bool on = m_lens.m_bMagnifier != 0;
    SetToolState(6, ID_MAGNIFIER, 6043, 6044, on);
    m_menu.ModifyODMenu(on ? "Deactivate magnifier" : "Activate magnifier", ID_MAGNIFIER);
    if (!m_lens.GetSafeHwnd() || !m_lens.IsWindowVisible())
        PostMessage(WM_COMMAND, ID_SHOW_PREVIEW);
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, "Toggle cross lens");
}

void CCamOpt::showAbout()
{
    if (m_wrap && m_wrap->m_verbose)
        KitSpeak(0, "For support, please contact your camera supplier");
    CAboutDlg about(this);
    about.DoModal();
}

bool CCamOpt::StartLive(bool resetCounter)
{
    if (!m_wrap || !m_wrap->Start(resetCounter)) {
        SetTimer(kStatusTimer, 100);
        return false;
    }
    if (m_lens.GetSafeHwnd())
        SetTimer(kPreviewTimer, 33);
    SetTimer(kLiveTimer, 100);
    return true;
}

void CCamOpt::StopLive()
{
    EndGreyPick();
    for (UINT_PTR id : {kPreviewTimer, kBalanceTimer, kLiveTimer, kApplyAllTimer})
        KillTimer(id);
    if (m_wrap)
        m_wrap->Stop();
    SetTimer(kStatusTimer, 100);
}

void CCamOpt::StartUiCam()
{
    if (!m_wrap || m_wrap->m_live)
        return;
    int width = 0, height = 0, bits = 0;
    m_wrap->GetDimension(&width, &height, &bits);
    if (!ChangeRes(m_liveFormat, bits == 8 ? kGreyFormat : kColourFormat))
        return;
    if (m_wrap->m_verbose)
        KitSpeak(0, "Starting");
    StartLive(false);
}

void CCamOpt::StopUiCam()
{
    if (!m_wrap || !m_wrap->m_live)
        return;
    if (m_wrap->m_verbose)
        KitSpeak(0, "Stopping");
    StopLive();
}

void CCamOpt::HidePreview()
{
    if (!m_lens.GetSafeHwnd())
        return;
    m_lens.ShowWindow(SW_HIDE);
    redrawAll();
}

void CCamOpt::RequestAutomaticSetup() { SetTimer(kSetupTimer, 0); }

void CCamOpt::refreshTree()
{
    if (!m_xmltree.GetSafeHwnd() || !m_xmltree.IsWindowVisible())
        return;
    UpdateFromCamera(false);
    SetTimer(kStatusTimer, 100);
}

void CCamOpt::onTimer(UINT_PTR id)
{
    if (m_cameraCount == 0 || !m_wrap) {
        KillTimer(id);
        return;
    }
    if (id != kLiveTimer && id != kStatusTimer && id != kPreviewTimer && id != kPickTimer)
        KillTimer(id);
    switch (id) {
    case kPickTimer:
        if (GetCursor() == m_cursor)
            ApplyGreyPick();
        else
            EndGreyPick();
        break;
    case kSetupTimer:
        AutomaticSetup();
        break;
    case kLiveTimer:
        refreshTree();
        break;
    case kApplyAllTimer:
        UpdateFromCamera(true);
        SetAllParams();
        break;
    case kBalanceTimer:
        WhiteBalanceMode(1);
        break;
    case kExposureModeTimer:
        UpdateExposureMode(0);
        break;
    case kResetCheckTimer:
        if (CParamItem* item = m_xmltree.ItemOf(m_resetGroup.c_str(), m_resetCaption.c_str())) {
            item->SetChecked(false);
            m_xmltree.RedrawWindow();
        }
        break;
    case kPendingFileTimer:
        LoadPendingFile();
        break;
    case kStatusTimer:
        if (m_pStatusBar && m_pStatusBar->IsWindowVisible() && IsWindowVisible()) {
            char text[64];
            snprintf(text, sizeof text, "PicNr[%d] Fps[%0.1f]", m_wrap->m_picNum.load(), double(m_wrap->m_frameRate.load()));
            m_pStatusBar->SetPaneText(2, text);
        }
        refreshTree();
        break;
    case kPreviewTimer:
        if (m_lens.GetSafeHwnd() && m_wrap->m_picNum != m_lastPreviewPicture) {
            m_lastPreviewPicture = m_wrap->m_picNum;
            m_lens.UpdateFromSource(m_wrap->FrameDC(m_lastPreviewPicture));
        }
        break;
    default:
        break;
    }
}

void CCamOpt::joystickCallback(BYTE* buffer, UINT size, void* context, CJoyPadInput* reader)
{
    OnJoystick(buffer, size, context, reader);
}

int CCamOpt::OnJoystick(BYTE*, UINT, void* context, CJoyPadInput* reader)
{
    auto* self = static_cast<CCamOpt*>(context);
    if (!reader || !self || !self->m_wrap)
        return 0;
    self->joystick(reader);
    return 1;
}

void CCamOpt::joystick(CJoyPadInput* reader)
{
    const int x1 = signedAxis(reader->AxisX1());
    const int y1 = signedAxis(reader->AxisY1());
    const int x2 = signedAxis(reader->AxisX2());
    const int y2 = signedAxis(reader->AxisY2());
    const WORD buttons = reader->Buttons();
    if (m_wrap->m_verbose)
        KitLog(true, "X1=%d Y1=%d  : X2=%d Y2=%d  : BU=%d : CU=%d\r\n", x1, y1, x2, y2, buttons,
               reader->ExtraByte());
    if (m_joyFirst) {
        m_joyFirst = false;
        m_joyX1 = x1;
        m_joyY1 = y1;
        m_joyX2 = x2;
        m_joyY2 = y2;
    }
    const WORD* word = std::find(std::begin(kJoyWords), std::end(kJoyWords), buttons);
    if (word == std::end(kJoyWords)) {
        if (y2 != m_joyY2) {
            m_joyX2 = x2;
            m_joyY2 = y2;
            m_lens.TrackPoint(POINT{0, y2}, -2);
        } else if (x1 != m_joyX1 || y1 != m_joyY1) {
            m_joyX1 = x1;
            m_joyY1 = y1;
            m_lens.TrackPoint(POINT{x1, y1}, -1);
        }
        return;
    }
    bool& toggle = m_joyToggle[word - std::begin(kJoyWords)];
    toggle = !toggle;
    if (!toggle)
        return;
    switch (buttons) {
    case 0x0280:
        OnCameraCapture();
        break;
    case 0x0880:
        SetTimer(kSetupTimer, 0);
        break;
    case 0x0480:
        SetGrayMode(m_wrap->Bits() == 24);
        break;
    case 0x0180:
        m_lens.OnFitToggle();
        break;
    case 0x8080:
        SendMessage(WM_COMMAND, ID_START_STOP);
        break;
    case 0x4080: {
        std::string path = m_settingsPath;
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(tolower(c)); });
        const std::string number = std::to_string(++g_joySaves) + ".bmp";
        for (size_t at = path.find(".ini"); at != std::string::npos; at = path.find(".ini", at + number.size()))
            path.replace(at, 4, number);
        SaveImage(path);
        break;
    }
    default:
        break;
    }
}
