#pragma once

#include <cstdint>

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

    bool owner = false;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint32_t* pixels = nullptr;
};
