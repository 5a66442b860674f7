#pragma once

// The window core: window classes, hidden windows, one message queue per thread, posted and
// sent messages (a cross-thread send runs on the owner's thread; a sender waiting meanwhile
// still handles messages sent to its own windows).
#include "win32types.h"

using HWND = void*;
using ATOM = uint16_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_DEVICECHANGE 0x0219u
#define WM_TIMER 0x0113u
#define WM_USER 0x0400u
#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u
#define GWLP_USERDATA (-21)
#define SW_HIDE 0

struct WNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    void* hIcon;
    void* hCursor;
    void* hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    void* hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
};

ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// A window of its own that stands for the screen, one per process; it is never destroyed.
HWND GetDesktopWindow();
BOOL ShowWindow(HWND window, int command);
BOOL EnableWindow(HWND window, BOOL enable);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrA(HWND window, int index);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Both handle the messages sent to the thread's windows first, whatever the filter; the filter
// (window, or null for any; range first..last, or 0, 0 for all) picks among posted messages and
// due timers, and WM_QUIT passes every filter.
// Waits for a message; 0 on WM_QUIT, else positive.
BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);
// Never waits: TRUE with a message (left in the queue without PM_REMOVE), else FALSE.
BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT remove);
LRESULT DispatchMessageA(const MSG* message);
BOOL TranslateMessage(const MSG* message);
// Posts to the thread's queue without a window; false for a thread without a queue.
BOOL PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);

// Window timers: WM_TIMER (wParam = id) comes from GetMessage of the window's thread once the
// period has passed on the process clock and nothing else waits; period 0 fires at the next
// chance. Setting an id again restarts it; a fire that had already come due still follows once.
// The id, or 1 for id 0; 0 for no window.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, void* callback);
BOOL KillTimer(HWND window, UINT_PTR id);
// Test hook: whether the window's timer is set, with its period and the tick it is next due at (for
// a fire still owed from before the timer was set again, the tick that fire came due at).
bool win32TimerInfo(HWND window, UINT_PTR id, UINT* period, DWORD* due);

// One id in 0xC000 .. 0xFFFF per string (ASCII case ignored), the same for every caller; 0 for an
// empty or null string or when the range is used up.
UINT RegisterWindowMessageA(LPCSTR name);

// Called by GetMessage on the calling thread when its queue is empty, before it waits; true when
// the hook acted (posted or sent something), so the queue is looked at again.
void win32SetIdleHook(bool (*hook)(DWORD thread));

// Test hooks: the next class registration or window creation fails.
void win32FailNextRegisterClass();
void win32FailNextCreateWindow();
