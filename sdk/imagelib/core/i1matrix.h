#pragma once

#include <cstdint>

// Plain 8-bit image; same conventions as I2Matrix.
struct I1Matrix
{
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint8_t* pixels = nullptr;
};
