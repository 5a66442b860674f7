#pragma once

// The toolkit's caption window: one line of embossed bold italic text on the button face,
// optionally followed by a column of three lamps that light for a set time and explain
// themselves in a tool tip.
#include "infotip.h"

class CCaptionBar : public CWnd
{
public:
    // Countdown of a lamp kept lit: negative, so the timer never counts it down.
    static constexpr int kKeptLit = -268435457;
    static constexpr UINT_PTR kTipTimer = 5;
    static constexpr UINT_PTR kLampTimer = 1;

    CCaptionBar() = default;
    ~CCaptionBar() override;

    virtual BOOL Create(LPCSTR text, DWORD style, CWnd* parent, UINT id);
    void SetText(LPCSTR text);
    void SetFont(LPCSTR face, int height, int weight, BOOL italic, BOOL underline);
    void SetLampTimes(int ms1, int ms2, int ms3);
    // k is 1..3.
    void LightLamp(int k, bool on);
    void KeepLampLit(int k);
    void SetLampColors(COLORREF c1, COLORREF c2, COLORREF c3);
    void SetLampColor(int k, COLORREF colour);
    void SetBackgroundColor(COLORREF colour);
    void EnableToolTips(bool on) { m_tipsOn = on; }
    void SetToolTipTexts(LPCSTR title, LPCSTR text1, LPCSTR text2, LPCSTR text3);

    int LampCountdown(int k) const { return m_countdown[k - 1]; }
    RECT LampColumn() const { return m_lampColumn; }
    RECT LampRect(int k) const { return m_lamp[k - 1]; }
    RECT TextRect() const { return m_textRect; }
    const CString& Text() const { return m_text; }
    CInfoTip& ToolTip() { return m_tip; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void layout(int cx, int cy);
    void paint();
    void onTimer(UINT_PTR id);
    void onMouseMove(POINT point);

    RECT m_textRect{};
    RECT m_lampColumn{};
    RECT m_lamp[3]{};
    COLORREF m_background = GetSysColor(COLOR_BTNFACE);
    COLORREF m_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF m_shadow = RGB(128, 128, 128);
    COLORREF m_lampColour[3] = {RGB(0, 0, 128), RGB(0, 0, 128), RGB(0, 0, 128)};
    CInfoTip m_tip;
    CString m_text;
    CString m_tipTitle;
    CString m_tipText[3];
    CFont m_font;
    int m_countdown[3] = {0, 0, 0};
    int m_litTicks[3] = {0, 0, 0};
    int m_lampsShown = 0;
    BYTE m_lastCounting = 0;
    int m_underMouse = 0;
    int m_tipsOn = 0;
};
