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

// The push-button face and frame every frame control starts with.
void buttonFrame(HDC dc, const RECT& r, UINT state)
{
    gdiFillSolid(dc, r, GetSysColor(COLOR_BTNFACE));
    if (state & DFCS_FLAT) {
        ring(dc, r, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
        return;
    }
    RECT frame = r;
    DrawEdge(dc, &frame, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

// A downward triangle 7 pixels wide and 4 high, centred (one pixel lower when pushed).
void dropArrow(HDC dc, const RECT& r, UINT state)
{
    const COLORREF colour = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : 0;
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    const int left = (r.left + r.right - 7) / 2 + shift;
    const int top = (r.top + r.bottom - 4) / 2 + shift;
    for (int row = 0; row < 4; ++row)
        strip(dc, left + row, top + row, left + 7 - row, top + row + 1, colour);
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

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    if (!rect)
        return FALSE;
    if (type == DFC_BUTTON && (state & 0xFFu) == DFCS_BUTTONPUSH) {
        buttonFrame(dc, *rect, state);
        return TRUE;
    }
    if (type == DFC_SCROLL && (state & 0xFFu) == DFCS_SCROLLCOMBOBOX) {
        buttonFrame(dc, *rect, state);
        dropArrow(dc, *rect, state);
        return TRUE;
    }
    return FALSE;
}
