#pragma once
// Box sum divided by a per-pixel divisor image (truncating; 0 where the divisor is 0).

#include "kastenfilterregel.h"

class KastenFilter003 : public KastenFilterRegel
{
public:
    // Filters with the divisor image (the input's size, else the int 8 is thrown before
    // anything is written). 1; the filter's exceptions (8, 7, 2, a monitor's cancel) pass
    // after the buffers are released. Reports progress like Start.
    virtual int StartMitTeiler(int n, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler);
    // KastenFilter000::Init with the divisor stored by an earlier StartMitTeiler; throws 8
    // without one or when its size differs.
    int Init() override;

protected:
    void SchreibeAusgabe() override;
    // The divisor row of the current output row.
    const std::uint16_t* TeilerZeile() const;
    // Stores the divisor, runs Start (optionally without progress) and rethrows its code.
    int LaufMitTeiler(int n, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler, bool fortschritt);

    const I2Matrix* teilerBild = nullptr;
};
