/*
 * Scans the whole image row by row for pixels equal to one value and feeds their positions to a
 * moment collector or a bounding box.
 */
#include "wertbereich.h"

#include "bereichsstatistik_intern.h"
#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>

int MomenteMitWert(int wert, const I2Matrix& bild, CBildInfoMomente& info)
{
    MomentSammler m;
    for (int y = 0; y < bild.rows; ++y)
    {
        const std::uint16_t* zeile = bild.pixels + static_cast<std::size_t>(y) * bild.columns;
        for (int x = 0; x < bild.columns; ++x)
            if (zeile[x] == wert)
                m.Wert(wert, x, y);
    }
    m.Schreibe(info);
    return 0;
}

int BereichMitWert(int wert, const I2Matrix& bild, CBereich& bereich)
{
    // Starts as an inverted box, so the first hit sets all four sides and c1 still at -1 means no
    // hit. Hits at column 3, row 2 and column 5, row 4 give 3, 2, 5, 4.
    int c0 = bild.columns, r0 = bild.rows, c1 = -1, r1 = -1;
    for (int y = 0; y < bild.rows; ++y)
    {
        const std::uint16_t* zeile = bild.pixels + static_cast<std::size_t>(y) * bild.columns;
        for (int x = 0; x < bild.columns; ++x)
            if (zeile[x] == wert)
            {
                c0 = std::min(c0, x);
                c1 = std::max(c1, x);
                r0 = std::min(r0, y);
                // Rows are visited in ascending order, so the latest hit is the lowest.
                r1 = y;
            }
    }
    if (c1 < 0)
        bereich.Set(0, 0, bild.columns - 1, bild.rows - 1);
    else
        bereich.Set(c0, r0, c1, r1);
    return 0;
}
