#pragma once
// Versions 2118 (D017) and 2120 (D019): D016's repeated green passes on D015's plan, which
// chooses the integer hue interpolation while the maximum stays below 0x4000; D019 runs D018's
// hue interpolation passes instead of the hue smoothing.

#include "bmfarbinterpolationd016.h"

class BMFarbinterpolationD017 : public BMFarbinterpolationD016
{
public:
    BMFarbinterpolationD017();

protected:
    // D015's label, not D016's.
    const char* MarkierungsFormat() const override { return "FarbtonGlaettung... Anz0 %d Anz1 %d"; }
};

class BMFarbinterpolationD019 : public BMFarbinterpolationD017
{
public:
    BMFarbinterpolationD019() = default;

protected:
    void Lauf() override { InterpolationsLauf(); }
    int Iterationsanzahl() override { return InterpolationsIterationen(); }
};
