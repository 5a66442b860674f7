#pragma once

// The shared screen of the stand-in's windows: the desktop's DC shows the visible windows as
// they stack, the one cursor shape, and the scripted colour dialog.
#include "mfcuser32.h"

#include <cstdint>
#include <functional>
#include <vector>

// A DC of a window; the desktop's one draws into the screen surface, freshly composed from the
// visible windows' surfaces (those that ever drew) on a background of COLOR_BACKGROUND. Release it
// with ReleaseDC.
HDC GetWindowDC(HWND window);
void mfcComposeDesktop(HDC dc);
// The screen rectangle the visible top-level windows cover together.
RECT mfcScreenArea();
// Paints every visible window, composes the screen and hands out that area as 0x00RRGGBB
// pixels, top row first; false when no window shows.
bool mfcScreenImage(RECT& area, std::vector<uint32_t>& pixels);
// The same for one visible top-level window with its children alone, over its screen rectangle
// (area), as if no other window covered it.
bool mfcWindowImage(HWND window, RECT& area, std::vector<uint32_t>& pixels);

#define IDC_CROSS (reinterpret_cast<LPCSTR>(32515))
#define IDC_SIZEWE (reinterpret_cast<LPCSTR>(32644))
#define IDC_HAND (reinterpret_cast<LPCSTR>(32649))
#define IDC_SIZEALL (reinterpret_cast<LPCSTR>(32646))
#define MAKEINTRESOURCEA(id) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(id))))
#define WM_SETCURSOR 0x0020u
#define HTCLIENT 1
// The shape shown, one for the process; the arrow at first.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The rectangle the cursor is confined to (screen coordinates), null for none; recorded only.
BOOL ClipCursor(const RECT* rect);
// The last confinement; false when the cursor is free.
bool mfcCursorClip(RECT* rect);

// The colour dialog: answers come from a queue the test fills (Cancel when it is empty) and
// every call is recorded.
#define CC_RGBINIT 0x1u
#define CC_FULLOPEN 0x2u
#define CC_ANYCOLOR 0x100u
struct CHOOSECOLORA
{
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
BOOL ChooseColorA(CHOOSECOLORA* choose);

struct ColorDialogAnswer
{
    bool ok;
    COLORREF color;
    // Runs while the dialog is up (tests look at the program's state then).
    std::function<void()> during;
};
struct ColorDialogCall
{
    HWND owner;
    DWORD flags;
    COLORREF start;
    std::vector<COLORREF> customColors;
};
void mfcQueueColorDialog(bool ok, COLORREF color, std::function<void()> during = {});
std::vector<ColorDialogCall> mfcColorDialogCalls();
void mfcClearColorDialog();
