#pragma once
// Pixel loops of the single-pass line B. Each develops a mosaic into packed 3-byte RGB in one
// pass, reading interpolated and border pixels back from output rows already written.
#include <cstdint>

struct I2Matrix;
class C3I1Matrix;

// Everything a loop needs, computed once per call.
struct BKontext
{
    std::int32_t k[9];       // matrix x 1024, truncated
    std::int32_t f[3];       // white factors x 1024 (B005 and later)
    std::int32_t grenze[3];  // white limits (B002 to B004)
    std::int32_t maximum;
    std::int32_t shift;      // output shift: LUT value >> shift is the byte
    std::int32_t schwarz;
    std::int32_t phase;      // 0..3
    const std::uint16_t* lut;
};

// B001 and B002: one colour per 2 x 2 block, intermediate pixels as byte means.
void BEntwicklungBlockfarben(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, bool weissgrenzen);

// B003 and B004: bilinear at every pixel; gruenMitteln averages green sites with their diagonals.
void BEntwicklungBilinear(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, bool gruenMitteln);

// B005 to B009: edge desaturation driven by green-green differences.
enum class BEntsaettigung { Zeile, Umgebung, GruenNachbarn, Differenzen, DifferenzenErweitert };
void BEntwicklungEntsaettigt(const I2Matrix& ein, C3I1Matrix& aus, const BKontext& k, BEntsaettigung art);
