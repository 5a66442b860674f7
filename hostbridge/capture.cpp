/*
 * Runs the camera's acquisition on a worker thread and keeps the latest picture ready for the host
 * in rotating buffers. Start launches FrameProc, which calls HandleFrame until a stop is requested
 * or a frame ends the run. HandleFrame copies a picture into the buffer after the current one and
 * then advances m_picNum, which is how GetFrame finds the newest complete picture. AllocBuffer
 * must come first, since frames are checked against the header it fills. Stop and FrameProc work
 * together through m_live and the start event.
 */
#include "camopt.h"
#include "capturecopy.h"
#include "hostbridgewrap.h"
#include "kitlog.h"
#include "win32clock.h"
#include "win32sync.h"
#include "win32thread.h"

#include "Vexcam.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

bool CHostBridgeWrap::AllocBuffer(int width, int height, int bits)
{
    // Both buffers must exist before the header is filled, because HandleFrame judges incoming
    // frames by that header.
    if (!m_buffer[0].Create(width, height, bits))
        return KitLog(false, "CHostBridgeWrap::AllocBuffer Doublebuffer A failed: out of memory\n");
    if (!m_buffer[1].Create(width, height, bits))
        return KitLog(false, "CHostBridgeWrap::AllocBuffer Doublebuffer B failed: out of memory\n");
    m_header = BITMAPINFOHEADER{};
    m_header.biSize = 40;
    m_header.biWidth = width;
    // A negative height means the top row comes first in memory. Readers of the header negate it
    // again.
    m_header.biHeight = -height;
    m_header.biPlanes = 1;
    m_header.biBitCount = WORD(bits);
    m_header.biCompression = 0;
    // Also the number of bytes HandleFrame copies per picture: 640 x 480 at 24 bits is 921600.
    m_header.biSizeImage = DWORD(width * height * (bits / 8));
    m_header.biXPelsPerMeter = 1000;
    m_header.biYPelsPerMeter = 1000;
    m_header.biClrUsed = bits == 8 ? 256 : 0;
    m_width = width;
    m_height = height;
    m_bpp = bits;
    for (Dib& buffer : m_buffer)
        memset(buffer.Bits(), 0, m_header.biSizeImage);
    return true;
}

// Restarts the capture thread and waits briefly for it. True means the thread was launched, not
// that the acquisition runs.
bool CHostBridgeWrap::Start(bool reset)
{
    CCamOpt* opt = m_camOpt.load();
    if (!opt || !opt->Camera())
        return false;
    // Has to come first: FrameProc returns at once while m_live is still set from an earlier run.
    Stop();
    if (opt->GetSafeHwnd())
        opt->SetLiveButton(true);
    if (reset)
        m_picNum = 0;
    m_capture.Start(&CHostBridgeWrap::FrameProc, this, THREAD_PRIORITY_NORMAL, 0, 1000000, false);
    // FrameProc signals this after the acquisition has started. If that fails, the wait runs out
    // after one second.
    if (HANDLE event = m_event.load())
        WaitForSingleObject(event, 1000);
    m_stopped = false;
    return true;
}

// Aborts the acquisition, asks the thread to end and waits until it has cleared m_live. A call
// from the capture thread itself would sit out the whole wait, as FrameProc clears the flag after
// its loop.
void CHostBridgeWrap::Stop()
{
    CCamOpt* opt = m_camOpt.load();
    void* camera = opt ? opt->Camera() : nullptr;
    if (!camera)
        return;
    Vexcam_Ioctl(camera, 0x2000A, nullptr, 0, nullptr, nullptr);
    if (!m_live)
        return;
    if (opt->GetSafeHwnd())
        opt->SetLiveButton(false);
    if (Vexcam_AbortAcquisition(camera) < 0)
        KitLog(false, "CHostBridgeWrap::Stop failed Vexcam_AbortAcquisition\n");
    m_capture.Stop(false);
    if (HANDLE event = m_event.load()) {
        WaitForSingleObject(event, 333);
        // Clears a leftover signal, so that the next Start waits for its own acquisition.
        ResetEvent(event);
    }
    for (int waited = 0; m_live; waited += 33) {
        // Counted in steps of 33 ms, the limit is passed after 455 sleeps, at 15015; then the wait
        // is given up.
        if (waited > 15000) {
            KitLog(false, "CHostBridgeWrap::Stop failed Vexcam_AbortAcquisition WAIT FOR STOP : WARNING Waiting in "
                          "progress for long time\n");
            break;
        }
        Sleep(33);
    }
    m_stopped = true;
}

// True stops the capture and false starts it, keeping the picture number.
bool CHostBridgeWrap::SetTrigger(bool stop)
{
    if (!Camera())
        return false;
    if (stop)
        Stop();
    else
        Start(false);
    m_stopped = stop;
    return true;
}

// Body of the capture thread. The flag test keeps a second acquisition from starting beside a
// running one.
DWORD CHostBridgeWrap::FrameProc(LPVOID argument)
{
    auto* worker = static_cast<CWorkerThread*>(argument);
    auto* self = static_cast<CHostBridgeWrap*>(worker->GetOwner());
    void* camera = self->Camera();
    if (self->m_live || !camera)
        return 0;
    ++self->m_hostPoll;
    KitLog(true, "CHostBridgeWrap::FrameProc Capturing start AcqMode(%s) AcqWidth(%d) AcqHeight(%d) AcqBpp(%d)\n",
           self->m_acqMode == 0 ? "Vexcam_EAcqModeLive" : "Vexcam_EAcqModeSingle", self->m_width, self->m_height,
           self->m_bpp);
    const int32_t result = Vexcam_StartAcquisition(camera, self->m_acqMode);
    if (result < 0) {
        KitLog(false, "CHostBridgeWrap::FrameProc Start failed Vexcam_StartAcquisition %d\n", result);
    } else {
        // Until the first picture of this run has been read, the options window asks the camera
        // instead of using values from the previous run.
        self->m_lastFrameKnown = false;
        // Set before the event, so that m_live is already true when Start wakes up.
        self->m_live = true;
        self->SetStartEvent();
        while (!worker->IsStopRequested()) {
            if (!self->HandleFrame(camera))
                break;
            Sleep(10);
        }
    }
    worker->SetEnded();
    // Stop polls this flag, so it is cleared after the last camera access of the thread.
    self->m_live = false;
    KitLog(true, "CHostBridgeWrap::FrameProc Capture Thread ending ! PicNr(%d)\n", self->m_picNum.load());
    return 0;
}

// Fetches one picture and answers whether the loop should go on. In single mode the answer is
// false after one call.
bool CHostBridgeWrap::HandleFrame(void* camera)
{
    if (!m_camOpt.load())
        return false;
    // With two buffers and m_picNum at 4 this writes buffer 1 while GetFrame still hands out
    // buffer 0.
    Dib& target = m_buffer[(m_picNum + 1) % m_buffers];
    bool goOn = m_acqMode == 0;
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    const int32_t result = Vexcam_GetImage(camera, &image, &pixels, int32_t(0xFFFFFFFFu));
    // A warning result carries no pixels.
    if (!m_live) {
        // The capture was stopped during the wait: the picture is dropped, but its handle still
        // goes through the release below.
        pixels = nullptr;
        goOn = false;
    } else if (result > 0) {
        pixels = nullptr;
    }
    if (!image)
        return goOn;
    if (!pixels) {
        KitLog(false, "CHostBridgeWrap::HandleFrame  handle GetCamDimension has give back an invalid state Format not "
                      "available\n");
    } else {
        int width = 0, height = 0, bits = 0;
        if (GetDimension(image, &width, &height, &bits)) {
            // The copy takes its length from the header, so a picture of another size would not
            // match the buffer. The handle is released before this early return, which also ends
            // the capture.
            if (width != m_header.biWidth || height != -m_header.biHeight || bits != m_header.biBitCount) {
                Vexcam_ReleaseImage(image);
                return KitLog(false,
                              "CHostBridgeWrap::HandleFrame FATAL Different Size  RoiW=%d RoiH=%d RoiBpp=%d  <-> "
                              "CapW=%d CapH=%d CapBpp=%d\n",
                              width, height, bits, int(m_header.biWidth), int(-m_header.biHeight),
                              int(m_header.biBitCount));
            }
            CopyFrameToDib(target.Bits(), static_cast<const uint8_t*>(pixels), m_header.biSizeImage, bits);
            // Called ahead of DrawOverlay, so it gets the picture without the text.
            m_avi.Draw(nullptr, target.Bits(), nullptr);
            m_frameRate = float(m_rateMeter.FrameTick());
            // Advanced after the copy; this is what makes the buffer visible to GetFrame.
            ++m_picNum;
            if (m_verbose)
                DrawOverlay(target.Bits());
        }
    }
    if (Vexcam_ReleaseImage(image) < 0)
        KitLog(false, "CHostBridgeWrap::HandleFrame failed Vexcam_ReleaseImage\n");
    return goOn;
}

// Reads size and format from the image handle and, on the way, the exposure, gamma and gain the
// picture was taken with. The answer is the bit depth, so any success is non-zero.
int CHostBridgeWrap::GetDimension(void* image, int* width, int* height, int* bits)
{
    int32_t value = 0;
    if (Vexcam_GetIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, &value, 1, 0) < 0)
        return KitLog(false, "CHostBridgeWrap::GetDimension ParameterIdImageCaptureExposureTimeUsec\n");
    m_exposureUs = value;
    double number = 0.0;
    if (Vexcam_GetDoubleParameter(image, ParameterIdImageProcessingGammaCorrection, &number, 1, 0) < 0)
        return KitLog(false, "CHostBridgeWrap::GetDimension ParameterIdImageProcessingGammaCorrection\n");
    m_gamma = number;
    if (Vexcam_GetDoubleParameter(image, ParameterIdImageCaptureGain, &number, 1, 0) < 0)
        return KitLog(false, "CHostBridgeWrap::GetDimension ParameterIdImageCaptureGain\n");
    m_gain = number;
    // Set after all three values are in, because the options window reads them as soon as it sees
    // this flag.
    m_lastFrameKnown = true;
    int32_t size[2] = {0, 0};
    if (Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0) < 0)
        return KitLog(false, "CHostBridgeWrap::GetDimension ParameterIdImageProcessingOutputFormat\n");
    int32_t format = 0;
    if (Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0) < 0)
        return KitLog(false, "CHostBridgeWrap::CCamOpt::GetDimension ParameterIdImageProcessingOutputFormat\n");
    // Only 24-bit colour and 8-bit grey fit the buffers; copying another format would read past
    // the SDK's pixels.
    if (format != 2 && format != 4)
        return KitLog(false, "CHostBridgeWrap::GetDimension unsupported output format %d\n", format);
    *width = size[0];
    *height = size[1];
    *bits = format == 4 ? 8 : 24;
    return *bits;
}

// Writes a line of picture data across the top rows of the frame, drawn first into a bitmap of its
// own.
void CHostBridgeWrap::DrawOverlay(uint8_t* pixels)
{
    const DWORD now = GetTickCount();
    const int counter = m_picNum;
    char text[256];
    const float seconds = float(now - m_lastOverlay.load()) * 0.001f;
    const int length = snprintf(text, sizeof text, "Nr(%d) Id(%d) Ti(%0.2f) Exp(%0.6f) Gam(%f) Gain(%0.2f)",
                                counter + 1, counter % m_buffers, double(seconds), m_exposureUs * 0.000001,
                                m_gamma.load(), m_gain.load());
    // 24 pixels per character plus a margin: 80 characters give 2112 pixels.
    const int bandWidth = std::max(length, 0) * 24 + 192;
    const int bandRows = std::min(27, m_height);
    Dib band;
    if (bandRows > 0 && band.Create(bandWidth, 27, m_bpp)) {
        HDC dc = band.MemoryDC();
        HFONT font = CreateFontA(27, 24, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, 0xFFFFFF);
        SetBkColor(dc, 0x800000);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 0, 0, text, length);
        // The font must be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        // Clipped to the frame's width and rows so the band never writes past the buffer.
        const size_t bytesPerPixel = size_t(m_bpp / 8);
        // In a 640 pixel wide 24-bit frame a 2112 pixel band is cut to 640 x 3 = 1920 bytes per
        // row.
        const size_t rowBytes = size_t(std::min(bandWidth, m_width)) * bytesPerPixel;
        for (int row = 0; row < bandRows; ++row)
            memcpy(pixels + size_t(row) * size_t(m_width) * bytesPerPixel,
                   band.Bits() + size_t(row) * size_t(bandWidth) * bytesPerPixel, rowBytes);
    }
    m_lastOverlay = now;
}

// Returns the newest complete picture whatever the index, which is only tested for being negative.
// The memory stays with the wrapper and is overwritten as the buffers rotate. While m_frameHold is
// set the answer is null.
uint8_t* CHostBridgeWrap::GetFrame(int index)
{
    CCamOpt* opt = m_camOpt.load();
    if (!opt || !opt->Camera() || index < 0 || m_frameHold)
        return nullptr;
    return m_buffer[m_picNum % m_buffers].Bits();
}

// Reports the format of the buffers, not of a camera image; null pointers are skipped. The call
// counts as a host poll until NotifyHost resets the count.
void CHostBridgeWrap::GetDimension(int* width, int* height, int* bits)
{
    if (width)
        *width = m_header.biWidth;
    if (height)
        *height = -m_header.biHeight;
    if (bits)
        *bits = m_header.biBitCount;
    ++m_hostPoll;
}

void CHostBridgeWrap::NotifyHost()
{
    // Loaded once, so the test and the message use the same window handle.
    HWND host = m_hostWindow.load();
    // The window core has no z-order, so bringing the options window up is left out.
    if (m_threadAlive && host && IsWindow(host))
        SendMessageA(host, WM_COMMAND, 1005, 0);
    // Reset even when no host window could be told.
    m_hostPoll = 0;
}
