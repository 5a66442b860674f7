// The comparison chart: patch geometry, chart values and the model comparisons.
#include "colour/rgberweiterung.h"
#include "colour/xyzrgbvergleich000.h"
#include "core/dmatrix.h"
#include "core/farbtripelvektor.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace colour_xyzrgbvergleich {

// Three planes of 600 rows and 1000 columns. The filler 7 tells untouched pixels from those set to
// 0.
struct Ebenen
{
    tafel::Bild r{600, 1000, 7}, g{600, 1000, 7}, b{600, 1000, 7};
};

TEST(XYZRGBVergleichTest, PatchGeometryAndSampleOrder)
{
    Ebenen e;
    XYZRGBVergleich000 tafel(4, 6);
    tafel.SetzeBilder(e.r.m, e.g.m, e.b.m);
    // Integer division: 1000 / 6 = 166 and 600 / 4 = 150. Columns 996 to 999 are left over and
    // belong to no patch.
    EXPECT_EQ(tafel.feldBreite, 166);
    EXPECT_EQ(tafel.feldHoehe, 150);
    FarbTripelVektor liste(0);
    for (int s = 0; s < 24; ++s)
        liste.Add(100 + s, 200 + s, 300 + s);
    // Samples run down the columns: with four rows, row 1 of column 1 is 1 * 4 + 1 = 5. Counting
    // along the rows would give 7.
    tafel.ZeichneFarben(liste);
    // Sample 5 in row 1, column 1.
    EXPECT_EQ(e.r.at(150 + 75, 166 + 83), 105);
    EXPECT_EQ(e.b.at(150 + 75, 166 + 83), 305);
    // This pixel lies in the leftover strip and must be 0, so the background is cleared as well.
    EXPECT_EQ(e.g.at(599, 999), 0);
}

TEST(XYZRGBVergleichTest, HalvesAndInsetsOfOnePatch)
{
    Ebenen e;
    XYZRGBVergleich000 tafel(4, 6);
    tafel.SetzeBilder(e.r.m, e.g.m, e.b.m);
    RGBIntTripel a, b;
    a.R = 100;
    b.R = 200;
    // The first colour fills the upper half and the second the lower; each half carries an inset
    // in the other colour.
    tafel.ZeichneFeld(0, 0, a, b);
    struct Punkt
    {
        int zeile, spalte, wert;
    };
    // The points sit on both sides of each edge. The patch covers rows 4 to 146 and columns 4 to
    // 162, with a border of 0 around it, and the halves meet at row 75. The insets span columns 56
    // to 108, the upper one rows 39 to 74 and the lower one rows 75 to 110.
    const Punkt punkte[] = {{3, 50, 0},    {4, 50, 100},  {74, 4, 100},   {75, 4, 200},  {146, 162, 200},
                            {147, 50, 0},  {50, 3, 0},    {50, 162, 100}, {50, 163, 0},  {39, 56, 200},
                            {38, 56, 100}, {39, 55, 100}, {74, 108, 200}, {39, 109, 100}, {75, 56, 100},
                            {110, 108, 100}, {111, 56, 200}};
    for (const Punkt& p : punkte)
        EXPECT_EQ(e.r.at(p.zeile, p.spalte), p.wert) << p.zeile << "," << p.spalte;
    EXPECT_EQ(e.g.at(50, 50), 0);
}

TEST(XYZRGBVergleichTest, ChartValuesTruncateAndClamp)
{
    const struct
    {
        double v;
        int erwartet;
    } faelle[] = {{-3.7, 0}, {100.9, 100}, {20000.0, 16383}, {16383.0, 16383}, {0.99, 0},
                  {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, 16383}};
    // Fractions are cut off, not rounded. NaN and 1e300 have no int value, and converting them
    // directly would be undefined behaviour, so they have to be handled before the conversion.
    for (const auto& f : faelle)
        EXPECT_EQ(XYZRGBVergleich000::Tafelwert(f.v), f.erwartet) << f.v;
}

// Targets exactly A x sensor: the model reproduces every target.
struct Modell
{
    FarbTripelVektor ziele{0}, sensor{0};
    DMatrix a, t, w;
    RGBErweiterung002 erw;
    Modell()
    {
        const double av[9] = {0.5, 0.3, 0.1, 0.2, 0.6, 0.1, 0.05, 0.1, 0.7};
        a.Create(3, 3);
        std::copy(av, av + 9, a.elements);
        // With identity matrices for t and w, the outcome depends on a alone.
        t.Einheitsmatrix(3);
        w.Einheitsmatrix(3);
        for (int s = 0; s < 24; ++s) {
            // R and G both follow s in a straight line. The remainder breaks B away from it, for
            // example s = 7 gives 1000 + 131 = 1131, so the samples vary in all three channels.
            const double r = 500 + 300 * s, g = 4000 - 100 * s, b = 1000 + (s * 733) % 5000;
            sensor.Add(r, g, b);
            ziele.Add(av[0] * r + av[1] * g + av[2] * b, av[3] * r + av[4] * g + av[5] * b,
                      av[6] * r + av[7] * g + av[8] * b);
        }
    }
};

TEST(XYZRGBVergleichTest, ReproducedTargetsGiveZeroDifferencesAndOneColourPatches)
{
    Ebenen e;
    Modell m;
    XYZRGBVergleich000 tafel(4, 6);
    tafel.SetzeBilder(e.r.m, e.g.m, e.b.m);
    FarbTripelVektor diff(0);
    EXPECT_EQ(tafel.VergleicheModellZielweiss(m.ziele, m.sensor, m.erw, m.a, m.t, m.w, 3, diff), 1);
    ASSERT_EQ(diff.count, 24);
    for (int s = 0; s < 24; ++s) {
        EXPECT_NEAR(diff[s].x, 0.0, 1e-9);
        EXPECT_NEAR(diff[s].y, 0.0, 1e-9);
        EXPECT_NEAR(diff[s].z, 0.0, 1e-9);
    }
    // Upper half, lower half and both insets of every patch show one colour.
    for (int zeile = 0; zeile < 4; ++zeile)
        for (int spalte = 0; spalte < 6; ++spalte) {
            const int y = zeile * 150, x = spalte * 166;
            for (const tafel::Bild* p : {&e.r, &e.g, &e.b}) {
                // The four probes, at rows 10, 40, 90 and 140 of the patch, hit the upper half,
                // the upper inset, the lower inset and the lower half. Pixels lie row by row,
                // hence the factor 1000.
                const std::uint16_t oben = p->m.pixels[(y + 10) * 1000 + x + 10];
                EXPECT_EQ(p->m.pixels[(y + 40) * 1000 + x + 80], oben);
                EXPECT_EQ(p->m.pixels[(y + 90) * 1000 + x + 80], oben);
                EXPECT_EQ(p->m.pixels[(y + 140) * 1000 + x + 10], oben);
            }
        }
    // The matrix comparison with the samples M x targets.
    DMatrix inverse(3, 3);
    // This comparison goes the other way, from targets to samples. As a times sensor gives the
    // targets, the inverse leads back to the sensor values. It is found iteratively, and the check
    // below allows 0.05 instead of 1e-9.
    m.a.InverseIterativ(&inverse, 1e-9, 3, 3);
    FarbTripelVektor proben(0);
    for (int s = 0; s < 24; ++s)
        proben.Add(m.sensor[s].x, m.sensor[s].y, m.sensor[s].z);
    EXPECT_EQ(tafel.VergleicheMatrix(m.ziele, proben, inverse, 3, diff), 1);
    ASSERT_EQ(diff.count, 24);
    for (int s = 0; s < 24; ++s)
        EXPECT_NEAR(diff[s].x, 0.0, 0.05) << s;
}

TEST(XYZRGBVergleichTest, MatricesThatDoNotFitChangeNothing)
{
    Ebenen e;
    Modell m;
    XYZRGBVergleich000 tafel(4, 6);
    tafel.SetzeBilder(e.r.m, e.g.m, e.b.m);
    FarbTripelVektor diff(0);
    // A marker entry: a refused comparison must neither clear the list nor add to it.
    diff.Add(9, 9, 9);
    // Six columns cannot be paired with the three terms of the expansion. The same matrix is tried
    // in three different argument positions.
    DMatrix sechs(3, 6);
    EXPECT_EQ(tafel.VergleicheModell(m.ziele, m.sensor, m.erw, sechs, m.t, m.w, 0, diff), -1);
    EXPECT_EQ(tafel.VergleicheModellZielweiss(m.ziele, m.sensor, m.erw, m.a, sechs, m.w, 0, diff), -1);
    EXPECT_EQ(tafel.VergleicheMatrix(m.ziele, m.sensor, sechs, 0, diff), -1);
    ASSERT_EQ(diff.count, 1);
    EXPECT_EQ(diff[0].x, 9.0);
}

} // namespace
