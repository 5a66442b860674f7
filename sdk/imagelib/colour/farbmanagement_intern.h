#pragma once

// Helpers shared by the facade's calibration and chart sources.

#include "core/cie_xyz.h"
#include "core/farbtripelvektor.h"

#include <cmath>

namespace farbmanagement {

// z / n, or 1 where that is not finite (a zero or missing reference component).
inline double Verhaeltnis(double z, double n)
{
    const double v = z / n;
    return std::isfinite(v) ? v : 1.0;
}

// The list scaled component by component by weiss / bezug, so that bezug becomes weiss.
inline void SkaliereAufWeiss(const FarbTripelVektor& ein, const CIE_XYZ& weiss, const CIE_XYZ& bezug,
                             FarbTripelVektor& aus)
{
    ein.MultipliziereKomponenten(FarbTripel(Verhaeltnis(weiss.X, bezug.X), Verhaeltnis(weiss.Y, bezug.Y),
                                            Verhaeltnis(weiss.Z, bezug.Z)),
                                 aus);
}

// The white corrections of the saturation and red/blue-excess comparisons: each sample moves
// towards the white ratio k by its saturation or by its red or blue excess; grey stays.
enum class Weisskorrektur { Saettigung, Farbanteil };
void KorrigiereWeiss(FarbTripelVektor& liste, const CIE_XYZ& k, Weisskorrektur art);

inline CIE_XYZ AlsXYZ(const FarbTripel& t)
{
    return CIE_XYZ(t.x, t.y, t.z);
}

} // namespace farbmanagement
