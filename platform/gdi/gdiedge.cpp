#include "gdi.h"

namespace {

void strip(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    if (right <= left || bottom <= top)
        return;
    gdiFillSolid(dc, RECT{left, top, right, bottom}, colour);
}

// One one-pixel ring: the sides the flags name, top and left in one colour, bottom and right in
// the other (drawn last, so they own the corners they share).
void ring(HDC dc, const RECT& r, UINT sides, int topLeft, int bottomRight)
{
    if (sides & BF_TOP)
        strip(dc, r.left, r.top, r.right, r.top + 1, GetSysColor(topLeft));
    if (sides & BF_LEFT)
        strip(dc, r.left, r.top, r.left + 1, r.bottom, GetSysColor(topLeft));
    if (sides & BF_BOTTOM)
        strip(dc, r.left, r.bottom - 1, r.right, r.bottom, GetSysColor(bottomRight));
    if (sides & BF_RIGHT)
        strip(dc, r.right - 1, r.top, r.right, r.bottom, GetSysColor(bottomRight));
}

} // namespace

int gdiFillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    const int filled = FillRect(dc, &rect, brush);
    DeleteObject(brush);
    return filled;
}

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    RECT r = *rect;
    const UINT sides = flags & BF_RECT;
    // Outer ring first, then the inner one a pixel in.
    if (edge & BDR_RAISEDOUTER)
        ring(dc, r, sides, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (edge & BDR_SUNKENOUTER)
        ring(dc, r, sides, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    InflateRect(&r, -1, -1);
    if (edge & BDR_RAISEDINNER)
        ring(dc, r, sides, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    else if (edge & BDR_SUNKENINNER)
        ring(dc, r, sides, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    InflateRect(&r, -1, -1);
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}
