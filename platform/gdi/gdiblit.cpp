/*
 * Draws rectangles of pixels from DCs or from DIBs in memory onto a DC's surface. BitBlt and
 * PatBlt forward to StretchBlt, which shares the stretch routine with StretchDIBits and
 * SetDIBitsToDevice. PlgBlt and AlphaBlend instead walk the destination pixels themselves, within
 * the surface's drawable area. The DC supplies the surface, the brush colour and the colours for
 * 1-bit conversion.
 */
#include "gdistretch.h"

#include <cmath>
#include <cstring>

using namespace gdi;

namespace {
// White stands in when no brush is selected. A brush marked dcBrush has its colour in the DC, so
// one such brush can paint differently in two DCs.
COLORREF brushColour(const Dc& dc)
{
    const auto& b = dc.state.brush;
    if (!b)
        return 0xFFFFFF;
    return b->dcBrush ? dc.state.dcBrushColour : b->colour;
}

// Colours for a blit between a 1-bit and a deeper surface: the destination's text and background
// colours go with 0 and 1 bits, and the source's background colour is passed along for the other
// direction.
MonoRules rulesFor(const Dc& dst, const Dc& src)
{
    MonoRules rules;
    rules.active = true;
    rules.monoZero = dst.state.textColour;
    rules.monoOne = dst.state.backColour;
    rules.sourceBack = src.state.backColour;
    return rules;
}

// Constant-alpha blends of one or two 32-bit pixels held in a word: (s a + d (255 - a)) / 255 per
// channel, with each channel in a 16-bit lane (x / 255 for x <= 255 * 255 without a division);
// the fourth byte becomes 0.
uint64_t blendPixels(uint64_t s, uint64_t d, int alpha)
{
    constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
    const uint64_t sa = uint64_t(alpha), da = 255u - uint64_t(alpha);
    // Computes (x + 1 + (x >> 8)) >> 8 in every lane: 255 * 128 = 32640 gives (32640 + 1 + 127) >>
    // 8 = 128. The largest sum is 65025 + 1 + 254 = 65280, so no lane carries into the next. The
    // inner mask removes bits shifted in from the lane above.
    const auto divide = [](uint64_t x) { return ((x + 0x0001000100010001ull + ((x >> 8) & kLanes)) >> 8) & kLanes; };
    // The two weights add up to 255, so each lane's sum stays within 255 * 255 and fits its 16
    // bits.
    const uint64_t blueRed = divide((s & kLanes) * sa + (d & kLanes) * da);
    const uint64_t greenFourth = divide(((s >> 8) & kLanes) * sa + ((d >> 8) & kLanes) * da);
    return blueRed | (greenFourth & 0x000000FF000000FFull) << 8;
}

// Logical top row of a DIB's source rectangle: bottom-up images count from their bottom row.
int logicalTop(const Surface& s, int ySrc, int height)
{
    // For a bottom-up image of 100 rows, ySrc 0 with height 10 gives row 90.
    return s.topDown ? ySrc : s.height - ySrc - height;
}
} // namespace

BOOL StretchBlt(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    auto dst = findDc(dstHandle);
    if (!dst)
        return FALSE;
    // These five operations use no source pixels, so the source DC may be null, as it is when
    // PatBlt calls.
    const bool needsSource = rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT && rop != PATCOPY && rop != PATINVERT;
    auto src = needsSource ? findDc(srcHandle) : nullptr;
    if (needsSource && !src)
        return FALSE;
    const Surface to = surfaceOf(*dst);
    const Surface from = src ? surfaceOf(*src) : Surface{};
    // The conversion colours apply only when exactly one side is 1-bit; otherwise the rules stay
    // inactive.
    const MonoRules rules = src && (from.bpp == 1) != (to.bpp == 1) ? rulesFor(*dst, *src) : MonoRules{};
    stretch(from, xSrc, ySrc, srcWidth, srcHeight, to, x, y, width, height, rop, rules, brushColour(*dst));
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL PatBlt(HDC dst, int x, int y, int width, int height, DWORD rop)
{
    return StretchBlt(dst, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

int SetStretchBltMode(HDC dc, int mode)
{
    return exchangeState(dc, &DcState::stretchMode, mode, 0, mode >= BLACKONWHITE && mode <= HALFTONE);
}

// The mode is state only: no blit here passes it to stretch.
int GetStretchBltMode(HDC dc) { return readState(dc, &DcState::stretchMode, 0); }

int StretchDIBits(HDC handle, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto dc = findDc(handle);
    Surface from;
    std::vector<RGBQUAD> colours;
    // The order matters to gdiFailNext: an unknown DC leaves a planned failure waiting, while a
    // call with a bad DIB uses it up.
    if (!dc || failNow(GdiCall::StretchDIBits) || !dibSurface(info, usage, bits, from, colours))
        return 0;
    stretch(from, xSrc, logicalTop(from, ySrc, srcHeight), srcWidth, srcHeight, surfaceOf(*dc), x, y, width,
            height, rop, MonoRules{}, brushColour(*dc));
    // The height of the whole image, whatever part of it was drawn.
    return from.height;
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto dc = findDc(handle);
    Surface band;
    std::vector<RGBQUAD> colours;
    if (!dc || !dibSurface(info, usage, bits, band, colours) || lines == 0)
        return 0;
    // `bits` holds scan lines startScan.. of the whole image (bottom-up images number them from
    // the bottom); the band is those rows alone.
    const int full = band.height;
    const int count = int(std::min<UINT>(lines, UINT(full)));
    const int bandTop = band.topDown ? int(startScan) : full - int(startScan) - count;
    band.height = count;
    // The source's top row relative to the band, which can be negative. With 100 bottom-up rows,
    // startScan 20 and 10 lines, the band starts at row 70; drawing all 100 rows from ySrc 0 gives
    // top -70, so the band's first row belongs 70 rows below y. An image sent in several bands
    // thus lines up with the same x and y each time.
    const int top = (band.topDown ? ySrc : full - ySrc - int(height)) - bandTop;
    stretch(band, xSrc, top, int(width), int(height), surfaceOf(*dc), x, y, int(width), int(height), SRCCOPY);
    return count;
}

BOOL PlgBlt(HDC dstHandle, const POINT* points, HDC srcHandle, int xSrc, int ySrc, int width, int height, HBITMAP,
            int, int)
{
    auto dst = findDc(dstHandle);
    auto src = findDc(srcHandle);
    if (!dst || !src || !points || width <= 0 || height <= 0)
        return FALSE;
    const Surface to = surfaceOf(*dst);
    const Surface from = surfaceOf(*src);
    if (!to.valid() || !from.valid())
        return FALSE;
    // Destination = P0 + u (P1 - P0) + v (P2 - P0); each destination pixel centre maps back to (u, v).
    const double ux = points[1].x - points[0].x, uy = points[1].y - points[0].y;
    const double vx = points[2].x - points[0].x, vy = points[2].y - points[0].y;
    // Zero when the three corners lie on one line; the mapping then has no inverse and the
    // divisions below would fail.
    const double det = ux * vy - uy * vx;
    if (det == 0.0)
        return FALSE;
    // The fourth corner is P1 + (P2 - P0). The box round all four, cut to the drawable area,
    // bounds the loops.
    const double xs[4] = {double(points[0].x), double(points[1].x), double(points[2].x), points[1].x + vx};
    const double ys[4] = {double(points[0].y), double(points[1].y), double(points[2].y), points[1].y + vy};
    const RECT limit = to.drawable();
    const int left = std::max<int>(limit.left, int(std::floor(*std::min_element(xs, xs + 4))));
    const int right = std::min<int>(limit.right, int(std::ceil(*std::max_element(xs, xs + 4))));
    const int top = std::max<int>(limit.top, int(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom = std::min<int>(limit.bottom, int(std::ceil(*std::max_element(ys, ys + 4))));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double px = x + 0.5 - points[0].x, py = y + 0.5 - points[0].y;
            // With corners (0,0), (10,0) and (0,20), det is 200. Pixel (4,9) has its centre at
            // (4.5,9.5), so u = 90 / 200 = 0.45 and v = 95 / 200 = 0.475; a 50 x 50 source is read
            // at column 22, row 23.
            const double u = (px * vy - py * vx) / det;
            const double v = (ux * py - uy * px) / det;
            // Excluding 1 keeps the source position inside width and height, and leaves pixels on
            // a shared edge to just one of two adjoining shapes.
            if (u < 0.0 || u >= 1.0 || v < 0.0 || v >= 1.0)
                continue;
            const int sx = xSrc + int(u * width), sy = ySrc + int(v * height);
            // Destination pixels that map outside the source surface keep their old colour.
            if (sx < 0 || sy < 0 || sx >= from.width || sy >= from.height)
                continue;
            writePixel(to, x, y, readPixel(from, sx, sy));
        }
    }
    return TRUE;
}

BOOL AlphaBlend(HDC dstHandle, int x, int y, int width, int height, HDC srcHandle, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend)
{
    auto dst = findDc(dstHandle);
    auto src = findDc(srcHandle);
    if (!dst || !src || blend.BlendOp != AC_SRC_OVER || blend.AlphaFormat != 0 || width <= 0 || height <= 0 ||
        srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const Surface to = surfaceOf(*dst);
    const Surface from = surfaceOf(*src);
    // The source rectangle must lie wholly inside its surface, because the loops below clip only
    // the destination.
    if (!to.valid() || !from.valid() || xSrc < 0 || ySrc < 0 || xSrc + srcWidth > from.width ||
        ySrc + srcHeight > from.height)
        return FALSE;
    const int a = blend.SourceConstantAlpha;
    // Gives the same result per channel as blendPixels: source 200 over 100 at alpha 128 is 38300
    // / 255 = 150.
    const auto mix = [a](int s, int d) { return (s * a + d * (255 - a)) / 255; };
    const RECT limit = to.drawable();
    const bool trueColour = to.bpp == 32 && from.bpp == 32;
    // Starts at the first visible row but still counts from the rectangle's top, so clipping
    // doesn't shift the picture: y = -5 with a limit at 0 starts at j = 5.
    for (int j = std::max(0, int(limit.top) - y); j < height && y + j < limit.bottom; ++j) {
        // The product is taken in 64 bits, as two large sizes could overflow an int.
        const int sy = ySrc + int(int64_t(j) * srcHeight / height);
        const int first = std::max(0, int(limit.left) - x);
        const int last = std::min(width, int(limit.right) - x);
        if (trueColour) {
            const uint32_t* in = reinterpret_cast<const uint32_t*>(from.row(sy)) + xSrc;
            uint32_t* out = reinterpret_cast<uint32_t*>(to.row(y + j));
            if (srcWidth == width) {
                // Two pixels a step.
                int i = first;
                for (; i + 2 <= last; i += 2) {
                    uint64_t p, q;
                    // A pair can start at an address that is a multiple of 4 but not of 8, so it
                    // is loaded and stored with memcpy.
                    memcpy(&p, in + i, 8);
                    memcpy(&q, out + x + i, 8);
                    q = blendPixels(p, q, a);
                    memcpy(out + x + i, &q, 8);
                }
                // An odd last pixel goes alone in the low half of the word; the empty upper half
                // blends to 0 and is cut off.
                if (i < last)
                    out[x + i] = uint32_t(blendPixels(in[i], out[x + i], a));
            } else {
                // When stretched, neighbouring destination pixels may not have neighbouring
                // sources, so pixels go one by one.
                for (int i = first; i < last; ++i)
                    out[x + i] = uint32_t(blendPixels(in[int(int64_t(i) * srcWidth / width)], out[x + i], a));
            }
            continue;
        }
        // Every other pair of depths goes through COLORREF values, which readPixel and writePixel
        // convert.
        for (int i = first; i < last; ++i) {
            const COLORREF s = readPixel(from, xSrc + int(int64_t(i) * srcWidth / width), sy);
            const COLORREF d = readPixel(to, x + i, y + j);
            writePixel(to, x + i, y + j,
                       RGB(mix(GetRValue(s), GetRValue(d)), mix(GetGValue(s), GetGValue(d)),
                           mix(GetBValue(s), GetBValue(d))));
        }
    }
    return TRUE;
}
