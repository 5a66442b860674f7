/*
 * Draws a caption with an embossed text and a column of three lamps to its right, with a tooltip
 * for the lamps. LightLamp loads a lamp's countdown from the duration set by SetLampTimes, the 20
 * ms timer counts it down, and paint shows the lamp's colour while the countdown is not zero. The
 * rectangles that paint and the mouse handling share are computed in layout, on WM_SIZE. A second
 * timer hides the tooltip again.
 */
#include "captionbar.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kClassName[] = "KitCaptionBar";
constexpr int kCharWidth = 12;
constexpr UINT kLampPeriodMs = 20;
constexpr UINT kTipShownMs = 1500;

bool validLamp(int k) { return k >= 1 && k <= 3; }

} // namespace

CCaptionBar::~CCaptionBar()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCaptionBar::Create(LPCSTR text, DWORD style, CWnd* parent, UINT id)
{
    const BOOL created = CWnd::Create(kClassName, text, style, RECT{0, 0, 0, 0}, parent, id);
    SetFont("Arial", 18, 700, TRUE, FALSE);
    SetText(text);
    // The tooltip needs the bar's window handle, so it is made only after the window exists.
    if (created)
        m_tip.Create(m_hWnd, nullptr, TTS_NOPREFIX);
    return created;
}

void CCaptionBar::SetText(LPCSTR text)
{
    char buffer[1024];
    // A null text becomes empty, and a longer one is cut to 1023 characters.
    std::snprintf(buffer, sizeof buffer, "%s", text ? text : "");
    m_text = buffer;
}

void CCaptionBar::SetFont(LPCSTR face, int height, int weight, BOOL italic, BOOL underline)
{
    // The font object owns one handle, so the old font is deleted before a new one takes its
    // place.
    m_font.DeleteObject();
    m_font.CreateFont(height, 0, 0, 0, weight, BYTE(italic), BYTE(underline), 0, 0, 0, 0, 0, 0, face);
}

// Turns milliseconds into timer ticks: 1000 gives 50, and 10 is raised to 1 so that it does not
// become 0. A time of 0 means untimed: the lamp stays on until it is switched off. The timer runs
// only while at least one lamp is timed.
void CCaptionBar::SetLampTimes(int ms1, int ms2, int ms3)
{
    const int times[3] = {ms1, ms2, ms3};
    for (int i = 0; i < 3; ++i)
        m_litTicks[i] = times[i] ? std::max(1, times[i] / int(kLampPeriodMs)) : 0;
    m_lampsShown = 1;
    if (ms1 || ms2 || ms3)
        SetTimer(kLampTimer, kLampPeriodMs);
    else
        KillTimer(kLampTimer);
}

// Lamps are numbered from 1 to 3 and other numbers are ignored. An untimed lamp gets a countdown
// of 1, which onTimer leaves alone because its tick count is 0.
void CCaptionBar::LightLamp(int k, bool on)
{
    if (validLamp(k))
        m_countdown[k - 1] = on ? (m_litTicks[k - 1] ? m_litTicks[k - 1] : 1) : 0;
}

void CCaptionBar::KeepLampLit(int k)
{
    if (!validLamp(k))
        return;
    m_lampsShown = 1;
    // The mark goes into the tick count as well, so a later LightLamp switches the lamp on with
    // the same mark until SetLampTimes replaces it.
    m_countdown[k - 1] = m_litTicks[k - 1] = kKeptLit;
    RedrawWindow(&m_lamp[k - 1], nullptr, RDW_INVALIDATE);
}

void CCaptionBar::SetLampColors(COLORREF c1, COLORREF c2, COLORREF c3)
{
    m_lampColour[0] = c1;
    m_lampColour[1] = c2;
    m_lampColour[2] = c3;
}

void CCaptionBar::SetLampColor(int k, COLORREF colour)
{
    if (validLamp(k))
        m_lampColour[k - 1] = colour;
}

void CCaptionBar::SetBackgroundColor(COLORREF colour) { m_background = colour; }

void CCaptionBar::SetToolTipTexts(LPCSTR title, LPCSTR text1, LPCSTR text2, LPCSTR text3)
{
    m_tipTitle = title ? title : "";
    m_tipText[0] = text1 ? text1 : "";
    m_tipText[1] = text2 ? text2 : "";
    m_tipText[2] = text3 ? text3 : "";
    m_tip.SetTitle(m_tipTitle);
}

LRESULT CCaptionBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, since paint fills the whole client area itself; erasing
        // it first would only add flicker.
        return TRUE;
    case WM_SIZE:
        CWnd::WindowProc(message, wParam, lParam);
        // A zero width or height keeps the last layout instead of collapsing the lamps.
        if (LOWORD(lParam) && HIWORD(lParam))
            layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_TIMER:
        onTimer(UINT_PTR(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_MOUSEMOVE:
        onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_DESTROY:
        m_tip.Activate(false);
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Reckons 12 pixels per character, so a text of 6 puts the lamps at x 72 to 82. A height of 32
// gives three lamps of 10 rows and leaves 2 rows of the column without a lamp.
void CCaptionBar::layout(int cx, int cy)
{
    const int textWidth = m_text.GetLength() * kCharWidth;
    m_textRect = RECT{0, 0, textWidth, cy};
    m_lampColumn = RECT{textWidth, 0, textWidth + 10, cy};
    const int third = cy / 3;
    for (int i = 0; i < 3; ++i)
        m_lamp[i] = RECT{textWidth, i * third, textWidth + 10, (i + 1) * third};
    (void)cx;
}

void CCaptionBar::paint()
{
    RECT client;
    GetClientRect(&client);
    HDC dc = GetDC(m_hWnd);
    gdiFillSolid(dc, client, m_background);
    if (m_lampsShown) {
        for (int i = 0; i < 3; ++i) {
            const RECT& lamp = m_lamp[i];
            // Light top and left edges with dark bottom and right ones make the lamp look raised;
            // the inside is one pixel smaller on each side to keep them visible.
            gdiFillSolid(dc, RECT{lamp.left, lamp.top, lamp.right, lamp.top + 1}, m_highlight);
            gdiFillSolid(dc, RECT{lamp.left, lamp.top, lamp.left + 1, lamp.bottom}, m_highlight);
            gdiFillSolid(dc, RECT{lamp.left, lamp.bottom - 1, lamp.right, lamp.bottom}, m_shadow);
            gdiFillSolid(dc, RECT{lamp.right - 1, lamp.top, lamp.right, lamp.bottom}, m_shadow);
            RECT inside = lamp;
            InflateRect(&inside, -1, -1);
            gdiFillSolid(dc, inside, m_countdown[i] ? m_lampColour[i] : m_background);
        }
    }
    HGDIOBJ oldFont = SelectObject(dc, m_font.GetSafeHandle());
    SetBkMode(dc, TRANSPARENT);
    RECT text{client.left, client.top, client.left + m_text.GetLength() * kCharWidth, client.bottom};
    RECT raised = text;
    // The light copy goes first, shifted by one pixel; the dark one covers it except for a thin
    // rim.
    OffsetRect(&raised, 1, 1);
    SetTextColor(dc, m_highlight);
    DrawTextA(dc, m_text, -1, &raised, DT_SINGLELINE);
    SetTextColor(dc, m_shadow);
    DrawTextA(dc, m_text, -1, &text, DT_SINGLELINE);
    // The old font goes back before the context is released, so m_font is no longer selected and
    // can be deleted.
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
}

void CCaptionBar::onTimer(UINT_PTR id)
{
    if (id == kTipTimer) {
        // Windows timers repeat, so this one is stopped by hand after its first tick.
        KillTimer(kTipTimer);
        m_tip.Activate(false);
        return;
    }
    BYTE counting = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_countdown[i] > 0 && m_litTicks[i]) {
            --m_countdown[i];
            ++counting;
        }
    }
    // Repaints when the number of counting lamps changes, not on every tick. A lamp of 3 ticks
    // repaints at its first tick and again at the fourth, when it no longer counts.
    if (counting != m_lastCounting)
        RedrawWindow(&m_lampColumn, nullptr, RDW_INVALIDATE);
    m_lastCounting = counting;
}

void CCaptionBar::onMouseMove(POINT point)
{
    if (!m_tipsOn || !PtInRect(&m_lampColumn, point))
        return;
    int under = 0;
    for (int i = 0; i < 3; ++i)
        if (PtInRect(&m_lamp[i], point))
            under |= 1 << i;
    // Moves within the same lamp end here; otherwise each one would restart the tip's 1500 ms.
    if (under == m_underMouse)
        return;
    m_underMouse = under;
    POINT screen = point;
    ClientToScreen(&screen);
    m_tip.TrackAt(screen.x, screen.y);
    // Picks the lowest set bit: over the second lamp, under is 2 and the index 1. The rows below
    // the last lamp give -1 and an empty text.
    const int first = under & 1 ? 0 : under & 2 ? 1 : under & 4 ? 2 : -1;
    m_tip.SetText(first >= 0 ? static_cast<LPCSTR>(m_tipText[first]) : "");
    m_tip.Activate(true);
    SetTimer(kTipTimer, kTipShownMs);
}
