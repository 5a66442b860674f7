// Chart illumination correction: surfaces through the knot patches and their ratio.
#include "colour/farbausleuchtung.h"
#include "core/dmatrix.h"
#include "core/farbtripelvektor.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace colour_farbausleuchtung {

struct Tafel
{
    int zeilen, spalten;
    int bezugZeile, bezugSpalte;
    const char* name;
};

const Tafel kTafeln[] = {{10, 14, 4, 4, "Tafel10x14"}, {12, 20, 6, 10, "Tafel12x20"}};

int Korrigiere(const Tafel& t, const FarbTripelVektor& z, FarbTripelVektor& m)
{
    return t.zeilen == 10 ? KorrigiereAusleuchtung10x14(z, m) : KorrigiereAusleuchtung12x20(z, m);
}

int Karten(const Tafel& t, const FarbTripelVektor& z, const FarbTripelVektor& m, tafel::Bild& r, tafel::Bild& g,
           tafel::Bild& b)
{
    return t.zeilen == 10 ? BerechneAusleuchtungskarten10x14(z, m, r.m, g.m, b.m)
                          : BerechneAusleuchtungskarten12x20(z, m, r.m, g.m, b.m);
}

// Targets 100 everywhere; measurements 100 x licht(column), patch index row + rows x column.
void Liste(const Tafel& t, double (*licht)(int), FarbTripelVektor& z, FarbTripelVektor& m)
{
    z.SetzeKapazitaet(0);
    m.SetzeKapazitaet(0);
    for (int c = 0; c < t.spalten; ++c)
        for (int r = 0; r < t.zeilen; ++r) {
            z.Add(100, 100, 100);
            m.Add(100 * licht(c), 50 * licht(c), 20 * licht(c));
        }
}

double Gleich(int)
{
    return 1.0;
}

double Linear(int c)
{
    return 1.0 + 0.1 * c;
}

class AusleuchtungTest : public ::testing::TestWithParam<Tafel>
{
};

TEST_P(AusleuchtungTest, EvenLightGivesFactorsOfExactlyOne)
{
    const Tafel t = GetParam();
    FarbTripelVektor z(0), m(0);
    Liste(t, Gleich, z, m);
    EXPECT_EQ(Korrigiere(t, z, m), 1);
    for (int i = 0; i < m.count; ++i) {
        EXPECT_EQ(m[i].x, 100.0) << i;
        EXPECT_EQ(m[i].y, 50.0) << i;
        EXPECT_EQ(m[i].z, 20.0) << i;
    }
}

TEST_P(AusleuchtungTest, LinearFallOffIsInvertedAndOnlyKnotsCount)
{
    const Tafel t = GetParam();
    FarbTripelVektor z(0), m(0), gestoert(0);
    Liste(t, Linear, z, m);
    m.Kopiere(gestoert);
    // Interior, non-knot patches disturbed: the factors must not change.
    for (int zelle : {1 + t.zeilen * 1, 2 + t.zeilen * 7, 7 + t.zeilen * 11, 8 + t.zeilen * 2})
        gestoert[zelle] = FarbTripel(5000, 1, 77);
    FarbTripelVektor vorher(0), vorherGestoert(0);
    m.Kopiere(vorher);
    gestoert.Kopiere(vorherGestoert);
    Korrigiere(t, z, m);
    Korrigiere(t, z, gestoert);
    const double bezug = t.zeilen == 10 ? Linear(4) : (Linear(9) + Linear(10)) / 2.0;
    for (int c = 0; c < t.spalten; ++c)
        for (int r = 0; r < t.zeilen; ++r) {
            const int i = r + t.zeilen * c;
            const double f = m[i].x / vorher[i].x;
            EXPECT_NEAR(f, bezug / Linear(c), 1e-12) << r << "," << c;
            EXPECT_NEAR(m[i].z / vorher[i].z, f, 1e-12);
            EXPECT_NEAR(gestoert[i].y / vorherGestoert[i].y, m[i].y / vorher[i].y, 1e-12) << r << "," << c;
        }
    tafel::Bild kr(t.zeilen, t.spalten, 7), kg(t.zeilen, t.spalten, 7), kb(t.zeilen, t.spalten, 7);
    ASSERT_EQ(Karten(t, z, vorher, kr, kg, kb), 1);
    EXPECT_EQ(kr.at(t.bezugZeile, t.bezugSpalte), 10000);
    EXPECT_EQ(kb.at(t.bezugZeile, t.bezugSpalte), 10000);
    for (int c = 0; c < t.spalten; ++c)
        EXPECT_NEAR(kg.at(0, c), 10000.0 * Linear(t.bezugSpalte) / Linear(c), 1.0) << c;
}

TEST_P(AusleuchtungTest, ListsThatDoNotFitChangeNothing)
{
    const Tafel t = GetParam();
    FarbTripelVektor z(0), m(0);
    Liste(t, Linear, z, m);
    FarbTripelVektor kurz(0);
    for (int i = 0; i < m.count - 1; ++i)
        kurz.Add(m[i].x, m[i].y, m[i].z);
    FarbTripelVektor vorher(0);
    kurz.Kopiere(vorher);
    EXPECT_EQ(Korrigiere(t, z, kurz), 1);
    for (int i = 0; i < kurz.count; ++i)
        EXPECT_EQ(kurz[i].x, vorher[i].x);
    tafel::Bild kr(t.zeilen, t.spalten, 7), kg(t.zeilen, t.spalten, 7), kb(t.zeilen, t.spalten, 7);
    EXPECT_EQ(Karten(t, z, kurz, kr, kg, kb), -1);
    // A plane without the grid's size refuses too.
    tafel::Bild klein(3, 3, 7);
    EXPECT_EQ(Karten(t, z, m, kr, kg, klein), -1);
    for (int i = 0; i < t.zeilen * t.spalten; ++i)
        EXPECT_EQ(kr.m.pixels[i] + kg.m.pixels[i], 14);
}

TEST_P(AusleuchtungTest, ZeroKnotsGiveFactorOneAndMapsStayInRange)
{
    const Tafel t = GetParam();
    FarbTripelVektor z(0), m(0);
    Liste(t, Linear, z, m);
    for (int i = 0; i < m.count; ++i)
        m[i].y = 0.0;
    // A steep measured fall-off: maps above 6.5535 clamp instead of wrapping.
    for (int i = 0; i < m.count; ++i)
        m[i].z = i < t.zeilen ? 0.001 : 1000.0;
    FarbTripelVektor vorher(0);
    m.Kopiere(vorher);
    Korrigiere(t, z, m);
    for (int i = 0; i < m.count; ++i) {
        EXPECT_TRUE(std::isfinite(m[i].x) && std::isfinite(m[i].y) && std::isfinite(m[i].z));
        EXPECT_EQ(m[i].y, 0.0);
    }
    tafel::Bild kr(t.zeilen, t.spalten), kg(t.zeilen, t.spalten), kb(t.zeilen, t.spalten);
    ASSERT_EQ(Karten(t, z, vorher, kr, kg, kb), 1);
    EXPECT_EQ(kg.at(0, 0), 10000);
    EXPECT_EQ(kb.at(0, 0), 65535);
}

INSTANTIATE_TEST_SUITE_P(Tafeln, AusleuchtungTest, ::testing::ValuesIn(kTafeln),
                         [](const ::testing::TestParamInfo<Tafel>& i) { return std::string(i.param.name); });

TEST(FuelleBlockInnenTest, LinearFieldsAreReproduced)
{
    // The chart blocks and more; a 3 x 3 block keeps its centre (its inside is one cell).
    for (int zeilen : {3, 4, 5, 6, 7})
        for (int spalten : {4, 5, 6, 10}) {
            DMatrix b(zeilen, spalten);
            auto feld = [](int r, int c) { return 3.0 + 2.0 * r - 0.5 * c; };
            for (int r = 0; r < zeilen; ++r)
                for (int c = 0; c < spalten; ++c) {
                    const bool rand = r == 0 || c == 0 || r == zeilen - 1 || c == spalten - 1;
                    b.elements[r * spalten + c] = rand ? feld(r, c) : -999.0;
                }
            FuelleBlockInnen(b);
            for (int r = 0; r < zeilen; ++r)
                for (int c = 0; c < spalten; ++c)
                    EXPECT_NEAR(b.elements[r * spalten + c], feld(r, c), 1e-12)
                        << zeilen << "x" << spalten << " at " << r << "," << c;
        }
}

} // namespace
