// Patch measurement in chart images: grid order, windows, saturation and Bayer phases.
#include "colour/farbtafelsuche.h"
#include "core/sensor_rgbvektor.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace colour_farbtafelmessung {

using tafel::Bild;

// A 4 x 6 chart of 40-pixel patches: windows rows 20..29 + 40 i, columns 20..29 + 40 k.
ColorCheckerTafelsuche_Prm Tafelsuche(int phase)
{
    // A window is the middle third of its patch: rows 10 to 40 give (40 - 10) / 3 = 10, hence
    // 20..29. The distance to the next patch is 50 - 10 = 40, in rows as in columns.
    ColorCheckerTafelsuche_Prm p;
    p.ersteZeileOben = 10;
    p.ersteZeileUnten = 40;
    p.zweiteZeileOben = 50;
    p.felderJeSpalte = 4;
    p.ersteSpalteLinks = 10;
    p.ersteSpalteRechts = 40;
    p.zweiteSpalteLinks = 50;
    p.felderJeZeile = 6;
    p.bayerPhase = phase;
    return p;
}

// The same windows from the corner centres, columns along the first direction.
ColorTableSearch_Prm Tabellensuche(int phase)
{
    // A centre of 25 with a half size of 5 covers 20..29. The corners are spread over count - 1
    // steps: (225 - 25) / 5 = 40 columns and (145 - 25) / 3 = 40 rows, the same pitch as in
    // Tafelsuche.
    ColorTableSearch_Prm p;
    p.ecke1Zeile = 25, p.ecke1Spalte = 25;
    p.ecke2Zeile = 25, p.ecke2Spalte = 225;
    p.ecke3Zeile = 145, p.ecke3Spalte = 25;
    p.ecke4Zeile = 145, p.ecke4Spalte = 225;
    p.anzahl1 = 6;
    p.anzahl2 = 4;
    p.halbeHoehe = 5;
    p.halbeBreite = 5;
    p.bayerPhase = phase;
    return p;
}

// Gives each patch its own colour with separate ranges per channel: over 24 patches red runs from
// 100 to 951, green from 2000 to 2253 and blue from 9000 down to 7781. A swapped channel or patch
// therefore cannot pass unnoticed.
void Farbe(int feld, int* rgb)
{
    rgb[0] = 100 + 37 * feld;
    rgb[1] = 2000 + 11 * feld;
    rgb[2] = 9000 - 53 * feld;
}

// Paints patch s = i + 4 k over [40 i, 40 i + 40) x [40 k, 40 k + 40).
void MaleTafel(Bild& b, int phase)
{
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i) {
            int rgb[3];
            Farbe(i + 4 * k, rgb);
            tafel::MaleBayer(b, 40 * i, 40 * i + 40, 40 * k, 40 * k + 40, rgb, phase);
        }
}

// The parameter is the Bayer phase, 0 to 3: bit 1 shifts the pattern by a row, bit 0 by a column.
class PhasenTest : public ::testing::TestWithParam<int>
{
};

TEST_P(PhasenTest, MeansAreThePaintedColoursExactly)
{
    const int phase = GetParam();
    Bild b(200, 280);
    MaleTafel(b, phase);
    // Separate result lists for the two descriptions of the same windows; both must number the
    // patches as MaleTafel does, down the columns first.
    Sensor_RGBVektor m1(0), a1(0), m2(0), a2(0);
    EXPECT_EQ(Tafelsuche(phase).MissBayer(b.m, m1, a1), 1);
    EXPECT_EQ(Tabellensuche(phase).MissBayer(b.m, m2, a2), 1);
    ASSERT_EQ(m1.count, 24);
    ASSERT_EQ(m2.count, 24);
    for (int s = 0; s < 24; ++s) {
        int rgb[3];
        Farbe(s, rgb);
        for (const Sensor_RGBVektor* m : {&m1, &m2}) {
            EXPECT_EQ((*m)[s].x, rgb[0]) << s;
            EXPECT_EQ((*m)[s].y, rgb[1]) << s;
            EXPECT_EQ((*m)[s].z, rgb[2]) << s;
        }
        // Deviations cannot be negative, so a sum of 0 means that all three are 0.
        EXPECT_EQ(a1[s].x + a1[s].y + a1[s].z, 0.0);
        EXPECT_EQ(a2[s].x + a2[s].y + a2[s].z, 0.0);
    }
}

TEST_P(PhasenTest, DeviationsOfNoisyChartMatchThePaintedSamples)
{
    const int phase = GetParam();
    Bild b(200, 280);
    MaleTafel(b, phase);
    std::mt19937 zufall(11 + phase);
    std::normal_distribution<double> rauschen(0.0, 20.0);
    // The darkest patch has red 100, five standard deviations above 0. A sample pushed below 0
    // would wrap to a value near 65535 in the cast.
    for (int i = 0; i < 200 * 280; ++i)
        b.m.pixels[i] = static_cast<std::uint16_t>(b.m.pixels[i] + std::lround(rauschen(zufall)));
    Sensor_RGBVektor m(0), a(0);
    Tafelsuche(phase).MissBayer(b.m, m, a);
    ASSERT_EQ(a.count, 24);
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i) {
            double s0[3] = {}, s1[3] = {}, s2[3] = {};
            // Counting starts at the first row and column that fit the phase, while the end stays
            // fixed. Phase 0 uses 10 x 10 samples, phase 3 only 9 x 9 from (21, 21) in the first
            // patch.
            const int r0 = 20 + 40 * i + ((phase & 2) ? 1 : 0), c0 = 20 + 40 * k + (phase & 1);
            for (int r = r0; r < 30 + 40 * i; ++r)
                for (int c = c0; c < 30 + 40 * k; ++c) {
                    const int kanal = tafel::Kanal(r, c, phase);
                    const double v = b.at(r, c);
                    // Count, sum and sum of squares per channel, enough for the mean and the
                    // deviation.
                    s0[kanal] += 1;
                    s1[kanal] += v;
                    s2[kanal] += v * v;
                }
            const int s = i + 4 * k;
            // Despite its name, erwartet holds the measured deviations, as mittel holds the
            // measured means; the reference values are computed from the sums below.
            const double erwartet[3] = {a[s].x, a[s].y, a[s].z};
            const double mittel[3] = {m[s].x, m[s].y, m[s].z};
            for (int kanal = 0; kanal < 3; ++kanal) {
                const double mw = s1[kanal] / s0[kanal];
                EXPECT_NEAR(mittel[kanal], mw, 1e-9);
                // This is the deviation over n, not n - 1; with so few samples per channel the two
                // differ far more than 1e-9.
                EXPECT_NEAR(erwartet[kanal], std::sqrt(s2[kanal] / s0[kanal] - mw * mw), 1e-9);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Phasen, PhasenTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Phase" + std::to_string(i.param); });

TEST(TafelmessungTest, FirstPatchIsMeasuredOverItsMiddleThird)
{
    Bild b(300, 400, 1000);
    // Only rows 110..119 x columns 210..219 hold 50.
    const int f[3] = {50, 50, 50};
    // The patch spans 30 pixels, so its middle third starts 10 in, at row 110 and column 210. A
    // single surrounding pixel of 1000 inside the window would lift a mean above 50. All channels
    // are equal, so the phase has no influence here.
    tafel::MaleBayer(b, 110, 120, 210, 220, f, 0);
    ColorCheckerTafelsuche_Prm p;
    p.ersteZeileOben = 100;
    p.ersteZeileUnten = 130;
    p.ersteSpalteLinks = 200;
    p.ersteSpalteRechts = 230;
    p.felderJeSpalte = 1;
    p.felderJeZeile = 1;
    // With one patch each way no second patch is needed, so its edges are left unset.
    Sensor_RGBVektor m(0), a(0);
    p.MissBayer(b.m, m, a);
    ASSERT_EQ(m.count, 1);
    EXPECT_EQ(m[0].x, 50.0);
    EXPECT_EQ(m[0].y, 50.0);
    EXPECT_EQ(m[0].z, 50.0);
    EXPECT_EQ(a[0].y, 0.0);
}

TEST(TafelmessungTest, RefusedWindowsKeepTheirPlaceWithZeros)
{
    Bild b(40, 40, 500);
    struct Fall
    {
        int oben, unten, links, rechts;
    };
    // Reaching the last row, the last column, beginning above row 0 or left of column 0.
    const Fall faelle[] = {{20, 50, 0, 30}, {0, 30, 20, 50}, {-15, 15, 0, 30}, {0, 30, -15, 15}};
    for (const Fall& f : faelle) {
        ColorCheckerTafelsuche_Prm p;
        p.ersteZeileOben = f.oben;
        p.ersteZeileUnten = f.unten;
        p.zweiteZeileOben = f.oben + 1;
        p.ersteSpalteLinks = f.links;
        p.ersteSpalteRechts = f.rechts;
        p.felderJeSpalte = 1;
        p.felderJeZeile = 1;
        Sensor_RGBVektor m(0), a(0);
        p.MissBayer(b.m, m, a);
        // The refused patch still takes up an entry; dropping it would shift the index of the
        // patches after it.
        ASSERT_EQ(m.count, 1) << f.oben << "," << f.links;
        EXPECT_EQ(m[0].x + m[0].y + m[0].z + a[0].x, 0.0) << f.oben << "," << f.links;
    }
    // Windows of the corner grid beyond the image: zeros for those patches only.
    ColorTableSearch_Prm t;
    // Two patches at columns 10 and 60 of a 40-column image: the first is measured, the second
    // becomes zeros. One patch along the second direction lets corners 3 and 4 repeat 1 and 2.
    t.ecke1Zeile = 10, t.ecke1Spalte = 10, t.ecke2Zeile = 10, t.ecke2Spalte = 60;
    t.ecke3Zeile = 10, t.ecke3Spalte = 10, t.ecke4Zeile = 10, t.ecke4Spalte = 60;
    t.anzahl1 = 2, t.anzahl2 = 1, t.halbeHoehe = 4, t.halbeBreite = 4;
    Sensor_RGBVektor m(0), a(0);
    t.MissBayer(b.m, m, a);
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m[0].x, 500.0);
    EXPECT_EQ(m[1].x, 0.0);
}

TEST(TafelmessungTest, SaturatedSamplesNeverEnterTheStatistics)
{
    // 16384 is one above the 14-bit maximum and already counts as saturated. With no sample left,
    // mean and deviation must come out as 0 rather than as a division by zero.
    Bild b(40, 40, 16384);
    ColorCheckerTafelsuche_Prm p;
    p.ersteZeileUnten = 30;
    p.ersteSpalteRechts = 30;
    p.felderJeSpalte = 1;
    p.felderJeZeile = 1;
    Sensor_RGBVektor m(0), a(0);
    p.MissBayer(b.m, m, a);
    EXPECT_EQ(m[0].x + m[0].y + m[0].z + a[0].x + a[0].y + a[0].z, 0.0);
    // Half of the window at 700, the rest saturated: the mean stays 700.
    const int f[3] = {700, 700, 700};
    tafel::MaleBayer(b, 10, 15, 10, 20, f, 0);
    b.at(16, 11) = 65535;
    // The lists still hold the first result. Entry 0 can become 700 only because MissBayer starts
    // them anew instead of appending.
    p.MissBayer(b.m, m, a);
    EXPECT_EQ(m[0].x, 700.0);
    EXPECT_EQ(m[0].y, 700.0);
    EXPECT_EQ(a[0].y, 0.0);
}

TEST(TafelmessungTest, CornerGridOfTwoByTwoMeasuresAtTheCorners)
{
    Bild r(100, 100), g(100, 100), b(100, 100);
    const int ecken[4][2] = {{20, 20}, {20, 80}, {80, 20}, {80, 80}};
    for (int e = 0; e < 4; ++e)
        for (int y = ecken[e][0] - 3; y < ecken[e][0] + 3; ++y)
            for (int x = ecken[e][1] - 3; x < ecken[e][1] + 3; ++x) {
                r.at(y, x) = static_cast<std::uint16_t>(10 * (e + 1));
                g.at(y, x) = static_cast<std::uint16_t>(20 * (e + 1));
                b.at(y, x) = static_cast<std::uint16_t>(30 * (e + 1));
            }
    ColorTableSearch_Prm t;
    t.ecke1Zeile = 20, t.ecke1Spalte = 20, t.ecke2Zeile = 20, t.ecke2Spalte = 80;
    t.ecke3Zeile = 80, t.ecke3Spalte = 20, t.ecke4Zeile = 80, t.ecke4Spalte = 80;
    t.anzahl1 = 2, t.anzahl2 = 2, t.halbeHoehe = 2, t.halbeBreite = 2;
    Sensor_RGBVektor m(0), a(0);
    EXPECT_EQ(ColorTableSearch_Prm::MissEbenen(t, r.m, g.m, b.m, m, a), 1);
    ASSERT_EQ(m.count, 4);
    // P1, P3, P2, P4.
    const int reihenfolge[4] = {1, 3, 2, 4};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(m[s].x, 10.0 * reihenfolge[s]) << s;
        EXPECT_EQ(m[s].y, 20.0 * reihenfolge[s]) << s;
        EXPECT_EQ(m[s].z, 30.0 * reihenfolge[s]) << s;
        EXPECT_EQ(a[s].x, 0.0);
    }
    // A count of 1 along a direction measures on the first corner's line.
    t.anzahl1 = 1;
    ColorTableSearch_Prm::MissEbenen(t, r.m, g.m, b.m, m, a);
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m[0].x, 10.0);
    EXPECT_EQ(m[1].x, 30.0);
}

TEST(TafelmessungTest, NoPatchesLeaveBothListsEmpty)
{
    Bild b(40, 40, 5);
    ColorCheckerTafelsuche_Prm p = Tafelsuche(0);
    p.felderJeZeile = 0;
    Sensor_RGBVektor m(0), a(0);
    // Old entries in both lists show that they are emptied even when there is nothing to measure;
    // the return value is still 1.
    m.Add(1, 1, 1);
    a.Add(1, 1, 1);
    EXPECT_EQ(p.MissBayer(b.m, m, a), 1);
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(a.count, 0);
    ColorTableSearch_Prm t = Tabellensuche(0);
    t.anzahl1 = 0;
    EXPECT_EQ(t.MissBayer(b.m, m, a), 1);
    EXPECT_EQ(m.count + a.count, 0);
}

TEST(TafelmessungTest, RandomRecordsOnSmallImagesOnlyGiveResults)
{
    std::mt19937 zufall(5);
    std::uniform_int_distribution<int> ganz(-50, 50);
    // Values up to 1e10 do not fit an int, and converting such a double is undefined in C++, so
    // the positions need a range check before they become pixel indices.
    std::uniform_real_distribution<double> reell(-1e10, 1e10);
    for (int runde = 0; runde < 300; ++runde) {
        Bild b(1 + runde % 17, 1 + runde % 13, 3);
        ColorCheckerTafelsuche_Prm p;
        p.ersteZeileOben = ganz(zufall), p.ersteZeileUnten = ganz(zufall), p.zweiteZeileOben = ganz(zufall);
        p.ersteSpalteLinks = ganz(zufall), p.ersteSpalteRechts = ganz(zufall), p.zweiteSpalteLinks = ganz(zufall);
        // In C++ the remainder keeps the sign, so counts run from -6 to 6 here and from -4 to 4
        // below, including zero and negative ones.
        p.felderJeSpalte = ganz(zufall) % 7, p.felderJeZeile = ganz(zufall) % 7, p.bayerPhase = ganz(zufall);
        ColorTableSearch_Prm t;
        t.ecke1Zeile = ganz(zufall), t.ecke1Spalte = ganz(zufall), t.ecke2Zeile = reell(zufall);
        t.ecke2Spalte = ganz(zufall), t.ecke3Zeile = ganz(zufall), t.ecke3Spalte = ganz(zufall);
        t.ecke4Zeile = ganz(zufall), t.ecke4Spalte = ganz(zufall);
        t.anzahl1 = ganz(zufall) % 5, t.anzahl2 = ganz(zufall) % 5, t.halbeHoehe = ganz(zufall);
        t.halbeBreite = ganz(zufall), t.bayerPhase = ganz(zufall);
        Sensor_RGBVektor m(0), a(0);
        // The result is 1 for unusable records too; callers learn about refused windows only from
        // the zeros.
        EXPECT_EQ(p.MissBayer(b.m, m, a), 1);
        EXPECT_EQ(t.MissBayer(b.m, m, a), 1);
        EXPECT_EQ(ColorTableSearch_Prm::MissEbenen(t, b.m, b.m, b.m, m, a), 1);
    }
}

} // namespace
