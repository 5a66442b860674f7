#include "paramtree.h"

#include "gdi.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kListId = 100;
constexpr UINT kPaneId = 65535;
constexpr UINT_PTR kTipHideTimer = 0;
constexpr UINT_PTR kTipShowTimer = 5;
constexpr UINT kTipDelay = 500;
constexpr UINT kTipDuration = 2500;
constexpr int kSplitterMargin = 16;
constexpr const char* kClassName = "KitParamTree";

bool knownCode(int code)
{
    switch (code) {
    case PTREEN_INSERTED:
    case PTREEN_DELETING:
    case PTREEN_ITEMCHANGING:
    case PTREEN_ITEMCHANGED:
    case PTREEN_ITEMBUTTON:
    case PTREEN_SELCHANGED:
    case PTREEN_EXPANDING:
    case PTREEN_SPLITTERDRAG:
    case PTREEN_ACTIVATING:
    case PTREEN_CHECKCHANGED:
        return true;
    default:
        return false;
    }
}

HFONT makeFont(int weight, int height)
{
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    font.lfWeight = weight;
    font.lfHeight = height;
    return CreateFontIndirectA(&font);
}

bool isAncestorOrSelf(const CParamItem* item, const CParamItem* of)
{
    for (const CParamItem* at = of; at; at = at->Parent())
        if (at == item)
            return true;
    return false;
}

} // namespace

CParamTree::CParamTree()
{
    m_root.SetExpanded(true);
    m_root.SetOwner(this);
    m_normalFont = makeFont(200, 16);
    m_boldFont = makeFont(700, 15);
}

CParamTree::~CParamTree()
{
    DeleteAllItems();
    DestroyWindow();
    DeleteObject(m_normalFont);
    DeleteObject(m_boldFont);
}

BOOL CParamTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    return CWnd::Create(kClassName, "", style, rect, parent, id);
}

int CParamTree::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const DWORD style = GetStyle();
    RECT client{};
    GetClientRect(&client);
    m_list.SetTree(this);
    m_pane.SetTree(this);
    if (!m_list.Create(nullptr, "", (style & ~WS_VISIBLE) | WS_CHILD | WS_VSCROLL | WS_VISIBLE, client, this, kListId))
        return -1;
    if (!m_pane.Create(nullptr, "", ((style & ~WS_VISIBLE) | WS_CHILD | WS_VISIBLE) & ~WS_VSCROLL, client, this,
                       kPaneId))
        return -1;
    if (!m_tip.Create(m_hWnd, nullptr, TTS_NOPREFIX))
        return -1;
    layout(client.right, client.bottom);
    return 0;
}

LRESULT CParamTree::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        onTimer(wParam);
        return 0;
    case WM_SETREDRAW:
        // Off while many rows come and go: the scroll range is counted once, when it is back on.
        m_redraw = wParam != 0;
        if (m_redraw)
            Refresh();
        return 0;
    case WM_SIZE:
        CWnd::WindowProc(message, wParam, lParam);
        layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        KillTimer(kTipHideTimer);
        KillTimer(kTipShowTimer);
        m_tip.Activate(false);
        break;
    case WM_SHOWWINDOW:
        m_tip.Activate(false);
        break;
    case WM_ENABLE:
        m_enabled = wParam != 0;
        Invalidate();
        return 0;
    case WM_SYSCOLORCHANGE:
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CParamTree::layout(int width, int height)
{
    if (!m_list.GetSafeHwnd())
        return;
    if (m_paneShown) {
        m_list.MoveWindow(0, 0, width, height - m_paneHeight);
        m_pane.MoveWindow(0, height - m_paneHeight, width, m_paneHeight);
        m_pane.ShowWindow(SW_SHOW);
    } else {
        m_list.MoveWindow(0, 0, width, height);
        m_pane.ShowWindow(SW_HIDE);
    }
}

void CParamTree::onTimer(UINT_PTR id)
{
    KillTimer(id);
    if (id == kTipHideTimer) {
        m_tip.Activate(false);
    } else if (id == kTipShowTimer) {
        m_tip.TrackAt(m_tipPosition.x, m_tipPosition.y);
        m_tip.SetTitle(m_tipTitle);
        m_tip.SetText(m_tipText);
        m_tip.Activate(true);
        SetTimer(kTipHideTimer, kTipDuration);
    }
}

CParamItem* CParamTree::InsertItem(CParamItem* item, CParamItem* parent)
{
    if (!item)
        return nullptr;
    if (!parent)
        parent = &m_root;
    if (CParamItem* last = parent->FirstChild()) {
        while (last->NextSibling())
            last = last->NextSibling();
        last->SetNextSibling(item);
    } else {
        parent->SetFirstChild(item);
    }
    item->SetParent(parent);
    item->SetOwner(this);
    item->SetControlId(m_nextId++);
    Notify(PTREEN_INSERTED, item);
    Refresh();
    return item;
}

void CParamTree::DeleteItem(CParamItem* item)
{
    m_tip.Activate(false);
    deleteItem(item ? item : &m_root, false);
}

void CParamTree::deleteItem(CParamItem* item, bool forced)
{
    const bool root = item == &m_root;
    if (!root && Notify(PTREEN_DELETING, item) && !forced)
        return;
    // A deleted row takes its whole subtree: the children are told, but their vetoes cannot keep
    // them once their parent goes.
    for (CParamItem* child = item->FirstChild(); child;) {
        CParamItem* next = child->NextSibling();
        deleteItem(child, !root);
        Refresh();
        m_modified = TRUE;
        child = next;
    }
    if (CParamItem* parent = item->Parent()) {
        if (parent->FirstChild() == item) {
            parent->SetFirstChild(item->NextSibling());
        } else {
            CParamItem* before = parent->FirstChild();
            while (before && before->NextSibling() != item)
                before = before->NextSibling();
            if (before)
                before->SetNextSibling(item->NextSibling());
        }
    }
    if (root)
        return;
    if (isAncestorOrSelf(item, m_focus))
        SetFocusItem(nullptr);
    // The sequence is rebuilt at the next paint; until then nothing may walk the deleted row.
    ClearListed();
    delete item;
}

void CParamTree::DeleteAndRefresh(CParamItem* item)
{
    DeleteItem(item);
    Refresh();
    m_modified = TRUE;
}

void CParamTree::DeleteAllItems()
{
    DeleteItem(nullptr);
    Refresh();
    m_nextId = 1;
    m_modified = FALSE;
}

void CParamTree::SetFocusItem(CParamItem* item)
{
    m_focus = item;
    EnsureVisible(item);
    if (m_hWnd)
        Invalidate();
}

void CParamTree::EnsureVisible(CParamItem* item)
{
    if (!item)
        return;
    if (!IsListed(item)) {
        for (CParamItem* at = item->Parent(); at; at = at->Parent())
            at->SetExpanded(true);
        Refresh();
        m_list.PaintNow();
        UpdateWindow();
    }
    if (!m_list.GetSafeHwnd())
        return;
    RECT client{};
    m_list.GetClientRect(&client);
    OffsetRect(&client, 0, m_splitter.y);
    client.bottom -= item->RowHeight();
    if (PtInRect(&client, item->Position()))
        return;
    int offset = item->Position().y;
    if (item->Position().y >= m_splitter.y)
        offset = item->Position().y + 2 * item->RowHeight() - (client.bottom + item->RowHeight() - client.top);
    m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, offset));
}

bool CParamTree::IsListed(const CParamItem* item) const
{
    if (!item)
        return false;
    for (const CParamItem* at = m_listedHead; at; at = at->NextListed())
        if (at == item)
            return true;
    return false;
}

void CParamTree::AppendListed(CParamItem* item)
{
    item->SetNextListed(nullptr);
    if (m_listedTail)
        m_listedTail->SetNextListed(item);
    else
        m_listedHead = item;
    m_listedTail = item;
}

void CParamTree::ClearListed() { m_listedHead = m_listedTail = nullptr; }

CParamItem* CParamTree::lastListed() const { return m_listedTail; }

CParamItem* CParamTree::ItemAt(POINT point) const
{
    const int y = point.y + m_splitter.y;
    for (CParamItem* at = m_listedHead; at; at = at->NextListed())
        if (y >= at->Position().y && y < at->Position().y + at->RowHeight())
            return at;
    return nullptr;
}

int CParamTree::HitTest(POINT point)
{
    CParamItem* item = ItemAt(point);
    if (!item)
        return PTREEHT_NOWHERE;
    const POINT scrolled{point.x, point.y + m_splitter.y};
    if (!item->IsTopLevel() && point.x >= m_splitter.x - 3 && point.x <= m_splitter.x + 3)
        return PTREEHT_SPLITTER;
    if (point.x > m_splitter.x + 3)
        return PTREEHT_VALUE;
    if (item->InExpandBox(scrolled))
        return PTREEHT_EXPAND;
    if (item->InCheckBox(scrolled))
        return PTREEHT_CHECKBOX;
    if (m_infoTipsOn && item->ControlId() != m_lastTipId) {
        m_lastTipId = item->ControlId();
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x != m_lastCursor.x || cursor.y != m_lastCursor.y) {
            m_lastCursor = cursor;
            SetTimer(kTipHideTimer, 0);
        } else {
            POINT origin{0, 0};
            ClientToScreen(&origin);
            m_tipPosition = POINT{point.x + origin.x, point.y + origin.y + item->RowHeight()};
            m_tipTitle = item->Caption();
            m_tipText = item->Description();
            SetTimer(kTipShowTimer, kTipDelay);
        }
    }
    return PTREEHT_CAPTION;
}

CParamItem* CParamTree::FindByCaption(LPCSTR text) const
{
    if (!text)
        return nullptr;
    for (CParamItem* at = m_listedHead; at; at = at->NextListed())
        if (!at->Caption().IsEmpty() && at->Caption().str() == text)
            return at;
    return nullptr;
}

int CParamTree::ForEachItem(CParamItem* start, ItemCallback callback, void* data)
{
    if (!start)
        start = &m_root;
    if (!callback)
        return 0;
    if (start != &m_root && !callback(this, start, data))
        return 0;
    for (CParamItem* child = start->FirstChild(); child; child = child->NextSibling())
        if (!ForEachItem(child, callback, data))
            return 0;
    return 1;
}

void CParamTree::MoveEditors()
{
    ForEachItem(&m_root, [](CParamTree*, CParamItem* item, void*) -> BOOL {
        item->OnMoved();
        return TRUE;
    }, nullptr);
}

void CParamTree::RefreshItems(CParamItem* item)
{
    ForEachItem(item, [](CParamTree*, CParamItem* at, void*) -> BOOL {
        at->OnRefresh();
        return TRUE;
    }, nullptr);
    Refresh();
}

void CParamTree::SetSelection(CParamItem* start, BOOL value)
{
    ForEachItem(start, [](CParamTree*, CParamItem* item, void* on) -> BOOL {
        item->SetSelected(*static_cast<BOOL*>(on) != FALSE);
        return TRUE;
    }, &value);
}

void CParamTree::Refresh()
{
    if (!m_hWnd || !m_redraw)
        return;
    m_list.UpdateScrollBar();
    m_list.Invalidate();
    Invalidate();
}

CParamItem* CParamTree::moveFocus(CParamItem* target)
{
    CParamItem* before = m_focus;
    SetFocusItem(target);
    if (m_focus) {
        SetSelection(&m_root, FALSE);
        m_focus->SetSelected(true);
    }
    if (m_focus != before)
        Notify(PTREEN_SELCHANGED, m_focus);
    return m_focus;
}

CParamItem* CParamTree::FocusFirst() { return moveFocus(m_listedHead); }

CParamItem* CParamTree::FocusLast() { return moveFocus(lastListed()); }

CParamItem* CParamTree::FocusPrevious()
{
    if (!m_focus)
        return moveFocus(lastListed());
    CParamItem* before = nullptr;
    for (CParamItem* at = m_listedHead; at && at != m_focus; at = at->NextListed())
        before = at;
    return moveFocus(before ? before : m_focus);
}

CParamItem* CParamTree::FocusNext()
{
    if (!m_focus)
        return moveFocus(m_listedHead);
    return moveFocus(m_focus->NextListed() ? m_focus->NextListed() : m_focus);
}

void CParamTree::FocusAndSelect(CParamItem* item)
{
    CParamItem* before = m_focus;
    SetSelection(&m_root, FALSE);
    SetFocusItem(item);
    if (item)
        item->SetSelected(true);
    if (m_hWnd)
        m_list.Invalidate();
    if (m_focus != before)
        Notify(PTREEN_SELCHANGED, m_focus);
}

void CParamTree::SetSplitter(int x)
{
    x = std::max(x, kSplitterMargin);
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    if (!IsRectEmpty(&client))
        x = std::min(x, client.right - client.left - kSplitterMargin);
    m_splitter.x = x;
    if (m_hWnd)
        Invalidate();
}

void CParamTree::ShowInfoTips(bool on)
{
    m_infoTipsOn = on ? 1 : 0;
    m_tip.Activate(on);
}

void CParamTree::ShowDescriptionPane(bool on)
{
    m_paneShown = on ? 1 : 0;
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    layout(client.right, client.bottom);
}

BOOL CParamTree::TakeModified()
{
    const BOOL modified = m_modified;
    m_modified = FALSE;
    return modified;
}

void CParamTree::LockInput(bool lock)
{
    m_inputLocked = lock ? 1 : 0;
    if (CWnd* parent = GetParent())
        ::EnableWindow(parent->GetSafeHwnd(), lock ? FALSE : TRUE);
}

void CParamTree::ShowAll(int command)
{
    m_list.ShowWindow(command);
    m_pane.ShowWindow(command);
    ShowWindow(command);
}

LRESULT CParamTree::Notify(int code, CParamItem* item)
{
    if (!m_hWnd || !(GetStyle() & PTREES_NOTIFY) || !knownCode(code))
        return 0;
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    ParamTreeNotify record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    record.hdr.code = UINT(code);
    record.item = item;
    m_modified = TRUE;
    return parent->SendMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&record));
}
