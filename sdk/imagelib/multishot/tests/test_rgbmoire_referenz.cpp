// Sieve filters against a plain per-pixel reference of their formulas on a demosaiced zone
// plate (whole-image region at the origin, phase 0).
#include "multishot/rgbmoirefilter002.h"

#include "moiretest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace multishot_rgbmoire_referenz
{

using moiretest::Ebenen;

// Plain model of the five filter versions, one pixel at a time and without their block pointers.
// The caller sets version, size and planes before Lauf, which works in place and leaves the result
// in r, g and b. Shifts and truncating divisions must keep their exact order, because the test
// demands equal values.
struct Referenz
{
    int version = 0;
    int zeilen = 0, spalten = 0, maximum = 0x3fff;
    int ai = 200, aa = 400, di = 4000, da = 5000;
    // gi keeps the untouched green input for classification and the first correction, while g
    // receives results. Planes are int so that intermediate sums do not wrap at 16 bits; m holds
    // the marks.
    std::vector<int> gi, r, g, b, m;

    int& At(std::vector<int>& p, int y, int x) { return p[static_cast<std::size_t>(y * spalten + x)]; }

    // Signed deviation of the centre c from two opposite neighbours: positive if it lies below
    // them, negative if above. 4003 uses their mean, the others their range, and 4008 relates the
    // distance to c in thousandths, limited to 1000 either way.
    int Abw(int lo0, int c, int hi0) const
    {
        if (version == 4003)
            return (lo0 + hi0) / 2 - c;
        const int lo = std::min(lo0, hi0), hi = std::max(lo0, hi0);
        if (version == 4008)
        {
            if (c < lo)
                return c == 0 ? 1000 : std::min((lo - c) * 1000 / c, 1000);
            if (c > hi)
                return std::max((hi - c) * 1000 / c, -1000);
            return 0;
        }
        return c < lo ? lo - c : (c > hi ? hi - c : 0);
    }
    static int Fuzzy(int v, int a, int bb)
    {
        // The limits match the index range of the filter's table, so larger deviations take its
        // end values.
        v = std::clamp(v, -16384, 16383);
        if (v < -bb)
            return 0;
        if (v < -a)
            return 128 * (v + bb) / (bb - a);
        if (v < a)
            return 128;
        if (v < bb)
            return 128 + 128 * (v - a) / (bb - a);
        return 256;
    }
    // (class, weight) pairs of a coordinate.
    static std::vector<std::pair<int, int>> Klassen(int t)
    {
        // An exact multiple of 128 yields one class. Without this case 256 would also produce a
        // class 3 of weight 0.
        if (t % 128 == 0)
            return {{t / 128, 128}};
        // For example 192 becomes class 1 with weight 64 and class 2 with weight 64; the weights
        // add up to 128.
        return {{t / 128, 128 - t % 128}, {t / 128 + 1, t % 128}};
    }
    // Codes are 4 * first + second, with 0 for above, 1 for level and 2 for below. So 8 and 2 are
    // saddles, below in one direction and above in the other, and 5 is level in both. Kind 2 needs
    // level diagonals; kind 1 covers the remaining listed pairs.
    static int Art(int achse, int diag)
    {
        if ((achse == 8 || achse == 2) && diag == 5)
            return 2;
        const int eins[][2] = {{0, 8}, {0, 2}, {2, 0}, {8, 0}, {10, 2}, {10, 8}, {2, 10}, {8, 10}};
        for (auto& e : eins)
            if (e[0] == achse && e[1] == diag)
                return 1;
        return 0;
    }
    int K2(int y, int x)
    {
        auto a = [&](int dy, int dx) { return Abw(At(gi, y - dy, x - dx), At(gi, y, x), At(gi, y + dy, x + dx)); };
        const auto kh = Klassen(Fuzzy(a(0, 1), ai, aa)), kv = Klassen(Fuzzy(a(1, 0), ai, aa));
        const auto k1 = Klassen(Fuzzy(a(1, 1), di, da)), k2 = Klassen(Fuzzy(a(1, -1), di, da));
        int summe = 0;
        for (auto h : kh)
            for (auto v : kv)
                for (auto d1 : k1)
                    for (auto d2 : k2)
                        if (Art(4 * h.first + v.first, 4 * d1.first + d2.first) == 2)
                            summe += ((h.second * v.second >> 7) * (d1.second * d2.second >> 7)) >> 7;
        return summe;
    }
    // Estimates colour x at one pixel from two opposite neighbours at (dy, dx) by carrying over
    // their relation to green.
    float Fag(std::vector<int>& x, int y, int xx, int dy, int dx)
    {
        const float gp = static_cast<float>(At(g, y + dy, xx + dx)), gm = static_cast<float>(At(g, y - dy, xx - dx));
        const float xp = static_cast<float>(At(x, y + dy, xx + dx)), xm = static_cast<float>(At(x, y - dy, xx - dx));
        const float g0 = static_cast<float>(At(g, y, xx));
        float e;
        if (gp != gm)
        {
            // The greens differ, so at least one is nonzero and k is 1 or 2. A zero green adds
            // nothing and is not divided by.
            const float k = static_cast<float>((gm != 0) + (gp != 0));
            e = g0 + (g0 / k) * ((gm != 0 ? (xm - gm) / gm : 0.0f) + (gp != 0 ? (xp - gp) / gp : 0.0f));
        }
        else if (gp > 0)
            e = gp + static_cast<float>(At(x, y - dy, xx - dx) + At(x, y + dy, xx + dx) - 2 * At(g, y + dy, xx + dx)) *
                         g0 / (2.0f * gp);
        else
            e = (xm + xp) * 0.5f;
        // Written as a negated comparison, so that a value that is not a number also ends at the
        // maximum.
        if (!(e < static_cast<float>(maximum)))
            return static_cast<float>(maximum);
        return static_cast<float>(std::max(static_cast<int>(e), 1));
    }
    // Visits the corners of 2 x 2 blocks inside a margin. The callbacks also touch the pixel one
    // further down and right, so the image size has to be even for the margin to hold at the far
    // edges.
    template <class F>
    void Bloecke(int rand, F f)
    {
        for (int y = rand; y < zeilen - rand; y += 2)
            for (int x = rand; x < spalten - rand; x += 2)
                f(y, x);
    }

    void Lauf()
    {
        m.assign(gi.size(), 0);
        // 4003 and 4004 store in the green sites which neighbours are marked, as 1, 2, 4 and 8.
        // Each value arrives at most once, so adding acts like setting a bit. The later versions
        // add up the weights instead.
        const bool flags = version == 4003 || version == 4004;
        const bool mischen = version < 4007;
        Bloecke(2, [&](int y0, int x0) {
            for (int d : {0, 1})
            {
                const int y = y0 + d, x = x0 + d, k = K2(y, x);
                // A marked site counts four times for itself and once for each diagonal neighbour,
                // so a mark reaches at most 4 * 128 + 4 * 128 = 1024.
                At(m, y, x) += 4 * k;
                if (k == 0)
                    continue;
                for (int dy : {-1, 1})
                    for (int dx : {-1, 1})
                        At(m, y + dy, x + dx) += k;
                At(m, y, x - 1) += flags ? 1 : k;
                At(m, y, x + 1) += flags ? 2 : k;
                At(m, y - 1, x) += flags ? 4 : k;
                At(m, y + 1, x) += flags ? 8 : k;
                if (mischen)
                {
                    // Blends the colour toward green by k / 128: k = 128 replaces it by green, k =
                    // 64 takes the mean.
                    At(b, y, x) = (At(b, y, x) * (128 - k) + k * At(gi, y, x)) >> 7;
                    At(r, y, x) = (At(r, y, x) * (128 - k) + k * At(gi, y, x)) >> 7;
                }
            }
        });
        Bloecke(4, [&](int y0, int x0) {
            for (auto [y, x] : {std::pair<int, int>{y0, x0 + 1}, {y0 + 1, x0}})
            {
                if (At(m, y, x) == 0)
                    continue;
                const int ml = At(m, y, x - 1), mr = At(m, y, x + 1), mu = At(m, y - 1, x), md = At(m, y + 1, x);
                // Four marks of at most 1024 sum to at most 4096, so the weight left for the
                // centre does not turn negative, and the shift by 12 divides by the total. Reading
                // gi keeps the result independent of the visiting order.
                const int neu = ((4096 - ml - mr - mu - md) * At(gi, y, x) + mu * At(gi, y - 1, x) +
                                 md * At(gi, y + 1, x) + mr * At(gi, y, x + 1) + ml * At(gi, y, x - 1)) >>
                                12;
                At(g, y, x) = neu;
                if (flags)
                    At(m, y, x) = 0;
                if (version >= 4007)
                {
                    // From 4007 on, red and blue follow the new green at constant shares of the
                    // sum. With 100 in all three and green raised to 200, s is 324, the share
                    // 5461, the new sum t 624 and red becomes 207. The added 8 per channel keeps s
                    // above 0 for black pixels.
                    const long long s = At(gi, y, x) + At(r, y, x) + At(b, y, x) + 24;
                    const long long sg = (At(gi, y, x) + 8) * 16384LL / s, sr = (At(r, y, x) + 8) * 16384LL / s,
                                    sb = (At(b, y, x) + 8) * 16384LL / s;
                    // A share of 0 is raised to 1 before the division. t can then reach hundreds
                    // of millions, which is why the products need 64 bits.
                    const long long t = (neu + 8) * 16384LL / std::max(sg, 1LL);
                    At(r, y, x) = static_cast<int>(std::min<long long>(maximum, sr * t / 16384));
                    At(b, y, x) = static_cast<int>(std::min<long long>(maximum, sb * t / 16384));
                }
            }
        });
        int rand = 6;
        if (version >= 4006)
        {
            Bloecke(6, [&](int y0, int x0) {
                for (int d : {0, 1})
                {
                    const int y = y0 + d, x = x0 + d;
                    if (At(m, y, x) == 0)
                        continue;
                    // A green of 0 is replaced by 1 where it serves as a divisor below.
                    const long long g0 = At(g, y, x), g0s = g0 ? g0 : 1;
                    const long long ml = At(m, y, x - 1), mr = At(m, y, x + 1), mu = At(m, y - 1, x),
                                    md = At(m, y + 1, x);
                    // The neighbours are the sites corrected in the pass before, and this pass
                    // does not write them, so working in place is order-independent. Their marks
                    // reach 4 * 128 = 512 each, hence the total of 2048 and the shift by 11.
                    const long long neu = (md * At(g, y + 1, x) + mu * At(g, y - 1, x) + mr * At(g, y, x + 1) +
                                           ml * At(g, y, x - 1) + (2048 - ml - mr - mu - md) * g0s) >>
                                          11;
                    At(g, y, x) = static_cast<int>(neu);
                    const long long rr = At(r, y, x), bb = At(b, y, x);
                    if (version == 4006)
                    {
                        // 4006 scales colours by the green ratio: green from 100 to 150 turns a
                        // red of 40 into 60.
                        At(r, y, x) = static_cast<int>(std::clamp<long long>(neu * rr / g0s, 1, maximum));
                        At(b, y, x) = static_cast<int>(std::clamp<long long>(neu * bb / g0s, 1, maximum));
                        continue;
                    }
                    const long long s = rr + g0 + bb;
                    // A black pixel has no shares to keep; green has already been stored.
                    if (s == 0)
                        continue;
                    const long long t = neu * 16384 / std::max(g0 * 16384 / s, 1LL);
                    At(r, y, x) = static_cast<int>(std::min<long long>(maximum, (rr * 16384 / s) * t / 16384));
                    At(b, y, x) = static_cast<int>(std::min<long long>(maximum, (bb * 16384 / s) * t / 16384));
                }
            });
            if (version >= 4007)
                return;
            // The red-blue pass needs a wider margin after the extra green pass; 4007 and 4008
            // have returned before it.
            rand = 8;
        }
        Bloecke(rand, [&](int y0, int x0) {
            for (int d : {0, 1})
            {
                const int y = y0 + d, x = x0 + d;
                const int mp = At(m, y, x);
                // Marks from 8192 up mean already corrected. Except in 4003 such a site no longer
                // acts as a centre; in 4003 it does, so corrections can spread along the scan and
                // the visiting order matters.
                if (mp == 0 || (version != 4003 && mp >= 8192))
                    continue;
                // Diagonal neighbours come first, as the mean of the estimates along both
                // diagonals. Their new values then feed the direct neighbours of later centres.
                for (auto [dy, dx] : {std::pair<int, int>{-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
                {
                    int& mq = At(m, y + dy, x + dx);
                    if (mq >= 8192)
                        continue;
                    for (auto* p : {&b, &r})
                        At(*p, y + dy, x + dx) = (static_cast<int>(Fag(*p, y + dy, x + dx, 1, 1)) +
                                                  static_cast<int>(Fag(*p, y + dy, x + dx, 1, -1))) >>
                                                 1;
                    // 4004 leaves the mark as it is, so a diagonal site may be corrected again and
                    // can still become a centre.
                    mq = version == 4003 ? 8192 : (version == 4006 ? mq + 8192 : mq);
                }
                for (auto [dy, dx] : {std::pair<int, int>{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                {
                    int& mq = At(m, y + dy, x + dx);
                    if (mq >= 8192)
                        continue;
                    // The estimate runs along the line through the marked centre: vertically for
                    // the sites above and below, horizontally for those beside it.
                    for (auto* p : {&b, &r})
                        At(*p, y + dy, x + dx) = static_cast<int>(Fag(*p, y + dy, x + dx, dy != 0, dx != 0));
                    mq = version == 4006 ? mq + 8192 : 8192;
                }
            }
        });
    }
};

class SiebReferenz : public ::testing::TestWithParam<int>
{
};

TEST_P(SiebReferenz, ZonePlateMatchesThePixelRules)
{
    const int z = 64, s = 72;
    Ebenen ein(z, s), aus(z, s);
    moiretest::Zonenplatte(ein, 16383);
    std::unique_ptr<RGBMoireFilter002> f;
    switch (GetParam())
    {
    case 4003:
        f = std::make_unique<RGBMoireFilter002>();
        break;
    case 4004:
        f = std::make_unique<RGBMoireFilter003>();
        break;
    case 4006:
        f = std::make_unique<RGBMoireFilter005>();
        break;
    case 4007:
        f = std::make_unique<RGBMoireFilter006>();
        break;
    default:
        f = std::make_unique<RGBMoireFilter007>();
    }
    // Narrower limits so that the relative deviations of 007 mark as well.
    std::int32_t prm[8] = {200, 400, 4000, 5000, 50, 150, 4000, 5000};
    // 4003 to 4007 use the first four entries, which equal the model's defaults. 4008 uses the
    // last four, so the model gets 50 and 150 below.
    f->SetzeParameter(prm);
    CBereich_Offset b = hftest::Bereich(0, 0, z - 1, s - 1, 0);
    ASSERT_EQ(f->Start(&b, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);

    Referenz ref;
    ref.version = GetParam();
    ref.zeilen = z;
    ref.spalten = s;
    if (GetParam() == 4008)
        ref.ai = 50, ref.aa = 150;
    ref.gi.assign(ein.g.daten.begin(), ein.g.daten.end());
    ref.g = ref.gi;
    ref.r.assign(ein.r.daten.begin(), ein.r.daten.end());
    ref.b.assign(ein.b.daten.begin(), ein.b.daten.end());
    ref.Lauf();
    int geaendert = 0;
    for (int i = 0; i < z * s; ++i)
    {
        ASSERT_EQ(aus.r.daten[i], static_cast<std::uint16_t>(ref.r[i])) << i / s << "," << i % s;
        ASSERT_EQ(aus.g.daten[i], static_cast<std::uint16_t>(ref.g[i])) << i / s << "," << i % s;
        ASSERT_EQ(aus.b.daten[i], static_cast<std::uint16_t>(ref.b[i])) << i / s << "," << i % s;
        geaendert += aus.g.daten[i] != ein.g.daten[i];
    }
    // Guards against an empty success: if nothing were marked, filter and model would agree on a
    // plain copy.
    EXPECT_GT(geaendert, 0);
}

INSTANTIATE_TEST_SUITE_P(Versionen, SiebReferenz, ::testing::Values(4003, 4004, 4006, 4007, 4008),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

} // namespace
