/*
 * Replaces an image's sample buffer, asking ElementAnzahl whether the size is representable before
 * any memory is requested.
 */
#include "i2matrix.h"

#include "groessen.h"

#include <cstdlib>

int I2Matrix::Create(std::int32_t newRows, std::int32_t newColumns)
{
    // The old pointer must be null or come from malloc; a descriptor of a borrowed buffer would
    // free that buffer here.
    std::free(pixels);
    pixels = nullptr;
    rows = newRows;
    columns = newColumns;
    const std::int64_t count = ElementAnzahl(newRows, newColumns, 1);
    if (count < 0)
        return 1;
    if (count == 0)
        return 0;
    pixels = static_cast<std::uint16_t*>(std::malloc(static_cast<std::size_t>(count) * sizeof(std::uint16_t)));
    return pixels ? 0 : 1;
}
