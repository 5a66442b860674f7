/*
 * Puts a segmented bar into a popup of its own: creation fits the bar to the client area, and from
 * then on each paint message has the bar draw itself there.
 */
#include "progresswnd.h"

namespace {
const char kClassName[] = "KitProgressWnd";
}

CProgressWnd::CProgressWnd(CWnd* parent, LPCSTR caption, int segments, int position)
    : CSegmentBar(segments, position)
{
    // Both bases are complete here, so the WM_CREATE sent during CreateEx can already set the
    // bar's rectangle. The origin 0, 0 is temporary, since OnCreate centres the window.
    CreateEx(WS_EX_TOPMOST, kClassName, caption, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 320,
             GetSystemMetrics(SM_CYCAPTION) + 32, parent ? parent->GetSafeHwnd() : nullptr, 0);
}

CProgressWnd::~CProgressWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

int CProgressWnd::OnCreate(CREATESTRUCTA* create)
{
    if (CDialog::OnCreate(create) == -1)
        return -1;
    RECT client;
    GetClientRect(&client);
    SetRect(client.left, client.top, client.right, client.bottom);
    CenterWindow();
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

LRESULT CProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        HDC dc = GetDC(m_hWnd);
        Paint(dc);
        ReleaseDC(m_hWnd, dc);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE; // the bar fills its whole rectangle
    default:
        return CDialog::WindowProc(message, wParam, lParam);
    }
}
