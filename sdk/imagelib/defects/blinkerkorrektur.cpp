/*
 * Finds pixels that stand out from their same-colour neighbours in a Bayer mosaic and replaces
 * them with a mean or median of those neighbours. Multiplications by the factors are put into
 * lookup tables first, so the pixel loops only compare integers. BlinkerSucheUndKorrekturBM works
 * in place through Durchlauf, whose Pixel picks a single pixel or a pair and whose Korrigiere
 * checks the other colours before writing, so later pixels see earlier corrections.
 * BlinkerNachbarKorrektur reads one buffer, writes another and handles single pixels only.
 */
#include "blinkerkorrektur.h"

#include "core/arbeitsspeicher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{

struct Freigeben
{
    void operator()(std::uint16_t* p) const { std::free(p); }
};
using Tabelle = std::unique_ptr<std::uint16_t[], Freigeben>;

// t[v] = v·f for v = 0..M in single precision, limited to 0..65535 and truncated; the optional
// cap applies before the limit.
Tabelle Baue(std::uint16_t m, float f, float deckel)
{
    Tabelle t(static_cast<std::uint16_t*>(ArbeitsspeicherHolen(sizeof(std::uint16_t) * (m + 1u))));
    if (!t)
        return t;
    // The counter is wider than m, because a 16-bit one would wrap at m = 65535 and the loop would
    // never end.
    for (std::uint32_t v = 0; v <= m; ++v)
    {
        const float w = std::min(static_cast<float>(v) * f, deckel);
        t[v] = static_cast<std::uint16_t>(std::clamp(w, 0.0f, 65535.0f));
    }
    return t;
}

bool Gueltig(float f) { return std::isfinite(f) && f > 0.0f; }

// Optimal 19-comparator network for eight values, without branches.
inline void Sortiere8(std::uint16_t* q)
{
    static constexpr int kPaare[19][2] = {{0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6},
                                          {3, 7}, {0, 1}, {2, 3}, {4, 5}, {6, 7}, {2, 4}, {3, 5},
                                          {1, 4}, {3, 6}, {1, 2}, {3, 4}, {5, 6}};
    for (const auto& p : kPaare)
    {
        // Both values are read before either is written, since the first write may replace one of
        // them.
        const std::uint16_t a = q[p[0]], b = q[p[1]];
        q[p[0]] = std::min(a, b);
        q[p[1]] = std::max(a, b);
    }
}

struct Versatz
{
    int dr, dc;
};

// One pass over the image for either bright or dark outliers. It keeps a reference to the limits
// and a plain pointer to the table, so both must outlive it. The pixel count is 64 bits wide
// because 65535 x 65535 does not fit an int.
class Durchlauf
{
public:
    Durchlauf(const BlinkerGrenzen& g, int columns, int rows, std::uint16_t* p, const std::uint16_t* t, bool hell)
        : g_(g), C_(columns), R_(rows), n_(static_cast<std::int64_t>(rows) * columns), p_(p), t_(t), hell_(hell)
    {
    }

    void Lauf()
    {
        for (int r = 0; r < R_; ++r)
            for (int c = 0; c < C_; ++c)
                Pixel(r, c);
    }

private:
    // The table ends at the maximum, so larger pixel values use its last entry.
    std::uint16_t T(std::uint16_t v) const { return t_[std::min(v, g_.maximum)]; }
    bool Innen(std::int64_t i) const { return i >= 0 && i < n_; }
    std::int64_t Index(int dr, int dc) const { return i_ + std::int64_t{dr} * C_ + dc; }
    // Outside neighbours are not tested.
    bool Jenseits(int dr, int dc) const
    {
        // With f = 0.5 and X = 1000 the bright pass wants every neighbour below 500, the dark pass
        // every neighbour above 2000. A value equal to the threshold does not count.
        const std::int64_t j = Index(dr, dc);
        if (!Innen(j))
            return true;
        return hell_ ? p_[j] < schwelle_ : p_[j] > schwelle_;
    }
    bool Alle(std::initializer_list<Versatz> v) const
    {
        for (const Versatz& o : v)
            if (!Jenseits(o.dr, o.dc))
                return false;
        return true;
    }
    // Reads the partner without a range test: Pixel calls this only after Jenseits returned false
    // for the same offset, which means the index lies inside. Both comparisons are strict, so two
    // equal values are never corrected as a pair. The condition before the question mark is the
    // whole of !hell_ || innen.
    bool Ordnung(int dr, int dc) const
    {
        const std::uint16_t x = p_[i_], partner = p_[Index(dr, dc)];
        const bool innen = r_ >= 4 && r_ <= R_ - 5 && c_ >= 2 && c_ <= C_ - 5;
        return !hell_ || innen ? partner < x : partner > x;
    }
    // Quiet groups among the other colours of the 5 x 5 windows around X and the partner.
    int RuhigeGruppen(bool paar, int pr, int pc) const
    {
        // The start values lie outside the 16-bit range, so a group without any pixel keeps
        // maximum = -1 and is recognised below.
        int minimum[3] = {65536, 65536, 65536}, maximum[3] = {-1, -1, -1};
        for (int m = 0; m < (paar ? 2 : 1); ++m)
        {
            const int br = m ? pr : 0, bc = m ? pc : 0;
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                {
                    const int zr = br + dr, zc = bc + dc;
                    // Two even offsets mean the colour of X itself. The bit test also gives the
                    // right parity for negative offsets, and because pr and pc are even, both
                    // windows sort into the same groups.
                    if (!(zr & 1) && !(zc & 1))
                        continue;
                    const std::int64_t j = Index(zr, zc);
                    if (!Innen(j))
                        continue;
                    const int gruppe = (zr & 1) ? ((zc & 1) ? 1 : 0) : 2;
                    minimum[gruppe] = std::min<int>(minimum[gruppe], p_[j]);
                    maximum[gruppe] = std::max<int>(maximum[gruppe], p_[j]);
                }
        }
        int ruhig = 0;
        // A group is quiet if it is empty, has a small spread, or lies wholly below the low or
        // above the high limit. In the bright pass with f = 0.5, a maximum of 800 needs a minimum
        // above 400. The emptiness test comes first so that -1 is never looked up.
        for (int k = 0; k < 3; ++k)
            ruhig += maximum[k] < 0 || minimum[k] > T(static_cast<std::uint16_t>(maximum[k])) ||
                     maximum[k] < g_.unten || minimum[k] > g_.oben;
        return ruhig;
    }
    void Korrigiere(std::initializer_list<Versatz> nachbarn, bool paar, int pr, int pc)
    {
        // A single pixel needs two of the three groups quiet, a pair needs all three; otherwise
        // the peak may belong to the picture content.
        if (RuhigeGruppen(paar, pr, pc) < (paar ? 3 : 2))
            return;
        std::int64_t summe = 0, anzahl = 0;
        for (const Versatz& o : nachbarn)
        {
            const std::int64_t j = Index(o.dr, o.dc);
            if (Innen(j))
                summe += p_[j], ++anzahl;
        }
        if (anzahl == 0)
            return;
        const std::uint16_t m = static_cast<std::uint16_t>(summe / anzahl);
        p_[i_] = m;
        if (paar)
            p_[Index(pr, pc)] = m;
    }
    // Four of the eight same-colour neighbours must stand apart from X. The first of the other
    // four that does not becomes the partner, and then the remaining neighbours of both pixels
    // must stand apart, so larger clusters stay unchanged. The partner offsets cover half of the
    // directions, and the opposite ones are found when the other pixel of the pair is X.
    void Pixel(int r, int c)
    {
        r_ = r, c_ = c, i_ = std::int64_t{r} * C_ + c;
        schwelle_ = T(p_[i_]);
        if (!Alle({{-2, -2}, {-2, 0}, {0, -2}, {2, -2}}))
            return;
        if (Jenseits(-2, 2))
        {
            if (Jenseits(0, 2))
            {
                if (Jenseits(2, 2))
                {
                    if (Jenseits(2, 0))
                        Korrigiere({{-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}, false, 0, 0);
                    else if (Ordnung(2, 0) && Alle({{4, -2}, {4, 0}, {4, 2}}))
                        Korrigiere({{-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 2}, {4, -2}, {4, 0}, {4, 2}},
                                   true, 2, 0);
                }
                else if (Ordnung(2, 2) && Alle({{2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}}))
                    Korrigiere({{-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {0, 4}, {2, -2}, {2, 0}, {2, 4}, {4, 0}, {4, 2},
                                {4, 4}},
                               true, 2, 2);
            }
            else if (Ordnung(0, 2) && Alle({{2, 0}, {2, 2}, {2, 4}, {0, 4}, {-2, 4}}))
                Korrigiere({{-2, -2}, {-2, 0}, {-2, 2}, {-2, 4}, {0, -2}, {0, 4}, {2, -2}, {2, 0}, {2, 2}, {2, 4}}, true, 0,
                           2);
        }
        else if (Ordnung(-2, 2) && Alle({{-4, 0}, {-4, 2}, {-4, 4}, {-2, 4}, {0, 4}, {0, 2}, {2, 2}, {2, 0}}))
            Korrigiere({{-4, 0}, {-4, 2}, {-4, 4}, {-2, -2}, {-2, 0}, {-2, 4}, {0, -2}, {0, 2}, {0, 4}, {2, -2}, {2, 0},
                        {2, 2}},
                       true, -2, 2);
    }

    const BlinkerGrenzen& g_;
    const int C_, R_;
    const std::int64_t n_;
    std::uint16_t* p_;
    const std::uint16_t* t_;
    const bool hell_;
    // Position and threshold of the current X. Pixel sets them first, and the helpers are valid
    // only after that.
    int r_ = 0, c_ = 0;
    std::int64_t i_ = 0;
    std::uint16_t schwelle_ = 0;
};

}  // namespace

int BlinkerSucheUndKorrekturBM(const BlinkerGrenzen* grenzen, std::uint16_t columns, std::uint16_t rows,
                               std::uint16_t* pixels, int mode, float f)
{
    if (!grenzen || !pixels || !Gueltig(f) || rows < 8 || columns < 6)
        return 3;
    if (mode < 0 || mode > 2)
        return 0;
    const std::uint16_t m = grenzen->maximum;
    Tabelle hell, dunkel;
    // Both tables are built before the first pass, so a failed allocation leaves the image
    // untouched. In mode 2 the dark pass then works on the result of the bright one.
    if (mode != 1 && !(hell = Baue(m, f, 65535.0f)))
        return 2;
    // The cap at the maximum limits the quotient: with M = 4095, f = 0.5 and X = 3000, 6000
    // becomes 4095, and no neighbour within the range can exceed that.
    if (mode != 0 && !(dunkel = Baue(m, 1.0f / f, static_cast<float>(m))))
        return 2;
    if (hell)
        Durchlauf(*grenzen, columns, rows, pixels, hell.get(), true).Lauf();
    if (dunkel)
        Durchlauf(*grenzen, columns, rows, pixels, dunkel.get(), false).Lauf();
    return 0;
}

int BlinkerNachbarKorrektur(const BlinkerGrenzen* grenzen, std::uint16_t columns, std::uint16_t rows,
                            const std::uint16_t* in, std::uint16_t* out, std::uint16_t k1, float f1, std::uint16_t k2,
                            float f2)
{
    if (!grenzen || !in || !out || !Gueltig(f1) || !Gueltig(f2) || k1 > 8 || k2 > 8 || rows < 6 || columns < 6)
        return 3;
    const std::uint16_t m = grenzen->maximum;
    const Tabelle t1 = Baue(m, f1, 65535.0f);
    // The second table is built only if the first exists, so testing t2 covers both.
    const Tabelle t2 = t1 ? Baue(m, f2, 65535.0f) : Tabelle();
    if (!t2)
        return 2;
    const auto T1 = [&](std::uint16_t v) { return t1[std::min(v, m)]; };
    const auto T2 = [&](std::uint16_t v) { return t2[std::min(v, m)]; };
    const std::int64_t C = columns;
    const std::int64_t gleich[8] = {-2 * C - 2, -2 * C, -2 * C + 2, -2, 2, 2 * C - 2, 2 * C, 2 * C + 2};
    // Steps to the eight adjacent pixels. One and three steps in the same direction reach the same
    // colour, which makes near and far comparable.
    const std::int64_t richtung[8] = {-C, C, -1, 1, -C - 1, -C + 1, C - 1, C + 1};
    // The margin of 3 keeps i + 3 * s inside the image. With 6 rows or columns the loop is empty
    // and out is not written.
    for (int r = 3; r <= rows - 4; ++r)
        for (int c = 3; c <= columns - 4; ++c)
        {
            const std::int64_t i = r * C + c;
            const std::uint16_t x = in[i];
            out[i] = x;
            int c1 = 0;
            // With f1 = 1.5 a neighbour of 1000 counts once X is above 1500. k1 = 0 lets every
            // pixel pass this test.
            for (std::int64_t s : gleich)
                c1 += x > T1(in[i + s]);
            if (c1 < k1)
                continue;
            int c2 = 0;
            // Many directions falling away from X suggest real detail, and the pixel is then kept.
            // k2 = 8 switches this test off.
            for (std::int64_t s : richtung)
                c2 += in[i + s] > T2(in[i + 3 * s]);
            if (c2 > k2)
                continue;
            std::uint16_t q[8];
            for (int k = 0; k < 8; ++k)
                q[k] = in[i + gleich[k]];
            Sortiere8(q);
            // An even count has two middle values, and their mean is truncated: 101 and 104 give
            // 102.
            out[i] = static_cast<std::uint16_t>((q[3] + q[4]) / 2);
        }
    return 0;
}
