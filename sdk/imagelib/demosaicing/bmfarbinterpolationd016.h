#pragma once
// Version 2117: D013 with a configurable number of green re-estimation passes (ints[7],
// 1 to 6), each moving the block grid one column.

#include "bmfarbinterpolationd013.h"

class BMFarbinterpolationD016 : public BMFarbinterpolationD013
{
public:
    BMFarbinterpolationD016() = default;

    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;

    std::int32_t durchgaenge = 1;

protected:
    int GruenDurchgaenge() const override { return durchgaenge; }
    int Iterationsanzahl() override;
    void ParameterKlemmen() override;
    // The passes beyond the first move the window that many columns further right.
    int ZusatzRand() override { return durchgaenge - 1; }
    const char* MarkierungsFormat() const override { return "FarbtonGlaettung... Anz0 %d Anz1 %d "; }
    // D018's and D019's run: the front half, then two or three hue interpolation passes.
    void InterpolationsLauf();
    int InterpolationsIterationen() const { return durchgaenge + (runden > 0 ? 10 : 9); }
};
