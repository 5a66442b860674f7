/*
 * Turns floating-point colour matrices into integers scaled by 1024 and derives the matching full
 * scale and clip limits. The variants with white limits share Grenzen for the coefficients and
 * reduced whites, and Kappung for the clip limit, which reads what Grenzen has just stored. Each
 * operation fills only the fields of its own path, so a reader must know which one ran.
 */
#include "colour/farbtransformationskoeffizienten.h"

#include <algorithm>
#include <cmath>

namespace {

// v + 0.5 truncated toward zero: -0.3 x 1024 gives -306. An offset at or above the maximum
// makes the factor infinite or undefined: such values are held in the int range (NaN as 0)
// instead of being converted undefined.
inline std::int32_t Runde(double v)
{
    const double t = std::trunc(v + 0.5);
    if (std::isnan(t))
        return 0;
    // NaN has to be gone by now, since clamp would pass it on to the cast.
    return static_cast<std::int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}

void Festkommawerte(double faktor, const double* matrix, std::int32_t* aus)
{
    for (int i = 0; i < 9; ++i)
        aus[i] = Runde(faktor * matrix[i] * 1024.0);
}

}  // namespace

int FarbtransformationsKoeffizienten000::Berechne(std::int32_t offset, std::int32_t maximum, const double* matrix)
{
    Schwarzwert = offset;
    Maximum = maximum;
    // Stretches the range left after subtracting the offset back to the full maximum: offset 64
    // and maximum 1023 give 1023 / 959 = 1.0667, so a matrix entry of 1.0 becomes 1092 instead of
    // 1024.
    Festkommawerte(static_cast<double>(maximum) / (static_cast<double>(maximum) - offset), matrix, Koeffizienten);
    // The product is 32 bits wide, so the maximum may not exceed 2097151. Bitverschiebung has to
    // stay 10 to match the fixed 1024 in the coefficients.
    Kappgrenze = Vollwert = maximum * (1 << Bitverschiebung);
    return 0;
}

void FarbtransformationsKoeffizienten000::Grenzen(std::int32_t offset, const std::int32_t* weiss,
                                                  double zusatzfaktor, const double* matrix)
{
    Schwarzwert = offset;
    Maximum = std::max({weiss[0], weiss[1], weiss[2], 1});
    const double m = Maximum;
    Festkommawerte(m / (m - offset) * zusatzfaktor, matrix, Koeffizienten);
    // Takes off each white limit its proportional share of the offset: with offset 64 and whites
    // 1000, 800, 900 the results are 936, 749 and 843. The 64-bit product avoids overflow.
    for (int j = 0; j < 3; ++j)
        Weissgrenzen[j] = static_cast<std::int32_t>(weiss[j] - static_cast<std::int64_t>(offset) * weiss[j] / Maximum);
}

// Puts the limit one below the smallest row sum that does not exceed full scale, but not under the
// floor. With full scale 1024000 the floor is 1020006: a row sum of 1022000 gives 1021999, one of
// 900000 gives 1020006.
std::int32_t FarbtransformationsKoeffizienten000::Kappung(std::int32_t vollwert) const
{
    std::int64_t grenze = vollwert;
    for (int r = 0; r < 3; ++r) {
        const std::int64_t s = static_cast<std::int64_t>(Koeffizienten[3 * r]) * Weissgrenzen[0] +
                               static_cast<std::int64_t>(Koeffizienten[3 * r + 1]) * Weissgrenzen[1] +
                               static_cast<std::int64_t>(Koeffizienten[3 * r + 2]) * Weissgrenzen[2];
        if (grenze >= s)
            grenze = s - 1;
    }
    const std::int64_t boden = static_cast<std::int64_t>(std::trunc(vollwert * 0.9961));
    return static_cast<std::int32_t>(std::max(grenze, boden));
}

int FarbtransformationsKoeffizienten000::BerechneMitWeissgrenzen(std::int32_t offset, const std::int32_t* weiss,
                                                                 const double* matrix)
{
    Grenzen(offset, weiss, 1.0, matrix);
    Vollwert = Maximum * (1 << Bitverschiebung);
    Kappgrenze = Kappung(Vollwert);
    return 0;
}

int FarbtransformationsKoeffizienten000::BerechneMitWeissgrenzenUndMaximum(std::int32_t offset,
                                                                           const std::int32_t* weiss,
                                                                           std::int32_t b, const double* matrix)
{
    // Kappgrenze and Vollwert are not written on this path; only the output pair is valid.
    Grenzen(offset, weiss, 1.0, matrix);
    AusgabeVollwert = b * (1 << Bitverschiebung);
    AusgabeKappgrenze = Kappung(AusgabeVollwert);
    return 0;
}

int FarbtransformationsKoeffizienten000::BerechneMitWeissgrenzenSkaliert(std::int32_t offset,
                                                                         const std::int32_t* weiss, std::int32_t b,
                                                                         const double* matrix)
{
    const double m = std::max({weiss[0], weiss[1], weiss[2], 1});
    // Together with the offset factor this comes to b / (m - offset): m = 1000, offset 64 and b =
    // 255 scale the matrix by 255 / 936.
    Grenzen(offset, weiss, static_cast<double>(b) / m, matrix);
    AusgabeVollwert = b * (1 << Bitverschiebung);
    AusgabeKappgrenze = Kappung(AusgabeVollwert);
    return 0;
}

int FarbtransformationsKoeffizienten001::Berechne(std::int32_t maximum, const double* a, const double* b)
{
    Maximum = maximum;
    Festkommawerte(1.0, a, KoeffizientenA);
    Festkommawerte(1.0, b, KoeffizientenB);
    Kappgrenze = Vollwert = maximum * (1 << Bitverschiebung);
    return 0;
}
