#include "mfctoolbar.h"

#include "gdi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kBarHeight = 42;

} // namespace

CImageList* CToolBarCtrl::SetImageList(CImageList* images)
{
    if (!images || images == &m_images)
        return &m_images;
    const SIZE size = images->ImageSize();
    m_images.Create(size.cx, size.cy, images->Flags(), 0, 0);
    for (int i = 0; i < images->GetImageCount(); ++i)
        m_images.Add(images->Icon(i));
    return &m_images;
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, const RECT&, UINT id)
{
    RECT area{};
    if (parent)
        parent->GetClientRect(&area);
    return CWnd::CreateEx(0, "ToolbarWindow32", "", style | WS_CHILD, 0, 0, area.right, kBarHeight,
                          parent ? parent->GetSafeHwnd() : nullptr, id);
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    MfcToolBarResource resource;
    if (!mfcToolBarResource(id, &resource))
        return FALSE;
    m_buttonSize = SIZE{resource.buttonWidth, resource.buttonHeight};
    m_ctrl.m_images.Create(resource.buttonWidth, resource.buttonHeight, ILC_COLOR4 | ILC_MASK, 0, 0);
    for (UINT image : resource.images)
        m_ctrl.m_images.Add(LoadImageA(nullptr, MAKEINTRESOURCEA(image), IMAGE_ICON, resource.buttonWidth,
                                       resource.buttonHeight, LR_SHARED));
    m_buttons.clear();
    int image = 0;
    for (UINT command : resource.commands)
        m_buttons.push_back(command ? Button{command, 0, image++} : Button{0, TBBS_SEPARATOR, -1});
    Invalidate();
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[size_t(index)].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (id && m_buttons[size_t(i)].id == id)
            return i;
    return -1;
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[size_t(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    m_buttons[size_t(index)].style = style;
    Invalidate();
}

RECT CToolBar::ItemRect(int index) const
{
    if (index < 0 || index >= GetCount())
        return RECT{};
    int x = 4;
    for (int i = 0; i < index; ++i)
        x += m_buttons[size_t(i)].id ? m_buttonSize.cx : kSeparatorWidth;
    const int width = m_buttons[size_t(index)].id ? m_buttonSize.cx : kSeparatorWidth;
    return RECT{x, 6, x + width, 6 + m_buttonSize.cy};
}

void CToolBar::askTip(int index)
{
    if (index == m_tipButton)
        return;
    m_tipButton = index;
    m_tipText.clear();
    CWnd* parent = GetParent();
    if (index < 0 || !parent || !(GetStyle() & CBRS_TOOLTIPS))
        return;
    TOOLTIPTEXTA request{};
    request.hdr = NMHDR{m_hWnd, m_buttons[size_t(index)].id, TTN_NEEDTEXTA};
    parent->SendMessage(WM_NOTIFY, m_buttons[size_t(index)].id, reinterpret_cast<LPARAM>(&request));
    request.szText[sizeof request.szText - 1] = '\0';
    m_tipText = request.lpszText ? request.lpszText : request.szText;
}

void CToolBar::paint()
{
    HDC dc = GetDC(m_hWnd);
    RECT client;
    GetClientRect(&client);
    gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[size_t(i)];
        RECT r = ItemRect(i);
        if (!button.id) {
            const RECT line{(r.left + r.right) / 2, r.top, (r.left + r.right) / 2 + 1, r.bottom};
            gdiFillSolid(dc, line, GetSysColor(COLOR_BTNSHADOW));
            continue;
        }
        DrawIconEx(dc, r.left, r.top, m_ctrl.m_images.Icon(button.image), r.right - r.left, r.bottom - r.top, 0,
                   nullptr, DI_NORMAL);
        if (button.style & TBBS_DISABLED)
            DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    }
    ReleaseDC(m_hWnd, dc);
}

LRESULT CToolBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_MOUSEMOVE: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int hit = -1;
        for (int i = 0; i < GetCount(); ++i) {
            const RECT r = ItemRect(i);
            if (m_buttons[size_t(i)].id && PtInRect(&r, at))
                hit = i;
        }
        askTip(hit);
        return 0;
    }
    case WM_LBUTTONUP: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < GetCount(); ++i) {
            const RECT r = ItemRect(i);
            const Button& button = m_buttons[size_t(i)];
            if (button.id && !(button.style & TBBS_DISABLED) && PtInRect(&r, at) && GetParent())
                GetParent()->PostMessage(WM_COMMAND, button.id, 0);
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
