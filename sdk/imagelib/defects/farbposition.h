#pragma once
// Colour position of a pixel of demosaiced planes under a Bayer phase (bit 0 the column,
// bit 1 the row of the phase colour in the first 2 x 2 block): 0 at the phase position
// (first plane), 2 diagonally opposite (third plane), 1 at a green position (second plane).

#include <cstdint>

inline int FarbPosition(int phase, std::int64_t r, std::int64_t c)
{
    const int x = static_cast<int>(c & 1), y = static_cast<int>(r & 1);
    if (x + 2 * y == phase)
        return 0;
    if ((x ^ 1) + 2 * (y ^ 1) == phase)
        return 2;
    return 1;
}
