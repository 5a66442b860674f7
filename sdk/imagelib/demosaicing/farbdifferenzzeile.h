#pragma once
// Lane forms of the difference half on 16-bit difference planes (eight positions of one
// parity per call) and the row form of the difference interpolation. Integers are exact in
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

// Abschneiden(float(z) * Kehrwert(T, n)) for exact integer z and n > 0.
[[gnu::always_inline]] inline IV TabellenDivision(const float* T, spur::FV z, IV n)
{
    return spur::Abschneiden(z * spur::Kehrwerte(T, n));
}

// One direction (step d): estimate e and gradient f, as the scalar kernel's `richtung`.
template <DifferenzArt Art>
[[gnu::always_inline]] inline void Richtung(const float* T, const std::uint16_t* P, const px* G, idx x, idx d, IV g0,
                                            IV& e, IV& f)
{
    using spur::Flt;
    const IV gp0 = Gerade(G + x + d), gm0 = Gerade(G + x - d);
    const IV gp = gp0 == 0 ? 1 : gp0, gm = gm0 == 0 ? 1 : gm0;
    const IV wp = Betrag(gm - g0), wm = Betrag(gp - g0);
    const IV dp = Gerade(P + x + d) - kDifferenzVersatz, dm = Gerade(P + x - d) - kDifferenzVersatz;
    const IV n = wp + wm;
    if constexpr (Art == DifferenzArt::Verhaeltnis) {
        const spur::FV qp = Flt(dp) * spur::Tabelle(T, gp), qm = Flt(dm) * spur::Tabelle(T, gm);
        const spur::FV q = n != 0 ? (Flt(wp) * qp + Flt(wm) * qm) * spur::Kehrwerte(T, n) : (qp + qm) * 0.5f;
        e = spur::Abschneiden(Flt(g0) * q);
    } else if constexpr (Art == DifferenzArt::AdditivTabelle) {
        e = n != 0 ? TabellenDivision(T, Flt(wp * dp + wm * dm), n != 0 ? n : 1) : (dp + dm) >> 1;
    } else if (spur::Keine((wp | wm) >> 14)) {
        // Green distances below 2^14: the weighted sum fits 32 bits and its quotient lies
        // between the two differences.
        e = spur::QuotientKlein(wp * dp + wm * dm, n, (dp + dm) >> 1);
    } else {
        e = Quotient(Dbl(wp) * Dbl(dp) + Dbl(wm) * Dbl(dm), n, (dp + dm) >> 1);
    }
    f = (Betrag(gm + gp - 2 * g0) >> 1) + Betrag(gp - gm);
}

template <DifferenzArt Art>
[[gnu::always_inline]] inline IV Acht(const float* T, const std::uint16_t* P, const px* G, idx x, idx a, idx b)
{
    const IV g0 = Gerade(G + x);
    IV ea, fa, eb, fb;
    Richtung<Art>(T, P, G, x, a, g0, ea, fa);
    Richtung<Art>(T, P, G, x, b, g0, eb, fb);
    const IV n = fa + fb;
    IV d;
    if constexpr (Art == DifferenzArt::AdditivGanzzahl) {
        // Gradients below 2^14: the mix of two differences fits 32 bits and lies between them.
        if (spur::Keine((fa | fb) >> 14))
            d = spur::QuotientKlein(eb * fa + ea * fb, n, Halb(ea + eb));
        else
            d = Quotient(Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb), n, Halb(ea + eb));
    } else {
        const spur::DV z = Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb);
        d = n == 0 ? Halb(ea + eb) : TabellenDivision(T, __builtin_convertvector(z, spur::FV), n == 0 ? 1 : n);
    }
    return d + kDifferenzVersatz;
}

} // namespace zeile

// Positions x, x + 2, ..., x + 2 (n - 1) of P from their neighbours along steps a and b
// (none of which lies on a written position).
template <DifferenzArt Art>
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
            ergebnis[g] = zeile::Acht<Art>(T, P, G, x + 2 * i, a, b);
        for (int k = 0; k < g; ++k)
            spuren::SpeichereGerade(P + x + 2 * (erste + k * zeile::kSpuren), ergebnis[k]);
    }
    for (; i < n; ++i) {
        const idx y = x + 2 * i;
        DifferenzSetzen(P, y, FarbDifferenzInterpolation<Art>(T, P, y, G, y, a, b));
    }
}

} // namespace dkerne
