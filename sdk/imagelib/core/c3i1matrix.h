#pragma once

#include <cstdint>

// 8-bit colour image. The destructor never frees the pixels: they belong to whoever
// created or attached them, so the value can be copied as a plain record.
class C3I1Matrix
{
public:
    C3I1Matrix() = default;
    C3I1Matrix(const C3I1Matrix&) = default;
    C3I1Matrix& operator=(const C3I1Matrix&) = default;
    virtual ~C3I1Matrix();

    // Frees the old pixels; allocates rows x columns x 4 bytes for an alpha state above 0,
    // x 3 otherwise (format unchanged). 0, or 1 when out of memory or the size is too large.
    int Create(std::int32_t rows, std::int32_t columns, std::int32_t alphaState);
    // Attaches a buffer without taking ownership; 0.
    int SetzeDaten(std::int32_t rows, std::int32_t columns, std::uint8_t* pixels, std::int32_t alphaState);
    // Frees the pixels and zeroes every field; 1.
    int Freigabe();

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    // 0 = R,G,B; 1 = B,G,R; 10 = three bytes as stored; 11 = UYVY, two pixels in four bytes.
    std::int32_t format = 0;
    // 0 = three bytes a pixel; 1 = room for four bytes holding the three-byte layout;
    // 2 = four bytes a pixel, the fourth alpha.
    std::int32_t alphaState = 0;
    std::uint8_t* pixels = nullptr;
};
