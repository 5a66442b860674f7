#pragma once

// The GDI stand-in: device contexts over in-memory surfaces, bitmaps and DIB sections, blits,
// pens, brushes, palettes and text through one built-in bitmap font. Handles are numbers in a
// process-wide table; an unknown or deleted handle finds nothing. Objects are not locked: a DC
// and what is selected into it belong to one thread at a time.
#include "gditypes.h"

#include <functional>
#include <string>
#include <vector>

using HWND = void*;

// Device contexts. A window's DC draws into that window's surface; the screen DC (null window)
// into a 32-bit screen surface.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
HGDIOBJ GetStockObject(int which);
// Refuses an object still selected into a DC; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
BOOL GdiFlush();
int GetDeviceCaps(HDC dc, int index);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);

// Bitmaps. DIB sections keep rows aligned to 4 bytes in the header's row order; with a section
// handle the pixels live in that file mapping at the offset.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
#define CBM_INIT 0x04u
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours);
HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags);

// Blits. Every stretch takes source = floor(destination * source size / destination size);
// negative sizes mirror.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
// Constant-alpha blending only (no per-pixel alpha): destination = source x alpha / 255 +
// destination x (255 - alpha) / 255, per channel, after the same nearest-neighbour stretch.
#define AC_SRC_OVER 0x00
struct BLENDFUNCTION
{
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend);
int GetStretchBltMode(HDC dc);
// Source coordinates of a bottom-up image count from its bottom row, as on Windows.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// Points: where the source's top-left, top-right and bottom-left corners go. No mask.
BOOL PlgBlt(HDC dst, const POINT* points, HDC src, int xSrc, int ySrc, int width, int height, HBITMAP mask,
            int xMask, int yMask);

// Pens, brushes, lines and pixels.
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
COLORREF SetDCBrushColor(HDC dc, COLORREF colour);
COLORREF SetDCPenColor(HDC dc, COLORREF colour);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
// Leaves out the end point, as on Windows.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// FillRect with a solid brush of that colour made for the call (the stand-in's own helper).
int gdiFillSolid(HDC dc, const RECT& rect, COLORREF colour);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);

// Text. Every face maps to one built-in bitmap font, whatever its name: a cell of the requested
// height (16 when 0; a negative height counts alike) and width (half the height when 0); all
// characters share the cell width. Weights from FW_SEMIBOLD also light the pixel right of each
// lit one; italic shifts each row right by one pixel per four rows above the cell's last row;
// the escapement turns the text about its reference point. Bytes are Windows Latin-1.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* font);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
#define ETO_OPAQUE 0x2u
#define ETO_CLIPPED 0x4u
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);
// Lines break at "\n" (unless DT_SINGLELINE) and, with DT_WORDBREAK, after the last blank that
// keeps a line within the rectangle's width (a longer word stands alone); DT_CALCRECT only
// measures. Returns the text height.
int DrawTextA(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
int GetTextFaceA(HDC dc, int size, LPSTR face);

// Clipping. Regions are rectangles; a DC's clip limits every drawing call into it (lines,
// shapes, fills, pixels, text and the destination of every blit). Answers are the region kinds.
#define RGN_ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
// Copies the region into the DC's clip; a null region removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// The clip's bounds, or the whole surface without a clip.
int GetClipBox(HDC dc, RECT* box);

// Rectangle helpers of the window manager.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);

// What the stand-in records and the hooks tests use.
struct GdiTextCall
{
    HDC dc;
    std::string call; // "TextOut", "ExtTextOut" or "DrawText"
    std::string text;
    int x;
    int y;
    std::string face;
    int height;
    int width;
    int escapement;
    int weight;
    COLORREF textColour;
    COLORREF backColour;
    int backMode;
    UINT align;
};
std::vector<GdiTextCall> gdiTextCalls();
void gdiClearTextCalls();

enum class GdiCall { CreateCompatibleDC, CreateDIBSection, CreateCompatibleBitmap, SelectObject, StretchDIBits };
// The next `count` calls of that kind fail.
void gdiFailNext(GdiCall call, int count = 1);
// Client size of a window's surface (the window layer tells it); unknown windows get 640 x 480.
void gdiSetWindowSizeSource(std::function<bool(HWND, int* width, int* height)> source);
// Forgets a destroyed window's surface.
void gdiForgetWindow(HWND window);
// Whether anything ever drew into the window (its surface exists).
bool gdiHasWindowSurface(HWND window);
// Live GDI objects (not stock ones), for leak checks.
int gdiObjectCount();

// System colours from one fixed table; 0 for an unknown index.
#define COLOR_BACKGROUND 1
#define COLOR_HIGHLIGHT 13
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
COLORREF GetSysColor(int index);
// A stock solid brush of that colour (DeleteObject leaves it); null for an unknown index.
HBRUSH GetSysColorBrush(int index);
#define COLOR_ACTIVECAPTION 2
#define COLOR_CAPTIONTEXT 9

// Edges: an outer and an inner one-pixel ring in the system's 3-D colours.
#define BDR_RAISEDOUTER 0x1u
#define BDR_SUNKENOUTER 0x2u
#define BDR_RAISEDINNER 0x4u
#define BDR_SUNKENINNER 0x8u
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x1u
#define BF_TOP 0x2u
#define BF_RIGHT 0x4u
#define BF_BOTTOM 0x8u
#define BF_RECT 0xFu
#define BF_ADJUST 0x2000u
// With BF_ADJUST the rectangle shrinks to the area inside the rings.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);

// Frame controls: the button face with a two-pixel frame, raised (sunken when pushed; a flat
// one is a shadow ring round the face); the combo-box part adds a black drop-down arrow, grey
// when inactive.
#define DFC_SCROLL 3u
#define DFC_BUTTON 4u
#define DFCS_SCROLLCOMBOBOX 0x0005u
#define DFCS_BUTTONPUSH 0x0010u
#define DFCS_INACTIVE 0x0100u
#define DFCS_PUSHED 0x0200u
#define DFCS_FLAT 0x4000u
// False for kinds other than those.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

// Bitmap resources: one table for the process, whatever the instance; the name is the id.
// LoadBitmapA hands out a new bitmap, null for an id without a resource.
HBITMAP LoadBitmapA(void* instance, LPCSTR name);
// Test hook: pixels row by row from the top; null pixels remove the resource.
void gdiSetBitmapResource(UINT id, int width, int height, const COLORREF* pixels);
