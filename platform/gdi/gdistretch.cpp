/*
 * Copies a rectangle between two surfaces with scaling, mirroring, clipping and a raster
 * operation. mapAxis first turns each axis into a table from destination index to source index,
 * and stretch then takes one of three routes: a row converter for plain copies, a word-wise row
 * operation for 32-bit surfaces, or a pixel loop that handles the rest. The first two are
 * shortcuts that need every visible column to have a source. The index tables are per thread and
 * reused between calls.
 */
#include "gdistretch.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {
struct Axis
{
    int begin = 0; // first visible destination index
    int end = 0;   // one past the last
    // Lowest destination coordinate: index i lands at origin + i.
    int origin = 0;
    bool complete = true; // every visible index maps into the source
};

// Fills `map` with the source index of each destination index and returns the range that falls
// within [dstLow, dstHigh).
Axis mapAxis(int s, int sn, int d, int dn, int srcLimit, int dstLow, int dstHigh, std::vector<int>& map)
{
    Axis a;
    bool mirror = false;
    // A negative size runs towards lower coordinates: d = 10 with dn = -4 covers 6 to 9. Two
    // negative sizes cancel the mirroring.
    if (dn < 0) {
        d += dn;
        dn = -dn;
        mirror = !mirror;
    }
    if (sn < 0) {
        s += sn;
        sn = -sn;
        mirror = !mirror;
    }
    a.origin = d;
    a.begin = std::max(0, dstLow - d);
    a.end = std::min(dn, dstHigh - d);
    if (a.end <= a.begin || sn == 0)
        return Axis{0, 0, d, true};
    // Old values outside begin to end stay in the table, so only that range may be read.
    map.resize(size_t(dn));
    for (int i = a.begin; i < a.end; ++i) {
        // Three source columns over six give 0, 0, 1, 1, 2, 2, or the reverse when mirrored. The
        // product is formed in 64 bits since it can exceed int.
        int k = int(int64_t(i) * sn / dn);
        if (mirror)
            k = sn - 1 - k;
        const int v = s + k;
        if (v < 0 || v >= srcLimit) {
            // -1 tells the loops to leave this destination index untouched.
            map[size_t(i)] = -1;
            a.complete = false;
        } else {
            map[size_t(i)] = v;
        }
    }
    return a;
}

bool samePalette(const Surface& a, const Surface& b)
{
    // Two 8-bit surfaces without a table match, as both then use the grey ramp.
    if (!a.palette || !b.palette)
        return !a.palette && !b.palette;
    // The reserved bytes are compared too; a difference there sends the copy through the lookup
    // table.
    return a.paletteSize == b.paletteSize && memcmp(a.palette, b.palette, sizeof(RGBQUAD) * size_t(a.paletteSize)) == 0;
}

// Rows of one destination row from one source row, for the conversions live frames take.
using RowFn = void (*)(const uint8_t* s, uint8_t* d, const int* cols, int n, const uint32_t* lut);

template <int B>
void copyPixels(const uint8_t* s, uint8_t* d, const int* cols, int n, const uint32_t*)
{
    if (B == 4) {
        // Whole pixels at a time.
        for (int i = 0; i < n; ++i, d += 4)
            memcpy(d, s + size_t(cols[i]) * 4, 4);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = s + cols[i] * B;
        for (int k = 0; k < B; ++k)
            d[k] = p[k];
        d += B;
    }
}

// How many times in a row each source column repeats when the row enlarges evenly from cols[0]
// (cols[i] = cols[0] + i / k); 1 otherwise.
int evenRepeat(const int* cols, int n)
{
    // Columns 4, 4, 5, 5, 6 give 2; the last run may be short. A row from a single column gives 1,
    // as do mirrored rows.
    int k = 1;
    while (k < n && cols[k] == cols[0])
        ++k;
    if (k < 2 || k >= n)
        return 1;
    for (int i = k; i < n; ++i)
        if (cols[i] != cols[0] + i / k)
            return 1;
    return k;
}

// A 32-bit row enlarged k times: each source pixel read once.
void enlargePixels(const uint8_t* s, uint8_t* d, int first, int n, int k)
{
    const uint32_t* in = reinterpret_cast<const uint32_t*>(s) + first;
    uint32_t* out = reinterpret_cast<uint32_t*>(d);
    int i = 0;
    if (k == 2) {
        for (; i + 2 <= n; i += 2) {
            const uint64_t v = in[i / 2];
            // Both halves are equal, so byte order does not matter.
            const uint64_t pair = v | v << 32;
            memcpy(out + i, &pair, 8);
        }
    } else {
        for (; i + k <= n; i += k)
            std::fill_n(out + i, k, in[i / k]);
    }
    // The short last run: with n = 5 and k = 2 the loop fills 0 to 3 and this writes one pixel
    // from in[2].
    if (i < n)
        std::fill_n(out + i, n - i, in[i / k]);
}

void indexThroughTable(const uint8_t* s, uint8_t* d, const int* cols, int n, const uint32_t* lut)
{
    // The table holds destination indexes, worked out once per stretch.
    for (int i = 0; i < n; ++i)
        d[i] = uint8_t(lut[s[cols[i]]]);
}

template <int DB>
void colourThroughTable(const uint8_t* s, uint8_t* d, const int* cols, int n, const uint32_t* lut)
{
    for (int i = 0; i < n; ++i) {
        // The table holds blue in the low byte, then green and red, the order of the bytes in
        // memory.
        const uint32_t c = lut[s[cols[i]]];
        d[0] = uint8_t(c);
        d[1] = uint8_t(c >> 8);
        d[2] = uint8_t(c >> 16);
        if (DB == 4)
            d[3] = 0;
        d += DB;
    }
}

template <int SB, int DB>
void repack(const uint8_t* s, uint8_t* d, const int* cols, int n, const uint32_t*)
{
    for (int i = 0; i < n; ++i) {
        // Both layouts start with blue, green, red, so three bytes carry over and only the fourth
        // differs.
        const uint8_t* p = s + cols[i] * SB;
        d[0] = p[0];
        d[1] = p[1];
        d[2] = p[2];
        if (DB == 4)
            d[3] = 0;
        d += DB;
    }
}

// A row converter for SRCCOPY between the common formats, with its table; null when the
// general path must run.
RowFn fastRow(const Surface& src, const Surface& dst, uint32_t* lut)
{
    if (src.bpp == 8 && (dst.bpp == 24 || dst.bpp == 32)) {
        // All 256 entries are filled because a pixel byte can hold any value; those past the
        // palette become grey, as in readPixel.
        for (int i = 0; i < 256; ++i) {
            const COLORREF c = src.palette && i < src.paletteSize
                ? RGB(src.palette[i].rgbRed, src.palette[i].rgbGreen, src.palette[i].rgbBlue)
                : RGB(i, i, i);
            lut[i] = uint32_t(GetBValue(c)) | (uint32_t(GetGValue(c)) << 8) | (uint32_t(GetRValue(c)) << 16);
        }
        return dst.bpp == 24 ? colourThroughTable<3> : colourThroughTable<4>;
    }
    if (src.bpp == 8 && dst.bpp == 8) {
        if (samePalette(src, dst))
            return copyPixels<1>;
        for (int i = 0; i < 256; ++i) {
            const COLORREF c = src.palette && i < src.paletteSize
                ? RGB(src.palette[i].rgbRed, src.palette[i].rgbGreen, src.palette[i].rgbBlue)
                : RGB(i, i, i);
            // The palette search runs once per source index instead of once per pixel.
            lut[i] = dst.palette ? uint32_t(nearestIndex(dst.palette, dst.paletteSize, c)) : uint32_t(GetRValue(c));
        }
        return indexThroughTable;
    }
    if (src.bpp == dst.bpp) {
        switch (src.bpp) {
        case 16: return copyPixels<2>;
        case 24: return copyPixels<3>;
        case 32: return copyPixels<4>;
        // Pixels of 1 and 4 bits share bytes, which whole-byte copying cannot handle.
        default: return nullptr;
        }
    }
    if (src.bpp == 24 && dst.bpp == 32)
        return repack<3, 4>;
    if (src.bpp == 32 && dst.bpp == 24)
        return repack<4, 3>;
    return nullptr;
}

// A source-and-destination raster operation on one pixel or on two in a word; the fourth bytes
// become 0.
template <DWORD Rop, typename Word>
Word combineWord(Word a, Word b)
{
    // For a 32-bit word the constant is cut to 0x00FFFFFF.
    constexpr Word kColour = Word(0x00FFFFFF00FFFFFFull);
    if (Rop == SRCAND)
        return a & b & kColour;
    if (Rop == SRCPAINT)
        return (a | b) & kColour;
    if (Rop == SRCINVERT)
        return (a ^ b) & kColour;
    // Every other Rop ends here, so combineRowFor must offer just the four handled operations.
    return ~(a | b) & kColour;
}

// The operation between 32-bit surfaces, a row at a time; `Straight` when the row's source
// columns follow each other from cols[0].
template <DWORD Rop, bool Straight>
void combineRow(const uint32_t* s, uint32_t* d, const int* cols, int n)
{
    int i = 0;
    if (Straight) {
        // Two pixels a step.
        s += cols[0];
        for (; i + 2 <= n; i += 2) {
            uint64_t a, b;
            // memcpy allows pixel pairs to be read from addresses not aligned to 8 bytes.
            memcpy(&a, s + i, 8);
            memcpy(&b, d + i, 8);
            b = combineWord<Rop>(a, b);
            memcpy(d + i, &b, 8);
        }
    }
    for (; i < n; ++i)
        d[i] = combineWord<Rop>(Straight ? s[i] : s[cols[i]], d[i]);
}

using CombineFn = void (*)(const uint32_t*, uint32_t*, const int*, int);

template <bool Straight>
CombineFn combineRowFor(DWORD rop)
{
    switch (rop) {
    case SRCAND: return combineRow<SRCAND, Straight>;
    case SRCPAINT: return combineRow<SRCPAINT, Straight>;
    case SRCINVERT: return combineRow<SRCINVERT, Straight>;
    case NOTSRCERASE: return combineRow<NOTSRCERASE, Straight>;
    // Null sends stretch on to the pixel loop.
    default: return nullptr;
    }
}

// True when the columns follow one another from any start. The columns -1, 0, 1 pass too, so
// callers must check Axis::complete first.
bool isIdentity(const std::vector<int>& cols, const Axis& a)
{
    for (int i = a.begin + 1; i < a.end; ++i)
        if (cols[size_t(i)] != cols[size_t(i - 1)] + 1)
            return false;
    return true;
}
} // namespace

void stretch(const Surface& src, int sx, int sy, int sw, int sh, const Surface& dst, int dx, int dy, int dw,
             int dh, DWORD rop, const MonoRules& rules, COLORREF pattern)
{
    if (!dst.valid() || dw == 0 || dh == 0)
        return;
    // These operations ignore the source, so src may be invalid for them.
    const bool needsSource = rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT && rop != PATCOPY && rop != PATINVERT;
    if (needsSource && !src.valid())
        return;
    thread_local std::vector<int> cols;
    thread_local std::vector<int> rows;
    const RECT limit = dst.drawable();
    // Without a source, each index maps to 0 of a one-pixel source, so no column or row is
    // skipped.
    const Axis ax = needsSource ? mapAxis(sx, sw, dx, dw, src.width, limit.left, limit.right, cols)
                                : mapAxis(0, 1, dx, dw, 1, limit.left, limit.right, cols);
    const Axis ay = needsSource ? mapAxis(sy, sh, dy, dh, src.height, limit.top, limit.bottom, rows)
                                : mapAxis(0, 1, dy, dh, 1, limit.top, limit.bottom, rows);
    if (ax.end <= ax.begin || ay.end <= ay.begin)
        return;
    const int n = ax.end - ax.begin;
    // Shifted so that the row functions can count from 0.
    const int* colMap = cols.data() + ax.begin;

    uint32_t lut[256];
    // The converters do not test for -1, hence the need for ax.complete; missing rows are skipped
    // in the loop.
    const RowFn fast = needsSource && rop == SRCCOPY && !rules.active && ax.complete ? fastRow(src, dst, lut) : nullptr;
    if (fast) {
        const int dstBytes = dst.bpp / 8;
        const bool straight = src.bpp == dst.bpp && (src.bpp != 8 || samePalette(src, dst)) && isIdentity(cols, ax);
        const int repeat = !straight && src.bpp == 32 && dst.bpp == 32 ? evenRepeat(colMap, n) : 1;
        int lastSource = -1;
        uint8_t* lastRow = nullptr;
        for (int j = ay.begin; j < ay.end; ++j) {
            const int sourceRow = rows[size_t(j)];
            if (sourceRow < 0)
                continue;
            uint8_t* out = dst.row(ay.origin + j) + size_t(ax.origin + ax.begin) * size_t(dstBytes);
            // When neighbouring rows share a source row, the finished row is copied instead of
            // converted again.
            if (sourceRow == lastSource) {
                memcpy(out, lastRow, size_t(n) * size_t(dstBytes));
            } else if (straight) {
                memcpy(out, src.row(sourceRow) + size_t(colMap[0]) * size_t(dstBytes), size_t(n) * size_t(dstBytes));
            } else if (repeat > 1) {
                enlargePixels(src.row(sourceRow), out, colMap[0], n, repeat);
            } else {
                fast(src.row(sourceRow), out, colMap, n, lut);
            }
            lastSource = sourceRow;
            lastRow = out;
        }
        return;
    }

    const bool combines = needsSource && !rules.active && ax.complete && src.bpp == 32 && dst.bpp == 32;
    const CombineFn combine = !combines ? nullptr
        : isIdentity(cols, ax)          ? combineRowFor<true>(rop)
                                        : combineRowFor<false>(rop);
    if (combine) {
        // Rows are never reused here, as the result depends on what each destination row held.
        for (int j = ay.begin; j < ay.end; ++j) {
            const int sourceRow = rows[size_t(j)];
            if (sourceRow >= 0)
                combine(reinterpret_cast<const uint32_t*>(src.row(sourceRow)),
                        reinterpret_cast<uint32_t*>(dst.row(ay.origin + j)) + ax.origin + ax.begin, colMap, n);
        }
        return;
    }

    for (int j = ay.begin; j < ay.end; ++j) {
        const int sourceRow = rows[size_t(j)];
        if (sourceRow < 0)
            continue;
        const int y = ay.origin + j;
        for (int i = ax.begin; i < ax.end; ++i) {
            const int x = ax.origin + i;
            COLORREF s = 0;
            if (needsSource) {
                const int sourceCol = cols[size_t(i)];
                if (sourceCol < 0)
                    continue;
                s = readPixel(src, sourceCol, sourceRow);
                // Only a change between 1 bit and colour is translated; equal kinds pass through.
                if (rules.active && src.bpp == 1 && dst.bpp != 1)
                    s = s ? rules.monoOne : rules.monoZero;
                else if (rules.active && dst.bpp == 1 && src.bpp != 1)
                    s = s == rules.sourceBack ? 0xFFFFFF : 0;
            }
            // These four ignore the destination, so reading it is spared.
            const COLORREF d = rop == SRCCOPY || rop == BLACKNESS || rop == WHITENESS || rop == PATCOPY
                ? 0
                : readPixel(dst, x, y);
            writePixel(dst, x, y, rop3(rop, s, d, pattern));
        }
    }
}

bool dibSurface(const BITMAPINFO* info, UINT usage, const void* bits, Surface& surface, std::vector<RGBQUAD>& colours)
{
    if (!bits || !describeDib(info, usage, surface, colours))
        return false;
    surface.bits = static_cast<uint8_t*>(const_cast<void*>(bits));
    // The surface points into colours, which must outlive it and not be resized meanwhile.
    surface.palette = colours.empty() ? nullptr : colours.data();
    surface.paletteSize = int(colours.size());
    return true;
}

} // namespace gdi
