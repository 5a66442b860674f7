// Model selection, calibration matrices, the refresh of the derived matrices and the white
// swap of the colour-management facade.
#include "fassade_farbmanagement.h"

#include "colour/rgberweiterung.h"

#include <gtest/gtest.h>

namespace colour_farbmanagement_kalibration {

void Einheit(DMatrix& m)
{
    m.Einheitsmatrix(3);
}

// The size check comes first because the loop reads nine elements. A failing ASSERT leaves just
// this helper; the calling test carries on.
void ErwarteMatrix(const DMatrix& m, const double* e, double tol = 1e-12)
{
    ASSERT_EQ(m.rows * m.columns, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.elements[i], e[i], tol) << i;
}

const double kEinheit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Reads the selected model number as the first integer of parameter block 7. The fixed buffers of
// 2 integers and 7 doubles must be large enough for the whole block.
int Modell(QuirmFarbmanagementInterface1& f)
{
    int ni, nd;
    f.HoleParameterGroesse(7, &ni, &nd);
    std::int32_t ints[2];
    double d[7];
    f.HoleParameter(7, ints, d);
    return ints[0];
}

// An accepted number is returned as it is, a refused one gives -1 and leaves the selection alone.
// The selected model and the model stored with a matrix are separate: at the end they read 77 and
// 0.
TEST(FarbmanagementModellTest, SetzeModell)
{
    Farbmanagement m;
    EXPECT_EQ(m.f.SetzeModell(79), -1);
    EXPECT_EQ(Modell(m.f), 0);
    EXPECT_EQ(m.f.SetzeModell(40), 40);
    EXPECT_EQ(Modell(m.f), 40);
    EXPECT_EQ(m.f.SetzeModell(62), 62);
    EXPECT_EQ(m.f.SetzeModell(77), 77);  // the 62 model is deleted (no leak under ASan)
    DMatrix k(3, 3);
    // Each matrix setter has to refuse 79 before it stores anything; the forward model number read
    // afterwards is still the initial 0.
    EXPECT_EQ(m.f.SetzeVorwaertsKalibration(79, &k), -1);
    EXPECT_EQ(m.f.SetzeRueckwaertsKalibration(79, &k), -1);
    EXPECT_EQ(m.f.SetzeKalibration(79, &k), -1);
    EXPECT_EQ(m.f.SetzeKalibrationMitReferenz(79, &k, nullptr, nullptr), -1);
    EXPECT_EQ(m.f.SetzeKalibrationMitReferenzRGB(79, &k, nullptr, nullptr), -1);
    int modell = -1;
    m.f.HoleVorwaertsKalibration(&modell, &k);
    EXPECT_EQ(modell, 0);
    EXPECT_EQ(Modell(m.f), 77);
}

TEST(FarbmanagementKalibrationTest, IdentityCalibration)
{
    Farbmanagement m;
    DMatrix e;
    Einheit(e);
    EXPECT_EQ(m.f.SetzeKalibration(0, &e), 1);
    int modell = -1;
    DMatrix w;
    CIE_XYZ weiss, verhaeltnis;
    Sensor_RGB ref;
    EXPECT_EQ(m.f.HoleKalibrationMitVerhaeltnis(&modell, &w, &weiss, &ref, &verhaeltnis), 0);
    // With the identity, white, reference RGB and ratio are (1, 1, 1), so each sum must be 3.
    EXPECT_EQ(weiss.X + weiss.Y + weiss.Z, 3.0);
    EXPECT_EQ(ref.R + ref.G + ref.B, 3.0);
    EXPECT_EQ(verhaeltnis.X + verhaeltnis.Y + verhaeltnis.Z, 3.0);
    ErwarteMatrix(w, kEinheit);
    DMatrix c;
    m.f.HoleKalibration(&modell, &c);
    ErwarteMatrix(c, kEinheit);
    // Output matrices follow from the primaries: K = O x C, O = P x B.
    DMatrix k, o, a;
    m.f.HoleAusgabematrix(&k);
    m.f.HoleXYZNachAusgabematrix(&o);
    // C is the identity here, so K = O x C has to equal O.
    ErwarteMatrix(k, o.elements);
    CIE_XYZ rx;
    m.f.HoleAdaptionsmatrizen(&a, &o, &rx, &ref);
    ErwarteMatrix(a, kEinheit);
    // The first facade applies C, the second K, with the same model number.
    DMatrix kAus;
    m.f.HoleAusgabematrixMitModell(&modell, &kAus);
    EXPECT_EQ(modell, 0);
    double x = 0, y = 0, z = 0;
    FarbmanagementEinblick::Transformation(m.f, 0).TransformiereWert(0.2, 0.3, 0.4, &x, &y, &z);
    EXPECT_DOUBLE_EQ(y, 0.3);
    // The input (1, 0, 0) picks out the first column of K, which is elements 0 and 3 in row order.
    FarbmanagementEinblick::Transformation(m.f, 1).TransformiereWert(1, 0, 0, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, k.elements[0]);
    EXPECT_DOUBLE_EQ(y, k.elements[3]);
}

TEST(FarbmanagementKalibrationTest, CalibrationWithReference)
{
    Farbmanagement m;
    const double werte[9] = {0.6, 0.3, 0.1, 0.25, 0.7, 0.05, 0.02, 0.1, 0.9};
    DMatrix c(3, 3);
    std::copy(werte, werte + 9, c.elements);
    const CIE_XYZ refXYZ(0.8, 0.9, 0.7);
    Sensor_RGB refRGB;
    refRGB.R = 0.5, refRGB.G = 1.0, refRGB.B = 0.8;
    EXPECT_EQ(m.f.SetzeKalibrationMitReferenz(0, &c, &refXYZ, &refRGB), 0);
    // C reproduces the given matrix through C = A x W.
    int modell;
    DMatrix cAus, w;
    m.f.HoleKalibration(&modell, &cAus);
    // C is rebuilt as a product with A and not copied from the input, hence the looser tolerance.
    ErwarteMatrix(cAus, werte, 1e-4);
    CIE_XYZ weiss, rx, verhaeltnis;
    Sensor_RGB rr;
    m.f.HoleKalibrationMitReferenz(&modell, &cAus, &rx, &rr, &verhaeltnis);
    EXPECT_EQ(rx.Y, 0.9);
    EXPECT_EQ(rr.G, 1.0);
    m.f.HoleKalibrationMitWeiss(&modell, &w, &weiss, &rr);
    // First row of the given matrix times the reference RGB: 0.3 + 0.3 + 0.08 = 0.68.
    EXPECT_NEAR(weiss.X, 0.6 * 0.5 + 0.3 + 0.1 * 0.8, 1e-12);

    // The reference RGB maps to its XYZ under W.
    EXPECT_EQ(m.f.SetzeKalibrationMitReferenzRGB(0, &c, nullptr, &refRGB), 0);
    CIE_XYZ angepasst;
    m.f.HoleReferenzwerteAngepasst(&rx, &rr, &angepasst);
    // With a null XYZ the reference is computed from the matrix: Y = 0.125 + 0.7 + 0.04 = 0.865.
    EXPECT_NEAR(rx.Y, 0.25 * 0.5 + 0.7 + 0.05 * 0.8, 1e-12);
}

// Checks that a matrix set for one direction is in use directly afterwards, without a further call
// to refresh it. Model 5 expands an RGB triple to six terms, so its matrix has six columns.
TEST(FarbmanagementKalibrationTest, ForwardAndInverseReachTheirFacadesAtOnce)
{
    Farbmanagement m;
    const double werte[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    DMatrix k(3, 6);
    std::copy(werte, werte + 18, k.elements);
    EXPECT_EQ(m.f.SetzeRueckwaertsKalibration(5, &k), 0);
    int modell = 0;
    DMatrix aus;
    m.f.HoleRueckwaertsKalibration(&modell, &aus);
    EXPECT_EQ(modell, 5);
    ASSERT_EQ(aus.columns, 6);
    EXPECT_EQ(aus.elements[17], 18);
    RGBErweiterung003 e;
    double terme[6];
    e.Erweitere(0.2, 0.5, 0.7, terme);
    double erwartet = 0;
    // The third row starts at index 12 and holds 13 to 18; its product with the six terms is the z
    // output.
    for (int i = 0; i < 6; ++i)
        erwartet += werte[12 + i] * terme[i];
    double x, y, z;
    FarbmanagementEinblick::Transformation(m.f, 3).TransformiereWert(0.2, 0.5, 0.7, &x, &y, &z);
    EXPECT_NEAR(z, erwartet, 1e-12);
    const CIE_XYZ xyz(1, 2, 3);
    Sensor_RGB rgb;
    rgb.B = 4;
    EXPECT_EQ(m.f.SetzeVorwaertsKalibrationMitReferenz(5, &k, &xyz, &rgb), 0);
    CIE_XYZ xyzAus;
    Sensor_RGB rgbAus;
    m.f.HoleVorwaertsKalibrationMitReferenz(&modell, &aus, &xyzAus, &rgbAus);
    EXPECT_EQ(xyzAus.Z, 3);
    EXPECT_EQ(rgbAus.B, 4);
}

TEST(FarbmanagementKalibrationTest, WhiteAdaptationAndSwap)
{
    Farbmanagement m;
    DMatrix a(3, 3);
    const CIE_XYZ quelle(1, 0, 1), ziel(2, 2, 2), gut(1, 2, 4);
    std::fill(a.elements, a.elements + 9, 7.0);
    // The source white has Y = 0 and would be a divisor. The call refuses, and the 7.0 filled in
    // beforehand shows that the matrix was not touched.
    EXPECT_EQ(m.f.BerechneWeissanpassung(&quelle, &ziel, 1, 1, &a), -1);
    EXPECT_EQ(a.elements[0], 7.0);
    // The third argument divides too, so 0 is refused; below it, a target that is not 3 x 3 is
    // turned down as well.
    EXPECT_EQ(m.f.BerechneWeissanpassung(&gut, &ziel, 0, 1, &a), -1);
    DMatrix falsch(2, 3);
    EXPECT_EQ(m.f.BerechneWeissanpassung(&gut, &ziel, 1, 1, &falsch), -1);
    EXPECT_EQ(m.f.BerechneWeissanpassung(&gut, &ziel, 2, 4, &a), 0);
    // Each diagonal entry is target / source x 4 / 2: X = 2 / 1 x 2 = 4, Y = 2 / 2 x 2 = 2, Z = 2
    // / 4 x 2 = 1.
    const double erwartet[9] = {4, 0, 0, 0, 2, 0, 0, 0, 1};
    ErwarteMatrix(a, erwartet);

    const double werte[9] = {0.6, 0.3, 0.1, 0.25, 0.7, 0.05, 0.02, 0.1, 0.9};
    DMatrix c(3, 3);
    std::copy(werte, werte + 9, c.elements);
    Sensor_RGB eins;
    eins.R = eins.G = eins.B = 1;
    m.f.SetzeKalibrationMitReferenzRGB(0, &c, nullptr, &eins);
    const CIE_XYZ angepasst(0.5, 1.0, 2.0);
    m.f.SetzeReferenzXYZAngepasst(&angepasst);
    CIE_XYZ r0, a0;
    Sensor_RGB rgb;
    // Reads the state before the swap, since the reference XYZ was derived from the matrix: its
    // row sums are 1.0, 1.0 and 1.02.
    m.f.HoleReferenzwerteAngepasst(&r0, &rgb, &a0);
    EXPECT_EQ(m.f.TauscheWeiss(), 0);
    CIE_XYZ r1, a1;
    m.f.HoleReferenzwerteAngepasst(&r1, &rgb, &a1);
    EXPECT_EQ(r1.X, a0.X);
    EXPECT_EQ(a1.Z, r0.Z);
    int modell;
    DMatrix w;
    CIE_XYZ weiss;
    m.f.HoleKalibrationMitWeiss(&modell, &w, &weiss, &rgb);
    // The swap rescales the rows of W by adapted / reference white, so the first element becomes
    // 0.6 x 0.5 / 1.0 = 0.3.
    EXPECT_NEAR(w.elements[0], 0.6 * a0.X / r0.X, 1e-12);
    // A second swap undoes the first: both whites return, and W matches the given matrix again
    // apart from rounding.
    m.f.TauscheWeiss();
    CIE_XYZ r2, a2;
    m.f.HoleReferenzwerteAngepasst(&r2, &rgb, &a2);
    EXPECT_EQ(r2.X, r0.X);
    EXPECT_EQ(a2.X, a0.X);
    m.f.HoleKalibrationMitWeiss(&modell, &w, &weiss, &rgb);
    ErwarteMatrix(w, werte, 1e-12);
}

TEST(FarbmanagementKalibrationTest, RefreshKeepsARefusedAdaptation)
{
    Farbmanagement m;
    DMatrix e;
    Einheit(e);
    // Puts A into a known state, so that the later check can tell a kept A from a newly computed
    // one.
    m.f.SetzeKalibration(0, &e);  // A = identity
    const CIE_XYZ null(0, 0, 0);
    const double werte[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    DMatrix c(3, 3);
    std::copy(werte, werte + 9, c.elements);
    Sensor_RGB rgb;
    rgb.R = rgb.G = rgb.B = 1;
    // A reference XYZ of zeros: A stays the identity; W = inverse(A) x M.
    m.f.SetzeKalibrationMitReferenz(0, &c, &null, &rgb);
    DMatrix a, o;
    CIE_XYZ rx;
    m.f.HoleAdaptionsmatrizen(&a, &o, &rx, &rgb);
    ErwarteMatrix(a, kEinheit, 1e-6);
    int modell;
    DMatrix k;
    m.f.HoleKalibration(&modell, &k);
    // With A kept as the identity, W takes over the whole matrix and C = A x W still gives the
    // doubled identity.
    ErwarteMatrix(k, werte, 1e-4);
}

} // namespace
