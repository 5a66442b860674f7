#pragma once

#include <cstdint>

// Interleaved 16-bit colour image, three values a pixel; frees nothing.
class C3I2Matrix
{
public:
    virtual ~C3I2Matrix() = default;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t format = 0;  // the conversions accept 0 only
    std::uint16_t* pixels = nullptr;
};
