#pragma once

// Inside the GDI stand-in: the objects behind the handles and the surfaces DCs draw into.
#include "gdi.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

// Pixels in a Windows layout: rows aligned to 4 bytes, bottom-up unless topDown.
struct Surface
{
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bpp = 0;
    int stride = 0;
    bool topDown = false;
    const RGBQUAD* palette = nullptr; // colour table for up to 8 bits
    int paletteSize = 0;
    RECT clip{INT_MIN, INT_MIN, INT_MAX, INT_MAX}; // a DC's clip; drawing never leaves it

    // Logical row y (0 is the top).
    uint8_t* row(int y) const { return bits + ptrdiff_t(topDown ? y : height - 1 - y) * stride; }
    bool valid() const { return bits && width > 0 && height > 0; }
    // The part drawing may change: the surface within the clip.
    RECT drawable() const
    {
        return RECT{std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0), std::min<LONG>(clip.right, width),
                    std::min<LONG>(clip.bottom, height)};
    }
    bool drawable(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && x >= clip.left && y >= clip.top && x < clip.right &&
               y < clip.bottom;
    }
};

inline int strideOf(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

// Colour of a pixel as 0x00BBGGRR, and the reverse through the nearest palette entry.
COLORREF readPixel(const Surface& s, int x, int y);
void writePixel(const Surface& s, int x, int y, COLORREF colour);
int nearestIndex(const RGBQUAD* palette, int size, COLORREF colour);

enum class Kind { Bitmap, Pen, Brush, Font, Palette, Region, Dc };

struct Object
{
    explicit Object(Kind kind) : kind(kind) {}
    virtual ~Object() = default;
    const Kind kind;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    std::atomic<int> selections{0}; // DCs holding it; stock objects sit in DCs of every thread
};

struct Bitmap : Object
{
    Bitmap() : Object(Kind::Bitmap) {}
    ~Bitmap() override;
    Surface surface;
    std::vector<RGBQUAD> colours;
    bool dibSection = false;
    void* view = nullptr; // mapped view of a section, unmapped at deletion
    HANDLE section = nullptr;
    DWORD sectionOffset = 0;
    bool ownsBits = false;
};

struct Pen : Object
{
    Pen() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
    bool dcPen = false;
};

struct Brush : Object
{
    Brush() : Object(Kind::Brush) {}
    bool hollow = false;
    COLORREF colour = 0;
    bool dcBrush = false;
};

struct Font : Object
{
    Font() : Object(Kind::Font) {}
    LOGFONTA log{};
    int cellHeight() const;
    int cellWidth() const;
};

struct Palette : Object
{
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

// Regions are rectangles here: what clipping needs.
struct Region : Object
{
    Region() : Object(Kind::Region) {}
    RECT box{};
};

struct DcState
{
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Palette> palette;
    std::shared_ptr<Bitmap> bitmap;
    COLORREF textColour = 0;
    COLORREF backColour = 0xFFFFFF;
    COLORREF dcBrushColour = 0xFFFFFF;
    COLORREF dcPenColour = 0;
    int backMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = 0;
    POINT position{0, 0};
    bool clipped = false; // no clip: the whole surface
    RECT clip{};
};

struct Dc : Object
{
    Dc() : Object(Kind::Dc) {}
    bool memory = false;
    HWND window = nullptr;
    DcState state;
    std::vector<DcState> saved;
};

HGDIOBJ add(std::shared_ptr<Object> object);
std::shared_ptr<Object> find(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> findAs(HGDIOBJ handle, Kind kind)
{
    auto object = find(handle);
    return object && object->kind == kind ? std::static_pointer_cast<T>(object) : nullptr;
}
inline std::shared_ptr<Dc> findDc(HDC dc) { return findAs<Dc>(dc, Kind::Dc); }
inline std::shared_ptr<Bitmap> findBitmap(HBITMAP b) { return findAs<Bitmap>(b, Kind::Bitmap); }

// Sets one field of a DC's state, answering the previous value, or `failure` for an unknown DC
// or a refused value.
template <class T>
T exchangeState(HDC handle, T DcState::*field, T value, T failure, bool accepted = true)
{
    auto dc = findDc(handle);
    if (!dc || !accepted)
        return failure;
    const T previous = dc->state.*field;
    dc->state.*field = value;
    return previous;
}
template <class T>
T readState(HDC handle, T DcState::*field, T failure)
{
    auto dc = findDc(handle);
    return dc ? dc->state.*field : failure;
}

// A bitmap of its own zeroed pixels; null when too large.
std::shared_ptr<Bitmap> newBitmap(int width, int height, int bpp, bool topDown);

// The surface a DC draws into (invalid when it has none), limited to the DC's clip.
Surface surfaceOf(const Dc& dc);
// Test hook: true when the call should fail now.
bool failNow(GdiCall call);

// A DIB's layout from its header (no pixels attached); false for an unsupported header.
bool describeDib(const BITMAPINFO* info, UINT usage, Surface& surface, std::vector<RGBQUAD>& colours);
// Pen-style mixing of a colour into a pixel.
COLORREF mix(int rop2, COLORREF pen, COLORREF dst);
// A blit's raster operation on colours; pattern is the DC brush colour.
COLORREF rop3(DWORD rop, COLORREF src, COLORREF dst, COLORREF pattern);

} // namespace gdi
