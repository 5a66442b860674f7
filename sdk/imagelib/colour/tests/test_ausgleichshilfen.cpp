// Weighted-fit helpers, the Lab-space fit, histograms and the fitted transformation.
#include "colour/farbtransformation000.h"
#include "colour/histogramme.h"
#include "colour/rgberweiterung.h"
#include "colour/xyzgewichtvektor.h"
#include "core/cie_lab.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/i2matrix.h"
#include "core/ivektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace colour_ausgleichshilfen {

FarbTripelVektor Betraege(const std::vector<double>& laengen)
{
    FarbTripelVektor v(0);
    for (double l : laengen)
        v.Add(0.6 * l, 0.8 * l, 0.0);
    return v;
}

struct AusreisserFall
{
    const char* name;
    std::vector<double> laengen;
    std::vector<double> erwartet;
};

class AusreisserTest : public ::testing::TestWithParam<AusreisserFall> {};

TEST_P(AusreisserTest, OnlyResidualsBeyondTwiceTheRmsGainWeight)
{
    const AusreisserFall& f = GetParam();
    XYZGewichtVektor w(0);
    AddEinheitsgewichte(static_cast<int>(f.laengen.size()), w);
    EXPECT_EQ(w.GewichteAusreisserNach(Betraege(f.laengen)), 0);
    for (std::size_t i = 0; i < f.erwartet.size(); ++i) {
        EXPECT_DOUBLE_EQ(w[static_cast<int>(i)].x, f.erwartet[i]) << i;
        EXPECT_DOUBLE_EQ(w[static_cast<int>(i)].z, f.erwartet[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AusreisserTest,
    ::testing::Values(AusreisserFall{"ThreeOnesAndFive", {1, 1, 1, 5}, {1, 1, 1, 1}},
                      AusreisserFall{"NineOnesAndTen", {1, 1, 1, 1, 1, 1, 1, 1, 1, 10},
                                     {1, 1, 1, 1, 1, 1, 1, 1, 1, 10}},
                      AusreisserFall{"SingleEntry", {100}, {1}}),
    [](const ::testing::TestParamInfo<AusreisserFall>& i) { return i.param.name; });

TEST(GewichtVektorTest, ClearsAndGrowth)
{
    XYZGewichtVektor w(0);
    EXPECT_EQ(AddEinheitsgewichte(0, w), 1);
    EXPECT_EQ(w.count, 0);
    AddEinheitsgewichte(260, w);
    EXPECT_EQ(w.count, 260);
    EXPECT_EQ(w.capacity, 500);
    EXPECT_EQ(w.LoescheBereich(0, 261), -2);
    EXPECT_EQ(w.LoescheBereich(3, 5), 1);
    EXPECT_EQ(w[3].y, 0.0);
    EXPECT_EQ(w[5].y, 1.0);
    EXPECT_EQ(w.LoescheBereich(6, 2), 1);
    EXPECT_EQ(w[2].y, 1.0);
    IVektor maske;
    maske.Create(2);
    maske.elements[0] = 0;
    maske.elements[1] = 7;
    EXPECT_EQ(w.LoescheMaskierte(maske), 1);
    EXPECT_EQ(w[0].x, 1.0);
    EXPECT_EQ(w[1].x, 0.0);
    EXPECT_EQ(w[999].x, 1.0);  // outside reads element 0
}

TEST(LabGewichteTest, DistancesBetweenPlusAndMinusOne)
{
    const CIE_XYZ weiss(95.0, 100.0, 108.0);
    CIE_XYZVektor v(0);
    v.Add(40, 50, 60);
    XYZGewichtVektor w(0);
    EXPECT_EQ(v.BerechneLabGewichte(weiss, w), 1);
    ASSERT_EQ(w.count, 1);
    const FarbTripel ft(weiss.X, weiss.Y, weiss.Z);
    CIE_Lab a, b;
    a.AusXYZ(40, 49, 60, &ft);
    b.AusXYZ(40, 51, 60, &ft);
    EXPECT_DOUBLE_EQ(w[0].y, a.Abstand(&b));
    EXPECT_GT(w[0].x, 0);
    EXPECT_GT(w[0].z, 0);
}

// Model: XYZ = M (r, g, b), patches from a known M; the Lab-space fit recovers it.
TEST(LabAusgleichTest, RecoversAnExactLinearModel)
{
    const double m[9] = {0.5, 0.3, 0.1, 0.2, 0.7, 0.1, 0.02, 0.1, 0.9};
    RGBErweiterung002 e;
    RGBErweiterungVektor erw(0);
    CIE_XYZVektor ziele(0);
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(5.0, 90.0);
    for (int k = 0; k < 30; ++k) {
        const double rgb[3] = {wert(zufall), wert(zufall), wert(zufall)};
        double terme[3];
        e.Erweitere(rgb[0], rgb[1], rgb[2], terme);
        erw.Hinzufuegen(3, terme);
        ziele.Add(m[0] * rgb[0] + m[1] * rgb[1] + m[2] * rgb[2], m[3] * rgb[0] + m[4] * rgb[1] + m[5] * rgb[2],
                  m[6] * rgb[0] + m[7] * rgb[1] + m[8] * rgb[2]);
    }
    DMatrix k(3, 3);
    EXPECT_EQ(ziele.PasseKoeffizientenImLabRaumAn(erw, CIE_XYZ(95, 100, 108), k), 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(k.elements[i], m[i], 2e-3) << i;

    // A wrong output size keeps its content; no records give zero coefficients, not NaN.
    DMatrix falsch(2, 2);
    for (int i = 0; i < 4; ++i)
        falsch.elements[i] = 7.0;
    ziele.PasseKoeffizientenImLabRaumAn(erw, CIE_XYZ(95, 100, 108), falsch);
    EXPECT_EQ(falsch.elements[3], 7.0);
    RGBErweiterungVektor keine(0);
    CIE_XYZVektor keineZiele(0);
    keineZiele.PasseKoeffizientenImLabRaumAn(keine, CIE_XYZ(95, 100, 108), k);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(k.elements[i], 0.0);
}

TEST(LabAusgleichTest, BuildingBlocksCheckSizes)
{
    RGBErweiterungVektor erw(0);
    const double t[3] = {1, 2, 3};
    erw.Hinzufuegen(3, t);
    erw.Hinzufuegen(3, t);
    DVektor w(2);
    w.elements[0] = 1;
    w.elements[1] = 2;
    DMatrix nichtQuadrat(3, 2), falsch(2, 2), g(3, 3);
    EXPECT_EQ(erw.GewichteteGramMatrix(&w, &nichtQuadrat), -1);
    EXPECT_EQ(erw.GewichteteGramMatrix(&w, &falsch), -2);
    EXPECT_EQ(erw.GewichteteGramMatrix(&w, &g), 1);
    EXPECT_DOUBLE_EQ(g.elements[1 * 3 + 2], 3 * 2 * 3);
    CIE_XYZVektor ziele(0);
    ziele.Add(1, 0, 0);
    DVektor aus(3);
    EXPECT_EQ(ziele.GewichteteSummeX(erw, w, w, aus), -1);
    ziele.Add(1, 0, 0);
    DVektor kurz(2);
    EXPECT_EQ(ziele.GewichteteSummeX(erw, w, w, kurz), -1);
    EXPECT_EQ(ziele.GewichteteSummeX(erw, w, w, aus), 1);
    EXPECT_DOUBLE_EQ(aus.elements[2], (1 * 1) * 3 + (1 * 2) * 3);

    DMatrix a(1, 1), b(1, 1), c(1, 1), d(1, 1), e(1, 1), block;
    a.elements[0] = 1, b.elements[0] = 2, c.elements[0] = 3, d.elements[0] = 4, e.elements[0] = 5;
    a.SetzeBlockmatrix3(&b, &c, &d, &e, &block, 1);
    const double erwartet[9] = {1, 2, 0, 2, 3, 4, 0, 4, 5};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(block.elements[i], erwartet[i]);
    DVektor v(1), v2(1), v3(1), kette;
    v.elements[0] = 1, v2.elements[0] = 2, v3.elements[0] = 3;
    v.Verkette3(&v2, &v3, &kette);
    ASSERT_EQ(kette.n, 3);
    EXPECT_EQ(kette.elements[2], 3);
    DMatrix zwei(2, 1);
    EXPECT_EQ(kette.KopiereInMatrix(&zwei, 3, 2), -2);
}

struct Bild
{
    explicit Bild(int r, int c) { bild.Create(r, c); }
    ~Bild() { std::free(bild.pixels); }
    I2Matrix bild;
};

TEST(HistogrammTest, BayerPhasesAndWindows)
{
    Bild b(6, 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            b.bild.pixels[r * 6 + c] =
                static_cast<std::uint16_t>((r % 2) * 2 + (c % 2) + (r == 0 && c == 0 ? 20000 : 0));
    std::vector<int> label(16386), h1(16386, 5), h2(16386), h3(16386);
    EXPECT_EQ(b.bild.HistogrammBayer(0, 4, 0, 4, label.data(), h1.data(), h2.data(), h3.data(), 0), 16385);
    EXPECT_EQ(label[0], -1);
    EXPECT_EQ(label[16385], 16384);
    EXPECT_EQ(h1[16385], 1);  // the overflow sample at (0, 0)
    EXPECT_EQ(h1[1], 3);
    EXPECT_EQ(h2[2], 4);
    EXPECT_EQ(h2[3], 4);
    EXPECT_EQ(h3[4], 4);
    // Phase 3 starts the window at (1, 1): histogram 1 now holds the value 3.
    b.bild.HistogrammBayer(1, 5, 1, 5, label.data(), h1.data(), h2.data(), h3.data(), 3);
    EXPECT_EQ(h1[4], 4);
    EXPECT_EQ(h3[1], 4);

    struct Fenster { int r0, r1, c0, c1; };
    for (const Fenster& f : {Fenster{0, 6, 0, 4}, Fenster{0, 4, 0, 6}, Fenster{3, 2, 0, 4}, Fenster{-2, 4, 0, 4},
                             Fenster{0, 4, -1, 4}}) {
        EXPECT_EQ(b.bild.HistogrammBayer(f.r0, f.r1, f.c0, f.c1, label.data(), h1.data(), h2.data(), h3.data(), 0), 0);
        EXPECT_EQ(b.bild.Histogramm(f.r0, f.r1, f.c0, f.c1, label.data(), h1.data()), f.r0 > f.r1 ? 16385 : 0);
    }
    EXPECT_EQ(b.bild.Histogramm(1, 3, 1, 3, label.data(), h1.data()), 16385);
    EXPECT_EQ(h1[4], 1);
    EXPECT_EQ(h1[1] + h1[2] + h1[3] + h1[4], 4);
    I2Matrix leer;
    EXPECT_EQ(leer.Histogramm(0, 0, 0, 0, label.data(), h1.data()), 0);
}

TEST(HistogrammTest, Statistics)
{
    std::vector<int> label(16386), h(16386, 0);
    for (int i = 0; i < 16386; ++i)
        label[i] = i - 1;
    h[11] = 1;
    h[21] = 1;
    double mittel = -1, abweichung = -1;
    EXPECT_EQ(HistogrammStatistik(16385, label.data(), h.data(), &mittel, &abweichung), 1);
    EXPECT_DOUBLE_EQ(mittel, 15);
    EXPECT_DOUBLE_EQ(abweichung, 5);
    HistogrammStatistik(0, label.data(), h.data(), &mittel, &abweichung);
    EXPECT_EQ(mittel, 0);
    EXPECT_EQ(abweichung, 0);
}

TEST(FarbTransformation000Test, FieldAndOutputsAgree)
{
    RGBErweiterung004 e;
    DMatrix m(3, e.termAnzahl);
    for (int i = 0; i < 3 * e.termAnzahl; ++i)
        m.elements[i] = 0.1 * (i + 1);
    FarbTransformation000 t;
    EXPECT_EQ(t.SetzeModell(&m, &e), 1);
    double feld[3], x, y, z;
    EXPECT_EQ(t.TransformiereInFeld(10, 20, 30, feld), 1);
    EXPECT_EQ(t.Transformiere(10, 20, 30, &x, &y, &z), 1);
    EXPECT_EQ(feld[0], x);
    EXPECT_EQ(feld[1], y);
    EXPECT_EQ(feld[2], z);
    std::vector<double> terme(static_cast<std::size_t>(e.termAnzahl));
    e.Erweitere(10, 20, 30, terme.data());
    double erwartet = 0;
    for (int i = 0; i < e.termAnzahl; ++i)
        erwartet += m.elements[e.termAnzahl + i] * terme[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(y, erwartet);
}

} // namespace
