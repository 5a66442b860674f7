// Line C: the four runs against a per-pixel reference from the formulas on random data,
// geometry, refusals, flat images, clipping and the edge completion's mirrors.
#include "hftest.h"
#include "multishot/hffarbinterpolationc000.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace multishot_linie_c {

using hftest::Bild;
using Ebene = std::vector<int>;

// Switches and clip limits of one run; GleichtReferenz copies them into the object's fields and
// hands the same values to Referenz, so both sides compute under equal settings.
struct Einstellung
{
    bool zeile = true, vertikal = true, rand = true;
    int unten = 1, oben = 4095;
};

// The whole run written out per pixel: kernels, mirror, row and column smoothing from
// unsmoothed values, colour rows by differences, rows between, rows below.
void Referenz(int start, const CBereich_Offset& b, const Bild& ein, int zeilenE, int W, std::array<Ebene, 3>& P,
              const Einstellung& e)
{
    // Output columns per group of 10 input columns: 40 usable columns give w = 32 at 8 values, 16
    // at 4 and 8 at 2.
    const int werte = start == 2 ? 8 : (start == 3 ? 2 : 4);
    const bool doppelt = start == 2 || start == 4;
    const int d = doppelt ? 2 : 1;
    // Moves the start to the colour phase: bit 0 of offset picks the column parity, bit 1 the row
    // parity. First column 5 with bit 0 clear gives 4, which lies before the region, so the next
    // line moves it to 6.
    int sp = b.firstColumn - b.firstColumn % 2 + (b.offset & 1), ze = b.firstRow - b.firstRow % 2 + (b.offset >> 1 & 1);
    if (sp < b.firstColumn)
        sp += 2;
    if (ze < b.firstRow)
        ze += 2;
    // Rows are kept in pairs and columns in whole groups. The phase shift can push the block past
    // the image, and the loops then drop whole pairs and groups: 20 rows starting at row 1 of a
    // 20-row image become 18.
    int zeilen = (b.lastRow - b.firstRow + 1) / 2 * 2, spalten = (b.lastColumn - b.firstColumn + 1) / 10 * 10;
    while (ze + zeilen > ein.m.rows)
        zeilen -= 2;
    while (sp + spalten > ein.m.columns)
        spalten -= 10;
    // The 8-value kernels read p(10) and p(11), the first two columns of the following group, so
    // the last group is given up to keep those reads inside the columns.
    if (start == 2)
        spalten -= 10;
    // In the doubled runs a row between exists only between two sample rows, hence 2 x rows - 1;
    // zero rows give -1 there, which the next check catches.
    const int R = doppelt ? 2 * zeilen - 1 : zeilen, w = std::max(spalten, 0) / 10 * werte;
    if (R < 2 || w <= 0)
        return;
    const auto at = [&](Ebene& p, int r, int c) -> int& { return p[static_cast<std::size_t>(r) * W + c]; };
    // Applied to values built from colour differences only; samples, kernel means and smoothed
    // green go in unclipped.
    const auto klemme = [&](int v) { return std::clamp(v, e.unten, e.oben); };
    // Even rows give planes 1 and 2, odd rows planes 2 and 3. Plane 2 therefore has a value on
    // each sample row, while planes 1 and 3 have gaps on every other one that the difference steps
    // fill later.
    for (int i = 0; i < zeilen; ++i) {
        const int o = doppelt ? 2 * i : i;
        Ebene& A = i % 2 ? P[1] : P[0];
        Ebene& B = i % 2 ? P[2] : P[1];
        for (int g = 0; g < spalten / 10; ++g) {
            const auto p = [&](int j) { return int{ein(ze + i, sp + 10 * g + j)}; };
            const auto m = [](int x, int y) { return (x + y) / 2; };
            std::vector<int> a, bb;
            if (werte == 2) {
                a = {p(0), m(p(4), p(6))};
                bb = {p(1), m(p(5), p(7))};
            } else if (werte == 4) {
                a = {p(0), m(p(2), p(4)), m(p(4), p(6)), p(8)};
                bb = {p(1), p(3), m(p(5), p(7)), m(p(7), p(9))};
            } else {
                // The nested means weight two neighbours 1 to 3: m(p(2), m(p(0), p(2))) with p(0)
                // = 1 and p(2) = 4 gives m(4, 2) = 3. Offsets in a are even and in bb odd, so one
                // value never mixes two colours.
                a = {p(0), m(p(2), m(p(0), p(2))), m(p(2), p(4)), p(4), m(p(4), p(6)), m(p(6), m(p(6), p(8))), p(8), m(p(8), p(10))};
                bb = {p(1), m(p(1), p(3)), p(3), m(p(5), m(p(3), p(5))), m(p(5), p(7)), p(7), m(p(7), p(9)), m(p(9), m(p(9), p(11)))};
            }
            for (int k = 0; k < werte; ++k) {
                at(A, o, werte * g + k) = a[static_cast<std::size_t>(k)];
                at(B, o, werte * g + k) = bb[static_cast<std::size_t>(k)];
            }
        }
        // Column w repeats w - 1, w + 1 repeats w - 2 and so on; with w = 4, columns 4 to 7 take 3
        // to 0 and all further ones column 0. It comes before the row smoothing, so the margin
        // holds values without row smoothing.
        if (e.rand)
            for (Ebene* q : {&A, &B})
                for (int c = w; c < W; ++c)
                    at(*q, o, c) = at(*q, o, std::max(2 * w - 1 - c, 0));
        if (e.zeile) {
            // The copy keeps the left neighbour unsmoothed; working in place would feed each
            // result into the next column. Columns 0 and w - 1 keep their values, as they lack a
            // neighbour inside the block.
            std::vector<int> alt(W);
            for (int c = 0; c < W; ++c)
                alt[static_cast<std::size_t>(c)] = at(P[1], o, c);
            for (int c = 1; c < w - 1; ++c)
                at(P[1], o, c) = (alt[c - 1] + 2 * alt[c] + alt[c + 1]) / 4;
        }
    }
    if (e.vertikal) {
        // A copy of the whole plane after all rows are done, so each row is smoothed from
        // neighbours not yet smoothed vertically. The first and last sample rows stay, and the
        // mirrored margin takes part only when the mirror is on.
        const Ebene G = P[1];
        for (int r = d; r + d < R; r += d)
            for (int c = 0; c < (e.rand ? W : w); ++c)
                at(P[1], r, c) = (G[static_cast<std::size_t>((r - d) * W + c)] + 2 * G[static_cast<std::size_t>(r * W + c)] +
                                  G[static_cast<std::size_t>((r + d) * W + c)]) / 4;
    }
    Ebene& G = P[1];
    // Fills row k + dd with its green plus the mean colour-minus-green difference of the rows
    // above and below. The shift rounds a negative sum down: -3 gives -2, where / 2 would give -1.
    const auto differenz = [&](Ebene& X, int k, int dd) {
        // Covers the full plane width even without the mirror. Beyond w the fills 11, 22 and 33
        // then reproduce themselves, as in ((11 + 11 - 22 - 22) >> 1) + 22 = 11, so those columns
        // still compare as untouched.
        for (int c = 0; c < W; ++c)
            at(X, k + dd, c) = klemme(((at(X, k, c) + at(X, k + 2 * dd, c) - at(G, k + 2 * dd, c) - at(G, k, c)) >> 1) +
                                      at(G, k + dd, c));
    };
    // Plane 3 has no sample on row 0 and no row above it, so the difference of row d alone is
    // carried over; plane 1 gets the same treatment on the last row, R - 1.
    for (int c = 0; c < W; ++c)
        at(P[2], 0, c) = klemme(at(P[2], d, c) - at(G, d, c) + at(G, 0, c));
    for (int k = 0; k < R - 2 * d; k += 2 * d) {
        differenz(P[0], k, d);
        differenz(P[2], k + d, d);
    }
    for (int c = 0; c < W; ++c)
        at(P[0], R - 1, c) = klemme(at(P[0], R - 1 - d, c) - at(G, R - 1 - d, c) + at(G, R - 1, c));
    // Comes after the colour rows are complete, since each row between averages the finished
    // sample rows above and below in all three planes.
    if (doppelt)
        for (int r = 1; r < R - 1; r += 2)
            for (Ebene& X : P)
                for (int c = 0; c < W; ++c)
                    at(X, r, c) = (at(X, r - 1, c) + at(X, r + 1, c)) / 2;
    if (e.rand)
        for (Ebene& X : P)
            for (int r = R; r < zeilenE; ++r)
                for (int c = 0; c < W; ++c)
                    at(X, r, c) = at(X, std::max(2 * R - 1 - r, 0), c);
}

// Passes on the return code of the chosen run, which the tests below expect to be 0 for a
// completed or empty run and 1 for refused planes; a start other than 1 to 3 means Start4.
int Laufe(HFFarbinterpolationC000& o, int start, const CBereich_Offset& b, const Bild& ein, Bild& p1, Bild& p2, Bild& p3)
{
    switch (start) {
    case 1: return o.Start1(b, ein.m, p1.m, p2.m, p3.m);
    case 2: return o.Start2(b, ein.m, p1.m, p2.m, p3.m);
    case 3: return o.Start3(b, ein.m, p1.m, p2.m, p3.m);
    default: return o.Start4(b, ein.m, p1.m, p2.m, p3.m);
    }
}

// One parameter set: the run number, the region with inclusive corners, the colour phase, the
// plane size and the switches.
struct Fall
{
    int start;
    int z0, s0, z1, s1, phase;
    int zeilen, W;  // planes
    Einstellung e;
};

// googletest needs unique names of letters, digits and underscores; the index at the end keeps two
// cases apart even when everything else agrees.
std::string Name(const ::testing::TestParamInfo<Fall>& i)
{
    const Fall& f = i.param;
    return "Start" + std::to_string(f.start) + "_R" + std::to_string(f.z0) + "C" + std::to_string(f.s0) + "P" +
           std::to_string(f.phase) + "_" + std::to_string(f.zeilen) + "x" + std::to_string(f.W) + (f.e.zeile ? "_z" : "") +
           (f.e.vertikal ? "_v" : "") + (f.e.rand ? "_r" : "") + "_" + std::to_string(i.index);
}

std::vector<Fall> Faelle()
{
    std::vector<Fall> v;
    const Einstellung flags[] = {{true, true, true, 1, 3000}, {false, false, false, 1, 4095}, {true, false, true, 5, 4000},
                                 {false, true, false, 1, 3500}};
    // Rotates the phase: four switch sets per run and the offsets i, i + 1 and i + 2 let each of
    // the three regions meet all four phases for every run.
    int i = 0;
    for (int start = 1; start <= 4; ++start)
        for (const Einstellung& e : flags) {
            const bool doppelt = start == 2 || start == 4;
            // Whole image; a region inside with an odd start and a width that is not a multiple of
            // 10; planes larger than the block (and, in one case, more than twice as wide as w).
            v.push_back({start, 0, 0, 13, 47, i % 4, doppelt ? 30 : 16, start == 3 ? 20 : 40, e});
            v.push_back({start, 3, 5, 12, 38, (i + 1) % 4, doppelt ? 24 : 14, start == 2 ? 60 : 30, e});
            v.push_back({start, 1, 2, 10, 23, (i + 2) % 4, doppelt ? 40 : 20, 50, e});
            ++i;
        }
    return v;
}

class LinieC : public ::testing::TestWithParam<Fall>
{
};


TEST_P(LinieC, GleichtReferenz)
{
    const Fall& f = GetParam();
    Bild ein(16, 48);
    hftest::Zufall(ein, static_cast<std::uint32_t>(f.start * 7 + f.phase), 4095);
    // The planes start with 11, 22 and 33 and the reference with the same fills, so the comparison
    // over the whole plane also catches writes outside the block.
    Bild p1(f.zeilen, f.W, 11), p2(f.zeilen, f.W, 22), p3(f.zeilen, f.W, 33);
    std::array<Ebene, 3> ref;
    for (int k = 0; k < 3; ++k)
        ref[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(f.zeilen) * f.W, 11 * (k + 1));
    const CBereich_Offset b = hftest::Bereich(f.z0, f.s0, f.z1, f.s1, f.phase);
    HFFarbinterpolationC000 o;
    o.zeilenGlaettung = f.e.zeile;
    o.vertikalGlaettung = f.e.vertikal;
    o.randErgaenzung = f.e.rand;
    o.untereGrenze = f.e.unten;
    o.obereGrenze = f.e.oben;
    ASSERT_EQ(Laufe(o, f.start, b, ein, p1, p2, p3), 0);
    // Without this an empty geometry would compare two untouched planes and pass.
    ASSERT_GT(o.HoleGeometrie().w, 0);
    Referenz(f.start, b, ein, f.zeilen, f.W, ref, f.e);
    const Bild* p[3] = {&p1, &p2, &p3};
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < f.zeilen; ++r)
            for (int c = 0; c < f.W; ++c)
                ASSERT_EQ((*p[k])(r, c), ref[static_cast<std::size_t>(k)][static_cast<std::size_t>(r) * f.W + c])
                    << "plane " << k + 1 << " at " << r << "," << c;
}

INSTANTIATE_TEST_SUITE_P(HF, LinieC, ::testing::ValuesIn(Faelle()), Name);

TEST(LinieC, Geometrie)
{
    Bild ein(20, 60);
    Bild p1(60, 60), p2(60, 60), p3(60, 60);
    HFFarbinterpolationC000 o;
    struct G
    {
        int start, z0, s0, z1, s1, phase, ersteZeile, ersteSpalte, R, w;
    };
    // Parity alignment only (row and column 0 stay); the width loses its remainder, Start2 one
    // group more; R = rows or 2 x rows - 1.
    for (const G g : {G{1, 0, 0, 19, 59, 0, 0, 0, 20, 24}, G{1, 0, 0, 19, 59, 3, 1, 1, 18, 20},
                      G{2, 0, 0, 19, 59, 0, 0, 0, 39, 40}, G{3, 2, 3, 13, 36, 0, 2, 4, 12, 6},
                      G{4, 1, 1, 18, 34, 1, 2, 1, 35, 12}, G{2, 0, 0, 9, 9, 0, 0, 0, 19, 0}}) {
        // One object serves all cases, so each run has to set its geometry anew. The last case has
        // 10 columns, which leaves Start2 w = 0; it still returns 0 and reports R = 2 x 10 - 1 =
        // 19.
        ASSERT_EQ(Laufe(o, g.start, hftest::Bereich(g.z0, g.s0, g.z1, g.s1, g.phase), ein, p1, p2, p3), 0);
        const auto& h = o.HoleGeometrie();
        EXPECT_EQ(h.ersteZeile, g.ersteZeile) << g.start;
        EXPECT_EQ(h.ersteSpalte, g.ersteSpalte) << g.start;
        EXPECT_EQ(h.R, g.R) << g.start;
        EXPECT_EQ(h.w, g.w) << g.start;
    }
    EXPECT_EQ(o.HoleRandbreite(), 0);
}

TEST(LinieC, FlachesBildUndLeererBereich)
{
    // On a flat image the kernel means give 777, smoothing gives (777 + 2 x 777 + 777) / 4 = 777
    // and the colour differences are 0, so each value in the R x w block must be 777.
    Bild ein(12, 40, 777);
    for (int start = 1; start <= 4; ++start) {
        Bild p1(24, 40, 5), p2(24, 40, 5), p3(24, 40, 5);
        HFFarbinterpolationC000 o;
        ASSERT_EQ(Laufe(o, start, hftest::Bereich(0, 0, 11, 39, 0), ein, p1, p2, p3), 0);
        const auto& g = o.HoleGeometrie();
        for (const Bild* p : {&p1, &p2, &p3})
            for (int r = 0; r < g.R; ++r)
                for (int c = 0; c < g.w; ++c)
                    ASSERT_EQ((*p)(r, c), 777) << start << " at " << r << "," << c;
    }
    // A region of exactly 10 columns gives Start2 no group: nothing written.
    Bild p1(24, 40, 5), p2(24, 40, 5), p3(24, 40, 5);
    HFFarbinterpolationC000 o;
    EXPECT_EQ(o.Start2(hftest::Bereich(0, 0, 11, 9, 0), ein.m, p1.m, p2.m, p3.m), 0);
    EXPECT_EQ(o.HoleGeometrie().w, 0);
    for (const Bild* p : {&p1, &p2, &p3})
        EXPECT_TRUE(std::all_of(p->daten.begin(), p->daten.end(), [](std::uint16_t v) { return v == 5; }));
}

TEST(LinieC, UnpassendeEbenenBleibenUnberuehrt)
{
    Bild ein(12, 40);
    hftest::Zufall(ein, 3, 4095);
    struct E
    {
        int z1, s1, z2, s2, z3, s3;
    };
    // Plane 2 or 3 narrower than plane 1, a plane with fewer than R rows, plane 1 narrower than w.
    for (const E e : {E{12, 16, 12, 14, 12, 16}, E{12, 16, 12, 16, 12, 12}, E{12, 16, 11, 16, 12, 16},
                      E{11, 16, 12, 16, 12, 16}, E{12, 15, 12, 15, 12, 15}}) {
        Bild p1(e.z1, e.s1, 5), p2(e.z2, e.s2, 5), p3(e.z3, e.s3, 5);
        HFFarbinterpolationC000 o;
        // The region needs R = 12 rows and w = 16 columns. The refusal must come before the first
        // write, because all three planes are checked for their fill, including those that would
        // fit.
        EXPECT_EQ(o.Start1(hftest::Bereich(0, 0, 11, 39, 0), ein.m, p1.m, p2.m, p3.m), 1);
        for (const Bild* p : {&p1, &p2, &p3})
            EXPECT_TRUE(std::all_of(p->daten.begin(), p->daten.end(), [](std::uint16_t v) { return v == 5; }));
    }
}

TEST(LinieC, EinzelneOperationen)
{
    HFFarbinterpolationC000 o;
    int wert = 0;
    EXPECT_EQ(o.HoleMaximum(&wert), 0);
    EXPECT_EQ(wert, 0x3fff);
    wert = 4095;
    o.SetzeMaximum(&wert);
    EXPECT_EQ(o.obereGrenze, 4095);
    wert = 0;
    o.SetzeRandErgaenzung(&wert);
    o.HoleRandErgaenzung(&wert);
    EXPECT_EQ(wert, 0);
    // The row and vertical smoothing over the geometry of a run.
    Bild ein(4, 20, 100), p1(4, 8), p2(4, 8), p3(4, 8);
    // The smoothing calls below get bare row pointers without a length, so a run must first set
    // the geometry; 20 columns give w = 8, the length of the arrays.
    ASSERT_EQ(o.Start1(hftest::Bereich(0, 0, 3, 19, 0), ein.m, p1.m, p2.m, p3.m), 0);
    std::uint16_t zeile[8] = {0, 4, 8, 0, 4, 8, 0, 4};
    o.ZeilenGlaettung(zeile);
    // Index 3 is (8 + 2 x 0 + 4) / 4 = 3; with the already smoothed 5 as left neighbour it would
    // be 2. Both ends keep their values.
    const std::uint16_t erwartet[8] = {0, 4, 5, 3, 4, 5, 3, 4};
    EXPECT_TRUE(std::equal(zeile, zeile + 8, erwartet));
    std::uint16_t oben[8] = {4, 4, 4, 4, 4, 4, 4, 4}, mitte[8] = {8, 8, 8, 8, 8, 8, 8, 8}, unten[8] = {0};
    // (4 + 2 x 8 + 0) / 4 = 5, and unlike the row smoothing this includes the first and last
    // column.
    o.VertikalGlaettung(oben, mitte, unten);
    EXPECT_EQ(mitte[0], 5);
    EXPECT_EQ(mitte[7], 5);
}

} // namespace multishot_linie_c
