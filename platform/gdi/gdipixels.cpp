/*
 * Turns pixels of 1, 4, 8, 16, 24 and 32 bits into COLORREF values and back, so that blits can
 * work in one colour form. readPixel and writePixel share the same layouts, and a change to one
 * needs the same change in the other. describeDib fills a Surface from a bitmap header, while mix
 * and rop3 combine colours.
 */
#include "gdiobjects.h"

#include <climits>

namespace gdi {

namespace {
inline COLORREF fromQuad(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

// Without a colour table, 1 bit is black and white and 4 and 8 bits are grey ramps.
COLORREF implicitColour(int bpp, int index)
{
    if (bpp == 1)
        return index ? 0xFFFFFF : 0;
    // Multiplying by 17 spreads 0 to 15 over the full byte: 15 gives 255.
    const int v = bpp == 4 ? index * 17 : index;
    return RGB(v, v, v);
}
} // namespace

// Compares squared distances, at most 3 * 255 * 255 = 195075, so int is enough. On a tie the
// lowest index wins, and an empty palette gives 0.
int nearestIndex(const RGBQUAD* palette, int size, COLORREF colour)
{
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < size; ++i) {
        const int dr = palette[i].rgbRed - r, dg = palette[i].rgbGreen - g, db = palette[i].rgbBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

// Coordinates are not checked here, so callers must clip first.
COLORREF readPixel(const Surface& s, int x, int y)
{
    const uint8_t* row = s.row(y);
    switch (s.bpp) {
    case 1:
    case 4:
    case 8: {
        int index;
        // The leftmost pixel sits in the highest bits: at 4 bits x = 5 is the low half of byte 2,
        // at 1 bit x = 10 is bit 5 of byte 1.
        if (s.bpp == 8)
            index = row[x];
        else if (s.bpp == 4)
            index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        else
            index = (row[x >> 3] >> (7 - (x & 7))) & 1;
        if (s.palette && index < s.paletteSize)
            return fromQuad(s.palette[index]);
        return implicitColour(s.bpp, index);
    }
    case 16: {
        // Five bits a channel with red on top, low byte first; a full channel of 31 reads back as
        // 248.
        const int v = row[2 * x] | (row[2 * x + 1] << 8);
        return RGB(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
    }
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 32:
        return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    default:
        return 0;
    }
}

void writePixel(const Surface& s, int x, int y, COLORREF colour)
{
    uint8_t* row = s.row(y);
    switch (s.bpp) {
    case 1:
    case 4:
    case 8: {
        int index;
        if (s.palette && s.paletteSize > 0) {
            index = nearestIndex(s.palette, s.paletteSize, colour);
        } else {
            const int grey = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
            // Adding 8 rounds to the nearest grey step: 100 becomes 108 / 17 = 6, which reads back
            // as 102.
            index = s.bpp == 8 ? grey : s.bpp == 4 ? (grey + 8) / 17 : (grey >= 128);
        }
        if (s.bpp == 8) {
            row[x] = uint8_t(index);
        } else if (s.bpp == 4) {
            const int shift = (x & 1) ? 0 : 4;
            // Only this pixel's half changes: writing 3 at an even x turns 0xAB into 0x3B.
            row[x >> 1] = uint8_t((row[x >> 1] & ~(0xF << shift)) | ((index & 0xF) << shift));
        } else {
            const int bit = 7 - (x & 7);
            row[x >> 3] = uint8_t((row[x >> 3] & ~(1 << bit)) | ((index & 1) << bit));
        }
        break;
    }
    case 16: {
        const int v = ((GetRValue(colour) >> 3) << 10) | ((GetGValue(colour) >> 3) << 5) | (GetBValue(colour) >> 3);
        row[2 * x] = uint8_t(v);
        row[2 * x + 1] = uint8_t(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = GetBValue(colour);
        row[3 * x + 1] = GetGValue(colour);
        row[3 * x + 2] = GetRValue(colour);
        break;
    case 32:
        row[4 * x] = GetBValue(colour);
        row[4 * x + 1] = GetGValue(colour);
        row[4 * x + 2] = GetRValue(colour);
        row[4 * x + 3] = 0;
        break;
    default:
        break;
    }
}

bool describeDib(const BITMAPINFO* info, UINT usage, Surface& surface, std::vector<RGBQUAD>& colours)
{
    if (!info || usage != DIB_RGB_COLORS)
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // INT_MIN is refused because negating it below would overflow.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT_MIN
        || h.biCompression != BI_RGB)
        return false;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (int64_t(h.biWidth) * bpp > INT_MAX / 2 || int64_t(strideOf(h.biWidth, bpp)) * height > INT_MAX)
        return false;
    // Nothing is written before this point, so a refused header leaves both outputs as they were.
    // The bits and palette pointers are left for the caller to set.
    surface = Surface{};
    surface.width = h.biWidth;
    surface.height = height;
    surface.bpp = bpp;
    surface.stride = strideOf(h.biWidth, bpp);
    surface.topDown = h.biHeight < 0;
    colours.clear();
    if (bpp <= 8) {
        const DWORD maximum = 1u << bpp;
        // At 8 bits a biClrUsed of 0 or 300 gives 256 colours and 16 gives 16; the table must
        // really hold that many, since they are copied.
        const DWORD count = h.biClrUsed == 0 || h.biClrUsed > maximum ? maximum : h.biClrUsed;
        const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
        colours.assign(table, table + count);
    }
    return true;
}

COLORREF mix(int rop2, COLORREF pen, COLORREF dst)
{
    switch (rop2) {
    case R2_BLACK: return 0;
    // Complementing also sets the unused top byte, so the mask clears it.
    case R2_NOTMERGEPEN: return ~(pen | dst) & 0xFFFFFF;
    case R2_NOT: return ~dst & 0xFFFFFF;
    case R2_XORPEN: return (pen ^ dst) & 0xFFFFFF;
    case R2_NOTXORPEN: return ~(pen ^ dst) & 0xFFFFFF;
    case R2_NOP: return dst;
    case R2_WHITE: return 0xFFFFFF;
    default: return pen;
    }
}

COLORREF rop3(DWORD rop, COLORREF src, COLORREF dst, COLORREF pattern)
{
    switch (rop) {
    case SRCPAINT: return src | dst;
    case SRCAND: return src & dst;
    case SRCINVERT: return src ^ dst;
    case NOTSRCCOPY: return ~src & 0xFFFFFF;
    case NOTSRCERASE: return ~(src | dst) & 0xFFFFFF;
    case DSTINVERT: return ~dst & 0xFFFFFF;
    case PATCOPY: return pattern;
    case PATINVERT: return (pattern ^ dst) & 0xFFFFFF;
    case BLACKNESS: return 0;
    case WHITENESS: return 0xFFFFFF;
    // SRCCOPY lands here, as does any code not listed.
    default: return src;
    }
}

} // namespace gdi
