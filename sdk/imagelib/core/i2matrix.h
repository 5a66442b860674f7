#pragma once

#include <cstdint>

// Plain 16-bit image: rows x columns samples, row after row, stride = columns.
// Mostly a descriptor of somebody else's buffer, so it has no destructor; whoever
// calls Create frees the pixels with free().
struct I2Matrix
{
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint16_t* pixels = nullptr;

    // Frees the old pixels, stores the size and allocates new (uninitialised) pixels.
    // 0 on success; 1 when the allocation fails or the size is negative or too large
    // (pixels null, sizes kept).
    int Create(std::int32_t rows, std::int32_t columns);
};
