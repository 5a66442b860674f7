#pragma once

#include "cbereich.h"

// Region with a Bayer phase: bit 0 the column parity, bit 1 the row parity of the colour
// sub-grid that Bayer-aware region operations sample.
class CBereich_Offset : public CBereich
{
public:
    CBereich_Offset() = default;

    // Stores the bounds and the offset; the flag stays. 1.
    virtual int SetMitOffset(std::int32_t firstColumn, std::int32_t firstRow, std::int32_t lastColumn,
                             std::int32_t lastRow, std::int32_t offset);

    // The rectangle's measures restricted to the Bayer position of `offset` (defined with
    // the further filters); the same results as CBereich's. Gradientenstatistik doubles the
    // distance and moves the corner onto the phase, then measures every pixel.
    int Statistik(const I2Matrix& bild, CBildInfo& info) const;
    int Momente(const I2Matrix& bild, CBildInfoMomente& info) const;
    int LogStatistik(const I2Matrix& bild, CBildInfo& info) const;
    int DifferenzStatistik(const I2Matrix& a, const I2Matrix& b, CBildInfo& info) const;
    int Gradientenenergie(const I2Matrix& bild, CBildInfoSumme& info) const;
    int Potenzmittel(const I2Matrix& bild, CBildInfoPotenzmittel& info) const;
    int Gradientenstatistik(const I2Matrix& bild, CBildInfoGradient& info) const;

    bool flag = false;
    std::int32_t offset = 0;
};
