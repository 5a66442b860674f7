// Calibration coefficient models: the fits over a calibration set.
#include "colour/kalibrierekoeffmodell.h"
#include "colour/rgberweiterung.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/ivektor.h"
#include "core/sensor_rgbvektor.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace colour_koeffmodell {

// Stored row by row, three weights per output. Hinzu(10, 1, 2) thus gives x = 5 + 0.3 + 0.2 = 5.5,
// y = 2 + 0.7 + 0.2 = 2.9 and z = 0.2 + 0.1 + 1.8 = 2.1.
const double kM[9] = {0.5, 0.3, 0.1, 0.2, 0.7, 0.1, 0.02, 0.1, 0.9};

struct Satz
{
    // Both lists grow in step inside Hinzu, so entry i of one belongs to entry i of the other. A
    // test that wants an outlier overwrites one side afterwards.
    Sensor_RGBVektor rgb{0};
    CIE_XYZVektor ziele{0};

    void Hinzu(double r, double g, double b)
    {
        rgb.Add(r, g, b);
        ziele.Add(kM[0] * r + kM[1] * g + kM[2] * b, kM[3] * r + kM[4] * g + kM[5] * b,
                  kM[6] * r + kM[7] * g + kM[8] * b);
    }
};

// The fixed seed repeats the set on every run. C++ leaves the order of the three draws in one call
// open, which does no harm here because the targets are computed from the values that arrive.
Satz Zufaellig(int n)
{
    Satz s;
    std::mt19937 z(3);
    std::uniform_real_distribution<double> w(5.0, 90.0);
    for (int i = 0; i < n; ++i)
        s.Hinzu(w(z), w(z), w(z));
    return s;
}

enum class Art { Gleich, Lab, Nach, LabRaum };

// One parameter set: which fit to run, and whether samples are excluded by an index range (true)
// or by a mask (false).
struct Fall
{
    const char* name;
    Art art;
    bool bereich;
};

class KoeffModellTest : public ::testing::TestWithParam<Fall> {};

// Passes both forms of exclusion and lets f.bereich choose; the other form is ignored. The 0 after
// the switch is reached only by a value outside the enum and would fail the caller's check for 1.
int Fit(KalibriereKoeffModell000& m, const Fall& f, const Satz& s, CIE_XYZ* w, const IVektor& maske, int start,
        int end, DMatrix* k, FarbTripelVektor* d)
{
    switch (f.art) {
    case Art::Gleich:
        return f.bereich ? m.KalibriereGleichgewichtetBereich(s.rgb, s.ziele, w, start, end, k, d)
                         : m.KalibriereGleichgewichtet(s.rgb, s.ziele, w, maske, k, d);
    case Art::Lab:
        return f.bereich ? m.KalibriereLabGewichtetBereich(s.rgb, s.ziele, w, start, end, k, d)
                         : m.KalibriereLabGewichtet(s.rgb, s.ziele, w, maske, k, d);
    case Art::Nach:
        return f.bereich ? m.KalibriereNachgewichtetBereich(s.rgb, s.ziele, w, start, end, k, d)
                         : m.KalibriereNachgewichtet(s.rgb, s.ziele, w, maske, k, d);
    case Art::LabRaum:
        return f.bereich ? m.KalibriereImLabRaumBereich(s.rgb, s.ziele, w, start, end, k, d)
                         : m.KalibriereImLabRaum(s.rgb, s.ziele, w, maske, k, d);
    }
    return 0;
}

// An exact linear set is reproduced by every fit, with one sample (a gross outlier) excluded.
TEST_P(KoeffModellTest, RecoversALinearModelAndReportsEverySample)
{
    Satz s = Zufaellig(20);
    s.rgb[4] = FarbTripel(80, 5, 5);  // target kept: an outlier unless excluded
    IVektor maske;
    maske.Create(20);
    // A mask entry of 0 keeps the sample and 1 excludes it. Entry 4 therefore excludes the same
    // sample as the half-open range 4 to 5 passed to Fit.
    std::fill(maske.elements, maske.elements + 20, 0);
    maske.elements[4] = 1;
    KalibriereKoeffModell002 m;
    m.referenzIndex = 2;
    CIE_XYZ weiss(s.ziele[2].x, s.ziele[2].y, s.ziele[2].z);
    DMatrix k;
    FarbTripelVektor d(0);
    EXPECT_EQ(Fit(m, GetParam(), s, &weiss, maske, 4, 5, &k, &d), 1);
    ASSERT_EQ(k.rows, 3);
    ASSERT_EQ(k.columns, 3);
    // The fit in Lab space gets a tolerance 200 times wider than the three other methods.
    const double tol = GetParam().art == Art::LabRaum ? 2e-3 : 1e-5;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(k.elements[i], kM[i], tol) << i;
    EXPECT_NEAR(weiss.Y, s.ziele[2].y, 1e-3);
    // Differences are reported for all 20 samples, the excluded one too, so indices in d match
    // those of the set.
    ASSERT_EQ(d.count, 20);
    EXPECT_NEAR(d[0].x, 0.0, 1e-2);
    // Sample 4 must still show a clear error. If it had pulled the fit towards itself, the
    // coefficient check above would fail as well.
    EXPECT_GT(std::abs(d[4].x) + std::abs(d[4].y) + std::abs(d[4].z), 1.0);
}

// The generator at the end names each case after its Fall entry. GoogleTest needs these names to
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Fits, KoeffModellTest,
                         ::testing::Values(Fall{"Gleich", Art::Gleich, false}, Fall{"GleichBereich", Art::Gleich, true},
                                           Fall{"Lab", Art::Lab, false}, Fall{"LabBereich", Art::Lab, true},
                                           Fall{"Nach", Art::Nach, false}, Fall{"NachBereich", Art::Nach, true},
                                           Fall{"LabRaum", Art::LabRaum, false},
                                           Fall{"LabRaumBereich", Art::LabRaum, true}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

TEST(KoeffModellEinzelTest, ThreeIndependentSamplesFitExactly)
{
    // Three independent samples and three terms per output leave no freedom, so the residuals must
    // vanish.
    Satz s;
    s.Hinzu(10, 1, 2);
    s.Hinzu(3, 20, 1);
    s.Hinzu(2, 4, 30);
    KalibriereKoeffModell002 m;  // reference index 113: beyond the set, patch 0
    EXPECT_EQ(m.referenzIndex, 113);
    IVektor maske;
    // An empty mask excludes nothing, although it is shorter than the sample list.
    maske.Create(0);
    CIE_XYZ weiss;
    DMatrix k;
    FarbTripelVektor d(0);
    m.KalibriereGleichgewichtet(s.rgb, s.ziele, &weiss, maske, &k, &d);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(d[i].x, 0, 1e-6);
        EXPECT_NEAR(d[i].y, 0, 1e-6);
        EXPECT_NEAR(d[i].z, 0, 1e-6);
    }
    EXPECT_NEAR(weiss.X, s.ziele[0].x, 1e-6);
    // end below start and start = end exclude nothing.
    DMatrix k2;
    // Element 4 is the weight of g in y, 0.7. Had the range dropped a sample, two would be left
    // for three unknowns.
    m.KalibriereGleichgewichtetBereich(s.rgb, s.ziele, &weiss, 2, 1, &k2, &d);
    EXPECT_NEAR(k2.elements[4], kM[4], 1e-6);
    m.KalibriereGleichgewichtetBereich(s.rgb, s.ziele, &weiss, 1, 1, &k2, &d);
    EXPECT_NEAR(k2.elements[4], kM[4], 1e-6);
}

TEST(KoeffModellEinzelTest, EverySampleExcludedGivesZeroNotNaN)
{
    Satz s = Zufaellig(5);
    KalibriereKoeffModell004 m;
    CIE_XYZ weiss;
    DMatrix k;
    FarbTripelVektor d(0);
    // The range 0 to 5 covers all five samples, so the fit has no data left.
    m.KalibriereGleichgewichtetBereich(s.rgb, s.ziele, &weiss, 0, 5, &k, &d);
    ASSERT_EQ(k.columns, 9);
    // Three rows of nine terms make 27 elements. The exact comparison also catches NaN, which is
    // unequal to everything.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(k.elements[i], 0.0);
    Satz leer;
    m.KalibriereNachgewichtetBereich(leer.rgb, leer.ziele, &weiss, 0, 0, &k, &d);
    EXPECT_EQ(d.count, 0);
}

TEST(KoeffModellEinzelTest, ModelTableGivesTheExpansionOfItsNumber)
{
    struct Z { int nummer; int terme; };
    // Numbers 5, 77, 55 and 78 all give six terms, so the count alone cannot tell their variants
    // apart. The casts below check the class for 77 and 55.
    for (const Z& z : {Z{0, 3}, Z{40, 3}, Z{5, 6}, Z{62, 9}, Z{77, 6}, Z{55, 6}, Z{78, 6}, Z{13, 20}}) {
        std::unique_ptr<KalibriereKoeffModell000> m(ErzeugeKalibriereKoeffModell(z.nummer));
        EXPECT_EQ(m->erweiterung->termAnzahl, z.terme) << z.nummer;
        EXPECT_EQ(m->referenzIndex, 113);
    }
    std::unique_ptr<KalibriereKoeffModell000> a(ErzeugeKalibriereKoeffModell(77));
    EXPECT_NE(dynamic_cast<KalibriereKoeffModell014*>(a.get()), nullptr);
    std::unique_ptr<KalibriereKoeffModell000> b(ErzeugeKalibriereKoeffModell(55));
    EXPECT_NE(dynamic_cast<KalibriereKoeffModell014*>(b.get()), nullptr);
}

} // namespace
