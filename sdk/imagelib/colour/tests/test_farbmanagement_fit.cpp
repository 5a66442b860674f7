// The colour calibration fit of the colour-management facade and its entries.
#include "colour/kalibrierekoeffmodell.h"
#include "core/cie_labvektor.h"
#include "fassade_farbmanagement.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace colour_farbmanagement_fit {

// XYZ = kM x RGB: a linear model reproduces every target.
const double kM[9] = {0.41, 0.36, 0.18, 0.21, 0.72, 0.07, 0.02, 0.12, 0.95};
// Zero-based index of the neutral patch that serves as reference. Farbe gives it 12000 in each
// channel, above the limits of the other patches (9299, 8499 and 7199).
constexpr int kWeiss = 18;

// Repeatable, scattered colours without a table: the multipliers and remainders spread the patches
// over each channel. Patch 0 is (300, 500, 200) and patch 7 is (3079, 4791, 291), its blue having
// wrapped past 7000.
void Farbe(int s, int* rgb)
{
    rgb[0] = 300 + (s * 397) % 9000;
    rgb[1] = 500 + (s * 613) % 8000;
    rgb[2] = 200 + (s * 1013) % 7000;
    if (s == kWeiss)
        rgb[0] = rgb[1] = rgb[2] = 12000;
}

// Multiplies by kM row by row. Patch 0 gives X = 123 + 180 + 36 = 339, Y = 437 and Z = 256; the
// white patch gives (11400, 12000, 13080).
FarbTripel Ziel(const int* rgb)
{
    return FarbTripel(kM[0] * rgb[0] + kM[1] * rgb[1] + kM[2] * rgb[2],
                      kM[3] * rgb[0] + kM[4] * rgb[1] + kM[5] * rgb[2],
                      kM[6] * rgb[0] + kM[7] * rgb[1] + kM[8] * rgb[2]);
}

// 24 patches; with streuung the targets leave the linear model.
void Listen(Sensor_RGBVektor& rgb, CIE_XYZVektor& xyz, double streuung = 0.0)
{
    // The fixed seed makes two calls with the same streuung build identical lists, which the test
    // comparing two facades depends on.
    std::mt19937 zufall(9);
    std::uniform_real_distribution<double> abw(-streuung, streuung);
    for (int s = 0; s < 24; ++s) {
        int f[3];
        Farbe(s, f);
        rgb.Add(f[0], f[1], f[2]);
        const FarbTripel z = Ziel(f);
        // Each component gets its own relative error, up to 5 % for streuung = 0.05. At 0 the
        // factor is 1 and the targets stay exact.
        xyz.Add(z.x * (1 + abw(zufall)), z.y * (1 + abw(zufall)), z.z * (1 + abw(zufall)));
    }
}

// Start state shared by the fit tests: a facade that already knows its targets and the reference
// index. The RGB list is kept here but not handed over, since each test passes it to the
// calibration call, which fills l1 and l2 with colour differences.
struct Kalibriert
{
    Farbmanagement m;
    Sensor_RGBVektor rgb{0};
    CIE_XYZVektor xyz{0};
    CIE_LabVektor l1, l2;
    explicit Kalibriert(double streuung = 0.0)
    {
        Listen(rgb, xyz, streuung);
        m.f.SetzeXYZVektorMitTyp(&xyz, 3, kWeiss);
    }
};

// Copies the elements into a vector so that EXPECT_EQ compares length and values exactly, with no
// tolerance.
std::vector<double> Werte(const DMatrix& d)
{
    return std::vector<double>(d.elements, d.elements + d.rows * d.columns);
}

TEST(FarbmanagementFitTest, ModelNumberAbove78ChangesNothing)
{
    Kalibriert k;
    // A valid fit comes first, so that there is a matrix and an RGB list which the refused calls
    // could damage.
    ASSERT_EQ(k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2), 0);
    Sensor_RGBVektor anderes(0);
    anderes.Add(1, 2, 3);
    DMatrix vorher(3, 3), nachher(3, 3);
    int modell = 0;
    k.m.f.HoleVorwaertsKalibration(&modell, &vorher);
    // The list has one entry on purpose: had the refused call stored it, the count read at the end
    // would be 1 instead of 24.
    EXPECT_EQ(k.m.f.KalibriereAusRGBVektor(79, &anderes, &k.l1, &k.l2), -1);
    EXPECT_EQ(k.m.f.KalibriereAusBild(79, nullptr, &k.l1, &k.l2), -1);
    EXPECT_EQ(k.m.f.KalibriereAusCCSpektren(79, &k.l1, &k.l2), -1);
    k.m.f.HoleVorwaertsKalibration(&modell, &nachher);
    EXPECT_EQ(modell, 0);
    EXPECT_EQ(Werte(vorher), Werte(nachher));
    Sensor_RGBVektor gehalten(0);
    // modell merely receives the row count here; its value is not looked at again.
    k.m.f.HoleRGBVektorMitZeilen(&gehalten, &modell);
    EXPECT_EQ(gehalten.count, 24);
}

// One row of the model table: the model number together with the class and the fit method the
// facade is expected to use for it. The decltype makes the fit methods share one signature, so a
// single call expression can run any of them.
struct ModellFall
{
    int modell;
    // Creates the model object; the caller owns it and the test puts it in a unique_ptr.
    KalibriereKoeffModell000* (*klasse)();
    decltype(&KalibriereKoeffModell000::KalibriereGleichgewichtet) fit;
    const char* name;
};

// Gives each model class a plain function whose address fits the table, because a constructor's
// address cannot be taken.
template <class K>
KalibriereKoeffModell000* Neu()
{
    return new K;
}

// The rows separate class from fit: 4, 5 and 61 share a class but differ in fit, while 61 and 77
// share the fit but differ in class. 40 must behave exactly like 0.
const ModellFall kModelle[] = {
    {0, Neu<KalibriereKoeffModell002>, &KalibriereKoeffModell000::KalibriereGleichgewichtet, "M0"},
    {40, Neu<KalibriereKoeffModell002>, &KalibriereKoeffModell000::KalibriereGleichgewichtet, "M40AsM0"},
    {4, Neu<KalibriereKoeffModell003>, &KalibriereKoeffModell000::KalibriereLabGewichtet, "M4"},
    {5, Neu<KalibriereKoeffModell003>, &KalibriereKoeffModell000::KalibriereImLabRaum, "M5"},
    {61, Neu<KalibriereKoeffModell003>, &KalibriereKoeffModell000::KalibriereNachgewichtet, "M61"},
    {77, Neu<KalibriereKoeffModell014>, &KalibriereKoeffModell000::KalibriereNachgewichtet, "M77"},
};

class ModellTest : public ::testing::TestWithParam<ModellFall>
{
};

// Runs the same fit twice, once through the facade and once on the model class directly, and
// demands bit-equal matrices. The direct run therefore has to receive the same reference index and
// mask.
TEST_P(ModellTest, ForwardFitUsesTheModelsClassAndFit)
{
    const ModellFall& fall = GetParam();
    // The scatter is essential: on exactly linear targets different weightings can reach the same
    // matrix, and a mix-up of fits would go unnoticed.
    Kalibriert k(0.05);
    ASSERT_EQ(k.m.f.KalibriereAusRGBVektor(fall.modell, &k.rgb, &k.l1, &k.l2), 0);
    DMatrix facade(3, 3);
    int modell = -1;
    k.m.f.HoleVorwaertsKalibration(&modell, &facade);
    // The requested number is kept as given: 40 reads back as 40 even though it is fitted like 0.
    EXPECT_EQ(modell, fall.modell);
    std::unique_ptr<KalibriereKoeffModell000> direkt(fall.klasse());
    // Must be set before the fit and equal the index Kalibriert gave the facade.
    direkt->referenzIndex = kWeiss;
    IVektor maske;
    k.m.f.HoleAVektor(&maske);
    CIE_XYZ weiss;
    DMatrix m;
    FarbTripelVektor d(0);
    ((*direkt).*fall.fit)(k.rgb, k.xyz, &weiss, maske, &m, &d);
    EXPECT_EQ(Werte(facade), Werte(m));
    // L1 ends with the forward fit's differences.
    ASSERT_EQ(k.l1.count, d.count);
    for (int i = 0; i < d.count; ++i)
        EXPECT_EQ(k.l1[i].x, d[i].x);
}

INSTANTIATE_TEST_SUITE_P(Modelle, ModellTest, ::testing::ValuesIn(kModelle),
                         [](const ::testing::TestParamInfo<ModellFall>& i) { return std::string(i.param.name); });

TEST(FarbmanagementFitTest, ChannelWeightsExcludeBrightPatchesForThisFitOnly)
{
    struct Fall
    {
        int aLaenge;
        bool ausschluss;
    };
    // The exclusion by weights needs one A entry per patch. Length 24 matches the list and takes
    // part; length 10 does not, and the fit then sees the A vector unchanged.
    for (const Fall fall : {Fall{24, true}, Fall{10, false}}) {
        Kalibriert k(0.05);
        // Patches 0..5 carry no green: only they stay in with weights (0, 1, 0).
        for (int s = 0; s < 6; ++s)
            k.rgb[s].y = 0.0;
        IVektor a;
        a.Create(fall.aLaenge);
        std::fill(a.elements, a.elements + a.n, 0);
        // Patch 3 is marked by the caller, so the test also shows that such a mark and the
        // exclusion by weights add up.
        a.elements[3] = 1;
        k.m.f.SetzeAVektor(&a);
        Sensor_RGB w;
        w.G = 1.0;
        k.m.f.SetzeKanalGewichte(&w);
        k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
        IVektor nachher;
        k.m.f.HoleAVektor(&nachher);
        ASSERT_EQ(nachher.n, fall.aLaenge);
        // The widened mask must not leak into the stored vector, or later fits would lose patches
        // as well.
        EXPECT_TRUE(std::equal(a.elements, a.elements + a.n, nachher.elements));
        IVektor maske;
        maske.Kopiere(&a);
        // Rebuilds the expected mask, in which 1 leaves a patch out. Patches 6 to 23 join patch 3,
        // so the fit rests on patches 0, 1, 2, 4 and 5.
        if (fall.ausschluss)
            for (int s = 6; s < 24; ++s)
                maske.elements[s] = 1;
        KalibriereKoeffModell002 direkt;
        direkt.referenzIndex = kWeiss;
        CIE_XYZ weiss;
        DMatrix m;
        FarbTripelVektor d(0);
        direkt.KalibriereGleichgewichtet(k.rgb, k.xyz, &weiss, maske, &m, &d);
        DMatrix facade;
        int modell;
        k.m.f.HoleVorwaertsKalibration(&modell, &facade);
        EXPECT_EQ(Werte(facade), Werte(m)) << fall.aLaenge;
    }
}

TEST(FarbmanagementFitTest, SecondListNullGetsWhiteBalancedDifferencesIntoTheFirst)
{
    // Both start from identical lists, so any difference comes from the null pointer alone.
    Kalibriert beide(0.05), eine(0.05);
    beide.m.f.KalibriereAusRGBVektor(3, &beide.rgb, &beide.l1, &beide.l2);
    eine.m.f.KalibriereAusRGBVektor(3, &eine.rgb, &eine.l1, nullptr);
    ASSERT_EQ(eine.l1.count, 24);
    ASSERT_EQ(beide.l2.count, 24);
    bool verschieden = false;
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(eine.l1[i].x, beide.l2[i].x);
        EXPECT_EQ(eine.l1[i].z, beide.l2[i].z);
        // Without a difference between the two lists the equality above would prove nothing, as
        // either list could have been delivered.
        verschieden = verschieden || beide.l1[i].x != beide.l2[i].x;
    }
    EXPECT_TRUE(verschieden);
}

TEST(FarbmanagementFitTest, ReferenceValuesAfterTheFit)
{
    Kalibriert k(0.05);
    k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
    CIE_XYZ xyz, angepasst, weiss;
    Sensor_RGB rgb;
    k.m.f.HoleReferenzwerteAngepasst(&xyz, &rgb, &angepasst);
    k.m.f.HoleWeisspunkt(&weiss);
    // After a fit the reference RGB is reported as normalised to 1 per channel, and the adapted
    // XYZ then coincides with the white point.
    EXPECT_EQ(rgb.R, 1.0);
    EXPECT_EQ(rgb.G, 1.0);
    EXPECT_EQ(rgb.B, 1.0);
    EXPECT_NEAR(angepasst.X, weiss.X, 1e-12);
    EXPECT_NEAR(angepasst.Y, weiss.Y, 1e-12);
    EXPECT_NEAR(angepasst.Z, weiss.Z, 1e-12);
    // A reference index beyond the lists uses patch 0.
    k.m.f.SetzeXYZVektorMitTyp(&k.xyz, 3, 500);
    k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
    DMatrix m;
    int modell;
    CIE_XYZ feldXYZ;
    Sensor_RGB feldRGB;
    k.m.f.HoleVorwaertsKalibrationMitReferenz(&modell, &m, &feldXYZ, &feldRGB);
    // Index 500 exceeds the 24 entries, so the reference becomes patch 0 with R = 300.
    EXPECT_EQ(feldRGB.R, k.rgb[0].x);
    EXPECT_EQ(feldXYZ.Z, k.xyz[0].z);
    // A zero component of the reference patch's XYZ keeps the adapted list finite.
    k.xyz[kWeiss].y = 0.0;
    // Handing the list over again does two things: it passes on the zeroed component and moves the
    // reference back from 500 to the white patch.
    k.m.f.SetzeXYZVektorMitTyp(&k.xyz, 3, kWeiss);
    k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
    k.m.f.HoleReferenzwerteAngepasst(&xyz, &rgb, &angepasst);
    EXPECT_TRUE(std::isfinite(angepasst.Y));
    k.m.f.HoleKalibrationMitWeiss(&modell, &m, &weiss, &rgb);
    for (double v : Werte(m))
        EXPECT_TRUE(std::isfinite(v));
}

// A 4 x 6 Bayer chart of 40-pixel patches, patch s = i + 4 k at row i, column k.
void MaleTafel(tafel::Bild& b)
{
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i) {
            // Patches run down the columns: s = 18 is i = 2, k = 4 and covers rows 80 to 120 and
            // columns 160 to 200.
            int f[3];
            Farbe(i + 4 * k, f);
            tafel::MaleBayer(b, 40 * i, 40 * i + 40, 40 * k, 40 * k + 40, f, 0);
        }
}

class AusBildTest : public ::testing::TestWithParam<int>
{
};

// Stores the settings of both searches and lets the parameter choose one, so either route must
// find the same 24 patches in the same order. Only then do the measured colours meet their targets
// and the differences vanish.
TEST_P(AusBildTest, ExactChartGivesBackTargetsAndColours)
{
    Kalibriert k;
    tafel::Bild b(200, 280);
    MaleTafel(b);
    ColorCheckerTafelsuche_Prm p;
    // The second row starts at 50, 40 below the first, which matches the patch pitch. The fourth
    // field therefore spans 130 to 160 and still lies on its patch; the columns follow the same
    // pattern up to 240.
    p.ersteZeileOben = 10, p.ersteZeileUnten = 40, p.zweiteZeileOben = 50, p.felderJeSpalte = 4;
    p.ersteSpalteLinks = 10, p.ersteSpalteRechts = 40, p.zweiteSpalteLinks = 50, p.felderJeZeile = 6;
    ColorTableSearch_Prm t;
    // The corners are the outer measuring points: (225 - 25) / 5 = 40 across and (145 - 25) / 3 =
    // 40 down. A half size of 5 keeps the windows well inside the 40-pixel patches.
    t.ecke1Zeile = 25, t.ecke1Spalte = 25, t.ecke2Zeile = 25, t.ecke2Spalte = 225;
    t.ecke3Zeile = 145, t.ecke3Spalte = 25, t.ecke4Zeile = 145, t.ecke4Spalte = 225;
    t.anzahl1 = 6, t.anzahl2 = 4, t.halbeHoehe = 5, t.halbeBreite = 5;
    k.m.f.SetzeTafelsuchePrm(&p);
    k.m.f.SetzeTabellensuchePrm(&t);
    k.m.f.SetzeSuchverfahren(GetParam());
    ASSERT_EQ(k.m.f.KalibriereAusBild(0, &b.m, &k.l1, &k.l2), 0);
    ASSERT_EQ(k.l1.count, 24);
    ASSERT_EQ(k.l2.count, 24);
    for (int i = 0; i < 24; ++i)
        for (const FarbTripelVektor* l : {&k.l1, &k.l2}) {
            EXPECT_LT(std::fabs((*l)[i].x), 0.01);
            EXPECT_LT(std::fabs((*l)[i].y), 0.01);
            EXPECT_LT(std::fabs((*l)[i].z), 0.01);
        }
    for (int s : {0, 7, 23}) {
        int f[3];
        Farbe(s, f);
        const FarbTripel z = Ziel(f);
        double x, y, zz;
        k.m.f.RechneVorwaertsfitUm(f[0], f[1], f[2], &x, &y, &zz);
        EXPECT_NEAR(x, z.x, 1e-4 * z.x);
        EXPECT_NEAR(y, z.y, 1e-4 * z.y);
        EXPECT_NEAR(zz, z.z, 1e-4 * z.z);
        double r, g, bl;
        // Goes back from the exact target, not from the forward result, so an error of one
        // direction cannot cancel that of the other.
        k.m.f.RechneRueckwaertsfitUm(z.x, z.y, z.z, &r, &g, &bl);
        EXPECT_NEAR(r, f[0], 1e-4 * f[0]);
        EXPECT_NEAR(g, f[1], 1e-4 * f[1]);
        EXPECT_NEAR(bl, f[2], 1e-4 * f[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(Suchverfahren, AusBildTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 1 ? std::string("Tabellensuche") : std::string("Tafelsuche");
                         });

TEST(FarbmanagementFitTest, SpectraWithLinearSensitivitiesCalibrateExactly)
{
    Farbmanagement m;
    // Mixes the camera curves linearly. Camera values are then a 3 x 3 transform of XYZ, which the
    // linear model 0 can undo without remainder.
    const double a[9] = {1.2, -0.2, 0.1, -0.3, 1.1, 0.2, 0.05, -0.1, 0.9};
    SetzeLineareKamera(m.f, a);
    // One wavelength row plus 24 patches; the 31 columns run from 4000 to 7000, that is 400 to 700
    // nm.
    tafel::Bild spektren(25, 31);
    std::mt19937 zufall(2);
    std::uniform_real_distribution<double> phase(0.0, 6.28), staerke(0.1, 0.4);
    for (int i = 0; i < 31; ++i)
        spektren.at(0, i) = static_cast<std::uint16_t>(4000 + 100 * i);
    for (int p = 1; p < 25; ++p) {
        const double ph = phase(zufall), st = staerke(zufall);
        // The sine moves by at most 4000 around 5000, so the values stay between 1000 and 9000 and
        // cannot wrap when cast to 16 bits.
        for (int i = 0; i < 31; ++i)
            spektren.at(p, i) = static_cast<std::uint16_t>(5000 + 10000 * st * std::sin(ph + i * 0.2));
    }
    m.f.SetzeCCSpektren(&spektren.m, 4, 0);
    CIE_LabVektor l1, l2;
    ASSERT_EQ(m.f.KalibriereAusCCSpektren(0, &l1, &l2), 0);
    ASSERT_EQ(l1.count, 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(l1[i].x, 0.0, 0.01);
        EXPECT_NEAR(l2[i].y, 0.0, 0.01);
    }
    IVektor aVektor;
    m.f.HoleAVektor(&aVektor);
    // Calibrating from spectra replaces the initial 240 entries with one zero per patch, so no
    // patch is left out.
    ASSERT_EQ(aVektor.n, 24);
    EXPECT_EQ(std::count(aVektor.elements, aVektor.elements + 24, 0), 24);
}

TEST(FarbmanagementFitTest, OutputTransformationAndMapsOfUnfitListsReportFailures)
{
    Kalibriert k;
    k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
    tafel::Bild r(4, 4, 1000), g(4, 4, 1000), b(4, 4, 1000);
    EXPECT_EQ(k.m.f.WendeAusgabetransformationAn(&r.m, &g.m, &b.m), 0);
    // Chart type 2 with 24 targets: no maps, planes untouched.
    k.m.f.SetzeXYZVektorMitTyp(&k.xyz, 2, 0);
    tafel::Bild bild(200, 280, 500), kr(10, 14, 3), kg(10, 14, 3), kb(10, 14, 3);
    EXPECT_EQ(k.m.f.BerechneAusleuchtungskarten(&bild.m, &kr.m, &kg.m, &kb.m), -1);
    // The planes start at 3 each, so a sum of 9 at all 140 pixels shows that the failed call wrote
    // nothing.
    for (int i = 0; i < 140; ++i)
        EXPECT_EQ(kr.m.pixels[i] + kg.m.pixels[i] + kb.m.pixels[i], 9);
    // Chart type 2 with fewer than 140 measurements leaves the RGB vector as given.
    k.m.f.KalibriereAusRGBVektor(0, &k.rgb, &k.l1, &k.l2);
    Sensor_RGBVektor gehalten(0);
    int zeilen;
    k.m.f.HoleRGBVektorMitZeilen(&gehalten, &zeilen);
    ASSERT_EQ(gehalten.count, 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(gehalten[i].x, k.rgb[i].x);
}

} // namespace
