/*
 * Checks four colour interpolation classes by recomputing their three output planes from plain
 * formulas and comparing cell by cell. One parameterised test runs a class on random data, takes
 * the geometry the class reports, lets the reference fill the matching cells, and demands that the
 * remaining cells still hold the prefill 7. A second one uses a flat colour, which the formulas
 * must reproduce. Because the geometry comes from the object under test, the reference proves
 * values and coverage relative to it; the last two tests pin the sample offsets on fixed numbers
 * instead.
 */
#include "hftest.h"
#include "multishot/hffarbinterpolation001.h"
#include "multishot/hffarbinterpolationa001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using hftest::Bild;
using hftest::Bereich;
using hftest::Kante;

namespace multishot_linie_a {

// Lies outside the value range of a plane: samples are unsigned, so a computed cell cannot look
// empty.
constexpr int kLeer = -1;

// Expected planes (kLeer where nothing is computed), written straight from the formulas.
struct Erwartung
{
    std::vector<int> e[3];
    int zeilen, spalten;
    Erwartung(int z, int s) : zeilen(z), spalten(s)
    {
        for (auto& v : e)
            v.assign(static_cast<std::size_t>(z) * s, kLeer);
    }
    // Takes column before row, the reverse of Bild's call operator, which takes the row first.
    int& at(int ebene, int x, int y) { return e[ebene][static_cast<std::size_t>(y) * spalten + x]; }
};

int Gewichtet(const std::uint16_t* c, int s)
{
    // v and h measure how rough the surroundings of the centre are vertically and horizontally.
    // Each mean is weighted by the roughness of the other direction, so the smoother one wins:
    // with v = 0 and h = 300 the result is the vertical mean alone.
    const int m = c[0];
    const int v = std::max({std::abs(c[-2 * s] - m), std::abs(c[2 * s] - m), std::abs(c[-s] - c[s])}) +
                  std::abs(c[-2 * s] + c[2 * s] - 2 * m);
    const int h = std::max({std::abs(c[2] - m), std::abs(c[-2] - m), std::abs(c[1] - c[-1])}) +
                  std::abs(c[2] + c[-2] - 2 * m);
    // Flat surroundings would divide by zero; the plain mean of the four neighbours is used there.
    if (v + h < 1)
        return (c[1] + c[-1] + c[s] + c[-s]) / 4;
    // v and h can reach three times the sample range, and on 16-bit data a product such as 196605
    // * 65535 no longer fits in int.
    return static_cast<int>((static_cast<long long>(h) * ((c[-s] + c[s]) / 2) +
                             static_cast<long long>(v) * ((c[-1] + c[1]) / 2)) /
                            (v + h));
}

// Rounds toward minus infinity, where / alone rounds toward zero: -3 with k = 1 gives -((3 + 1) /
// 2) = -2, not -1.
int FloorShift(int v, int k) { return v >= 0 ? v / (1 << k) : -((-v + (1 << k) - 1) / (1 << k)); }

// The order is relied on: Faelle casts 1 to 3 to this type, and FallName uses the value as an
// array index.
enum class Art { F001, A001, A002, A003 };

struct Zaehler
{
    int unten = 0, oben = 0;
};

// Reference of one run over the member's geometry.
Erwartung Referenz(Art art, const Bild& ein, int n, const HFGeometrie& g, int zeilen, int spalten, int maximum,
                   Zaehler& z)
{
    Erwartung r(zeilen, spalten);
    const int s = ein.m.columns;
    // Column distance from a block's first sample to its second. It is made odd so that it lands
    // on the other colour of the mosaic row: N = 8 gives 4 + 1 = 5, N = 10 stays at 5.
    const int b = art == Art::F001 ? 3 : ((n / 2) % 2 ? n / 2 : n / 2 + 1);
    const int d = art == Art::F001 ? 3 : 1;
    const std::uint16_t* I = ein.daten.data();
    // Reached from the A002 and A003 formulas alone, as the other two variants leave the loop body
    // earlier. The counters let the test prove that both bounds were really hit.
    auto clip = [&](int v) {
        if (v < 1) {
            ++z.unten;
            return 1;
        }
        if (v > maximum) {
            ++z.oben;
            return maximum;
        }
        return v;
    };
    for (int y = 0; y < g.ausgabeZeilenAnzahl / 2; ++y)
        for (int x = 0; x < g.ausgabeSpaltenAnzahl / 2; ++x) {
            // A block advances by 2 rows and n columns in the input, but by 2 by 2 cells in the
            // planes.
            const std::uint16_t* p = I + (g.ersteZeile + 2 * y) * s + g.ersteSpalte + x * n;
            const int ox = g.ersteAusgabeSpalte + 2 * x, oy = g.ersteAusgabeZeile + 2 * y;
            r.at(0, ox, oy) = p[0];
            r.at(1, ox + 1, oy) = p[b];
            r.at(1, ox, oy + 1) = p[s];
            r.at(2, ox + 1, oy + 1) = p[s + b];
            const std::uint16_t* q = p + s + b;
            // Green at the red and the blue sample has to be stored before the difference formulas
            // further down read it back through G.
            if (art == Art::A003) {
                r.at(1, ox + 1, oy + 1) = Gewichtet(q, s);
                r.at(1, ox, oy) = Gewichtet(p, s);
            } else {
                r.at(1, ox + 1, oy + 1) = Kante(q[-s], q[s], q[-d], q[d]);
                r.at(1, ox, oy) = Kante(p[-s], p[s], p[-d], p[d]);
            }
            // These two variants work on raw samples around the block, so they need neither
            // clipping nor the green of a neighbouring block.
            if (art == Art::F001 || art == Art::A001) {
                r.at(0, ox + 1, oy) = (p[b - d] + p[b + d]) / 2;
                r.at(0, ox, oy + 1) = (p[0] + p[2 * s]) / 2;
                r.at(2, ox + 1, oy) = (p[b - s] + p[b + s]) / 2;
                r.at(2, ox, oy + 1) = (p[s - d] + p[s + d]) / 2;
                r.at(0, ox + 1, oy + 1) = Kante(q[-(s - d)], q[s - d], q[-(s + d)], q[s + d]);
                r.at(2, ox, oy) = Kante(p[-(s - d)], p[s - d], p[-(s + d)], p[s + d]);
                continue;
            }
            auto G = [&](int xx, int yy) { return r.at(1, xx, yy); };
            // Red minus green is averaged over two neighbours and added to the green between them:
            // green 100 with differences summing to -3 gives 100 - 2 = 98. The cell lies between
            // this block and the previous one, so it is filled looking back, once both greens
            // exist. The first block has no predecessor and leaves the cell out.
            if (x > 0)
                r.at(0, ox - 1, oy) = clip(G(ox - 1, oy) + FloorShift((p[-n] - G(ox - 2, oy)) + (p[0] - G(ox, oy)), 1));
            if (y > 0) {
                r.at(0, ox, oy - 1) =
                    clip(G(ox, oy - 1) + FloorShift((p[-2 * s] - G(ox, oy - 2)) + (p[0] - G(ox, oy)), 1));
                r.at(2, ox + 1, oy) =
                    clip(G(ox + 1, oy) + FloorShift((p[b - s] - G(ox + 1, oy - 1)) + (p[b + s] - G(ox + 1, oy + 1)), 1));
            }
            if (x > 0)
                r.at(2, ox, oy + 1) = clip(G(ox, oy + 1) +
                                           FloorShift((p[s + b - n] - G(ox - 1, oy + 1)) + (p[s + b] - G(ox + 1, oy + 1)), 1));
            if (x == 0 || y == 0)
                continue;
            // Takes the diagonal pair with the smaller gradient, or the four neighbours on a tie.
            // With g0 = 100, sa = 10 and sb = -6, da < db gives 105, db < da gives 97, and
            // equality gives 100 + 4 / 4 = 101.
            auto diag = [&](int g0, int da, int db, int sa, int sb) {
                if (da < db)
                    return clip(g0 + FloorShift(sa, 1));
                if (db < da)
                    return clip(g0 + FloorShift(sb, 1));
                return clip(g0 + FloorShift(sa + sb, 2));
            };
            r.at(0, ox - 1, oy - 1) =
                diag(G(ox - 1, oy - 1), std::abs(p[-2 * s] - p[-n]), std::abs(p[0] - p[-2 * s - n]),
                     (p[-n] - G(ox - 2, oy)) + (p[-2 * s] - G(ox, oy - 2)),
                     (p[0] - G(ox, oy)) + (p[-2 * s - n] - G(ox - 2, oy - 2)));
            r.at(2, ox, oy) = diag(G(ox, oy), std::abs(p[b - s] - p[s + b - n]), std::abs(p[s + b] - p[b - s - n]),
                                   (p[s + b - n] - G(ox - 1, oy + 1)) + (p[b - s] - G(ox + 1, oy - 1)),
                                   (p[s + b] - G(ox + 1, oy + 1)) + (p[b - s - n] - G(ox - 1, oy - 1)));
        }
    return r;
}

struct Fall
{
    Art art;
    int n;
    int phase;
    const char* name;
};

// Runs one member on its own planes (prefilled with 7) and returns the geometry.
HFGeometrie Laufe(Art art, int n, const CBereich_Offset& b, const Bild& ein, Bild& e1, Bild& e2, Bild& e3, int maximum)
{
    // This class gets no SetzeN, so for it n matters just in the image and plane sizes the caller
    // chooses.
    if (art == Art::F001) {
        HFFarbinterpolation001 m;
        m.SetzeMaximum(maximum);
        m.Start(b, ein.m, e1.m, e2.m, e3.m);
        return m.HoleGeometrie();
    }
    HFFarbinterpolationA001 a1;
    HFFarbinterpolationA002 a2;
    HFFarbinterpolationA003 a3;
    // The cast gives the conditional the base pointer as its common type. The setters run before
    // Start, and the geometry is returned by value because the objects end with this function.
    HFFarbinterpolationA001* m = art == Art::A001 ? &a1 : art == Art::A002 ? static_cast<HFFarbinterpolationA001*>(&a2)
                                                                            : &a3;
    m->SetzeN(n);
    m->SetzeMaximum(maximum);
    m->Start(b, ein.m, e1.m, e2.m, e3.m);
    return m->HoleGeometrie();
}

class LinieA : public ::testing::TestWithParam<Fall>
{
};

TEST_P(LinieA, GleichtReferenzUndSchreibtNurBerechnetes)
{
    const Fall& f = GetParam();
    const int maximum = 0x3fff;
    const int zeilen = 24, spalten = 10 * f.n + 6;
    Bild ein(zeilen, spalten);
    hftest::Zufall(ein, static_cast<std::uint32_t>(f.n * 10 + f.phase), maximum);
    // Region at row and column 0: the first block sits at plane column 0 or 1 and row 2 or 3.
    const CBereich_Offset b = Bereich(0, 0, zeilen - 1, spalten - 1, f.phase);
    // One plane row per image row and two plane columns per block: N = 8 gives 86 / 4 = 21
    // columns.
    const int pz = zeilen, ps = spalten / (f.n / 2);
    Bild e1(pz, ps, 7), e2(pz, ps, 7), e3(pz, ps, 7);
    const HFGeometrie g = Laufe(f.art, f.n, b, ein, e1, e2, e3, maximum);
    // With a tiny geometry the comparison below would pass on prefill almost alone.
    ASSERT_GT(g.ausgabeSpaltenAnzahl, 4);
    Zaehler z;
    Erwartung r = Referenz(f.art, ein, f.n, g, pz, ps, maximum, z);
    const Bild* ebenen[3] = {&e1, &e2, &e3};
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < pz; ++y)
            for (int x = 0; x < ps; ++x) {
                const int w = r.at(k, x, y);
                ASSERT_EQ((*ebenen[k])(y, x), w == kLeer ? 7 : w) << "plane " << k + 1 << " at " << x << "," << y;
            }
    if (f.art == Art::A002 || f.art == Art::A003) {
        EXPECT_GT(z.unten, 0);  // random 14-bit data reaches both clip bounds
        EXPECT_GT(z.oben, 0);
    }
}

TEST_P(LinieA, KonstanteFarbeUeberall)
{
    const Fall& f = GetParam();
    const int zeilen = 16, spalten = 6 * f.n + 4;
    Bild ein(zeilen, spalten);
    hftest::Farbe(ein, f.phase, 3000, 9000, 500);
    const int pz = zeilen, ps = spalten / (f.n / 2);
    Bild e1(pz, ps, 7), e2(pz, ps, 7), e3(pz, ps, 7);
    Laufe(f.art, f.n, Bereich(0, 0, zeilen - 1, spalten - 1, f.phase), ein, e1, e2, e3, 0x3fff);
    int geschrieben = 0;
    for (int y = 0; y < pz; ++y)
        for (int x = 0; x < ps; ++x) {
            if (e2(y, x) == 7)
                continue;
            ++geschrieben;
            // In the difference variants green 9000 and red 3000 give 9000 + (-6000 - 6000) / 2 =
            // 3000, so a flat colour must come out exactly. Planes 1 and 3 may lack border cells
            // that plane 2 has.
            ASSERT_EQ(e2(y, x), 9000);
            ASSERT_TRUE(e1(y, x) == 3000 || e1(y, x) == 7) << x << "," << y;
            ASSERT_TRUE(e3(y, x) == 500 || e3(y, x) == 7) << x << "," << y;
        }
    EXPECT_GT(geschrieben, 16);
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> v{{Art::F001, 12, 0, "F001_N12_P0"}, {Art::F001, 12, 3, "F001_N12_P3"}};
    for (int a = 0; a < 3; ++a)
        for (int n : {4, 8, 10, 12, 16})
            for (int phase : {0, 1, 2, 3}) {
                // Phase 2 runs for N = 4 alone, which makes 16 cases per class and, with the two
                // F001 cases, 50 in total.
                if (phase == 2 && n != 4)
                    continue;
                v.push_back({static_cast<Art>(a + 1), n, phase, nullptr});
            }
    return v;
}

std::string FallName(const ::testing::TestParamInfo<Fall>& i)
{
    // gtest needs unique names. The two F001 cases bring their own; the others are built from
    // their values, such as A002_N8_P1.
    if (i.param.name)
        return i.param.name;
    const char* namen[] = {"F001", "A001", "A002", "A003"};
    return std::string(namen[static_cast<int>(i.param.art)]) + "_N" + std::to_string(i.param.n) + "_P" +
           std::to_string(i.param.phase);
}

INSTANTIATE_TEST_SUITE_P(HF, LinieA, ::testing::ValuesIn(Faelle()), FallName);

TEST(LinieA, VersatzUndDirekteProben)
{
    // The rule for b in Referenz, spelled out as numbers, so that an error shared by class and
    // reference would still show.
    for (auto [n, b] : {std::pair{4, 3}, {8, 5}, {10, 5}, {12, 7}, {16, 9}}) {
        HFFarbinterpolationA001 m;
        m.SetzeN(n);
        Bild ein(8, 4 * n), e1(8, 8), e2(8, 8), e3(8, 8);
        m.Start(Bereich(0, 0, 7, 4 * n - 1, 0), ein.m, e1.m, e2.m, e3.m);
        EXPECT_EQ(m.HoleB(), b) << n;
    }
}

TEST(LinieA, ZwoelfSchussNimmtProben0Und3)
{
    // Samples hold their own column: the direct values show which sample a block takes.
    Bild ein(12, 72);
    ein.Fuelle([](int, int c) { return 100 + c; });
    Bild e1(12, 12), e2(12, 12), e3(12, 12);
    HFFarbinterpolation001 m;
    m.Start(Bereich(0, 0, 11, 71, 0), ein.m, e1.m, e2.m, e3.m);
    // Plane column 2 belongs to the block at input column 12. The green sample tells the classes
    // apart: the first takes column 12 + 3, the second, with b = 7, column 12 + 7.
    EXPECT_EQ(e1(2, 2), 100 + 12);
    EXPECT_EQ(e2(2, 3), 100 + 15);
    HFFarbinterpolationA001 a;
    a.SetzeN(12);
    a.Start(Bereich(0, 0, 11, 71, 0), ein.m, e1.m, e2.m, e3.m);
    EXPECT_EQ(e1(2, 2), 100 + 12);
    EXPECT_EQ(e2(2, 3), 100 + 19);
}

} // namespace
