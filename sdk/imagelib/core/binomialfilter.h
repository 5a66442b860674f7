#pragma once
// Fast binomial smoothing (lengths 1 and 2) and the Gauss sharpening of a 16-bit image. 1 on a
// size mismatch or an image below 3 x 3 (nothing written); 0 otherwise.
#include <cstddef>
#include <cstdint>

struct I2Matrix;

// 1 2 1 along one row, ends copied.
void BinomialZeile1x3(const std::uint16_t* ein, std::uint16_t* aus, int spalten);
// 3x3 binomial for one row (zeile points into its image, row stride schritt); ends vertical 1 2 1.
void BinomialZeile3x3(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten);
// 5x5 binomial for one row; the two outer columns on each side vertical only.
void BinomialZeile5x5(const std::uint16_t* zeile, std::ptrdiff_t schritt, std::uint16_t* aus, int spalten);

int GaussFilter3x3(const I2Matrix* ein, I2Matrix* aus);
int GaussFilter5x5(const I2Matrix* ein, I2Matrix* aus);

// Border copied, inside clip(2c - ((up + down + left + right + 4c) >> 3), 0, m).
int GaussSchaerfungsFilter(const I2Matrix* ein, I2Matrix* aus, int m);
