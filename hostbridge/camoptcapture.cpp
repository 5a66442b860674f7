// The options window's single capture (a frame or a scan in the capture format, with optional
// gain traded for exposure time, handed over to the capture host) and the saving of the newest
// frame.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitlog.h"
#include "kitsystem.h"
#include "progresswnd.h"

#include <algorithm>

using namespace camopt;

namespace {

constexpr DWORD kHandOverMs = 15000;

// One progress popup of the capture: captioned, ten segments, showing its value.
struct CaptureProgress
{
    CaptureProgress(std::atomic<HWND>& published, const char* caption)
        : window(nullptr, caption, 10, 0), published(published)
    {
        window.SetMode(CSegmentBar::ValueDisplay);
        published = window.GetSafeHwnd();
    }
    ~CaptureProgress()
    {
        published = nullptr;
        if (window.GetSafeHwnd())
            window.DestroyWindow();
    }
    // Every tenth step: a new caption and the bar at the step counter (10..100, then 10 again).
    void step(int& counter, const char* caption)
    {
        if (counter % 10 == 0) {
            if (window.GetSafeHwnd()) {
                window.SetWindowText(caption);
                window.SetPos(counter);
                window.Invalidate(TRUE);
            }
            if (counter == 100)
                counter = 10;
        }
    }
    CProgressWnd window;
    std::atomic<HWND>& published;
};

// Dispatches one pending message (of `window` only, or of the whole thread); true when it
// closed the window or was the Escape key.
bool pumpAborts(HWND window)
{
    MSG message;
    if (!PeekMessageA(&message, window, 0, 0, PM_REMOVE))
        return false;
    const bool abort = message.message == WM_DESTROY || (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE);
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return abort;
}

} // namespace

void CCamOpt::OnCameraCapture()
{
    if (!m_wrap)
        return;
    void* camera = m_camera.load();
    const bool wasLive = m_wrap->m_live;
    m_wrap->m_frameHold = true;
    Sleep(33);
    HCURSOR oldCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    m_xmltree.EnableWindow(FALSE);
    StopLive();
    if (m_wrap->m_verbose)
        KitSpeak(0, "OneShot");

    if (m_xmltree.ItemOf("Format", "Capture shot"))
        m_captureFormat = FormatIndexOf(selectedPosition("Format", "Capture shot"), false);
    if (m_xmltree.ItemOf("Format", "Live"))
        m_liveFormat = FormatIndexOf(selectedPosition("Format", "Live"), true);
    const int format = m_fastCapture ? m_liveFormat : m_captureFormat;

    if (ChangeRes(format, m_wrap->Bits() == 8 ? kGreyFormat : kColourFormat)) {
        const double exposure = GetExposure(false);
        double estimate = exposure;
        bool gainRead = false;
        double lastGain = 0.0;
        if (m_minimizeGain) {
            double minimum = 0.0, maximum = 0.0;
            int32_t longest = 0;
            getDouble(camera, ParameterIdImageCaptureGain, &minimum, 1, kQueryMin);
            minimum = std::max(minimum, 1.0);
            getDouble(camera, ParameterIdImageCaptureGain, &maximum, 1, kQueryMax);
            if (getInt(camera, ParameterIdExposureControlExposureLimits, &longest, 1, kQueryMax)) {
                if (m_wrap->LastFrameKnown())
                    lastGain = m_wrap->m_gain;
                else
                    getDouble(camera, ParameterIdImageCaptureGain, &lastGain);
                gainRead = true;
                SetGain(minimum, nullptr, false);
                const double newExposure = std::min(double(float(longest * 0.000001f)), lastGain * exposure);
                SetExposure(newExposure, nullptr, false);
                KitLog(false, "CCamOpt::OnCameraCapture Detecting MinimizeGain LastGain(%f) LastExp(%f) NewExp(%f)\n",
                       lastGain, exposure, newExposure);
                estimate = newExposure;
            }
        }

        const int frames = m_wrap->CaptureCount();
        const int firstPicture = m_wrap->m_picNum;
        bool aborted = false;
        if (StartLive(false)) {
            const double expected = frames * estimate + 2.0;
            char caption[128];
            snprintf(caption, sizeof caption, "Please wait.. %0.1f [s] ESC=Abort", expected);
            {
                CaptureProgress progress(m_captureProgress, caption);
                const DWORD start = GetTickCount();
                for (int counter = 10; m_wrap->m_picNum == firstPicture && m_wrap->m_live && !aborted; ++counter) {
                    const double left = std::max(expected - (GetTickCount() - start) / 1000.0, 0.0) + 1.0;
                    snprintf(caption, sizeof caption, "Please wait.. %0.1f [s] ESC=Abort", left);
                    progress.step(counter, caption);
                    aborted = pumpAborts(progress.window.GetSafeHwnd());
                    Sleep(10);
                }
            }
            StopLive();
            if (!aborted) {
                m_wrap->NotifyHost();
                HWND host = m_wrap->HostWindow();
                if (host && IsWindow(host)) {
                    CaptureProgress progress(m_captureProgress, "Press transfer image ESC=Abort");
                    const DWORD start = GetTickCount();
                    for (int counter = 10; GetTickCount() - start < kHandOverMs && m_wrap->m_hostPoll == 0 &&
                         IsWindow(host) && !aborted;
                         ++counter) {
                        snprintf(caption, sizeof caption, "Press transfer image %0.1f/15.0 [s] ESC=Abort",
                                 (GetTickCount() - start) / 1000.0);
                        progress.step(counter, caption);
                        aborted = pumpAborts(nullptr);
                        Sleep(10);
                    }
                }
            }
        }
        Sleep(100);
        if (gainRead) {
            setDouble(camera, ParameterIdImageCaptureGain, lastGain);
            SetExposure(exposure, nullptr, false);
        }
        m_wrap->SetAcqMode(0, 1);
        if (wasLive) {
            if (m_wrap->m_live)
                StopUiCam();
            else
                StartUiCam();
        } else if (m_lens.GetSafeHwnd()) {
            SetToolState(2, ID_START_STOP, 6041, 6042, true);
            SetTimer(kPreviewTimer, 33);
        }
    }
    m_xmltree.EnableWindow(TRUE);
    SetCursor(oldCursor);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_wrap->m_frameHold = false;
    Sleep(33);
}

bool CCamOpt::SaveImage(const std::string& path)
{
    if (!m_wrap)
        return true;
    Dib& newest = m_wrap->Frame(m_wrap->m_picNum);
    return newest.Save(path.c_str(), newest.Bits());
}

void CCamOpt::OnSaveImageAs()
{
    if (m_cameraCount == 0)
        return;
    std::string name = static_cast<LPCSTR>(m_captionBar.Text());
    std::string folder = name;
    const std::string path = KitFileDialog("Save CameraImage", "HostBridgeImage", folder,
                                           "Windows bitmap(*.bmp)|*.bmp| Jpeg (*.jpg)|*.jpg|", name, false, m_hWnd);
    if (!path.empty() && !SaveImage(path))
        MessageBoxA(m_hWnd, "Error save Image", "HostBridge", MB_OK);
}
