#pragma once
// Row form of the additive integer difference interpolation on 16-bit difference planes:
// every second position of a row, four at a time in vector lanes. Integers are exact in
// double; the products and sums stay below 2^36 for any 16-bit plane, so every double
// quotient truncates to the scalar kernel's result. Left-over positions take the scalar
// kernel.

#include "farbdifferenzkerne.h"

namespace dkerne {

namespace zeile {

// The helpers are always inlined, so no vector crosses a call and the ABI note is moot.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

typedef std::int32_t I4 __attribute__((vector_size(16)));
typedef double F4 __attribute__((vector_size(32)));

[[gnu::always_inline]] inline I4 Lade(const std::uint16_t* p)
{
    return I4{p[0], p[2], p[4], p[6]};
}

[[gnu::always_inline]] inline I4 Betrag(I4 v)
{
    return v < 0 ? -v : v;
}

[[gnu::always_inline]] inline F4 Dbl(I4 v)
{
    return __builtin_convertvector(v, F4);
}

// Truncating quotient of exact integers; lanes with n = 0 take `sonst`.
[[gnu::always_inline]] inline I4 Quotient(F4 z, I4 n, I4 sonst)
{
    const I4 q = __builtin_convertvector(z / Dbl(n == 0 ? 1 : n), I4);
    return n == 0 ? sonst : q;
}

// One direction (step d): estimate e and gradient f, as the scalar kernel's `richtung`.
[[gnu::always_inline]] inline void Richtung(const std::uint16_t* P, const px* G, idx x, idx d, I4 g0, I4& e, I4& f)
{
    const I4 gp0 = Lade(G + x + d), gm0 = Lade(G + x - d);
    const I4 gp = gp0 == 0 ? 1 : gp0, gm = gm0 == 0 ? 1 : gm0;
    const I4 wp = Betrag(gm - g0), wm = Betrag(gp - g0);
    const I4 dp = Lade(P + x + d) - kDifferenzVersatz, dm = Lade(P + x - d) - kDifferenzVersatz;
    e = Quotient(Dbl(wp) * Dbl(dp) + Dbl(wm) * Dbl(dm), wp + wm, (dp + dm) >> 1);
    f = (Betrag(gm + gp - 2 * g0) >> 1) + Betrag(gp - gm);
}

[[gnu::always_inline]] inline void Vier(std::uint16_t* P, const px* G, idx x, idx a, idx b)
{
    const I4 g0 = Lade(G + x);
    I4 ea, fa, eb, fb;
    Richtung(P, G, x, a, g0, ea, fa);
    Richtung(P, G, x, b, g0, eb, fb);
    const I4 s = ea + eb;
    const I4 d = Quotient(Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb), fa + fb, (s + (s < 0 ? 1 : 0)) >> 1);
    const I4 w = d + kDifferenzVersatz;
    P[x] = static_cast<std::uint16_t>(w[0]);
    P[x + 2] = static_cast<std::uint16_t>(w[1]);
    P[x + 4] = static_cast<std::uint16_t>(w[2]);
    P[x + 6] = static_cast<std::uint16_t>(w[3]);
}

#pragma GCC diagnostic pop

} // namespace zeile

// Positions x, x + 2, ..., x + 2 (n - 1) of P from their neighbours along steps a and b
// (none of which lies on a written position).
[[gnu::always_inline]] inline void FarbDifferenzInterpolationZeile(const float* T, std::uint16_t* P, const px* G, idx x,
                                                                   idx n, idx a, idx b)
{
    idx i = 0;
    for (; i + 4 <= n; i += 4)
        zeile::Vier(P, G, x + 2 * i, a, b);
    for (; i < n; ++i) {
        const idx y = x + 2 * i;
        DifferenzSetzen(P, y, FarbDifferenzInterpolation<DifferenzArt::AdditivGanzzahl>(T, P, y, G, y, a, b));
    }
}

} // namespace dkerne
