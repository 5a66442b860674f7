#pragma once
// Lane forms of D-line kernels (eight positions per call, see zeilenspuren.h): the same
// operations in the same order as the scalar kernels of dkerne.h, so every float rounds
// alike; integer quotients go through exact doubles.

#include "dkerne.h"
#include "core/zeilenspuren.h"

#include <cstdint>
#include <cstring>

namespace dkerne {
namespace spur {

using spuren::Betrag;
using spuren::IV;
typedef float FV __attribute__((vector_size(32)));
typedef double DV __attribute__((vector_size(64)));

[[gnu::always_inline]] inline FV Flt(IV v)
{
    return __builtin_convertvector(v, FV);
}

[[gnu::always_inline]] inline DV Dbl(IV v)
{
    return __builtin_convertvector(v, DV);
}

// Truncating z / n of exact integers (|z| < 2^52); lanes with n = 0 take `sonst`.
[[gnu::always_inline]] inline IV Quotient(DV z, IV n, IV sonst)
{
    const IV q = __builtin_convertvector(z / Dbl(n == 0 ? 1 : n), IV);
    return n == 0 ? sonst : q;
}

// Whether no lane of v is set. The halves are folded in the vector first: two moves out
// instead of four.
[[gnu::always_inline]] inline bool Keine(IV v)
{
    typedef std::int64_t LV __attribute__((vector_size(32)));
    LV w;
    std::memcpy(&w, &v, sizeof w);
    const LV halb = w | __builtin_shufflevector(w, w, 2, 3, 0, 1);
    return (halb[0] | halb[1]) == 0;
}

// A divisor of QuotientKlein formed once for several dividends: the lanes' divisors, their
// magnitudes (1 for 0) and the float reciprocals of those.
struct KleinerTeiler
{
    IV n, m;
    FV kehrwert;
};

[[gnu::always_inline]] inline KleinerTeiler Teiler(IV n)
{
    const IV m = n == 0 ? 1 : Betrag(n);
    return {n, m, 1.0f / Flt(m)};
}

// Truncating z / n as Quotient gives it, for lanes with n = 0 or |z / n| < 2^21: the float
// product of the magnitude with the reciprocal then lies within a half of the exact
// quotient (four roundings of at most 2^-24 each), and the remainder moves its truncation by
// one where it fell on the wrong side of an integer; the sign comes last.
[[gnu::always_inline]] inline IV QuotientKlein(IV z, const KleinerTeiler& t, IV sonst)
{
    const IV az = Betrag(z);
    IV q = __builtin_convertvector(Flt(az) * t.kehrwert, IV);
    const IV r = az - q * t.m;
    // Masks are -1 where set: adding one lowers q by one, subtracting it raises q.
    q += (r < 0) - (r >= t.m);
    q = (z ^ t.n) < 0 ? -q : q;
    return t.n == 0 ? sonst : q;
}

[[gnu::always_inline]] inline IV QuotientKlein(IV z, IV n, IV sonst)
{
    return QuotientKlein(z, Teiler(n), sonst);
}

// Lanes of z outside -2^24 < z <= 2^24 (shifted up by 2^24 - 1 the others stay below 2^25;
// a lane near the int range wraps and shows as outside).
[[gnu::always_inline]] inline IV AusserhalbFloatGanzzahlen(IV z)
{
    return (z + 0xffffff) & ~0x1ffffff;
}

// Truncating z / n as Quotient gives it, for divisors 0 <= n <= 2^24 and |z| <= 2^24; `nf`
// holds the float of max(n, 1). z and n are exact floats there, and the rounded float
// quotient never reaches the next integer: that takes a distance 1 / n within half a unit
// in the last place, at most |z / n| 2^-24, so |z| > 2^24. It truncates exactly: one
// division, no remainder correction.
[[gnu::always_inline]] inline IV QuotientKurz(IV z, IV n, FV nf, IV sonst)
{
    const IV q = __builtin_convertvector(Flt(z) / nf, IV);
    return n == 0 ? sonst : q;
}

// max(n, 1) as float for divisors n >= 0.
[[gnu::always_inline]] inline FV KurzTeiler(IV n)
{
    return Flt(n == 0 ? 1 : n);
}

// Kehrwert per lane. Every entry of the reciprocal table T equals the single-precision
// quotient 1.0f / i (double rounding never differs there), so the lanes divide instead of
// reading eight scattered entries; T[0] = 1.
[[gnu::always_inline]] inline FV Kehrwerte(const float*, IV i)
{
    return i == 0 ? FV{} + 1.0f : 1.0f / Flt(i);
}

// Reciprocal table values T[i] per lane (i at least 0).
[[gnu::always_inline]] inline FV Tabelle(const float* T, IV i)
{
    return Kehrwerte(T, i);
}

[[gnu::always_inline]] inline IV Abschneiden(FV v)
{
    constexpr float grenze = 1073741824.0f;
    const IV i = __builtin_convertvector(v, IV);
    return v >= grenze ? 0x40000000 : (v <= -grenze ? -0x40000000 : i);
}

[[gnu::always_inline]] inline IV Clip(IV v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

[[gnu::always_inline]] inline FV VerhaeltnisMittel(const float* T, IV A, IV Ym, IV Bm, IV wm, IV Yp, IV Bp, IV wp)
{
    return Flt(A) * ((Flt(Ym) * Tabelle(T, Bm)) * Flt(wm) + (Flt(Yp) * Tabelle(T, Bp)) * Flt(wp))
           * Kehrwerte(T, wm + wp);
}

// DiagonalZweiReferenzen::Schaetzung for values 0 .. 65535 (activities stay below 2^30).
[[gnu::always_inline]] inline IV DiagonalZweiReferenzen(const float* T, IV A, IV Bm, IV Bp, IV Ym, IV Yp, int lo,
                                                        int hi, IV& akt)
{
    const IV unten = (A < Bm) & (A < Bp);
    const IV oben = (A >= Bm) & (A > Bp);
    // Ratio transfer on the side A lies beyond (weights swapped below and above); lanes
    // between the references take unit weights there and the linear form.
    const IV aussen = unten | oben;
    const IV wm = unten ? Bp - A : (oben ? A - Bp : 1), wp = unten ? Bm - A : (oben ? A - Bm : 1);
    const IV verhaeltnis = Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, wm, Yp, Bp, wp));
    // The linear form is taken only between the references, where it lies between Ym and Yp;
    // below 2^15 its product fits 32 bits.
    const IV sonst = ((Ym + Yp) >> 1) - Ym;
    const IV linear = Ym + (Keine((A | Bm | Bp | Ym | Yp) >> 15) ? QuotientKlein((A - Bm) * (Yp - Ym), Bp - Bm, sonst)
                                                                 : Quotient(Dbl(A - Bm) * Dbl(Yp - Ym), Bp - Bm, sonst));
    const IV c = Clip(aussen ? verhaeltnis : linear, lo, hi);
    akt = Betrag(Ym + Yp - 2 * c) + Betrag(Yp - Ym);
    return c;
}

// DiagonalAktivitaet for |e| <= 2^30 (the sum saturates at 2^30 as the scalar one does).
[[gnu::always_inline]] inline IV DiagonalAktivitaet(IV e, IV Ym, IV Yp)
{
    const DV v = Dbl(Ym + Yp) - 2.0 * Dbl(e);
    const DV a = (v < 0 ? -v : v) + Dbl(Betrag(Yp - Ym));
    return __builtin_convertvector(a > 1073741824.0 ? 1073741824.0 : a, IV);
}

// DiagonalTabelle::Schaetzung for values 0 .. 65535.
[[gnu::always_inline]] inline IV DiagonalTabelle(const float* T, IV A, IV Bm, IV Bp, IV Ym, IV Yp, int lo, int hi,
                                                 IV& akt)
{
    const IV kl = Bm < Bp ? Bm : Bp, gr = Bm < Bp ? Bp : Bm;
    const IV unten = A < kl, oben = (A > gr) & (kl != 0);
    const IV wm = unten ? Bp - A : (oben ? A - Bp : 1), wp = unten ? Bm - A : (oben ? A - Bm : 1);
    const IV verhaeltnis = Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, wm, Yp, Bp, wp));
    const IV mitte = (Ym + Yp) >> 1;
    const IV linear = Ym + Quotient(Dbl(Yp - Ym) * Dbl(A - Bm), Bp - Bm, mitte - Ym);
    const IV e = unten | oben ? verhaeltnis : (A <= gr ? linear : mitte);
    akt = DiagonalAktivitaet(e, Ym, Yp);
    return Clip(e, lo, hi);
}

// The lane form of a scalar diagonal estimator, where there is one.
template <class Diag>
struct Diagonale
{
    static constexpr bool kVorhanden = false;
};

template <>
struct Diagonale<dkerne::DiagonalZweiReferenzen>
{
    static constexpr bool kVorhanden = true;
    [[gnu::always_inline]] static IV Schaetzung(const float* T, IV A, IV Bm, IV Bp, IV Ym, IV Yp, int lo, int hi, IV& akt)
    {
        return DiagonalZweiReferenzen(T, A, Bm, Bp, Ym, Yp, lo, hi, akt);
    }
};

template <>
struct Diagonale<dkerne::DiagonalTabelle>
{
    static constexpr bool kVorhanden = true;
    [[gnu::always_inline]] static IV Schaetzung(const float* T, IV A, IV Bm, IV Bp, IV Ym, IV Yp, int lo, int hi, IV& akt)
    {
        return DiagonalTabelle(T, A, Bm, Bp, Ym, Yp, lo, hi, akt);
    }
};

// Whether a mixing of the two diagonals is Kombination (by specialisation: comparing the
// pointers is no constant expression under the sanitizers).
template <Kombinierer Mischen>
constexpr bool kIstKombination = false;
template <>
constexpr bool kIstKombination<dkerne::Kombination> = true;

[[gnu::always_inline]] inline IV Kombination(const float* T, IV e1, IV a1, IV e2, IV a2)
{
    const IV summe = a1 + a2;
    const FV z = Flt(e2) * Flt(a1) + Flt(e1) * Flt(a2);
    return summe < 1 ? spuren::Halb(e1 + e2) : Abschneiden(z * Kehrwerte(T, summe < 1 ? 1 : summe));
}

// Anteil(x[k], summe) for 0 <= x[k] <= 65535, k < E: the shares of one sum.
template <int E>
[[gnu::always_inline]] inline void Anteile(const IV* x, IV summe, IV* anteil)
{
    const IV n = summe > 0 ? summe : 0;
    // The scaled share stays below 2^15 wherever the share is part of the sum.
    IV groesser{};
    for (int k = 0; k < E; ++k)
        groesser |= x[k] > n;
    if (Keine((n != 0) & groesser)) {
        const KleinerTeiler t = Teiler(n);
        for (int k = 0; k < E; ++k)
            anteil[k] = QuotientKlein(kAnteilSkala * x[k], t, IV{});
        return;
    }
    for (int k = 0; k < E; ++k)
        anteil[k] = Quotient(Dbl(kAnteilSkala * x[k]), n, IV{});
}

// KreuzGleitkomma at h, h + 2, ..., h + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV KreuzGleitkomma(const px* H, idx h, const px* G, idx g, idx N)
{
    using spuren::Gerade;
    const IV G0 = Gerade(G + g);
    const FV du = Flt(Betrag(G0 - Gerade(G + g - N))), dd = Flt(Betrag(G0 - Gerade(G + g + N)));
    const FV dl = Flt(Betrag(G0 - Gerade(G + g - 1))), dr = Flt(Betrag(G0 - Gerade(G + g + 1)));
    const IV Hu = Gerade(H + h - N), Hd = Gerade(H + h + N), Hl = Gerade(H + h - 1), Hr = Gerade(H + h + 1);
    const FV hu = Flt(Hu), hd = Flt(Hd), hl = Flt(Hl), hr = Flt(Hr);
    auto gewichtet = [](FV w1, FV x1, FV w2, FV x2) __attribute__((always_inline)) {
        const FV n = w1 + w2;
        const FV q = (w1 * x1 + w2 * x2) / (n != 0.0f ? n : 1.0f);
        return n != 0.0f ? q : (x1 + x2) / 2.0f;
    };
    auto betrag = [](FV v) __attribute__((always_inline)) { return v < 0.0f ? -v : v; };
    const FV hv = gewichtet(du, hd, dd, hu);
    const FV hh = gewichtet(dl, hr, dr, hl);
    const FV aH = betrag(hl + hr - 2.0f * hh) + betrag(hr - hl)
                  + Flt(Betrag(Hl - Gerade(H + h - 3)) + Betrag(Gerade(H + h + 3) - Hr)) * 0.25f;
    const FV aV = betrag(hu + hd - 2.0f * hv) + betrag(hu - hd)
                  + Flt(Betrag(Hd - Gerade(H + h + 3 * N)) + Betrag(Gerade(H + h - 3 * N) - Hu)) * 0.25f;
    const FV n = aH + aV;
    const FV r = (aV * hh + aH * hv) / (n != 0.0f ? n : 1.0f);
    return Abschneiden(n != 0.0f ? r : (hh + hv) / 2.0f);
}

// WertAnpassungAnGruen at x, x + 2, ..., x + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV WertAnpassungAnGruen(const float* T, const px* S, idx x, idx s, const px* G, idx g,
                                                      idx t, int lo, int hi)
{
    using spuren::Gerade;
    const IV Sm = Gerade(S + x - s), Sp = Gerade(S + x + s);
    const IV Gm = Gerade(G + g - t), Gp = Gerade(G + g + t), G0 = Gerade(G + g);
    const FV eins = FV{} + 1.0f;
    const FV rm = Sm != 0 ? Flt(Gm) * Tabelle(T, Sm) : eins;
    const FV rp = Sp != 0 ? Flt(Gp) * Tabelle(T, Sp) : eins;
    const IV dm = Betrag(G0 - Gm), dp = Betrag(G0 - Gp);
    const FV r = dm + dp < 1 ? (rm + rp) / 2.0f : (Flt(dm) * rp + Flt(dp) * rm) * Tabelle(T, dm + dp);
    return Clip(Abschneiden(Flt(Gerade(S + x)) * r), lo, hi);
}

// (w1 x1 + w2 x2) / (w1 + w2) truncated, or `sonst` where w1 + w2 = 0 (all exact below 2^52).
[[gnu::always_inline]] inline IV Gewichtet(IV w1, IV x1, IV w2, IV x2, IV sonst)
{
    return Quotient(Dbl(w1) * Dbl(x1) + Dbl(w2) * Dbl(x2), w1 + w2, sonst);
}

// KreuzGanzzahlEinfach at h, h + 2, ..., h + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV KreuzGanzzahlEinfach(const px* H, idx h, const px* G, idx g, idx N)
{
    using spuren::Gerade;
    const IV G0 = Gerade(G + g), Gl = Gerade(G + g - 1), Gr = Gerade(G + g + 1);
    const IV Gu = Gerade(G + g - N), Gd = Gerade(G + g + N);
    const IV Hl = Gerade(H + h - 1), Hr = Gerade(H + h + 1), Hu = Gerade(H + h - N), Hd = Gerade(H + h + N);
    const IV du = Betrag(G0 - Gu), dd = Betrag(G0 - Gd), dl = Betrag(G0 - Gl), dr = Betrag(G0 - Gr);
    const IV hv = Gewichtet(dd, Hu, du, Hd, (Hu + Hd) >> 1);
    const IV hh = Gewichtet(dl, Hr, dr, Hl, (Hl + Hr) >> 1);
    const IV aH = Betrag(Gl + Gr - 2 * G0) + Betrag(Gr - Gl);
    const IV aV = Betrag(Gu + Gd - 2 * G0) + Betrag(Gu - Gd);
    return Gewichtet(aH, hv, aV, hh, (hh + hv) >> 1);
}

// KreuzGanzzahl at h, h + 2, ..., h + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV KreuzGanzzahl(const px* H, idx h, const px* G, idx g, idx N)
{
    using spuren::Gerade;
    const IV G0 = Gerade(G + g);
    const IV du = Betrag(G0 - Gerade(G + g - N)), dd = Betrag(G0 - Gerade(G + g + N));
    const IV dl = Betrag(G0 - Gerade(G + g - 1)), dr = Betrag(G0 - Gerade(G + g + 1));
    const IV hu = Gerade(H + h - N), hd = Gerade(H + h + N), hl = Gerade(H + h - 1), hr = Gerade(H + h + 1);
    const IV hv = Gewichtet(du, hd, dd, hu, (hd + hu) >> 1);
    const IV hh = Gewichtet(dl, hr, dr, hl, (hr + hl) >> 1);
    const IV aH = Betrag(hl + hr - 2 * hh) + Betrag(hr - hl)
                  + ((Betrag(hl - Gerade(H + h - 3)) + Betrag(Gerade(H + h + 3) - hr)) >> 2);
    const IV aV = Betrag(hu + hd - 2 * hv) + Betrag(hu - hd)
                  + ((Betrag(hd - Gerade(H + h + 3 * N)) + Betrag(Gerade(H + h - 3 * N) - hu)) >> 2);
    return Gewichtet(aV, hh, aH, hv, (hh + hv) >> 1);
}

// A hue interpolation at the green positions in both forms.
template <int (*Skalar)(const px*, idx, const px*, idx, idx), IV (*Spur)(const px*, idx, const px*, idx, idx)>
struct KreuzKern
{
    static constexpr auto kSkalar = Skalar;
    static constexpr auto kSpur = Spur;
};

// FarbAusFarbton for eight positions (all values 0 .. 65535, grenze below 2^17).
[[gnu::always_inline]] inline void FarbAusFarbton(IV& rot, IV gruen, IV& blau, int grenze, int lo, int hi)
{
    const IV a = rot, b = blau, g = gruen;
    const IV unter = a + b < kAnteilSkala;
    IV summe = unter ? Quotient(Dbl(kAnteilSkala * g), unter ? kAnteilSkala - a - b : 1, IV{}) : 3 * g;
    summe = summe > g + grenze ? g + grenze : summe;
    auto farbe = [&](IV x) __attribute__((always_inline)) {
        const IV v = Quotient(Dbl(summe) * Dbl(x), IV{} + kAnteilSkala, IV{});
        return v < lo ? lo : (v > hi ? hi : v);
    };
    rot = farbe(a);
    blau = farbe(b);
}

[[gnu::always_inline]] inline IV AusserhalbAbstand(IV a, IV b, IV v)
{
    const IV kl = a < b ? a : b, gr = a < b ? b : a;
    return v < kl ? kl - v : (v > gr ? v - gr : 0);
}

[[gnu::always_inline]] inline IV DiagonalFarbtonInterpolation(IV Hm, IV Hp, IV G0, IV Gm, IV Gp)
{
    const IV dm = Betrag(G0 - Gm), dp = Betrag(G0 - Gp);
    return Quotient(Dbl(dp) * Dbl(Hm) + Dbl(dm) * Dbl(Hp), dm + dp, (Hm + Hp) >> 1);
}

// AusreisserMarkierung with threshold 0 at h, h + 2, ..., h + 14 (green at g, g + 2, ...).
[[gnu::always_inline]] inline IV AusreisserMarkierung(const px* H, idx h, const px* G, idx g, idx N)
{
    using spuren::Gerade;
    const IV H0 = Gerade(H + h), G0 = Gerade(G + g);
    const IV Hm1 = Gerade(H + h - (N - 1)), Hp1 = Gerade(H + h + (N - 1));
    const IV Hm2 = Gerade(H + h - (N + 1)), Hp2 = Gerade(H + h + (N + 1));
    const IV o1 = AusserhalbAbstand(Hm1, Hp1, H0), o2 = AusserhalbAbstand(Hm2, Hp2, H0);
    const IV i1 = DiagonalFarbtonInterpolation(Hm1, Hp1, G0, Gerade(G + g - (N - 1)), Gerade(G + g + (N - 1)));
    const IV i2 = DiagonalFarbtonInterpolation(Hm2, Hp2, G0, Gerade(G + g - (N + 1)), Gerade(G + g + (N + 1)));
    const IV m1 = o1 > 0, m2 = o2 > 0;
    const IV beide = Quotient(Dbl(i1) * Dbl(o1) + Dbl(i2) * Dbl(o2), m1 & m2 ? o1 + o2 : 0, IV{})
                     + (o2 > o1 ? kFlagge : 0);
    return m1 & m2 ? beide : (m1 ? i1 : (m2 ? i2 + kFlagge : 0));
}

// AusreisserKorrektur where the marking is set; returns the hue (old one elsewhere).
[[gnu::always_inline]] inline IV AusreisserKorrektur(const px* M, idx c, IV H0, idx N)
{
    using spuren::Gerade;
    const IV m = Gerade(M + c);
    const IV zweite = m >= kFlagge;
    const IV v = zweite ? m - kFlagge : m;
    const IV n = zweite ? Gerade(M + c - (N + 1)) + Gerade(M + c + (N + 1))
                        : Gerade(M + c - (N - 1)) + Gerade(M + c + (N - 1));
    const IV neu = n != 0 ? (3 * v + H0) / 4 : v;
    return m != 0 ? neu : H0;
}

// FarbtonAuswahl for shares 0 .. 0x7fff.
[[gnu::always_inline]] inline void FarbtonAuswahl(const IV h[2], const IV v[2], IV& rot, IV& blau)
{
    const IV dH = Betrag(h[0] - h[1]), dV = Betrag(v[0] - v[1]);
    const IV n = dH + dV < 1 ? 0 : dH + dV;
    rot = Quotient(Dbl(h[0]) * Dbl(dV) + Dbl(v[0]) * Dbl(dH), n, h[0]);
    blau = Quotient(Dbl(h[1]) * Dbl(dV) + Dbl(v[1]) * Dbl(dH), n, h[1]);
}

// VerhaeltnisSchaetzung at q, q + 2, ..., q + 14 along step s.
[[gnu::always_inline]] inline FV VerhaeltnisSchaetzung(const px* V, idx q, idx s)
{
    using spuren::Gerade;
    const IV X0 = Gerade(V + q) + 128, Xm = Gerade(V + q - 2 * s) + 128, Xp = Gerade(V + q + 2 * s) + 128;
    const IV Gm = Gerade(V + q - s) + 128, Gp = Gerade(V + q + s) + 128;
    const FV g1 = Flt(Gm + Gp), x1 = Flt(2 * X0);
    const FV g2 = Flt(2 * Gm), x2 = Flt(Xm + X0);
    const FV g3 = Flt(2 * Gp), x3 = Flt(Xp + X0);
    const FV sgx = 2.0f * g1 * x1 + g2 * x2 + g3 * x3;
    const FV sxx = 2.0f * x1 * x1 + x2 * x2 + x3 * x3;
    const FV sgg = 2.0f * g1 * g1 + g2 * g2 + g3 * g3;
    const FV x0 = Flt(X0);
    const IV dX = Betrag(X0 - Xm), dXp = Betrag(X0 - Xp);
    const IV gruenVariiert = (dX > dXp ? dX : dXp) < Betrag(Gp - Gm);
    return gruenVariiert ? x0 * (sgx / sxx) : x0 * (sgg / sgx);
}

[[gnu::always_inline]] inline IV GruenSchaetzung(const px* V, idx q, idx s, int lo, int hi)
{
    return Clip(__builtin_convertvector(VerhaeltnisSchaetzung(V, q, s), IV) - 128, lo, hi);
}

[[gnu::always_inline]] inline IV GruenNachschaetzung(const px* V, idx q, idx s, int lo, int hi, IV& aktivitaet)
{
    using spuren::Gerade;
    const IV e = __builtin_convertvector(VerhaeltnisSchaetzung(V, q, s), IV) - 128;
    aktivitaet = Betrag(Gerade(V + q) - e) + Betrag(Gerade(V + q + s) - Gerade(V + q - s));
    return Clip(e, lo, hi);
}

[[gnu::always_inline]] inline IV RichtungsAktivitaet(const px* V, idx q, idx s)
{
    using spuren::Gerade;
    const IV m = Gerade(V + q - s), p = Gerade(V + q + s);
    return Betrag(p - m) + Betrag(m + p - 2 * Gerade(V + q));
}

[[gnu::always_inline]] inline IV GruenWichtung(const float* T, const px* W0, const px* R, const px* B, idx x, idx N)
{
    using spuren::Gerade;
    const IV aH = RichtungsAktivitaet(R, x, 2) + RichtungsAktivitaet(B, x, 2);
    const IV aV = RichtungsAktivitaet(R, x + 1, 2 * N) + RichtungsAktivitaet(B, x + 1, 2 * N);
    return Kombination(T, Gerade(W0 + x + 1), aV, Gerade(W0 + x), aH);
}

} // namespace spur
} // namespace dkerne
