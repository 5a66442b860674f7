/*
 * Multiplies the factors in two checked stages, so neither 64-bit product can overflow: after the
 * first check both operands are below 2^31.
 */
#include "groessen.h"

#include <limits>

std::int64_t ElementAnzahl(std::int32_t rows, std::int32_t columns, std::int32_t perElement)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (rows < 0 || columns < 0 || perElement < 0)
        return -1;
    const std::int64_t pixels = std::int64_t{rows} * columns;
    // 65536 x 32768 is 2^31, one above kMax, and is refused even when perElement is 0.
    if (pixels > kMax)
        return -1;
    const std::int64_t count = pixels * perElement;
    return count <= kMax ? count : -1;
}
