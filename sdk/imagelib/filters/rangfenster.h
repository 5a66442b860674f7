#pragma once
// Size checks shared by the median and the maximum filter: throws 8 when input and output
// differ in size, 7 when n < 1 or the window 2n + 1 exceeds columns - 2 or rows - 2.

#include "core/i2matrix.h"

#include <cstdint>

inline void PruefeRangfenster(const I2Matrix& ein, const I2Matrix& aus, int n)
{
    if (ein.rows != aus.rows || ein.columns != aus.columns)
        throw 8;
    const std::int64_t fenster = 2 * static_cast<std::int64_t>(n) + 1;
    if (n < 1 || fenster > ein.columns - 2 || fenster > ein.rows - 2)
        throw 7;
}

// Running maximum (or minimum) of 2n + 1 samples along each of `zeilen` rows, the window
// shrinking symmetrically at both ends; needs 2n + 1 <= spalten.
void FensterZeilen(const std::uint16_t* ein, std::uint16_t* aus, int zeilen, int spalten, int n, bool minimum);
