/*
 * Computes daylight and Planck spectra, sums them against observer functions to XYZ, and runs the
 * reverse search from a target colour to a temperature. Both kinds of light share the same
 * sampling and summing templates and differ in the spectrum passed in. The searches see a light
 * just as a function from temperature to XYZ, so either search works with either light. They move
 * a window of temperatures along the locus until it brackets the target, then halve it to less
 * than 1 K.
 */
#include "colour/lichtarten.h"

#include "colour/normtabellen.h"
#include "core/cie_xyz.h"
#include "core/dvektor.h"
#include "core/farbtripelvektor.h"

#include <cmath>
#include <functional>

namespace {

// Radiation constants of Planck's law, scaled for wavelengths in nm. At 500 nm and 5000 K the
// exponent is 14.387752e6 / 2.5e6, about 5.755.
constexpr double kC1 = 374.1771372192959e15;
constexpr double kC2 = 14.387752339950355e6;

int Anzahl(double start, double end, double schritt)
{
    // Written as a negated comparison so that a NaN step is caught as well.
    if (!(schritt > 0.0) || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(schritt) || end < start)
        return 0;
    // The end is sampled when the step reaches it: 380 to 780 in steps of 5 gives 81 samples.
    // Otherwise the fraction is cut, so 300 to 309 in steps of 5 gives 2, at 300 and 305.
    return static_cast<int>((end - start) / schritt) + 1;
}

// Daylight of one temperature as S0 + m1 S1 + m2 S2. The constructor works out both factors once,
// so sampling many wavelengths repeats just the table step.
struct Tageslicht
{
    double m1;
    double m2;

    explicit Tageslicht(double t)
    {
        const double t2 = t * t, t3 = t2 * t;
        // The chromaticity x comes from one of two polynomials in 1/T, split at 7000 K, and y
        // follows from x. At 6500 K this gives x of about 0.3128 and y of about 0.3292.
        const double xd = t < 7000.0 ? -4.6070e9 / t3 + 2.9678e6 / t2 + 0.09911e3 / t + 0.244063
                                     : -2.0064e9 / t3 + 1.9018e6 / t2 + 0.24748e3 / t + 0.237040;
        const double yd = -3.000 * xd * xd + 2.870 * xd - 0.275;
        const double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
        m1 = (-1.3515 - 1.7703 * xd + 5.9114 * yd) / m;
        m2 = (0.0300 - 31.4424 * xd + 30.0717 * yd) / m;
    }

    double Eintrag(int k) const { return TageslichtS0(k) + m1 * TageslichtS1(k) + m2 * TageslichtS2(k); }

    double Wert(double lambda) const
    {
        // Multiplying by 0.2 divides by the 5 nm table spacing. 452 nm gives 30.4, so k is 30, the
        // entry at 450 nm, and the value lies 0.4 of the way to the next entry.
        const int k = static_cast<int>((lambda - 300.0) * 0.2);
        if (k < 0)
            return Eintrag(0);
        // Holds the last entry beyond the table, which also keeps k + 1 below within range.
        if (k >= kTageslichtWerte - 1)
            return Eintrag(kTageslichtWerte - 1);
        const double a = Eintrag(k);
        const double b = Eintrag(k + 1);
        return a + (lambda - (300.0 + 5.0 * k)) * 0.2 * (b - a);
    }
};

double Planck(double t, double lambda)
{
    const double l5 = lambda * lambda * lambda * lambda * lambda;
    return kC1 / (l5 * (std::exp(kC2 / (lambda * t)) - 1.0));
}

template <class Spektrum>
int Abtasten(double start, double end, double schritt, DVektor* aus, const Spektrum& s)
{
    const int n = Anzahl(start, end, schritt);
    aus->Create(n);
    // Each position is computed from the start instead of being added up, so rounding errors do
    // not build up along the range.
    for (int i = 0; i < n; ++i)
        aus->elements[i] = s(start + i * schritt);
    return 0;
}

template <class Spektrum>
void Summen(double start, double end, double schritt, const FarbTripelVektor& beobachter, CIE_XYZ* aus,
            const Spektrum& s)
{
    *aus = CIE_XYZ(0.0, 0.0, 0.0);
    const int n = Anzahl(start, end, schritt);
    for (int i = 0; i < n; ++i) {
        const double w = s(start + i * schritt);
        // The observer is matched by sample number, not by wavelength, so the list has to be
        // sampled with the same start and step. The sums are not scaled by step or brightness; the
        // searches use chromaticities, where a common factor drops out.
        const FarbTripel& b = beobachter[i];
        aus->X += w * b.x;
        aus->Y += w * b.y;
        aus->Z += w * b.z;
    }
}

FarbTripel Tripel(const CIE_XYZ& c)
{
    return FarbTripel(c.X, c.Y, c.Z);
}

using XYZFunktion = std::function<void(double, CIE_XYZ*)>;

// Middle of the final window, or its inner edge when the search ran off the range. In steps of 128
// from 5121 the upper edge reaches 25089, and the answer is then the lower edge, 24961. Running
// off the bottom returns the upper edge in the same way.
double Ergebnis(double lo, double hi, double untereGrenze)
{
    double t = (lo + hi) / 2.0;
    if (hi > 25000.0)
        t = lo;
    if (lo < untereGrenze)
        t = hi;
    return t;
}

// Relies on x falling as the temperature rises. If x at the upper edge is still above the target,
// the window moves up; if x at the lower edge is below it, down. Once the target is bracketed,
// halving keeps it so. The width goes from 128 to 0.5 in eight halvings, and each width is exact
// in binary.
double SucheNachX(const XYZFunktion& xyz, double untereGrenze, const FarbTripel& ziel)
{
    const double xt = ziel.AnteilX();
    double lo = 4993.0, hi = 5121.0, g = 128.0;
    CIE_XYZ clo, chi;
    xyz(lo, &clo);
    xyz(hi, &chi);
    double xlo = Tripel(clo).AnteilX(), xhi = Tripel(chi).AnteilX();
    while (lo >= untereGrenze && hi - lo >= 1.0 && hi <= 25000.0) {
        if (xhi > xt) {
            lo = hi;
            clo = chi;
            xlo = xhi;
            hi += g;
            xyz(hi, &chi);
            xhi = Tripel(chi).AnteilX();
        } else if (xlo < xt) {
            hi = lo;
            chi = clo;
            xhi = xlo;
            lo -= g;
            xyz(lo, &clo);
            xlo = Tripel(clo).AnteilX();
        } else {
            g /= 2.0;
            const double mitte = lo + g;
            // Starts from the lower edge's colour because the temperature function may leave its
            // output unchanged.
            CIE_XYZ cm = clo;
            xyz(mitte, &cm);
            const double xm = Tripel(cm).AnteilX();
            if (xm < xt) {
                hi = mitte;
                chi = cm;
                xhi = xm;
            } else {
                lo = mitte;
                clo = cm;
                xlo = xm;
            }
        }
    }
    return Ergebnis(lo, hi, untereGrenze);
}

// Finds the window by direction instead of by x. Seen from one edge, a negative cosine means the
// target lies away from the other edge, so the window moves past this edge; otherwise the other
// edge is tested. hi - lo equals g throughout.
double SucheNachRichtung(const XYZFunktion& xyz, double untereGrenze, const FarbTripel& ziel)
{
    double lo = 4993.0, hi = 5121.0, g = 128.0;
    CIE_XYZ clo, chi;
    xyz(lo, &clo);
    xyz(hi, &chi);
    // hoch records a move up and abgewandt a turn downwards. The step stays at 128 while the
    // search runs one way and is halved once it has to come back. For a target near 5030 K the
    // first turn keeps 4993 to 5121, and the next one halves it to 4993 to 5057.
    bool aufwaerts = true, abgewandt = false, hoch = false;
    while (lo >= untereGrenze && hi - lo >= 1.0 && hi <= 25000.0) {
        if (aufwaerts) {
            const double c = RichtungsKosinus(Tripel(chi), ziel, Tripel(clo));
            if (c < 0.0) {
                hoch = true;
                clo = chi;
                lo = hi;
                if (abgewandt)
                    g /= 2.0;
                hi += g;
                xyz(hi, &chi);
            } else {
                aufwaerts = false;
                abgewandt = true;
                if (hoch)
                    g /= 2.0;
                lo = hi - g;
                xyz(lo, &clo);
            }
        } else {
            const double c = RichtungsKosinus(Tripel(clo), ziel, Tripel(chi));
            if (c >= 0.0) {
                aufwaerts = true;
                if (abgewandt)
                    g /= 2.0;
                hi = lo + g;
                xyz(hi, &chi);
            } else {
                chi = clo;
                hi = lo;
                if (hoch)
                    g /= 2.0;
                lo -= g;
                xyz(lo, &clo);
            }
        }
    }
    return Ergebnis(lo, hi, untereGrenze);
}

// The observer list is captured by reference and the numbers by value, so the list has to outlive
// the returned function.
XYZFunktion TageslichtFunktion(double start, double end, double schritt, const FarbTripelVektor& b)
{
    // Below 4000 K the previous values stay.
    return [=, &b](double t, CIE_XYZ* aus) {
        if (t >= 4000.0)
            TageslichtXYZ(t, start, end, schritt, b, aus);
    };
}

XYZFunktion PlanckFunktion(double start, double end, double schritt, const FarbTripelVektor& b)
{
    return [=, &b](double t, CIE_XYZ* aus) { PlanckXYZ(t, start, end, schritt, b, aus); };
}

} // namespace

int TageslichtSpektrum(double t, double start, double end, double schritt, DVektor* aus)
{
    // The negated comparison also refuses NaN.
    if (!(t >= 4000.0))
        return -1;
    if (t > 25000.0)
        return -2;
    const Tageslicht d(t);
    return Abtasten(start, end, schritt, aus, [&](double l) { return d.Wert(l); });
}

int TageslichtXYZ(double t, double start, double end, double schritt, const FarbTripelVektor& beobachter,
                  CIE_XYZ* aus)
{
    // There is no lower limit here, unlike in TageslichtSpektrum; for the searches
    // TageslichtFunktion applies it.
    if (t > 25000.0)
        return -2;
    const Tageslicht d(t);
    Summen(start, end, schritt, beobachter, aus, [&](double l) { return d.Wert(l); });
    return 0;
}

int PlanckSpektrum(double t, double start, double end, double schritt, DVektor* aus)
{
    return Abtasten(start, end, schritt, aus, [&](double l) { return Planck(t, l); });
}

int PlanckXYZ(double t, double start, double end, double schritt, const FarbTripelVektor& beobachter, CIE_XYZ* aus)
{
    Summen(start, end, schritt, beobachter, aus, [&](double l) { return Planck(t, l); });
    return 0;
}

int FarbtemperaturTageslicht(double* t, double start, double end, double schritt,
                             const FarbTripelVektor& beobachter, const FarbTripel& ziel)
{
    *t = SucheNachX(TageslichtFunktion(start, end, schritt, beobachter), 4096.0, ziel);
    return 0;
}

int FarbtemperaturTageslichtRichtung(double* t, double start, double end, double schritt,
                                     const FarbTripelVektor& beobachter, const FarbTripel& ziel)
{
    *t = SucheNachRichtung(TageslichtFunktion(start, end, schritt, beobachter), 4096.0, ziel);
    return 0;
}

int FarbtemperaturPlanck(double* t, double start, double end, double schritt, const FarbTripelVektor& beobachter,
                         const FarbTripel& ziel)
{
    *t = SucheNachX(PlanckFunktion(start, end, schritt, beobachter), 1024.0, ziel);
    return 0;
}

int FarbtemperaturPlanckRichtung(double* t, double start, double end, double schritt,
                                 const FarbTripelVektor& beobachter, const FarbTripel& ziel)
{
    *t = SucheNachRichtung(PlanckFunktion(start, end, schritt, beobachter), 1024.0, ziel);
    return 0;
}

double RichtungsKosinus(const FarbTripel& p, const FarbTripel& t, const FarbTripel& q)
{
    auto farbort = [](const FarbTripel& c, double* x, double* y) {
        // Negative components are left out of the sum but not out of the coordinates. Black has a
        // sum of 0, and the substitute divisor gives x = y = 0 instead of NaN.
        double s = std::fmax(c.x, 0.0) + std::fmax(c.y, 0.0) + std::fmax(c.z, 0.0);
        if (s == 0.0)
            s = 0.001;
        *x = c.x / s;
        *y = c.y / s;
    };
    double px, py, tx, ty, qx, qy;
    farbort(p, &px, &py);
    farbort(t, &tx, &ty);
    farbort(q, &qx, &qy);
    const double ax = qx - px, ay = qy - py, bx = tx - px, by = ty - py;
    const double skalar = ax * bx + ay * by;
    const double laengen = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // If two of the points coincide a length is 0, and so is the scalar product. Returning it
    // avoids 0 / 0, and the search treats the 0 as not pointing away.
    return laengen == 0.0 ? skalar : skalar / laengen;
}
