#pragma once
// Pixel kernels of the D demosaicing line. Values are passed in, positions as plane pointer
// plus index; "float" kernels work in single precision and truncate to int. Integer
// products that can leave 32 bits with 16-bit data are formed in 64 bits (same results
// wherever 32 bits suffice).

#include "core/kehrwerttabelle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace dkerne {

using px = std::uint16_t;
using idx = std::ptrdiff_t;

constexpr int kAnteilSkala = 0x7fff;
constexpr int kFlagge = 0x8000;

inline int Clip(std::int64_t v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

// Float to int by truncation, saturated so that extreme activities stay representable.
inline int Abschneiden(float v)
{
    constexpr float grenze = 1073741824.0f;
    return v >= grenze ? 0x40000000 : (v <= -grenze ? -0x40000000 : static_cast<int>(v));
}

// z / n truncated toward zero, for |z| below 2^52 and n > 0: the double quotient lies closer
// to the true one than 1 / n, so truncating it gives the integer result (and divides faster).
inline std::int64_t Division(std::int64_t z, std::int64_t n)
{
    return static_cast<std::int64_t>(static_cast<double>(z) / static_cast<double>(n));
}

inline int Saettigen(std::int64_t v)
{
    return v > 0x40000000 ? 0x40000000 : (v < -0x40000000 ? -0x40000000 : static_cast<int>(v));
}

// Ratio fit of green and colour along step s around q (all values + 128): fit green = k x
// colour where the colour varies less than green, else colour = k x green. Returns E.
inline float VerhaeltnisSchaetzung(const px* V, idx q, idx s)
{
    const int X0 = V[q] + 128, Xm = V[q - 2 * s] + 128, Xp = V[q + 2 * s] + 128;
    const int Gm = V[q - s] + 128, Gp = V[q + s] + 128;
    const float g1 = static_cast<float>(Gm + Gp), x1 = static_cast<float>(2 * X0);
    const float g2 = static_cast<float>(2 * Gm), x2 = static_cast<float>(Xm + X0);
    const float g3 = static_cast<float>(2 * Gp), x3 = static_cast<float>(Xp + X0);
    const float sgx = 2.0f * g1 * x1 + g2 * x2 + g3 * x3;
    const float sxx = 2.0f * x1 * x1 + x2 * x2 + x3 * x3;
    const float sgg = 2.0f * g1 * g1 + g2 * g2 + g3 * g3;
    const float x0 = static_cast<float>(X0);
    if (std::max(std::abs(X0 - Xm), std::abs(X0 - Xp)) < std::abs(Gp - Gm))
        return x0 * (sgx / sxx);
    return x0 * (sgg / sgx);
}

inline int GruenSchaetzung(const px* V, idx q, idx s, int lo, int hi)
{
    return Clip(static_cast<int>(VerhaeltnisSchaetzung(V, q, s)) - 128, lo, hi);
}

// Re-estimation on a green image: the same fit, with its activity.
inline int GruenNachschaetzung(const px* V, idx q, idx s, int lo, int hi, int& aktivitaet)
{
    const int e = static_cast<int>(VerhaeltnisSchaetzung(V, q, s)) - 128;
    aktivitaet = std::abs(V[q] - e) + std::abs(V[q + s] - V[q - s]);
    return Clip(e, lo, hi);
}

// Two estimates weighted by each other's activity: (e2 a1 + e1 a2) / (a1 + a2), or the mean.
inline int Kombination(const float* T, int e1, int a1, int e2, int a2)
{
    const std::int64_t summe = static_cast<std::int64_t>(a1) + a2;
    if (summe < 1)
        return (e1 + e2) / 2;
    const float z = static_cast<float>(e2) * static_cast<float>(a1) + static_cast<float>(e1) * static_cast<float>(a2);
    return Abschneiden(z * Kehrwert(T, summe));
}

// Ratio transfer of two sides, weighted wm and wp: A (Ym/Bm wm + Yp/Bp wp) / (wm + wp).
inline float VerhaeltnisMittel(const float* T, int A, int Ym, int Bm, int wm, int Yp, int Bp, int wp)
{
    return static_cast<float>(A)
           * ((static_cast<float>(Ym) * T[Bm]) * static_cast<float>(wm)
              + (static_cast<float>(Yp) * T[Bp]) * static_cast<float>(wp))
           * Kehrwert(T, static_cast<std::int64_t>(wm) + wp);
}

inline int DiagonalAktivitaet(std::int64_t e, int Ym, int Yp)
{
    return Saettigen(std::llabs(Ym + Yp - 2 * e) + std::abs(Yp - Ym));
}

// Estimate of the colour Y from one diagonal pair (reference A between Bm and Bp), in the
// three arithmetic forms of the line.
struct DiagonalGleitkomma
{
    static int Schaetzung(const float*, int A, int Bm, int Bp, int Ym, int Yp, int lo, int hi, int& akt)
    {
        const float a = static_cast<float>(A);
        const float em = Bm > 0 ? static_cast<float>(Ym - Bm) / static_cast<float>(Bm) : 0.0f;
        const float ep = Bp > 0 ? static_cast<float>(Yp - Bp) / static_cast<float>(Bp) : 0.0f;
        float e;
        if (Bm == Bp) {
            e = Bm > 0 ? a + a * (em + ep) / 2.0f : static_cast<float>(Ym + Yp) / 2.0f;
        } else if (A >= std::min(Bm, Bp) && A <= std::max(Bm, Bp)) {
            e = static_cast<float>(Ym)
                + static_cast<float>(A - Bm) / static_cast<float>(Bp - Bm) * static_cast<float>(Yp - Ym);
        } else if (Bm > 0 && Bp > 0) {
            const float dm = static_cast<float>(std::abs(A - Bm)), dp = static_cast<float>(std::abs(A - Bp));
            e = a + a * (dm * ep + dp * em) / (dm + dp);
        } else if (Bm > 0) {
            e = a + a * em;
        } else if (Bp > 0) {
            e = a + a * ep;
        } else {
            e = 0.0f;
        }
        const float y = static_cast<float>(Ym), yp = static_cast<float>(Yp);
        akt = Saettigen(static_cast<std::int64_t>(Abschneiden(std::fabs(y + yp - 2.0f * e)))
                        + Abschneiden(std::fabs(yp - y)));
        return Clip(Abschneiden(e), lo, hi);
    }
};

struct DiagonalGanzzahl
{
    static int Schaetzung(const float*, int A, int Bm, int Bp, int Ym, int Yp, int lo, int hi, int& akt)
    {
        const std::int64_t a = A;
        const std::int64_t em = Bm ? static_cast<std::int64_t>(Ym - Bm) * a / Bm : 0;
        const std::int64_t ep = Bp ? static_cast<std::int64_t>(Yp - Bp) * a / Bp : 0;
        const std::int64_t dm = std::abs(A - Bm), dp = std::abs(A - Bp);
        auto gemischt = [&] { return dm + dp ? a + (dp * em + dm * ep) / (dm + dp) : a + (em + ep) / 2; };
        const int kl = std::min(Bm, Bp), gr = std::max(Bm, Bp);
        std::int64_t e;
        if (A < kl)
            e = Bm == Bp ? a + em : gemischt();
        else if (A <= gr)
            e = Bm != Bp ? Ym + static_cast<std::int64_t>(Yp - Ym) * (A - Bm) / (Bp - Bm)
                         : (Bm ? a + (ep + em) / 2 : (Ym + Yp) >> 1);
        else if (Bm < Bp)
            e = Bm == 0 ? a + ep : gemischt();
        else if (Bm == Bp)
            e = Bm ? a + em : (Ym + Yp) >> 1;
        else
            e = Bp == 0 ? a + em : gemischt();
        akt = DiagonalAktivitaet(e, Ym, Yp);
        return Clip(e, lo, hi);
    }
};

struct DiagonalTabelle
{
    static int Schaetzung(const float* T, int A, int Bm, int Bp, int Ym, int Yp, int lo, int hi, int& akt)
    {
        const int kl = std::min(Bm, Bp), gr = std::max(Bm, Bp);
        std::int64_t e;
        if (A < kl)
            e = Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, Bp - A, Yp, Bp, Bm - A));
        else if (A <= gr)
            e = Bm != Bp ? Ym + static_cast<std::int64_t>(Yp - Ym) * (A - Bm) / (Bp - Bm) : (Ym + Yp) >> 1;
        else
            e = kl ? Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, A - Bp, Yp, Bp, A - Bm)) : (Ym + Yp) >> 1;
        akt = DiagonalAktivitaet(e, Ym, Yp);
        return Clip(e, lo, hi);
    }
};

// One diagonal against one of two reference planes (the horizontal or the vertical green
// estimates), or of one reference plane against one of two sample planes: ratio transfer
// outside the references, linear between them; activity from the clipped estimate.
struct DiagonalZweiReferenzen
{
    static int Schaetzung(const float* T, int A, int Bm, int Bp, int Ym, int Yp, int lo, int hi, int& akt)
    {
        std::int64_t e;
        if (A < Bm && A < Bp)
            e = Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, Bp - A, Yp, Bp, Bm - A));
        else if (A >= Bm && A > Bp)
            e = Abschneiden(VerhaeltnisMittel(T, A, Ym, Bm, A - Bp, Yp, Bp, A - Bm));
        else
            e = Bp == Bm ? (Ym + Yp) >> 1 : Ym + static_cast<std::int64_t>(A - Bm) * (Yp - Ym) / (Bp - Bm);
        const int c = Clip(e, lo, hi);
        akt = DiagonalAktivitaet(c, Ym, Yp);
        return c;
    }
};

// Both diagonals of a reference position r (plane step N) and a sample position y (its own
// diagonal steps j1, j2), each weighted by the other's activity.
// The same with both activities halved and an integer division (D015's unused share and
// hue operations).
inline int KombinationHalb(const float*, int e1, int a1, int e2, int a2)
{
    a1 >>= 1;
    a2 >>= 1;
    if (a1 + a2 < 1)
        return (e1 + e2) / 2;
    return static_cast<int>((static_cast<std::int64_t>(e2) * a1 + static_cast<std::int64_t>(e1) * a2) / (a1 + a2));
}

using Kombinierer = int (*)(const float*, int, int, int, int);

template <class Diag, Kombinierer Mischen = Kombination>
inline int DiagonalMittelung(const float* T, const px* ref, idx r, idx N, const px* smp, idx y, idx j1, idx j2,
                             int lo, int hi)
{
    int a1, a2;
    const int e1 = Diag::Schaetzung(T, ref[r], ref[r - (N - 1)], ref[r + (N - 1)], smp[y - j1], smp[y + j1], lo, hi, a1);
    const int e2 = Diag::Schaetzung(T, ref[r], ref[r - (N + 1)], ref[r + (N + 1)], smp[y - j2], smp[y + j2], lo, hi, a2);
    return Mischen(T, e1, a1, e2, a2);
}

// Share of x in the sum x + y + z, scaled to 0x7fff (0 for a sum that is not positive).
inline int Anteil(int x, int summe)
{
    return summe > 0 ? kAnteilSkala * x / summe : 0;
}

// Green from the two directional estimates at x and x + 1, weighted by the calm of the
// horizontal and vertical shares (R, B) around x.
// First plus second difference along a step.
inline int RichtungsAktivitaet(const px* V, idx q, idx s)
{
    return std::abs(V[q + s] - V[q - s]) + std::abs(V[q - s] + V[q + s] - 2 * V[q]);
}

inline int AktivitaetZweiEbenen(const px* a, idx qa, const px* b, idx qb, idx s)
{
    return RichtungsAktivitaet(a, qa, s) + RichtungsAktivitaet(b, qb, s);
}

inline int GruenWichtung(const float* T, const px* W0, const px* R, const px* B, idx x, idx N)
{
    const int aH = AktivitaetZweiEbenen(R, x, B, x, 2);
    const int aV = AktivitaetZweiEbenen(R, x + 1, B, x + 1, 2 * N);
    return Kombination(T, W0[x + 1], aV, W0[x], aH);
}

// Kernels of the interface that no run calls.

// The green weighting that also mixes the two shares (horizontal at x, vertical at x + 1)
// with the same weights, in float with 1 / (aH + aV).
inline void GruenUndAnteilWichtung(const px* W0, const px* W1, const px* W2, px* G, px* R, px* B, idx x, idx N)
{
    const int aH = AktivitaetZweiEbenen(W1, x, W2, x, 2);
    const int aV = AktivitaetZweiEbenen(W1, x + 1, W2, x + 1, 2 * N);
    auto mische = [&](const px* W) {
        if (aH + aV == 0)
            return static_cast<px>((W[x] + W[x + 1]) / 2);
        const float k = 1.0f / static_cast<float>(aH + aV);
        return static_cast<px>(Abschneiden((static_cast<float>(W[x]) * static_cast<float>(aV)
                                            + static_cast<float>(W[x + 1]) * static_cast<float>(aH)) * k));
    };
    G[x] = mische(W0);
    R[x] = mische(W1);
    B[x] = mische(W2);
}

// In-place mean of the four cross neighbours, each direction weighted by the other's calm.
inline void KreuzMittelung(px* V, idx q, idx N)
{
    const int dV = std::abs(V[q - N] - V[q + N]), dH = std::abs(V[q + 1] - V[q - 1]);
    const int mV = (V[q - N] + V[q + N]) >> 1, mH = (V[q - 1] + V[q + 1]) >> 1;
    V[q] = static_cast<px>(dV + dH < 1 ? (mV + mH) >> 1 : (mV * dH + mH * dV) / (dH + dV));
}

// Ratio rules of the diagonal estimate for every position of A (no linear case); the
// activity is the spread of the two relative differences.
inline int DiagonalSchaetzungVerhaeltnis(int A, int Bm, int Bp, int Ym, int Yp, int lo, int hi, int& akt)
{
    const float a = static_cast<float>(A);
    const float em = Bm > 0 ? static_cast<float>(Ym - Bm) / static_cast<float>(Bm) : 0.0f;
    const float ep = Bp > 0 ? static_cast<float>(Yp - Bp) / static_cast<float>(Bp) : 0.0f;
    float e;
    if (Bm > 0 && Bp > 0 && Bm != Bp) {
        const float dm = static_cast<float>(std::abs(A - Bm)), dp = static_cast<float>(std::abs(A - Bp));
        e = a + a * (dm * ep + dp * em) / (dm + dp);
    } else if (Bm > 0 && Bp > 0) {
        e = a + a * (em + ep) / 2.0f;
    } else if (Bm > 0) {
        e = a + a * em;
    } else if (Bp > 0) {
        e = a + a * ep;
    } else {
        e = static_cast<float>(Ym + Yp) / 2.0f;
    }
    akt = Abschneiden(std::fabs(ep - em));
    return Clip(Abschneiden(e), lo, hi);
}

// A sample scaled by how green changed at its two neighbours along the step.
inline int WertAnpassungAnGruen(const float* T, const px* S, idx x, idx s, const px* G, idx g, idx t, int lo, int hi)
{
    const int Sm = S[x - s], Sp = S[x + s], Gm = G[g - t], Gp = G[g + t], G0 = G[g];
    const float rm = Sm ? static_cast<float>(Gm) * T[Sm] : 1.0f;
    const float rp = Sp ? static_cast<float>(Gp) * T[Sp] : 1.0f;
    const int dm = std::abs(G0 - Gm), dp = std::abs(G0 - Gp);
    const float r = dm + dp < 1 ? (rm + rp) / 2.0f
                                : (static_cast<float>(dm) * rp + static_cast<float>(dp) * rm) * T[dm + dp];
    return Clip(Abschneiden(static_cast<float>(S[x]) * r), lo, hi);
}

// The hue pair whose shares lie closer together weighs more.
inline void FarbtonAuswahl(const int h[4], const int v[4], px& rot, px& blau)
{
    // h, v: red share, blue share of the horizontal and the vertical candidate.
    const int dH = std::abs(h[0] - h[1]), dV = std::abs(v[0] - v[1]);
    if (dH + dV < 1) {
        rot = static_cast<px>(h[0]);
        blau = static_cast<px>(h[1]);
        return;
    }
    rot = static_cast<px>((static_cast<std::int64_t>(h[0]) * dV + static_cast<std::int64_t>(v[0]) * dH) / (dH + dV));
    blau = static_cast<px>((static_cast<std::int64_t>(h[1]) * dV + static_cast<std::int64_t>(v[1]) * dH) / (dH + dV));
}

inline int AusserhalbAbstand(const px* V, idx q, idx s)
{
    const int a = V[q - s], b = V[q + s], v = V[q];
    const int kl = std::min(a, b), gr = std::max(a, b);
    return v < kl ? kl - v : (v > gr ? v - gr : 0);
}

// The weighted sum is formed in 64 bits: with 16-bit data it can pass 2^31.
inline int DiagonalFarbtonInterpolation(const px* H, idx h, const px* G, idx g, idx d)
{
    const std::int64_t dm = std::abs(G[g] - G[g - d]), dp = std::abs(G[g] - G[g + d]);
    if (dm + dp == 0)
        return (H[h - d] + H[h + d]) >> 1;
    return static_cast<int>((dp * H[h - d] + dm * H[h + d]) / (dm + dp));
}

// Marking of an outlier hue: 0, or the replacement value, + 0x8000 where the second
// diagonal dominates. Threshold 0 marks every value outside its diagonal ranges.
inline int AusreisserMarkierung(const px* H, idx h, const px* G, idx g, idx N, int schwelle, bool& markiert)
{
    const idx d1 = N - 1, d2 = N + 1;
    const int o1 = AusserhalbAbstand(H, h, d1), o2 = AusserhalbAbstand(H, h, d2);
    const bool m1 = o1 > schwelle, m2 = o2 > schwelle;
    markiert = m1 || m2;
    if (m1 && m2) {
        const int i1 = DiagonalFarbtonInterpolation(H, h, G, g, d1);
        const int i2 = DiagonalFarbtonInterpolation(H, h, G, g, d2);
        const int v = static_cast<int>((static_cast<std::int64_t>(i1) * o1 + static_cast<std::int64_t>(i2) * o2) / (o1 + o2));
        return v + (o2 > o1 ? kFlagge : 0);
    }
    if (m1)
        return DiagonalFarbtonInterpolation(H, h, G, g, d1);
    if (m2)
        return DiagonalFarbtonInterpolation(H, h, G, g, d2) + kFlagge;
    return 0;
}

// Applies a marking m (non-zero) at c of the marking plane M to the hue at h: blended with
// the old value where the markings along the dominating diagonal are set too.
inline void AusreisserKorrektur(const px* M, idx c, px* H, idx h, idx N)
{
    const int m = M[c];
    int v, n;
    if (m >= kFlagge) {
        v = m - kFlagge;
        n = M[c - (N + 1)] + M[c + (N + 1)];
    } else {
        v = m;
        n = M[c - (N - 1)] + M[c + (N - 1)];
    }
    if (n != 0)
        v = (3 * v + H[h]) / 4;
    H[h] = static_cast<px>(v);
}

// Hue at a green position from its four neighbours, integer form of the first line.
inline int KreuzGanzzahlEinfach(const px* H, idx h, const px* G, idx g, idx N)
{
    const std::int64_t G0 = G[g], Gl = G[g - 1], Gr = G[g + 1], Gu = G[g - N], Gd = G[g + N];
    const std::int64_t Hl = H[h - 1], Hr = H[h + 1], Hu = H[h - N], Hd = H[h + N];
    const std::int64_t du = std::llabs(G0 - Gu), dd = std::llabs(G0 - Gd);
    const std::int64_t hv = du + dd < 1 ? (Hu + Hd) >> 1 : (dd * Hu + du * Hd) / (du + dd);
    const std::int64_t dl = std::llabs(G0 - Gl), dr = std::llabs(G0 - Gr);
    const std::int64_t hh = dl + dr < 1 ? (Hl + Hr) >> 1 : (dl * Hr + dr * Hl) / (dl + dr);
    const std::int64_t aH = std::llabs(Gl + Gr - 2 * G0) + std::llabs(Gr - Gl);
    const std::int64_t aV = std::llabs(Gu + Gd - 2 * G0) + std::llabs(Gu - Gd);
    return static_cast<int>(aH + aV < 1 ? (hh + hv) / 2 : (aH * hv + aV * hh) / (aH + aV));
}

// Hue at a green position with the hue plane's own activities (three-pixel terms at 0.25).
inline int KreuzGleitkomma(const px* H, idx h, const px* G, idx g, idx N)
{
    const int G0 = G[g];
    const float du = static_cast<float>(std::abs(G0 - G[g - N])), dd = static_cast<float>(std::abs(G0 - G[g + N]));
    const float dl = static_cast<float>(std::abs(G0 - G[g - 1])), dr = static_cast<float>(std::abs(G0 - G[g + 1]));
    const float hu = H[h - N], hd = H[h + N], hl = H[h - 1], hr = H[h + 1];
    const float hv = du + dd != 0.0f ? (du * hd + dd * hu) / (du + dd) : (hd + hu) / 2.0f;
    const float hh = dl + dr != 0.0f ? (dl * hr + dr * hl) / (dl + dr) : (hr + hl) / 2.0f;
    const float aH = std::fabs(hl + hr - 2.0f * hh) + std::fabs(hr - hl)
                     + static_cast<float>(std::abs(H[h - 1] - H[h - 3]) + std::abs(H[h + 3] - H[h + 1])) * 0.25f;
    const float aV = std::fabs(hu + hd - 2.0f * hv) + std::fabs(hu - hd)
                     + static_cast<float>(std::abs(H[h + N] - H[h + 3 * N]) + std::abs(H[h - 3 * N] - H[h - N])) * 0.25f;
    const float r = aH + aV != 0.0f ? (aV * hh + aH * hv) / (aH + aV) : (hh + hv) / 2.0f;
    return Abschneiden(r);
}

// The same in integers.
inline int KreuzGanzzahl(const px* H, idx h, const px* G, idx g, idx N)
{
    const int G0 = G[g];
    const std::int64_t du = std::abs(G0 - G[g - N]), dd = std::abs(G0 - G[g + N]);
    const std::int64_t dl = std::abs(G0 - G[g - 1]), dr = std::abs(G0 - G[g + 1]);
    const std::int64_t hu = H[h - N], hd = H[h + N], hl = H[h - 1], hr = H[h + 1];
    const std::int64_t hv = du + dd ? (du * hd + dd * hu) / (du + dd) : (hd + hu) / 2;
    const std::int64_t hh = dl + dr ? (dl * hr + dr * hl) / (dl + dr) : (hr + hl) / 2;
    const std::int64_t aH = std::llabs(hl + hr - 2 * hh) + std::llabs(hr - hl)
                            + (std::abs(H[h - 1] - H[h - 3]) + std::abs(H[h + 3] - H[h + 1])) / 4;
    const std::int64_t aV = std::llabs(hu + hd - 2 * hv) + std::llabs(hu - hd)
                            + (std::abs(H[h + N] - H[h + 3 * N]) + std::abs(H[h - 3 * N] - H[h - N])) / 4;
    return static_cast<int>(aH + aV ? (aV * hh + aH * hv) / (aH + aV) : (hh + hv) / 2);
}

// Hue at a green position with integer activities and the divisions through the table.
inline int KreuzTabelle(const float* T, const px* H, idx h, const px* G, idx g, idx N)
{
    const int G0 = G[g];
    const int du = std::abs(G0 - G[g - N]), dd = std::abs(G0 - G[g + N]);
    const int dl = std::abs(G0 - G[g - 1]), dr = std::abs(G0 - G[g + 1]);
    const int hu = H[h - N], hd = H[h + N], hl = H[h - 1], hr = H[h + 1];
    auto gewichtet = [T](int w1, int x1, int w2, int x2) {
        return Abschneiden((static_cast<float>(w1) * static_cast<float>(x1) + static_cast<float>(w2) * static_cast<float>(x2))
                           * Kehrwert(T, static_cast<std::int64_t>(w1) + w2));
    };
    const int hv = du + dd ? gewichtet(du, hd, dd, hu) : (hd + hu) / 2;
    const int hh = dl + dr ? gewichtet(dl, hr, dr, hl) : (hr + hl) / 2;
    const int aH = std::abs(hl + hr - 2 * hh) + std::abs(hr - hl)
                   + (std::abs(H[h - 1] - H[h - 3]) + std::abs(H[h + 3] - H[h + 1])) / 4;
    const int aV = std::abs(hu + hd - 2 * hv) + std::abs(hu - hd)
                   + (std::abs(H[h + N] - H[h + 3 * N]) + std::abs(H[h - 3 * N] - H[h - N])) / 4;
    return aH + aV ? gewichtet(aV, hh, aH, hv) : (hh + hv) / 2;
}

// Colour values from the two shares and green, written over the shares.
inline void FarbAusFarbton(px& rot, px gruen, px& blau, std::uint32_t summenGrenze, int lo, int hi)
{
    const std::uint32_t a = rot, b = blau, g = gruen, S = kAnteilSkala;
    std::uint64_t summe = a + b < S ? static_cast<std::uint64_t>(S) * g / (S - a - b) : 3ull * g;
    summe = std::min<std::uint64_t>(summe, static_cast<std::uint64_t>(g) + summenGrenze);
    const std::uint64_t r = summe ? summe * a / S : 0;
    const std::uint64_t bl = summe ? summe * b / S : 0;
    rot = static_cast<px>(r < static_cast<std::uint64_t>(lo) ? lo : std::min<std::uint64_t>(r, hi));
    blau = static_cast<px>(bl < static_cast<std::uint64_t>(lo) ? lo : std::min<std::uint64_t>(bl, hi));
}

} // namespace dkerne
