// Stored colour data, patch-search settings, spectra and patch colours of the facade.
#include "fassade_farbmanagement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace colour_farbmanagement_farbdaten {

// A one marks an entry inside the half-open range [erster, end). The facade starts with 240
// entries and the range 216 to 228, so entries 216 to 227 are 1, twelve in total.
TEST(FarbmanagementFarbdatenTest, AVector)
{
    Farbmanagement m;
    int erster = 0, end = 0;
    m.f.HoleAVektorBereich(&erster, &end);
    EXPECT_EQ(erster, 216);
    EXPECT_EQ(end, 228);
    IVektor a;
    m.f.HoleAVektor(&a);
    ASSERT_EQ(a.n, 240);
    for (int i = 0; i < 240; ++i)
        EXPECT_EQ(a.elements[i], i >= 216 && i < 228 ? 1 : 0) << i;
    // An empty range marks nothing: after the rewrite all 240 entries read 0, while the length
    // stays as it was.
    m.f.SetzeAVektorBereich(0, 0);
    m.f.AktualisiereAVektor();
    m.f.HoleAVektor(&a);
    for (int i = 0; i < 240; ++i)
        EXPECT_EQ(a.elements[i], 0);
    IVektor v24;
    v24.Create(24);
    std::fill(v24.elements, v24.elements + 24, 0);
    // The given vector also fixes the length: 24 entries replace the 240. No AktualisiereAVektor
    // follows SetzeAVektorBereich this time, yet the next read already shows the ones.
    m.f.SetzeAVektor(&v24);
    m.f.SetzeAVektorBereich(0, 24);
    m.f.HoleAVektor(&a);
    ASSERT_EQ(a.n, 24);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(a.elements[i], 1);
    // A range beyond the vector is held to it.
    m.f.SetzeAVektorBereich(-5, 1000);
    int zeilen = 0;
    // The row count comes from separate state: it reads 12 although the vector now has 24 entries
    // and nothing in this test sets it.
    m.f.HoleAVektorUndZeilen(&a, &zeilen);
    EXPECT_EQ(a.n, 24);
    EXPECT_EQ(zeilen, 12);
}

TEST(FarbmanagementFarbdatenTest, XYZAndRGBVectors)
{
    Farbmanagement m;
    CIE_XYZVektor v(0);
    // Distinct multiples per component let one entry tell the axes apart: the last patch is (23,
    // 46, 69).
    for (int i = 0; i < 24; ++i)
        v.Add(i, 2 * i, 3 * i);
    // Type 3 and reference 5 do not outlast the plain setter on the next line: the read-back gives
    // 1 and 113 instead.
    m.f.SetzeXYZVektorMitTyp(&v, 3, 5);
    EXPECT_EQ(m.f.SetzeXYZVektor(&v), 24);
    CIE_XYZVektor aus(0);
    int typ = 0, ref = 0, zeilen = 0;
    EXPECT_EQ(m.f.HoleXYZVektorMitTyp(&aus, &typ, &ref), 24);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(ref, 113);
    EXPECT_EQ(aus[23].z, 69);
    m.f.SetzeXYZVektorMitZeilen(&v, 4, 3, 18);
    m.f.HoleXYZVektorMitZeilen(&aus, &zeilen, &typ, &ref);
    // Packs three results into one comparison: 4 rows, type 3 and reference 18 give 448.
    EXPECT_EQ(zeilen * 100 + typ * 10 + ref, 400 + 30 + 18);
    // Copies min(caller count, vector count) values.
    CIE_XYZVektor lang(0);
    // The caller's list is longer than the 24 stored values, so entry 24 has to keep its -1 and
    // the return value is 24, not 30.
    for (int i = 0; i < 30; ++i)
        lang.Add(-1, -1, -1);
    EXPECT_EQ(m.f.HoleXYZVektor(&lang), 24);
    EXPECT_EQ(lang[23].x, 23);
    EXPECT_EQ(lang[24].x, -1);
    Sensor_RGBVektor rgb(0), rgbAus(0);
    rgb.Add(1, 2, 3);
    EXPECT_EQ(m.f.SetzeRGBVektor(&rgb), 1);
    EXPECT_EQ(m.f.HoleRGBVektorMitZeilen(&rgbAus, &zeilen), 1);
    EXPECT_EQ(rgbAus[0].z, 3);
}

TEST(FarbmanagementFarbdatenTest, WhitePointsAndSearchSettings)
{
    Farbmanagement m;
    const CIE_XYZ d50(0.9642, 1.0, 0.8249);
    m.f.SetzeWeisspunktUndTemperatur(&d50, 3, 4999.5);
    CIE_XYZ w;
    int lichtart = 0;
    double t = 0;
    m.f.HoleWeisspunktUndTemperatur(&w, &lichtart, &t);
    EXPECT_EQ(lichtart, 3);
    EXPECT_EQ(t, 4999.5);
    EXPECT_EQ(w.Z, 0.8249);
    // Without a light type and temperature the facade marks the type as -1 and works the
    // temperature out from the white itself, hence the wide tolerance of 4880 to 5120 instead of
    // the stored 4999.5.
    m.f.SetzeWeisspunkt(&d50);
    m.f.HoleWeisspunktUndTemperatur(&w, &lichtart, &t);
    EXPECT_EQ(lichtart, -1);
    EXPECT_NEAR(t, 5000, 120);  // D50 lies slightly off the Planckian locus
    CIE_XYZ r, g, b, ow;
    // No call above sets the primaries, so these are the values a new facade starts with.
    m.f.HolePrimaerfarben(&r, &g, &b, &ow);
    EXPECT_EQ(r.X, 0.64);
    EXPECT_EQ(ow.Z, 1.0891);
    ColorCheckerTafelsuche_Prm tafel;
    tafel.felderJeZeile = 20;
    // The two setters answer with different numbers, 0 here and 1 below. The image calibration
    // tests pass the same numbers to SetzeSuchverfahren to choose between the two searches.
    EXPECT_EQ(m.f.SetzeTafelsuchePrm(&tafel), 0);
    ColorTableSearch_Prm tabelle;
    tabelle.halbeBreite = 3.5;
    EXPECT_EQ(m.f.SetzeTabellensuchePrm(&tabelle), 1);
    ColorCheckerTafelsuche_Prm tafelAus;
    ColorTableSearch_Prm tabelleAus;
    m.f.HoleTafelsuchePrm(&tafelAus);
    m.f.HoleTabellensuchePrm(&tabelleAus);
    EXPECT_EQ(tafelAus.felderJeZeile, 20);
    EXPECT_EQ(tabelleAus.halbeBreite, 3.5);
    int verfahren = -1;
    m.f.SetzeSuchverfahren(1);
    m.f.HoleSuchverfahren(&verfahren);
    EXPECT_EQ(verfahren, 1);
    Sensor_RGB gew, gewAus;
    gew.G = 1.0;
    m.f.SetzeKanalGewichte(&gew);
    m.f.HoleKanalGewichte(&gewAus);
    EXPECT_EQ(gewAus.G, 1.0);
}

TEST(FarbmanagementSpektrenTest, CurveSampling)
{
    Farbmanagement m;
    double x5, y5, z5, x6, y6, z6, x, y, z;
    m.f.HoleBeobachterWert(550, &x5, &y5, &z5);
    m.f.HoleBeobachterWert(560, &x6, &y6, &z6);
    // 555 nm lies halfway between two samples, so linear interpolation must give the mean of the
    // values at 550 and 560.
    m.f.HoleBeobachterWert(555, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, (x5 + x6) / 2);
    EXPECT_DOUBLE_EQ(z, (z5 + z6) / 2);
    // The two ends behave differently: 250 nm reads zero, whereas 900 nm holds the value of 790.
    m.f.HoleBeobachterWert(250, &x, &y, &z);
    EXPECT_EQ(x + y + z, 0.0);
    double a, b, c;
    m.f.HoleBeobachterWert(790, &a, &b, &c);
    m.f.HoleBeobachterWert(900, &x, &y, &z);
    EXPECT_EQ(a, x);
    double r0, g0, b0, r, g, bb;
    m.f.HoleEmpfindlichkeitsWert(600, &r0, &g0, &b0);
    m.f.SetzeWellenlaengenExponent(1);
    m.f.HoleEmpfindlichkeitsWert(600, &r, &g, &bb);
    EXPECT_DOUBLE_EQ(r, 2 * r0);
    // The exponent works on the unscaled curve, not on the last result: after the doubling with 1,
    // setting -1 gives half of g0 and not g0 again.
    m.f.SetzeWellenlaengenExponent(-1);
    m.f.HoleEmpfindlichkeitsWert(600, &r, &g, &bb);
    EXPECT_DOUBLE_EQ(g, g0 / 2);
    int e = 0;
    m.f.HoleWellenlaengenExponent(&e);
    EXPECT_EQ(e, -1);

    // A light with fewer samples than its sampling promises reads its first sample.
    DVektor kurz;
    // Sampling 300 to 790 in steps of 10 stands for 50 values, but two are supplied. 305 nm falls
    // between them and gives (3 + 5) / 2 = 4; 700 nm would need index 40 and falls back to the
    // first sample, 3.
    kurz.Create(2);
    kurz.elements[0] = 3;
    kurz.elements[1] = 5;
    EXPECT_EQ(m.f.SetzeLichtspektrum(&kurz, 300, 790, 10), 0);
    double l = 0;
    m.f.HoleLichtWert(305, &l);
    EXPECT_DOUBLE_EQ(l, 4);
    m.f.HoleLichtWert(700, &l);
    EXPECT_DOUBLE_EQ(l, 3);
    // Refused samplings change nothing.
    DVektor neu;
    neu.Create(1);
    neu.elements[0] = 9;
    // Three samplings that cannot be walked: step 0, an end before the start, and a negative step.
    EXPECT_EQ(m.f.SetzeLichtspektrum(&neu, 300, 790, 0), -1);
    EXPECT_EQ(m.f.SetzeFilterspektrum(&neu, 790, 300, 10), -1);
    EXPECT_EQ(m.f.SetzeXYZSpektrum(nullptr, 300, 790, -2), -1);
    DVektor aus;
    int s, en, st;
    m.f.HoleLichtspektrum(&aus, &s, &en, &st);
    // The length tells the two lights apart: 2 belongs to kurz, while an accepted neu would show
    // 1.
    EXPECT_EQ(aus.n, 2);
    EXPECT_EQ(st, 10);
    // The generated spectra refuse with -3 where the given ones use -1. The end wavelength still
    // reads 790 afterwards, not the 830 asked for here.
    EXPECT_EQ(m.f.SetzeTageslichtSpektrum(6504, 300, 830, 0), -3);
    EXPECT_EQ(m.f.SetzePlanckSpektrum(3000, 830, 300, 10), -3);
    m.f.HoleLichtspektrum(&aus, &s, &en, &st);
    EXPECT_EQ(aus.n, 2);
    EXPECT_EQ(en, 790);
}

// Spectral chart in the layout SetzeCCSpektren takes: row 0 holds the wavelengths and patch p sits
// in row p + 1. The struct owns the pixel buffer and releases it when it goes out of scope.
struct Tafel
{
    // rows - 1 patches of constant reflectance r (x 10000) at 300, 310, ... 790 nm.
    Tafel(int zeilen, std::uint16_t r)
    {
        bild.Create(zeilen, 50);
        // Wavelengths are stored in tenths of a nanometre: 300 nm is 3000 and 790 nm is 7900.
        for (int i = 0; i < 50; ++i)
            bild.pixels[i] = static_cast<std::uint16_t>((300 + 10 * i) * 10);
        // Starts at 1 to spare the wavelength row. With zeilen = 1 the loop does not run and the
        // chart has no patch.
        for (int p = 1; p < zeilen; ++p)
            for (int i = 0; i < 50; ++i)
                bild.pixels[p * 50 + i] = r;
    }
    ~Tafel() { std::free(bild.pixels); }
    I2Matrix bild;
};

TEST(FarbmanagementSpektrenTest, PatchColoursFromChartSpectra)
{
    Farbmanagement m;
    Tafel t(25, 10000);
    // Row 2 is patch 1 and column 26 is 300 + 260 = 560 nm, so this halves the reflectance of one
    // patch at one wavelength.
    t.bild.pixels[2 * 50 + 26] = 5000;
    m.f.SetzeCCSpektren(&t.bild, 4, 18);
    EXPECT_EQ(m.f.BerechneXYZVektorAusSpektren(), 0);
    CIE_XYZVektor xyz(0);
    int typ = 0, ref = 0;
    EXPECT_EQ(m.f.HoleXYZVektorMitTyp(&xyz, &typ, &ref), 24);
    EXPECT_EQ(typ, 3);
    EXPECT_EQ(ref, 18);
    // Full reflectance leaves the bare sums of the observer curves. Patch 1 loses half of the 560
    // nm share 0.595 and falls from 10.681 to 10.3835.
    EXPECT_NEAR(xyz[0].x, 10.681, 1e-9);
    EXPECT_NEAR(xyz[0].y, 10.685, 1e-9);
    EXPECT_NEAR(xyz[1].x, 10.681 - 0.5 * 0.595, 1e-9);
    // Chart rows 5 with 24 patches keep the chart type.
    Farbmanagement n;
    n.f.SetzeCCSpektrenEinfach(&t.bild, 5);
    n.f.BerechneXYZVektorAusSpektren();
    n.f.HoleXYZVektorMitTyp(&xyz, &typ, &ref);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(ref, 5);
    I2Matrix kopie;
    int zeilen = 0, feld = 0;
    n.f.HoleCCSpektren(&kopie, &zeilen, &feld);
    EXPECT_EQ(kopie.rows, 25);
    EXPECT_EQ(kopie.pixels[2 * 50 + 26], 5000);
    // The buffer handed out by HoleCCSpektren belongs to the caller, and I2Matrix leaves the
    // release to an explicit free.
    std::free(kopie.pixels);
    // A chart of one row has no patches.
    Tafel leer(1, 0);
    n.f.SetzeCCSpektren(&leer.bild, 4, 0);
    n.f.BerechneXYZVektorAusSpektren();
    n.f.BerechneRGBVektorAusSpektren(0);
    // Zero values also prove that the 24 colours computed earlier on this facade were replaced and
    // not left standing.
    EXPECT_EQ(n.f.HoleXYZVektorMitTyp(&xyz, &typ, &ref), 0);
}

TEST(FarbmanagementSpektrenTest, NormalisationsScaleNoiseBySquareRoot)
{
    Farbmanagement m;
    Tafel t(4, 10000);
    // Row 3 is patch 2 and column 30 is 600 nm, which drops to a reflectance of 0.2 so the patches
    // are not all alike.
    t.bild.pixels[3 * 50 + 30] = 2000;
    m.f.SetzeCCSpektren(&t.bild, 4, 0);
    // With 1 the three channels share one factor, which keeps their ratios; the noise test below
    // passes 0 and finds each channel scaled to the maximum by itself.
    m.f.BerechneRGBVektorAusSpektren(1);
    Sensor_RGBVektor rgb(0);
    ASSERT_EQ(m.f.HoleRGBVektor(&rgb), 3);
    double groesstes = 0;
    for (int i = 0; i < 3; ++i)
        groesstes = std::max({groesstes, rgb[i].x, rgb[i].y, rgb[i].z});
    EXPECT_EQ(groesstes, 16383.0);
    // Unnormalised R of patch 0 is sum x-bar = 10.681: noise sqrt(10.681) x sqrt(factor).
    const double faktor = 16383.0 / 10.685;  // largest raw component: sum y-bar
    // R ends near 16376.9, just under the maximum, because the factor was set by the larger G sum.
    EXPECT_NEAR(rgb[0].x, 10.681 * faktor, 1e-6);
    const Sensor_RGBVektor& rauschen = FarbmanagementEinblick::Rauschen(m.f);
    ASSERT_EQ(rauschen.count, 3);
    // The noise equals the root of the scaled value, about 127.97, since both roots multiply to
    // the root of the product.
    EXPECT_NEAR(rauschen[0].x, std::sqrt(10.681) * std::sqrt(faktor), 1e-9);

    // Equal sums on (1, 2, 3), (3, 2, 1).
    Sensor_RGBVektor liste(0);
    liste.Add(1, 2, 3);
    liste.Add(3, 2, 1);
    // The channel sums are 4, 4 and 4 already, so a single factor of 16383 / 3 = 5461 lifts the
    // largest value to the maximum.
    EXPECT_EQ(m.f.NormiereListeAufGleicheSummen(&liste), 0);
    EXPECT_NEAR(liste[0].x + liste[1].x, liste[0].y + liste[1].y, 1e-9);
    EXPECT_NEAR(liste[0].z + liste[1].z, liste[0].y + liste[1].y, 1e-9);
    EXPECT_DOUBLE_EQ(std::max({liste[0].x, liste[0].y, liste[0].z, liste[1].x}), 16383.0);
    // A zero channel keeps factor 1 and leaves no NaN.
    Sensor_RGBVektor null(0);
    null.Add(1, 0, 1);
    m.f.NormiereListeAufGleicheSummen(&null);
    EXPECT_EQ(null[0].y, 0.0);
    EXPECT_EQ(null[0].x, 16383.0);
    Sensor_RGBVektor nichts(0);
    // With no positive value there is nothing to scale to the maximum: the call answers -1 and
    // leaves the list as it was.
    nichts.Add(0, 0, -1);
    EXPECT_EQ(m.f.NormiereListeGesamt(&nichts), -1);
    EXPECT_EQ(nichts[0].z, -1);
}

TEST(FarbmanagementSpektrenTest, NoiseFollowsTheFactor)
{
    Farbmanagement m;
    Tafel t(2, 10000);
    m.f.SetzeCCSpektren(&t.bild, 1, 0);
    m.f.SetzeMaximalwert(100);
    m.f.BerechneRGBVektorAusSpektren(0);
    Sensor_RGBVektor rgb(0);
    m.f.HoleRGBVektor(&rgb);
    // The raw sums of the channels differ, so 100 in both x and z needs a separate factor per
    // channel.
    EXPECT_DOUBLE_EQ(rgb[0].x, 100.0);
    EXPECT_DOUBLE_EQ(rgb[0].z, 100.0);
    // Noise: sqrt(raw) x sqrt(100 / raw) = 10 in every channel.
    const Sensor_RGBVektor& rauschen = FarbmanagementEinblick::Rauschen(m.f);
    ASSERT_EQ(rauschen.count, 1);
    EXPECT_NEAR(rauschen[0].x, 10.0, 1e-12);
    EXPECT_NEAR(rauschen[0].y, 10.0, 1e-12);
    Sensor_RGBVektor kurven(0);
    EXPECT_EQ(m.f.HoleKameraLichtKurven(&kurven, 1), 50);
    m.f.SetzeMaximalwert(16383);
    EXPECT_EQ(m.f.HoleMaximalwert(), 16383);
}

TEST(FarbmanagementSpektrenTest, LightWhites)
{
    Farbmanagement m;
    ASSERT_EQ(m.f.SetzeTageslichtSpektrum(6504, 300, 790, 10), 0);
    CIE_XYZ w;
    m.f.HoleLichtweiss(&w);
    EXPECT_NEAR(w.X, 0.9505, 0.002);
    // Whites are scaled to Y = 1, which makes this component exact while X and Z are compared with
    // the known D65 white.
    EXPECT_EQ(w.Y, 1.0);
    EXPECT_NEAR(w.Z, 1.0888, 0.002);
    Sensor_RGB k;
    m.f.HoleKameraweiss(&k);
    EXPECT_NEAR(k.R, w.X, 1e-12);  // sensitivities = observer, filter 1
    DVektor null;
    null.Create(50);
    std::fill(null.elements, null.elements + 50, 0.0);
    // A dark light has zero sums, and dividing by them would give NaN. The normalised whites fall
    // back to equal thirds, while HoleLichtweissSummen still reports the raw zero.
    m.f.SetzeLichtspektrum(&null, 300, 790, 10);
    m.f.HoleLichtweiss(&w);
    EXPECT_DOUBLE_EQ(w.X, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(w.Z, 1.0 / 3.0);
    m.f.HoleKameraweiss(&k);
    EXPECT_DOUBLE_EQ(k.G, 1.0 / 3.0);
    m.f.HoleLichtweissSummen(&w);
    EXPECT_EQ(w.Y, 0.0);
}

} // namespace
