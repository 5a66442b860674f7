#pragma once
// Row form of the additive integer difference interpolation on 16-bit difference planes:
// every second position of a row, eight at a time in vector lanes. Integers are exact in
// double; the products and sums stay below 2^36 for any 16-bit plane, so every double
// quotient truncates to the scalar kernel's result. Left-over positions take the scalar
// kernel.

#include "farbdifferenzkerne.h"
#include "zeilenspuren.h"

namespace dkerne {

namespace zeile {

using spuren::IV;
using spuren::Betrag;
typedef double FV __attribute__((vector_size(64)));
constexpr int kSpuren = spuren::kSpuren;

[[gnu::always_inline]] inline FV Dbl(IV v)
{
    return __builtin_convertvector(v, FV);
}

// Truncating quotient of exact integers; lanes with n = 0 take `sonst`.
[[gnu::always_inline]] inline IV Quotient(FV z, IV n, IV sonst)
{
    const IV q = __builtin_convertvector(z / Dbl(n == 0 ? 1 : n), IV);
    return n == 0 ? sonst : q;
}

// One direction (step d): estimate e and gradient f, as the scalar kernel's `richtung`.
[[gnu::always_inline]] inline void Richtung(const std::uint16_t* P, const px* G, idx x, idx d, IV g0, IV& e, IV& f)
{
    const IV gp0 = spuren::Gerade(G + x + d), gm0 = spuren::Gerade(G + x - d);
    const IV gp = gp0 == 0 ? 1 : gp0, gm = gm0 == 0 ? 1 : gm0;
    const IV wp = Betrag(gm - g0), wm = Betrag(gp - g0);
    const IV dp = spuren::Gerade(P + x + d) - kDifferenzVersatz, dm = spuren::Gerade(P + x - d) - kDifferenzVersatz;
    e = Quotient(Dbl(wp) * Dbl(dp) + Dbl(wm) * Dbl(dm), wp + wm, (dp + dm) >> 1);
    f = (Betrag(gm + gp - 2 * g0) >> 1) + Betrag(gp - gm);
}

[[gnu::always_inline]] inline IV Acht(const std::uint16_t* P, const px* G, idx x, idx a, idx b)
{
    const IV g0 = spuren::Gerade(G + x);
    IV ea, fa, eb, fb;
    Richtung(P, G, x, a, g0, ea, fa);
    Richtung(P, G, x, b, g0, eb, fb);
    const IV s = ea + eb;
    return Quotient(Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb), fa + fb, (s + (s < 0 ? 1 : 0)) >> 1) + kDifferenzVersatz;
}

} // namespace zeile

// Positions x, x + 2, ..., x + 2 (n - 1) of P from their neighbours along steps a and b
// (none of which lies on a written position).
[[gnu::always_inline]] inline void FarbDifferenzInterpolationZeile(const float* T, std::uint16_t* P, const px* G, idx x,
                                                                   idx n, idx a, idx b)
{
    // A group runs only while a further position follows: that one's neighbours lie beyond
    // the group's extra column, so the whole-word reads and writes stay inside the planes.
    // Results are stored a few groups late: a load that overlaps a store still in flight (the
    // neighbour one column back) would wait for it.
    constexpr int kVerzug = 8;
    zeile::IV ergebnis[kVerzug];
    idx i = 0;
    while (i + zeile::kSpuren < n) {
        const idx erste = i;
        int g = 0;
        for (; g < kVerzug && i + zeile::kSpuren < n; ++g, i += zeile::kSpuren)
            ergebnis[g] = zeile::Acht(P, G, x + 2 * i, a, b);
        for (int k = 0; k < g; ++k)
            spuren::SpeichereGerade(P + x + 2 * (erste + k * zeile::kSpuren), ergebnis[k]);
    }
    for (; i < n; ++i) {
        const idx y = x + 2 * i;
        DifferenzSetzen(P, y, FarbDifferenzInterpolation<DifferenzArt::AdditivGanzzahl>(T, P, y, G, y, a, b));
    }
}

} // namespace dkerne
