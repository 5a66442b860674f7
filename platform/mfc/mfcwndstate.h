#pragma once

// Window state of the MFC stand-in beyond CWnd's own: placements, layered-window attributes,
// enumeration of top-level windows, class names and scrolled contents.
#include "mfcwnd.h"

#include <vector>

#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_EX_LAYERED 0x00080000u
#define LWA_COLORKEY 0x1u
#define LWA_ALPHA 0x2u
#define SB_TOP 6
#define SB_BOTTOM 7
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3

struct WINDOWPLACEMENT
{
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement record programs store as 44 bytes");

// WM_GETMINMAXINFO's record: a window fills in what it allows.
struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// The normal rectangle is the window's rectangle (screen coordinates for top-level windows).
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
// Moves to the normal rectangle and shows with the record's command; false for a bad length.
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

struct MfcLayered
{
    COLORREF key;
    BYTE alpha;
    DWORD flags;
};
// Recorded per window; false without a layered window.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
std::vector<MfcLayered> mfcLayeredCalls(HWND window);

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Top-level windows, oldest first; stops when the callback answers false.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter);
int GetWindowTextA(HWND window, LPSTR buffer, int size);
UINT RealGetWindowClassA(HWND window, LPSTR buffer, UINT size);

// The contents move by (dx, dy); recorded, the window is invalidated.
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);
std::vector<POINT> mfcScrollCalls(HWND window);

#define WM_SYSCOMMAND 0x0112u
#define SC_MINIMIZE 0xF020u
#define SC_MAXIMIZE 0xF030u
#define SC_CLOSE 0xF060u
#define SC_RESTORE 0xF120u
