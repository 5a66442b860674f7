#pragma once
// In-place flicker correction of a 16-bit Bayer mosaic without a defect list: single pixels and
// same-colour pairs that stand out from their neighbours, checked against the other colours.

#include <cstdint>

// Maximum M, half maximum (not read), low limit L, high limit H.
struct BlinkerGrenzen
{
    std::uint16_t maximum;
    std::uint16_t halb;
    std::uint16_t unten;
    std::uint16_t oben;
};

// Mode 0 bright pass, 1 dark pass, 2 both; other modes change nothing. 0; 3 (nothing changed)
// for a null pointer, f not above 0, or fewer than 8 rows or 6 columns; 2 when the table
// cannot be allocated.
int BlinkerSucheUndKorrekturBM(const BlinkerGrenzen* grenzen, std::uint16_t columns, std::uint16_t rows,
                               std::uint16_t* pixels, int mode, float f);

// out = in, or the median of the eight same-colour neighbours where X stands out from them
// (at least k1 with X > q·f1) and its other-colour surroundings do not explain it (at most k2
// directions where the near pixel exceeds the far one times f2); rows and columns
// 3 .. size - 4 only. 0; 3 (nothing written) for bad parameters or images below 6 x 6; 2.
int BlinkerNachbarKorrektur(const BlinkerGrenzen* grenzen, std::uint16_t columns, std::uint16_t rows,
                            const std::uint16_t* in, std::uint16_t* out, std::uint16_t k1, float f1, std::uint16_t k2,
                            float f2);
