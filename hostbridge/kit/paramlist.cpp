#include "paramlist.h"

#include "paramtree.h"

#include "gdi.h"

#include <algorithm>

namespace {

constexpr int kLine = 26;
constexpr int kCaptionColumn = 16;

void fillSys(HDC dc, const RECT& rect, int index)
{
    HBRUSH brush = CreateSolidBrush(GetSysColor(index));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

POINT pointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

} // namespace

CParamListWnd::~CParamListWnd()
{
    if (m_buffer)
        DeleteObject(m_buffer);
}

LRESULT CParamListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SIZE:
        CWnd::WindowProc(message, wParam, lParam);
        onSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_VSCROLL:
        onVScroll(LOWORD(wParam), short(HIWORD(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        onWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return TRUE;
    case WM_LBUTTONDOWN:
        onButtonDown(pointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        onDoubleClick(pointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(pointOf(lParam));
        return 0;
    case WM_KEYDOWN:
        onKey(UINT(wParam));
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CParamListWnd::PaintNow() { onPaint(); }

void CParamListWnd::onPaint()
{
    if (!m_tree || !m_hWnd)
        return;
    m_tree->ClearListed();
    RECT client{};
    GetClientRect(&client);
    if (!m_buffer)
        onSize(client.right, client.bottom);
    HDC screen = GetDC(m_hWnd);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ oldBitmap = SelectObject(memory, m_buffer);
    fillSys(memory, client, COLOR_BTNFACE);
    RECT inner = client;
    InflateRect(&inner, -2, -2);
    PatBlt(memory, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top,
           m_tree->Enabled() ? WHITENESS : PATCOPY);
    fillSys(memory, RECT{0, 0, kCaptionColumn, client.bottom}, COLOR_BTNFACE);
    IntersectClipRect(memory, inner.left, inner.top, inner.right, inner.bottom);
    int y = 0;
    for (CParamItem* row = m_tree->RootItem()->FirstChild(); row; row = row->NextSibling())
        y += row->PaintRow(memory, inner, 0, y);
    SelectClipRgn(memory, nullptr);
    RECT shown{};
    GetClipBox(screen, &shown);
    BitBlt(screen, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, memory, shown.left,
           shown.top, SRCCOPY);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    ReleaseDC(m_hWnd, screen);
}

void CParamListWnd::onSize(int width, int height)
{
    if (!m_buffer || width > m_bufferSize.cx || height > m_bufferSize.cy) {
        const int w = std::max<int>(std::max(width, 1), m_bufferSize.cx);
        const int h = std::max<int>(std::max(height, 1), m_bufferSize.cy);
        HDC screen = GetDC(nullptr);
        HBITMAP grown = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        if (grown) {
            if (m_buffer)
                DeleteObject(m_buffer);
            m_buffer = grown;
            m_bufferSize = SIZE{w, h};
        }
    }
    if (!m_tree)
        return;
    UpdateScrollBar();
    Invalidate();
    PaintNow();
    m_tree->MoveEditors();
}

int CParamListWnd::pageHeight() const
{
    RECT client{};
    GetClientRect(&client);
    return client.bottom - client.top + 1;
}

void CParamListWnd::UpdateScrollBar()
{
    if (!m_tree || !m_hWnd)
        return;
    const int range = m_tree->RootItem()->SubtreeHeight();
    if (range < pageHeight())
        m_tree->SetScrollOffset(0);
    SetScrollRange(SB_VERT, 0, range, TRUE);
    SetScrollPos(SB_VERT, m_tree->ScrollOffset(), TRUE);
}

void CParamListWnd::onVScroll(int code, int thumb)
{
    SetFocus();
    const int page = pageHeight();
    int offset = m_tree->ScrollOffset();
    switch (code) {
    case SB_LINEUP:
        offset -= kLine;
        break;
    case SB_LINEDOWN:
        offset += kLine;
        break;
    case SB_PAGEUP:
        offset -= page;
        break;
    case SB_PAGEDOWN:
        offset += page;
        break;
    case SB_THUMBTRACK:
        offset = thumb;
        break;
    default:
        break;
    }
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(SB_VERT, &minimum, &maximum);
    offset = std::min(std::max(offset, minimum), maximum - page);
    m_tree->SetScrollOffset(offset);
    SetScrollPos(SB_VERT, offset, TRUE);
    Invalidate();
}

void CParamListWnd::onWheel(int delta)
{
    int minimum = 0;
    int maximum = 0;
    GetScrollRange(SB_VERT, &minimum, &maximum);
    RECT client{};
    GetClientRect(&client);
    if (maximum - minimum < client.bottom - client.top)
        return;
    SetFocus();
    onVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0);
}

void CParamListWnd::afterToggle()
{
    UpdateScrollBar();
    Invalidate();
    PaintNow();
    FixFocusAfterCollapse();
}

bool CParamListWnd::toggle(CParamItem* item, bool toggleFirst)
{
    if (toggleFirst)
        item->SetExpanded(!item->Expanded());
    if (m_tree->Notify(PTREEN_EXPANDING, item))
        return false;
    if (!toggleFirst)
        item->SetExpanded(!item->Expanded());
    afterToggle();
    return true;
}

void CParamListWnd::toggleCheck(CParamItem* item, bool check)
{
    item->SetChecked(check);
    m_tree->Notify(PTREEN_CHECKCHANGED, item);
    Invalidate();
    item->Commit();
}

void CParamListWnd::FixFocusAfterCollapse()
{
    CParamItem* focus = m_tree->FocusItem();
    if (!focus || m_tree->IsListed(focus))
        return;
    focus->SetSelected(false);
    m_tree->SetFocusItem(nullptr);
    m_tree->Notify(PTREEN_SELCHANGED, nullptr);
    Invalidate();
}

void CParamListWnd::onButtonDown(POINT point)
{
    if (!m_tree || m_tree->InputLocked() || !m_tree->Enabled())
        return;
    m_tree->Notify(PTREEN_CLICK, nullptr);
    SetFocus();
    const int hit = m_tree->HitTest(point);
    CParamItem* item = m_tree->ItemAt(point);
    if (hit == PTREEHT_SPLITTER) {
        if (m_tree->Notify(PTREEN_SPLITTERDRAG, nullptr))
            return;
        m_dragging = 1;
        SetCapture(m_hWnd);
        m_dragX = m_tree->Splitter();
        invertBar(m_dragX);
    } else if (hit == PTREEHT_EXPAND) {
        if (item && item->FirstChild())
            toggle(item, true);
    } else if (hit == PTREEHT_CHECKBOX) {
        if (item)
            toggleCheck(item, true);
    } else if (item) {
        m_tree->FocusAndSelect(item);
        if (hit == PTREEHT_VALUE && !item->IsTopLevel() && !m_tree->Notify(PTREEN_ACTIVATING, item) &&
            !item->ReadOnly())
            item->BeginEdit();
    } else {
        m_tree->SetSelection(nullptr, FALSE);
        m_tree->SetFocusItem(nullptr);
        m_tree->Notify(PTREEN_SELCHANGED, nullptr);
        Invalidate();
    }
}

void CParamListWnd::onDoubleClick(POINT point)
{
    if (!m_tree || m_tree->InputLocked() || !m_tree->Enabled())
        return;
    m_tree->Notify(PTREEN_DBLCLICK, nullptr);
    CParamItem* item = m_tree->ItemAt(point);
    if (!item || !item->FirstChild())
        return;
    switch (m_tree->HitTest(point)) {
    case PTREEHT_SPLITTER:
        return;
    case PTREEHT_CHECKBOX:
        toggleCheck(item, !item->Checked());
        return;
    case PTREEHT_VALUE:
        if (!item->IsTopLevel())
            return;
        [[fallthrough]];
    case PTREEHT_CAPTION:
        m_tree->FocusAndSelect(item);
        toggle(item, false);
        return;
    case PTREEHT_EXPAND:
        toggle(item, false);
        return;
    default:
        return;
    }
}

void CParamListWnd::invertBar(int x)
{
    RECT client{};
    GetClientRect(&client);
    HDC dc = GetDC(m_hWnd);
    PatBlt(dc, x - 1, 0, 3, client.bottom, PATINVERT);
    ReleaseDC(m_hWnd, dc);
}

void CParamListWnd::onMouseMove(POINT point)
{
    if (!m_dragging)
        return;
    invertBar(m_dragX);
    m_dragX = point.x;
    invertBar(m_dragX);
}

void CParamListWnd::onButtonUp(POINT point)
{
    if (!m_dragging)
        return;
    invertBar(m_dragX);
    m_dragging = 0;
    ReleaseCapture();
    m_tree->SetSplitter(point.x);
    m_tree->MoveEditors();
    Invalidate();
}

void CParamListWnd::onKey(UINT key)
{
    if (!m_tree || m_tree->InputLocked() || !m_tree->Enabled())
        return;
    CParamItem* focus = m_tree->FocusItem();
    CParamItem* moved = nullptr;
    switch (key) {
    case VK_RETURN:
        if (focus && !focus->IsTopLevel() && !focus->ReadOnly())
            focus->BeginEdit();
        return;
    case VK_HOME:
        moved = m_tree->FocusFirst();
        break;
    case VK_END:
        moved = m_tree->FocusLast();
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        if (!focus)
            return;
        const bool expand = key == VK_RIGHT;
        if (focus->FirstChild() && focus->Expanded() != expand && !m_tree->Notify(PTREEN_EXPANDING, focus)) {
            focus->SetExpanded(expand);
            afterToggle();
            return;
        }
        moved = expand ? m_tree->FocusNext() : m_tree->FocusPrevious();
        break;
    }
    case VK_UP:
        moved = m_tree->FocusPrevious();
        break;
    case VK_DOWN:
        moved = m_tree->FocusNext();
        break;
    default:
        return;
    }
    if (moved)
        Invalidate();
}

LRESULT CParamInfoPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintNow();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CParamInfoPane::PaintNow()
{
    if (!m_tree || !m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    HDC dc = GetDC(m_hWnd);
    fillSys(dc, client, COLOR_BTNFACE);
    InflateRect(&client, -4, -4);
    SetTextColor(dc, GetSysColor(m_tree->Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    const CParamItem* focus = m_tree->FocusItem();
    const char* title = focus ? static_cast<const char*>(focus->Caption()) : "NoItemSel";
    const char* body = focus ? static_cast<const char*>(focus->Description()) : "Select Item for more Information";
    HGDIOBJ oldFont = SelectObject(dc, m_tree->BoldFont());
    RECT titleRect = client;
    DrawTextA(dc, title, -1, &titleRect, DT_CALCRECT | DT_SINGLELINE);
    DrawTextA(dc, title, -1, &titleRect, DT_SINGLELINE);
    SelectObject(dc, m_tree->NormalFont());
    RECT bodyRect{client.left, titleRect.bottom, client.right, client.bottom};
    DrawTextA(dc, body, -1, &bodyRect, DT_WORDBREAK);
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
}
