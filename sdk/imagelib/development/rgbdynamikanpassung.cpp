/*
 * Scales three colour planes in place so that a reference brightness lands on a lower target.
 * Vorbereite turns the level and the stored parameters into the constants of one run and rejects
 * unusable input before a pixel is touched. Both Start versions then subtract the black level,
 * stretch the rest, form a weighted brightness Y, map it along a straight line and multiply the
 * three values by new Y over old Y. Changed parameters take effect with the next run, as the
 * constants are computed anew each time.
 */
#include "rgbdynamikanpassung.h"

#include "core/i2matrix.h"
#include "core/kehrwerttabelle.h"
#include "ganzzahl.h"

#include <cstddef>

namespace
{

std::size_t Pixel(const I2Matrix& e)
{
    return e.rows > 0 && e.columns > 0 ? static_cast<std::size_t>(e.rows) * static_cast<std::size_t>(e.columns) : 0;
}

// Values below the black level are negative here and bright ones can exceed the maximum, so both
// ends are bounded before narrowing.
inline std::uint16_t Speichere(float v, int maximum)
{
    return static_cast<std::uint16_t>(Begrenzt(SaettigendGanzzahl(v), maximum));
}

}  // namespace

// Example with the default parameters and a = 4000: L = 2000, T = 500, s = 16383 / 14383 = 1.139,
// o = 2278.1, steigung = 15883 / 14104.9 = 1.126. A brightness of 2278.1 then becomes 500, while
// 16383 stays 16383.
bool RGBDynamikanpassung000::Vorbereite(int a, const I2Matrix& e0, const I2Matrix& e1, const I2Matrix& e2,
                                        Lauf& lauf) const
{
    if (e0.rows != e1.rows || e0.rows != e2.rows || e0.columns != e1.columns || e0.columns != e2.columns)
        return false;
    // Null planes are accepted only when there are no pixels to visit.
    if (Pixel(e0) > 0 && (!e0.pixels || !e1.pixels || !e2.pixels))
        return false;
    const double M = maximum_;
    lauf.L = SaettigendGerundet(a * schwarzanteil_);
    lauf.T = SaettigendGerundet(a * zielanteil_);
    // Keeps the divisor M - L below positive; otherwise the stretch would divide by zero or change
    // sign.
    if (!(M > lauf.L))
        return false;
    lauf.s = M / (M - lauf.L);
    lauf.o = lauf.s * (static_cast<double>(a) - lauf.L);
    // For a positive maximum, o reaches M as soon as the level a does, and the slope would have no
    // range left to span.
    if (!(M > lauf.o))
        return false;
    lauf.steigung = (M - lauf.T) / (M - lauf.o);
    return true;
}

int RGBDynamikanpassung000::Start(int a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2)
{
    Lauf lauf;
    if (!Vorbereite(a, ebene0, ebene1, ebene2, lauf))
        return 1;
    const float o = static_cast<float>(lauf.o);
    const float steigung = static_cast<float>(lauf.steigung);
    const float T = static_cast<float>(lauf.T);
    const float w0 = static_cast<float>(gewicht_[0]);
    const float w1 = static_cast<float>(gewicht_[1]);
    const float w2 = static_cast<float>(gewicht_[2]);
    std::uint16_t* p0 = ebene0.pixels;
    std::uint16_t* p1 = ebene1.pixels;
    std::uint16_t* p2 = ebene2.pixels;
    const std::size_t n = Pixel(ebene0);
    for (std::size_t i = 0; i < n; ++i) {
        // Differences in double: a level from a stored block may lie near the int limits.
        const float x0 = static_cast<float>(lauf.s * (static_cast<double>(p0[i]) - lauf.L));
        const float x1 = static_cast<float>(lauf.s * (static_cast<double>(p1[i]) - lauf.L));
        const float x2 = static_cast<float>(lauf.s * (static_cast<double>(p2[i]) - lauf.L));
        float Y = w0 * x0 + w1 * x1 + w2 * x2;
        // The lower limit keeps the division by Y below away from zero and negative values.
        if (Y < 1.0f)
            Y = 1.0f;
        const float Yneu = (Y - o) * steigung + T;
        // Dark pixels can map below zero (Y = 1 in the example of Vorbereite gives about -2064);
        // they become black instead of taking a negative factor.
        const float faktor = Yneu > 0.0f ? Yneu / Y : 0.0f;
        p0[i] = Speichere(faktor * x0, maximum_);
        p1[i] = Speichere(faktor * x1, maximum_);
        p2[i] = Speichere(faktor * x2, maximum_);
    }
    return 0;
}

int RGBDynamikanpassung001::Start(int a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2)
{
    Lauf lauf;
    if (!Vorbereite(a, ebene0, ebene1, ebene2, lauf))
        return 1;
    const float* kehrwert = KehrwertTabelle();
    const float s = static_cast<float>(lauf.s);
    const float steigung = static_cast<float>(lauf.steigung);
    // The line's value at Y = 0, so that Y * steigung + achse equals the (Y - o) * steigung + T of
    // the base class.
    const float achse = static_cast<float>(lauf.T - lauf.o * lauf.steigung);
    const float w0 = static_cast<float>(gewicht_[0]);
    const float w1 = static_cast<float>(gewicht_[1]);
    const float w2 = static_cast<float>(gewicht_[2]);
    // The table ends at 262143 whatever the maximum.
    const int obererIndex = maximum_ < kKehrwertAnzahl - 1 ? maximum_ : kKehrwertAnzahl - 1;
    std::uint16_t* p0 = ebene0.pixels;
    std::uint16_t* p1 = ebene1.pixels;
    std::uint16_t* p2 = ebene2.pixels;
    const std::size_t n = Pixel(ebene0);
    for (std::size_t i = 0; i < n; ++i) {
        // The subtraction runs in 64 bits because a level near the int limits would overflow an
        // int.
        const float x0 = s * static_cast<float>(std::int64_t{p0[i]} - lauf.L);
        const float x1 = s * static_cast<float>(std::int64_t{p1[i]} - lauf.L);
        const float x2 = s * static_cast<float>(std::int64_t{p2[i]} - lauf.L);
        const float Y = w0 * x0 + w1 * x1 + w2 * x2;
        const float Yneu = Y * steigung + achse;
        const int index = SaettigendGanzzahl(Y);
        // The lookup uses Y truncated, so 1000.7 reads entry 1000. Below 1 no entry is read and
        // the factor is Yneu itself; above the last usable index that entry is reused.
        const float kehr = index > 0 ? kehrwert[index < obererIndex ? index : obererIndex] : 1.0f;
        const float faktor = Yneu > 0.0f ? Yneu * kehr : 0.0f;
        p0[i] = Speichere(faktor * x0, maximum_);
        p1[i] = Speichere(faktor * x1, maximum_);
        p2[i] = Speichere(faktor * x2, maximum_);
    }
    return 0;
}

int RGBDynamikanpassung000::StartMitNachfuehrung(int* a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2)
{
    if (!a)
        return 1;
    // The level moves on even when Start returns 1. It uses the same rounding as T in Vorbereite,
    // so the next run starts from the level this one aimed at: 4000 becomes 500 by default.
    const int ergebnis = Start(*a, ebene0, ebene1, ebene2);
    *a = SaettigendGerundet(*a * zielanteil_);
    return ergebnis;
}

int RGBDynamikanpassung000::SetzeParameter(const double* werte)
{
    // A null pointer leaves the parameters as they are and still returns 0.
    if (!werte)
        return 0;
    zielanteil_ = werte[0];
    schwarzanteil_ = werte[1];
    for (int k = 0; k < 3; ++k)
        gewicht_[k] = werte[2 + k];
    return 0;
}

int RGBDynamikanpassung000::HoleParameter(double* werte) const
{
    if (!werte)
        return 0;
    werte[0] = zielanteil_;
    werte[1] = schwarzanteil_;
    for (int k = 0; k < 3; ++k)
        werte[2 + k] = gewicht_[k];
    return 0;
}

int RGBDynamikanpassung000::SetzeMaximum(int maximum)
{
    maximum_ = maximum;
    return 0;
}
