#pragma once
// Version 2114, base of D015 to D032: D012's plan with diagonal estimates against two
// reference (or sample) planes, a thresholded hue smoothing driven by check masks in W0 (red
// mask at the red plane's positions, blue mask one column right) and a float hue
// interpolation with the hue planes' own activities. ints[6] is the outlier threshold.

#include "bmfarbinterpolationd012.h"

class BMFarbinterpolationD013 : public BMFarbinterpolationD012
{
public:
    BMFarbinterpolationD013();

    int SetzeParameter(const int* ints, const double* doubles) override;
    int HoleParameter(int* ints, double* doubles) override;

    std::uint32_t markierungen0 = 0;
    std::uint32_t markierungen1 = 0;
    std::int32_t schwelle = 100;

protected:
    void NachFarbton() override;
    void GlaettungsRunde(int k) override;
    // Label of the marking step (D016 ends it with a blank).
    virtual const char* MarkierungsFormat() const { return "FarbtonGlaettung... Anz0 %d Anz1 %d"; }
};
