#include "windowutil.h"
#include "win32clock.h"

#include <cstdint>
#include <cstring>

CWindowUtil::CWindowUtil() : m_tray{}, m_startTick(GetTickCount()) {}

void CWindowUtil::DrawOutline(HDC dc, int left, int top, int right, int bottom)
{
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
}

void CWindowUtil::DrawLabel(HDC dc, const RECT& rect, int x, int y, LPCSTR text)
{
    const int reach = 4 * int(strlen(text));
    const bool right = x > (rect.right - rect.left) - reach && x > rect.left + reach;
    const UINT old = SetTextAlign(dc, right ? TA_RIGHT : TA_LEFT);
    TextOutA(dc, x, y, text, int(strlen(text)));
    SetTextAlign(dc, old);
}

double CWindowUtil::FrameTick()
{
    ++m_frames;
    const DWORD now = GetTickCount();
    const DWORD elapsed = now - m_startTick;
    if (elapsed >= 1000) {
        m_rate = 1000.0 / elapsed * m_frames;
        m_frames = 0;
        m_startTick = now;
    }
    return m_rate;
}

void CWindowUtil::setTip(LPCSTR text)
{
    // The record's tip field has 128 bytes: 127 characters and the terminator.
    strncpy(m_tray.szTip, text, sizeof m_tray.szTip - 1);
    m_tray.szTip[sizeof m_tray.szTip - 1] = 0;
}

bool CWindowUtil::ShowTrayIcon(CWnd* window, HICON icon, DWORD show, LPCSTR tip)
{
    const bool shown = (show & 0xFFFF) != 0;
    if (window && !shown) {
        Shell_NotifyIconA(NIM_DELETE, &m_tray);
        window->ShowWindow(SW_RESTORE);
    } else if (window) {
        m_tray = NOTIFYICONDATAA{};
        m_tray.cbSize = kNotifyIconDataSize;
        m_tray.hWnd = window->m_hWnd;
        m_tray.uID = GetTickCount() % 1000;
        m_tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        m_tray.uCallbackMessage = kTrayMessage;
        m_tray.hIcon = icon;
        if (tip)
            setTip(tip);
        Shell_NotifyIconA(NIM_ADD, &m_tray);
        window->ShowWindow(SW_HIDE);
    }
    m_trayShown = shown;
    return shown;
}

void CWindowUtil::SetTrayTip(LPCSTR text)
{
    if (!m_trayShown || !text)
        return;
    m_tray.uFlags = NIF_MESSAGE | NIF_TIP;
    setTip(text);
    Shell_NotifyIconA(NIM_MODIFY, &m_tray);
}

void CWindowUtil::PlotCircle(HDC dc, int cx, int cy, int r)
{
    const COLORREF green = RGB(0, 255, 0);
    int16_t x = 0, y = int16_t(r), d = int16_t(1 - r), yStep = int16_t(-2 * r);
    while (x < y) {
        if (d >= 0) {
            --y;
            yStep = int16_t(yStep + 2);
            d = int16_t(d + yStep);
        }
        ++x;
        d = int16_t(d + 2 * x + 1);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                SetPixel(dc, cx + sx * x, cy + sy * y, green);
                SetPixel(dc, cx + sx * y, cy + sy * x, green);
            }
    }
}

void CWindowUtil::FitScrollRange(CWnd* window, int contentWidth, int contentHeight, bool centre)
{
    const int sizes[2] = {contentWidth + GetSystemMetrics(SM_CXHSCROLL) / 2,
                          contentHeight + GetSystemMetrics(SM_CXVSCROLL) + 8};
    RECT client;
    window->GetClientRect(&client);
    const int extents[2] = {client.right, client.bottom};
    for (int bar : {SB_HORZ, SB_VERT}) {
        const int size = sizes[bar];
        if (size < 0)
            continue;
        const int position = window->GetScrollPos(bar);
        int minimum = 0, maximum = 0;
        window->GetScrollRange(bar, &minimum, &maximum);
        const int fitted = std::max(position, (size + position * 8 - extents[bar]) / 8);
        if (fitted == maximum)
            continue;
        const int top = std::max(fitted, 0);
        window->SetScrollRange(bar, 0, top, FALSE);
        window->SetScrollPos(bar, centre ? top / 2 : std::min(position, top), FALSE);
    }
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
