#pragma once

#include <cstdint>

class C3I2Matrizen;

// Interleaved 16-bit colour image, three values a pixel; frees nothing.
class C3I2Matrix
{
public:
    virtual ~C3I2Matrix() = default;

    // Components 0, 1, 2 of each pixel (format 0) into planes 1, 2, 3 (defined with the
    // further filters); 0, or 1 on a size mismatch, a size below 1 or another format.
    int ZerlegeInEbenen(C3I2Matrizen& ziel) const;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t format = 0;  // the conversions accept 0 only
    std::uint16_t* pixels = nullptr;
};
