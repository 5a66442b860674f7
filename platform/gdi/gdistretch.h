#pragma once

// The one stretch every blit, DIB transfer and DrawDib goes through.
#include "gdiobjects.h"

namespace gdi {

// How 1-bit surfaces meet colour ones in DC-to-DC blits: a monochrome source paints its 0 bits in
// `monoZero` and its 1 bits in `monoOne`; a colour source turns into 1 where it equals `sourceBack`.
struct MonoRules
{
    bool active = false;
    COLORREF monoZero = 0;
    COLORREF monoOne = 0xFFFFFF;
    COLORREF sourceBack = 0xFFFFFF;
};

// Nearest-neighbour: destination column i takes source column floor(i * |sw| / |dw|); negative
// sizes mirror. Rectangles are in logical (top-down) rows; both sides are clipped to their surfaces.
void stretch(const Surface& src, int sx, int sy, int sw, int sh, const Surface& dst, int dx, int dy, int dw,
             int dh, DWORD rop, const MonoRules& rules = MonoRules{}, COLORREF pattern = 0);

// The DIB described by `info` over `bits`, with its colour table; false for a header we refuse.
bool dibSurface(const BITMAPINFO* info, UINT usage, const void* bits, Surface& surface,
                std::vector<RGBQUAD>& colours);

} // namespace gdi
