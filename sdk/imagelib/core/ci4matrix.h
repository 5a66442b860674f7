#pragma once

#include <cstdint>

struct I2Matrix;

// 32-bit image; frees its pixels (C heap) on destruction when it owns them.
class CI4Matrix
{
public:
    CI4Matrix() = default;
    CI4Matrix(const CI4Matrix&) = delete;
    CI4Matrix& operator=(const CI4Matrix&) = delete;
    virtual ~CI4Matrix();

    // Zeroes rows x columns elements; nothing without elements. 1.
    int Nullsetzen();
    // Shift right, clipped at 65535 (defined with the further filters); 0, or 1 on a size
    // mismatch or a size below 1.
    int KonvertiereNachI2(I2Matrix& ziel, int shift) const;

    bool owner = false;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint32_t* pixels = nullptr;
};
