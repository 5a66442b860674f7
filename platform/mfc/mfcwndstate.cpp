/*
 * Answers window-state calls from the CWnd that CWnd::FromHandle finds for a handle; calls that
 * need a window fail when none is found. Layered-attribute and scroll calls are appended to
 * per-window lists under one shared mutex, and the mfc...Calls functions hand those lists back in
 * call order.
 */
#include "mfcwndstate.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// Guards both maps. It is not recursive, and recorded() locks it, so nothing may call recorded()
// while holding it.
std::mutex g_mutex;
std::map<HWND, std::vector<MfcLayered>> g_layered;
std::map<HWND, std::vector<POINT>> g_scrolls;

int copyText(const char* text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves room for the terminator: "Button" with size 4 gives n = 3 and stores "But".
    const int n = std::min<int>(int(strlen(text)), size - 1);
    memcpy(buffer, text, size_t(n));
    buffer[n] = 0;
    return n;
}

template <class Record>
std::vector<Record> recorded(const std::map<HWND, std::vector<Record>>& records, HWND window)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = records.find(window);
    // The copy is made under the lock, so callers can walk it while other threads record.
    return it == records.end() ? std::vector<Record>{} : it->second;
}

} // namespace

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    CWnd* w = CWnd::FromHandle(window);
    if (!w || !placement)
        return FALSE;
    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof *placement;
    // showCmd is unsigned, so a negative last command is replaced before it could become a huge
    // value.
    placement->showCmd = w->LastShowCommand() < 0 ? SW_SHOWNORMAL : UINT(w->LastShowCommand());
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    w->GetWindowRect(&placement->rcNormalPosition);
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    CWnd* w = CWnd::FromHandle(window);
    if (!w || !placement || placement->length != sizeof *placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    w->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    w->ShowWindow(int(placement->showCmd));
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    CWnd* w = CWnd::FromHandle(window);
    if (!w || !(w->GetExStyle() & WS_EX_LAYERED))
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_layered[window].push_back(MfcLayered{key, alpha, flags});
    return TRUE;
}

std::vector<MfcLayered> mfcLayeredCalls(HWND window) { return recorded(g_layered, window); }

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    for (CWnd* w : mfcAllWindows())
        if (!(w->GetStyle() & WS_CHILD) && CWnd::FromHandle(w->GetSafeHwnd()) == w
            && !callback(w->GetSafeHwnd(), parameter))
            return FALSE;
    return TRUE;
}

int GetWindowTextA(HWND window, LPSTR buffer, int size)
{
    CWnd* w = CWnd::FromHandle(window);
    // An unknown window still yields a terminated empty string, whereas RealGetWindowClassA leaves
    // the buffer untouched.
    return w ? w->GetWindowText(buffer, size) : copyText("", buffer, size);
}

UINT RealGetWindowClassA(HWND window, LPSTR buffer, UINT size)
{
    CWnd* w = CWnd::FromHandle(window);
    return w ? UINT(copyText(w->GetClassName(), buffer, int(size))) : 0;
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT*, const RECT*)
{
    CWnd* w = CWnd::FromHandle(window);
    if (!w)
        return FALSE;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_scrolls[window].push_back(POINT{dx, dy});
    }
    // Runs after the lock's scope has closed, so code reached from here may read the records
    // without deadlock.
    w->Invalidate(TRUE);
    return TRUE;
}

std::vector<POINT> mfcScrollCalls(HWND window) { return recorded(g_scrolls, window); }
