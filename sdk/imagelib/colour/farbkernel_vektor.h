#pragma once

// The vector forms of the colour kernels (internal): one table of entries per instruction set,
// chosen at run time. Each entry gives exactly what the kernel's scalar loop gives; the
// callers keep those loops as the reference path and for transformations outside the
// entries' range.

#include "colour/farbkernel_intern.h"

#include <cstdint>

namespace farbkernel {

// A fixed-point transformation in the form of the vector entries: samples held in signed
// 16-bit lanes (min(p, grenze) - offset equals the held value), coefficients as 16-bit pairs.
struct Vektorform
{
    std::uint16_t grenze[3];
    std::uint16_t offset;
    std::int32_t paar01[3];  // c[3r] in the low, c[3r + 1] in the high half
    std::int32_t paar2[3];   // c[3r + 2] in the low half
    std::int32_t kappe;
    std::int32_t ueber;
};

// False when the held values or the coefficients leave 16 bits, a sum may leave 32 bits, the
// clip limit or overflow value is negative, or an output may leave 0 .. 65535: the scalar
// loops run then.
bool InVektorform(const Festkomma& f, Vektorform& v);

struct FarbKerne
{
    // n pixels of three source planes into three destination planes (which may be the
    // sources), optionally through the table.
    void (*ebenen)(const Vektorform& v, std::int64_t n, const std::uint16_t* const* quelle, std::uint16_t* const* ziel,
                   const std::uint16_t* lut);
    // Two forms: the first where plane a is strictly below plane b (held values); (a, b) is
    // (2, 1), (0, 2) or (0, 1).
    void (*zweiEbenen)(const Vektorform& erste, const Vektorform& zweite, int a, int b, std::int64_t n,
                       std::uint16_t* p0, std::uint16_t* p1, std::uint16_t* p2);
    // A mosaic of even size in place, in 2 x 2 blocks, optionally through the table.
    void (*bayer)(const Vektorform& v, const BayerLage& lage, std::uint16_t* pixel, int zeilen, int spalten,
                  const std::uint16_t* lut);
    // The same with the greens taking the means of the reds and blues of each 2 x 2 square of
    // blocks (of an edge pair or a lone block at the borders).
    void (*bayer4x4)(const Vektorform& v, const BayerLage& lage, std::uint16_t* pixel, int zeilen, int spalten);
    // n pixels of three planes in place in single precision: samples held at the maximum
    // (0 .. 65535), each output (x0 m0 + x1 m1) + x2 m2 held in 0 .. maximum (NaN gives 0) and
    // truncated.
    void (*gleitkomma)(const float* matrix, int maximum, std::int64_t n, std::uint16_t* const* ebenen);
};

// The entries of the chosen instruction set; null when the scalar reference path is chosen.
const FarbKerne* SchnelleFarbKerne();

}  // namespace farbkernel
