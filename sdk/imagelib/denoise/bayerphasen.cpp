/*
 * Puts filtered phase planes back into their mosaic and copies the odd border. Phase p covers the
 * pixels at row offset p / 2 and column offset p % 2, in steps of two.
 */
#include "bayerphasen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Both matrices must have the same size, because the input's width serves as row stride for both.
void KopiereUngeradenRand(const I2Matrix& ein, I2Matrix& aus)
{
    const std::int64_t w = ein.columns;
    if (ein.rows % 2 == 1 && w > 0)
        std::memcpy(aus.pixels + (ein.rows - 1) * w, ein.pixels + (ein.rows - 1) * w,
                    static_cast<std::size_t>(w) * sizeof(std::uint16_t));
    if (w % 2 == 1)
        for (std::int64_t y = 0; y < ein.rows; ++y)
            aus.pixels[y * w + w - 1] = ein.pixels[y * w + w - 1];
}

void SchreibeBayerPhase(int phase, const I2Matrix& ebene, I2Matrix& mosaik)
{
    const int z0 = phase / 2, s0 = phase % 2;
    // Rows of this phase in the mosaic: 5 rows give 3 for offset 0 and 2 for offset 1. The smaller
    // count wins, so neither matrix is overrun.
    const int zeilen = std::min(ebene.rows, (mosaik.rows - z0 + 1) / 2);
    const int spalten = std::min(ebene.columns, (mosaik.columns - s0 + 1) / 2);
    for (std::int64_t r = 0; r < zeilen; ++r)
    {
        const std::uint16_t* quelle = ebene.pixels + r * ebene.columns;
        std::uint16_t* ziel = mosaik.pixels + (2 * r + z0) * mosaik.columns + s0;
        for (int c = 0; c < spalten; ++c)
            ziel[2 * c] = quelle[c];
    }
}
