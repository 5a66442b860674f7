#pragma once

// DrawDib over StretchDIBits: every draw stretches the DIB onto the DC as COLORONCOLOR.
#include "gditypes.h"

using HDRAWDIB = void*;

#define DDF_SAME_HDC 0x0004u
#define DDF_SAME_DRAW 0x0008u
#define DDF_NOTKEYFRAME 0x0020u
#define DDF_HALFTONE 0x0400u

HDRAWDIB DrawDibOpen();
BOOL DrawDibClose(HDRAWDIB drawDib);
// A destination size of -1 takes the source's; a source size of -1 the whole image. Source
// coordinates count from the image's top-left corner.
BOOL DrawDibDraw(HDRAWDIB drawDib, HDC dc, int x, int y, int width, int height, const BITMAPINFOHEADER* header,
                 const void* bits, int xSrc, int ySrc, int srcWidth, int srcHeight, UINT flags);
// Test hook: the next `count` DrawDibOpen calls fail.
void drawDibFailNextOpen(int count = 1);
