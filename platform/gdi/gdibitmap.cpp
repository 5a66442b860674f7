/*
 * Creates bitmaps and DIB sections, copies them, and moves pixels and colour tables between them
 * and the caller's buffers. Each side of a transfer is described by a Surface, and stretch does
 * the depth and row-order conversion between the two. SetDIBits and GetDIBits handle part of an
 * image by narrowing a surface to a band of rows. Handles are looked up at the start of a call,
 * and an unknown one makes it return 0 or null.
 */
#include "gdistretch.h"

#include "win32memory.h"

#include <cstdlib>
#include <cstring>

using namespace gdi;

namespace {
// A bitmap's surface with its colour table attached.
Surface attached(const Bitmap& b)
{
    // The copy's palette points into the bitmap's own table, so it must not outlive the bitmap or
    // a resize of that table.
    Surface s = b.surface;
    if (!b.colours.empty()) {
        s.palette = b.colours.data();
        s.paletteSize = int(b.colours.size());
    }
    return s;
}

int compatibleDepth(HDC dc)
{
    // Only two depths come out: 1 when the DC holds a 1-bit bitmap, otherwise 32, also for a null
    // or unknown DC.
    auto d = dc ? findDc(dc) : nullptr;
    return d && d->state.bitmap && d->state.bitmap->surface.bpp == 1 ? 1 : 32;
}

// Evenly spaced greys from black to white. With 4 bits there are 16 entries, and entry 5 is 5 *
// 255 / 15 = 85; with 1 bit the two entries are 0 and 255.
std::vector<RGBQUAD> greyTable(int bpp)
{
    const int count = 1 << bpp;
    std::vector<RGBQUAD> table(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE v = BYTE(i * 255 / (count - 1));
        table[size_t(i)] = RGBQUAD{v, v, v, 0};
    }
    return table;
}
} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // Cleared first, so the caller holds null after any failed return below.
    if (bits)
        *bits = nullptr;
    Surface layout;
    std::vector<RGBQUAD> colours;
    // The header is checked first, so a call with a bad one doesn't use up a failure set by
    // gdiFailNext.
    if (!describeDib(info, usage, layout, colours) || failNow(GdiCall::CreateDIBSection))
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    const size_t bytes = size_t(layout.stride) * size_t(layout.height);
    if (section) {
        // The view starts at the beginning of the file and the offset is added afterwards, because
        // Windows maps views only at multiples of its allocation granularity. The mapped length
        // therefore covers the offset as well as the pixels.
        void* view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, size_t(offset) + bytes);
        if (!view)
            return nullptr;
        bitmap->view = view;
        bitmap->section = section;
        bitmap->sectionOffset = offset;
        layout.bits = static_cast<uint8_t*>(view) + offset;
    } else {
        layout.bits = static_cast<uint8_t*>(calloc(bytes, 1));
        if (!layout.bits)
            return nullptr;
        // Marks the pixels as this bitmap's own heap memory, as opposed to a view of the caller's
        // mapping.
        bitmap->ownsBits = true;
    }
    bitmap->surface = layout;
    bitmap->colours = std::move(colours);
    bitmap->dibSection = true;
    if (bits)
        *bits = layout.bits;
    return add(bitmap);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (failNow(GdiCall::CreateCompatibleBitmap))
        return nullptr;
    auto bitmap = newBitmap(width, height, compatibleDepth(dc), true);
    if (!bitmap)
        return nullptr;
    if (bitmap->surface.bpp == 1)
        bitmap->colours = greyTable(1);
    return add(bitmap);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    const int bpp = int(planes * bitsPerPixel);
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return nullptr;
    auto bitmap = newBitmap(width, height, bpp, true);
    if (!bitmap)
        return nullptr;
    if (bpp <= 8)
        bitmap->colours = greyTable(bpp);
    if (bits) {
        // Device bitmaps align rows to 2 bytes.
        const int rowBytes = ((width * bpp + 15) / 16) * 2;
        // Rows are copied one at a time because the two row sizes can differ: a 24-bit row of 3
        // pixels takes ((72 + 15) / 16) * 2 = 10 bytes here, but 12 when aligned to 4. The smaller
        // size limits each copy.
        for (int y = 0; y < height; ++y)
            memcpy(bitmap->surface.row(y), static_cast<const uint8_t*>(bits) + size_t(y) * rowBytes,
                   size_t(std::min(rowBytes, bitmap->surface.stride)));
    }
    return add(bitmap);
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto bitmap = findBitmap(handle);
    Surface from;
    std::vector<RGBQUAD> colours;
    if (!bitmap || !dibSurface(info, usage, bits, from, colours))
        return 0;
    const int count = int(std::min<UINT>(lines, UINT(from.height)));
    // The scan lines' top row counted from the image's top. For a bottom-up image of 100 rows,
    // start 10 with 20 lines gives 100 - 10 - 20 = 70; a top-down image uses start itself. This
    // has to be worked out before the height is cut to the band.
    const int bandTop = from.topDown ? int(start) : from.height - int(start) - count;
    from.height = count;
    Surface to = attached(*bitmap);
    stretch(from, 0, 0, from.width, count, to, 0, bandTop, from.width, count, SRCCOPY);
    return count;
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage)
{
    if (!header)
        return nullptr;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // The depth follows the DC and not the header; SetDIBits converts the pixels to it. They are
    // copied only with CBM_INIT and when both bits and info are given.
    HBITMAP bitmap = CreateCompatibleBitmap(dc ? dc : nullptr, header->biWidth, height);
    if (bitmap && (init & CBM_INIT) && bits && info)
        SetDIBits(dc, bitmap, 0, UINT(height), bits, info, usage);
    return bitmap;
}

// Works in three ways: a zero biBitCount asks for the description only, null bits for the header
// and colour table, and anything else for the pixels too. The first two return the bitmap's
// height, the last the number of lines copied.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    auto bitmap = findBitmap(handle);
    if (!bitmap || !info || usage != DIB_RGB_COLORS)
        return 0;
    const Surface from = attached(*bitmap);
    BITMAPINFOHEADER& h = info->bmiHeader;
    // The caller's biSize is saved because the reset below wipes the whole header.
    if (h.biBitCount == 0) {
        // Only the description is asked for.
        const DWORD size = h.biSize;
        h = BITMAPINFOHEADER{};
        h.biSize = size;
        h.biWidth = from.width;
        h.biHeight = from.topDown && bitmap->dibSection ? -from.height : from.height;
        h.biPlanes = 1;
        h.biBitCount = WORD(from.bpp);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(from.stride) * DWORD(from.height);
        return from.height;
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return 0;
    // The colour table of the requested depth: the bitmap's own at its depth, else a grey ramp.
    if (bpp <= 8) {
        const std::vector<RGBQUAD> table = from.bpp == bpp && !bitmap->colours.empty() ? bitmap->colours
                                                                                       : greyTable(bpp);
        // The caller's BITMAPINFO needs room for the whole table, 256 entries of 4 bytes at 8 bits
        // per pixel.
        memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
        h.biClrUsed = 0;
    }
    // The bitmap's own size, in the row order the caller asked for.
    h.biWidth = from.width;
    // The sign of the incoming height is the caller's choice of row order, so it is kept while the
    // size is replaced.
    h.biHeight = h.biHeight < 0 ? -from.height : from.height;
    h.biSizeImage = DWORD(strideOf(h.biWidth, bpp)) * DWORD(from.height);
    if (!bits)
        return from.height;
    // Lines past the end are cut off: with 100 rows, start 90 and 20 lines give 10, and a start of
    // 100 gives none.
    const int count = int(std::min<UINT>(lines, UINT(std::max(0, from.height - int(start)))));
    if (count <= 0)
        return 0;
    // The buffer holds scan lines start.. alone, numbered from the bottom of a bottom-up image.
    Surface band;
    std::vector<RGBQUAD> colours;
    // Must follow the header and table updates above, since the buffer's layout is read from them.
    if (!dibSurface(info, usage, bits, band, colours))
        return 0;
    // In a 100-row bottom-up result, start 0 with 10 lines reads rows 90 to 99, the lowest ten.
    const int bandTop = band.topDown ? int(start) : from.height - int(start) - count;
    band.height = count;
    stretch(from, 0, bandTop, from.width, count, band, 0, 0, from.width, count, SRCCOPY);
    return count;
}

UINT GetDIBColorTable(HDC handle, UINT start, UINT count, RGBQUAD* colours)
{
    auto dc = findDc(handle);
    if (!dc || !dc->state.bitmap || !colours)
        return 0;
    const auto& table = dc->state.bitmap->colours;
    UINT copied = 0;
    for (UINT i = start; i < table.size() && copied < count; ++i)
        colours[copied++] = table[i];
    return copied;
}

UINT SetDIBColorTable(HDC handle, UINT start, UINT count, const RGBQUAD* colours)
{
    auto dc = findDc(handle);
    if (!dc || !dc->state.bitmap || !colours || !dc->state.bitmap->dibSection)
        return 0;
    auto& table = dc->state.bitmap->colours;
    UINT copied = 0;
    // Entries are replaced in place and the table never grows: start 250 with count 10 changes the
    // last 6 of 256 entries.
    for (UINT i = start; i < table.size() && copied < count; ++i)
        table[i] = colours[copied++];
    return copied;
}

HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags)
{
    auto source = findBitmap(image);
    if (!source || type != IMAGE_BITMAP)
        return nullptr;
    const Surface from = attached(*source);
    // Each side falls back to the source's size on its own, so giving only a width stretches only
    // across.
    const int w = width > 0 ? width : from.width;
    const int h = height > 0 ? height : from.height;
    HBITMAP copy;
    if (flags & LR_CREATEDIBSECTION) {
        // Bottom-up, at the source's depth, with its colour table.
        std::vector<uint8_t> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        // The buffer has room for 256 colours, the largest table, so it serves every depth.
        auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = w;
        info->bmiHeader.biHeight = h;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = WORD(from.bpp);
        info->bmiHeader.biCompression = BI_RGB;
        if (from.bpp <= 8) {
            const std::vector<RGBQUAD> table = source->colours.empty() ? greyTable(from.bpp) : source->colours;
            info->bmiHeader.biClrUsed = DWORD(table.size());
            memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
        }
        copy = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    } else {
        // Made directly, not through CreateCompatibleBitmap, to keep the source's depth.
        auto bitmap = newBitmap(w, h, from.bpp, true);
        if (!bitmap)
            return nullptr;
        bitmap->colours = source->colours;
        copy = add(bitmap);
    }
    // Also catches a failed CreateDIBSection, whose null handle finds no bitmap.
    auto target = findBitmap(copy);
    if (!target)
        return nullptr;
    stretch(from, 0, 0, from.width, from.height, attached(*target), 0, 0, w, h, SRCCOPY);
    // Comes after the pixels are copied. DeleteObject refuses a bitmap still selected into a DC;
    // the copy is returned either way.
    if (flags & LR_COPYDELETEORG)
        DeleteObject(image);
    return copy;
}
