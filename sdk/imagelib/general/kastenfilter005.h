#pragma once
// Weighted box filter: each output pixel is the sum of input x weight over its mirrored
// (2n+1) x (2n+1) window, divided by the divisor image's pixel there (the input pixel where
// the divisor is 0; quotients above 65535 stored as 65535). Row and column sums are 64-bit.

#include "core/kastenfilter000.h"

class KastenFilter005 : public KastenFilter000
{
public:
    KastenFilter005();

    // 1 after a complete run. Throws the int 8 (input, output, divisors or weights differ in
    // size), 7 (n refused as by KastenFilter000) or 2 (no memory) before anything is
    // written; every buffer is released before a throw leaves.
    virtual int StartGewichtet(int n, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler,
                               const I2Matrix& gewichte);
    int Init() override;
    int Freigabe() override;
    int ZeileAkkumulieren() override;
    int ErsteZeile() override;
    int ZeileSchieben() override;
    int RestZeilen() override;
    // The input pixel at column x of the current output row.
    virtual std::uint16_t Eingangswert(int x) const;

private:
    std::int64_t* Ring64(const std::int32_t* basisZeile) const;
    void GewichteteSummen(std::int64_t* ziel) const;
    void SchreibeGeteilt() const;

    const I2Matrix* teilerBild = nullptr;
    const I2Matrix* gewichtBild = nullptr;
    // The same ring layout as the base's, in 64 bits (products of two 16-bit values).
    std::int64_t* ring64 = nullptr;
};
