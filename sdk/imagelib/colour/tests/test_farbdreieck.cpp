#include "colour/farbdreieck.h"

#include "core/cie_xyz.h"
#include "core/farbtripelvektor.h"
#include "core/i2matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace colour_farbdreieck {

// Three planes with a guard value, owned by the fixture.
struct Ebenen
{
    Ebenen(int zeilen, int spalten)
    {
        for (int k = 0; k < 3; ++k) {
            daten[k].assign(static_cast<std::size_t>(zeilen) * spalten, 7777);
            p[k].rows = zeilen;
            p[k].columns = spalten;
            p[k].pixels = daten[k].data();
        }
    }
    std::uint16_t At(int k, int z, int s) const { return daten[k][static_cast<std::size_t>(z) * p[k].columns + s]; }
    std::vector<std::uint16_t> daten[3];
    I2Matrix p[3];
};

TEST(FarbdreieckTest, TriangleAndRampFillTheirAreas)
{
    FarbTripelVektor liste(4);
    liste.Add(1.0, 1.0, 2.0);
    Ebenen e(120, 100);
    EXPECT_EQ(ZeichneFarbdreieck(liste, 0, &e.p[0], &e.p[1], &e.p[2], 10000, 0, 20, 1000), 1);
    const double q = 1.0 / 101.0;
    EXPECT_EQ(e.At(0, 99, 0), static_cast<std::uint16_t>(10000 * q));
    EXPECT_EQ(e.At(1, 99, 0), static_cast<std::uint16_t>(10000 * (1.0 - 100 * q)));
    EXPECT_EQ(e.At(0, 0, 1), 0);  // above the hypotenuse
    EXPECT_EQ(e.At(0, 0, 0), static_cast<std::uint16_t>(10000 * q));
    for (int k = 0; k < 3; ++k)
        for (std::uint16_t v : e.daten[k])
            EXPECT_NE(v, 7777);
    // Ramp of (0.25, 0.25, 0.5): F = 1000 / (0.5 x 100).
    EXPECT_EQ(e.At(2, 110, 0), 0);
    EXPECT_EQ(e.At(2, 110, 99), static_cast<std::uint16_t>(99 * 20.0 * 0.5));
    EXPECT_EQ(e.At(0, 119, 50), static_cast<std::uint16_t>(50 * 20.0 * 0.25));
}

TEST(FarbdreieckTest, SizeMismatchIsRefusedUnpainted)
{
    FarbTripelVektor liste(1);
    liste.Add(1, 1, 1);
    Ebenen quadrat(100, 100);
    EXPECT_EQ(ZeichneFarbdreieck(liste, 0, &quadrat.p[0], &quadrat.p[1], &quadrat.p[2], 1000, 2, 20, 100), -1);
    for (std::uint16_t v : quadrat.daten[0])
        ASSERT_EQ(v, 7777);
    Ebenen a(120, 100);
    Ebenen b(110, 90);
    EXPECT_EQ(ZeichneFarbdreieck(liste, 0, &a.p[0], &b.p[1], &a.p[2], 1000, 2, 20, 100), -1);
}

TEST(FarbdreieckTest, MarkerPositionAndClipping)
{
    FarbTripelVektor liste(8);
    liste.Add(0.2, 0.3, 0.5);
    const int c = 3;
    Ebenen e(100, 100);
    ASSERT_EQ(ZeichneFarbdreieck(liste, 0, &e.p[0], &e.p[1], &e.p[2], 1000, c, 0, 100), 1);
    // u = 19, v = 69: rows 16..21, columns 66..71, painted with the colour (x 0.2 -> 200).
    for (int z = 19 - c; z <= 18 + c; ++z)
        for (int s = 69 - c; s <= 68 + c; ++s)
            EXPECT_EQ(e.At(0, z, s), 200) << z << " " << s;
    EXPECT_EQ(e.At(0, 19 - c - 1, 69), 0);
    EXPECT_EQ(e.At(0, 19, 69 + c), 0);

    // Border, far outside, infinite and black colours: nothing outside the planes (sanitizer).
    FarbTripelVektor rand(8);
    rand.Add(0.0, 1.0, 0.0);
    rand.Add(1.0, 0.0, 0.0);
    rand.Add(-50.0, 1e9, 3.0);
    rand.Add(std::numeric_limits<double>::infinity(), 1.0, 1.0);
    rand.Add(std::nan(""), 1.0, 1.0);
    rand.Add(0.0, 0.0, 0.0);
    rand.Add(1e300, -1e300, 1.0);
    Ebenen klein(30, 20);
    EXPECT_EQ(ZeichneFarbdreieck(rand, 5, &klein.p[0], &klein.p[1], &klein.p[2], 1000, 50, 10, 100), 1);
    // A black reference paints a black ramp.
    EXPECT_EQ(ZeichneFarbdreieck(rand, 5, &klein.p[0], &klein.p[1], &klein.p[2], 1000, 0, 10, 100), 1);
    EXPECT_EQ(klein.At(0, 25, 19), 0);
}

TEST(GamutFaktorenTest, RangesOfAColourInsideTheTriangle)
{
    const CIE_XYZ r(0.64, 0.33, 0.03), g(0.30, 0.60, 0.10), b(0.15, 0.06, 0.79);
    const CIE_XYZ weiss(0.9505, 1.0, 1.089);
    double f[6];
    EXPECT_EQ(BerechneGamutFaktoren(r, g, b, weiss, f, f + 1, f + 2, f + 3, f + 4, f + 5), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(f[2 * k], 1.0);
        EXPECT_GT(f[2 * k + 1], 1.0);
    }
    // Scaling X to the highest factor lands on an edge: the triangle test then changes sign.
    // With no counting edge (a colour at a primary, degenerate primaries) the range is [1, 1].
    BerechneGamutFaktoren(r, r, r, weiss, f, f + 1, f + 2, f + 3, f + 4, f + 5);
    for (double v : f)
        EXPECT_EQ(v, 1.0);
}

}  // namespace
