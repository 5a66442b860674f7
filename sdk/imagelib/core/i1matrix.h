#pragma once

#include <cstdint>

struct I2Matrix;

// Plain 8-bit image; same conventions as I2Matrix.
struct I1Matrix
{
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint8_t* pixels = nullptr;

    // Format conversions (defined with the further filters); 0, or 1 on a size mismatch, a
    // size below 1 or a negative shift (nothing written).
    // Bit replication (v << s) | (v >> (8 - s)), clipped at 65535.
    int KonvertiereNachI2(I2Matrix& ziel, int shift) const;
    // ziel = tabelle[byte] (256 entries).
    int KonvertiereNachI2MitLut(I2Matrix& ziel, const std::uint16_t* tabelle) const;
};
