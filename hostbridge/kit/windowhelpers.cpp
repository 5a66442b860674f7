#include "windowhelpers.h"
#include "windowutil.h"

#include "win32clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kScrollUnit = 8;
constexpr DWORD kFrameStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr char kSection[] = "HostBridge";
constexpr char kFullEntry[] = "VltCamLensFull";

// A stored rectangle is applied only when it is a real window rectangle: not empty or inverted,
// no side beyond the 16-bit coordinates windows use (so its width and height fit an int), and
// starting on the screen.
bool placementFits(const RECT& r, const SIZE& screen)
{
    constexpr LONG kLimit = 32767;
    const auto inside = [](LONG v) { return v >= -kLimit && v <= kLimit; };
    if (!inside(r.left) || !inside(r.top) || !inside(r.right) || !inside(r.bottom))
        return false;
    return r.left < r.right && r.top < r.bottom && (r.left < screen.cx || r.top < screen.cy);
}

int scroll(CWnd* window, int bar, int code, int thumb, bool scrollContents)
{
    const int p = window->GetScrollPos(bar);
    int minimum = 0, m = 0;
    window->GetScrollRange(bar, &minimum, &m);
    const int page = bar == SB_VERT ? 1 : 8;
    int change = 0;
    switch (code) {
    case SB_LINEUP: change = -1; break;
    case SB_LINEDOWN: change = 1; break;
    case SB_PAGEUP: change = -page; break;
    case SB_PAGEDOWN: change = page; break;
    case SB_THUMBTRACK: change = thumb - p; break;
    case SB_TOP: change = -p; break;
    case SB_BOTTOM: change = m - p; break;
    default: break;
    }
    change = std::max(-p, std::min(change, m - p));
    if (change == 0)
        return 0;
    const int pixels = -kScrollUnit * change;
    if (scrollContents)
        ScrollWindow(window->GetSafeHwnd(), bar == SB_HORZ ? pixels : 0, bar == SB_VERT ? pixels : 0, nullptr,
                     nullptr);
    window->SetScrollPos(bar, p + change, bar == SB_HORZ);
    return pixels;
}

struct Search
{
    LPCSTR text;
    bool byClass;
    HWND found;
};

BOOL matches(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    char name[128] = "";
    if (search->byClass)
        RealGetWindowClassA(window, name, sizeof name);
    else
        GetWindowTextA(window, name, sizeof name);
    if (!strstr(name, search->text))
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND findWindow(LPCSTR text, bool byClass)
{
    Search search{text ? text : "", byClass, nullptr};
    EnumWindows(matches, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int ScrollVertical(CWnd* window, int code, int thumb, bool scrollContents)
{
    return window ? scroll(window, SB_VERT, code, thumb, scrollContents) : 0;
}

int ScrollHorizontal(CWnd* window, int code, int thumb, bool scrollContents)
{
    return window ? scroll(window, SB_HORZ, code, thumb, scrollContents) : 0;
}

void MoveChildren(CWnd* window, CWnd* skipParent, int value)
{
    static int previous = 0;
    if (!window)
        return;
    if (previous != 0) {
        RECT client;
        window->GetClientRect(&client);
        POINT origin{0, 0};
        window->ClientToScreen(&origin);
        const HWND skip = skipParent ? skipParent->GetSafeHwnd() : nullptr;
        for (CWnd* child : mfcAllWindows()) {
            bool inside = false;
            for (CWnd* up = child->GetParent(); up && !inside; up = up->GetParent())
                inside = up == window;
            if (!inside || (skip && child->GetParent() && child->GetParent()->GetSafeHwnd() == skip))
                continue;
            RECT r;
            child->GetScreenRect(&r);
            SetWindowPos(child->GetSafeHwnd(), nullptr, r.left - origin.x,
                         r.top - origin.y + client.bottom - previous, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    previous = value;
}

void SetWindowAlpha(CWnd* window, int percent, COLORREF key)
{
    if (!window)
        return;
    window->ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(window->GetSafeHwnd(), key, BYTE(percent * 255 / 100), LWA_ALPHA);
    window->UpdateWindow();
}

void FadeOutWindow(CWnd* window, COLORREF key)
{
    SetWindowAlpha(window, 100, key);
    int alpha = 100;
    double step = 0;
    while (alpha >= 0) {
        SetWindowAlpha(window, alpha, key);
        Sleep(10);
        step += 0.1;
        alpha -= int(step);
    }
}

HWND FindWindowByTitle(LPCSTR text) { return findWindow(text, false); }
HWND FindWindowByClass(LPCSTR text) { return findWindow(text, true); }

namespace {

constexpr UINT kFirstSystemCommand = 0xF000;

// The menu-bar entry of the window's top-level parent that holds the popup; null when none does.
HMENU ParentMenuOf(CWnd* window, HMENU popup)
{
    CWnd* top = window;
    while (top->GetParent())
        top = top->GetParent();
    HMENU bar = GetMenu(top->GetSafeHwnd());
    for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i)
        if (GetSubMenu(bar, i) == popup)
            return bar;
    return nullptr;
}

// Updates every item of the popup; true when at least one item ends enabled.
bool UpdateItems(CWnd* window, HMENU popup, HMENU parent)
{
    CCmdUI state;
    state.m_hMenu = popup;
    state.m_hParentMenu = parent;
    state.m_nIndexMax = UINT(std::max(0, GetMenuItemCount(popup)));
    for (int index = 0; index < int(state.m_nIndexMax); ++index) {
        state.m_nIndex = UINT(index);
        if (GetMenuState(popup, state.m_nIndex, MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        if (HMENU submenu = GetSubMenu(popup, index)) {
            const bool on = UpdateItems(window, submenu, popup);
            EnableMenuItem(popup, state.m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
            continue;
        }
        state.m_nID = GetMenuItemID(popup, index);
        if (state.m_nID >= kFirstSystemCommand)
            continue;
        state.DoUpdate(window, TRUE);
        // A handler that removed or added items: the walk goes on behind them.
        const int count = std::max(0, GetMenuItemCount(popup));
        index += count - int(state.m_nIndexMax);
        state.m_nIndexMax = UINT(count);
    }
    for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i)
        if (!(GetMenuState(popup, UINT(i), MF_BYPOSITION) & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)))
            return true;
    return false;
}

} // namespace

void UpdatePopupMenu(CWnd* window, HMENU popup, BOOL systemMenu)
{
    if (systemMenu || !window || !IsMenu(popup))
        return;
    UpdateItems(window, popup, ParentMenuOf(window, popup));
}

int DrawMandelbrot(HDC dc, int width, int height)
{
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            const double cr = -2.1 + i * 3.1 / width;
            const double ci = -1.3 + j * 2.6 / height;
            double zr = 0, zi = 0;
            int n = 0;
            while (n < 100) {
                const double r = zr * zr - zi * zi + cr;
                zi = 2 * zr * zi + ci;
                zr = r;
                ++n;
                if (zr * zr + zi * zi >= 4)
                    break;
            }
            const int grey = int(n * 2.55) & 0xFF;
            SetPixel(dc, i, j, RGB(grey, grey, grey));
        }
    }
    return width;
}

void DrawDotSphere(HDC dc)
{
    const double k = 0.017444445;
    const double t = 0.2616667;
    for (int r = 30; r <= 324; r += 7) {
        for (int u = 0; u <= 350; u += 5) {
            const double half = r * std::sin(u * k) / 2;
            const int x = int(std::cos(u * k) * r / 2 + std::cos(t) * half + 320);
            const int y = int(50 - (std::sin(t) * half + std::sin(r * k) * r * 0.3));
            SetPixel(dc, x, y, RGB(255, 255, 255));
        }
    }
}

SIZE FullScreenSize()
{
    return SIZE{std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CXSCREEN)),
                std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), GetSystemMetrics(SM_CYSCREEN))};
}

bool StoredPlacement(LPCSTR entry, WINDOWPLACEMENT* placement)
{
    CWinApp* app = AfxGetApp();
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!app || !app->GetProfileBinary(kSection, entry, &data, &bytes) || !data)
        return false;
    // Shorter than a placement holds no normal rectangle: nothing to apply.
    const bool whole = bytes >= sizeof *placement;
    if (whole)
        memcpy(placement, data, sizeof *placement);
    delete[] data;
    return whole;
}

bool ApplyStoredPlacement(CWnd* window, LPCSTR entry, UINT showCommand)
{
    WINDOWPLACEMENT saved{};
    if (!window || !StoredPlacement(entry, &saved))
        return false;
    const SIZE screen = FullScreenSize();
    const RECT& normal = saved.rcNormalPosition;
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    if (!placementFits(normal, screen) || !GetWindowPlacement(window->GetSafeHwnd(), &current))
        return false;
    saved.flags = current.flags;
    saved.showCmd = showCommand;
    return SetWindowPlacement(window->GetSafeHwnd(), &saved) != 0;
}

void CWindowUtil::SetFullScreen(CWnd* window, bool full)
{
    if (!window)
        return;
    const SIZE screen = FullScreenSize();
    CWinApp* app = AfxGetApp();
    if (full) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (GetWindowPlacement(window->GetSafeHwnd(), &placement) && app)
            app->WriteProfileBinary(kSection, kFullEntry, reinterpret_cast<const BYTE*>(&placement), sizeof placement);
        window->GetWindowRect(&SavedRect());
        window->ModifyStyleEx(0, WS_EX_TOPMOST);
        window->ModifyStyle(kFrameStyles, WS_POPUP);
        window->MoveWindow(0, 0, screen.cx, screen.cy, TRUE);
    } else {
        window->ModifyStyleEx(WS_EX_TOPMOST, 0);
        window->ModifyStyle(WS_POPUP, kFrameStyles);
        ApplyStoredPlacement(window, kFullEntry, SW_SHOW);
    }
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}
