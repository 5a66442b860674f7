#pragma once
// The image record a development chain borrows from its caller, and the Bayer helpers every
// chain line shares.
#include <cstdint>

struct I2Matrix;
class C3I2Matrizen;

// Borrowed, never freed by a chain.
struct EntwicklungsBilder
{
    I2Matrix* gruen = nullptr;              // full-size green plane
    C3I2Matrizen* arbeit = nullptr;         // full-size work planes
    const std::uint16_t* lut = nullptr;     // output LUT: maximum + 1 entries, 0..maximum
    const std::uint16_t* lut8 = nullptr;    // 8-bit LUT: maximum + 1 entries, 0..255
};

// Bayer phase 0..3: red at row p / 2, column p % 2 of every 2 x 2 cell; other values act as 0.
inline int BayerPhase(int phase)
{
    return (phase >= 0 && phase <= 3) ? phase : 0;
}

// 1 when a colour sample lies at the origin (phases 0 and 3), else 0.
inline int GruenFlag(int phase)
{
    return (phase % 2 == phase / 2) ? 1 : 0;
}

// Number of halvings that bring maximum + 1 to 256 or below (6 for 0x3fff, 0 for 255).
inline int AusgabeShift(int maximum)
{
    int s = 0;
    for (std::int64_t v = static_cast<std::int64_t>(maximum) + 1; v > 256; v >>= 1)
        ++s;
    return s;
}
