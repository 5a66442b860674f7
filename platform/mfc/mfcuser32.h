#pragma once

// The user-interface constants and free functions of the window manager that the MFC stand-in
// adds on top of win32's window core: styles, messages, keys, system metrics, the desktop.
#include "gditypes.h"
#include "win32system.h"
#include "win32window.h"

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xFFFF))
#define MAKEWPARAM(lo, hi) (static_cast<WPARAM>(static_cast<DWORD>((WORD(lo)) | (DWORD(WORD(hi)) << 16))))

using HICON = void*;
using HCURSOR = void*;
using HMENU = void*;

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_EX_TOPMOST 0x00000008u
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define DS_CENTER 0x0800u
#define SS_LEFT 0x0u
#define SS_CENTER 0x1u
#define BS_PUSHBUTTON 0x0u
#define CBS_DROPDOWN 0x2u
#define CBS_DROPDOWNLIST 0x3u
#define CBS_AUTOHSCROLL 0x40u

// Messages.
#define WM_SETFOCUS 0x0007u
#define WM_SETTEXT 0x000Cu
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_PAINT 0x000Fu
#define WM_SETFONT 0x0030u
#define WM_GETFONT 0x0031u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_TIMER 0x0113u
#define BN_CLICKED 0
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define IDCANCEL 2

// Show commands.
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_RESTORE 9

// Scroll bars.
#define SB_HORZ 0
#define SB_VERT 1

// Redraw flags.
#define RDW_INVALIDATE 0x0001u
#define RDW_ERASE 0x0004u
#define RDW_ALLCHILDREN 0x0080u
#define RDW_UPDATENOW 0x0100u
#define RDW_FRAME 0x0400u

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXFIXEDFRAME 7
#define SM_CYFIXEDFRAME 8
#define SM_CXHSCROLL 21
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79

// A 1920 x 1080 screen, 17-pixel scroll bars, 23-pixel captions, 3-pixel dialog frames.
int GetSystemMetrics(int index);
// Test hook: one metric takes another value.
void mfcSetSystemMetric(int index, int value);

// Stock cursor and icon: fixed handles.
#define IDC_ARROW (reinterpret_cast<LPCSTR>(32512))
#define IDI_APPLICATION (reinterpret_cast<LPCSTR>(32512))
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
