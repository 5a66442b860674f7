#include "mfctab.h"

#include "gdi.h"
#include "mfcctrl.h"

#include <algorithm>
#include <cstring>

BOOL CImageList::Create(int width, int height, UINT flags, int, int)
{
    DeleteImageList();
    m_created = true;
    m_flags = flags;
    m_size = SIZE{width, height};
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    const bool had = m_created;
    m_created = false;
    m_icons.clear();
    return had ? TRUE : FALSE;
}

int CImageList::Add(HICON icon)
{
    if (!m_created || !icon)
        return -1;
    m_icons.push_back(icon);
    return int(m_icons.size()) - 1;
}

BOOL CImageList::Replace(int index, HICON icon)
{
    if (!icon || index < 0 || index >= int(m_icons.size()))
        return FALSE;
    m_icons[size_t(index)] = icon;
    return TRUE;
}

HICON CImageList::Icon(int index) const
{
    return index >= 0 && index < int(m_icons.size()) ? m_icons[size_t(index)] : nullptr;
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("SysTabControl32", "", style, rect, parent, id);
}

int CTabCtrl::InsertItem(UINT mask, int index, LPCSTR text, int image, LPARAM lParam)
{
    TCITEMA item{};
    item.mask = mask;
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = image;
    item.lParam = lParam;
    return int(SendMessage(TCM_INSERTITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CTabCtrl::GetItem(int index, TCITEMA* item)
{
    return BOOL(SendMessage(TCM_GETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(item)));
}

CImageList* CTabCtrl::SetImageList(CImageList* images)
{
    CImageList* previous = m_images;
    m_images = images;
    return previous;
}

RECT CTabCtrl::ItemRect(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return RECT{};
    RECT client;
    GetClientRect(&client);
    const int height = m_itemSize.cy > 0 ? m_itemSize.cy : std::min<int>(client.bottom, 24);
    HDC dc = GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, GetFontHandle() ? GetFontHandle() : GetStockObject(DEFAULT_GUI_FONT));
    int x = 0;
    RECT r{};
    for (int i = 0; i <= index; ++i) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, m_items[size_t(i)].text.c_str(), int(m_items[size_t(i)].text.size()), &extent);
        const bool icon = m_images && m_images->Icon(m_items[size_t(i)].image);
        const int width = std::max<int>(m_itemSize.cx, extent.cx + 2 * m_padding.cx + (icon ? 16 + m_padding.cx : 0));
        r = RECT{x, 0, x + width, height};
        x += width + 3;
    }
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    return r;
}

void CTabCtrl::paint()
{
    HDC dc = GetDC(m_hWnd);
    RECT client;
    GetClientRect(&client);
    gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, GetFontHandle() ? GetFontHandle() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < int(m_items.size()); ++i) {
        RECT r = ItemRect(i);
        if (i == m_selected)
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        RECT label = r;
        if (m_images && m_images->Icon(m_items[size_t(i)].image)) {
            // The stand-in's icons are ids without pixels: a framed square marks one.
            RECT icon{r.left + m_padding.cx, (r.top + r.bottom) / 2 - 8, r.left + m_padding.cx + 16,
                      (r.top + r.bottom) / 2 + 8};
            DrawEdge(dc, &icon, EDGE_RAISED, BF_RECT);
            label.left = icon.right;
        }
        DrawTextA(dc, m_items[size_t(i)].text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
}

void CTabCtrl::select(int index, bool notify)
{
    if (index < 0 || index >= int(m_items.size()) || index == m_selected)
        return;
    m_selected = index;
    Invalidate();
    CWnd* parent = GetParent();
    if (!notify || !parent)
        return;
    NMHDR header{m_hWnd, UINT_PTR(GetDlgCtrlID()), UINT(TCN_SELCHANGE)};
    parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TCM_GETITEMCOUNT:
        return LRESULT(m_items.size());
    case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (!item)
            return -1;
        const size_t at = std::min(size_t(wParam), m_items.size());
        m_items.insert(m_items.begin() + long(at),
                       Tab{(item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "",
                           (item->mask & TCIF_IMAGE) ? item->iImage : -1, (item->mask & TCIF_PARAM) ? item->lParam : 0});
        if (m_selected < 0)
            m_selected = 0;
        else if (int(at) <= m_selected)
            ++m_selected;
        Invalidate();
        return LRESULT(at);
    }
    case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (!item || wParam >= m_items.size())
            return FALSE;
        const Tab& tab = m_items[wParam];
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            const size_t n = std::min(tab.text.size(), size_t(item->cchTextMax - 1));
            std::memcpy(item->pszText, tab.text.data(), n);
            item->pszText[n] = '\0';
        }
        if (item->mask & TCIF_IMAGE)
            item->iImage = tab.image;
        if (item->mask & TCIF_PARAM)
            item->lParam = tab.data;
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        m_items.clear();
        m_selected = -1;
        Invalidate();
        return TRUE;
    case TCM_GETCURSEL:
        return m_selected;
    case TCM_SETCURSEL: {
        const int previous = m_selected;
        if (int(wParam) < 0 || wParam >= m_items.size())
            return -1;
        m_selected = int(wParam);
        Invalidate();
        return previous;
    }
    case TCM_SETPADDING:
        m_padding = SIZE{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return 0;
    case TCM_SETITEMSIZE: {
        const SIZE previous = m_itemSize;
        m_itemSize = SIZE{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return MAKELPARAM(previous.cx, previous.cy);
    }
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < int(m_items.size()); ++i) {
            const RECT r = ItemRect(i);
            if (PtInRect(&r, at))
                select(i, true);
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
