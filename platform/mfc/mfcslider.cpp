#include "mfcslider.h"

#include "gdi.h"

#include <algorithm>

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("msctls_trackbar32", "", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    m_min = minimum;
    m_max = std::max(minimum, maximum);
    m_pos = std::clamp(m_pos, m_min, m_max);
    if (redraw)
        Invalidate(FALSE);
}

void CSliderCtrl::SetPos(int position)
{
    m_pos = std::clamp(position, m_min, m_max);
    Invalidate(FALSE);
}

void CSliderCtrl::notify(int code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    NMHDR header{m_hWnd, UINT_PTR(GetDlgCtrlID()), UINT(code)};
    parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

void CSliderCtrl::UserSlide(int position)
{
    SetPos(position);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const LPARAM self = reinterpret_cast<LPARAM>(m_hWnd);
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, WORD(m_pos)), self);
    parent->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), self);
    notify(NM_RELEASEDCAPTURE);
}

LRESULT CSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TBM_GETPOS: return m_pos;
    case TBM_GETRANGEMIN: return m_min;
    case TBM_GETRANGEMAX: return m_max;
    case TBM_SETPOS: SetPos(int(lParam)); return 0;
    case TBM_SETRANGEMIN: SetRange(int(lParam), m_max, BOOL(wParam)); return 0;
    case TBM_SETRANGEMAX: SetRange(m_min, int(lParam), BOOL(wParam)); return 0;
    case WM_PAINT: {
        notify(NM_CUSTOMDRAW);
        RECT client;
        GetClientRect(&client);
        HDC dc = GetDC(m_hWnd);
        gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
        const int mid = (client.top + client.bottom) / 2;
        gdiFillSolid(dc, RECT{client.left + 6, mid - 2, client.right - 6, mid + 2}, GetSysColor(COLOR_BTNSHADOW));
        const int span = std::max(1, m_max - m_min);
        const int x = client.left + 6 + (client.right - client.left - 12) * (m_pos - m_min) / span;
        gdiFillSolid(dc, RECT{x - 4, client.top + 2, x + 4, client.bottom - 2}, GetSysColor(COLOR_BTNTEXT));
        ReleaseDC(m_hWnd, dc);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
