/*
 * Ties C++ window objects to the window core's handles and runs their messages. CreateEx makes a
 * core window whose WM_CREATE comes back through afxWndProc, which binds the object in a
 * handle-to-object registry; windows of registered control classes get an object from their
 * factory at the same moment. From then on afxWndProc looks the handle up and calls WindowProc,
 * which picks a virtual handler or DefWindowProc. Geometry, text, styles and scroll state live in
 * the object, while the registry, factory table and armed failure share one mutex. DestroyWindow
 * takes children down first and unbinds after the core has finished.
 */
#include "mfcwnd.h"
#include "moduletables.h"
#include "mfcwndstate.h"
#include "mfcctrl.h"
#include "mfctooltip.h"
#include "win32sync.h"
#include "win32thread.h"

#include <cstring>
#include <strings.h>
#include <map>
#include <mutex>
#include <string>

LRESULT afxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr const char* kWindowClass = "KestrixAfxWnd";

// Guards the registry, the factories, the armed failure and the list of class names. It is not
// recursive, and FromHandle, children, bind and unbind take it themselves, so release it before
// calling those or sending a message.
std::mutex g_mutex;
// Handles only grow, so the map's order is the order of creation.
std::map<HWND, CWnd*>& registry()
{
    // A window still here when the module goes would keep a procedure of the unloaded copy: the
    // window core forgets it with the table.
    static auto* m = keepForModule(new std::map<HWND, CWnd*>, [](void* table) {
        auto* windows = static_cast<std::map<HWND, CWnd*>*>(table);
        for (const auto& window : *windows)
            CloseHandle(window.first);
        delete windows;
    });
    return *m;
}
// Null means no failure is armed; an empty string matches the next create of whatever class.
std::string* g_failClass = nullptr;

std::map<std::string, CWnd* (*)()>& factories()
{
    static auto* m = keepForModule(new std::map<std::string, CWnd* (*)()>);
    return *m;
}

// Factory keys are lower-cased on both insert and lookup, because window class names ignore case.
// Null becomes an empty string.
std::string lower(const char* text)
{
    std::string out(text ? text : "");
    for (char& c : out)
        c = char(tolower(static_cast<unsigned char>(c)));
    return out;
}
// The object whose CreateEx is running on this thread, waiting for its WM_CREATE. Being
// thread-local, it keeps simultaneous creations on two threads from claiming each other's windows.
thread_local CWnd* t_creating = nullptr;

// One shot: a match uses the armed failure up, a mismatch leaves it in place. Armed for "edit",
// creating "Button" succeeds and the next "EDIT" fails.
bool takeFailure(const char* className)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_failClass || (!g_failClass->empty() && strcasecmp(g_failClass->c_str(), className) != 0))
        return false;
    delete g_failClass;
    g_failClass = nullptr;
    return true;
}

// The window classes this copy of the stand-in registered. The window core is shared by the
// process, while a module that links this library (the host bridge) may be unloaded and loaded
// again: its classes go with it, so a later copy registers its own procedure, never a stale one.
struct OwnClasses
{
    std::vector<std::string> names;
    ~OwnClasses()
    {
        for (const std::string& name : names)
            UnregisterClassA(name.c_str(), nullptr);
    }
};

OwnClasses& ownClasses()
{
    static OwnClasses classes;
    return classes;
}

void registerOwnClass(const char* name)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = afxWndProc;
    wc.lpszClassName = name;
    // Only names that really registered are remembered, so the destructor of OwnClasses does not
    // unregister a class that some other code owns.
    if (RegisterClassA(&wc)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        ownClasses().names.push_back(name);
    }
}

// One class name per copy of this library: a copy that could not be unloaded (a thread's
// thread-local data still pins it) keeps its class, which must never catch a later copy's windows.
const char* windowClass()
{
    // The procedure's address makes the name differ between copies loaded at the same time. The
    // string is static so that the returned pointer stays valid.
    static const std::string name =
        std::string(kWindowClass) + "." + std::to_string(reinterpret_cast<uintptr_t>(&afxWndProc));
    return name.c_str();
}

void ensureClass()
{
    // The initialiser of a function-local static runs once, even when several threads create their
    // first window together.
    static const bool registered = [] {
        // Window DCs draw on surfaces of the windows' client size.
        gdiSetWindowSizeSource([](HWND window, int* width, int* height) {
            CWnd* w = CWnd::FromHandle(window);
            if (!w)
                return false;
            RECT client;
            w->GetClientRect(&client);
            *width = client.right;
            *height = client.bottom;
            return true;
        });
        InitCommonControls();
        registerOwnClass(windowClass());
        return true;
    }();
    (void)registered;
}

bool isTopLevel(HWND parent) { return !parent || parent == GetDesktopWindow(); }

} // namespace

LRESULT afxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(window);
    // The slot is emptied before WindowProc runs. Otherwise a control that OnCreate makes directly
    // through the core would be bound to this object instead of getting one from its factory.
    if (!w && message == WM_CREATE && t_creating) {
        w = t_creating;
        t_creating = nullptr;
        w->bind(window);
    } else if (!w && message == WM_CREATE && lParam) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        CWnd* (*factory)() = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            auto it = factories().find(lower(create->lpszClass));
            factory = it == factories().end() ? nullptr : it->second;
        }
        // The factory runs after the lock is released, since adopt ends in bind, which locks the
        // same mutex.
        if (factory) {
            w = factory();
            w->adopt(window, *create);
        }
    }
    return w ? w->WindowProc(message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

void mfcRegisterControlClass(const char* className, CWnd* (*factory)())
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The first factory registered for a name stays; a repeated call changes nothing and does
        // not register the class again.
        if (!factories().emplace(lower(className), factory).second)
            return;
    }
    registerOwnClass(className);
}

void mfcFailNextCreate(const char* className)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    delete g_failClass;
    g_failClass = new std::string(className ? className : "");
}

std::vector<CWnd*> mfcWindowsOf(DWORD thread)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<CWnd*> found;
    for (auto& entry : registry())
        if (entry.second->GetOwnerThread() == thread)
            found.push_back(entry.second);
    return found;
}

std::vector<CWnd*> mfcAllWindows()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<CWnd*> found;
    for (auto& entry : registry())
        found.push_back(entry.second);
    return found;
}

std::vector<CWnd*> mfcScreenOrder()
{
    std::vector<CWnd*> all;
    {
        // Pointers are copied out first because GetParent, used below, looks handles up under the
        // same mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto& entry : registry())
            all.push_back(entry.second);
    }
    std::vector<CWnd*> order;
    std::map<HWND, std::vector<CWnd*>> childrenOf;
    for (CWnd* w : all)
        if (w->GetStyle() & WS_CHILD)
            childrenOf[w->GetParent() ? w->GetParent()->GetSafeHwnd() : nullptr].push_back(w);
    // Depth first, so children cover their parent and later top-level windows cover earlier ones.
    std::vector<CWnd*> stack;
    // A hidden window is dropped before its children are pushed, so its whole subtree is left out.
    // Children go on the stack in reverse: for P with children A and B, B is pushed before A, and
    // the result is P, A, A's descendants, B.
    auto visit = [&](CWnd* top) {
        stack.push_back(top);
        while (!stack.empty()) {
            CWnd* w = stack.back();
            stack.pop_back();
            if (!w->IsWindowVisible())
                continue;
            order.push_back(w);
            auto it = childrenOf.find(w->GetSafeHwnd());
            if (it != childrenOf.end())
                stack.insert(stack.end(), it->second.rbegin(), it->second.rend());
        }
    };
    for (CWnd* w : all)
        if (!(w->GetStyle() & WS_CHILD))
            visit(w);
    return order;
}

// Virtual calls made from here reach CWnd's own versions, as the derived part is already gone. A
// derived class that needs its OnDestroy or PostNcDestroy to run must destroy the window earlier.
CWnd::~CWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

void CWnd::adopt(HWND window, const CREATESTRUCTA& create)
{
    m_className = create.lpszClass;
    m_text = create.lpszName ? create.lpszName : "";
    m_style = DWORD(create.style);
    m_exStyle = create.dwExStyle;
    // The hMenu argument holds the control id only for child windows; for others it would be a
    // menu, so the id is 0.
    m_id = (create.style & WS_CHILD) ? UINT(reinterpret_cast<uintptr_t>(create.hMenu)) : 0;
    m_parent = create.hwndParent;
    m_owner = GetCurrentThreadId();
    m_rect = RECT{create.x, create.y, create.x + create.cx, create.y + create.cy};
    m_visible = (create.style & WS_VISIBLE) != 0;
    bind(window);
}

// Position is applied before size, so the new right and bottom count from the moved corner. A
// rectangle (10, 10, 110, 60) moved to (30, 40) becomes (30, 40, 130, 90), and a size of 200 x 80
// then makes it (30, 40, 230, 120). If both show and hide are asked for, show wins.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    CWnd* w = CWnd::FromHandle(window);
    if (!w)
        return FALSE;
    RECT r = w->m_rect;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&r, x - r.left, y - r.top);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    w->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            w->m_exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST)
            w->m_exStyle &= ~WS_EX_TOPMOST;
    }
    if (flags & SWP_SHOWWINDOW)
        w->ShowWindow(SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        w->ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::bind(HWND window)
{
    m_hWnd = window;
    std::lock_guard<std::mutex> lock(g_mutex);
    registry()[window] = this;
}

void CWnd::unbind()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    registry().erase(m_hWnd);
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = registry().find(window);
    return it == registry().end() ? nullptr : it->second;
}

// Fails for an object that already has a window, and in that case leaves an armed test failure
// unused. The fields are filled before the core is called because WM_CREATE handlers run inside
// that call and may read them.
BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT id, LPVOID param)
{
    if (m_hWnd || takeFailure(className ? className : ""))
        return FALSE;
    ensureClass();
    m_className = className;
    m_text = windowName;
    m_style = style;
    m_exStyle = exStyle;
    m_id = id;
    m_parent = parent;
    m_owner = GetCurrentThreadId();
    m_rect = RECT{x, y, x + width, y + height};
    m_visible = (style & WS_VISIBLE) != 0;
    // An OnCreate further out may be creating this window, so the earlier value is put back
    // afterwards, also when WM_CREATE never claimed the slot.
    CWnd* outer = t_creating;
    t_creating = this;
    HWND window = CreateWindowExA(exStyle, windowClass(), windowName, style, x, y, width, height, parent,
                                  reinterpret_cast<void*>(uintptr_t(id)), nullptr, param);
    t_creating = outer;
    if (!window) {
        // WM_CREATE answered -1: the core has closed the window already.
        if (m_hWnd) {
            // Children are found by comparing their parent with m_hWnd, so they must go before
            // unbind clears it. This branch does not call PostNcDestroy.
            for (CWnd* child : children())
                child->DestroyWindow();
            unbind();
        }
        return FALSE;
    }
    // Covers a creation in which WM_CREATE did not bind the object.
    if (!m_hWnd)
        bind(window);
    sendSize();
    return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                    parent ? parent->m_hWnd : nullptr, id);
}

// Returns a copy so that callers can destroy children, which locks the mutex again, while looping.
// WS_CHILD is not checked: a pop-up whose parent is this window counts too and is destroyed with
// it.
std::vector<CWnd*> CWnd::children() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<CWnd*> found;
    for (auto& entry : registry())
        if (entry.second->m_parent == m_hWnd && entry.second != this)
            found.push_back(entry.second);
    return found;
}

// The order matters. The object stays registered during the core's call so that WM_DESTROY still
// finds it and reaches OnDestroy. PostNcDestroy comes last because an override may delete the
// object, and no member is used here after it.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    for (CWnd* child : children())
        child->DestroyWindow();
    ::DestroyWindow(m_hWnd);
    gdiForgetWindow(m_hWnd);
    unbind();
    m_visible = false;
    PostNcDestroy();
    return TRUE;
}

// Also null when the parent handle belongs to a window that has no CWnd.
CWnd* CWnd::GetParent() const { return isTopLevel(m_parent) ? nullptr : FromHandle(m_parent); }

CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* child : children())
        if (int(child->m_id) == id)
            return child;
    return nullptr;
}

// Goes through the core and not straight to WindowProc, so the message comes back by way of
// afxWndProc and overrides see it.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCSTR text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")); }

int CWnd::GetWindowText(LPSTR buffer, int size) const
{
    // A negative size is raised to 0, for which the WM_GETTEXT handling writes nothing; converted
    // directly it would become a huge count.
    return int(::SendMessageA(m_hWnd, WM_GETTEXT, WPARAM(std::max(size, 0)), reinterpret_cast<LPARAM>(buffer)));
}

void CWnd::GetWindowText(CString& text) const
{
    std::string buffer(size_t(GetWindowTextLength()) + 1, '\0');
    GetWindowText(&buffer[0], int(buffer.size()));
    text = buffer.c_str();
}

int CWnd::GetWindowTextLength() const { return int(::SendMessageA(m_hWnd, WM_GETTEXTLENGTH, 0, 0)); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

void CWnd::GetWindowRect(RECT* rect) const { *rect = m_rect; }

// The frame is subtracted only when both bits of WS_CAPTION are set; WS_BORDER alone is one of
// them and does not count. With the default metrics a captioned 400 x 300 window has a client area
// of 394 x 271: 400 - 2 * 3 and 300 - (23 + 2 * 3). Windows smaller than their frame give 0, not a
// negative size.
void CWnd::GetClientRect(RECT* rect) const
{
    int width = m_rect.right - m_rect.left;
    int height = m_rect.bottom - m_rect.top;
    if ((m_style & WS_CAPTION) == WS_CAPTION) {
        width -= 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
        height -= GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME);
    }
    *rect = RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

// The rectangle is stored before any message goes out, so handlers read the new one. WM_MOVE
// follows only a changed corner and WM_SIZE only a changed client size, which is why the client
// area is measured on both sides of the change.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    const bool moved = x != m_rect.left || y != m_rect.top;
    RECT before;
    GetClientRect(&before);
    m_rect = RECT{x, y, x + width, y + height};
    if (moved && m_hWnd)
        SendMessage(WM_MOVE, 0, MAKELPARAM(x, y));
    if (repaint)
        ++m_redraws;
    RECT after;
    GetClientRect(&after);
    if (after.right != before.right || after.bottom != before.bottom)
        sendSize();
}

// Each step adds the window's corner and, if captioned, its frame, then climbs while the window is
// a WS_CHILD. For a child at (10, 20) in a captioned top-level window at (100, 50), client point
// (0, 0) becomes (10, 20) and then (113, 96) with the default metrics.
void CWnd::ClientToScreen(POINT* point) const
{
    point->x += m_rect.left;
    point->y += m_rect.top;
    if ((m_style & WS_CAPTION) == WS_CAPTION) {
        point->x += GetSystemMetrics(SM_CXFIXEDFRAME);
        point->y += GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFIXEDFRAME);
    }
    if (CWnd* parent = GetParent(); parent && (m_style & WS_CHILD))
        parent->ClientToScreen(point);
}

void CWnd::GetScreenRect(RECT* rect) const
{
    *rect = m_rect;
    // A child's rectangle is relative to the parent's client area, so it shifts by where that
    // area's origin lies on the screen; other windows are in screen coordinates already.
    if (CWnd* parent = GetParent(); parent && (m_style & WS_CHILD)) {
        POINT origin{0, 0};
        parent->ClientToScreen(&origin);
        OffsetRect(rect, origin.x, origin.y);
    }
}

void CWnd::sendSize()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    // Width goes in the low word and height in the high word: 394 x 271 is sent as 0x010F018A.
    SendMessage(WM_SIZE, 0, LPARAM((DWORD(WORD(client.right))) | (DWORD(WORD(client.bottom)) << 16)));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    const DWORD old = m_style;
    // A bit named in both arguments ends up set, since adding comes after removing.
    m_style = (m_style & ~remove) | add;
    return m_style != old;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add)
{
    const DWORD old = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    return m_exStyle != old;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Half the leftover space goes on each side: a 400 x 300 top-level window on the default screen
// lands at (760, 390). One larger than the area gets a negative corner.
void CWnd::CenterWindow()
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (CWnd* parent = GetParent())
        parent->GetClientRect(&area);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    MoveWindow(area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2,
               width, height, FALSE);
}

BOOL CWnd::ShowWindow(int command)
{
    const BOOL wasVisible = m_visible;
    m_visible = command != SW_HIDE;
    m_showCommand = command;
    ::ShowWindow(m_hWnd, command);
    // Sent only when visibility really changes, and after m_visible is updated; showing a visible
    // window again just records the command.
    if (bool(wasVisible) != m_visible && m_hWnd)
        SendMessage(WM_SHOWWINDOW, m_visible ? TRUE : FALSE);
    return wasVisible;
}

// The position is clamped to the range, which starts as 0 to 0, so set the range first or each
// position becomes 0. With a range of 0 to 100, asking for 150 stores 100. The previous position
// is returned.
int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    const int b = bar == SB_VERT ? 1 : 0;
    const int old = m_scrollPos[b];
    m_scrollPos[b] = std::min(std::max(position, m_scrollMin[b]), m_scrollMax[b]);
    if (redraw)
        ++m_redraws;
    return old;
}

int CWnd::GetScrollPos(int bar) const { return m_scrollPos[bar == SB_VERT ? 1 : 0]; }

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    const int b = bar == SB_VERT ? 1 : 0;
    m_scrollMin[b] = minimum;
    m_scrollMax[b] = maximum;
    // Keeps the position inside the new range: 80 becomes 50 when the range shrinks to 0 to 50.
    m_scrollPos[b] = std::min(std::max(m_scrollPos[b], minimum), maximum);
    if (redraw)
        ++m_redraws;
}

void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const
{
    const int b = bar == SB_VERT ? 1 : 0;
    *minimum = m_scrollMin[b];
    *maximum = m_scrollMax[b];
}

void CWnd::Invalidate(BOOL erase) { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u)); }

void CWnd::UpdateWindow() { RedrawWindow(nullptr, nullptr, RDW_UPDATENOW); }

// Paints nothing itself: it counts the request, keeps its flags and tells the damage listener. The
// rectangle and region are ignored. A request without a window is still counted but answers FALSE.
BOOL CWnd::RedrawWindow(const RECT*, void*, UINT flags)
{
    ++m_redraws;
    m_redrawFlags = flags;
    mfcNotifyDamage();
    return m_hWnd ? TRUE : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send this same window further messages, which overwrite these members. Saving
    // them here and restoring them below lets a handler that sets the text first still call
    // Default() for its own message.
    const UINT outerMessage = m_message;
    const WPARAM outerW = m_wParam;
    const LPARAM outerL = m_lParam;
    m_message = message;
    m_wParam = wParam;
    m_lParam = lParam;
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE:
        result = OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT: {
        // WM_NOTIFY names its sender in the header, the other two carry the handle in lParam. A
        // menu command has a zero lParam, so no child is asked; a message from the window itself
        // is not reflected either.
        HWND from = message == WM_NOTIFY ? (lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr)
                                         : reinterpret_cast<HWND>(lParam);
        CWnd* child = from && from != m_hWnd ? FromHandle(from) : nullptr;
        if (child && child->OnChildNotify(message, wParam, lParam, &result))
            break;
        // OnCommand is consulted for WM_COMMAND alone, and a handled command answers 0. What is
        // left goes to the default handling.
        result = message == WM_COMMAND && OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
        break;
    }
    default:
        result = DefWindowProc(message, wParam, lParam);
    }
    m_message = outerMessage;
    m_wParam = outerW;
    m_lParam = outerL;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        m_text = reinterpret_cast<LPCSTR>(lParam);
        return TRUE;
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // The zero check above keeps the subtraction from wrapping. For "abcdef" and a size of 4,
        // min(6, 3) copies "abc", adds the NUL and returns 3.
        const size_t n = std::min(size_t(m_text.GetLength()), size_t(wParam) - 1);
        memcpy(buffer, m_text, n);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return m_text.GetLength();
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of a WM_SYSCOMMAND code itself, so they are masked off
        // before comparing. Closing is sent on as WM_CLOSE so that an OnClose override has its
        // say.
        if ((wParam & 0xFFF0u) == SC_CLOSE)
            return SendMessage(WM_CLOSE);
        if ((wParam & 0xFFF0u) == SC_MAXIMIZE)
            MoveWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return 0;
    default:
        return m_hWnd ? DefWindowProcA(m_hWnd, message, wParam, lParam) : 0;
    }
}

// Repeats the message now being handled with its original parameters, so it is meaningful only
// inside a handler that WindowProc called.
LRESULT CWnd::Default() { return DefWindowProc(m_message, m_wParam, m_lParam); }

// A result of -1 makes the core abandon the window, and CreateEx then returns FALSE.
int CWnd::OnCreate(CREATESTRUCTA*) { return int(Default()); }

BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

BOOL CWnd::OnCmdMsg(UINT, int, void*, void*) { return FALSE; }
