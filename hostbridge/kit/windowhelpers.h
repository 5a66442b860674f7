#pragma once

// Window helpers of the toolkit: scrolling in units of 8 pixels, moving children, fading,
// finding top-level windows, and two test-pattern drawings. The full-screen toggle is
// CWindowUtil::SetFullScreen.
#include "afxwin.h"

// The pixel delta the contents moved by (-8 per unit of change); 0 when nothing changed.
int ScrollVertical(CWnd* window, int code, int thumb, bool scrollContents);
int ScrollHorizontal(CWnd* window, int code, int thumb, bool scrollContents);
// Moves the window's children (not those of skipParent) down by the client height minus the
// previous call's value; then keeps value for the next call.
void MoveChildren(CWnd* window, CWnd* skipParent, int value);
void SetWindowAlpha(CWnd* window, int percent, COLORREF key);
// About half a second, accelerating.
void FadeOutWindow(CWnd* window, COLORREF key);
// The first top-level window whose title (or class) contains the text; null when none does.
HWND FindWindowByTitle(LPCSTR text);
HWND FindWindowByClass(LPCSTR text);
// The larger of the virtual and the primary screen.
SIZE FullScreenSize();
// The placement stored under the entry of the profile section "HostBridge"; false when there is
// none or it is shorter than a placement (the first 44 bytes of a longer one count).
bool StoredPlacement(LPCSTR entry, WINDOWPLACEMENT* placement);
// Applies the stored placement with the window's current flags and the show command, unless its
// normal rectangle lies at or beyond both the screen's width and height, or is empty, inverted or
// beyond 16-bit coordinates. True when applied.
bool ApplyStoredPlacement(CWnd* window, LPCSTR entry, UINT showCommand);
// The command-UI pass a frame runs before the popup shows: every item's command is offered to the
// window's update handlers; items below the system commands that no handler takes are greyed, a
// submenu is enabled when one of its items is. Nothing for the system menu.
void UpdatePopupMenu(CWnd* window, HMENU popup, BOOL systemMenu);
// Returns the width.
int DrawMandelbrot(HDC dc, int width, int height);
void DrawDotSphere(HDC dc);
