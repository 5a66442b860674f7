#pragma once

// Small services the bridge's windows share: a frame-rate counter, a tray icon standing in for a
// hidden window, the rectangle the full-screen toggle saves, the overlay's two drawing
// primitives, a circle plotter and a scroll-range fitter.
#include "measureoverlay.h"

class CWindowUtil : public CMeasureOverlay
{
public:
    enum { kTrayMessage = WM_USER + 41 };

    CWindowUtil();
    ~CWindowUtil() override = default;

    void DrawOutline(HDC dc, int left, int top, int right, int bottom) override;
    // Right-aligned near the right edge, else left-aligned.
    void DrawLabel(HDC dc, const RECT& rect, int x, int y, LPCSTR text) override;

    // Counts a frame; the rate is refreshed once at least a second has passed.
    double FrameTick();
    // Low 16 bits of `show` zero: removes the icon and restores the window; else adds the icon
    // and hides the window. Without a window only the flag changes. Returns the new state.
    bool ShowTrayIcon(CWnd* window, HICON icon, DWORD show, LPCSTR tip);
    void SetTrayTip(LPCSTR text);
    bool IsTrayIconShown() const { return m_trayShown != 0; }
    const NOTIFYICONDATAA& TrayRecord() const { return m_tray; }
    RECT& SavedRect() { return m_savedRect; }
    // Full screen: the placement goes to the profile ("HostBridge"/"VltCamLensFull"), the window
    // turns into a topmost popup over the whole screen. Leaving restores the frame and, when it
    // lies on the screen, the saved placement.
    void SetFullScreen(CWnd* window, bool full);

    // Midpoint circle in green, in 16-bit arithmetic.
    void PlotCircle(HDC dc, int cx, int cy, int r);
    // Scroll ranges in units of 8 pixels that let the content be scrolled into the client area.
    void FitScrollRange(CWnd* window, int contentWidth, int contentHeight, bool centre);

private:
    void setTip(LPCSTR text);

    NOTIFYICONDATAA m_tray;
    BYTE m_trayShown = 0;
    RECT m_savedRect{};
    DWORD m_startTick;
    unsigned m_frames = 0;
    double m_rate = 0.0;
};
