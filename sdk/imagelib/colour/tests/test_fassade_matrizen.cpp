/*
 * Checks the matrices the facade derives from its settings, mostly by writing blocks 8000 and 9000
 * and reading an effective matrix back. Balance and Verschiebung fill those blocks, while Ausgabe
 * and Angepasst read the output matrix and the adapted monitor matrix. The shift tests give the
 * monitor a white of known temperature with MonitorMitWeiss, apply a shift, and recover
 * temperature and tint from the adapted matrix with WeissVon. Settings stay in a facade until they
 * are overwritten, so steps within one test build on the ones before.
 */
#include "fassadenhilfen.h"

#include "colour/farbtemperatur.h"
#include "core/cie_xyz.h"
#include "core/farbtripel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace colour_fassade_matrizen {

using fassade::Werte;

// Converts XYZ to linear sRGB, row by row.
constexpr double kSRGB[9] = {3.2406, -1.5372, -0.4986, -0.9689, 1.8758, 0.0415, 0.0557, -0.2040, 1.0570};

// Fills block 8000. d is the saturation, where 1 leaves colours alone and 0 makes the three
// outputs equal. k0 and k1 choose what the gains are divided by: for 2, 4, 8 the tests expect
// division by 4 with (0, 0), by 8 with (0, 1) and no division with (3, 1).
void Balance(QuirmFarbtransformationsInterface& f, std::int32_t k0, std::int32_t k1, double d, double g1, double g2,
             double g3)
{
    const std::int32_t ints[2] = {k0, k1};
    const double doubles[4] = {d, g1, g2, g3};
    f.SetzeParameter(8000, ints, doubles);
}

// Fills block 9000 with white balance off, the shift switch and the shift mode. Pass exactly ten
// values: more would overrun the array and fewer would leave its tail uninitialised. Indices 3 and
// 4 weight temperature and tint, and 5 to 7 hold the second reference.
void Verschiebung(QuirmFarbtransformationsInterface& f, std::int32_t an, std::int32_t modus,
                  std::initializer_list<double> werte)
{
    const std::int32_t ints[3] = {0, an, modus};
    double doubles[10];
    std::copy(werte.begin(), werte.end(), doubles);
    f.SetzeParameter(9000, ints, doubles);
}

// The elements of a monitor-side matrix read through one of the getters.
std::vector<double> Monitorseite(QuirmFarbtransformationsInterface& f,
                                 int (QuirmFarbtransformationsInterface::*hole)(int*, DMatrix*))
{
    // The getter comes in as a member pointer, so one helper serves matrices read through the same
    // signature. The model number is dropped.
    int modell;
    DMatrix m;
    (f.*hole)(&modell, &m);
    return Werte(m);
}

std::vector<double> Ausgabe(QuirmFarbtransformationsInterface& f)
{
    return Monitorseite(f, &QuirmFarbtransformationsInterface::HoleAusgabematrix);
}

TEST(FassadeMatrizenTest, DefaultsReturnTheirInput)
{
    auto f = fassade::Neu();
    using Op = int (QuirmFarbtransformationsInterface1::*)(double, double, double, double*, double*, double*);
    const Op ops[] = {&QuirmFarbtransformationsInterface1::TransformiereWert,
                      &QuirmFarbtransformationsInterface1::TransformiereWertRG,
                      &QuirmFarbtransformationsInterface1::TransformiereWertBG,
                      &QuirmFarbtransformationsInterface1::TransformiereWertRB,
                      &QuirmFarbtransformationsInterface1::TransformiereWertXYZ,
                      &QuirmFarbtransformationsInterface1::TransformiereWertXYZI,
                      &QuirmFarbtransformationsInterface1::TransformiereWertMonitor,
                      &QuirmFarbtransformationsInterface1::TransformiereWertMonitorInvers};
    for (Op op : ops) {
        // Three inputs of very different size, so that swapped or mixed channels would show at
        // once.
        double a, b, c;
        ((*f).*op)(10.0, 250.0, 4000.0, &a, &b, &c);
        // The monitor inverse is iterative (tolerance 1e-4).
        EXPECT_NEAR(a, 10.0, 10.0 * 1e-4);
        EXPECT_NEAR(b, 250.0, 250.0 * 1e-4);
        EXPECT_NEAR(c, 4000.0, 4000.0 * 1e-4);
    }
    DMatrix w;
    // The result for this freshly constructed matrix is not compared; the call below fills the
    // same w again for the identity.
    f->BerechneWeissabgleich(1, *std::make_unique<DMatrix>(3, 3), &w);
    DMatrix einheit;
    einheit.Einheitsmatrix(3);
    f->BerechneWeissabgleich(1, einheit, &w);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(w.elements[i], einheit.elements[i], 1e-4);
}

TEST(FassadeMatrizenTest, ColourBalanceGainsAndSaturation)
{
    auto f = fassade::Neu();
    // At saturation 0 every output takes the second channel, whatever the other two hold.
    Balance(*f, 0, 0, 0.0, 1, 1, 1);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1, 0}));
    // Gains relative to the second one: 2/4, 4/4 and 8/4.
    Balance(*f, 0, 0, 1.0, 2, 4, 8);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{0.5, 0, 0, 0, 1, 0, 0, 0, 2}));
    // The same gains divided by 8 instead, so none exceeds 1.
    Balance(*f, 0, 1, 1.0, 2, 4, 8);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{0.25, 0, 0, 0, 0.5, 0, 0, 0, 1}));
    // Here the gains go in undivided.
    Balance(*f, 3, 1, 1.0, 2, 4, 8);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{2, 0, 0, 0, 4, 0, 0, 0, 8}));
    // A second gain of 0 is refused: O, E and the pairs keep their values, even when the
    // monitor matrix changes meanwhile.
    Balance(*f, 0, 0, 1.0, 2, 0, 8);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{2, 0, 0, 0, 4, 0, 0, 0, 8}));
    // 1 reports the refusal, because the zero gain is still stored in the block.
    EXPECT_EQ(f->BerechneFarbbalance(), 1);
    DMatrix m;
    // Were the output recomputed with this matrix, its diagonal would double to 4, 8, 16.
    fassade::Setze(m, 3, 3, {2, 0, 0, 0, 2, 0, 0, 0, 2});
    f->SetzeMonitorMatrix(1, m);
    EXPECT_EQ(Ausgabe(*f), (std::vector<double>{2, 0, 0, 0, 4, 0, 0, 0, 8}));
    DMatrix e;
    f->HoleFarbmatrix(&e);
    EXPECT_EQ(Werte(e), (std::vector<double>{2, 0, 0, 0, 4, 0, 0, 0, 8}));
}

TEST(FassadeMatrizenTest, PairsAverageTheUncomparedColumn)
{
    auto f = fassade::Neu();
    DMatrix x1, x2;
    fassade::Setze(x1, 3, 3, {1.2, -0.1, 0.3, 0.1, 0.9, 0.2, 0.0, 0.4, 0.8});
    fassade::Setze(x2, 3, 3, {0.8, 0.2, -0.2, 0.3, 1.1, 0.1, 0.1, 0.1, 1.4});
    struct Fall
    {
        int (QuirmFarbtransformationsInterface1::*setze)(int, const DMatrix&, const DMatrix&, int);
        int (QuirmFarbtransformationsInterface1::*hole)(DMatrix*, DMatrix*);
        // Column of the channel the pair does not compare: blue for RG, red for BG, green for RB.
        int spalte;
    };
    const Fall faelle[] = {
        {&QuirmFarbtransformationsInterface1::SetzeRGMatrizen, &QuirmFarbtransformationsInterface1::HoleRGMatrizen, 2},
        {&QuirmFarbtransformationsInterface1::SetzeBGMatrizen, &QuirmFarbtransformationsInterface1::HoleBGMatrizen, 0},
        {&QuirmFarbtransformationsInterface1::SetzeRBMatrizen, &QuirmFarbtransformationsInterface1::HoleRBMatrizen, 1}};
    for (const Fall& fall : faelle) {
        ((*f).*fall.setze)(1, x1, x2, 1);
        DMatrix b1, b2;
        ((*f).*fall.hole)(&b1, &b2);
        for (int r = 0; r < 3; ++r) {
            // In this column both matrices must end up with one shared value, while each row keeps
            // its own sum, so neutral input still gives the same result. For RG in row 0, the
            // entries 0.3 and -0.2 become equal, yet the sums stay 1.2 - 0.1 + 0.3 = 1.4 and 0.8 +
            // 0.2 - 0.2 = 0.8.
            EXPECT_DOUBLE_EQ(b1.elements[3 * r + fall.spalte], b2.elements[3 * r + fall.spalte]);
            double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
            for (int c = 0; c < 3; ++c) {
                s1 += b1.elements[3 * r + c];
                s2 += b2.elements[3 * r + c];
                t1 += x1.elements[3 * r + c];
                t2 += x2.elements[3 * r + c];
            }
            EXPECT_NEAR(s1, t1, 1e-12);
            EXPECT_NEAR(s2, t2, 1e-12);
        }
    }
    // Unequal sizes leave the pair as it was.
    DMatrix breit;
    fassade::Setze(breit, 3, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
    int modell;
    DMatrix a1, a2;
    // Model 5 is passed so that the 1 read back proves the whole call was refused, not just its
    // matrices.
    f->SetzeRGMatrizen(5, breit, x2, 0);
    f->HoleRGMatrizen2(&modell, &a1, &a2);
    EXPECT_EQ(modell, 1);
    // This getter returns the matrices as they were set, whereas HoleRGMatrizen above returned
    // them after the averaging.
    EXPECT_EQ(Werte(a1), Werte(x1));
    // Equal channels choose B1.
    DMatrix doppelt, einheit;
    fassade::Setze(doppelt, 3, 3, {2, 0, 0, 0, 2, 0, 0, 0, 2});
    einheit.Einheitsmatrix(3);
    f->SetzeRGMatrizen(1, doppelt, einheit, 0);
    double a, b, c;
    f->TransformiereWertRG(5, 5, 1, &a, &b, &c);
    // The doubling matrix was used: 2 x (5 + 5 + 1) = 22. With the first channel larger, below,
    // the identity is used and the sum stays 6 + 5 + 1 = 12.
    EXPECT_EQ(a + b + c, 22.0);
    f->TransformiereWertRG(6, 5, 1, &a, &b, &c);
    EXPECT_EQ(a + b + c, 12.0);
}

TEST(FassadeMatrizenTest, WhitePointAndTemperature)
{
    auto f = fassade::Neu();
    f->SetzeWeisspunkt(CIE_XYZ(2, 4, 2));
    CIE_XYZ w;
    f->HoleWeisspunkt(&w);
    // Packs the three components into one comparison. The white is divided by its Y, so (2, 4, 2)
    // becomes (0.5, 1, 0.5).
    EXPECT_EQ(w.X + 10 * w.Y + 100 * w.Z, 0.5 + 10 + 50);
    // With Y = 0 there is nothing to divide by, and the white is kept as given: 1 + 0 + 100 = 101.
    f->SetzeWeisspunkt(CIE_XYZ(1, 0, 1));
    f->HoleWeisspunkt(&w);
    EXPECT_EQ(w.X + 10 * w.Y + 100 * w.Z, 101.0);
    f->SetzeFarbtemperatur(5000, 5);
    double kelvin, tonung;
    f->HoleFarbtemperatur(&kelvin, &tonung);
    EXPECT_EQ(kelvin, 5000);
    f->HoleWeisspunkt(&w);
    // A white derived from a temperature comes out with Y = 1.
    EXPECT_EQ(w.Y, 1.0);

    DMatrix xyzi;
    fassade::Setze(xyzi, 3, 3, {3.2406, -1.5372, -0.4986, -0.9689, 1.8758, 0.0415, 0.0557, -0.2040, 1.0570});
    f->SetzeInverseXYZMatrix(1, xyzi);
    for (double t : {2800.0, 5000.0, 6500.0, 9000.0}) {
        double r, g, b;
        f->BerechneRGBVonFarbtemperatur(t, 0.0, &r, &g, &b);
        // The result is scaled so that its largest channel is 1; the temperature decides which
        // channel that is.
        EXPECT_DOUBLE_EQ(std::max({r, g, b}), 1.0) << t;
    }
    // And back through the XYZ matrix.
    DMatrix xyz;
    fassade::Setze(xyz, 3, 3, {0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505});
    f->SetzeXYZMatrix(1, xyz);
    double r, g, b;
    f->HoleRGBVonFarbtemperatur(&r, &g, &b, 4000.0, 0.0, 0);
    f->HoleFarbtemperaturVonRGB(r, g, b, &kelvin, &tonung, 0);
    // The two matrices are rounded to four decimals and so are not exact inverses, which is one
    // reason for the tolerance.
    EXPECT_NEAR(kelvin, 4000.0, 10.0);
    EXPECT_NEAR(tonung, 0.0, 1.0);
}

TEST(FassadeMatrizenTest, WhiteBalanceOfTheEffectiveMatrix)
{
    auto f = fassade::Neu();
    DMatrix m, x;
    fassade::Setze(m, 3, 3, {kSRGB[0], kSRGB[1], kSRGB[2], kSRGB[3], kSRGB[4], kSRGB[5], kSRGB[6], kSRGB[7], kSRGB[8]});
    f->SetzeMonitorMatrix(1, m);
    fassade::Setze(x, 3, 3, {0.5, 0.3, 0.1, 0.3, 0.6, 0.1, 0.05, 0.1, 0.8});
    f->SetzeFarbmatrix(1, x);
    // The first int switches the white balance on; the shift stays off, so the result below comes
    // from the balance alone.
    const std::int32_t an[3] = {1, 0, 0};
    const double v[10] = {1, 1, 1, 1, 0, 1, 1, 1, 0, 0};
    f->SetzeParameter(9000, an, v);
    // The sensor white (1, 1, 1) lands on the monitor white (1, 1, 1).
    double a, b, c;
    f->TransformiereWert(1.0, 1.0, 1.0, &a, &b, &c);
    EXPECT_NEAR(a, 1.0, 1e-3);
    EXPECT_NEAR(b, 1.0, 1e-3);
    EXPECT_NEAR(c, 1.0, 1e-3);
    // A sensor white without a component keeps that factor at 1.
    DMatrix ohne, w;
    // The empty third row turns white into a third component of 0, for which no finite factor
    // exists.
    fassade::Setze(ohne, 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 0});
    f->BerechneWeissabgleich(1, ohne, &w);
    EXPECT_EQ(w.elements[8], 1.0);
    EXPECT_TRUE(std::isfinite(w.elements[0]));
}

// --- White-point shift -----------------------------------------------------------------------

// A monitor matrix with sRGB primaries and the white of a temperature.
void MonitorMitWeiss(QuirmFarbtransformationsInterface& f, double kelvin)
{
    DMatrix srgb;
    fassade::Setze(srgb, 3, 3, {kSRGB[0], kSRGB[1], kSRGB[2], kSRGB[3], kSRGB[4], kSRGB[5], kSRGB[6], kSRGB[7], kSRGB[8]});
    CIE_XYZ p1, p2, p3, w;
    // Splits the matrix into its primaries and white; the object itself receives the first
    // primary. The white found here is replaced by the new one below.
    p1.PrimaerfarbenAusMatrix(&p2, &p3, &w, &srgb);
    FarbTripel weiss;
    TemperaturTonungZuFarbort(kelvin, 0.0, &weiss);
    // Chromaticity to XYZ at Y = 1: X = x / y and Z = z / y.
    const CIE_XYZ neu(weiss.x / weiss.y, 1.0, weiss.z / weiss.y);
    DMatrix m(3, 3);
    p1.MatrixAusPrimaerfarben(&p2, &p3, &neu, &m);
    f.SetzeMonitorMatrix(1, m);
}

// Reverses MonitorMitWeiss: takes the white out of a matrix and turns it into temperature and
// tint. Needs nine elements, since they are copied into a 3 x 3 matrix.
void WeissVon(const std::vector<double>& werte, double* kelvin, double* tonung)
{
    DMatrix m(3, 3);
    std::copy(werte.begin(), werte.end(), m.elements);
    CIE_XYZ p1, p2, p3, w;
    p1.PrimaerfarbenAusMatrix(&p2, &p3, &w, &m);
    FarbortZuTemperaturTonung(kelvin, tonung, w);
}

std::vector<double> Angepasst(QuirmFarbtransformationsInterface& f)
{
    return Monitorseite(f, &QuirmFarbtransformationsInterface::HoleAngepassteMonitorMatrix);
}

TEST(FassadeWeisspunktTest, ShiftOffOrNeutralKeepsTheMonitorMatrix)
{
    auto f = fassade::Neu();
    MonitorMitWeiss(*f, 6500.0);
    int modell;
    DMatrix m;
    f->HoleMonitorMatrix(&modell, &m);
    // Far from neutral on purpose: with the switch at 0 they must be ignored, hence the exact
    // comparison.
    Verschiebung(*f, 0, 8, {0.3, 0.5, 1.4, 0.7, 9, 2, 2, 2, 5, 5});
    EXPECT_EQ(Angepasst(*f), Werte(m));
    // Switched on with both weights at 0, the matrix need only agree to within 0.01.
    Verschiebung(*f, 1, 8, {1, 1, 1, 0.0, 0.0, 1, 1, 1, 0, 0});
    const std::vector<double> a = Angepasst(*f);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], m.elements[i], 0.01) << i;
}

TEST(FassadeWeisspunktTest, ModeEightHoldsTheTemperatureAtItsBound)
{
    auto f = fassade::Neu();
    MonitorMitWeiss(*f, 5000.0);
    Verschiebung(*f, 1, 8, {1, 1, 1, 0.5, 0.0, 1, 1, 1, 0, 0});
    double kelvin, tonung;
    WeissVon(Angepasst(*f), &kelvin, &tonung);
    EXPECT_NEAR(kelvin, 3000.0, 15.0);
    EXPECT_NEAR(tonung, 0.0, 1.0);
    // g < 0: Tr = Tw - (3000 - Tw) g = 1000, so T = 9000.
    Verschiebung(*f, 1, 8, {1, 1, 1, -2.0, 0.0, 1, 1, 1, 0, 0});
    WeissVon(Angepasst(*f), &kelvin, &tonung);
    // 1000 lies 4000 below the monitor white of 5000, and the result lies 4000 above it.
    EXPECT_NEAR(kelvin, 9000.0, 20.0);
}

TEST(FassadeWeisspunktTest, ModeTwoWithSecondReferenceAtTheWhiteKeepsTheWeights)
{
    auto f = fassade::Neu();
    MonitorMitWeiss(*f, 6000.0);
    int modell;
    DMatrix m;
    f->HoleMonitorMatrix(&modell, &m);
    CIE_XYZ p1, p2, p3, w;
    p1.PrimaerfarbenAusMatrix(&p2, &p3, &w, &m);
    // XYZ matrix identity: r2 = the monitor's white gives T2 = Tw.
    Verschiebung(*f, 1, 2, {1.0, 0.9, 0.8, 0.4, 0.3, w.X, w.Y, w.Z, 0, 0});
    // Both calls differ in the mode alone, so exact equality shows that a second reference at the
    // monitor white leaves the weights untouched.
    const std::vector<double> zwei = Angepasst(*f);
    Verschiebung(*f, 1, 0, {1.0, 0.9, 0.8, 0.4, 0.3, w.X, w.Y, w.Z, 0, 0});
    EXPECT_EQ(zwei, Angepasst(*f));
}

TEST(FassadeWeisspunktTest, TintBeyondHundredIsHeldAtTheNearerBound)
{
    auto f = fassade::Neu();
    MonitorMitWeiss(*f, 6500.0);
    for (double h : {60.0, -60.0}) {
        Verschiebung(*f, 1, 0, {1.0, 1.3, 1.0, 0.0, h, 1, 1, 1, 0, 0});
        double kelvin, tonung;
        WeissVon(Angepasst(*f), &kelvin, &tonung);
        // The sign is dropped, so the test fixes how far the tint may go but not which weight
        // leads to which side.
        EXPECT_NEAR(std::fabs(tonung), 100.0, 3.0) << h;
    }
}

}  // namespace
