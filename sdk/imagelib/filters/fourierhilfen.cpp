/*
 * Loops over arrays the caller owns and keeps no state between calls. Complex data travels as
 * separate re and im arrays of equal length, and images are addressed as y * spalten + x. The
 * in-place forms of magnitude, phase and polar conversion pass their own arrays as the target of
 * the separate-array forms, which works because each element is read completely before it is
 * written.
 */
#include "filters/fourierhilfen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kZweiPi = 6.283185307179586;
}

// Needs n of at least 1, since an empty array ends in 0 / 0.
double MittelwertU16(const std::uint16_t* werte, std::size_t n)
{
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += werte[i];
    return s / static_cast<double>(n);
}

double MittelwertInt(const std::int32_t* werte, std::size_t n)
{
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += werte[i];
    return s / static_cast<double>(n);
}

void SubtrahiereVonU16(const std::uint16_t* werte, std::size_t n, double mu, double* aus)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = werte[i] - mu;
}

void SubtrahiereVonInt(const std::int32_t* werte, std::size_t n, double mu, double* aus)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = werte[i] - mu;
}

void SubtrahiereKonstante(double* werte, std::size_t n, double k)
{
    for (std::size_t i = 0; i < n; ++i)
        werte[i] -= k;
}

// Works in 32 x 32 blocks so that the source rows and the widely spaced target rows both stay in
// cache. The target must be a separate array, because values are not exchanged but copied.
void TransponiereDouble(const double* ein, int zeilen, int spalten, double* aus)
{
    constexpr int kBlock = 32;
    for (int r0 = 0; r0 < zeilen; r0 += kBlock)
        for (int c0 = 0; c0 < spalten; c0 += kBlock) {
            // Shortens the blocks at the edges: 70 columns are handled as 32, 32 and 6.
            const int r1 = std::min(r0 + kBlock, zeilen), c1 = std::min(c0 + kBlock, spalten);
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c)
                    aus[static_cast<std::size_t>(c) * zeilen + r] = ein[static_cast<std::size_t>(r) * spalten + c];
        }
}

void NegiereWerte(double* werte, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        werte[i] = -werte[i];
}

void TeileDurchAnzahl(double* re, double* im, std::size_t n, double anzahl)
{
    for (std::size_t i = 0; i < n; ++i) {
        re[i] /= anzahl;
        im[i] /= anzahl;
    }
}

void TeileKomplex(double* re, double* im, std::size_t n, double s) { TeileDurchAnzahl(re, im, n, s); }

// For 4 x 4, (0,0) trades with (2,2) and (0,2) with (2,0), so a second call restores an array of
// even size. For odd sizes it does not, because the leftover row or column has been cleared.
void TauscheQuadranten(double* werte, int zeilen, int spalten)
{
    const int h = zeilen / 2, w = spalten / 2;
    const std::size_t s = static_cast<std::size_t>(spalten);
    // Only the upper half is walked; each step also settles the partner in the lower half, and
    // going further would swap values back.
    for (int r = 0; r < h; ++r) {
        double* oben = werte + r * s;
        double* unten = werte + (r + h) * s;
        for (int c = 0; c < w; ++c) {
            std::swap(oben[c], unten[c + w]);
            std::swap(oben[c + w], unten[c]);
        }
    }
    if (spalten & 1)
        for (int r = 0; r < zeilen; ++r)
            werte[r * s + spalten - 1] = 0.0;
    if (zeilen & 1)
        std::fill(werte + (zeilen - 1) * s, werte + zeilen * s, 0.0);
}

// Example: 1, 2, 3, 4, 5 becomes 3, 4, 1, 2, 0.
void TauscheHaelften(double* werte, int n)
{
    const int h = n / 2;
    for (int i = 0; i < h; ++i)
        std::swap(werte[i], werte[i + h]);
    if (n & 1)
        werte[n - 1] = 0.0;
}

namespace
{
double PhaseVon(double re, double im)
{
    // Needed for signed zeros: atan2(0, -0.0) would return pi instead of 0.
    if (re == 0.0 && im == 0.0)
        return 0.0;
    const double p = std::atan2(im, re);
    // atan2 covers -pi to pi; negative angles move up one turn, so -pi / 2 becomes 3 pi / 2.
    return p < 0.0 ? p + kZweiPi : p;
}
}  // namespace

void BetragInPlace(double* re, const double* im, std::size_t n) { Betrag(re, im, n, re); }

void LeistungInPlace(double* re, const double* im, std::size_t n)
{
    // Both squares are formed before re[i] is overwritten, and im stays unchanged.
    for (std::size_t i = 0; i < n; ++i)
        re[i] = re[i] * re[i] + im[i] * im[i];
}

void PhaseInPlace(double* re, const double* im, std::size_t n) { Phase(re, im, n, re); }

void Betrag(const double* re, const double* im, std::size_t n, double* aus)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

void Phase(const double* re, const double* im, std::size_t n, double* aus)
{
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = PhaseVon(re[i], im[i]);
}

void MinMax(const double* werte, std::size_t n, double* minimum, double* maximum)
{
    // An empty array reports 0 for both. A NaN fails both comparisons below and is passed over,
    // unless it comes first, where it stays in both results.
    double mn = n ? werte[0] : 0.0, mx = mn;
    for (std::size_t i = 1; i < n; ++i) {
        if (werte[i] < mn)
            mn = werte[i];
        else if (werte[i] > mx)
            mx = werte[i];
    }
    *minimum = mn;
    *maximum = mx;
}

void SkaliereNachI2(const double* werte, std::size_t n, double lo, double hi, double bereich, std::uint16_t* aus)
{
    // A flat range would divide by zero, so the plain factor is used instead.
    const double f = lo < hi ? bereich / (hi - lo) : bereich;
    for (std::size_t i = 0; i < n; ++i) {
        // Rounds halves up for values above lo: with lo = 10, hi = 20 and bereich = 255, the value
        // 15 gives 127.5 + 0.5 = 128. A NaN fails both comparisons of the clamp and becomes 0.
        const double v = std::trunc((werte[i] - lo) * f + 0.5);
        // Values outside 16 bits (negative reconstructions, huge maxima) are clamped.
        aus[i] = v >= 65535.0 ? 65535 : v > 0.0 ? static_cast<std::uint16_t>(v) : 0;
    }
}

void SkaliereNachInt(const double* werte, std::size_t n, double m, double bereich, std::int32_t* aus)
{
    const double f = m > 0.0 ? bereich / m : bereich;
    for (std::size_t i = 0; i < n; ++i) {
        // Truncation goes towards zero, so negative values round differently from positive ones:
        // 2.7 becomes 3, but -2.7 becomes -2.
        const double v = std::trunc(werte[i] * f + 0.5);
        // The limits are tested before the cast because converting a double outside the int range
        // is undefined. v == v is false only for NaN, which becomes 0.
        aus[i] = v >= 2147483647.0 ? 2147483647 : v <= -2147483648.0 ? -2147483647 - 1 : v == v ? static_cast<std::int32_t>(v) : 0;
    }
}

void SkaliereI2NachDouble(const std::uint16_t* werte, std::size_t n, double maximum, double* aus)
{
    // Undoes a scaling to 0..16383: the stored value 16383 returns to maximum.
    const double f = maximum > 0.0 ? maximum / 16383.0 : 1.0 / 16383.0;
    for (std::size_t i = 0; i < n; ++i)
        aus[i] = werte[i] * f;
}

void PolarNachKartesischInPlace(double* betragRe, double* phaseIm, std::size_t n)
{
    PolarNachKartesisch(betragRe, phaseIm, n, betragRe, phaseIm);
}

void PolarNachKartesisch(const double* betrag, const double* phase, std::size_t n, double* re, double* im)
{
    for (std::size_t i = 0; i < n; ++i) {
        // Both inputs are saved first, since in place re[i] is betrag[i] and im[i] is phase[i].
        const double m = betrag[i], p = phase[i];
        re[i] = m * std::cos(p);
        im[i] = m * std::sin(p);
    }
}

void MultipliziereSpektren(double* gr, double* gi, const double* hr, const double* hi, int zeilen, int spalten)
{
    for (int y = 0; y < zeilen; ++y)
        for (int x = 0; x < spalten; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * spalten + x;
            const double s = ((x + y) & 1) ? -1.0 : 1.0;
            // r and m are both computed before gr changes, as m still needs the old gr. For G = 1
            // + 2i and H = 3 + 4i the product is -5 + 10i, stored as 5 - 10i where x + y is odd.
            const double r = gr[i] * hr[i] - gi[i] * hi[i];
            const double m = gr[i] * hi[i] + gi[i] * hr[i];
            gr[i] = s * r;
            gi[i] = s * m;
        }
}

void WienerGewichtung(double* gr, double* gi, const double* hr, const double* hi, int zeilen, int spalten, double k0)
{
    for (int y = 0; y < zeilen; ++y)
        for (int x = 0; x < spalten; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * spalten + x;
            const double s = ((x + y) & 1) ? -1.0 : 1.0;
            const double nr = s * (hr[i] * gr[i] + hi[i] * gi[i]);
            const double ni = s * (hr[i] * gi[i] - hi[i] * gr[i]);
            // Estimates the signal power as the measured power less k0, never below 0. With H = 1,
            // nr = 3, ni = 4 and k0 = 5, p is 20 and the gain 20 / 25 = 0.8.
            const double p = std::max(nr * nr + ni * ni - k0, 0.0);
            // Index 0 carries the mean and skips the gain. Elsewhere k0 > 0 keeps the denominator
            // above 0, even where H or p vanishes.
            const double g = i == 0 ? 1.0 : p / ((hr[i] * hr[i] + hi[i] * hi[i]) * p + k0);
            gr[i] = g * nr;
            gi[i] = g * ni;
        }
}

void MittleNachbarnInZeilen(double* werte, int zeilen, int spalten)
{
    for (int y = 0; y < zeilen; ++y) {
        double* z = werte + static_cast<std::size_t>(y) * spalten;
        // Must run left to right so that the right neighbour is still unchanged: 2, 4, 8 becomes
        // 3, 6, 8.
        for (int x = 0; x + 1 < spalten; ++x)
            z[x] = (z[x] + z[x + 1]) * 0.5;
    }
}
