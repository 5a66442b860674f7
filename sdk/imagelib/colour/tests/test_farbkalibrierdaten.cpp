// The normalised 3 x 3 colour-matrix fit.
#include "colour/farbkalibrierdaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace colour_farbkalibrierdaten {

// Row by row: the first three weights give X from R, G and B, the next three Y, the last three Z.
// The rows sum to 1.0, 1.0 and 1.1.
const double kM[9] = {0.6, 0.3, 0.1, 0.2, 0.7, 0.1, 0.05, 0.15, 0.9};

// Gives m its 3 x 3 storage before the copy, so it also serves a default-constructed matrix, and
// fills it row by row from nine values.
void Setze(DMatrix& m, const double* w)
{
    m.Create(3, 3);
    std::copy(w, w + 9, m.elements);
}

// One fit of the lists with everything it hands out.
struct Fit
{
    FarbKalibrierDaten d;
    Sensor_RGB mittel;
    CIE_XYZ vorhergesagt;
    DMatrix m{3, 3};
    FarbTripelVektor diff{0};
    Fit(const Sensor_RGBVektor& rgb, const CIE_XYZVektor& xyz)
    {
        // The fit runs in the constructor, where gtest's fatal ASSERT macros can't be used; a
        // failing return code is recorded and the test goes on.
        EXPECT_EQ(d.PasseMatrixAn(rgb, xyz, &mittel, &vorhergesagt, &m, &diff), 0);
    }
};

TEST(FarbKalibrierDatenTest, ExactLinearTargetsGiveBackTheMatrix)
{
    Sensor_RGBVektor rgb(0);
    CIE_XYZVektor xyz(0);
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(10.0, 1000.0);
    for (int i = 0; i < 30; ++i) {
        // Drawn into named values because the targets must be computed from the same r, g and b
        // that enter the sample list.
        const double r = wert(zufall), g = wert(zufall), b = wert(zufall);
        rgb.Add(r, g, b);
        xyz.Add(kM[0] * r + kM[1] * g + kM[2] * b, kM[3] * r + kM[4] * g + kM[5] * b,
                kM[6] * r + kM[7] * g + kM[8] * b);
    }
    const Fit f(rgb, xyz);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(f.m.elements[i], kM[i], 1e-4) << i;
    ASSERT_EQ(f.diff.count, 30);
    for (int i = 0; i < f.diff.count; ++i) {
        EXPECT_NEAR(f.diff[i].x, 0.0, 1e-3);
        EXPECT_NEAR(f.diff[i].y, 0.0, 1e-3);
        EXPECT_NEAR(f.diff[i].z, 0.0, 1e-3);
    }
}

TEST(FarbKalibrierDatenTest, PredictedMeanTargetEqualsTheMeanForScatteredSamples)
{
    Sensor_RGBVektor rgb(0);
    CIE_XYZVektor xyz(0);
    std::mt19937 zufall(3);
    std::uniform_real_distribution<double> wert(1.0, 100.0);
    for (int i = 0; i < 24; ++i) {
        // The order in which the three arguments draw from the generator is unspecified. That is
        // harmless here: the checks hold for scattered samples in general, not for particular
        // numbers.
        rgb.Add(wert(zufall), wert(zufall), wert(zufall));
        xyz.Add(wert(zufall), wert(zufall), wert(zufall));
    }
    Fit f(rgb, xyz);
    const FarbKalibrierDaten& d = f.d;
    const CIE_XYZ& vorhergesagt = f.vorhergesagt;
    // The tolerance is relative to the mean, since sample values lie anywhere between 1 and 100.
    EXPECT_NEAR(vorhergesagt.X, d.mittelXYZ.X, 1e-4 * d.mittelXYZ.X);
    EXPECT_NEAR(vorhergesagt.Y, d.mittelXYZ.Y, 1e-4 * d.mittelXYZ.Y);
    EXPECT_NEAR(vorhergesagt.Z, d.mittelXYZ.Z, 1e-4 * d.mittelXYZ.Z);
    // Every normalised row sums to 1.
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(d.loesung.elements[a * 3] + d.loesung.elements[a * 3 + 1] + d.loesung.elements[a * 3 + 2], 1.0,
                    1e-5);
    // The normalised lists sum to 1 per channel, and NormiereXYZ kept n.
    double s = 0.0;
    for (int i = 0; i < d.rgb.count; ++i)
        s += d.rgb[i].y;
    EXPECT_NEAR(s, 1.0, 1e-12);
    EXPECT_EQ(d.n, 24.0);
}

TEST(FarbKalibrierDatenTest, EntnormiereUndoesNormiere)
{
    Sensor_RGBVektor rgb(0);
    CIE_XYZVektor xyz(0);
    // The sums these lists leave for the normalisation are R 5, G 3, B 5 and X 6, Y 9, Z 11.
    rgb.Add(1, 2, 3);
    rgb.Add(4, 1, 2);
    xyz.Add(5, 7, 2);
    xyz.Add(1, 2, 9);
    FarbKalibrierDaten d;
    d.NormiereRGB(rgb);
    d.NormiereXYZ(xyz);
    DMatrix p, n(3, 3), zurueck(3, 3);
    Setze(p, kM);
    // Normiere takes its result first and its source second, while Entnormiere takes the source
    // first. Both rely on the two list calls above having run.
    d.Normiere(&n, &p);
    d.Entnormiere(&n, &zurueck);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(zurueck.elements[i], kM[i], 1e-12);
    // Row 0, column 1: P01 x (n mean G) / (n mean X) = 0.3 x 3 / 6.
    EXPECT_NEAR(n.elements[1], 0.3 * 3.0 / 6.0, 1e-12);
}

TEST(FarbKalibrierDatenTest, AllZeroChannelStaysFinite)
{
    Sensor_RGBVektor rgb(0);
    CIE_XYZVektor xyz(0);
    // Blue and Z sum to 0, the case in which dividing by a channel sum would give infinities or
    // NaN. Only finiteness is asked for, as such data leave the blue weights undetermined.
    for (int i = 1; i <= 5; ++i) {
        rgb.Add(i, 2 * i + 1, 0.0);
        xyz.Add(i, i * i, 0.0);
    }
    Fit f(rgb, xyz);
    const CIE_XYZ& vorhergesagt = f.vorhergesagt;
    const DMatrix& m = f.m;
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(std::isfinite(m.elements[i])) << i;
    EXPECT_TRUE(std::isfinite(vorhergesagt.X) && std::isfinite(vorhergesagt.Z));
}

TEST(FarbKalibrierDatenTest, HelpersBuildTheConstrainedSystem)
{
    DMatrix g, s(3, 3), c;
    const double gw[9] = {1, 2, 3, 2, 5, 6, 3, 6, 9};
    Setze(g, gw);
    BaueSystemmatrix(g, &s);
    // The last row is subtracted from the first two, which cancels the multiplier term of a fit
    // whose weights must sum to 1. The freed last row then holds that constraint as three ones.
    const double erwartet[9] = {1 - 3, 2 - 6, 3 - 9, 2 - 3, 5 - 6, 6 - 9, 1, 1, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(s.elements[i], erwartet[i]);
    const double cw[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Setze(c, cw);
    DVektor b(3);
    // The index picks row 1 of c, (4, 5, 6). Its last value is subtracted from the first two to
    // match the system matrix, and the final 1 is the required sum.
    BaueRechteSeite(1, c, &b);
    EXPECT_EQ(b.elements[0], 4 - 6);
    EXPECT_EQ(b.elements[1], 5 - 6);
    EXPECT_EQ(b.elements[2], 1);
    // The shorter list's first element stands in beyond its end.
    FarbTripelVektor a(0), kurz(0);
    a.Add(1, 0, 0);
    a.Add(0, 1, 0);
    kurz.Add(2, 3, 4);
    DMatrix k(3, 3);
    // Element (1, 1) is 0 x 3 + 1 x 3 = 3, and its second term exists only because (2, 3, 4) is
    // used again for the second entry of a.
    Kreuzsummen(a, kurz, &k);
    EXPECT_EQ(k.elements[0], 2);
    EXPECT_EQ(k.elements[3 + 1], 3);
}

} // namespace
