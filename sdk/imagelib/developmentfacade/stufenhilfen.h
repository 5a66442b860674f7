#pragma once
// Small helpers the stage files share.

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <cmath>

namespace stufenhilfen {

// The three planes of an RGB image as 16-bit images.
inline void Ebenen(const C3I2Matrizen& rgb, I2Matrix* ebene)
{
    for (int k = 0; k < 3; ++k)
        ebene[k] = {rgb.rows, rgb.columns, rgb.planes[k]};
}

// Smallest k with 2^k >= m.
inline int Bits(int m)
{
    int k = 0;
    while (k < 31 && (1 << k) < m)
        ++k;
    return k;
}

// Channel levels for the mosaic white balance, which takes levels (factor = largest level /
// level): level 1 / gain gives the gains relative to the smallest; level 0, which it refuses,
// stands for a bad gain.
inline void WeissPegel(const double* gewinne, double* pegel)
{
    for (int i = 0; i < 3; ++i)
        pegel[i] = gewinne[i] > 0.0 && std::isfinite(gewinne[i]) ? 1.0 / gewinne[i] : 0.0;
}

}  // namespace stufenhilfen
