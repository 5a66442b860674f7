#pragma once
// Size arithmetic of the image types, done in 64 bits.

#include <cstdint>

// rows x columns x perElement, or -1 when a factor is negative or the product leaves
// the int32 range (the image types cannot describe such an image).
std::int64_t ElementAnzahl(std::int32_t rows, std::int32_t columns, std::int32_t perElement);
