#pragma once
// Lane forms of the difference half on 16-bit difference planes (eight positions of one
// parity per call) and the row form of the difference interpolation. Where a group's operands
// are small the quotients go through exact float forms; else through doubles, in which the
// products and sums (below 2^36 for any 16-bit plane) are exact, so every quotient truncates
// to the scalar kernel's result. Left-over positions take the scalar kernel.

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

// Truncating z / n (0 <= n < 2^21, |z / n| < 2^21; `nf` from KurzTeiler): one float division
// where every dividend lies within 2^24, the reciprocal with its remainder correction else.
[[gnu::always_inline]] inline IV KleinerQuotient(IV z, IV n, spur::FV nf, IV sonst)
{
    return spur::Keine(spur::AusserhalbFloatGanzzahlen(z)) ? spur::QuotientKurz(z, n, nf, sonst)
                                                           : spur::QuotientKlein(z, spur::Teiler(n), sonst);
}

// FarbDifferenzAnpassung at samples x, x + 2, ..., x + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV Anpassung(const px* M, idx x, const px* G, idx g, idx s, idx N)
{
    const IV g0 = Gerade(G + g), gl = Gerade(G + g - 1), gr = Gerade(G + g + 1);
    const IV go = Gerade(G + g - N), gu = Gerade(G + g + N);
    const IV c = Gerade(M + x) - g0;
    const IV mh = Betrag(gl - Gerade(M + x - 1) + gr - Gerade(M + x + 1)) >> 1;
    const IV mv = Betrag(go - Gerade(M + x - s) + gu - Gerade(M + x + s)) >> 1;
    const IV ch = Betrag(gl + gr - 2 * g0) >> 1, cv = Betrag(go + gu - 2 * g0) >> 1;
    const IV n = ch + cv, sonst = (mh + mv) >> 1;
    // All four below 2^14: the weighted sum fits 32 bits and its quotient lies between mh and mv.
    const IV a = spur::Keine((mh | mv | ch | cv) >> 14) ? KleinerQuotient(mh * cv + mv * ch, n, spur::KurzTeiler(n), sonst)
                                                       : Quotient(Dbl(mh) * Dbl(cv) + Dbl(mv) * Dbl(ch), n, sonst);
    return c < 0 ? (c + a < 0 ? c + a : 0) : (c - a > 0 ? c - a : 0);
}

// FarbDifferenzKruemmungsreduktion at x, x + 2, ..., x + 14 of a 16-bit difference plane.
[[gnu::always_inline]] inline IV Kruemmungsreduktion(const std::uint16_t* P, idx x, idx a, idx b)
{
    const IV c = Gerade(P + x) - kDifferenzVersatz;
    const IV ma = Gerade(P + x - a) - kDifferenzVersatz, pa = Gerade(P + x + a) - kDifferenzVersatz;
    const IV mb = Gerade(P + x - b) - kDifferenzVersatz, pb = Gerade(P + x + b) - kDifferenzVersatz;
    // Differences within -2^13 .. 2^13 - 1 keep every weight below 2^14 and every weighted sum
    // within 32 bits, its quotient between the two values weighed.
    const IV aussen = (c + 0x2000) | (ma + 0x2000) | (pa + 0x2000) | (mb + 0x2000) | (pb + 0x2000);
    const bool klein = spur::Keine(aussen & ~0x3fff);
    // (w1 x1 + w2 x2) / (w1 + w2) truncated for weights w1, w2 >= 0; `sonst` where both are 0.
    auto gewichtet = [klein](IV w1, IV x1, IV w2, IV x2, IV sonst) __attribute__((always_inline)) {
        const IV n = w1 + w2;
        return klein ? KleinerQuotient(w1 * x1 + w2 * x2, n, spur::KurzTeiler(n), sonst)
                     : Quotient(Dbl(w1) * Dbl(x1) + Dbl(w2) * Dbl(x2), n, sonst);
    };
    auto richtung = [&](IV m, IV p, IV& e, IV& kr) __attribute__((always_inline)) {
        e = gewichtet(Betrag(m - c), p, Betrag(p - c), m, Halb(m + p));
        kr = Betrag(m + p - 2 * c) >> 1;
    };
    IV eh, ch, ev, cv;
    richtung(ma, pa, eh, ch);
    richtung(mb, pb, ev, cv);
    return gewichtet(cv, eh, ch, ev, Halb(eh + ev));
}

// Abschneiden(float(z) * Kehrwert(T, n)) for exact integer z and n > 0.
[[gnu::always_inline]] inline IV TabellenDivision(const float* T, spur::FV z, IV n)
{
    return spur::Abschneiden(z * spur::Kehrwerte(T, n));
}

// The green side of one direction (step d): the neighbours' weights, their sum and the
// gradient (and the integer form's divisor). The red and the blue plane at the same
// positions share it.
struct GruenSeite
{
    IV gp, gm, wp, wm, n, f;
    spur::FV nf;
};

template <DifferenzArt Art>
[[gnu::always_inline]] inline GruenSeite GruenRichtung(const px* G, idx x, idx d, IV g0)
{
    const IV gp0 = Gerade(G + x + d), gm0 = Gerade(G + x - d);
    GruenSeite s;
    s.gp = gp0 == 0 ? 1 : gp0;
    s.gm = gm0 == 0 ? 1 : gm0;
    s.wp = Betrag(s.gm - g0);
    s.wm = Betrag(s.gp - g0);
    s.n = s.wp + s.wm;
    s.f = (Betrag(s.gm + s.gp - 2 * g0) >> 1) + Betrag(s.gp - s.gm);
    if constexpr (Art == DifferenzArt::AdditivGanzzahl)
        s.nf = spur::KurzTeiler(s.n);
    return s;
}

// The estimate of one direction on plane P, as the scalar kernel's `richtung`; `klein` when
// every green distance of the lanes lies below 2^14.
template <DifferenzArt Art>
[[gnu::always_inline]] inline IV Richtung(const float* T, const std::uint16_t* P, idx x, idx d, IV g0,
                                          const GruenSeite& s, bool klein)
{
    using spur::Flt;
    const IV dp = Gerade(P + x + d) - kDifferenzVersatz, dm = Gerade(P + x - d) - kDifferenzVersatz;
    const IV n = s.n;
    if constexpr (Art == DifferenzArt::Verhaeltnis) {
        const spur::FV qp = Flt(dp) * spur::Tabelle(T, s.gp), qm = Flt(dm) * spur::Tabelle(T, s.gm);
        const spur::FV q = n != 0 ? (Flt(s.wp) * qp + Flt(s.wm) * qm) * spur::Kehrwerte(T, n) : (qp + qm) * 0.5f;
        return spur::Abschneiden(Flt(g0) * q);
    } else if constexpr (Art == DifferenzArt::AdditivTabelle) {
        return n != 0 ? TabellenDivision(T, Flt(s.wp * dp + s.wm * dm), n != 0 ? n : 1) : (dp + dm) >> 1;
    } else if (klein) {
        // Green distances below 2^14: the weighted sum fits 32 bits and its quotient lies
        // between the two differences.
        return KleinerQuotient(s.wp * dp + s.wm * dm, n, s.nf, (dp + dm) >> 1);
    } else {
        return Quotient(Dbl(s.wp) * Dbl(dp) + Dbl(s.wm) * Dbl(dm), n, (dp + dm) >> 1);
    }
}

// The two directions' estimates mixed by the other direction's gradient, offset back.
template <DifferenzArt Art>
[[gnu::always_inline]] inline IV Mischung(const float* T, IV ea, IV eb, const GruenSeite& a, const GruenSeite& b,
                                          spur::FV nf, bool klein)
{
    const IV fa = a.f, fb = b.f;
    const IV n = fa + fb;
    IV d;
    if constexpr (Art == DifferenzArt::AdditivGanzzahl) {
        // Gradients below 2^14: the mix of two differences fits 32 bits and lies between them.
        if (klein)
            d = KleinerQuotient(eb * fa + ea * fb, n, nf, Halb(ea + eb));
        else
            d = Quotient(Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb), n, Halb(ea + eb));
    } else {
        const spur::DV z = Dbl(eb) * Dbl(fa) + Dbl(ea) * Dbl(fb);
        d = n == 0 ? Halb(ea + eb) : TabellenDivision(T, __builtin_convertvector(z, spur::FV), n == 0 ? 1 : n);
    }
    return d + kDifferenzVersatz;
}

// The integer form's difference at x, x + 2, ..., x + 14 of plane P through single float
// divisions, for small green distances and gradients (below 2^14). False where a dividend
// may pass 2^24: each direction's estimate lies within its two differences, so the mix's
// dividend is bounded by the largest difference times the gradients' sum, known before the
// estimates are.
[[gnu::always_inline]] inline bool GanzzahlKurz(const std::uint16_t* P, idx x, idx a, idx b, const GruenSeite& sa,
                                                const GruenSeite& sb, spur::FV nf, IV& aus)
{
    const IV dpa = Gerade(P + x + a) - kDifferenzVersatz, dma = Gerade(P + x - a) - kDifferenzVersatz;
    const IV dpb = Gerade(P + x + b) - kDifferenzVersatz, dmb = Gerade(P + x - b) - kDifferenzVersatz;
    const IV za = sa.wp * dpa + sa.wm * dma, zb = sb.wp * dpb + sb.wm * dmb;
    auto groesser = [](IV u, IV v) __attribute__((always_inline)) { return u > v ? u : v; };
    const IV d = groesser(groesser(Betrag(dpa), Betrag(dma)), groesser(Betrag(dpb), Betrag(dmb)));
    const IV n = sa.f + sb.f;
    if (!spur::Keine(spur::AusserhalbFloatGanzzahlen(za) | spur::AusserhalbFloatGanzzahlen(zb)
                     | spur::AusserhalbFloatGanzzahlen(d * n)))
        return false;
    const IV ea = spur::QuotientKurz(za, sa.n, sa.nf, (dpa + dma) >> 1);
    const IV eb = spur::QuotientKurz(zb, sb.n, sb.nf, (dpb + dmb) >> 1);
    aus = spur::QuotientKurz(eb * sa.f + ea * sb.f, n, nf, Halb(ea + eb)) + kDifferenzVersatz;
    return true;
}

// Eight positions x, x + 2, ..., x + 14 of each of the planes P[0 .. E - 1] (the same positions,
// so the green side is formed once for all of them) into `aus`.
template <DifferenzArt Art, int E>
[[gnu::always_inline]] inline void Acht(const float* T, std::uint16_t* const* P, const px* G, idx x, idx a, idx b,
                                        IV* aus)
{
    const IV g0 = Gerade(G + x);
    const GruenSeite sa = GruenRichtung<Art>(G, x, a, g0), sb = GruenRichtung<Art>(G, x, b, g0);
    const bool kleinA = Art == DifferenzArt::AdditivGanzzahl && spur::Keine((sa.wp | sa.wm) >> 14);
    const bool kleinB = Art == DifferenzArt::AdditivGanzzahl && spur::Keine((sb.wp | sb.wm) >> 14);
    const bool kleinF = Art == DifferenzArt::AdditivGanzzahl && spur::Keine((sa.f | sb.f) >> 14);
    spur::FV nf{};
    if constexpr (Art == DifferenzArt::AdditivGanzzahl)
        nf = spur::KurzTeiler(sa.f + sb.f);
    for (int k = 0; k < E; ++k) {
        if constexpr (Art == DifferenzArt::AdditivGanzzahl)
            if (kleinA && kleinB && kleinF && GanzzahlKurz(P[k], x, a, b, sa, sb, nf, aus[k]))
                continue;
        const IV ea = Richtung<Art>(T, P[k], x, a, g0, sa, kleinA);
        const IV eb = Richtung<Art>(T, P[k], x, b, g0, sb, kleinB);
        aus[k] = Mischung<Art>(T, ea, eb, sa, sb, nf, kleinF);
    }
}

} // namespace zeile

// Positions x, x + 2, ..., x + 2 (n - 1) of the planes P[0 .. E - 1] from their neighbours
// along steps a and b (none of which lies on a written position).
template <DifferenzArt Art, int E>
[[gnu::always_inline]] inline void FarbDifferenzInterpolationZeile(const float* T, std::uint16_t* const* P,
                                                                   const px* G, idx x, idx n, idx a, idx b)
{
    // A group runs only while a further position follows: that one's neighbours lie beyond
    // the group's extra column, so the whole-word reads and writes stay inside the planes.
    // Results are stored a few groups late: a load that overlaps a store still in flight (the
    // neighbour one column back) would wait for it.
    constexpr int kVerzug = 8;
    zeile::IV ergebnis[kVerzug][E];
    idx i = 0;
    while (i + zeile::kSpuren < n) {
        const idx erste = i;
        int g = 0;
        for (; g < kVerzug && i + zeile::kSpuren < n; ++g, i += zeile::kSpuren)
            zeile::Acht<Art, E>(T, P, G, x + 2 * i, a, b, ergebnis[g]);
        for (int k = 0; k < g; ++k)
            for (int e = 0; e < E; ++e)
                spuren::SpeichereGerade(P[e] + x + 2 * (erste + k * zeile::kSpuren), ergebnis[k][e]);
    }
    // The positions left before the last one as a group that ends there: it overlaps stored
    // ones, which it computes again from the same unwritten neighbours.
    if (i > 0 && i + 1 < n) {
        i = n - 1 - zeile::kSpuren;
        zeile::Acht<Art, E>(T, P, G, x + 2 * i, a, b, ergebnis[0]);
        for (int e = 0; e < E; ++e)
            spuren::SpeichereGerade(P[e] + x + 2 * i, ergebnis[0][e]);
        i = n - 1;
    }
    for (; i < n; ++i) {
        const idx y = x + 2 * i;
        for (int e = 0; e < E; ++e)
            DifferenzSetzen(P[e], y, FarbDifferenzInterpolation<Art>(T, P[e], y, G, y, a, b));
    }
}

} // namespace dkerne
