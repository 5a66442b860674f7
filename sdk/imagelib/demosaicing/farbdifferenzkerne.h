#pragma once
// Kernels of the colour-difference half of the D line. Difference planes hold d + 0x3fff:
// as 16-bit words (modulo 65536) up to a maximum of 0x3fff, as 32-bit ints above it; the
// kernels are templates over that element type.

#include "dkerne.h"

#include <type_traits>

namespace dkerne {

constexpr int kDifferenzVersatz = 0x3fff;

template <class D>
inline int Differenz(const D* P, idx x)
{
    return static_cast<int>(P[x]) - kDifferenzVersatz;
}

template <class D>
inline void DifferenzSetzen(D* P, idx x, std::int64_t d)
{
    P[x] = static_cast<D>(static_cast<std::int32_t>(d + kDifferenzVersatz));
}

// Colour difference at sample x (mosaic M, row step s; green G at g, row step N), moved
// toward 0 by how much the green passes changed the green samples beside it.
inline std::int64_t FarbDifferenzAnpassung(const px* M, idx x, const px* G, idx g, idx s, idx N)
{
    const std::int64_t c = static_cast<std::int64_t>(M[x]) - G[g];
    const std::int64_t mh = std::llabs(static_cast<std::int64_t>(G[g - 1]) - M[x - 1] + G[g + 1] - M[x + 1]) / 2;
    const std::int64_t mv = std::llabs(static_cast<std::int64_t>(G[g - N]) - M[x - s] + G[g + N] - M[x + s]) / 2;
    const std::int64_t ch = std::llabs(static_cast<std::int64_t>(G[g - 1]) + G[g + 1] - 2 * G[g]) / 2;
    const std::int64_t cv = std::llabs(static_cast<std::int64_t>(G[g - N]) + G[g + N] - 2 * G[g]) / 2;
    const std::int64_t a = ch + cv ? Division(mh * cv + mv * ch, ch + cv) : (mh + mv) / 2;
    return c < 0 ? std::min<std::int64_t>(c + a, 0) : std::max<std::int64_t>(c - a, 0);
}

// Edge-directed mean of the four same-colour differences two pixels from x (steps a, b);
// the centre enters only the weights.
template <class D>
inline std::int64_t FarbDifferenzKruemmungsreduktion(const D* P, idx x, idx a, idx b)
{
    const std::int64_t c = Differenz(P, x);
    auto richtung = [&](idx d, std::int64_t& e, std::int64_t& kr) {
        const std::int64_t m = Differenz(P, x - d), p = Differenz(P, x + d);
        const std::int64_t wm = std::llabs(m - c), wp = std::llabs(p - c);
        e = wm + wp ? Division(wm * p + wp * m, wm + wp) : (m + p) / 2;
        kr = std::llabs(m + p - 2 * c) / 2;
    };
    std::int64_t eh, ch, ev, cv;
    richtung(a, eh, ch);
    richtung(b, ev, cv);
    return ch + cv ? Division(cv * eh + ch * ev, ch + cv) : (eh + ev) / 2;
}

// Weighted division forms of the difference interpolation: ratio transfer through the table
// (D030), additive through the table (D031), additive in integers (D032).
enum class DifferenzArt { Verhaeltnis, AdditivTabelle, AdditivGanzzahl };

inline std::int64_t TabellenDivision(const float* T, std::int64_t z, std::int64_t n)
{
    return Abschneiden(static_cast<float>(z) * Kehrwert(T, n));
}

// Difference at x from its neighbours along steps a and b; each neighbour weighted by the
// other's green distance, each direction by the other's green gradient. A neighbour green
// of 0 counts as 1. With 16-bit difference planes green stays at most 0x3fff, so the
// directional sums fit 32 bits; the final mix is formed in 64.
template <DifferenzArt Art, class D>
inline std::int64_t FarbDifferenzInterpolation(const float* T, const D* P, idx x, const px* G, idx g, idx a, idx b)
{
    using Z = std::conditional_t<sizeof(D) == 2, std::int32_t, std::int64_t>;
    const Z g0 = G[g];
    auto gs = [&](idx o) -> Z { return G[g + o] ? G[g + o] : 1; };
    auto richtung = [&](idx d, Z& e, Z& f) {
        const Z gp = gs(d), gm = gs(-d);
        const Z wp = gm > g0 ? gm - g0 : g0 - gm, wm = gp > g0 ? gp - g0 : g0 - gp;
        const Z dp = Differenz(P, x + d), dm = Differenz(P, x - d);
        if constexpr (Art == DifferenzArt::Verhaeltnis) {
            const float qp = static_cast<float>(dp) * T[gp], qm = static_cast<float>(dm) * T[gm];
            const float q = wp + wm ? (static_cast<float>(wp) * qp + static_cast<float>(wm) * qm) * Kehrwert(T, wp + wm)
                                    : (qp + qm) * 0.5f;
            e = Abschneiden(static_cast<float>(g0) * q);
        } else if constexpr (Art == DifferenzArt::AdditivTabelle) {
            e = wp + wm ? static_cast<Z>(TabellenDivision(T, wp * dp + wm * dm, wp + wm)) : (dp + dm) >> 1;
        } else {
            e = wp + wm ? static_cast<Z>(Division(wp * dp + wm * dm, wp + wm)) : (dp + dm) >> 1;
        }
        const Z kr = gm + gp - 2 * g0;
        f = ((kr < 0 ? -kr : kr) >> 1) + (gp > gm ? gp - gm : gm - gp);
    };
    Z ea, fa, eb, fb;
    richtung(a, ea, fa);
    richtung(b, eb, fb);
    if (fa + fb == 0)
        return (ea + eb) / 2;
    const std::int64_t z = static_cast<std::int64_t>(eb) * fa + static_cast<std::int64_t>(ea) * fb;
    if constexpr (Art == DifferenzArt::AdditivGanzzahl)
        return Division(z, fa + fb);
    return TabellenDivision(T, z, fa + fb);
}

// Green plus difference, clamped to [0, maximum].
inline px FarbAddition(int gruen, int differenz, int maximum)
{
    const int v = gruen + differenz;
    return static_cast<px>(v < 0 ? 0 : std::min(v, maximum));
}

} // namespace dkerne
