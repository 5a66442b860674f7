#pragma once

#include <cstdint>

// Three 16-bit planes of one size. The destructor frees nothing; Clear frees planes that
// Create allocated.
class C3I2Matrizen
{
public:
    C3I2Matrizen() = default;
    C3I2Matrizen(const C3I2Matrizen&) = default;
    C3I2Matrizen& operator=(const C3I2Matrizen&) = default;
    virtual ~C3I2Matrizen();

    // Frees the old planes and allocates three of rows x columns samples. When any
    // allocation fails (or the size is negative or too large) the image size becomes
    // 0 x 0 and 1 is returned; planes that were allocated stay until Clear.
    int Create(std::int32_t rows, std::int32_t columns);
    // Attaches three planes without ownership; 0.
    int SetzeDaten(std::int32_t rows, std::int32_t columns, std::uint16_t* plane0, std::uint16_t* plane1,
                   std::uint16_t* plane2);
    // Frees the planes and zeroes both sizes; 1.
    int Clear();

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t planeRows = 0;
    std::int32_t planeColumns = 0;
    std::uint16_t* planes[3] = {nullptr, nullptr, nullptr};
};
