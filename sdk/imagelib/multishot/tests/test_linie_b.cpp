/*
 * Checks the B line of interpolation classes, which turn 2 rows and N / 2 columns of input into 4
 * rows and 2 columns of each plane. The reference works in three passes: green first, then red and
 * blue, partly from that green, then the odd rows from the even ones. A table assigns each class a
 * green rule and a colour rule, so one reference serves ten classes. It takes the geometry from
 * the object after Start and begins with the same prefill 7 as the planes, because border cells
 * may average in untouched neighbours. Further tests fix offsets, the shift table, the last row
 * and the single-plane mosaic.
 */
#include "hftest.h"
#include "multishot/hffarbinterpolationb001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using hftest::Bild;
using hftest::Bereich;
using hftest::Floor2;
using hftest::Gr;
using hftest::Gruen;
using hftest::Kante;
using hftest::Tabelle;

namespace multishot_linie_b {

constexpr int kAlt = 7;  // planes start with this value

// Rule for red and blue. B001 and Diff clip to 1..maximum, Mittel and B012 do not. B001 and Diff
// share their vertical steps and differ in the two horizontal ones.
enum class Fa { B001, Diff, Mittel, B012 };

struct Referenz
{
    int zeilen, spalten;
    std::vector<int> e[3];
    Referenz(int z, int s) : zeilen(z), spalten(s)
    {
        for (auto& v : e)
            v.assign(static_cast<std::size_t>(z) * s, kAlt);
    }
    // Column before row here, while Bild is called with the row first.
    int& at(int k, int x, int y) { return e[k][static_cast<std::size_t>(y) * spalten + x]; }
};

Referenz Rechne(Gr gr, Fa fa, const Bild& ein, int n, const HFGeometrie& g, int W, int Hh, int maximum)
{
    Referenz r(Hh, W);
    const int s = ein.m.columns, h = n / 2;
    // Offset of the second sample, kept odd and at most N / 4: for N = 12 the 3 stays, for N = 16
    // the 4 becomes 3.
    const int bs = (n / 4) % 2 ? n / 4 : n / 4 - 1;
    const std::uint16_t* I = ein.daten.data();
    const int paare = g.ausgabeZeilenAnzahl / 4, bloecke = g.ausgabeSpaltenAnzahl / 2;
    auto clip = [&](int v) { return fa == Fa::Mittel || fa == Fa::B012 ? v : std::clamp(v, 1, maximum); };
    auto P = [&](int y, int x) { return I + (g.ersteZeile + 2 * y) * s + g.ersteSpalte + x * h; };
    for (int y = 0; y < paare; ++y)
        for (int x = 0; x < bloecke; ++x) {
            const std::uint16_t* p = P(y, x);
            const int ox = g.ersteAusgabeSpalte + 2 * x, oy = g.ersteAusgabeZeile + 4 * y;
            // The weights add up to 8: a centre of 100 among four diagonal neighbours of 60 gives
            // (400 + 240) / 8 = 80.
            auto glatt = [&](const std::uint16_t* u) { return (4 * u[0] + u[-s - 1] + u[-s + 1] + u[s - 1] + u[s + 1]) / 8; };
            r.at(1, ox + 1, oy) = gr == Gr::B012 ? glatt(p + bs) : p[bs];
            r.at(1, ox, oy + 2) = gr == Gr::B012 ? glatt(p + s) : p[s];
            // Gets a pointer into the raw image, not the green stored above, so the smoothing for
            // B012 does not feed into this value.
            r.at(1, ox + 1, oy + 2) = Gruen(gr, p + s + bs, s);
            r.at(1, ox, oy) = Gruen(gr, p, s);
        }
    for (int y = 0; y + 1 < paare; ++y)
        for (int x = 0; x < bloecke && x * h <= g.spalten - 3 && g.ersteAusgabeSpalte + 2 * x + 3 < W; ++x) {
            // Needs the finished green plane, since cells up to G(3, 6) belong to the next block
            // and the next row pair. Hence the separate loop, which stops one row pair early and
            // keeps ox + 3 inside the plane.
            const std::uint16_t* p = P(y, x);
            const int ox = g.ersteAusgabeSpalte + 2 * x, oy = g.ersteAusgabeZeile + 4 * y;
            auto G = [&](int dx, int dy) { return r.at(1, ox + dx, oy + dy); };
            const int t = s + bs;
            if (fa == Fa::Mittel || fa == Fa::B012) {
                for (int k : {0, 2}) {
                    // Blue repeats red's steps from the sample t further on, one plane column to
                    // the right and two rows down.
                    const int u = k == 0 ? 0 : t, dx = k == 0 ? 0 : 1, dy = k == 0 ? 0 : 2;
                    r.at(k, ox + dx, oy + dy) = p[u];
                    r.at(k, ox + dx + 1, oy + dy) = (p[u] + p[u + h]) / 2;
                    r.at(k, ox + dx, oy + dy + 2) = (p[u] + p[u + 2 * s]) / 2;
                    // Halving twice truncates twice: the pairs 1, 0 and 1, 2 give (0 + 1) / 2 = 0,
                    // while their sum divided by 4 would give 1.
                    r.at(k, ox + dx + 1, oy + dy + 2) = ((p[u] + p[u + 2 * s]) / 2 + (p[u + h] + p[u + 2 * s + h]) / 2) / 2;
                }
                if (fa == Fa::B012) {
                    // Replaces two averages the loop above has just stored with the mean of the
                    // raw samples left and right of a green one, so it has to come after that
                    // loop.
                    r.at(0, ox + 1, oy) = (p[bs - 1] + p[bs + 1]) / 2;
                    r.at(2, ox + 2, oy + 2) = (p[s + h - 1] + p[s + h + 1]) / 2;
                }
                continue;
            }
            r.at(0, ox, oy) = p[0];
            // Diff carries red minus green over from the samples on both sides; B001 averages the
            // two raw samples next to the green one.
            r.at(0, ox + 1, oy) = fa == Fa::Diff ? clip(G(1, 0) + Floor2((p[h] - G(2, 0)) + (p[0] - G(0, 0))))
                                                 : clip((p[bs - 1] + p[bs + 1]) / 2);
            // d is used twice: alone for the cell two rows below the sample, and averaged with the
            // right neighbour's pair for the cell beside that one. The nesting rounds in steps, so
            // folding it into one division by 4 could change results.
            const int d = Floor2((p[0] - G(0, 0)) + (p[2 * s] - G(0, 4)));
            r.at(0, ox, oy + 2) = clip(G(0, 2) + d);
            r.at(0, ox + 1, oy + 2) = clip(G(1, 2) + Floor2(d + Floor2((p[h] - G(2, 0)) + (p[2 * s + h] - G(2, 4)))));
            r.at(2, ox + 1, oy + 2) = p[t];
            r.at(2, ox + 2, oy + 2) = fa == Fa::Diff ? clip(G(2, 2) + Floor2((p[t + h] - G(3, 2)) + (p[t] - G(1, 2))))
                                                     : clip((p[s + h - 1] + p[s + h + 1]) / 2);
            // Blue starts two plane rows lower than red, so its lower cells fall into the first
            // row of the next pair, oy + 4.
            const int e = Floor2((p[t] - G(1, 2)) + (p[t + 2 * s] - G(1, 6)));
            r.at(2, ox + 1, oy + 4) = clip(G(1, 4) + e);
            r.at(2, ox + 2, oy + 4) = clip(G(2, 4) + Floor2(e + Floor2((p[t + h] - G(3, 2)) + (p[t + 2 * s + h] - G(3, 6)))));
        }
    // Runs last, because odd rows average the finished even rows above and below. A row with no
    // plane row beneath it copies the one above. Cells the second pass left out still hold 7 and
    // are averaged like the others, so the reference matches just when the planes had the same
    // prefill.
    for (int k = 0; k < 3; ++k)
        for (int yy = g.ersteAusgabeZeile + 1; yy < g.ersteAusgabeZeile + g.ausgabeZeilenAnzahl; yy += 2)
            for (int xx = g.ersteAusgabeSpalte; xx < g.ersteAusgabeSpalte + g.ausgabeSpaltenAnzahl; ++xx)
                r.at(k, xx, yy) = yy + 1 >= Hh ? r.at(k, xx, yy - 1) : (r.at(k, xx, yy - 1) + r.at(k, xx, yy + 1)) / 2;
    return r;
}

// Ties a class to its two formulas. Classes with equal rules, such as B009 and B010 or B008 and
// B011, are held to the same results.
struct Mitglied
{
    const char* name;
    Gr gr;
    Fa fa;
    std::function<std::unique_ptr<HFFarbinterpolationB001>()> neu;
};

template <class T>
std::function<std::unique_ptr<HFFarbinterpolationB001>()> Neu()
{
    // Compiles only if a T pointer converts to the B001 base, so the tests can use its setters and
    // Start for the whole table.
    return [] { return std::unique_ptr<HFFarbinterpolationB001>(new T); };
}

const Mitglied kMitglieder[] = {
    {"B001", Gr::Kante, Fa::B001, Neu<HFFarbinterpolationB001>()},
    {"B002", Gr::Gewichtet, Fa::B001, Neu<HFFarbinterpolationB002>()},
    {"B004", Gr::Laplace, Fa::Diff, Neu<HFFarbinterpolationB004>()},
    {"B006", Gr::Wahl, Fa::Diff, Neu<HFFarbinterpolationB006>()},
    {"B007", Gr::ErwGewichtet, Fa::Diff, Neu<HFFarbinterpolationB007>()},
    {"B008", Gr::Schieben, Fa::Diff, Neu<HFFarbinterpolationB008>()},
    {"B009", Gr::Mittel, Fa::Mittel, Neu<HFFarbinterpolationB009>()},
    {"B010", Gr::Mittel, Fa::Mittel, Neu<HFFarbinterpolationB010>()},
    {"B011", Gr::Schieben, Fa::Diff, Neu<HFFarbinterpolationB011>()},
    {"B012", Gr::B012, Fa::B012, Neu<HFFarbinterpolationB012>()},
};

struct Fall
{
    // mitglied is an index into kMitglieder; the braces in Faelle depend on this field order.
    int mitglied, n, phase, maximum;
};

class LinieB : public ::testing::TestWithParam<Fall>
{
};

TEST_P(LinieB, GleichtReferenz)
{
    const Fall& f = GetParam();
    const Mitglied& m = kMitglieder[f.mitglied];
    const int zeilen = 14, spalten = 8 * f.n + 4;
    Bild ein(zeilen, spalten);
    hftest::Zufall(ein, static_cast<std::uint32_t>(f.mitglied * 100 + f.n + f.phase), f.maximum);
    // Two plane columns per N / 2 image columns and two plane rows per image row: N = 8 gives 68 /
    // 2 = 34 columns and 28 rows.
    const int pz = 2 * zeilen, ps = spalten / (f.n / 4);
    Bild e1(pz, ps, kAlt), e2(pz, ps, kAlt), e3(pz, ps, kAlt);
    auto objekt = m.neu();
    // N and the maximum are set before Start, and the geometry is read after it.
    objekt->SetzeN(f.n);
    objekt->SetzeMaximum(f.maximum);
    objekt->Start(Bereich(0, 0, zeilen - 1, spalten - 1, f.phase), ein.m, e1.m, e2.m, e3.m);
    const HFGeometrie g = objekt->HoleGeometrie();
    ASSERT_GE(g.ausgabeSpaltenAnzahl, 8);
    // No marker for empty cells here: where the reference computes nothing it holds 7, so a stray
    // write shows up as a mismatch.
    Referenz r = Rechne(m.gr, m.fa, ein, f.n, g, ps, pz, f.maximum);
    const Bild* ebenen[3] = {&e1, &e2, &e3};
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < pz; ++y)
            for (int x = 0; x < ps; ++x)
                ASSERT_EQ((*ebenen[k])(y, x), r.at(k, x, y)) << "plane " << k + 1 << " at " << x << "," << y;
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> v;
    // The 10 is the length of kMitglieder and has to follow it when a class is added. The loops
    // give 80 cases; the three 16-bit ones below use B008, B007 and B002.
    for (int i = 0; i < 10; ++i)
        for (int n : {4, 8, 12, 16})
            for (int phase : {0, 3})
                v.push_back({i, n, phase, 0x3fff});
    v.push_back({5, 4, 0, 65535});  // maximal gradients on 16-bit data
    v.push_back({4, 8, 1, 65535});
    v.push_back({1, 8, 2, 65535});
    return v;
}

std::string FallName(const ::testing::TestParamInfo<Fall>& i)
{
    // The suffix keeps names unique: member 5 with N = 4 and phase 0 runs on both 14-bit and
    // 16-bit data.
    return std::string(kMitglieder[i.param.mitglied].name) + "_N" + std::to_string(i.param.n) + "_P" +
           std::to_string(i.param.phase) + (i.param.maximum > 0x3fff ? "_16Bit" : "");
}

INSTANTIATE_TEST_SUITE_P(HF, LinieB, ::testing::ValuesIn(Faelle()), FallName);

TEST(LinieB, KonstanteFarbeImInneren)
{
    for (const Mitglied& m : kMitglieder)
        for (int n : {4, 8, 12, 16}) {
            const int zeilen = 14, spalten = 8 * n + 4;
            Bild ein(zeilen, spalten);
            hftest::Farbe(ein, 0, 3000, 9000, 500);
            const int pz = 2 * zeilen + 8, ps = spalten / (n / 4) + 8;
            Bild e1(pz, ps, kAlt), e2(pz, ps, kAlt), e3(pz, ps, kAlt);
            auto o = m.neu();
            o->SetzeN(n);
            o->Start(Bereich(0, 0, zeilen - 1, spalten - 1, 0), ein.m, e1.m, e2.m, e3.m);
            // Cells near the edge may mix in the prefill, e.g. (3000 + 7) / 2 = 1503, so the
            // comparison stays away from them.
            const HFGeometrie g = o->HoleGeometrie();
            // Interior: without plane 3's first row and column and the last two blocks and row pairs.
            for (int y = g.ersteAusgabeZeile + 3; y < g.ersteAusgabeZeile + g.ausgabeZeilenAnzahl - 8; ++y)
                for (int x = g.ersteAusgabeSpalte + 2; x < g.ersteAusgabeSpalte + g.ausgabeSpaltenAnzahl - 4; ++x) {
                    ASSERT_EQ(e1(y, x), 3000) << m.name << " N" << n << " " << x << "," << y;
                    ASSERT_EQ(e2(y, x), 9000) << m.name << " N" << n << " " << x << "," << y;
                    ASSERT_EQ(e3(y, x), 500) << m.name << " N" << n << " " << x << "," << y;
                }
        }
}

TEST(LinieB, VersatzTabelleUndRandbreite)
{
    for (auto [n, b] : {std::pair{4, 1}, {8, 1}, {12, 3}, {16, 3}}) {
        HFFarbinterpolationB001 m;
        m.SetzeN(n);
        Bild ein(12, 8 * n), e1(24, 16), e2(24, 16), e3(24, 16);
        m.Start(Bereich(0, 0, 11, 8 * n - 1, 0), ein.m, e1.m, e2.m, e3.m);
        EXPECT_EQ(m.HoleBStrich(), b) << n;
    }
    HFFarbinterpolationB008 b8;
    // The full 16-bit index range is compared with the reference function. The two single entries
    // then pin the step in plain numbers: index 24575 holds 14, index 24576 holds 0.
    const auto& t = b8.Schiebetabelle();
    EXPECT_EQ(t.letzter, 24575);
    for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(t.eintrag[i], Tabelle(i)) << i;
    EXPECT_EQ(t.eintrag[24575], 14);
    EXPECT_EQ(t.eintrag[24576], 0);
    EXPECT_EQ(b8.HoleRandbreite(), 6);
    EXPECT_EQ(HFFarbinterpolation007().HoleRandbreite(), 10);
}

TEST(LinieB, GeometrieUndLetzteZeile)
{
    // N = 4 on 12 x 24, planes 20 x 20: rows and columns 4 to 19; row 19 repeats row 18.
    Bild ein(12, 24);
    hftest::Zufall(ein, 3, 0x3fff);
    Bild e1(20, 20, kAlt), e2(20, 20, kAlt), e3(20, 20, kAlt);
    HFFarbinterpolationB001 m;
    m.SetzeN(4);
    m.Start(Bereich(0, 0, 11, 23, 0), ein.m, e1.m, e2.m, e3.m);
    // Twelve input rows would fill 24 plane rows, but the plane ends at row 19, which therefore
    // has nothing beneath it to average with. Row 3 lies above the area and keeps its prefill.
    const HFGeometrie& g = m.HoleGeometrie();
    EXPECT_EQ(g.ersteAusgabeZeile, 4);
    EXPECT_EQ(g.ersteAusgabeSpalte, 4);
    EXPECT_EQ(g.ausgabeZeilenAnzahl, 16);
    EXPECT_EQ(g.ausgabeSpaltenAnzahl, 16);
    for (int x = 4; x < 20; ++x)
        EXPECT_EQ(e2(19, x), e2(18, x));
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(e2(3, x), kAlt);
}

TEST(LinieB, ZwoelfSchussGleichtB001)
{
    Bild ein(14, 100);
    hftest::Zufall(ein, 11, 0x3fff);
    Bild a1(28, 40, kAlt), a2(28, 40, kAlt), a3(28, 40, kAlt);
    Bild b1(28, 40, kAlt), b2(28, 40, kAlt), b3(28, 40, kAlt);
    const CBereich_Offset bereich = Bereich(0, 0, 13, 99, 0);
    HFFarbinterpolation007 alt;
    alt.Start(bereich, ein.m, a1.m, a2.m, a3.m);
    HFFarbinterpolationB001 neu;
    neu.SetzeN(12);
    neu.Start(bereich, ein.m, b1.m, b2.m, b3.m);
    int gleich = 0;
    // The two classes may cover different border cells, so a cell counts where both wrote green.
    // One index serves the six planes because their sizes are equal.
    for (std::size_t i = 0; i < a1.daten.size(); ++i)
        if (a2.daten[i] != kAlt && b2.daten[i] != kAlt) {
            ASSERT_EQ(a1.daten[i], b1.daten[i]) << i;
            ASSERT_EQ(a2.daten[i], b2.daten[i]) << i;
            ASSERT_EQ(a3.daten[i], b3.daten[i]) << i;
            ++gleich;
        }
    // Fails if the areas hardly overlap, when the loop would have compared next to nothing.
    EXPECT_GT(gleich, 100);
}

TEST(LinieB, StartMosaik)
{
    Bild ein(14, 64);
    ein.Fuelle([](int r, int c) { return r * 100 + c; });
    Bild m(28, 32, kAlt);
    HFFarbinterpolationB001 b;
    b.SetzeN(8);
    b.StartMosaik(Bereich(0, 0, 13, 63, 0), ein.m, m.m);
    const HFGeometrie& g = b.HoleGeometrie();
    for (int y = 0; y < g.ausgabeZeilenAnzahl / 4; ++y)
        for (int x = 0; x < g.ausgabeSpaltenAnzahl / 2; ++x) {
            const int ox = g.ersteAusgabeSpalte + 2 * x, oy = g.ersteAusgabeZeile + 4 * y;
            // With N = 8 a step in x is 4 input columns, and two input rows feed four plane rows.
            const int r = g.ersteZeile + 2 * y, c = g.ersteSpalte + 4 * x;
            EXPECT_EQ(m(oy, ox), ein(r, c));
            EXPECT_EQ(m(oy, ox + 1), ein(r, c + 1));  // b' = 1: the sample right after the first
            EXPECT_EQ(m(oy + 2, ox), ein(r + 1, c));
            EXPECT_EQ(m(oy + 2, ox + 1), ein(r + 1, c + 1));
            // The odd row averages the sample rows above and below it: from row 2, column 4 it is
            // (204 + 304) / 2 = 254.
            EXPECT_EQ(m(oy + 1, ox), (ein(r, c) + ein(r + 1, c)) / 2);
        }
}

} // namespace
