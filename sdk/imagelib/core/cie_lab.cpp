/*
 * Converts between XYZ and L*a*b* relative to a white point and measures the distance of two
 * values. Both directions scale by the same white, so a round trip needs the same one twice.
 */
#include "cie_lab.h"

#include "farbtripel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSchwelle = 0.008856;
}

int CIE_Lab::AusXYZ(double x, double y, double z, const FarbTripel* white)
{
    // Negative components count as 0. The fields of white are divisors and must not be 0.
    const double xr = std::max(x, 0.0) / white->x;
    const double yr = std::max(y, 0.0) / white->y;
    const double zr = std::max(z, 0.0) / white->z;
    // For y equal to the white's, yr is 1 and L becomes 116 - 16 = 100.
    L = yr > kSchwelle ? 116.0 * Kubikwurzel(yr) - 16.0 : 903.3 * yr;
    a = 500.0 * (LabFunktion(xr) - LabFunktion(yr));
    b = 200.0 * (LabFunktion(yr) - LabFunktion(zr));
    return 1;
}

int CIE_Lab::NachXYZ(double* x, double* y, double* z, const FarbTripel* white) const
{
    const double fy = L / 116.0 + 16.0 / 116.0;
    const double fx = fy + a * 0.002;
    const double fz = fy - b * 0.005;
    *x = white->x * (fx * fx * fx);
    *y = white->y * (fy * fy * fy);
    *z = white->z * (fz * fz * fz);
    return 0;
}

double CIE_Lab::Kubikwurzel(double t) const
{
    // The logarithm needs t > 0; the callers here pass only values above kSchwelle.
    return std::exp(std::log(t) / 3.0);
}

double CIE_Lab::LabFunktion(double t) const
{
    return t > kSchwelle ? Kubikwurzel(t) : 7.787 * t + 16.0 / 116.0;
}

double CIE_Lab::Abstand(const CIE_Lab* other) const
{
    const double dl = L - other->L;
    const double da = a - other->a;
    const double db = b - other->b;
    return std::sqrt(dl * dl + da * da + db * db);
}
