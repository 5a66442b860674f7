#pragma once

// Interim options window: only what the wrapper and capture thread use (opening the first camera,
// its handle, the live-button state, visibility, closing the camera when the window goes). The
// full camera options window replaces it.
#include "afxwin.h"

#include <atomic>
#include <string>

class CHostBridgeWrap;

class CCamOpt : public CDialog
{
public:
    enum { IDD = 6002 };

    CCamOpt(CWnd* parent, CHostBridgeWrap* wrap, const std::string& settingsPath);

    void* Camera() const { return m_camera; }
    void OnDeviceEvent(const char* guid);
    void SetLiveButton(bool running) { m_liveRunning = running; }
    bool LiveButtonRunning() const { return m_liveRunning; }
    bool Visible() const { return IsWindowVisible() != 0; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CHostBridgeWrap* m_wrap;
    std::string m_settingsPath;
    std::atomic<void*> m_camera{nullptr};
    std::atomic<bool> m_liveRunning{false};
};
