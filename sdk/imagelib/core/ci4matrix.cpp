/*
 * Zeroes a 32-bit image and releases its pixels, the latter only when the owner flag is set.
 */
#include "ci4matrix.h"

#include <cstdlib>
#include <cstring>

CI4Matrix::~CI4Matrix()
{
    if (owner)
        std::free(pixels);
}

int CI4Matrix::Nullsetzen()
{
    if (pixels && rows > 0 && columns > 0)
        std::memset(pixels, 0, static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 4);
    return 1;
}
