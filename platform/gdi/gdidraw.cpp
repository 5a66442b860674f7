#include "gdiobjects.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace gdi;

namespace {
COLORREF penColour(const Dc& dc)
{
    return dc.state.pen->dcPen ? dc.state.dcPenColour : dc.state.pen->colour;
}

bool hollowPen(const Dc& dc) { return !dc.state.pen || dc.state.pen->style == PS_NULL; }

void mixPixel(const Surface& s, int rop2, int x, int y, COLORREF colour)
{
    if (!s.drawable(x, y))
        return;
    writePixel(s, x, y, rop2 == R2_COPYPEN ? colour : mix(rop2, colour, readPixel(s, x, y)));
}

void fill(const Surface& s, int left, int y, int right, COLORREF colour, int rop2);

// A pen's dot: a square of the pen width centred on the point.
void stamp(const Surface& s, int rop2, int width, int x, int y, COLORREF colour)
{
    if (width <= 1) {
        mixPixel(s, rop2, x, y, colour);
        return;
    }
    const int from = -(width / 2);
    if (rop2 == R2_COPYPEN) {
        // Rows of the square, clipped once.
        const RECT limit = s.drawable();
        const int left = std::max<int>(x + from, limit.left), right = std::min<int>(x + from + width, limit.right);
        for (int row = std::max<int>(y + from, limit.top); row < std::min<int>(y + from + width, limit.bottom); ++row)
            fill(s, left, row, right, colour, rop2);
        return;
    }
    for (int dy = from; dy < from + width; ++dy)
        for (int dx = from; dx < from + width; ++dx)
            mixPixel(s, rop2, x + dx, y + dy, colour);
}

// Bresenham from (x0, y0) towards (x1, y1), leaving out the end point.
void drawLine(const Dc& dc, int x0, int y0, int x1, int y1)
{
    if (hollowPen(dc))
        return;
    const Surface s = surfaceOf(dc);
    if (!s.valid())
        return;
    const COLORREF colour = penColour(dc);
    const int width = dc.state.pen->width;
    const int rop2 = dc.state.rop2;
    if ((x0 == x1) != (y0 == y1) && (rop2 == R2_COPYPEN || width <= 1)) {
        // An upright line: its dots make one rectangle, each pixel painted once.
        const int from = width <= 1 ? 0 : -(width / 2);
        const int size = std::max(1, width);
        const RECT limit = s.drawable();
        const int left = std::max<int>(std::min(x0, x1 < x0 ? x1 + 1 : x0) + from, limit.left);
        const int right = std::min<int>(std::max(x0, x1 > x0 ? x1 - 1 : x0) + from + size, limit.right);
        const int top = std::max<int>(std::min(y0, y1 < y0 ? y1 + 1 : y0) + from, limit.top);
        const int bottom = std::min<int>(std::max(y0, y1 > y0 ? y1 - 1 : y0) + from + size, limit.bottom);
        for (int y = top; y < bottom; ++y)
            fill(s, left, y, right, colour, rop2);
        return;
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        stamp(s, rop2, width, x0, y0, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Row y from left to right, already inside the drawable part of the surface.
void fill(const Surface& s, int left, int y, int right, COLORREF colour, int rop2)
{
    if (right <= left)
        return;
    if (rop2 == R2_COPYPEN && (s.bpp == 32 || s.bpp == 24)) {
        // Plain fills of true-colour surfaces (backgrounds, gradients).
        const uint8_t b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
        uint8_t* p = s.row(y) + size_t(left) * size_t(s.bpp / 8);
        if (s.bpp == 32) {
            // A few pixels by hand, then the filled part doubled by block copies.
            uint32_t* out = reinterpret_cast<uint32_t*>(p);
            const int n = right - left;
            const int head = std::min(n, 16);
            std::fill_n(out, head, uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16);
            for (int done = head; done < n;) {
                const int k = std::min(done, n - done);
                memcpy(out + done, out, size_t(k) * 4);
                done += k;
            }
        } else {
            for (int x = left; x < right; ++x, p += 3) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
        }
        return;
    }
    for (int x = left; x < right; ++x)
        mixPixel(s, rop2, x, y, colour);
}

void fill(const Dc& dc, int left, int top, int right, int bottom, COLORREF colour, int rop2)
{
    const Surface s = surfaceOf(dc);
    if (!s.valid())
        return;
    const RECT limit = s.drawable();
    left = std::max<int>(left, limit.left);
    top = std::max<int>(top, limit.top);
    right = std::min<int>(right, limit.right);
    bottom = std::min<int>(bottom, limit.bottom);
    for (int y = top; y < bottom; ++y)
        fill(s, left, y, right, colour, rop2);
}

bool brushFill(const Dc& dc, COLORREF& colour)
{
    const auto& b = dc.state.brush;
    if (!b || b->hollow)
        return false;
    colour = b->dcBrush ? dc.state.dcBrushColour : b->colour;
    return true;
}
} // namespace

HPEN CreatePen(int style, int width, COLORREF colour)
{
    auto pen = std::make_shared<Pen>();
    pen->style = style;
    pen->width = std::max(1, width);
    pen->colour = colour & 0xFFFFFF;
    return add(pen);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    const LOGBRUSH log{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&log);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log)
{
    if (!log)
        return nullptr;
    auto brush = std::make_shared<Brush>();
    brush->hollow = log->lbStyle == BS_NULL;
    brush->colour = log->lbColor & 0xFFFFFF;
    return add(brush);
}

COLORREF SetDCBrushColor(HDC dc, COLORREF colour)
{
    return exchangeState(dc, &DcState::dcBrushColour, colour & 0xFFFFFF, CLR_INVALID);
}

COLORREF SetDCPenColor(HDC dc, COLORREF colour)
{
    return exchangeState(dc, &DcState::dcPenColour, colour & 0xFFFFFF, CLR_INVALID);
}

int SetROP2(HDC dc, int mode) { return exchangeState(dc, &DcState::rop2, mode, 0, mode >= R2_BLACK && mode <= R2_WHITE); }

int GetROP2(HDC dc) { return readState(dc, &DcState::rop2, 0); }

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, POINT* position)
{
    auto dc = findDc(handle);
    if (!dc || !position)
        return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    drawLine(*dc, dc->state.position.x, dc->state.position.y, x, y);
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    auto dc = findDc(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    for (int i = 1; i < count; ++i)
        drawLine(*dc, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    COLORREF colour;
    const int inset = hollowPen(*dc) ? 0 : 1;
    if (brushFill(*dc, colour))
        fill(*dc, left + inset, top + inset, right - inset, bottom - inset, colour, dc->state.rop2);
    // The outline lies inside the rectangle: right and bottom are exclusive.
    drawLine(*dc, left, top, right - 1, top);
    drawLine(*dc, right - 1, top, right - 1, bottom - 1);
    drawLine(*dc, right - 1, bottom - 1, left, bottom - 1);
    drawLine(*dc, left, bottom - 1, left, top);
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    auto dc = findDc(handle);
    if (!dc)
        return FALSE;
    const Surface s = surfaceOf(*dc);
    if (!s.valid())
        return TRUE;
    const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return TRUE;
    COLORREF brush = 0;
    const bool filled = brushFill(*dc, brush);
    const bool outline = !hollowPen(*dc);
    const COLORREF pen = outline ? penColour(*dc) : 0;
    // Outside a ring one pixel thick the pixel is interior.
    const double irx = std::max(rx - 1.0, 0.5), iry = std::max(ry - 1.0, 0.5);
    const auto inside = [cx](int x, double radius, double rowTerm) {
        const double n = (x - cx) / radius;
        return n * n + rowTerm <= 1.0;
    };
    // Both tests grow with the distance from the centre column, so each row's pixels inside form
    // one span [first, last) within [from, to), empty at `to`: its ends are estimated with a square
    // root, then settled by the test itself.
    const int nearLeft = int(std::floor(cx)), nearRight = int(std::ceil(cx));
    const auto span = [&](int from, int to, double radius, double rowTerm, int& first, int& last) {
        first = last = to;
        const auto in = [&](int x) { return inside(x, radius, rowTerm); };
        const int middle = in(nearLeft) ? nearLeft : in(nearRight) ? nearRight : INT_MIN;
        if (middle == INT_MIN)
            return;
        const double half = radius * std::sqrt(std::max(0.0, 1.0 - rowTerm));
        int a = std::min(middle, int(std::floor(cx - half)));
        while (a < middle && !in(a))
            ++a;
        while (in(a - 1))
            --a;
        int b = std::max(middle, int(std::ceil(cx + half)));
        while (b > middle && !in(b))
            --b;
        while (in(b + 1))
            ++b;
        a = std::max(a, from);
        b = std::min(b, to - 1);
        if (a <= b) {
            first = a;
            last = b + 1;
        }
    };
    const RECT limit = s.drawable();
    const auto run = [&](int y, int from, int to, COLORREF colour) {
        if (from < to && y >= limit.top && y < limit.bottom)
            fill(s, std::max<int>(from, limit.left), y, std::min<int>(to, limit.right), colour, dc->state.rop2);
    };
    for (int y = top; y < bottom; ++y) {
        const double ny = (y - cy) / ry, iy = (y - cy) / iry;
        int outerFirst, outerLast, innerFirst, innerLast;
        span(left, right, rx, ny * ny, outerFirst, outerLast);
        span(outerFirst, outerLast, irx, iy * iy, innerFirst, innerLast);
        if (innerFirst >= innerLast)
            innerFirst = innerLast = outerLast;
        const COLORREF ring = outline ? pen : brush;
        if (outline || filled) {
            run(y, outerFirst, innerFirst, ring);
            run(y, innerLast, outerLast, ring);
        }
        if (filled)
            run(y, innerFirst, innerLast, brush);
    }
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    auto dc = findDc(handle);
    auto brush = findAs<Brush>(brushHandle, Kind::Brush);
    if (!dc || !rect || !brush)
        return 0;
    if (!brush->hollow)
        fill(*dc, rect->left, rect->top, rect->right, rect->bottom,
             brush->dcBrush ? dc->state.dcBrushColour : brush->colour, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    auto dc = findDc(handle);
    auto brush = findAs<Brush>(brushHandle, Kind::Brush);
    if (!dc || !rect || !brush)
        return 0;
    if (brush->hollow || rect->right <= rect->left || rect->bottom <= rect->top)
        return 1;
    const COLORREF c = brush->dcBrush ? dc->state.dcBrushColour : brush->colour;
    fill(*dc, rect->left, rect->top, rect->right, rect->top + 1, c, R2_COPYPEN);
    fill(*dc, rect->left, rect->bottom - 1, rect->right, rect->bottom, c, R2_COPYPEN);
    fill(*dc, rect->left, rect->top, rect->left + 1, rect->bottom, c, R2_COPYPEN);
    fill(*dc, rect->right - 1, rect->top, rect->right, rect->bottom, c, R2_COPYPEN);
    return 1;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour)
{
    auto dc = findDc(handle);
    if (!dc)
        return CLR_INVALID;
    const Surface s = surfaceOf(*dc);
    if (!s.valid() || !s.drawable(x, y))
        return CLR_INVALID;
    writePixel(s, x, y, colour & 0xFFFFFF);
    return readPixel(s, x, y);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) { return SetPixel(dc, x, y, colour) != CLR_INVALID; }

COLORREF GetPixel(HDC handle, int x, int y)
{
    auto dc = findDc(handle);
    if (!dc)
        return CLR_INVALID;
    const Surface s = surfaceOf(*dc);
    if (!s.valid() || x < 0 || y < 0 || x >= s.width || y >= s.height)
        return CLR_INVALID;
    return readPixel(s, x, y);
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT p)
{
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}
