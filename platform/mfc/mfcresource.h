#pragma once

// Resources of the MFC stand-in beyond strings and bitmaps: icons, menu templates and toolbar
// templates, one table each for the process, whatever the instance. Programs register theirs at
// load time (a resource script's stand-in); the images are simple drawings of one colour.
#include "mfcdesktop.h"
#include "mfcuser32.h"

#include <string>
#include <vector>

#define IMAGE_ICON 1u
#define WM_SETICON 0x0080u
#define ICON_BIG 1
#define LR_SHARED 0x8000u
#define DI_NORMAL 0x0003u

// An icon drawn as a frame of `colour` around a lighter square, with `glyph` (one character)
// in the middle.
void mfcSetIconResource(UINT id, COLORREF colour, char glyph);
// IMAGE_ICON of a registered id: a handle valid for the process (the table owns it), else null;
// other image kinds are not served here.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// The resource id behind an icon handle, 0 for none.
UINT mfcIconId(HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);
// Shared handles are never destroyed; true for a known icon.
BOOL DestroyIcon(HICON icon);

// A menu template: popups of items; an item with id 0 and no popup is a separator.
struct MfcMenuEntry
{
    UINT id;
    std::string text;
    UINT flags; // MF_CHECKED, MF_GRAYED
    std::vector<MfcMenuEntry> popup;
};
void mfcRegisterMenuResource(UINT id, const std::vector<MfcMenuEntry>& entries);
// A new menu built from the template; null for an unknown id.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name);

// A toolbar template: button size, command ids in order (0 for a separator) and one icon per
// button, in the order of the buttons (the bitmap strip of the resource).
struct MfcToolBarResource
{
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<UINT> commands;
    std::vector<UINT> images;
};
void mfcRegisterToolBarResource(UINT id, const MfcToolBarResource& resource);
// False for an unknown id.
bool mfcToolBarResource(UINT id, MfcToolBarResource* resource);
