/*
 * Reverses byte order in place through unsigned char pointers, so the data needs no alignment and
 * a second call restores it.
 */
#include "bytetausch.h"

#include <algorithm>

int VertauscheBytes16(std::int32_t n, void* bytes)
{
    auto* p = static_cast<unsigned char*>(bytes);
    // Nothing is touched for n of 0 or less.
    for (std::int32_t i = 0; i < n; ++i, p += 2)
        std::swap(p[0], p[1]);
    return 1;
}

int VertauscheBytes32(void* bytes)
{
    auto* p = static_cast<unsigned char*>(bytes);
    std::reverse(p, p + 4);
    return 0;
}

int VertauscheBytes64(void* bytes)
{
    auto* p = static_cast<unsigned char*>(bytes);
    std::reverse(p, p + 8);
    return 0;
}
