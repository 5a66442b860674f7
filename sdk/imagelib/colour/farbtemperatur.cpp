/*
 * Converts between temperature plus tint and chromaticity by interpolating between two
 * neighbouring rows of a constant table in the CIE 1960 u, v plane. The forward direction finds
 * its pair of rows by reciprocal temperature, the reverse one by the signed distance of the colour
 * from each isotemperature line. Both then blend the locus point and the line direction of the two
 * rows with the same kind of weight and apply the tint along that direction. No state is kept
 * between calls.
 */
#include "colour/farbtemperatur.h"

#include "core/cie_xyz.h"
#include "core/farbtripel.h"

#include <cmath>

namespace {

struct Isotemperaturlinie
{
    double reziprok;  // 10^6 / T
    double u;
    double v;
    double steigung;
};

// A. R. Robertson, "Computation of correlated color temperature and distribution
// temperature", J. Opt. Soc. Am. 58 (1968) 1528-1535, Table 1: reciprocal megakelvin, CIE
// 1960 u, v of the Planckian locus and slope of the isotemperature line.
constexpr int kZeilen = 31;
// The reciprocals must rise strictly: the row search relies on it, and the interpolation divides
// by the difference of two neighbours.
constexpr Isotemperaturlinie kTabelle[kZeilen] = {
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};

// All slopes in the table are negative, so a row's direction points to larger u and smaller v;
// with the minus sign a positive tint lowers u and raises v.
constexpr double kTonungsSkala = -3000.0;

struct Richtung
{
    double u;
    double v;
};

Richtung Einheitsrichtung(double steigung)
{
    const double n = std::sqrt(1.0 + steigung * steigung);
    return {1.0 / n, steigung / n};
}

// f·a + (1 - f)·b, normalised to length 1.
Richtung Mische(double f, Richtung a, Richtung b)
{
    // A blend of two different unit vectors is shorter than 1, which would shrink the tint offset,
    // hence the second normalisation.
    Richtung d{f * a.u + (1.0 - f) * b.u, f * a.v + (1.0 - f) * b.v};
    const double n = std::sqrt(d.u * d.u + d.v * d.v);
    if (n > 0.0) {
        d.u /= n;
        d.v /= n;
    }
    return d;
}

}  // namespace

int TemperaturTonungZuFarbort(double kelvin, double tonung, FarbTripel* farbort)
{
    const double r = kelvin > 0.0 ? 1.0e6 / kelvin : kTabelle[kZeilen - 1].reziprok;
    // Starting at 1 keeps row k - 1 valid, and stopping at the last row lets reciprocals above 600
    // extrapolate from the last pair. Example: 5000 K gives r = 200, the search stops at the row
    // for 225, and f = 25 / 25 = 1 picks the row for 200 exactly.
    int k = 1;
    while (k < kZeilen - 1 && !(kTabelle[k].reziprok > r))
        ++k;
    const Isotemperaturlinie& a = kTabelle[k - 1];
    const Isotemperaturlinie& b = kTabelle[k];
    const double f = (b.reziprok - r) / (b.reziprok - a.reziprok);
    double u = f * a.u + (1.0 - f) * b.u;
    double v = f * a.v + (1.0 - f) * b.v;
    const Richtung d = Mische(f, Einheitsrichtung(a.steigung), Einheitsrichtung(b.steigung));
    u += d.u * tonung / kTonungsSkala;
    v += d.v * tonung / kTonungsSkala;
    const double n = u - 4.0 * v + 2.0;
    farbort->x = 1.5 * u / n;
    farbort->y = v / n;
    farbort->z = 1.0 - farbort->x - farbort->y;
    return 0;
}

int FarbortZuTemperaturTonung(double* kelvin, double* tonung, const CIE_XYZ& xyz)
{
    const double s = xyz.X + xyz.Y + xyz.Z;
    const double x = s > 0.0 ? xyz.X / s : 0.0;
    const double y = s > 0.0 ? xyz.Y / s : 0.0;
    const double n = 1.5 - x + 6.0 * y;
    const double u = 2.0 * x / n;
    const double v = 3.0 * y / n;

    int i = 1;
    double abstand = 0.0;
    double vorher = 0.0;
    for (; i < kZeilen; ++i) {
        const Richtung d = Einheitsrichtung(kTabelle[i].steigung);
        // Cross product of the line's unit direction and the offset from the row's locus point:
        // the signed distance to the line, positive while the colour lies beyond it towards higher
        // reciprocals.
        abstand = (v - kTabelle[i].v) * d.u - (u - kTabelle[i].u) * d.v;
        if (abstand <= 0.0 || i == kZeilen - 1)
            break;
        vorher = abstand;
    }
    // Weight of row i - 1. Distances of 0.003 to that row and 0.001 to row i give 0.001 / 0.004 =
    // 0.25. At i == 1 no earlier distance exists, so row 1 is taken alone and the highest
    // temperature returned is 10^6 / 10 = 100000 K.
    const double w = i == 1 ? 0.0 : std::fabs(abstand) / (std::fabs(abstand) + vorher);
    const Isotemperaturlinie& a = kTabelle[i - 1];
    const Isotemperaturlinie& b = kTabelle[i];
    *kelvin = 1.0e6 / ((1.0 - w) * b.reziprok + w * a.reziprok);
    const Richtung d = Mische(1.0 - w, Einheitsrichtung(b.steigung), Einheitsrichtung(a.steigung));
    const double ul = w * a.u + (1.0 - w) * b.u;
    const double vl = w * a.v + (1.0 - w) * b.v;
    *tonung = kTonungsSkala * ((u - ul) * d.u + (v - vl) * d.v);
    return 0;
}
