#pragma once
// Lane forms of the difference half on 16-bit difference planes (eight positions of one
// parity per call) and the row form of the additive integer difference interpolation. Integers are exact in
// double; the products and sums stay below 2^36 for any 16-bit plane, so every double
// quotient truncates to the scalar kernel's result. Left-over positions take the scalar
// kernel.

#include "dkernespuren.h"
#include "farbdifferenzkerne.h"

namespace dkerne {

namespace zeile {

using spuren::Betrag;
using spuren::Gerade;
using spuren::Halb;
using spuren::IV;
using spur::Dbl;
using spur::Quotient;
constexpr int kSpuren = spuren::kSpuren;

// FarbDifferenzAnpassung at samples x, x + 2, ..., x + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV Anpassung(const px* M, idx x, const px* G, idx g, idx s, idx N)
{
    const IV g0 = Gerade(G + g), gl = Gerade(G + g - 1), gr = Gerade(G + g + 1);
    const IV go = Gerade(G + g - N), gu = Gerade(G + g + N);
    const IV c = Gerade(M + x) - g0;
    const IV mh = Betrag(gl - Gerade(M + x - 1) + gr - Gerade(M + x + 1)) >> 1;
    const IV mv = Betrag(go - Gerade(M + x - s) + gu - Gerade(M + x + s)) >> 1;
    const IV ch = Betrag(gl + gr - 2 * g0) >> 1, cv = Betrag(go + gu - 2 * g0) >> 1;
    const IV a = Quotient(Dbl(mh) * Dbl(cv) + Dbl(mv) * Dbl(ch), ch + cv, (mh + mv) >> 1);
    return c < 0 ? (c + a < 0 ? c + a : 0) : (c - a > 0 ? c - a : 0);
}

// FarbDifferenzKruemmungsreduktion at x, x + 2, ..., x + 14 of a 16-bit difference plane.
[[gnu::always_inline]] inline IV Kruemmungsreduktion(const std::uint16_t* P, idx x, idx a, idx b)
{
    const IV c = Gerade(P + x) - kDifferenzVersatz;
    auto richtung = [&](idx d, IV& e, IV& kr) __attribute__((always_inline)) {
        const IV m = Gerade(P + x - d) - kDifferenzVersatz, p = Gerade(P + x + d) - kDifferenzVersatz;
        const IV wm = Betrag(m - c), wp = Betrag(p - c);
        e = Quotient(Dbl(wm) * Dbl(p) + Dbl(wp) * Dbl(m), wm + wp, Halb(m + p));
        kr = Betrag(m + p - 2 * c) >> 1;
    };
    IV eh, ch, ev, cv;
    richtung(a, eh, ch);
    richtung(b, ev, cv);
    return Quotient(Dbl(cv) * Dbl(eh) + Dbl(ch) * Dbl(ev), ch + cv, Halb(eh + ev));
}

// One direction (step d): estimate e and gradient f, as the scalar kernel's `richtung`.
[[gnu::always_inline]] inline void Richtung(const std::uint16_t* P, const px* G, idx x, idx d, IV g0, IV& e, IV& f)
{
    const IV gp0 = Gerade(G + x + d), gm0 = Gerade(G + x - d);
    const IV gp = gp0 == 0 ? 1 : gp0, gm = gm0 == 0 ? 1 : gm0;
    const IV wp = Betrag(gm - g0), wm = Betrag(gp - g0);
    const IV dp = Gerade(P + x + d) - kDifferenzVersatz, dm = Gerade(P + x - d) - kDifferenzVersatz;
    e = Quotient(Dbl(wp) * Dbl(dp) + Dbl(wm) * Dbl(dm), wp + wm, (dp + dm) >> 1);
    f = (Betrag(gm + gp - 2 * g0) >> 1) + Betrag(gp - gm);
}

[[gnu::always_inline]] inline IV Acht(const std::uint16_t* P, const px* G, idx x, idx a, idx b)
{
    const IV g0 = Gerade(G + x);
    IV ea, fa, eb, fb;
    Richtung(P, G, x, a, g0, ea, fa);
    Richtung(P, G, x, b, g0, eb, fb);
    return Quotient(Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb), fa + fb, Halb(ea + eb)) + kDifferenzVersatz;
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
