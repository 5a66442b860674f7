#pragma once

// The user-interface constants and free functions of the window manager that the MFC stand-in
// adds on top of win32's window core: styles, messages, keys, system metrics, the desktop.
#include "gditypes.h"
#include "win32system.h"
#include "win32window.h"

#include <vector>

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xFFFF))
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(static_cast<DWORD>((WORD(lo)) | (DWORD(WORD(hi)) << 16))))
#define MAKEWPARAM(lo, hi) (static_cast<WPARAM>(static_cast<DWORD>((WORD(lo)) | (DWORD(WORD(hi)) << 16))))

using HICON = void*;
using HCURSOR = void*;
using HMENU = void*;

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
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
#define WM_SIZE 0x0005u
#define WM_SETFOCUS 0x0007u
#define WM_SETTEXT 0x000Cu
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_PAINT 0x000Fu
#define WM_SETFONT 0x0030u
#define WM_GETFONT 0x0031u
#define WM_NOTIFY 0x004Eu
#define WM_STYLECHANGED 0x007Du
#define WM_CUT 0x0300u
#define WM_COPY 0x0301u
#define WM_PASTE 0x0302u
#define WM_UNDO 0x0304u
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_INITDIALOG 0x0110u
#define WM_CTLCOLOREDIT 0x0133u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u
#define WM_COMMAND 0x0111u
#define WM_ENABLE 0x000Au
#define WM_SETREDRAW 0x000Bu
#define WM_ACTIVATE 0x0006u
#define WA_INACTIVE 0
#define WM_ERASEBKGND 0x0014u
#define WM_SYSCOLORCHANGE 0x0015u
#define WM_SHOWWINDOW 0x0018u
#define WM_GETDLGCODE 0x0087u
#define WM_HSCROLL 0x0114u
#define WM_VSCROLL 0x0115u
#define WM_LBUTTONDBLCLK 0x0203u
#define WM_MOUSEWHEEL 0x020Au
#define WM_MOVE 0x0003u
#define WM_GETMINMAXINFO 0x0024u
#define WM_RBUTTONDOWN 0x0204u
#define WM_RBUTTONUP 0x0205u
#define WM_MBUTTONDOWN 0x0207u
#define WM_MBUTTONUP 0x0208u
#define WM_MOUSEHWHEEL 0x020Eu
#define MK_RBUTTON 0x0002u
#define MK_MBUTTON 0x0010u
#define DLGC_WANTARROWS 0x0001u
#define DLGC_WANTALLKEYS 0x0004u
#define DLGC_WANTCHARS 0x0080u
#define GET_WHEEL_DELTA_WPARAM(w) (static_cast<short>(HIWORD(w)))
#define GET_X_LPARAM(l) (static_cast<int>(static_cast<short>(LOWORD(l))))
#define GET_Y_LPARAM(l) (static_cast<int>(static_cast<short>(HIWORD(l))))

#define WM_MENUSELECT 0x011Fu
#define BN_CLICKED 0
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define IDCANCEL 2

// Window placement.
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u
// Windows made through CWnd: moves and sizes unless told not to, HWND_TOPMOST and HWND_NOTOPMOST
// set and clear WS_EX_TOPMOST, and shows or hides.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// Show commands.
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_RESTORE 9

// Scroll bars.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5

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
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXHSCROLL 21
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79

// A 1920 x 1080 screen, 17-pixel scroll bars, 23-pixel captions, 3-pixel dialog frames.
int GetSystemMetrics(int index);
// Test hook: one metric takes another value.
void mfcSetSystemMetric(int index, int value);

// Stock cursor and icon: fixed handles.
#define IDC_ARROW (reinterpret_cast<LPCSTR>(32512))
#define IDC_WAIT (reinterpret_cast<LPCSTR>(32514))
#define IDI_APPLICATION (reinterpret_cast<LPCSTR>(32512))
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// Menus. Items are strings, separators or submenus, in the order appended. Layout is fixed: a
// menu's items stack 20 pixels high and 150 wide from the menu's origin, an offset from the
// top-left corner of the window it belongs to ((0, 0) until the user API places it).
#define MF_STRING 0x0000u
#define MF_BYCOMMAND 0x0000u
#define MF_POPUP 0x0010u
#define MF_BYPOSITION 0x0400u
#define MF_SEPARATOR 0x0800u
#define MF_CHECKED 0x0008u
#define MF_UNCHECKED 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_ENABLED 0x0000u
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Submenus go with their menu.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// With MF_POPUP, item is the submenu, which the menu then owns.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
int GetMenuItemCount(HMENU menu);
// The command id at a position; 0xFFFFFFFF for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The text by position (MF_BYPOSITION) or command id; at most size - 1 characters and a NUL.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// The item's rectangle in screen coordinates (see the layout above).
BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, RECT* rect);
void mfcSetMenuOrigin(HMENU menu, int x, int y);
// State of string items: MF_CHECKED, MF_GRAYED, MF_DISABLED. By command, submenus are searched.
// CheckMenuItem answers the previous check bit, EnableMenuItem the previous enable bits;
// 0xFFFFFFFF (-1) for no item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Removes the item (a submenu with its items).
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// A string item takes a new id and text.
BOOL ModifyMenuA(HMENU menu, UINT item, UINT flags, UINT_PTR newId, LPCSTR text);
// The window's menu bar; null detaches.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// The user moves over an item of an open pop-up (WM_MENUSELECT with the command id, or the
// position for a submenu), closes the menu (flags 0xFFFF, no menu), or chooses an item of the
// window's menu bar (WM_COMMAND; false for a greyed or unknown item). Messages are sent to the
// window, also from another thread.
void mfcUserHighlightMenuItem(HWND window, HMENU popup, UINT position);
void mfcUserCloseMenu(HWND window);
bool mfcUserChooseMenuItem(HWND window, UINT id);

// String resources: one table for the process, whatever the instance.
// At most size - 1 characters and a NUL; the characters copied, 0 for no such string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);
// Null removes the string.
void mfcSetStringResource(UINT id, const char* text);

// Keyboard and mouse as the program reads them; the scripted user (mfcuser.h) sets them.
#define VK_BACK 0x08
#define VK_CONTROL 0x11
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
using SHORT = int16_t;
// Bit 15 set while the key is down.
SHORT GetAsyncKeyState(int virtualKey);
SHORT GetKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Recorded, never heard.
BOOL MessageBeep(UINT type);
void mfcSetKeyDown(int virtualKey, bool down);
// The beeps so far by type, oldest first; cleared by mfcClearBeeps.
std::vector<UINT> mfcBeeps();
void mfcClearBeeps();

// Focus and capture, one each for the process (the stand-in's windows share one screen).
// SetFocus sends WM_KILLFOCUS to the old window (wParam = the new one) and WM_SETFOCUS to the
// new one (wParam = the old one); it returns the old one.
#define WM_KILLFOCUS 0x0008u
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The header of WM_NOTIFY's parameter.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
