// The facade's calibration charts, chart geometry and white corrections.
#include "colour/farbmanagement_intern.h"
#include "core/cie_labvektor.h"
#include "fassade_farbmanagement.h"
#include "tafelbild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

namespace colour_farbmanagement_tafeln {

// Serves as the canvas for the chart tests: three equal planes of 600 rows by 1000 columns. The
// start value 7 is the marker that Unberuehrt looks for, so a single pixel with another value in
// any plane counts as painted.
struct Ebenen
{
    tafel::Bild r{600, 1000, 7}, g{600, 1000, 7}, b{600, 1000, 7};
    bool Unberuehrt() const
    {
        for (const tafel::Bild* p : {&r, &g, &b})
            for (int i = 0; i < 600 * 1000; ++i)
                if (p->m.pixels[i] != 7)
                    return false;
        return true;
    }
};

// A calibrated facade: 24 patches, targets a matrix times the colours, white patch 18.
struct Kalibriert
{
    Farbmanagement m;
    Sensor_RGBVektor rgb{0};
    CIE_XYZVektor xyz{0};
    CIE_LabVektor l1, l2;
    explicit Kalibriert(int modell = 0)
    {
        // Gives 24 distinct but reproducible colours. The fractions go into rgb only, while the
        // targets come from the whole numbers: patch 0 is (300.75, 500.25, 200.5) with a target X
        // of 0.4 * 300 + 0.35 * 500 + 0.2 * 200 = 335. The .75 lets a later test tell truncation
        // from rounding.
        for (int s = 0; s < 24; ++s) {
            const double r = 300 + (s * 397) % 9000, g = 500 + (s * 613) % 8000, b = 200 + (s * 1013) % 7000;
            rgb.Add(r + 0.75, g + 0.25, b + 0.5);
            xyz.Add(0.4 * r + 0.35 * g + 0.2 * b, 0.2 * r + 0.7 * g + 0.1 * b, 0.02 * r + 0.1 * g + 0.9 * b);
        }
        // Patch 18 is overwritten in both lists, so the white does not follow the matrix of the
        // other patches: the matrix would give X = 0.95 * 12000 = 11400, the target says 11000.
        rgb[18] = FarbTripel(12000, 12000, 12000);
        xyz[18] = FarbTripel(11000, 12000, 12500);
        // The targets go in first, because the calibration call is handed only the measured
        // colours and the two Lab result lists.
        m.f.SetzeXYZVektorMitTyp(&xyz, 3, 18);
        m.f.KalibriereAusRGBVektor(modell, &rgb, &l1, &l2);
    }
};

TEST(FarbmanagementTafelnTest, ChartTypeSetsTheGrid)
{
    Kalibriert k;
    CIE_XYZVektor xyz(0);
    // Exactly 50 patches, enough to fill the 5 x 10 grid that chart type 4 selects.
    for (int s = 0; s < 50; ++s)
        xyz.Add(3000 + 10 * s, 3000, 3000 - 10 * s);
    k.m.f.SetzeXYZVektorMitTyp(&xyz, 4, 0);
    Ebenen e;
    EXPECT_EQ(k.m.f.ZeigeModellVergleichTafel(0, &e.r.m, &e.g.m, &e.b.m), 0);
    // 5 x 10 patches of 100 x 120: margins at columns 100..103 and rows 120..123.
    EXPECT_EQ(e.g.at(60, 101), 0);
    EXPECT_NE(e.g.at(60, 104), 0);
    EXPECT_EQ(e.g.at(121, 50), 0);
    EXPECT_NE(e.g.at(124, 50), 0);
    Ebenen unbekannt;
    // An unknown chart type is not reported as an error: the call still returns 0, so only the
    // untouched planes show that nothing was drawn.
    k.m.f.SetzeXYZVektorMitTyp(&xyz, 7, 0);
    EXPECT_EQ(k.m.f.ZeigeModellVergleichTafel(0, &unbekannt.r.m, &unbekannt.g.m, &unbekannt.b.m), 0);
    EXPECT_TRUE(unbekannt.Unberuehrt());
}

TEST(FarbmanagementTafelnTest, SpectralComparisonGridFollowsTheLight)
{
    Farbmanagement m;
    // 300 to 790 nm in steps of 10 gives (790 - 300) / 10 + 1 = 50 samples, which is the length of
    // this flat light.
    DVektor licht(50);
    std::fill(licht.elements, licht.elements + 50, 1000.0);
    m.f.SetzeLichtspektrum(&licht, 300, 790, 10);
    CIE_LabVektor diff;
    ASSERT_EQ(m.f.KalibriereAusSpektren(0, &diff), 0);
    Ebenen e;
    EXPECT_EQ(m.f.ZeigeSpektralVergleich(0, &e.r.m, &e.g.m, &e.b.m, 1), 0);
    // 10 rows of 60 and 4 columns of 250; sample 12 (420 nm) sits at row 2, column 1.
    EXPECT_EQ(e.r.at(150, 251) + e.g.at(150, 251) + e.b.at(150, 251), 0);
    EXPECT_GT(e.r.at(150, 300) + e.g.at(150, 300) + e.b.at(150, 300), 0);
    EXPECT_EQ(e.b.at(121, 300), 0);
    // Steps beyond 100 nm or the light's range refuse.
    for (int schritt : {200, 500}) {
        m.f.SetzeLichtspektrum(&licht, 300, 790, schritt);
        Ebenen f;
        EXPECT_EQ(m.f.ZeigeSpektralVergleich(0, &f.r.m, &f.g.m, &f.b.m, 1), -1) << schritt;
        EXPECT_TRUE(f.Unberuehrt());
    }
}

TEST(FarbmanagementTafelnTest, WhiteCorrections)
{
    // The factors lie above, at and below 1, so the assertions show which component was scaled and
    // by how much.
    const CIE_XYZ k(1.2, 1.0, 0.7);
    for (auto art : {farbmanagement::Weisskorrektur::Saettigung, farbmanagement::Weisskorrektur::Farbanteil}) {
        FarbTripelVektor liste(0);
        // A neutral colour must come back bit for bit in both modes, hence the exact comparison.
        liste.Add(0.4, 0.4, 0.4);
        liste.Add(1.0, 0.5, 0.2);
        liste.Add(0.0, 0.0, 0.0);
        farbmanagement::KorrigiereWeiss(liste, k, art);
        EXPECT_EQ(liste[0].x, 0.4);
        EXPECT_EQ(liste[0].y, 0.4);
        EXPECT_EQ(liste[0].z, 0.4);
        // Both modes scale by w * k + (1 - w). For Saettigung w is (1.0 - 0.2) / 1.0 = 0.8, which
        // takes x to 1.0 * 1.16. The values for Farbanteil fit a weight of 1 - c / max per
        // component: 0 for x, which stays despite k = 1.2, and 0.8 for z, which becomes 0.2 * 0.76
        // = 0.152.
        if (art == farbmanagement::Weisskorrektur::Farbanteil) {
            EXPECT_EQ(liste[1].x, 1.0);
            EXPECT_EQ(liste[1].y, 0.5);
            EXPECT_DOUBLE_EQ(liste[1].z, 0.2 * (0.8 * 0.7 + 0.2));
        } else {
            EXPECT_DOUBLE_EQ(liste[1].x, 1.0 * (0.8 * 1.2 + 0.2));
        }
    }
}

TEST(FarbmanagementTafelnTest, PaintedRgbVectorIsMeasuredBackThroughTheGeometry)
{
    Kalibriert k;
    Ebenen e;
    // Zero rows per chart is refused; the valid call after it uses 4 rows, and thus 24 / 4 = 6
    // columns.
    EXPECT_EQ(k.m.f.SetzeTafelgeometrie(0, 600, 1000, 0), -1);
    ASSERT_EQ(k.m.f.SetzeTafelgeometrie(4, 600, 1000, 2), 0);
    ColorTableSearch_Prm t;
    k.m.f.HoleTabellensuchePrm(&t);
    // A patch is 600 / 4 = 150 rows by 1000 / 6 = 166 columns. The first centre is 150 / 2 - 1 =
    // 74 and 166 / 2 - 1 = 82, the last 74 + 3 * 150 = 524 and 82 + 5 * 166 = 912. A half size of
    // 41 keeps the window inside the patch and off its margins.
    EXPECT_EQ(t.ecke1Zeile, 74);
    EXPECT_EQ(t.ecke1Spalte, 82);
    EXPECT_EQ(t.ecke4Zeile, 524);
    EXPECT_EQ(t.ecke4Spalte, 912);
    EXPECT_EQ(t.halbeHoehe, 41);
    EXPECT_EQ(t.halbeBreite, 41);
    EXPECT_EQ(t.anzahl1, 6);
    EXPECT_EQ(t.anzahl2, 4);
    EXPECT_EQ(t.bayerPhase, 2);
    ASSERT_EQ(k.m.f.ZeigeRGBVektor(4, &e.r.m, &e.g.m, &e.b.m), 0);
    Sensor_RGBVektor mittel(0), rauschen(0);
    // Success is 1 here, unlike the 0 of the calls before it.
    EXPECT_EQ(k.m.f.MissTabelleEbenen(&e.r.m, &e.g.m, &e.b.m, &mittel, &rauschen), 1);
    ASSERT_EQ(mittel.count, 24);
    for (int s = 0; s < 24; ++s) {
        // The planes hold whole numbers, and painting cuts the fraction off: 300.75 is measured as
        // 300, not 301. Equal indices on both sides also prove that painting and measuring use the
        // same patch order.
        EXPECT_EQ(mittel[s].x, std::trunc(k.rgb[s].x)) << s;
        EXPECT_EQ(mittel[s].z, std::trunc(k.rgb[s].z)) << s;
        // Zero noise means that each window saw one painted value only; a margin pixel inside it
        // would raise the deviation.
        EXPECT_EQ(rauschen[s].x + rauschen[s].y + rauschen[s].z, 0.0);
    }
}

TEST(FarbmanagementTafelnTest, ComparisonsWriteOneDifferencePerPatch)
{
    Kalibriert k;
    using Vergleich = std::function<int(Ebenen&, CIE_LabVektor&)>;
    QuirmFarbmanagementInterface1& f = k.m.f;
    // Wraps the five comparisons in one signature so that a single loop can check them.
    // ZeigeMatrixVergleich differs by taking a colour list where the others take a model number.
    const Vergleich vergleiche[] = {
        [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeTransformationsVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m, &d); },
        [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeZielweissVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m, &d); },
        [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeMatrixVergleich(&k.rgb, 4, &e.r.m, &e.g.m, &e.b.m, &d); },
        [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeSaettigungsVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m, &d); },
        [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeFarbanteilVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m, &d); },
    };
    for (const Vergleich& v : vergleiche) {
        Ebenen e;
        CIE_LabVektor d;
        ASSERT_EQ(v(e, d), 0);
        ASSERT_EQ(d.count, 24);
        // Only finite values are asked for, since the size of a difference depends on the
        // calibration.
        for (int s = 0; s < 24; ++s)
            EXPECT_TRUE(std::isfinite(d[s].x) && std::isfinite(d[s].y) && std::isfinite(d[s].z));
        EXPECT_FALSE(e.Unberuehrt());
    }
}

TEST(FarbmanagementTafelnTest, RefusalsPaintNothing)
{
    Kalibriert k;
    QuirmFarbmanagementInterface1& f = k.m.f;
    Sensor_RGBVektor s(0);
    struct Fall
    {
        const char* name;
        std::function<int(Ebenen&, CIE_LabVektor&)> aufruf;
    };
    // The cases give a bad number of rows per chart (0, or 25 for 24 patches) or the model number
    // 79, and leave the other arguments usable, so each refusal has one cause.
    const Fall faelle[] = {
        {"TransformationR0", [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeTransformationsVergleich(0, 0, &e.r.m, &e.g.m, &e.b.m, &d); }},
        {"ModellR25", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeModellVergleich(0, 25, &e.r.m, &e.g.m, &e.b.m); }},
        {"XYZR0", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeXYZVektor(0, &e.r.m, &e.g.m, &e.b.m); }},
        {"RGBNormiertR0", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeRGBVektorNormiert(0, &e.r.m, &e.g.m, &e.b.m); }},
        {"Modell79", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeModellVergleich(79, 4, &e.r.m, &e.g.m, &e.b.m); }},
        {"Tafel79", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeModellVergleichTafel(79, &e.r.m, &e.g.m, &e.b.m); }},
        {"Zielweiss79", [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeZielweissVergleich(79, 4, &e.r.m, &e.g.m, &e.b.m, &d); }},
        {"Saettigung79", [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeSaettigungsVergleich(79, 4, &e.r.m, &e.g.m, &e.b.m, &d); }},
        {"Farbanteil79", [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeFarbanteilVergleich(79, 4, &e.r.m, &e.g.m, &e.b.m, &d); }},
        {"Transformation79", [&](Ebenen& e, CIE_LabVektor& d) { return f.ZeigeTransformationsVergleich(79, 4, &e.r.m, &e.g.m, &e.b.m, &d); }},
        {"Spektral79", [&](Ebenen& e, CIE_LabVektor&) { return f.ZeigeSpektralVergleich(79, &e.r.m, &e.g.m, &e.b.m, 1); }},
    };
    for (const Fall& fall : faelle) {
        Ebenen e;
        CIE_LabVektor d;
        // The entry put in beforehand shows that a refusal neither clears the list nor appends to
        // it.
        d.Add(5, 5, 5);
        EXPECT_EQ(fall.aufruf(e, d), -1) << fall.name;
        EXPECT_TRUE(e.Unberuehrt()) << fall.name;
        EXPECT_EQ(d.count, 1) << fall.name;
    }
    // A model of 6 terms against the 3-column calibration of model 0.
    f.SetzeModell(3);
    Ebenen e;
    CIE_LabVektor d;
    EXPECT_EQ(f.ZeigeModellVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m), -1);
    EXPECT_EQ(f.ZeigeZielweissVergleich(0, 4, &e.r.m, &e.g.m, &e.b.m, &d), -1);
    EXPECT_TRUE(e.Unberuehrt());
}

TEST(FarbmanagementTafelnTest, DisplayCheckOfAPaintedChart)
{
    Kalibriert k;
    Ebenen aufnahme, e;
    // PruefeAnzeigeAufnahme takes no rows per chart, so the geometry is set beforehand, with the
    // same 4 rows and plane size as the painted chart that stands in for the photograph.
    ASSERT_EQ(k.m.f.SetzeTafelgeometrie(4, 600, 1000, 0), 0);
    ASSERT_EQ(k.m.f.ZeigeRGBVektor(4, &aufnahme.r.m, &aufnahme.g.m, &aufnahme.b.m), 0);
    CIE_LabVektor d;
    EXPECT_EQ(k.m.f.PruefeAnzeigeAufnahme(&aufnahme.r.m, &aufnahme.g.m, &aufnahme.b.m, &e.r.m, &e.g.m, &e.b.m, &d), 0);
    EXPECT_EQ(d.count, 24);
    EXPECT_FALSE(e.Unberuehrt());
    tafel::Bild p1(100, 80), p2(100, 80), p3(100, 80), klein(10, 10);
    EXPECT_EQ(k.m.f.ZeigeFarbdreieck(&p1.m, &p2.m, &p3.m, 16383, 2, 20, 16383), 0);
    // One plane of a different size is enough for a refusal.
    EXPECT_EQ(k.m.f.ZeigeFarbdreieck(&p1.m, &p2.m, &klein.m, 16383, 2, 20, 16383), -1);
}

TEST(FarbmanagementTafelnTest, RandomChartSizesOnSmallPlanesOnlyGiveResults)
{
    Kalibriert k;
    // The fixed seed repeats the same engine sequence in each run. The ranges reach past the valid
    // values on purpose, for example rows per chart from -3 to 30.
    std::mt19937 zufall(12);
    std::uniform_int_distribution<int> klein(-3, 30), modell(0, 90), typ(-1, 8);
    for (int runde = 0; runde < 120; ++runde) {
        // The three planes never agree in size: g has at most 3 columns, b has 9. The calls must
        // cope with that without leaving a plane.
        tafel::Bild r(1 + runde % 7, 1 + runde % 11), g(1 + runde % 5, 1 + runde % 3), b(2, 9);
        CIE_LabVektor d;
        QuirmFarbmanagementInterface1& f = k.m.f;
        const int m = modell(zufall), zr = klein(zufall);
        // Elements of a braced list are evaluated from left to right, so the calls run in the
        // order written.
        const int e[] = {f.ZeigeTransformationsVergleich(m, zr, &r.m, &g.m, &b.m, &d),
                         f.ZeigeModellVergleich(m, zr, &r.m, &g.m, &b.m),
                         f.ZeigeZielweissVergleich(m, zr, &r.m, &g.m, &b.m, &d),
                         f.ZeigeMatrixVergleich(&k.rgb, zr, &r.m, &g.m, &b.m, &d),
                         f.ZeigeSaettigungsVergleich(m, zr, &r.m, &g.m, &b.m, &d),
                         f.ZeigeFarbanteilVergleich(m, zr, &r.m, &g.m, &b.m, &d),
                         f.ZeigeXYZVektor(zr, &r.m, &g.m, &b.m),
                         f.ZeigeRGBVektorNormiert(zr, &r.m, &g.m, &b.m),
                         f.ZeigeXYZVektorAngepasst(zr, &r.m, &g.m, &b.m),
                         f.SetzeTafelgeometrie(zr, klein(zufall), klein(zufall), 0),
                         f.PruefeAnzeigeAufnahme(&b.m, &r.m, &g.m, &r.m, &g.m, &b.m, &d),
                         f.ZeigeSpektralVergleich(m, &r.m, &g.m, &b.m, runde % 2)};
        for (int ergebnis : e)
            EXPECT_TRUE(ergebnis == 0 || ergebnis == -1) << runde;
        // The new chart type takes effect for the chart below and stays for the next round; -1 to
        // 8 includes unknown types.
        f.SetzeXYZVektorMitTyp(&k.xyz, typ(zufall), 18);
        EXPECT_GE(f.ZeigeModellVergleichTafel(m, &r.m, &g.m, &b.m), -1);
        // Recalibrates every tenth round, so later rounds meet changing calibrations. The
        // remainder maps the drawn numbers 79 to 90 back to 0 to 11.
        if (runde % 10 == 0)
            f.KalibriereAusRGBVektor(m % 79, &k.rgb, &k.l1, &k.l2);
    }
}

} // namespace
