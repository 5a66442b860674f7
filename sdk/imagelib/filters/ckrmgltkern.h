#pragma once
// The pixel rule of the curvature-smoothing filters (internal): one loop per variant, the
// measure and the smoothed value of a direction given as inline functions.

#include "ckrmgltfilter000.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace krmglt
{

constexpr std::int32_t kGrenze = 4095;

// Axial and diagonal estimates blended: each direction's value weighted by the measure across
// the other direction, the diagonal estimate by the axial weight and vice versa. T is wide
// enough for the products of the variant's measures.
template <typename T>
inline T Mische(T c, T sh, T mh, T sv, T mv, T sd, T md, T sa, T ma)
{
    T sAchse = c, wAchse = 0, sDiag = c, wDiag = 0;
    if (mh + mv > 0)
    {
        sAchse = (sv * mh + sh * mv) / (mh + mv);
        wAchse = 2 * mh * mv / (mh + mv);
    }
    if (md + ma > 0)
    {
        sDiag = (sa * md + sd * ma) / (md + ma);
        wDiag = 2 * md * ma / (md + ma);
    }
    const T w = wAchse + wDiag;
    return w > 0 ? (wAchse * sDiag + wDiag * sAchse) / w : (sAchse + sDiag) >> 1;
}

// Runs the rule at every prepared pixel: regel(pointer to the centre, input stride) gives the
// output value.
template <class Regel>
inline void Lauf(CKrmGltFilter000& f, Regel regel)
{
    const std::ptrdiff_t w = f.Spalten;
    const int n = f.PixelProZeile;
    for (; f.Zeile < f.Ende; f.Zeile += w, f.AusgangsZeile += f.AusgangsSpalten)
    {
        const std::uint16_t* e = f.Zeile;
        std::uint16_t* a = f.AusgangsZeile;
        for (int i = 0; i < n; ++i)
            a[i] = static_cast<std::uint16_t>(regel(e + i, w));
    }
}

// The variants with both pairs: Mass(c, p, q) and Wert(c, p, q) per direction, T the width
// of the blend.
template <typename T, class Mass, class Wert>
inline void LaufDiagonal(CKrmGltFilter000& f, Mass mass, Wert wert)
{
    Lauf(f, [&](const std::uint16_t* e, std::ptrdiff_t w) {
        const std::int32_t c = e[0];
        const std::int32_t l = e[-1], r = e[1], o = e[-w], u = e[w];
        const std::int32_t ol = e[-w - 1], or_ = e[-w + 1], ul = e[w - 1], ur = e[w + 1];
        return Mische<T>(c, wert(c, l, r), mass(c, l, r), wert(c, o, u), mass(c, o, u), wert(c, ol, ur),
                         mass(c, ol, ur), wert(c, or_, ul), mass(c, or_, ul));
    });
}

inline constexpr auto Kruemmung = [](std::int32_t c, std::int32_t p, std::int32_t q) { return std::abs(2 * c - p - q); };

inline constexpr auto Begrenzt = [](std::int32_t m) { return std::min(m, kGrenze); };

inline constexpr auto Wert121 = [](std::int32_t c, std::int32_t p, std::int32_t q) { return (p + 2 * c + q) >> 2; };

// Measure k + bias of the variants that add one (the bias raised to at least 1), limited.
struct MitBias
{
    explicit MitBias(std::int32_t bias) : b(std::max(bias, 1)) {}
    std::int32_t operator()(std::int32_t c, std::int32_t p, std::int32_t q) const
    {
        return Begrenzt(Kruemmung(c, p, q) + b);
    }
    std::int32_t b;
};

}  // namespace krmglt
