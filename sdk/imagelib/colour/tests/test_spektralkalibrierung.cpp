// Spectral calibration, the sensitivity estimate and the selection of usable samples.
#include "colour/spektralauswahl.h"
#include "core/cie_labvektor.h"
#include "fassade_farbmanagement.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace colour_spektralkalibrierung {

TEST(SpektralauswahlTest, RgbSamplesDarkOrProportionalDoNotCount)
{
    FarbTripelVektor rgb(0);
    rgb.Add(100, 200, 300);  // 0
    rgb.Add(20, 20, 34);     // 1: R + G + B = 74
    // The channel ratios to sample 0 are 2.02, 2.01 and 1.993, close enough to count as the same
    // colour at another brightness.
    rgb.Add(202, 402, 598);  // 2: twice 0 within 2 %
    rgb.Add(300, 200, 100);  // 3
    rgb.Add(25, 25, 25);     // 4: 75 counts
    // Against sample 3 the ratios are 1.1, 0.95 and 0.8, too far apart for a scaled copy.
    rgb.Add(330, 190, 80);   // 5: beyond 2 % of 3
    IVektor flags;
    EXPECT_EQ(WaehleRGBProben(rgb, flags), 4);
    // A flag of 0 means usable and -1 too dark. A copy carries the index of its original plus one,
    // because 0 is taken: sample 2 repeats sample 0 and gets 1. Four zeros match the returned
    // count.
    const int erwartet[6] = {0, -1, 1, 0, 0, 0};
    ASSERT_EQ(flags.n, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags.elements[i], erwartet[i]) << i;
}

TEST(SpektralauswahlTest, SpectraDarkOrScaledCopiesAreFlagged)
{
    tafel::Bild s(5, 4);
    // Row 0 holds the wavelengths in tenths of a nanometre, the rest are spectra. Row 1 is dark
    // and row 3 is twice row 2.
    const int zeilen[5][4] = {{4000, 4100, 4200, 4300}, {99, 99, 99, 99}, {1000, 2000, 3000, 4000},
                              {2000, 4000, 6000, 8000}, {8000, 8200, 8400, 8600}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            s.at(r, c) = static_cast<std::uint16_t>(zeilen[r][c]);
    IVektor flags;
    // Only row 2 counts. The wavelength row has flag 0 too but is not a sample, though it does
    // take part in the search for copies.
    EXPECT_EQ(s.m.WaehleSpektren(0.0, flags), 1);
    // Row 4 is the wavelength row doubled: a duplicate of row 0.
    const int erwartet[5] = {0, -1, 0, 3, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(flags.elements[i], erwartet[i]) << i;
}

// m wavelengths from 400 nm in steps of 10 and n patches of seeded reflectance.
void Tafel(tafel::Bild& s, int n, int m, unsigned saat)
{
    // The seed makes a chart repeatable. The values 500 to 10000 stand for reflectances of 0.05 to
    // 1, since the users of the chart scale them by 0.0001.
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<int> rho(500, 10000);
    for (int i = 0; i < m; ++i)
        s.at(0, i) = static_cast<std::uint16_t>(4000 + 100 * i);
    for (int p = 1; p <= n; ++p)
        for (int i = 0; i < m; ++i)
            s.at(p, i) = static_cast<std::uint16_t>(rho(zufall));
}

// One row per wavelength from 400 to 470 nm, one column per channel. These are the values the
// estimate has to find again.
const double kEmpfindlichkeit[8][3] = {{0.5, 1.0, 4.0}, {0.7, 1.5, 3.5}, {1.0, 2.5, 2.0}, {1.2, 3.5, 1.0},
                                       {2.0, 3.8, 0.6}, {3.5, 3.0, 0.4}, {4.5, 2.0, 0.3}, {5.0, 1.0, 0.2}};

// Simulates a camera with known sensitivities: 40 random patches under flat light, with the
// matching RGB values, all handed to the facade in the constructor.
struct Schaetzung
{
    Farbmanagement m;
    // One row more than there are patches, because row 0 holds the wavelengths.
    tafel::Bild s{41, 8};
    Sensor_RGBVektor rgb{0};
    Schaetzung()
    {
        // 300 to 790 nm in steps of 10 makes 50 entries, a wider range than the chart covers.
        DVektor licht(50);
        std::fill(licht.elements, licht.elements + 50, 100.0);
        m.f.SetzeLichtspektrum(&licht, 300, 790, 10);
        Tafel(s, 40, 8, 4);
        // Each channel sums reflectance times light times sensitivity. A chart value of 5000 in
        // the first band adds 5000 * 100 * 0.0001 * 0.5 = 25 to R. The patch index starts at 1 to
        // skip the wavelength row.
        for (int p = 1; p <= 40; ++p) {
            double summe[3] = {};
            for (int i = 0; i < 8; ++i)
                for (int c = 0; c < 3; ++c)
                    summe[c] += s.at(p, i) * 100.0 * 0.0001 * kEmpfindlichkeit[i][c];
            rgb.Add(summe[0], summe[1], summe[2]);
        }
        m.f.SetzeCCSpektren(&s.m, 4, 0);
        m.f.SetzeRGBVektor(&rgb);
    }
};

TEST(SchaetzeRGBSpektrumTest, RecoversKnownSensitivities)
{
    Schaetzung t;
    ASSERT_EQ(t.m.f.SchaetzeRGBSpektrum(), 0);
    Sensor_RGBVektor spektrum(0);
    int start, end, schritt;
    t.m.f.HoleRGBSpektrum(&spektrum, &start, &end, &schritt);
    // The result takes the wavelengths of the chart, not those of the light: (470 - 400) / 10 + 1
    // = 8 entries.
    EXPECT_EQ(start, 400);
    EXPECT_EQ(end, 470);
    EXPECT_EQ(schritt, 10);
    ASSERT_EQ(spektrum.count, 8);
    // The tolerance is a thousandth of each channel's peak sensitivity, 5.0, 3.8 and 4.0.
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(spektrum[i].x, kEmpfindlichkeit[i][0], 0.001 * 5.0) << i;
        EXPECT_NEAR(spektrum[i].y, kEmpfindlichkeit[i][1], 0.001 * 3.8) << i;
        EXPECT_NEAR(spektrum[i].z, kEmpfindlichkeit[i][2], 0.001 * 4.0) << i;
    }
}

TEST(SchaetzeRGBSpektrumTest, NoiseBelowTheFloorWeighsAsTheFloor)
{
    Schaetzung ohne, darunter, darueber;
    // These references reach into the facade's own noise lists, so adding entries changes what the
    // estimate will use.
    Sensor_RGBVektor& r1 = FarbmanagementEinblick::RauschenSetzen(darunter.m.f);
    Sensor_RGBVektor& r2 = FarbmanagementEinblick::RauschenSetzen(darueber.m.f);
    for (int p = 0; p < 40; ++p) {
        // The small noise reaches at most 0.004 and is 0 in G; the large one runs from 50 to 250.
        // It varies from patch to patch, so that the weights differ between patches.
        r1.Add(0.0001 * (p + 1), 0.0, 0.0005);
        r2.Add(50.0 * (p % 3 + 1), 50.0 * (p % 5 + 1), 50.0);
    }
    // Targets off the model, so that the weights matter.
    for (Schaetzung* t : {&ohne, &darunter, &darueber}) {
        t->rgb[3].x *= 1.1;
        t->rgb[9].x *= 0.9;
        t->m.f.SetzeRGBVektor(&t->rgb);
        ASSERT_EQ(t->m.f.SchaetzeRGBSpektrum(), 0);
    }
    Sensor_RGBVektor a(0), b(0), c(0);
    int s, e, st;
    ohne.m.f.HoleRGBSpektrum(&a, &s, &e, &st);
    darunter.m.f.HoleRGBSpektrum(&b, &s, &e, &st);
    darueber.m.f.HoleRGBSpektrum(&c, &s, &e, &st);
    bool anders = false;
    for (int i = 0; i < 8; ++i) {
        // Exact equality is intended: noise below the floor must lead to the very same weights as
        // no noise at all.
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].z, b[i].z);
        // One differing value is enough to show that large noise does change the weighting.
        anders = anders || a[i].x != c[i].x;
    }
    EXPECT_TRUE(anders);
}

TEST(SchaetzeRGBSpektrumTest, RefusalsChangeNothing)
{
    struct Fall
    {
        int patches, wellen, schrittZehntel, erwartet;
        const char* name;
    };
    // The step is given in tenths of a nanometre, so 5 means 0.5 nm.
    const Fall faelle[] = {{24, 31, 100, -2, "TooFewUsablePatches"},
                           {40, 1, 100, -1, "OneWavelength"},
                           {40, 8, 5, -1, "StepBelowOneNm"}};
    for (const Fall& f : faelle) {
        Farbmanagement m;
        tafel::Bild s(f.patches + 1, f.wellen);
        Tafel(s, f.patches, f.wellen, 8);
        // Replaces the wavelength row written by Tafel, whose step is fixed at 10 nm, with the
        // step of this case.
        for (int i = 0; i < f.wellen; ++i)
            s.at(0, i) = static_cast<std::uint16_t>(4000 + f.schrittZehntel * i);
        Sensor_RGBVektor rgb(0);
        // R rises while B falls, so no two samples are scaled copies of each other.
        for (int p = 0; p < f.patches; ++p)
            rgb.Add(100 + 37 * p, 200 + 91 * p * p, 5000 - 17 * p);
        m.f.SetzeCCSpektren(&s.m, 4, 0);
        m.f.SetzeRGBVektor(&rgb);
        EXPECT_EQ(m.f.SchaetzeRGBSpektrum(), f.erwartet) << f.name;
        Sensor_RGBVektor spektrum(0);
        int start, end, schritt;
        m.f.HoleRGBSpektrum(&spektrum, &start, &end, &schritt);
        // Still the initial 300; a stored result would start at 400 like the chart.
        EXPECT_EQ(start, 300) << f.name;
        // One entry more in the RGB vector: the rows no longer fit.
        rgb.Add(1000, 1000, 1000);
        // The first case changes from -2 to -1 here, so a mismatch in length takes precedence over
        // a lack of patches.
        m.f.SetzeRGBVektor(&rgb);
        EXPECT_EQ(m.f.SchaetzeRGBSpektrum(), -1) << f.name;
    }
}

TEST(SpektralkalibrierungTest, NormalisedCalibrationRoundTrips)
{
    Farbmanagement m;
    DMatrix p(3, 3), zurueck(3, 3);
    // Each row adds up to 1, so equal inputs give equal outputs.
    const double w[9] = {0.7, 0.2, 0.1, 0.1, 0.8, 0.1, 0.0, 0.1, 0.9};
    std::copy(w, w + 9, p.elements);
    EXPECT_EQ(m.f.SetzeNormierteKalibration(&p), 0);
    EXPECT_EQ(m.f.HoleNormierteKalibration(&zurueck), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(zurueck.elements[i], w[i], 1e-12) << i;
}

class AusSpektrenTest : public ::testing::TestWithParam<int>
{
};

TEST_P(AusSpektrenTest, LinearSensitivitiesFitExactly)
{
    Farbmanagement m;
    const double a[9] = {1.1, -0.1, 0.2, -0.2, 1.2, 0.1, 0.1, -0.1, 0.8};
    SetzeLineareKamera(m.f, a);
    CIE_LabVektor diff;
    ASSERT_EQ(m.f.KalibriereAusSpektren(GetParam(), &diff), 0);
    // Keeps the loop below from passing on an empty or very short list.
    ASSERT_GT(diff.count, 10);
    for (int i = 0; i < diff.count; ++i) {
        EXPECT_NEAR(diff[i].x, 0.0, 0.05) << i;
        EXPECT_NEAR(diff[i].y, 0.0, 0.05) << i;
        EXPECT_NEAR(diff[i].z, 0.0, 0.05) << i;
    }
    int modell = -1;
    DMatrix k;
    m.f.HoleKalibration(&modell, &k);
    EXPECT_EQ(k.columns, 3);
}

// Method 1 is left to the test below, since it is not expected to meet this tolerance by the same
// route.
INSTANTIATE_TEST_SUITE_P(Methoden, AusSpektrenTest, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Methode" + std::to_string(i.param); });

TEST(SpektralkalibrierungTest, BandPatchesAndUnknownMethods)
{
    Farbmanagement m;
    CIE_LabVektor diff;
    DMatrix vorher, nachher;
    int modell;
    m.f.HoleKalibration(&modell, &vorher);
    // The numbers 3 and -1 lie directly on either side of the known methods 0 to 2. Both refusals
    // must leave the stored coefficients unchanged, which the vector comparison below checks.
    EXPECT_EQ(m.f.KalibriereAusSpektren(3, &diff), -1);
    EXPECT_EQ(m.f.KalibriereAusSpektren(-1, &diff), -1);
    m.f.HoleKalibration(&modell, &nachher);
    EXPECT_EQ(std::vector<double>(vorher.elements, vorher.elements + 9),
              std::vector<double>(nachher.elements, nachher.elements + 9));
    EXPECT_EQ(m.f.KalibriereAusSpektren(1, &diff), 0);
    CIE_XYZVektor xyz(0);
    int typ, referenz;
    m.f.HoleXYZVektorMitTyp(&xyz, &typ, &referenz);
    EXPECT_EQ(referenz, 0);
    EXPECT_GT(diff.count, 1);
}

} // namespace
