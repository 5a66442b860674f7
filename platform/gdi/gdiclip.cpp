#include "gdiobjects.h"

using namespace gdi;

namespace {

int kindOf(const RECT& r) { return IsRectEmpty(&r) ? NULLREGION : SIMPLEREGION; }

RECT surfaceBounds(const Dc& dc)
{
    const Surface s = surfaceOf(dc);
    return RECT{0, 0, s.width, s.height};
}

// The clip as drawing sees it: the DC's clip within its surface.
RECT clipBox(const Dc& dc)
{
    const RECT bounds = surfaceBounds(dc);
    if (!dc.state.clipped)
        return bounds;
    RECT box{};
    IntersectRect(&box, &dc.state.clip, &bounds);
    return box;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto region = std::make_shared<Region>();
    // An inverted rectangle is the same region with its corners ordered.
    region->box = RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return add(region);
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int GetRgnBox(HRGN handle, RECT* box)
{
    auto region = findAs<Region>(handle, Kind::Region);
    if (!region || !box)
        return RGN_ERROR;
    *box = region->box;
    return kindOf(*box);
}

int SelectClipRgn(HDC handle, HRGN regionHandle)
{
    auto dc = findDc(handle);
    if (!dc)
        return RGN_ERROR;
    if (!regionHandle) {
        dc->state.clipped = false;
        return SIMPLEREGION;
    }
    auto region = findAs<Region>(regionHandle, Kind::Region);
    if (!region)
        return RGN_ERROR;
    dc->state.clipped = true;
    dc->state.clip = region->box;
    return kindOf(clipBox(*dc));
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    auto dc = findDc(handle);
    if (!dc)
        return RGN_ERROR;
    const RECT rect{left, top, right, bottom};
    const RECT current = dc->state.clipped ? dc->state.clip : surfaceBounds(*dc);
    RECT clip{};
    IntersectRect(&clip, &current, &rect);
    dc->state.clipped = true;
    dc->state.clip = clip;
    return kindOf(clipBox(*dc));
}

int GetClipBox(HDC handle, RECT* box)
{
    auto dc = findDc(handle);
    if (!dc || !box)
        return RGN_ERROR;
    *box = clipBox(*dc);
    return kindOf(*box);
}
