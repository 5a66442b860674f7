#include "mfcstatusbar.h"

#include "gdi.h"

#include <algorithm>

namespace {
// Space around and between panes.
constexpr int kGap = 2;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CWnd::Create("msctls_statusbar32", "", style & ~CBRS_BOTTOM, RECT{0, 0, 0, 0}, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    m_panes.assign(size_t(count), Pane{});
    for (int i = 0; i < count; ++i)
        m_panes[size_t(i)].id = ids ? ids[i] : 0;
    OnPanesMoved();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[size_t(index)].text = text ? text : "";
    if (update)
        Invalidate(FALSE);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    OnPanesMoved();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    const Pane pane = index >= 0 && index < GetCount() ? m_panes[size_t(index)] : Pane{};
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

UINT CStatusBar::GetItemID(int index) const { return index >= 0 && index < GetCount() ? m_panes[size_t(index)].id : 0; }

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].id == id)
            return i;
    return -1;
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT{};
    if (index < 0 || index >= GetCount())
        return;
    RECT client;
    GetClientRect(&client);
    int left = kGap;
    for (int i = 0; i < index; ++i)
        left += m_panes[size_t(i)].width + kGap;
    *rect = RECT{left, client.top + kGap, left + m_panes[size_t(index)].width, client.bottom - kGap};
}

void CStatusBar::paint()
{
    RECT client;
    GetClientRect(&client);
    HDC dc = GetDC(m_hWnd);
    gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, GetFontHandle() ? GetFontHandle() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetCount(); ++i) {
        RECT pane;
        GetItemRect(i, &pane);
        if (!(m_panes[size_t(i)].style & SBPS_NOBORDERS))
            DrawEdge(dc, &pane, BDR_SUNKENOUTER, BF_RECT);
        RECT text = pane;
        InflateRect(&text, -2, 0);
        DrawTextA(dc, m_panes[size_t(i)].text, -1, &text, DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
        // The controls on the panes talk to the bar's owner.
        if (CWnd* owner = GetParent())
            return owner->SendMessage(message, wParam, lParam);
        return 0;
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnPanesMoved();
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

CCJStatusBar::~CCJStatusBar()
{
    for (const Control& control : m_controls)
        if (control.autoDelete) {
            control.window->DestroyWindow();
            delete control.window;
        }
}

BOOL CCJStatusBar::InsertPane(int index, UINT id)
{
    if (CommandToIndex(id) >= 0)
        return FALSE;
    index = std::clamp(index, 0, GetCount());
    Pane pane;
    pane.id = id;
    m_panes.insert(m_panes.begin() + index, pane);
    OnPanesMoved();
    return TRUE;
}

BOOL CCJStatusBar::SetPaneWidth(int index, int width)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[size_t(index)].width = width;
    OnPanesMoved();
    return TRUE;
}

BOOL CCJStatusBar::AddPaneControl(CWnd* control, UINT id, BOOL autoDelete)
{
    if (!control || CommandToIndex(id) < 0 || PaneControl(id))
        return FALSE;
    m_controls.push_back(Control{id, control, autoDelete != 0});
    OnPanesMoved();
    return TRUE;
}

CWnd* CCJStatusBar::PaneControl(UINT id) const
{
    for (const Control& control : m_controls)
        if (control.id == id)
            return control.window;
    return nullptr;
}

void CCJStatusBar::OnPanesMoved()
{
    if (!m_hWnd)
        return;
    for (const Control& control : m_controls) {
        const int index = CommandToIndex(control.id);
        if (index < 0 || !control.window->m_hWnd)
            continue;
        RECT rect;
        GetItemRect(index, &rect);
        if (!(m_panes[size_t(index)].style & SBPS_NOBORDERS))
            InflateRect(&rect, -1, -1);
        control.window->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
}
