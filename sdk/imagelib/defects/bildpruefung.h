#pragma once
// Checks of the images a run is given, and the list offsets that the corrections share.

#include "core/i2matrix.h"

#include <cstdint>

// Non-negative size with pixels unless the image is empty.
inline bool BildGueltig(const I2Matrix& b)
{
    return b.rows >= 0 && b.columns >= 0 && (b.pixels || std::int64_t{b.rows} * b.columns == 0);
}

inline bool BildGueltig(const I2Matrix* b)
{
    return b && BildGueltig(*b);
}

// Three usable planes of one size.
inline bool GleicheEbenen(const I2Matrix& a, const I2Matrix& b, const I2Matrix& c)
{
    return BildGueltig(a) && BildGueltig(b) && BildGueltig(c) && a.rows == b.rows && a.rows == c.rows
           && a.columns == b.columns && a.columns == c.columns;
}

// Row and column offset from and into ints 0 and 1 of a parameter block (list coordinate
// minus offset = image coordinate).
inline void VersatzSetzen(const std::int32_t* ints, std::int32_t& rowOffset, std::int32_t& columnOffset)
{
    if (ints) {
        rowOffset = ints[0];
        columnOffset = ints[1];
    }
}

inline void VersatzHolen(std::int32_t* ints, std::int32_t rowOffset, std::int32_t columnOffset)
{
    if (ints) {
        ints[0] = rowOffset;
        ints[1] = columnOffset;
    }
}
