#pragma once
// Checkerboard colour-difference interpolation: from the difference plane D (colour - green + M
// at the colour's sites) and the green plane G, the colours of Bayer type t (plane or byte 0) and
// 3 - t (plane or byte 2) at every pixel; green in plane or byte 1. 8-bit format 1 exchanges
// bytes 0 and 2. Every member returns 1 (nothing written) when the sizes differ, are odd or
// below 4 x 4, or an 8-bit format is neither 0 nor 1; 0 otherwise.
#include <cstdint>

struct I2Matrix;
class C3I1Matrix;
class C3I2Matrizen;

// The colour of type t into one plane, clip(v).
int SchachbrettFarbDifferenzInterpolationEbene(const I2Matrix* d, const I2Matrix* g, I2Matrix* aus, int t, int m);
// Types 0 and 3 only (others: nothing written, 0); the type-3 colour's first row and column repeat
// its second ones.
int SchachbrettFarbDifferenzInterpolationRGB16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t,
                                               int m);
// clip(v) >> s and G >> s, s the smallest shift with M >> s <= 255.
int SchachbrettFarbDifferenzInterpolationRGB8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t, int m);
// One difference per 2 x 2 block inside, through the output LUT (L[clip(v)], L[G]).
int SchachbrettFarbDifferenzBlockInterpolationLut16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t,
                                                    int m, const std::uint16_t* lut);
// The same through the three-part 8-bit table (pointer to its middle).
int SchachbrettFarbDifferenzBlockInterpolationLut8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t,
                                                   int m, const std::uint16_t* tabelle);
// Bilinear, the first ceil(a/2) and last ceil(b/2) block rows of every plane untouched.
int SchachbrettFarbDifferenzInterpolationRandLut16(const I2Matrix* d, const I2Matrix* g, C3I2Matrizen* aus, int t,
                                                   int m, const std::uint16_t* lut, int a, int b);
int SchachbrettFarbDifferenzInterpolationRandLut8(const I2Matrix* d, const I2Matrix* g, C3I1Matrix* aus, int t,
                                                  int m, const std::uint16_t* tabelle, int a, int b);
