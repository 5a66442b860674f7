/*
 * Compares CToneMapping with a slow per-pixel calculation and with values worked out by hand.
 * Zufall makes a seeded image, Referenz computes the expected samples from the formulas, and
 * Abbilden sends the same image through the object as raw bytes. Both results start from the same
 * fill value, so a sample that should stay untouched is compared too. The comparison is exact,
 * hence the reference has to follow the same rounding and the same order of operations. The later
 * tests cover refused formats, the box filter, the split into strips and two objects running at
 * the same time.
 */
#include "development/ctonemapping.h"
#include "development/indexvektor.h"
#include "development/tonemappingparallel.h"
#include "filters/tonemappingtabellen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace development_tonemapping {

// An image of any format as int samples, and its bytes for the object.
struct Bild
{
    // Even formats hold 8-bit samples, odd ones 16-bit. 0 and 1 are grey, 2 and 3 Bayer, 4 and 5
    // three planes one after the other, 6 and 7 interleaved colour.
    int format, W, H;
    std::vector<int> s;  // W x H (x3 for planes and interleaved) samples
    int Groesse() const { return format % 2 == 0 ? 1 : 2; }
    int Kanaele() const { return format >= 4 ? 3 : 1; }
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> b(s.size() * Groesse());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (Groesse() == 1)
                b[i] = static_cast<std::uint8_t>(s[i]);
            else {
                // Copied bytewise because the byte buffer is not an array of 16-bit objects; Werte
                // reads it back the same way.
                const std::uint16_t v = static_cast<std::uint16_t>(s[i]);
                std::memcpy(&b[2 * i], &v, 2);
            }
        }
        return b;
    }
    // Reverse of Bytes: turns the output buffer back into int samples so that both depths compare
    // with the same code.
    static std::vector<int> Werte(const std::vector<std::uint8_t>& b, int groesse)
    {
        std::vector<int> v(b.size() / groesse);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (groesse == 1)
                v[i] = b[i];
            else {
                std::uint16_t x;
                std::memcpy(&x, &b[2 * i], 2);
                v[i] = x;
            }
        }
        return v;
    }
};

// The same seed gives the same image within a run, so a reference and several mapped results can
// be built from separate calls.
Bild Zufall(int format, int W, int H, int maximum, unsigned seed)
{
    Bild b{format, W, H, {}};
    b.s.resize(static_cast<std::size_t>(W) * H * b.Kanaele());
    std::mt19937 g(seed);
    std::uniform_int_distribution<int> d(0, maximum);
    // The first draw decides whether the sample becomes zero, a second one gives its value. With
    // maximum 255 the limit is 12, so about one sample in twenty is forced to zero.
    for (int& v : b.s)
        v = d(g) < maximum / 20 ? 0 : d(g);  // some zeros for the L = 0 rule
    return b;
}

// key scales the mean luminance, exponent shapes the colour ratio, and a radius of 0 or less
// selects the global mapping. phase matters for the Bayer formats and gives the position of red in
// the 2 x 2 cell.
struct Prm
{
    double key;
    double exponent;
    int radius;
    int threads;
    int phase;
};

// Naive per-pixel reference, written from the formulas; positions not written keep `fuell`.
std::vector<int> Referenz(const Bild& b, int maximum, const Prm& p, int fuell)
{
    const int W = b.W, H = b.H, f = b.format;
    // 8-bit output cannot exceed 255, so a configured maximum of 300 acts as 255.
    const double M = b.Groesse() == 1 ? std::min(maximum, 255) : maximum;
    const double g = std::max(p.exponent, 0.0);
    // Zero has no logarithm and would make the colour quotient divide by zero, so both functions
    // use a substitute: 0.001 as the base of the power and -12 as the logarithm.
    const auto P = [g](int v) { return v == 0 ? std::pow(0.001, g) : std::pow(static_cast<double>(v), g); };
    const auto N = [](int v) { return v == 0 ? -12.0 : std::log(static_cast<double>(v)); };
    const bool bayer = f == 2 || f == 3;
    // Bayer luminance has one value per 2 x 2 cell. An odd last column or row belongs to no cell:
    // at width 121 there are 60 cells and column 120 keeps the fill value.
    const int lw = bayer ? W / 2 : W, lh = bayer ? H / 2 : H;
    std::vector<int> lum(static_cast<std::size_t>(lw) * lh);
    const std::size_t flaeche = static_cast<std::size_t>(W) * H;
    const auto at = [&](int y, int x) { return b.s[static_cast<std::size_t>(y) * W + x]; };
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            int L;
            if (f <= 1) {
                L = at(y, x);
            } else if (bayer) {
                // Bit 1 of the phase is the row of red and bit 0 its column; blue lies diagonally
                // opposite. For phase 1 red is at row 0, column 1, blue at row 1, column 0, and
                // the greens take the other two places.
                const int ry = y * 2 + p.phase / 2, rx = x * 2 + p.phase % 2;
                const int by = y * 2 + 1 - p.phase / 2, bx = x * 2 + 1 - p.phase % 2;
                const int g1 = at(ry, bx), g2 = at(by, rx);
                // The weights 2 * 9617 + 9798 + 3736 add up to 32768, so four equal samples give
                // that same value after the shift by 15. The colour weights below add up to 16384
                // for the shift by 14.
                L = (9617 * (g1 + g2) + 9798 * at(ry, rx) + 3736 * at(by, bx)) >> 15;
            } else if (f <= 5) {
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                L = (4899 * b.s[i] + 9617 * b.s[i + flaeche] + 1868 * b.s[i + 2 * flaeche]) >> 14;
            } else {
                const std::size_t i = 3 * (static_cast<std::size_t>(y) * W + x);
                L = (4899 * b.s[i] + 9617 * b.s[i + 1] + 1868 * b.s[i + 2]) >> 14;
            }
            lum[static_cast<std::size_t>(y) * lw + x] = L;
        }
    double summe = 0;
    for (int v : lum)
        summe += v;
    // The mean is taken over luminance values, thus over cells for Bayer, and an empty image
    // yields 0 instead of a division by zero.
    const double k = (lum.empty() ? 0.0 : summe / lum.size()) * p.key;
    // The side is capped at 31, which radius 15 already reaches. For Bayer it is converted to
    // cells: radius 3 gives side 7, then 7 / 2 + 1 = 4.
    int seite = p.radius <= 0 ? 1 : std::min(2 * p.radius + 1, 31);
    const bool lokal = seite > 1;
    if (bayer)
        seite = seite / 2 + 1;
    std::vector<int> A(lum.size());
    if (lokal)
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < lw; ++x) {
                long long s = 0;
                for (int dy = 0; dy < seite; ++dy)
                    for (int dx = 0; dx < seite; ++dx) {
                        // An even side reaches one further back than forward: side 4 covers
                        // offsets -2 to 1. Clamping repeats the edge values, so the divisor stays
                        // the full window size.
                        const int yy = std::clamp(y - seite / 2 + dy, 0, lh - 1);
                        const int xx = std::clamp(x - seite / 2 + dx, 0, lw - 1);
                        s += lum[static_cast<std::size_t>(yy) * lw + xx];
                    }
                // Integer division drops the remainder, and the logarithm below takes this
                // truncated mean.
                A[static_cast<std::size_t>(y) * lw + x] = static_cast<int>(s / (seite * seite));
            }
    // Denominator of the mapping. Where the local mean equals L the logarithms cancel and the
    // local form becomes the global L + k.
    const auto D = [&](int L, int a) { return lokal ? ((N(a) - N(L)) * a + k) + L : L + k; };
    // Written as a negated comparison so that NaN is stored as 0 like a negative value; casting
    // NaN to int would be undefined.
    const auto speichern = [M](double r) { return !(r >= 0.0) ? 0 : static_cast<int>(std::min(r, M)); };
    std::vector<int> aus(b.s.size(), fuell);
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            const int L = lum[static_cast<std::size_t>(y) * lw + x];
            const int a = A[static_cast<std::size_t>(y) * lw + x];
            // Output samples that share this luminance value: one for grey, the four of a cell for
            // Bayer, three channels for colour.
            std::vector<std::size_t> stellen;
            if (f <= 1)
                stellen = {static_cast<std::size_t>(y) * W + x};
            else if (bayer)
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        stellen.push_back(static_cast<std::size_t>(2 * y + dy) * W + 2 * x + dx);
            else if (f <= 5)
                for (int c = 0; c < 3; ++c)
                    stellen.push_back(static_cast<std::size_t>(y) * W + x + c * flaeche);
            else
                for (int c = 0; c < 3; ++c)
                    stellen.push_back(3 * (static_cast<std::size_t>(y) * W + x) + c);
            for (std::size_t i : stellen) {
                // Zero luminance gives zero output and skips the quotient. In the colour branch
                // below the order of the operations counts: a different rounding in the last bit
                // can change the truncated integer, and the tests compare for equality.
                if (L == 0)
                    aus[i] = 0;
                else if (f <= 1)
                    aus[i] = speichern(M * L / D(L, a));
                else
                    aus[i] = speichern(M * L / (D(L, a) * P(L)) * P(b.s[i]));
            }
        }
    return aus;
}

// Runs one image through a fresh object. The output is prefilled with fuell so that unwritten
// samples show up, and the thread count is set after init.
std::vector<int> Abbilden(const Bild& b, int maximum, const Prm& p, int fuell, bool planar = false)
{
    CToneMapping t;
    t.setParameters(p.key, p.exponent, p.radius);
    t.init(b.W, b.H, maximum, b.format, p.phase);
    t.setThreadCount(p.threads);
    const auto ein = b.Bytes();
    Bild leer{b.format, b.W, b.H, std::vector<int>(b.s.size(), fuell)};
    auto aus = leer.Bytes();
    if (planar) {
        // Bytes per plane; the planar call makes sense for formats 4 and 5, whose buffers hold
        // three such planes in a row.
        const std::size_t e = static_cast<std::size_t>(b.W) * b.H * b.Groesse();
        EXPECT_EQ(t.mapLocalPlanar(ein.data(), ein.data() + e, ein.data() + 2 * e, aus.data(), aus.data() + e,
                                   aus.data() + 2 * e),
                  0);
    } else {
        EXPECT_EQ(t.mapLocal(ein.data(), aus.data()), 0);
    }
    return Bild::Werte(aus, b.Groesse());
}

struct Fall
{
    int format;
    int W;
    int H;
    int radius;
};

class ToneMapping : public ::testing::TestWithParam<Fall>
{
};

TEST_P(ToneMapping, MatchesTheReferenceForEveryPhaseAndThreadCount)
{
    const Fall f = GetParam();
    const int maximum = f.format % 2 == 0 ? 300 : 16383;  // 8-bit formats clip the maximum at 255
    for (int phase = 0; phase < (f.format == 2 || f.format == 3 ? 4 : 1); ++phase) {
        const Bild b = Zufall(f.format, f.W, f.H, f.format % 2 == 0 ? 255 : 16383, 7 + phase);
        const Prm p{0.6, 0.7, f.radius, 0, phase};
        // The reference does not depend on the thread count, so one per phase is enough. The fill
        // 0x77 fits in a byte and therefore survives the conversion for both depths.
        const auto ref = Referenz(b, maximum, p, 0x77);
        // By the rule in BegrenzeThreadAnzahl, 0 stays on the calling thread, and a request for 8
        // is cut to one strip for small images such as 40 x 30.
        for (int threads : {0, 1, 8}) {
            Prm q = p;
            q.threads = threads;
            ASSERT_EQ(Abbilden(b, maximum, q, 0x77), ref) << "phase " << phase << " threads " << threads;
        }
    }
}

// Test names may hold letters, digits and underscores and must be unique in the suite; a case
// reads like Format1_120x101_Radius3.
std::string FallName(const ::testing::TestParamInfo<Fall>& i)
{
    return "Format" + std::to_string(i.param.format) + "_" + std::to_string(i.param.W) + "x" +
           std::to_string(i.param.H) + "_Radius" + std::to_string(i.param.radius);
}

// Large enough (>= 10000 pixels) for several bands; odd sizes for the Bayer rule.
INSTANTIATE_TEST_SUITE_P(
    Formate, ToneMapping,
    ::testing::Values(Fall{0, 120, 101, 0}, Fall{1, 120, 101, 3}, Fall{2, 121, 103, 0}, Fall{3, 120, 101, 2},
                      Fall{3, 123, 99, 0}, Fall{4, 110, 100, 0}, Fall{5, 110, 100, 4}, Fall{6, 101, 100, 2},
                      Fall{7, 100, 101, 0}, Fall{1, 40, 30, 1}, Fall{6, 30, 40, 0}, Fall{0, 120, 101, 2},
                      Fall{2, 121, 103, 3}, Fall{4, 110, 100, 1}, Fall{7, 100, 101, 5}),
    FallName);

TEST(ToneMappingWerte, GreyEightBitAtTheMean)
{
    // In a constant image L equals the mean: 255 * 90 / (90 + 1.0 * 90) = 127.5 is stored as 127,
    // and 255 * 90 / (90 + 0.2 * 90) = 212.5 as 212.
    for (auto [key, erwartet] : {std::pair{1.0, 127}, std::pair{0.2, 212}}) {
        CToneMapping t;
        t.setParameters(key, 0.4, 0);
        t.init(4, 3, 255, 0, 0);
        std::vector<std::uint8_t> ein(12, 90), aus(12, 1);
        EXPECT_EQ(t.map(ein.data(), aus.data()), 0);
        EXPECT_EQ(aus, std::vector<std::uint8_t>(12, static_cast<std::uint8_t>(erwartet)));
        EXPECT_EQ(t.meanLuminance(), 90.0);
        ein[5] = 0;
        t.map(ein.data(), aus.data());
        EXPECT_EQ(aus[5], 0);
    }
}

TEST(ToneMappingWerte, LocalOfAConstantImageAndLargeRadiiAndGreyExponent)
{
    Bild konstant{7, 40, 30, std::vector<int>(40 * 30 * 3, 0)};
    for (std::size_t i = 0; i < konstant.s.size(); ++i)
        konstant.s[i] = 3000 + 1000 * static_cast<int>(i % 3);
    // In a constant image the box mean equals the luminance, so radius 3 has to give exactly the
    // result of the global mapping.
    EXPECT_EQ(Abbilden(konstant, 16383, {0.5, 0.8, 3, 0, 0}, 0), Abbilden(konstant, 16383, {0.5, 0.8, 0, 0, 0}, 0));

    const Bild b = Zufall(5, 70, 60, 16383, 3);
    // Radius 15 gives the capped side 31, so 16 and 20 must match it, while 14 gives side 29 and
    // must differ.
    const auto r15 = Abbilden(b, 16383, {0.5, 0.8, 15, 0, 0}, 0);
    EXPECT_EQ(Abbilden(b, 16383, {0.5, 0.8, 16, 0, 0}, 0), r15);
    EXPECT_EQ(Abbilden(b, 16383, {0.5, 0.8, 20, 0, 0}, 0), r15);
    EXPECT_NE(Abbilden(b, 16383, {0.5, 0.8, 14, 0, 0}, 0), r15);
    // Format 5 through map equals the planar call; exponent 0 turns colour grey.
    EXPECT_EQ(Abbilden(b, 16383, {0.5, 0.0, 2, 0, 0}, 0, true), Abbilden(b, 16383, {0.5, 0.0, 2, 0, 0}, 0));
    // With exponent 0 the power factor is 1 for any sample, zeros included, so the three channels
    // depend on the luminance alone.
    const auto grau = Abbilden(b, 16383, {0.5, 0.0, 0, 0, 0}, 0);
    const std::size_t f = 70 * 60;
    for (std::size_t i = 0; i < f; ++i) {
        ASSERT_EQ(grau[i], grau[i + f]);
        ASSERT_EQ(grau[i], grau[i + 2 * f]);
    }
    // Outputs never exceed the maximum, even with a tiny key.
    for (int v : Abbilden(b, 16383, {0.001, 1.3, 2, 0, 0}, 0))
        ASSERT_LE(v, 16383);
    // A negative key stores 0, never a wrapped value.
    for (int v : Abbilden(b, 16383, {-5.0, 1.0, 0, 0, 0}, 0))
        ASSERT_GE(v, 0);
}

TEST(ToneMappingWerte, RefusedFormatsLeaveOutputAndMean)
{
    CToneMapping t;
    t.setParameters(1.0, 1.0, 0);
    std::vector<std::uint16_t> ein(3 * 16, 500), aus(3 * 16, 9);
    IndexVektor e, a, e1, e2, a1, a2;
    // The calls with one row table refuse the plane formats and unknown numbers; the plane calls
    // further down refuse the other six formats.
    for (int format : {4, 5, 8, -1}) {
        t.init(4, 4, 1000, format, 0);
        e.SetzeFolge(ein.data(), 4, 4, 2);
        a.SetzeFolge(aus.data(), 4, 4, 2);
        EXPECT_EQ(t.mapRows(e, a), 1);
        EXPECT_EQ(t.mapLocalRows(e, a), 1);
    }
    for (int format : {0, 1, 2, 3, 6, 7}) {
        t.init(4, 4, 1000, format, 0);
        EXPECT_EQ(t.mapPlaneRows(e, e, e, a, a, a), 1);
        // The local plane call is tried with a real radius, so the refusal comes from the format
        // and not from a radius of 0.
        t.setParameters(1.0, 1.0, 2);
        EXPECT_EQ(t.mapLocalPlaneRows(e, e, e, a, a, a), 1);
        t.setParameters(1.0, 1.0, 0);
    }
    // A refused call writes no output and leaves the mean at 0, and the parameters can still be
    // read back afterwards.
    EXPECT_EQ(aus, std::vector<std::uint16_t>(3 * 16, 9));
    EXPECT_EQ(t.meanLuminance(), 0.0);
    double key = 0, ex = 0;
    int r = -1;
    EXPECT_EQ(t.getParameters(&key, &ex, &r), 0);
    EXPECT_EQ(key, 1.0);
}

TEST(ToneMappingFilter, OneByOneCopiesAndCornersRepeat)
{
    std::vector<std::uint16_t> ein = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    std::vector<std::uint16_t> aus(9, 0);
    IndexVektor e, a;
    e.SetzeFolge(ein.data(), 3, 3, 2);
    a.SetzeFolge(aus.data(), 3, 3, 2);
    ToneMappingFilterParallel(1, 1, e.Daten(), a.Daten(), 3, 3, 2, 0);
    EXPECT_EQ(aus, ein);
    ToneMappingFilterParallel(3, 3, e.Daten(), a.Daten(), 3, 3, 2, 4);
    // At the corner the window lies partly outside, so 10 counts four times, 20 and 40 twice and
    // 50 once: 210 / 9 is stored as 23.
    EXPECT_EQ(aus[0], (4 * 10 + 2 * 20 + 2 * 40 + 50) / 9);
    EXPECT_EQ(aus[4], (10 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 90) / 9);
    // Even side: one sample further before than after.
    ToneMappingFilterParallel(2, 1, e.Daten(), a.Daten(), 3, 3, 2, 0);
    // Side 2 takes the sample before and the sample itself. Column 0 has no predecessor and
    // averages 10 with itself.
    EXPECT_EQ(aus[1], (10 + 20) / 2);
    EXPECT_EQ(aus[0], 10);
}

TEST(ToneMappingFilter, ThreadCountRule)
{
    // 100 * 99 = 9900 is below the limit of 10000 pixels, so one strip is used. In the next line
    // the height decides: 20 / 5 = 4.
    EXPECT_EQ(BegrenzeThreadAnzahl(8, 100, 99), 1);
    EXPECT_EQ(BegrenzeThreadAnzahl(8, 1000, 20), 4);
    EXPECT_EQ(BegrenzeThreadAnzahl(0, 1000, 1000), 0);
    EXPECT_EQ(BegrenzeThreadAnzahl(-2, 1000, 1000), -2);
    EXPECT_EQ(BegrenzeThreadAnzahl(8, 1000, 3000), 8);
    // A negative width counts as 0, which gives 0 pixels and one strip.
    EXPECT_EQ(BegrenzeThreadAnzahl(8, -5, 3000), 1);
    const Streifen erster = StreifenGrenzen(10, 0, 3);
    EXPECT_EQ(erster.erste, 0);
    EXPECT_EQ(erster.ende, 3);
    // The last strip has to end at the full height although 10 rows do not divide evenly by 3.
    EXPECT_EQ(StreifenGrenzen(10, 2, 3).ende, 10);
}

TEST(ToneMappingTabellen, TwoObjectsWithTwoExponentsRunConcurrently)
{
    const Bild b = Zufall(7, 120, 100, 16383, 11);
    const Prm p1{0.5, 0.4, 2, 2, 0}, p2{0.5, 1.0, 0, 2, 0};
    // The sequential results are the yardstick: if the objects disturbed each other through shared
    // tables, a concurrent run could differ from them.
    const auto r1 = Abbilden(b, 16383, p1, 0);
    const auto r2 = Abbilden(b, 16383, p2, 0);
    for (int runde = 0; runde < 5; ++runde) {
        std::vector<int> a1, a2;
        std::thread t1([&] {
            for (int i = 0; i < 4; ++i)
                a1 = Abbilden(b, 16383, p1, 0);
        });
        std::thread t2([&] {
            for (int i = 0; i < 4; ++i)
                a2 = Abbilden(b, 16383, p2, 0);
        });
        // Each thread writes a vector of its own, and both are joined before the vectors are read.
        t1.join();
        t2.join();
        ASSERT_EQ(a1, r1);
        ASSERT_EQ(a2, r2);
    }
    // The table visible to the whole program must hold the values for exponent 1 at the end; with
    // exponent 0.4 the entry would be about 1.32.
    EXPECT_EQ(PotenzTabelle[2], 2.0);
}

}  // namespace
