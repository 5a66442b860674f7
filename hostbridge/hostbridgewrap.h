#pragma once

// The one camera wrapper behind the host functions: a UI thread that loads and starts the SDK,
// owns the options window and its message loop, and a capture thread that copies developed
// images into a ring of two frame buffers. No locks: flags and counters are atomics written by
// one side and polled by the other; the start event and the thread's queue hand over.
#include "afxwin.h"
#include "avi.h"
#include "dib.h"
#include "windowutil.h"
#include "workerthread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CCamOpt;
class TrustedModule;

class CHostBridgeWrap : public CWinThread
{
public:
    CHostBridgeWrap();
    ~CHostBridgeWrap() override;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* message) override;
    int ExitInstance() override;
    CWnd* GetMainWnd() override;
    // Ends the wrapper thread; always false.
    void Delete() override;
    bool DeleteWrapper();

    bool Create(HWND window, int flag, const char* settingsPath, int width, int height, int buffers, int bits);
    bool AllocBuffer(int width, int height, int bits);
    bool Start(bool reset);
    void Stop();
    bool SetTrigger(bool stop);
    uint8_t* GetFrame(int index);
    void GetDimension(int* width, int* height, int* bits);
    void NotifyHost();
    bool Loggin(bool on);
    bool SignalEvent(bool result);
    // From any thread: the window and console steps here, the command itself on the wrapper thread.
    bool ComInfo(HWND window, uint32_t code, intptr_t value);
    // The command of ComInfo, on the wrapper thread (the options window's handler runs it).
    bool RunCommand(uint32_t code, intptr_t value);
    void SetAcqMode(int mode, int count);

    static void Vexcam_Callback(const char guid[128], int32_t event, void* context);

    int AcqMode() const { return m_acqMode; }
    // Frames one acquisition takes (the format's scan value).
    int CaptureCount() const { return m_captureCount; }
    // The frame buffer a picture number lands in.
    Dib& Frame(int picture) { return m_buffer[picture % m_buffers]; }
    HWND HostWindow() const { return m_hostWindow.load(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Bits() const { return m_bpp; }
    CCamOpt* Options() const { return m_camOpt; }
    // The drawing surface of the frame buffer a picture number lands in.
    HDC FrameDC(int picture) { return m_buffer[picture % m_buffers].MemoryDC(); }
    Avi& AviWriter() { return m_avi; }
    const std::string& SettingsPath() const { return m_settingsPath; }
    const std::string& AviPath() const { return m_aviPath; }

    std::atomic<bool> m_live{false};
    std::atomic<bool> m_frameHold{false};
    std::atomic<bool> m_verbose{false};
    std::atomic<bool> m_apiLog{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_hostPoll{0};
    std::atomic<int> m_picNum{0};
    // The newest frame's acquisition data, written by the capture thread.
    std::atomic<double> m_gamma{0.0};
    std::atomic<double> m_gain{0.0};
    std::atomic<float> m_frameRate{0.0f};
    std::atomic<int> m_exposureUs{0};
    // Live with a frame of this acquisition in the values above: before its first frame they
    // are the zeros of the start or another acquisition's, and the camera's own values count.
    bool LastFrameKnown() const { return m_live && m_lastFrameKnown; }

private:
    bool StartUp();
    static DWORD FrameProc(LPVOID worker);
    bool HandleFrame(void* camera);
    int GetDimension(void* image, int* width, int* height, int* bits);
    void DrawOverlay(uint8_t* pixels);
    void* Camera() const;
    void SetStartEvent();
    // Lets the host waiting in Create go: the start-up is over, or failed, or the thread ends.
    void ReleaseCreate();
    void ReapThread(DWORD milliseconds);

    int m_acqMode = 0;
    CWindowUtil m_rateMeter;
    Dib m_buffer[2];
    std::atomic<HANDLE> m_event{nullptr};
    HANDLE m_threadHandle = nullptr;
    std::atomic<bool> m_threadAlive{false};
    std::atomic<bool> m_startUpOk{false};
    // Create's own release: the start event is also set by every capture start, which happens
    // during the start-up too, so it cannot tell Create that the start-up is over.
    std::mutex m_createMutex;
    std::condition_variable m_createDone;
    bool m_createReleased = false;
    std::atomic<uint32_t> m_lastOverlay{0};
    std::atomic<bool> m_lastFrameKnown{false};
    std::atomic<CCamOpt*> m_camOpt{nullptr};
    BITMAPINFOHEADER m_header{};
    CWorkerThread m_capture;
    void* m_sdk = nullptr;
    std::unique_ptr<TrustedModule> m_sdkModule;
    std::string m_aviPath;
    std::string m_settingsPath;
    Avi m_avi;
    std::atomic<HWND> m_hostWindow{nullptr};
    int m_captureCount = 1;
    int m_buffers = 2;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    std::string m_settingsArgument;
    std::atomic<bool> m_exitHandlerSet{false};
};

// Copies a text answer of ComInfo into a host's buffer, cut to HOSTBRIDGE_COMINFO_TEXT_MAX bytes
// with the terminator; the buffer.
const char* CopyComInfoText(char* buffer, const std::string& text);

// The process-wide wrapper every host function works on.
CHostBridgeWrap& HostBridgeWrap();
