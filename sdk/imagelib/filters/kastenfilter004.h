#pragma once
// Box sum divided by a per-pixel divisor image; where the divisor is 0 the input value stays.

#include "kastenfilter003.h"

class KastenFilter004 : public KastenFilter003
{
public:
    // As KastenFilter003's, without progress; the input is copied into the output after the
    // checks.
    int StartMitTeiler(int n, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler) override;
    // KastenFilter003::Init, then the input into the output.
    int Init() override;

protected:
    void SchreibeAusgabe() override;
};
