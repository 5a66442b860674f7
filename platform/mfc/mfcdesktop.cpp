/*
 * Builds screen images from the windows' own drawing surfaces and keeps process-wide state for the
 * cursor, its clip rectangle, a damage callback and a scripted colour dialog. The image functions
 * first send WM_PAINT to the windows in mfcScreenOrder, then blit the surfaces into a bitmap and
 * copy its pixels out. ChooseColorA shows nothing: it records the call and takes the next queued
 * answer. g_mutex guards the cursor and dialog state, while painting, composing and the damage
 * callback run without it.
 */
#include "mfcdesktop.h"

#include "gdi.h"
#include "mfcwnd.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mutex;
HCURSOR g_cursor = LoadCursorA(nullptr, IDC_ARROW);
std::deque<ColorDialogAnswer> g_answers;
std::vector<ColorDialogCall> g_calls;

} // namespace

namespace {

// Climbs from the window through its parents, so root itself and its descendants at any depth
// count.
bool within(CWnd* window, HWND root)
{
    for (CWnd* w = window; w; w = w->GetParent())
        if (w->GetSafeHwnd() == root)
            return true;
    return false;
}

// A captioned top-level window's frame and title bar, which the window never paints itself: the
// title shows in the bar as the window manager would show it.
void drawCaption(HDC dc, CWnd& window, POINT origin)
{
    RECT frame{};
    window.GetScreenRect(&frame);
    // Turns screen coordinates into dc coordinates: with origin 100, 50 a window at 120, 80 is
    // drawn at 20, 30.
    OffsetRect(&frame, -origin.x, -origin.y);
    gdiFillSolid(dc, frame, GetSysColor(COLOR_BTNFACE));
    const int edgeX = GetSystemMetrics(SM_CXFIXEDFRAME);
    const int edgeY = GetSystemMetrics(SM_CYFIXEDFRAME);
    RECT bar{frame.left + edgeX, frame.top + edgeY, frame.right - edgeX,
             frame.top + edgeY + GetSystemMetrics(SM_CYCAPTION)};
    gdiFillSolid(dc, bar, GetSysColor(COLOR_ACTIVECAPTION));
    char title[256] = {};
    window.GetWindowText(title, sizeof title);
    HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    bar.left += 4;
    DrawTextA(dc, title, -1, &bar, DT_SINGLELINE | DT_VCENTER);
    // The dc goes on to serve the following windows, so mode, colour and font are put back.
    SetBkMode(dc, mode);
    SetTextColor(dc, colour);
    SelectObject(dc, font);
}

// Draws the visible windows' surfaces (root's and its children's alone when root is given) into
// dc, whose top-left corner shows the screen point origin.
void composeWindows(HDC dc, POINT origin, HWND root)
{
    // Later windows are copied over earlier ones, so the list's order decides what covers what.
    for (CWnd* window : mfcScreenOrder()) {
        // Windows that never drew (controls the stand-in does not paint) show what lies beneath.
        if (root && !within(window, root))
            continue;
        // WS_CAPTION is made of two bits, hence the comparison with the full mask: a window with
        // only a border does not match. The caption is drawn before the surface, as its frame fill
        // would otherwise cover the contents.
        if (!(window->GetStyle() & WS_CHILD) && (window->GetStyle() & WS_CAPTION) == WS_CAPTION)
            drawCaption(dc, *window, origin);
        if (!gdiHasWindowSurface(window->GetSafeHwnd()))
            continue;
        RECT client;
        window->GetClientRect(&client);
        POINT at{0, 0};
        window->ClientToScreen(&at);
        HDC surface = GetDC(window->GetSafeHwnd());
        BitBlt(dc, at.x - origin.x, at.y - origin.y, client.right, client.bottom, surface, 0, 0, SRCCOPY);
        ReleaseDC(window->GetSafeHwnd(), surface);
    }
}

// A 32-bit section of the area's size selected into a memory DC; draw() fills it, then its
// pixels are handed out.
template<class Draw>
bool areaPixels(const RECT& area, std::vector<uint32_t>& pixels, Draw draw)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the rows top-down, so the first pixel handed out is the top left
    // one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    const bool made = memory && section && bits;
    if (made) {
        HGDIOBJ old = SelectObject(memory, section);
        draw(memory);
        // GDI may batch drawing, so it is flushed before the bits are read directly.
        GdiFlush();
        const auto* rows = static_cast<const uint32_t*>(bits);
        pixels.assign(rows, rows + size_t(width) * size_t(height));
        // Clears the top byte, which carries no colour: 0xFF112233 becomes 0x00112233.
        for (uint32_t& p : pixels)
            p &= 0x00FFFFFFu;
        // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
        SelectObject(memory, old);
    }
    DeleteObject(section);
    DeleteDC(memory);
    return made;
}

void paintAll()
{
    for (CWnd* window : mfcScreenOrder())
        window->SendMessage(WM_PAINT);
}

} // namespace

void mfcComposeDesktop(HDC dc)
{
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    gdiFillSolid(dc, screen, GetSysColor(COLOR_BACKGROUND));
    composeWindows(dc, POINT{0, 0}, nullptr);
}

// The static is created on first use, so a listener can be set even during static initialisation
// elsewhere.
std::function<void()>& damageListener()
{
    static std::function<void()> listener;
    return listener;
}

void mfcSetDamageListener(std::function<void()> listener) { damageListener() = std::move(listener); }

void mfcNotifyDamage()
{
    if (damageListener())
        damageListener()();
}

RECT mfcScreenArea()
{
    RECT area{};
    bool any = false;
    for (CWnd* window : mfcScreenOrder()) {
        if (window->GetStyle() & WS_CHILD)
            continue;
        RECT r{};
        window->GetScreenRect(&r);
        // The first window replaces the zero rectangle instead of joining it: windows spanning x
        // 100 to 200 and 150 to 300 give 100 to 300, not 0 to 300. Without top-level windows the
        // area stays empty and mfcScreenImage returns false.
        area = any ? RECT{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                          std::max(area.bottom, r.bottom)}
                   : r;
        any = true;
    }
    return area;
}

bool mfcScreenImage(RECT& area, std::vector<uint32_t>& pixels)
{
    paintAll();
    area = mfcScreenArea();
    return areaPixels(area, pixels, [&](HDC memory) {
        HDC screen = GetWindowDC(GetDesktopWindow());
        BitBlt(memory, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(GetDesktopWindow(), screen);
    });
}

bool mfcWindowImage(HWND window, RECT& area, std::vector<uint32_t>& pixels)
{
    CWnd* top = CWnd::FromHandle(window);
    if (!top || !top->IsWindowVisible())
        return false;
    paintAll();
    top->GetScreenRect(&area);
    return areaPixels(area, pixels, [&](HDC memory) {
        gdiFillSolid(memory, RECT{0, 0, area.right - area.left, area.bottom - area.top}, GetSysColor(COLOR_BACKGROUND));
        // Only this window and its descendants are drawn, so other windows overlapping it do not
        // appear; the fill before it shows wherever they leave gaps.
        composeWindows(memory, POINT{area.left, area.top}, window);
    });
}

// For the desktop each call composes the screen anew, so the DC shows the surfaces as they are at
// that moment.
HDC GetWindowDC(HWND window)
{
    if (window != GetDesktopWindow())
        return GetDC(window);
    HDC dc = GetDC(nullptr);
    mfcComposeDesktop(dc);
    return dc;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_cursor;
}

namespace {
bool g_clipped = false;
RECT g_clip{};
} // namespace

// A null rectangle lifts the clip and also resets the stored one.
BOOL ClipCursor(const RECT* rect)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_clipped = rect != nullptr;
    g_clip = rect ? *rect : RECT{};
    return TRUE;
}

// The rectangle is written even when no clip is set, so the result tells whether it counts.
bool mfcCursorClip(RECT* rect)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (rect)
        *rect = g_clip;
    return g_clipped;
}

BOOL ChooseColorA(CHOOSECOLORA* choose)
{
    if (!choose)
        return FALSE;
    // With no answer queued the dialog counts as cancelled, and rgbResult stays as the caller set
    // it.
    ColorDialogAnswer answer{false, 0, {}};
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        ColorDialogCall call{choose->hwndOwner, choose->Flags, choose->rgbResult, {}};
        // The Win32 contract makes lpCustColors an array of 16 colours.
        if (choose->lpCustColors)
            call.customColors.assign(choose->lpCustColors, choose->lpCustColors + 16);
        g_calls.push_back(call);
        if (!g_answers.empty()) {
            answer = g_answers.front();
            g_answers.pop_front();
        }
    }
    // Runs after the lock is released, because the callback may set the cursor or queue another
    // answer, and locking g_mutex again on the same thread would deadlock.
    if (answer.during)
        answer.during();
    if (!answer.ok)
        return FALSE;
    choose->rgbResult = answer.color;
    return TRUE;
}

void mfcQueueColorDialog(bool ok, COLORREF color, std::function<void()> during)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.push_back({ok, color, std::move(during)});
}

// Returns a copy taken under the lock, so later calls do not alter it.
std::vector<ColorDialogCall> mfcColorDialogCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

// Also drops answers still waiting, so they cannot reach a later dialog.
void mfcClearColorDialog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.clear();
    g_calls.clear();
}
