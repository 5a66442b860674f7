#pragma once
// Internal: the compact encoder's colour conversion, transform and quantisation on 256-bit
// vectors, chosen at run time. The same integer arithmetic as the scalar forms, so the stream is
// the same to the bit.
#include <cstddef>
#include <cstdint>

namespace jpegvektor
{
// Whether this processor (and this build) runs the forms below.
bool available();

// One whole 16 x 16 macro block of BGR rows: four luminance blocks, then Cb and Cr from the top
// left pixel of each 2 x 2, every sample less 128.
void macroBlock(const uint8_t* bgr, size_t stride, int16_t blocks[6][64]);

// The fast integer DCT of one block and its quantisation (symmetric rounding, exact quotients),
// coefficients in natural order; returns which of them are nonzero (bit i for coefficient i).
uint64_t transform(const int16_t* samples, const uint16_t* divisors, const uint32_t* reciprocals, int* coefficients);
} // namespace jpegvektor
