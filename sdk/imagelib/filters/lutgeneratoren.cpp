/*
 * Fills 16-bit tables supplied by the caller and reshapes, inverts or stretches finished ones. The
 * generators evaluate their formula in double and pass it through one of two rounding helpers,
 * plain or capped; the two-segment curves hand both halves to a segment function chosen by
 * pointer. No state survives a call, so the functions can be chained freely on the same table.
 * Only the stretching needs memory of its own.
 */
#include "filters/lutgeneratoren.h"

#include "core/kurven.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

// + 0.5 and truncation; the low 16 bits of the integer (0 where it has none).
std::uint16_t Gerundet(double v)
{
    const double t = std::trunc(v + 0.5);
    // Written as a negated less-than so that NaN fails it too; the conversion to a 64-bit integer
    // below is then defined. A v of 65536.0 passes and wraps to 0.
    if (!(std::fabs(t) < 9.0e18))
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(t));
}

// Rounded and limited to `grenze` (the low 16 bits of the smaller one).
std::uint16_t GerundetHoechstens(double v, int grenze)
{
    const double t = std::trunc(v + 0.5);
    // The rounded value is compared, and the negation sends NaN and infinity to the limit: with
    // grenze 255, 254.6 becomes 255 and 1e300 becomes 255 instead of wrapping.
    if (!(t < static_cast<double>(grenze)))
        return static_cast<std::uint16_t>(grenze);
    return Gerundet(t);
}

}  // namespace

int ErzeugeIdentitaetsLut(int anzahl, std::uint16_t* lut)
{
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = static_cast<std::uint16_t>(i);
    return 0;
}

int ErzeugeExpLut(int anzahl, std::uint16_t* lut)
{
    // 0 would divide by zero; 1 gives ln(1) = 0 and so a flat curve.
    if (anzahl == 0 || anzahl == 1)
        return 1;
    // For anzahl 100, k is about 0.04605, so entry 50 is exp(2.3026), rounded to 10.
    const double k = std::log(static_cast<double>(anzahl)) / anzahl;
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = Gerundet(std::exp(i * k));
    return 0;
}

int ErzeugeLogLut(int anzahl, std::uint16_t* lut)
{
    if (anzahl == 0 || anzahl == 1)
        return 1;
    if (anzahl < 0)
        return 0;
    const double k = std::log(static_cast<double>(anzahl));
    lut[0] = 0;
    // Starts at 1 because ln(0) is minus infinity. For anzahl 100, entry 10 is 2.3026 * 100 /
    // 4.6052 = 50, the mirror of the exponential table.
    for (int i = 1; i <= anzahl; ++i)
        lut[i] = Gerundet(std::log(static_cast<double>(i)) * anzahl / k);
    return 0;
}

int ErzeugeGaussLut(int anzahl, std::uint16_t* lut, double a, double b)
{
    // The square is formed in double, as i * i would overflow int from 46341 on. A b of 0 yields
    // NaN at entry 0 and exp of minus infinity after it, so a finite a gives zeros throughout.
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = Gerundet(a * std::exp(-(static_cast<double>(i) * i) / (2.0 * b * b)));
    return 0;
}

int ErzeugePotenzLut(int anzahl, std::uint16_t* lut, double g)
{
    if (anzahl == 0 || anzahl == 1)
        return 1;
    // With anzahl 100 and g 0.5, entry 25 is 100 * 0.5 = 50. A negative g makes entry 0 infinite,
    // which the cap turns into anzahl.
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = GerundetHoechstens(anzahl * std::pow(static_cast<double>(i) / anzahl, g), anzahl);
    return 0;
}

int ErzeugePotenzLutAbsolut(int anzahl, std::uint16_t* lut, double g)
{
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = GerundetHoechstens(std::pow(static_cast<double>(i), g), anzahl);
    return 0;
}

int ErzeugeWurzelLut8(int anzahl, std::uint16_t* lut)
{
    if (anzahl == 0 || anzahl == 1)
        return 1;
    for (int i = 0; i <= anzahl; ++i)
        lut[i] = GerundetHoechstens(255.0 * std::sqrt(static_cast<double>(i) / anzahl), 255);
    return 0;
}

int ErzeugeWurzelBitLut(int anzahl, std::uint16_t* lut)
{
    for (int i = 0; i <= anzahl; ++i) {
        const std::int64_t w = static_cast<std::int64_t>(std::sqrt(static_cast<double>(i)) + 0.5);
        std::uint16_t n = 0;
        // For i = 100 the root is 10 and n stops at 4, since 8 < 10 <= 16; for i = 0 and 1 it
        // stays 0.
        while ((std::int64_t{1} << n) < w)
            ++n;
        lut[i] = n;
    }
    return 0;
}

int ErzeugeQuadratLut8(int m, std::uint16_t* lut)
{
    for (int i = 0; i <= 255; ++i) {
        const double x = i / 255.0;
        lut[i] = GerundetHoechstens(m * x * x, m);
    }
    return 0;
}

namespace
{

using Segment = int (*)(int, int, float, float, int, std::uint16_t*);

// Two segments, 0..k over entries 0..k and k..n over k..n; their own results are ignored.
int DoppelKurve(Segment segment, int n, int k, float s0, float s1, float s2, std::uint16_t* lut)
{
    if (k < 0 || k > n)
        return 0;
    segment(0, k, s0, s1, k + 1, lut);
    // The second segment starts at lut + k and therefore has to run last to own the shared entry:
    // n = 255 and k = 100 give 101 entries, then 156.
    segment(k, n, s1, s2, n - k + 1, lut + k);
    return 0;
}

}  // namespace

int ErzeugeDoppelBezierKurve(int n, int k, float s0, float s1, float s2, std::uint16_t* lut)
{
    return DoppelKurve(ErzeugeBezierKurve, n, k, s0, s1, s2, lut);
}

int ErzeugeDoppelKnickKurve(int n, int k, float s0, float s1, float s2, std::uint16_t* lut)
{
    return DoppelKurve(ErzeugeKnickKurve, n, k, s0, s1, s2, lut);
}

int ErzwingeLutMonotonie(int anzahl, int pivot, std::uint16_t* lut)
{
    if (anzahl < 0)
        return 0;
    pivot = std::clamp(pivot, 0, anzahl);
    // Both passes start from the pivot entry, which keeps its value. With anzahl 4 and pivot 2,
    // {3, 1, 2, 5, 1} becomes {1, 1, 2, 4, 4}.
    int lauf = lut[pivot];
    for (int i = pivot + 1; i <= anzahl; ++i) {
        const int v = std::max(std::min<int>(lut[i], anzahl), lauf);
        lut[i] = static_cast<std::uint16_t>(v);
        lauf = v;
    }
    lauf = lut[pivot];
    for (int i = pivot - 1; i >= 0; --i) {
        const int v = std::min<int>(lut[i], lauf);
        lut[i] = static_cast<std::uint16_t>(v);
        lauf = v;
    }
    return 0;
}

int BegrenzeLutDurchKurve(int anzahl, std::uint16_t* lut, const std::uint16_t* grenze)
{
    for (int i = 0; i <= anzahl; ++i) {
        const std::uint16_t b = grenze[i];
        // A bound on or above the identity is a ceiling, one below it a floor: at i = 10, b = 12
        // lowers 15 to 12, while b = 8 raises 5 to 8.
        lut[i] = b >= i ? std::min(lut[i], b) : std::max(lut[i], b);
    }
    return 0;
}

int InvertiereLut(int anzahl, const std::uint16_t* lut, const std::uint16_t* ziele, std::uint16_t* ergebnis)
{
    if (anzahl < 0)
        return 0;
    // Cleared before the inputs are read, so ergebnis must not overlap lut or ziele.
    std::fill(ergebnis, ergebnis + anzahl + 1, std::uint16_t{0});
    // Rising targets (the identity of every caller) continue the search where the previous
    // one stopped: every entry before it lies below the previous target and so below this one.
    int j = 0;
    int vorher = 0;
    for (int i = 0; i <= anzahl; ++i) {
        const int ziel = ziele[i];
        if (ziel < vorher)
            j = 0;
        // Stopping at anzahl makes that the answer when no earlier entry reaches the target. With
        // identity targets {0, 0, 2, 3} inverts to {0, 2, 2, 3}.
        while (j < anzahl && lut[j] < ziel)
            ++j;
        ergebnis[i] = static_cast<std::uint16_t>(j);
        vorher = ziel;
    }
    return 0;
}

int StreckeLutAufBereich(int s, int e, int m, std::uint16_t* lut)
{
    if (s < 0 || s >= e || e > m)
        return 1;
    // The loop reads entries it has already overwritten: with s = 50, e = 150, m = 200, entry 75
    // needs the original entry 50.
    auto* kopie = static_cast<std::uint16_t*>(std::malloc((static_cast<std::size_t>(m) + 1) * sizeof(std::uint16_t)));
    if (!kopie)
        return 1;
    std::memcpy(kopie, lut, (static_cast<std::size_t>(m) + 1) * sizeof(std::uint16_t));
    const double c = static_cast<double>(m) / (e - s);
    for (int i = s; i < e; ++i) {
        const double d = (i - s) * c;
        // i - s stays below e - s and c is at least 1, so j is at most m - 1 and kopie[j + 1]
        // stays inside. With s = 10, e = 90, m = 200, entry 11 has d = 2.5 and averages entries 2
        // and 3.
        const int j = static_cast<int>(d);
        const double f = d - j;
        lut[i] = Gerundet(kopie[j] * (1.0 - f) + kopie[j + 1] * f);
    }
    std::free(kopie);
    std::fill(lut, lut + s, std::uint16_t{0});
    std::fill(lut + e, lut + m + 1, static_cast<std::uint16_t>(m));
    return 0;
}
