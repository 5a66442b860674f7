/*
 * Pulls pixels towards their grey value by shrinking each plane's deviation from the pixel mean,
 * or its difference to g, through lookup tables. Each entry point first turns its parameters into
 * integer limits and tables, and only then walks the region, so a conversion or table that fails
 * returns with the planes untouched. JedesPixel supplies the mean and deviations of each pixel, a
 * lambda decides whether the pixel qualifies, and the changed samples are written back only when
 * it returns true. Nothing is kept between calls.
 */
#include "farbentsaettigung.h"

#include "core/kurven.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A double as an int when it is finite and fits; the parameters come from outside.
bool AlsInt(double x, int& aus)
{
    // NaN fails both comparisons, so the negated test rejects it together with infinities and
    // values beyond the int range.
    if (!(x >= -2147483648.0 && x < 2147483648.0))
        return false;
    aus = static_cast<int>(x);
    return true;
}

// For non-negative x this rounds halves up: 2.4 gives 2 and 2.5 gives 3. A sum outside the int
// range is rejected by AlsInt.
bool Rnd(double x, int& aus)
{
    return AlsInt(x + 0.5, aus);
}

// Two-segment compression table over entries 0..n: identity, the curve 0 -> o over 0..m
// (slopes s1, s2) and o -> e over m..e (slopes s2, 1), then every entry limited to its index.
class Tabelle
{
public:
    // Needs 0 <= m <= e <= n <= 65535. With n = e = 100, m = 40 and o = 20, inputs 0..40 are
    // squeezed into 0..20 and inputs 40..100 climb back from 20 to 100, so compression fades out
    // towards the end.
    bool Bauen(bool zweiterGenerator, int n, int m, int o, double s1, double s2, int e)
    {
        if (n < 0 || n > 65535 || m < 0 || m > e || e > n)
            return false;
        werte.resize(static_cast<std::size_t>(n) + 1);
        // Entries above e keep this identity, so an index between e and n comes back unchanged.
        for (int i = 0; i <= n; ++i)
            werte[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        auto kurve = zweiterGenerator ? ErzeugeBezierKurve2 : ErzeugeBezierKurve;
        kurve(0, o, static_cast<float>(s1), static_cast<float>(s2), m + 1, werte.data());
        // Starts at entry m, which both segments share, and covers e - m + 1 entries, so the last
        // one is e and stays inside the n + 1 allocated.
        kurve(o, e, static_cast<float>(s2), 1.0f, e - m + 1, werte.data() + m);
        // Guarantees t[i] <= i. The callers rely on it: a ratio t[Q] / Q never exceeds 1, so a
        // deviation can shrink but not grow, and the result still fits 16 bits.
        for (int i = 0; i <= n; ++i)
            werte[static_cast<std::size_t>(i)] = std::min<std::uint16_t>(werte[static_cast<std::size_t>(i)],
                                                                         static_cast<std::uint16_t>(i));
        return true;
    }
    // Index clamped to the last entry.
    int operator[](int i) const { return werte[static_cast<std::size_t>(std::min<std::size_t>(static_cast<std::size_t>(i), werte.size() - 1))]; }
    int Ende() const { return static_cast<int>(werte.size()) - 1; }

private:
    std::vector<std::uint16_t> werte;
};

float Oder(float x, float y)
{
    return x + y - x * y;
}

// Working copy of one pixel: the samples a, g, b, their truncated mean P, the signed deviations
// from P, the largest absolute deviation Q and the largest sample V. Q is 0 only when all three
// samples are equal; 10, 10, 11 has P = 10 and Q = 1.
struct Pixel
{
    int a, g, b, P, da, dg, db, Q, V;
};

// Every pixel of the clipped region; `f` may change a, g and b.
template <class F>
void JedesPixel(const CBereich* r, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3, F f)
{
    // The three planes share plane 1's layout.
    for (const I2Matrix* e : {e2, e3})
        if (e->columns != e1->columns || e->rows < e1->rows)
            return;
    // The region's last row and column are inclusive. It is cut to plane 1, and a region wholly
    // outside gives empty loops.
    const int y0 = std::max(r->firstRow, 0), x0 = std::max(r->firstColumn, 0);
    const int y1 = std::min(r->lastRow, e1->rows - 1), x1 = std::min(r->lastColumn, e1->columns - 1);
    const std::ptrdiff_t W = e1->columns;
    for (int y = y0; y <= y1; ++y) {
        std::uint16_t* z1 = e1->pixels + y * W;
        std::uint16_t* z2 = e2->pixels + y * W;
        std::uint16_t* z3 = e3->pixels + y * W;
        for (int x = x0; x <= x1; ++x) {
            Pixel p;
            p.a = z1[x];
            p.g = z2[x];
            p.b = z3[x];
            p.P = (p.a + p.g + p.b) / 3;
            p.da = p.a - p.P;
            p.dg = p.g - p.P;
            p.db = p.b - p.P;
            p.Q = std::max({std::abs(p.da), std::abs(p.dg), std::abs(p.db)});
            p.V = std::max({p.a, p.g, p.b});
            if (f(p)) {
                z1[x] = static_cast<std::uint16_t>(p.a);
                z2[x] = static_cast<std::uint16_t>(p.g);
                z3[x] = static_cast<std::uint16_t>(p.b);
            }
        }
    }
}

// Scaling by U/Q in integers, and by f in single precision.
bool SkalierenGanz(Pixel& p, int U)
{
    // The product needs 64 bits, since 65535 * 65535 exceeds an int. Division truncates towards
    // zero, so rounding moves towards the mean: with P = 100, Q = 30 and U = 15, deviations 30 and
    // -15 become 15 and -7, giving 115 and 93. Q must not be 0; the callers test that first.
    p.a = p.P + static_cast<int>(static_cast<std::int64_t>(p.da) * U / p.Q);
    p.g = p.P + static_cast<int>(static_cast<std::int64_t>(p.dg) * U / p.Q);
    p.b = p.P + static_cast<int>(static_cast<std::int64_t>(p.db) * U / p.Q);
    return true;
}

bool SkalierenFloat(Pixel& p, float f)
{
    // Deviations fit a float exactly, so f = 1 returns the pixel unchanged.
    p.a = p.P + static_cast<int>(static_cast<float>(p.da) * f);
    p.g = p.P + static_cast<int>(static_cast<float>(p.dg) * f);
    p.b = p.P + static_cast<int>(static_cast<float>(p.db) * f);
    return true;
}

// The grey table of 00, 05 and 06 and its end u.
bool GrauTabelle(bool zweiter, int maximum, double p0, double p1, double p2, double p3, double p4, double p7,
                 double p5, double p6, Tabelle& t, int& u)
{
    // The knee (m, o) and the end u all scale with the mean of p0, p1 and p2. For a mean of 100,
    // p3 = 0.5, p4 = 2 and p7 = 0.5, m = 100, u = 200 and o = 50, so a deviation of 100 shrinks to
    // about 50. Bauen rejects u above the maximum.
    const double L = (p0 + p1 + p2) / 3.0;
    int m, o;
    if (!Rnd(L * p3 * p4, m) || !Rnd(L * p4, u) || !AlsInt(m * p7, o))
        return false;
    return t.Bauen(zweiter, maximum, m, o, p5, p6, u);
}

int Grau(bool zweiter, const CBereich* r, int maximum, double p0, double p1, double p2, double p3, double p4, double p7,
         double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    Tabelle t;
    int u, Ea, Eb;
    if (!GrauTabelle(zweiter, maximum, p0, p1, p2, p3, p4, p7, p5, p6, t, u) || !Rnd((p0 + p1) * p4, Ea)
        || !Rnd((p1 + p2) * p4, Eb))
        return 0;
    JedesPixel(r, e1, e2, e3, [&](Pixel& p) {
        // Both colour differences must lie below their limits. Q > 0 protects the division in
        // SkalierenGanz, and an exactly grey pixel has nothing to shrink. A Q above u meets the
        // identity part of the table and stays as it is.
        if (std::abs(p.a - p.g) < Ea && std::abs(p.b - p.g) < Eb && p.Q > 0)
            return SkalierenGanz(p, t[p.Q]);
        return false;
    });
    return 0;
}

// Works on a - g and b - g instead of deviations from the mean, so g is left alone. Each
// difference has its own table, which ends exactly at the limit (v or B) that also selects the
// pixels.
int Differenz(bool zusammen, const CBereich* r, double p0, double p1, double p2, double p3, double p4, double p7,
              double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    Tabelle ta, tb;
    int ma, oa, v, mb, ob, B;
    if (!Rnd((p0 + p1) * p3, ma) || !AlsInt(ma * p7, oa) || !Rnd((p0 + p1) * p4, v) || !Rnd((p1 + p2) * p3, mb)
        || !AlsInt(mb * p7, ob) || !Rnd((p1 + p2) * p4, B) || !ta.Bauen(true, v, ma, oa, p5, p6, v)
        || !tb.Bauen(true, B, mb, ob, p5, p6, B))
        return 0;
    // The table is indexed by the absolute difference and the sign is restored afterwards: with g
    // = 100, x = 70 and t[30] = 12 the result is 88.
    auto ersetze = [](int x, int g, const Tabelle& t) {
        const int d = x - g;
        return d < 0 ? g - t[-d] : g + t[d];
    };
    JedesPixel(r, e1, e2, e3, [&](Pixel& p) {
        const bool ia = std::abs(p.a - p.g) < v, ib = std::abs(p.b - p.g) < B;
        // With zusammen set, one difference beyond its limit leaves the whole pixel alone;
        // otherwise each difference within its limit is replaced on its own.
        if (zusammen ? !(ia && ib) : !(ia || ib))
            return false;
        if (ia)
            p.a = ersetze(p.a, p.g, ta);
        if (ib)
            p.b = ersetze(p.b, p.g, tb);
        return true;
    });
    return 0;
}

// Shrinks the chroma of pixels whose largest sample is below A and whose Q is below n. The chroma
// table t runs over 0..n; mitHelligkeit adds a table s over 0..A, indexed by the largest sample.
int DunkelChroma(bool mitHelligkeit, const CBereich* r, int A, double p2, double p3, double p4, double p7, double p5,
                 double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    Tabelle t, s;
    int n, h, l;
    if (!Rnd(p2 * p4, n) || !Rnd(p3 * p4 * p2, h) || !AlsInt(h * p7, l) || !t.Bauen(false, n, h, l, p5, p6, n))
        return 0;
    if (mitHelligkeit) {
        int sm, so;
        if (!Rnd(A * p3, sm) || !AlsInt(sm * p7, so) || !s.Bauen(false, A, sm, so, p5, p6, A))
            return 0;
    }
    JedesPixel(r, e1, e2, e3, [&](Pixel& p) {
        // The limits keep both table indices in range, and Q > 0 allows the division by Q.
        if (!(p.V < A && p.Q > 0 && p.Q < n) || (mitHelligkeit && p.V <= 0))
            return false;
        if (!mitHelligkeit)
            return SkalierenGanz(p, t[p.Q]);
        // Chroma shrinks strongly only where both ratios are low: ratios of 0.5 and 0.5 combine to
        // 0.75.
        return SkalierenFloat(p, Oder(static_cast<float>(s[p.V]) / static_cast<float>(p.V),
                                      static_cast<float>(t[p.Q]) / static_cast<float>(p.Q)));
    });
    return 0;
}

} // namespace

int FarbEntsaettigung00(const CBereich* r, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return Grau(true, r, maximum, p0, p1, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}

int FarbEntsaettigung05(const CBereich* r, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return Grau(false, r, maximum, p0, p1, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}

// The unnamed maximum is ignored because the tables are sized by the difference limits alone.
int FarbEntsaettigung02(const CBereich* r, int, double p0, double p1, double p2, double p3, double p4, double p7,
                        double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return Differenz(false, r, p0, p1, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}

int FarbEntsaettigung03(const CBereich* r, int, double p0, double p1, double p2, double p3, double p4, double p7,
                        double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return Differenz(true, r, p0, p1, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}

int FarbEntsaettigung06(const CBereich* r, int maximum, double p0, double p1, double p2, double p3, double p4,
                        double p7, double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    Tabelle t;
    int u;
    // V is never negative, so with u <= 0 no pixel could qualify.
    if (!GrauTabelle(false, maximum, p0, p1, p2, p3, p4, p7, p5, p6, t, u) || u <= 0)
        return 0;
    JedesPixel(r, e1, e2, e3, [&](Pixel& p) {
        if (!(p.V < u && p.Q > 0))
            return false;
        // The table's effect weakens as brightness nears u. With V = 50, u = 200 and a table ratio
        // of 0.4 the factor is 0.25 + 0.4 - 0.1 = 0.55.
        return SkalierenFloat(p, Oder(static_cast<float>(p.V) / static_cast<float>(u),
                                      static_cast<float>(t[p.Q]) / static_cast<float>(p.Q)));
    });
    return 0;
}

int FarbEntsaettigung07(const CBereich* r, int, double p0, double p1, double p2, double p3, double p4, double p7,
                        double p5, double p6, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    // One table per plane, each running to that plane's own limit n[c]. All three must build
    // before any pixel changes.
    Tabelle t[3];
    int n[3];
    const double pc[3] = {p0, p1, p2};
    for (int c = 0; c < 3; ++c) {
        int m, o;
        if (!Rnd(pc[c] * p4, n[c]) || !Rnd(p3 * p4 * pc[c], m) || !AlsInt(m * p7, o)
            || !t[c].Bauen(false, n[c], m, o, p5, p6, n[c]))
            return 0;
    }
    JedesPixel(r, e1, e2, e3, [&](Pixel& p) {
        if (!(p.a < n[0] && p.g < n[1] && p.b < n[2]))
            return false;
        // A deviation can reach its plane's limit although every sample is below its own: samples
        // 90, 0, 0 with limits 100, 20, 100 have mean 30, so the second plane deviates by 30.
        const int d[3] = {p.da, p.dg, p.db};
        float f = 0.0f;
        for (int c = 0; c < 3; ++c) {
            const int ad = std::abs(d[c]);
            // A deviation beyond its plane's table would give f above 1 (amplified and wrapped
            // values); there the plane asks for no change.
            const float fc = ad == 0 || ad >= n[c]
                                 ? 1.0f
                                 : Oder(static_cast<float>(ad) / static_cast<float>(n[c]),
                                            static_cast<float>(t[c][ad]) / static_cast<float>(ad));
            // The plane asking for the least compression decides, and a single factor of 1 leaves
            // the whole pixel as it is. Sharing one factor keeps the proportions between the
            // deviations, apart from truncation.
            f = std::max(f, fc);
        }
        return SkalierenFloat(p, f);
    });
    return 0;
}

int FarbEntsaettigung08(const CBereich* r, int A, double p2, double p3, double p4, double p7, double p5, double p6,
                        I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return DunkelChroma(false, r, A, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}

int FarbEntsaettigung09(const CBereich* r, int A, double p2, double p3, double p4, double p7, double p5, double p6,
                        I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return DunkelChroma(true, r, A, p2, p3, p4, p7, p5, p6, e1, e2, e3);
}
