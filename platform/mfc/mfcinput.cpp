/*
 * Keeps the scripted input state of the process: keys held down, cursor position, beeps, focus and
 * capture. Keys, beeps and cursor share one mutex, while focus and capture are atomics. Only a
 * change of focus sends messages; the other setters merely record what the getters later report.
 */
#include "mfcuser32.h"

#include <atomic>
#include <mutex>
#include <set>

namespace {

std::mutex g_mutex;
std::set<int> g_keysDown;
std::vector<UINT> g_beeps;
POINT g_cursor{0, 0};
std::atomic<HWND> g_focus{nullptr};
std::atomic<HWND> g_capture{nullptr};

} // namespace

SHORT GetAsyncKeyState(int virtualKey)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The high bit means held down; the toggle bit is not modelled.
    return g_keysDown.count(virtualKey) ? SHORT(0x8000) : SHORT(0);
}

SHORT GetKeyState(int virtualKey) { return GetAsyncKeyState(virtualKey); }

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    *point = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_cursor = POINT{x, y};
    return TRUE;
}

BOOL MessageBeep(UINT type)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_beeps.push_back(type);
    return TRUE;
}

void mfcSetKeyDown(int virtualKey, bool down)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (down)
        g_keysDown.insert(virtualKey);
    else
        g_keysDown.erase(virtualKey);
}

std::vector<UINT> mfcBeeps()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_beeps;
}

void mfcClearBeeps()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_beeps.clear();
}

HWND SetFocus(HWND window)
{
    if (window && !IsWindow(window))
        return nullptr;
    // The new focus is stored before either message goes out, so GetFocus gives it inside both
    // handlers. No lock is held, so a handler may call SetFocus again. Setting the same window
    // twice sends nothing.
    const HWND old = g_focus.exchange(window);
    if (old == window)
        return old;
    // The old window may have been destroyed while it had the focus; then just the new one is
    // told.
    if (old && IsWindow(old))
        SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window)
        SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus()
{
    const HWND focus = g_focus.load();
    return focus && IsWindow(focus) ? focus : nullptr;
}

HWND SetCapture(HWND window) { return g_capture.exchange(window); }

BOOL ReleaseCapture()
{
    g_capture.store(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    const HWND capture = g_capture.load();
    // A window destroyed while holding the capture counts as none, so the pointer goes back to the
    // window beneath it.
    return capture && IsWindow(capture) ? capture : nullptr;
}
