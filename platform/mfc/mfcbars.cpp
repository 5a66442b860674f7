/*
 * Lays out, paints and drives a toolbar of icon buttons and a status bar of text panes, plus a
 * status bar variant that hosts other windows inside its panes. Both bars keep their items in a
 * vector and derive a rectangle from the widths before it, so painting, hit testing and control
 * placement agree without stored positions. Changing the items invalidates the window, except for
 * a pane text set with update off, and WM_PAINT reaches paint() through DefWindowProc. Toolbar
 * clicks leave as a posted WM_COMMAND, while tooltip texts are fetched from the parent by
 * WM_NOTIFY.
 */
#include "mfcbars.h"

#include "gdi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kBarHeight = 42;
// A pane spans its width plus this border, and the next one starts kPaneGap further on: a pane 50
// wide at x 0 ends at 54 and its neighbour starts at 56.
constexpr int kPaneBorder = 4;
constexpr int kPaneGap = 2;
constexpr int kNewPaneWidth = 50;

} // namespace

CImageList* CToolBarCtrl::SetImageList(CImageList* images)
{
    // Handing the bar its own list is a no-op, because m_images is rebuilt before the source icons
    // are read. The result is the bar's own list, not a previous one.
    if (!images || images == &m_images)
        return &m_images;
    const SIZE size = images->ImageSize();
    m_images.Create(size.cx, size.cy, images->Flags(), 0, 0);
    for (int i = 0; i < images->GetImageCount(); ++i)
        m_images.Add(images->Icon(i));
    return &m_images;
}

// The unnamed parameters are ignored: the bar sits at the parent's top left, as wide as its client
// area. Without a parent the width is 0.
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
    // The lookup comes before any change, so an unknown id leaves the current buttons and images
    // in place.
    if (!mfcToolBarResource(id, &resource))
        return FALSE;
    m_buttonSize = SIZE{resource.buttonWidth, resource.buttonHeight};
    m_ctrl.m_images.Create(resource.buttonWidth, resource.buttonHeight, ILC_COLOR4 | ILC_MASK, 0, 0);
    for (UINT image : resource.images)
        m_ctrl.m_images.Add(LoadImageA(nullptr, MAKEINTRESOURCEA(image), IMAGE_ICON, resource.buttonWidth,
                                       resource.buttonHeight, LR_SHARED));
    m_buttons.clear();
    int image = 0;
    // Command 0 marks a separator and uses up no image, so commands 10, 0, 11 get images 0, -1 and
    // 1.
    for (UINT command : resource.commands)
        m_buttons.push_back(command ? Button{command, 0, image++} : Button{0, TBBS_SEPARATOR, -1});
    Invalidate();
    return TRUE;
}

// A result of 0 means either a separator or an index out of range.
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

// Replaces the whole style, so toggling TBBS_DISABLED alone means starting from GetButtonStyle.
// Layout and painting tell separators by their id of 0, not by TBBS_SEPARATOR.
void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    m_buttons[size_t(index)].style = style;
    Invalidate();
}

// Sums the widths of the items before index, starting 4 pixels in. With 16 by 15 buttons, the item
// after one button and one separator starts at 4 + 16 + 8 = 28 and gets {28, 6, 44, 21}. A bad
// index gives an empty rectangle.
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
    // Mouse moves arrive constantly, so the parent is asked only when the pointer reaches another
    // button. An index of -1 means no button and just clears the text.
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
    // The handler may fill szText to its last byte, so the end is forced before it is read as a
    // string.
    request.szText[sizeof request.szText - 1] = '\0';
    // A handler can answer by pointing lpszText at its own string or by writing into szText; the
    // pointer wins when it is set.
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
            // A one pixel line in the middle of the gap: a separator from 20 to 28 is drawn at x
            // 24.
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
            // Posting instead of sending lets the loop finish before the command's handler runs,
            // which might change m_buttons while the reference is still in use.
            if (button.id && !(button.style & TBBS_DISABLED) && PtInRect(&r, at) && GetParent())
                GetParent()->PostMessage(WM_COMMAND, button.id, 0);
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    RECT area{};
    if (parent)
        parent->GetClientRect(&area);
    // The bar is 28 high at the parent's bottom edge: a client height of 300 puts it at 272, and
    // one below 28 puts it at 0.
    return CWnd::CreateEx(0, "msctls_statusbar32", "", style | WS_CHILD, 0, std::max<int>(area.bottom - 28, 0),
                          area.right, 28, parent ? parent->GetSafeHwnd() : nullptr, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_panes.clear();
    // A null ids pointer leaves the bar without panes, whatever count says.
    for (int i = 0; ids && i < count; ++i)
        m_panes.push_back(Pane{ids[i], SBPS_NORMAL, kNewPaneWidth, ""});
    Invalidate();
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)].id : 0;
}

// Unlike the toolbar's search, this one also finds an id of 0.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[size_t(i)].id == id)
            return i;
    return -1;
}

// On a bad index the three outputs stay untouched, so the caller has to initialise them.
void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount())
        return;
    const Pane& pane = m_panes[size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = m_panes[size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(width, 0);
    // Sent once the new width is stored, so that a derived bar such as CCJStatusBar moves its
    // hosted controls to the new layout.
    SendMessage(WM_SIZE);
    Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[size_t(index)].text = text ? text : "";
    // With update off the text is stored and shows at the next repaint.
    if (update)
        Invalidate();
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? CString(m_panes[size_t(index)].text.c_str()) : CString();
}

// A bad index yields an empty rectangle, which placeControls relies on when a hosted control's
// pane no longer exists.
void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT{};
    if (index < 0 || index >= GetCount())
        return;
    RECT client;
    GetClientRect(&client);
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += m_panes[size_t(i)].width + kPaneBorder + kPaneGap;
    *rect = RECT{x, 2, x + m_panes[size_t(index)].width + kPaneBorder, std::max<int>(client.bottom - 1, 2)};
}

void CStatusBar::paint()
{
    HDC dc = GetDC(m_hWnd);
    RECT client;
    GetClientRect(&client);
    gdiFillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, GetFontHandle() ? GetFontHandle() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetCount(); ++i) {
        RECT r;
        GetItemRect(i, &r);
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        const std::string& text = m_panes[size_t(i)].text;
        // Two pixels off each side use up kPaneBorder, so the text gets exactly the pane's width.
        RECT inner{r.left + 2, r.top, r.right - 2, r.bottom};
        DrawTextA(dc, text.c_str(), int(text.size()), &inner, DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
}

LRESULT CStatusBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        paint();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

CCJStatusBar::~CCJStatusBar()
{
    // The window goes first, while this class still handles its messages and the hosted objects
    // are alive. Controls added without autoDelete stay the caller's and must outlive their use by
    // the bar.
    if (m_hWnd)
        DestroyWindow();
    for (const Hosted& hosted : m_controls)
        if (hosted.autoDelete)
            delete hosted.control;
}

BOOL CCJStatusBar::AddIndicator(int index, UINT id)
{
    // Pane ids must be unique, because hosted controls find their pane by id; that is also why
    // they follow when an insertion shifts the indexes.
    if (CommandToIndex(id) >= 0)
        return FALSE;
    // With three panes, index 9 appends at 3 and -1 inserts at 0.
    index = std::clamp(index, 0, GetCount());
    m_panes.insert(m_panes.begin() + index, Pane{id, SBPS_NORMAL, kNewPaneWidth, ""});
    placeControls();
    return TRUE;
}

BOOL CCJStatusBar::SetPaneWidth(int index, int width)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[size_t(index)].width = std::max(width, 0);
    placeControls();
    return TRUE;
}

BOOL CCJStatusBar::AddControl(CWnd* control, UINT paneId, BOOL autoDelete)
{
    // A pane holds one control at most. On FALSE nothing is stored, so the caller still owns the
    // control even with autoDelete set.
    if (!control || CommandToIndex(paneId) < 0 || ControlOf(paneId))
        return FALSE;
    m_controls.push_back(Hosted{control, paneId, autoDelete});
    placeControls();
    return TRUE;
}

CWnd* CCJStatusBar::ControlOf(UINT paneId) const
{
    for (const Hosted& hosted : m_controls)
        if (hosted.paneId == paneId)
            return hosted.control;
    return nullptr;
}

void CCJStatusBar::placeControls()
{
    for (const Hosted& hosted : m_controls) {
        RECT r;
        GetItemRect(CommandToIndex(hosted.paneId), &r);
        // The one pixel inset keeps the pane's sunken edge visible: a pane rectangle {0, 2, 54,
        // 27} gives a control at 1, 3 of size 52 by 23.
        if (hosted.control->GetSafeHwnd() && !IsRectEmpty(&r))
            hosted.control->MoveWindow(r.left + 1, r.top + 1, r.right - r.left - 2, r.bottom - r.top - 2, TRUE);
    }
    Invalidate();
}

LRESULT CCJStatusBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        placeControls();
    return CStatusBar::DefWindowProc(message, wParam, lParam);
}
