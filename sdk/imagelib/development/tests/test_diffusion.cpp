/*
 * Checks a nonlinear diffusion filter at two levels: single half-step kernels that read one
 * ADArbeitsbild and write another, and the ADProcessing001 run object that filters three planes or
 * one mosaic in place. The kernels exist in double, integer and table arithmetic, and a slow
 * reference, Referenz, recomputes each output pixel with its neighbours, border rule and flux law
 * written out. The run object is then tested for flat images, borders, abort, limits, parameters
 * and refusal. The last test ties both levels together by rebuilding a mosaic run from kernel
 * calls on its sub-images.
 */
#include "core/i2matrix.h"
#include "development/adarbeitsbild.h"
#include "development/adprocessing001.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace development_diffusion {

const double kW2 = std::sqrt(2.0);

// Writes the same image into pd and p16, so a kernel of any arithmetic can read the result.
// Erzeuge has to come first because it sets the size that the loop indexes; the third argument
// equals W, so rows lie W apart.
void Fuelle(ADArbeitsbild& a, int W, int H, const std::vector<double>& werte)
{
    a.Erzeuge(W, H, W, true);
    for (int i = 0; i < W * H; ++i) {
        a.pd[i] = werte[i];
        a.p16[i] = static_cast<std::uint16_t>(werte[i]);
    }
}

// Entries are fluxes in units of 1/65536: 0.22 * sqrt(2) * 65536 is about 20390, the weight of a
// difference of 1. From a difference of 5 on the entry is constant at 6 * 20390 = 122340.
TEST(FlussTabelle, ExampleEntriesSizesAndRefillInPlace)
{
    std::vector<int> t;
    ErzeugeFlussTabelle(t, 0.22, 12, 2, 1, 1.0);
    ASSERT_EQ(t.size(), 65536u);
    EXPECT_EQ(t[0], 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(t[i], i * 20390) << i;
    for (int i = 5; i < 32768; ++i)
        ASSERT_EQ(t[i], 122340) << i;
    // A negative difference is looked up by its low 16 bits, so index 65535 stands for -1 and
    // 32768 for -32768. The magnitudes are one smaller than on the positive side.
    EXPECT_EQ(t[65535], -20389);
    EXPECT_EQ(t[32768], -122339);
    const int* vorher = t.data();
    const std::vector<int> kopie = t;
    ErzeugeFlussTabelle(t, 0.22, 12, 2, 1, 1.0);
    // An unchanged data pointer shows that a refill of equal size reuses the storage instead of
    // reallocating it.
    EXPECT_EQ(t.data(), vorher);
    EXPECT_EQ(t, kopie);
    // With 0 as the fourth argument the table has two halves of 65536 entries; Referenz reads edge
    // fluxes from the first and diagonal fluxes from the second.
    ErzeugeFlussTabelle(t, 0.22, 12, 0, 3, 2.0);
    EXPECT_EQ(t.size(), 131072u);
    ErzeugeFlussTabelle(t, std::nan(""), 1e300, 1, 0, 0.0);  // no undefined conversion
}

TEST(Halbschritte, SinglePixelSpreadsByTheFormulas)
{
    const int W = 9, H = 9;
    std::vector<double> w(W * H, 100.0);
    w[4 * W + 4] = 108.0;
    ADArbeitsbild a, b;
    Fuelle(a, W, H, w);
    b.Erzeuge(W, H, W, true);
    // The bound 1e6 is far above the difference of 8, so the flux stays linear. The second
    // half-step reads the four diagonal neighbours: the centre loses 4 * 8 = 32, each diagonal
    // gains 8, and the direct neighbour keeps 100.
    ADArbeitsbild::Halbschritt2(a, b, 1.0, 1e6, 1);
    EXPECT_DOUBLE_EQ(b.pd[4 * W + 4], 108.0 - 32);
    for (int dy : {-1, 1})
        for (int dx : {-1, 1})
            EXPECT_DOUBLE_EQ(b.pd[(4 + dy) * W + 4 + dx], 108.0);
    EXPECT_DOUBLE_EQ(b.pd[4 * W + 5], 100.0);
    // Here the neighbours lie 2 pixels away and half of lambda applies: an edge neighbour gains
    // 0.5 * 8 = 4, a diagonal one 0.5 * 8 * sqrt(2). The pixel at distance 1 has no partner that
    // differs from it and stays at 100.
    ADArbeitsbild::Halbschritt1(a, b, 1.0, 1e6, 2);
    EXPECT_DOUBLE_EQ(b.pd[4 * W + 6], 104.0);
    EXPECT_DOUBLE_EQ(b.pd[2 * W + 4], 104.0);
    EXPECT_DOUBLE_EQ(b.pd[6 * W + 6], 100.0 + 4 * kW2);
    EXPECT_DOUBLE_EQ(b.pd[4 * W + 5], 100.0);
}

TEST(Halbschritte, LargeDifferencesGiveNoFluxInIntegersAndTheBoundInDoubles)
{
    const int W = 7, H = 7;
    std::vector<double> w(W * H, 1000.0);
    w[3 * W + 3] = 1100.0;
    ADArbeitsbild a, b;
    Fuelle(a, W, H, w);
    b.Erzeuge(W, H, W, true);
    // The integer kernels drop a flux whose squared difference exceeds the limit. Here 100 * 100
    // is far above (4 * 4) >> 2 = 4, so nothing moves at all.
    ADArbeitsbild::Halbschritt1Ganzzahl(a, b, 0.22, 4.0, 1);
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(b.p16[i], a.p16[i]) << i;
    // The double kernel clamps instead: each of the eight neighbours pulls with the bound 4,
    // weighted by 0.25 / 2. The centre falls by 0.125 * 8 * 4 = 4 to 1096 and a neighbour rises by
    // 0.5.
    ADArbeitsbild::Halbschritt1(a, b, 0.25, 4.0, 1);
    EXPECT_DOUBLE_EQ(b.pd[3 * W + 3], 1100.0 - 0.125 * 8 * 4.0);
    EXPECT_DOUBLE_EQ(b.pd[3 * W + 4], 1000.0 + 0.125 * 4.0);
}

// A naive form of every half-step: neighbour offsets, border rules and fluxes spelt out.
enum Arith { kDoppel, kGanz, kTabelle };
// One kernel under test plus what Referenz needs to imitate it. The step, layout and arithmetic
// must agree with the function in the row, and exactly one of the two function pointers is set.
struct Variante
{
    const char* name;
    int schritt;  // 1 or 2
    int lage;     // 0 plane, 1 green at origin 1, 2 green at origin 0
    Arith arith;
    // Shared by the double and the integer kernels, which have the same signature; null selects
    // the table call.
    void (*doppelt)(const ADArbeitsbild&, ADArbeitsbild&, double, double, int);
    void (*tabelle)(const ADArbeitsbild&, ADArbeitsbild&, const std::vector<int>&, int);
};

// Returns the expected value of pixel (y, x) after one half-step. It reads the unmodified input p,
// so the order in which pixels are visited does not matter. The parameter t is used by table
// variants and may be empty otherwise.
double Referenz(const Variante& v, const std::vector<double>& p, int W, int H, int y, int x, double lambda, double b,
                int c, const std::vector<int>& t)
{
    const bool ersterSchritt = v.schritt == 1;
    const bool randZeilen = v.lage != 0 || (!ersterSchritt && v.arith != kDoppel);
    // Without the row rule, a neighbour outside the image takes the centre's own row, so a
    // vertical partner becomes the pixel itself and gives no flux. With it, rows above map to 0
    // and rows below to H - 2. For H = 11, row 12 reads row 9.
    auto zeile = [&](int yy) { return yy >= 0 && yy < H ? yy : (randZeilen ? (yy < 0 ? 0 : H - 2) : y); };
    // Columns use the same clamping in each variant: left of the image reads column 0, right of it
    // column W - 2, not W - 1.
    auto spalte = [&](int xx) { return xx < 0 ? 0 : (xx >= W ? W - 2 : xx); };
    const double mitte = p[y * W + x];
    double summe = 0;
    std::int64_t isumme = 0;
    auto beitrag = [&](int dy, int dx, int art) {  // art 0 edge, 1 diagonal, 2 second step
        const double d = p[zeile(y + dy) * W + spalte(x + dx)] - mitte;
        const int di = static_cast<int>(d);
        if (v.arith == kDoppel) {
            // Largest difference that still counts as linear. With b = 24 and c = 2 an edge has
            // tau = 6: a difference of 6 gives flux 6, but 7 jumps straight to the bound 24.
            const double tau = art == 2 ? (v.lage == 0 ? b / (2 * kW2) : b / kW2) : b / (2.0 * c);
            if (art == 1)
                summe += std::fabs(d) <= tau / kW2 ? d * kW2 : (d > 0 ? b : -b);
            else
                summe += std::fabs(d) <= tau ? d : (d > 0 ? b : -b);
        } else if (v.arith == kGanz) {
            // The limits are squared so that integers suffice. For b = 24 and c = 2, E = 144 >> 2
            // = 36, which admits edge differences up to 6; diagonals are compared with 18 and so
            // admit up to 4.
            const std::int64_t E = static_cast<int>((b / c) * (b / c)) >> 2;
            // For b = 24 this is 72 in a plane, admitting differences up to 8, and 288 for greens,
            // admitting up to 16.
            const std::int64_t G = static_cast<int>(b * b) >> (v.lage == 0 ? 3 : 1);
            const std::int64_t d2 = std::int64_t(di) * di;
            if (art == 0)
                isumme += d2 <= E ? di : 0;
            else if (art == 1)
                isumme += d2 <= (E >> 1) ? (3 * di) >> 1 : 0;
            else
                isumme += d2 <= G ? di : 0;
        } else {
            // Masking to 16 bits turns -1 into index 65535, matching the table's layout; diagonals
            // add 65536 to reach the second half.
            isumme += t[(art == 1 ? 65536 : 0) + (di & 0xffff)];
        }
    };
    if (ersterSchritt) {
        // A green working image interleaves two greens by column, so the next pixel of the same
        // green at distance c lies 2 * c columns away.
        const int dx = v.lage == 0 ? c : 2 * c;
        for (auto o : {std::pair{0, -dx}, {0, dx}, {-c, 0}, {c, 0}})
            beitrag(o.first, o.second, 0);
        for (auto o : {std::pair{-c, -dx}, {-c, dx}, {c, -dx}, {c, dx}})
            beitrag(o.first, o.second, 1);
    } else if (v.lage == 0) {
        for (auto o : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
            beitrag(o.first, o.second, 2);
    } else {
        const bool gerade = x % 2 == 0;
        // In the interleaved layout two of the four diagonal greens of the mosaic share the
        // pixel's row, and the other two lie one row up or down. The direction depends on column
        // parity and on which green the even columns hold: with green at origin 0, even columns
        // come from the lower row and look down.
        const int n = (gerade == (v.lage == 1)) ? -1 : 1;
        // Column 0 simply loses its left neighbour in the same row, while the neighbour at (n, -1)
        // is still clamped to column 0.
        if (x > 0)
            beitrag(0, -1, 2);
        for (auto o : {std::pair{0, 1}, {n, -1}, {n, 1}})
            beitrag(o.first, o.second, 2);
    }
    if (v.arith == kDoppel)
        return mitte + (ersterSchritt ? lambda / 2 : lambda) * summe;
    // Lambda becomes a fixed-point weight in 1/256, with the halving of the first step included:
    // 0.22 gives 28 in the first step and 56 in the second.
    const std::int64_t L = static_cast<int>(lambda * (ersterSchritt ? 128 : 256) + 0.5);
    const std::int64_t r = static_cast<std::int64_t>(mitte) +
                           (v.arith == kGanz ? (L * isumme + 128) >> 8 : (isumme + 0x8000) >> 16);
    // Negative results become 0, and values with bit 14 set, 16384 to 32767, become 16383.
    return r < 0 ? 0 : ((r & 0x4000) ? 0x3fff : double(std::uint16_t(r)));
}

using A = ADArbeitsbild;
const Variante kVarianten[] = {
    {"Halbschritt1", 1, 0, kDoppel, A::Halbschritt1, nullptr},
    {"Halbschritt1Ganzzahl", 1, 0, kGanz, A::Halbschritt1Ganzzahl, nullptr},
    {"Halbschritt1Tabelle", 1, 0, kTabelle, nullptr, A::Halbschritt1Tabelle},
    {"Halbschritt2", 2, 0, kDoppel, A::Halbschritt2, nullptr},
    {"Halbschritt2Ganzzahl", 2, 0, kGanz, A::Halbschritt2Ganzzahl, nullptr},
    {"Halbschritt2Tabelle", 2, 0, kTabelle, nullptr, A::Halbschritt2Tabelle},
    {"Halbschritt1Gruen", 1, 1, kDoppel, A::Halbschritt1Gruen, nullptr},
    {"Halbschritt1GruenGanzzahl", 1, 1, kGanz, A::Halbschritt1GruenGanzzahl, nullptr},
    {"Halbschritt1GruenTabelle", 1, 1, kTabelle, nullptr, A::Halbschritt1GruenTabelle},
    {"Halbschritt2Gruen1", 2, 1, kDoppel, A::Halbschritt2Gruen1, nullptr},
    {"Halbschritt2Gruen1Ganzzahl", 2, 1, kGanz, A::Halbschritt2Gruen1Ganzzahl, nullptr},
    {"Halbschritt2Gruen1Tabelle", 2, 1, kTabelle, nullptr, A::Halbschritt2Gruen1Tabelle},
    {"Halbschritt2Gruen0", 2, 2, kDoppel, A::Halbschritt2Gruen0, nullptr},
    {"Halbschritt2Gruen0Ganzzahl", 2, 2, kGanz, A::Halbschritt2Gruen0Ganzzahl, nullptr},
    {"Halbschritt2Gruen0Tabelle", 2, 2, kTabelle, nullptr, A::Halbschritt2Gruen0Tabelle},
};

class Halbschritt : public ::testing::TestWithParam<Variante>
{
};

// The sizes are odd so that right and lower borders meet both parities. Table variants take their
// fluxes from the same table as the kernel, so for them the comparison covers neighbour choice,
// summation and rounding.
TEST_P(Halbschritt, MatchesTheNaiveFormOnRandomDataAndKeepsFlatImages)
{
    const Variante& v = GetParam();
    const int W = 13, H = 11, c = 2;
    const double lambda = 0.22, b = 24.0;
    std::vector<int> t;
    if (v.arith == kTabelle)
        ErzeugeFlussTabelle(t, lambda, 12.0, v.schritt == 1 ? 0 : 2, v.schritt == 1 ? c : 1, 1.0);
    std::mt19937 gen(17);
    // Differences reach 40 and so fall on both sides of the limits 4, 6, 8 and 16 that b = 24
    // produces.
    std::uniform_int_distribution<int> rausch(0, 40);
    for (bool flach : {false, true}) {
        std::vector<double> w(W * H);
        for (double& x : w)
            x = flach ? 1234.0 : 1000.0 + rausch(gen);
        ADArbeitsbild q, z;
        Fuelle(q, W, H, w);
        z.Erzeuge(W, H, W, true);
        if (v.doppelt)
            v.doppelt(q, z, lambda, b, c);
        else
            v.tabelle(q, z, t, c);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double soll = flach ? 1234.0 : Referenz(v, w, W, H, y, x, lambda, b, c, t);
                const double ist = v.arith == kDoppel ? z.pd[y * W + x] : z.p16[y * W + x];
                // Integer and table results are whole numbers, so for them this tolerance means
                // equality.
                ASSERT_NEAR(ist, soll, 1e-9) << y << "," << x << (flach ? " flat" : "");
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Alle, Halbschritt, ::testing::ValuesIn(kVarianten),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.name); });

// ---- The run object ----

struct Ebenen3
{
    Ebenen3(int rows, int columns, std::uint16_t wert) : e{{rows, columns, wert}, {rows, columns, wert}, {rows, columns, wert}} {}
    Mosaik e[3];
};

std::string ArtName(const ::testing::TestParamInfo<int>& i)
{
    static const char* namen[] = {"Integer", "Double", "Table"};
    return namen[i.param];
}

class ADLauf : public ::testing::TestWithParam<int>
{
protected:
    // Maps the test parameter to the arithmetic: 0 integer, 1 double, 2 table. ArtName lists its
    // names in the same order. The table run needs praezision 0 together with tabellen 1.
    void Einstellen(ADProcessing001& ad) const
    {
        ad.praezision = GetParam() == 1 ? 1 : 0;
        ad.tabellen = GetParam() == 2 ? 1 : 0;
    }
};

TEST_P(ADLauf, FlatImagesStayInBothRuns)
{
    ADProcessing001 ad;
    Einstellen(ad);
    Ebenen3 p(20, 24, 777);
    ASSERT_EQ(ad.FiltereDreiEbenen(p.e[0].bild, p.e[1].bild, p.e[2].bild, nullptr), 0);
    for (auto& e : p.e)
        EXPECT_EQ(e.daten, std::vector<std::uint16_t>(e.daten.size(), 777));
    for (int getrennt : {0, 1})
        for (int phase : {0, 1}) {
            ad.getrennteGruene = getrennt;
            ad.SetzeBildart(phase, 0x3fff);
            Mosaik m(20, 24, 555);
            ASSERT_EQ(ad.FiltereBild(m.bild, nullptr), 0);
            EXPECT_EQ(m.daten, std::vector<std::uint16_t>(m.daten.size(), 555));
        }
}

TEST_P(ADLauf, DistinctRowsKeepTheirOrderAndOddMosaicEdgesStay)
{
    ADProcessing001 ad;
    Einstellen(ad);
    ad.kappa = 2.0;
    Ebenen3 p(10, 12, 0);
    for (auto& e : p.e)
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 12; ++c)
                e.at(r, c) = static_cast<std::uint16_t>(1000 + 200 * r);
    ASSERT_EQ(ad.FiltereDreiEbenen(p.e[0].bild, p.e[1].bild, p.e[2].bild, nullptr), 0);
    // The fluxes across rows are bounded by 2 kappa: each row stays near its own value.
    for (auto& e : p.e)
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 12; ++c)
                ASSERT_NEAR(e.at(r, c), 1000 + 200 * r, 99) << r << "," << c;

    ad.kappa = 12.0;
    Mosaik m(11, 13);
    m.Zufall(4, 30);
    for (auto& v : m.daten)
        v = static_cast<std::uint16_t>(v + 1000);
    // FiltereBild works in place, so the input is kept here for the border comparison.
    const Mosaik alt = [&] { Mosaik k(11, 13); k.daten = m.daten; return k; }();
    ASSERT_EQ(ad.FiltereBild(m.bild, nullptr), 0);
    // With 11 rows and 13 columns, row 10 and column 12 belong to no complete 2x2 cell and must
    // come out unchanged.
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(m.at(10, c), alt.daten[10 * 13 + c]);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(m.at(r, 12), alt.daten[r * 13 + 12]);
    EXPECT_NE(m.daten, alt.daten);
}

TEST_P(ADLauf, AbortAfterTheFirstIterationLeavesTheFirstPlaneUnwritten)
{
    ADProcessing001 ad;
    Einstellen(ad);
    std::vector<std::pair<int, int>> aufrufe;
    // The second call returns 1, and the run reports that by throwing the returned int. The
    // decision depends on the length of aufrufe, so the list must be cleared before the callback
    // is used again.
    ADProcessing001::Fortschritt f = [&](int k, int n) {
        aufrufe.emplace_back(k, n);
        return aufrufe.size() >= 2 ? 1 : 0;
    };
    Ebenen3 p(16, 16, 0);
    for (auto& e : p.e)
        e.Zufall(9, 2000);
    const auto vorher = p.e[0].daten;
    try {
        ad.FiltereDreiEbenen(p.e[0].bild, p.e[1].bild, p.e[2].bild, f);
        FAIL() << "no abort";
    } catch (int code) {
        EXPECT_EQ(code, 1);
    }
    EXPECT_EQ(aufrufe, (std::vector<std::pair<int, int>>{{0, 24}, {0, 24}}));
    EXPECT_EQ(p.e[0].daten, vorher);

    aufrufe.clear();
    Mosaik m(16, 16);
    m.Zufall(2, 2000);
    const std::vector<std::uint16_t> mosaikVorher = m.daten;
    ad.getrennteGruene = 1;
    EXPECT_THROW(ad.FiltereBild(m.bild, f), int);
    // Separate greens make four sub-images instead of three, which raises the announced total from
    // 24 to 32.
    EXPECT_EQ(aufrufe, (std::vector<std::pair<int, int>>{{0, 32}, {0, 32}}));
    EXPECT_EQ(m.daten, mosaikVorher);
}

INSTANTIATE_TEST_SUITE_P(Arithmetik, ADLauf, ::testing::Values(0, 1, 2), ArtName);

TEST(ADProcessing, ZeroIterationsCopyAndTheDoublePathLimits)
{
    ADProcessing001 ad;
    // With no iterations only the conversion to and from the working image remains. The default
    // precision limits 5000 to the maximum of 1000, while precision 0 hands 5000 back unchanged.
    ad.iterationen = 0;
    ad.SetzeBildart(0, 1000);
    Ebenen3 p(4, 4, 5000);
    ASSERT_EQ(ad.FiltereDreiEbenen(p.e[0].bild, p.e[1].bild, p.e[2].bild, nullptr), 0);
    EXPECT_EQ(p.e[2].daten, std::vector<std::uint16_t>(16, 1000));
    ad.praezision = 0;
    Ebenen3 q(4, 4, 5000);
    ASSERT_EQ(ad.FiltereDreiEbenen(q.e[0].bild, q.e[1].bild, q.e[2].bild, nullptr), 0);
    EXPECT_EQ(q.e[2].daten, std::vector<std::uint16_t>(16, 5000));

    // Separate greens: colours to the maximum, greens to 16383.
    ADProcessing001 g;
    g.getrennteGruene = 1;
    g.SetzeBildart(0, 1000);
    Mosaik m(8, 8, 20000);
    ASSERT_EQ(g.FiltereBild(m.bild, nullptr), 0);
    EXPECT_EQ(m.at(0, 0), 1000);
    EXPECT_EQ(m.at(1, 1), 1000);
    EXPECT_EQ(m.at(0, 1), 16383);
    EXPECT_EQ(m.at(1, 0), 16383);
}

TEST(ADProcessing, ParametersPhasesAndSteps)
{
    ADProcessing001 ad;
    EXPECT_EQ(ad.AnzahlSchritte(), 24);
    int ints[27] = {};
    double doubles[5] = {};
    // Just the slots 21 to 26 and 3 to 4 are filled and read back. Slot 21 holds 63, which gives
    // the step count of 3 * 63 below.
    for (int i = 21; i <= 26; ++i)
        ints[i] = i * 3;
    doubles[3] = 0.5;
    doubles[4] = 7.0;
    EXPECT_EQ(ad.SetzeParameter(ints, doubles), 0);
    int zurueck[27] = {};
    double dzurueck[5] = {};
    EXPECT_EQ(ad.HoleParameter(zurueck, dzurueck), 0);
    for (int i = 21; i <= 26; ++i)
        EXPECT_EQ(zurueck[i], i * 3);
    EXPECT_EQ(dzurueck[3], 0.5);
    EXPECT_EQ(dzurueck[4], 7.0);
    EXPECT_EQ(ad.AnzahlSchritte(), 3 * 63);
    for (int phase = 0; phase < 4; ++phase) {
        ad.SetzeBildart(phase, 0x3fff);
        EXPECT_EQ(ad.gruenAmUrsprung, phase == 1 || phase == 2 ? 1 : 0) << phase;
    }
}

TEST(ADProcessing, TooSmallOrMismatchedImagesAreRefused)
{
    ADProcessing001 ad;
    Ebenen3 spalte(6, 1, 9);
    EXPECT_EQ(ad.FiltereDreiEbenen(spalte.e[0].bild, spalte.e[1].bild, spalte.e[2].bild, nullptr), 1);
    Ebenen3 p(6, 6, 9);
    Mosaik anders(6, 5, 9);
    EXPECT_EQ(ad.FiltereDreiEbenen(p.e[0].bild, anders.bild, p.e[2].bild, nullptr), 1);
    Mosaik klein(3, 3, 9);
    EXPECT_EQ(ad.FiltereBild(klein.bild, nullptr), 1);
    EXPECT_EQ(klein.daten, std::vector<std::uint16_t>(9, 9));
    I2Matrix leer{6, 6, nullptr};
    EXPECT_EQ(ad.FiltereBild(leer, nullptr), 1);
}

TEST(ADProcessing, PrecisionTwoRunsAsOne)
{
    Mosaik a(12, 14), b(12, 14);
    a.Zufall(7, 3000);
    b.daten = a.daten;
    ADProcessing001 eins, zwei;
    zwei.praezision = 2;
    ASSERT_EQ(eins.FiltereBild(a.bild, nullptr), 0);
    ASSERT_EQ(zwei.FiltereBild(b.bild, nullptr), 0);
    EXPECT_EQ(a.daten, b.daten);
}

// The single-image run is the half-steps on the sub-images: here the interleaved greens of
// green at origin 0 with the lower row's green at even columns.
TEST(ADProcessing, MosaicRunIsTheHalfStepsOnItsSubImages)
{
    // W and Hs are half the mosaic's size, because each colour occupies one pixel per 2x2 cell.
    const int R = 8, C = 12, W = 6, Hs = 4;
    Mosaik m(R, C);
    m.Zufall(11, 60);
    for (auto& v : m.daten)
        v = static_cast<std::uint16_t>(v + 1000);
    const std::vector<std::uint16_t> ein = m.daten;
    ADProcessing001 ad;
    ad.iterationen = 2;
    ad.praezision = 0;
    ad.SetzeBildart(0, 0x3fff);
    ASSERT_EQ(ad.FiltereBild(m.bild, nullptr), 0);

    ADArbeitsbild a, b;
    auto lauf = [&](bool gruen) {
        // Each iteration goes from a to b and back to a, so the result is always found in a.
        for (int i = 0; i < 2; ++i) {
            (gruen ? A::Halbschritt1GruenGanzzahl : A::Halbschritt1Ganzzahl)(a, b, 0.22, 12.0, 3);
            (gruen ? A::Halbschritt2Gruen0Ganzzahl : A::Halbschritt2Ganzzahl)(b, a, 0.22, 12.0, 1);
        }
    };
    for (auto [dz, ds] : {std::pair{0, 0}, {1, 1}}) {
        a.Erzeuge(W, Hs, W, true);
        b.Erzeuge(W, Hs, W, true);
        for (int i = 0; i < Hs; ++i)
            for (int j = 0; j < W; ++j)
                a.p16[i * W + j] = ein[(2 * i + dz) * C + 2 * j + ds];
        lauf(false);
        for (int i = 0; i < Hs; ++i)
            for (int j = 0; j < W; ++j)
                ASSERT_EQ(m.at(2 * i + dz, 2 * j + ds), a.p16[i * W + j]) << dz << " " << i << "," << j;
    }
    a.Erzeuge(2 * W, Hs, 2 * W, true);
    b.Erzeuge(2 * W, Hs, 2 * W, true);
    for (int i = 0; i < Hs; ++i)
        for (int j = 0; j < W; ++j) {
            // Even columns take the green of the lower mosaic row and odd columns that of the
            // upper row. The comparison at the end undoes the same mapping.
            a.p16[i * 2 * W + 2 * j] = ein[(2 * i + 1) * C + 2 * j];
            a.p16[i * 2 * W + 2 * j + 1] = ein[(2 * i) * C + 2 * j + 1];
        }
    lauf(true);
    for (int i = 0; i < Hs; ++i)
        for (int j = 0; j < W; ++j) {
            ASSERT_EQ(m.at(2 * i + 1, 2 * j), a.p16[i * 2 * W + 2 * j]);
            ASSERT_EQ(m.at(2 * i, 2 * j + 1), a.p16[i * 2 * W + 2 * j + 1]);
        }
}

}  // namespace
