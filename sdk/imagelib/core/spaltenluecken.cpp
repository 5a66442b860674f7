/*
 * Closes short vertical runs of zeros in place, column by column, with one pass down the rows and
 * a last one for runs reaching the bottom edge.
 */
#include "spaltenluecken.h"

#include "i2matrix.h"

#include <vector>

int SchliesseSpaltenluecken(I2Matrix* image, std::int32_t a)
{
    const std::int32_t rows = image->rows;
    const std::int32_t columns = image->columns;
    if (!image->pixels || rows <= 0 || columns <= 0)
        return 1;
    std::uint16_t* px = image->pixels;
    const std::size_t stride = static_cast<std::size_t>(columns);
    auto fuelle = [&](std::int32_t column, std::int32_t von, std::int32_t bis, std::uint16_t wert) {
        for (std::int32_t r = von; r <= bis; ++r)
            px[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(column)] = wert;
    };
    // Walks the image row by row and keeps the last marked row of every column.
    std::vector<std::int32_t> letzteMarke(stride, -1);
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::uint16_t* zeile = px + static_cast<std::size_t>(r) * stride;
        for (std::int32_t c = 0; c < columns; ++c) {
            if (zeile[c] == 0)
                continue;
            const std::int32_t g = letzteMarke[static_cast<std::size_t>(c)];
            // With a = 4, marks in rows 3 and 6 fill rows 4 and 5 with row 6's value; a = 3 leaves
            // them zero. Filled rows lie above r, so the scan never meets them as marks.
            if (g >= 0 && r - g >= 2 && r - g < a)
                fuelle(c, g + 1, r - 1, zeile[c]);
            letzteMarke[static_cast<std::size_t>(c)] = r;
        }
    }
    for (std::int32_t c = 0; c < columns; ++c) {
        const std::int32_t g = letzteMarke[static_cast<std::size_t>(c)];
        // The bottom edge counts as a mark at index rows, but the value comes from the mark above.
        if (g >= 0 && rows - g >= 2 && rows - g < a)
            fuelle(c, g + 1, rows - 1, px[static_cast<std::size_t>(g) * stride + static_cast<std::size_t>(c)]);
    }
    return 1;
}
