/*
 * Creates logical palettes, selects them into device contexts and answers queries about their
 * entries. Callers' handles are looked up afresh on each call, and a failed lookup ends in that
 * call's own failure value. Colour matching is left to nearestIndex, which the pixel code shares.
 */
#include "gdiobjects.h"

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* log)
{
    if (!log || log->palNumEntries == 0)
        return nullptr;
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    return add(palette);
}

HPALETTE SelectPalette(HDC handle, HPALETTE paletteHandle, BOOL)
{
    auto dc = findDc(handle);
    auto palette = findAs<Palette>(paletteHandle, Kind::Palette);
    if (!dc || !palette)
        return nullptr;
    HPALETTE previous = dc->state.palette ? dc->state.palette->handle : nullptr;
    // The selection count moves from the old palette to the new one, so selecting the same palette
    // again leaves its count unchanged.
    if (dc->state.palette)
        --dc->state.palette->selections;
    dc->state.palette = palette;
    ++palette->selections;
    return previous;
}

// The screen has no palette: realising maps nothing.
UINT RealizePalette(HDC handle) { return findDc(handle) ? 0 : UINT(-1); }

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto palette = findAs<Palette>(handle, Kind::Palette);
    if (!palette)
        return 0;
    // A null buffer asks for the size: start and count are ignored.
    if (!entries)
        return UINT(palette->entries.size());
    UINT copied = 0;
    for (UINT i = start; i < palette->entries.size() && copied < count; ++i)
        entries[copied++] = palette->entries[i];
    return copied;
}

// The static colours sit at both ends of the 256 system entries, the rest are black.
UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    if (!findDc(handle) || !entries)
        return 0;
    auto stock = findAs<Palette>(GetStockObject(DEFAULT_PALETTE), Kind::Palette);
    UINT copied = 0;
    for (UINT i = start; i < 256 && copied < count; ++i) {
        PALETTEENTRY e{0, 0, 0, 0};
        // Entry 246 takes stock entry 10 and entry 255 takes 19, so the stock palette must hold at
        // least 20.
        if (i < 10)
            e = stock->entries[i];
        else if (i >= 246)
            e = stock->entries[i - 236];
        entries[copied++] = e;
    }
    return copied;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour)
{
    auto palette = findAs<Palette>(handle, Kind::Palette);
    // nearestIndex answers 0 for an empty list, which would look like a match, so emptiness is
    // caught here.
    if (!palette || palette->entries.empty())
        return CLR_INVALID;
    std::vector<RGBQUAD> quads;
    for (const auto& e : palette->entries)
        quads.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    return UINT(nearestIndex(quads.data(), int(quads.size()), colour));
}
