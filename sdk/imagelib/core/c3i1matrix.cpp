/*
 * Manages an image's pixel buffer, which Create allocates on the C heap, SetzeDaten attaches and
 * Freigabe releases.
 */
#include "c3i1matrix.h"

#include "groessen.h"

#include <cstdlib>

C3I1Matrix::~C3I1Matrix() = default;

int C3I1Matrix::Create(std::int32_t newRows, std::int32_t newColumns, std::int32_t newAlphaState)
{
    std::free(pixels);
    pixels = nullptr;
    rows = newRows;
    columns = newColumns;
    alphaState = newAlphaState;
    // A negative result counts as failure, 0 as an image without a buffer; the size fields already
    // hold the new values.
    const std::int64_t bytes = ElementAnzahl(newRows, newColumns, newAlphaState > 0 ? 4 : 3);
    if (bytes < 0)
        return 1;
    if (bytes == 0)
        return 0;
    pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    return pixels ? 0 : 1;
}

int C3I1Matrix::SetzeDaten(std::int32_t newRows, std::int32_t newColumns, std::uint8_t* newPixels,
                           std::int32_t newAlphaState)
{
    rows = newRows;
    columns = newColumns;
    // The former pointer is overwritten, not freed. Create and Freigabe later free this one, so
    // before either call it must be a malloc block or null.
    pixels = newPixels;
    alphaState = newAlphaState;
    return 0;
}

int C3I1Matrix::Freigabe()
{
    std::free(pixels);
    pixels = nullptr;
    rows = 0;
    columns = 0;
    format = 0;
    alphaState = 0;
    return 1;
}
