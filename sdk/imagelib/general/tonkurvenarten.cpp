/*
 * Fills 16-bit tone-curve tables from a record of doubles. Fractions in the record become knee
 * indices first; the curve is then drawn either as a chain of segments through Zeichne or by the
 * double-curve generators, and last it is limited or made monotone in the same table. That order
 * matters because the limiting steps work on finished entries. SKurveBegrenztSrgb builds on
 * SKurveBegrenzt and recodes its result with the help of LutInvers.
 */
#include "tonkurvenarten.h"

#include "core/kurven.h"
#include "filters/lutgeneratoren.h"
#include "filters/tonkurven.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace
{

using Segment = int (*)(int, int, float, float, int, std::uint16_t*);

// M x fraction clamped to 0..M in double, then truncated (NaN counts as 0).
int KnieIndex(int m, double anteil)
{
    const double x = static_cast<double>(m) * anteil;
    // The negated comparison is what catches NaN. Testing against m before the cast keeps huge or
    // infinite products from being converted. M = 16383 with 0.5 gives 8191.5, hence 8191.
    if (!(x > 0.0))
        return 0;
    return x >= m ? m : static_cast<int>(x);
}

// k x ratio in single precision, truncated; kept within int so that the conversion is defined.
int KnieWert(int k, double verhaeltnis)
{
    const float v = static_cast<float>(k) * static_cast<float>(verhaeltnis);
    if (!(v == v))
        return 0;
    // The bounds lie just inside the int range. The result may still exceed M, as k = 8191 with
    // ratio 1.5 gives 12286; callers limit the table afterwards.
    return static_cast<int>(std::clamp(v, -2.0e9f, 2.0e9f));
}

struct Knie
{
    int x;
    int y;
    float steigung;
};

// Segments between consecutive points; a later segment rewrites the joint, a backward one
// draws nothing.
void Zeichne(Segment segment, const Knie* punkte, int anzahl, std::uint16_t* lut)
{
    for (int j = 1; j < anzahl; ++j)
    {
        const Knie& a = punkte[j - 1];
        const Knie& b = punkte[j];
        // Both ends belong to a segment, hence the + 1: points at 0, 100 and 300 give 101 entries
        // from 0 and 201 entries from 100. Equal positions give a segment of one entry. After a
        // backward step the next segment starts at the lower point and redraws from there.
        if (b.x >= a.x)
            segment(a.y, b.y, a.steigung, b.steigung, b.x - a.x + 1, lut + a.x);
    }
}

void BegrenzeAufM(int m, std::uint16_t* lut)
{
    // The inner minimum keeps a large M from wrapping in the cast: for M = 70000 the limit is
    // 65535, not 4464.
    for (int i = 0; i <= m; ++i)
        lut[i] = std::min<std::uint16_t>(lut[i], static_cast<std::uint16_t>(std::min(m, 65535)));
}

float F(double wert)
{
    return static_cast<float>(wert);
}

} // namespace

int SKurveBegrenzt(int m, const double* kurve, std::uint16_t* lut)
{
    if (m < 0 || m > 65535)
        return 1;
    std::unique_ptr<std::uint16_t[]> linien(new (std::nothrow) std::uint16_t[65536]);
    if (!linien)
        return 1;
    // Ratio B is not read here; both generators receive the same k and slopes, so the two curves
    // share their knee.
    const int k = KnieIndex(m, kurve[kKurveA]);
    const float c = F(kurve[kKurveC]), d = F(kurve[kKurveD]), e = F(kurve[kKurveE]);
    ErzeugeDoppelBezierKurve(m, k, c, d, e, lut);
    ErzeugeDoppelKnickKurve(m, k, c, d, e, linien.get());
    BegrenzeLutDurchKurve(m, lut, linien.get());
    return 0;
}

int SKurveUnten(int m, const double* kurve, std::uint16_t* lut)
{
    if (m < 0)
        return 1;
    if (m + 1 <= 16)
        return ErzeugeIdentitaetsLut(m, lut);
    const int k = KnieIndex(m, kurve[kKurveA]);
    const Knie punkte[3] = {{0, 0, F(kurve[kKurveC])},
                            {k, KnieWert(k, kurve[kKurveB]), F(kurve[kKurveD])},
                            {m, m, F(kurve[kKurveE])}};
    Zeichne(ErzeugeBezierKurve, punkte, 3, lut);
    // Runs after drawing because the segments may rise above the diagonal. The cast loses nothing:
    // an entry greater than i implies i < 65535.
    for (int i = 0; i <= m; ++i)
        if (lut[i] > i)
            lut[i] = static_cast<std::uint16_t>(i);
    return 0;
}

int SKurveZweiKnicke(int m, const double* kurve, std::uint16_t* lut)
{
    if (m < 0)
        return 1;
    if (m + 1 <= 16)
        return ErzeugeIdentitaetsLut(m, lut);
    const int k1 = KnieIndex(m, kurve[kKurveA]);
    // The two knees are not sorted. If k2 < k1, the middle segment is skipped and the last one
    // redraws the table from k2 on.
    const int k2 = KnieIndex(m, kurve[5]);
    const Knie punkte[4] = {{0, 0, F(kurve[kKurveC])},
                            {k1, KnieWert(k1, kurve[kKurveB]), F(kurve[kKurveD])},
                            {k2, KnieWert(k2, kurve[6]), F(kurve[7])},
                            {m, m, F(kurve[kKurveE])}};
    Zeichne(ErzeugeBezierKurve, punkte, 4, lut);
    BegrenzeAufM(m, lut);
    return 0;
}

int KurvenZug(int m, int knie, const double* kurve, bool bezier, std::uint16_t* lut)
{
    if (m < 0)
        return 1;
    // The clamp also protects the fixed array below, which has room for kMaxKnie knees and the two
    // end points.
    const int n = std::clamp(knie, 1, kMaxKnie);
    Knie punkte[kMaxKnie + 2];
    punkte[0] = {0, 0, F(kurve[kKurveC])};
    const int k1 = KnieIndex(m, kurve[kKurveA]);
    punkte[1] = {k1, KnieWert(k1, kurve[kKurveB]), F(kurve[kKurveD])};
    for (int j = 2; j <= n; ++j)
    {
        // Knee 2 reads values 5 to 7, knee 3 reads 8 to 10, and knee 11 reads 32 to 34, so the
        // record must hold 35 values for a full chain.
        const double* q = kurve + 5 + 3 * (j - 2);
        const int x = KnieIndex(m, q[0]);
        punkte[j] = {x, KnieWert(x, q[1]), F(q[2])};
    }
    punkte[n + 1] = {m, m, F(kurve[kKurveE])};
    Zeichne(bezier ? ErzeugeBezierKurve : ErzeugeKnickKurve, punkte, n + 2, lut);
    BegrenzeAufM(m, lut);
    return 0;
}

int SKurveMonoton(int m, const double* kurve, std::uint16_t* lut)
{
    if (m < 0)
        return 1;
    const int k = KnieIndex(m, kurve[kKurveA]);
    ErzeugeDoppelBezierKurve(m, k, F(kurve[kKurveC]), F(kurve[kKurveD]), F(kurve[kKurveE]), lut);
    // Works on the drawn table and needs the same k, from which it proceeds outward.
    ErzwingeLutMonotonie(m, k, lut);
    return 0;
}

int SKurveBegrenztSrgb(int m, const double* kurve, std::uint16_t* lut)
{
    if (const int ergebnis = SKurveBegrenzt(m, kurve, lut))
        return ergebnis;
    // SKurveBegrenzt has already refused M outside 0..65535, so n lies in 1..65536. From here on
    // lut holds a complete curve, and it is changed only once both helper tables are ready.
    const std::size_t n = static_cast<std::size_t>(m) + 1;
    std::unique_ptr<std::uint16_t[]> srgb(new (std::nothrow) std::uint16_t[n]);
    std::unique_ptr<std::uint16_t[]> invers(new (std::nothrow) std::uint16_t[n]);
    if (!srgb || !invers || ErzeugeSrgbLut(m, srgb.get()) != 0 || LutInvers(m, srgb.get(), invers.get()) != 0)
        return 0;
    // S[i] >= i: every lookup reads an entry not yet replaced.
    for (int i = 0; i <= m; ++i)
        lut[i] = invers[std::min<int>(lut[std::min<int>(srgb[i], m)], m)];
    return 0;
}

int LutInvers(int m, const std::uint16_t* lut, std::uint16_t* invers)
{
    if (m < 0)
        return 1;
    // Widening before the + 1 avoids int overflow for the largest M.
    std::unique_ptr<std::uint16_t[]> ziele(new (std::nothrow) std::uint16_t[static_cast<std::size_t>(m) + 1]);
    if (!ziele)
        return 1;
    ErzeugeIdentitaetsLut(m, ziele.get());
    return InvertiereLut(m, lut, ziele.get(), invers);
}
