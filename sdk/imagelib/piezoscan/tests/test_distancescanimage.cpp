// The bin-based displacement object on its own: threshold, bins, fits, pictures and shifts.
#include "piezoscan/distancescanimage003.h"
#include "piezoscan/distancescanimage005.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace piezoscan_distancescanimage {

using scan::Aufnahme;
using scan::Ebene;

// Drives the displacement estimate with generated shots whose offset is known, both through the
// one-call estimates and step by step from edge pixels over bins to the fit. An estimate that
// cannot be made is thrown as a plain int 9, so the tests catch int. Content moved by (dx, dy) in
// the second plane is measured as (-dx, -dy). The closing typed test feeds the two axis-based
// objects hand-made planes in which one pixel per direction decides the result.
constexpr int kGroesse = 112;

// Block 11001 with few edge pixels; the smoothing half-width and fit mode as given.
void Parameter(DistanceScanImage004& o, int glaettung, int passModus)
{
    // 1500 edge pixels stand in for the facade default of 10000, which would take nearly every
    // pixel of the 104 x 104 = 10816 cell region used below.
    const int ints[7] = {100, 1500, 0, 80, 0, glaettung, passModus};
    const double doubles[4] = {0.0, 255.0, 0.0, 255.0};
    o.SetzeParameter(ints, doubles);
}

bool Leer(const std::vector<std::int32_t>& v)
{
    for (auto x : v)
        if (x != 0)
            return false;
    return true;
}

TEST(DistanceScanImage, ZuWenigeZeilenGebenNeunUndSetzenDieSchwelle)
{
    DistanceScanImage004 o;
    Ebene a(2, 50, 100), b(2, 50, 100);
    o.SetzeEbenen(&a.m, &b.m);
    EXPECT_EQ(o.SchwelleQuadrat(), 1000000);
    try {
        o.SchwellenKalibrierung();
        FAIL() << "no exception";
    } catch (int e) {
        EXPECT_EQ(e, 9);
    }
    // The calibration has already replaced the starting threshold 1000000 when it throws, so a
    // failed call leaves the object changed.
    EXPECT_NE(o.SchwelleQuadrat(), 1000000);
}

class Passung : public ::testing::TestWithParam<int> {};

TEST_P(Passung, ParalleleStreifenGebenNeun)
{
    // Only vertical stripes: every edge has one direction, so no fit has a positive determinant.
    DistanceScanImage004 o;
    Parameter(o, 0, GetParam());
    Ebene a(kGroesse, kGroesse);
    // All rows are alike, so the vertical gradient is 0 everywhere; the stripes repeat about every
    // 18 columns (2 pi / 0.35).
    for (int r = 0; r < kGroesse; ++r)
        for (int c = 0; c < kGroesse; ++c)
            a(r, c) = static_cast<std::uint16_t>(7000 + 3000 * std::sin(c * 0.35));
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    // The threshold calibration itself succeeds: the 9 comes from the fit.
    Ebene p0(kGroesse - 8, kGroesse - 8), p1(kGroesse - 8, kGroesse - 8);
    EXPECT_GT(o.ZeigeKantenpixel(&b, &a.m, &p0.m, &p1.m), 1500);
    double x, y;
    try {
        o.BerechneBildAbstandZweierBilder(&b, &a.m, &a.m, &x, &y);
        FAIL() << "no exception";
    } catch (int e) {
        EXPECT_EQ(e, 9);
    }
}

TEST_P(Passung, PassModusWaehltFitUndBild)
{
    // Mode 1 is the line fit, any other the circle fit; pictures only for modes 0 and 1.
    const Ebene a = Aufnahme(kGroesse, kGroesse, 0, 0), c = Aufnahme(kGroesse, kGroesse, 0.6, -0.3);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    // A fresh object for each call keeps the state of one mode out of the next, which the exact
    // comparison of results below relies on.
    auto miss = [&](int modus, Ebene* bild) {
        DistanceScanImage004 o;
        Parameter(o, 1, modus);
        o.BerechneBildAbstandZweierBilderMitBild(&b, &a.m, &c.m, &bild->m);
        return std::pair<double, double>(o.VerschiebungX(), o.VerschiebungY());
    };
    Ebene bild(64, 64, 7);
    const auto ergebnis = miss(GetParam(), &bild);
    Ebene kreis(64, 64, 7), linie(64, 64, 7);
    const auto k = miss(0, &kreis);
    const auto l = miss(1, &linie);
    EXPECT_NEAR(ergebnis.first, -0.6, 0.1);
    EXPECT_NEAR(ergebnis.second, 0.3, 0.1);
    // If both fits gave the same result, the next check could not tell which one a mode had used.
    EXPECT_NE(k, l);
    EXPECT_EQ(ergebnis, GetParam() == 1 ? l : k);
    const bool gezeichnet = GetParam() == 0 || GetParam() == 1;
    int sieben = 0, tausend = 0;
    for (auto v : bild.daten) {
        sieben += v == 7;
        tausend += v == 1000;
    }
    // The pictures start filled with 7: 4096 remaining sevens mean nothing was drawn, while a 1000
    // marks a drawn pixel.
    EXPECT_EQ(sieben == 64 * 64, !gezeichnet);
    EXPECT_EQ(tausend > 0, gezeichnet);
}

INSTANTIATE_TEST_SUITE_P(Modi, Passung, ::testing::Values(0, 1, 2, 5),
                         [](const auto& info) { return "Modus" + std::to_string(info.param); });

TEST(DistanceScanImage, VerschobenMisstDieVerschiebungUndAendertDenBereich)
{
    DistanceScanImage004 o;
    Parameter(o, 1, 0);
    const Ebene a = Aufnahme(kGroesse, kGroesse, 0, 0);
    CBereich b = scan::Bereich(10, 10, kGroesse - 11, kGroesse - 11);
    Ebene bild(32, 32);
    ASSERT_EQ(o.BerechneBildAbstandVerschoben(&b, &a.m, 2, -3, &bild.m), 0);
    EXPECT_NEAR(o.VerschiebungX(), 2.0, 0.5);
    EXPECT_NEAR(o.VerschiebungY(), -3.0, 0.5);
    // The region shrinks by the size of the shift on both sides and then moves with it: columns
    // 10..101 become 12..99 and then 14..101, rows 10..101 become 13..98 and then 10..95.
    EXPECT_EQ(b.firstColumn, 10 + 2 + 2);
    EXPECT_EQ(b.lastColumn, kGroesse - 11 - 2 + 2);
    EXPECT_EQ(b.firstRow, 10 + 3 - 3);
    EXPECT_EQ(b.lastRow, kGroesse - 11 - 3 - 3);
}

TEST(DistanceScanImage, FaltungLeertKlassenEinsUndDreiUndProPixelGibtDenDurchmesser)
{
    // Green of a shot as plane 0 and the same plane moved one pixel to the right as plane 1.
    DistanceScanImage004 o;
    Parameter(o, 1, 0);
    const Ebene shot = Aufnahme(kGroesse, kGroesse, 0, 0);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    Ebene p0(kGroesse - 8, kGroesse - 8), p1(kGroesse - 8, kGroesse - 8);
    ASSERT_GT(o.ZeigeKantenpixel(&b, &shot.m, &p0.m, &p1.m), 0);
    // Replaces the second plane after the object has seen it; the bins collected afterwards must
    // read the new content, or the shift of -1 could not come out. Column 0 repeats itself because
    // it has no left neighbour.
    for (int r = 0; r < p0.m.rows; ++r)
        for (int c = 0; c < p0.m.columns; ++c)
            p1(r, c) = p0(r, c > 0 ? c - 1 : 0);
    o.ErzeugeBins();
    o.SammleBins();
    o.KopiereBins();
    o.GlaetteBins();
    o.FalteBins();
    EXPECT_TRUE(Leer(o.ArbeitsBins(1).anzahl));
    EXPECT_TRUE(Leer(o.ArbeitsBins(3).anzahl));
    EXPECT_FALSE(Leer(o.ArbeitsBins(0).anzahl));
    EXPECT_FALSE(Leer(o.ArbeitsBins(2).anzahl));
    o.PasseAn();
    EXPECT_NEAR(o.VerschiebungX(), -1.0, 0.1);
    double x = 0, y = 0;
    o.BerechneAbstandProPixel(&x, &y);
    EXPECT_NEAR(x, 1.0, 0.2);
    EXPECT_NEAR(y, 0.0, 0.2);
    Ebene bild(64, 64, 3);
    o.BerechneAbstandProPixelMitBild(&bild.m);
    int tausend = 0;
    for (auto v : bild.daten)
        tausend += v == 1000;
    EXPECT_GT(tausend, 0);
    o.LoescheBins();
    o.LoescheBins();
}

TEST(DistanceScanImage, BinIndexUndSchritte)
{
    DistanceScanImage004 o;
    EXPECT_EQ(o.BinIndex(0.0, 100), 100);
    // The values fit 100 + 100 v sqrt(2), so about -0.7071..0.7071 maps to 0..200; -0.9 would give
    // -27 and is held at 0.
    EXPECT_EQ(o.BinIndex(0.707107, 100), 200);
    EXPECT_EQ(o.BinIndex(-0.9, 100), 0);
    // 3 steps for each of the 3 * 2 shots and 2 more: 3 * 6 + 2 = 20.
    EXPECT_EQ(o.AnzahlSchritte(3, 2), 20);
}



// Test access to the pair of planes an estimate compares.
template <class Objekt>
struct MitEbenen : Objekt {
    void Paar(I2Matrix* a, I2Matrix* b)
    {
        // this-> is required: members of a base that depends on a template parameter are not found
        // by their plain name.
        this->SetzeEbenen(a, b);
        this->quellEbene = 0;
        this->zielEbene = 1;
    }
};

template <class T>
class Achsen : public ::testing::Test {};
using AchsenObjekte = ::testing::Types<DistanceScanImage005, DistanceScanImage006>;
TYPED_TEST_SUITE(Achsen, AchsenObjekte);

TYPED_TEST(Achsen, EinGezaehltesPixelJeRichtungReichtBeiMinimumNull)
{
    // One straight pixel with a horizontal gradient of 1500 at (2, 2), one with a vertical one
    // at (3, 8); everything else flat or curved. The later plane moves them by -0.5 and 0.2.
    Ebene a(7, 12), b(7, 12);
    a(2, 2) = 1500, a(2, 3) = 3000, a(1, 2) = 1500, a(3, 2) = 1500;
    a(3, 8) = 1500, a(4, 8) = 3000, a(3, 7) = 1500, a(3, 9) = 1500;
    b = a;
    // The shift is the change in grey over the gradient: (750 - 1500) / 1500 = -0.5 here and (1800
    // - 1500) / 1500 = 0.2 on the next line.
    b(2, 2) = 750;
    b(3, 8) = 1800;
    for (int minimum : {0, 1}) {
        MitEbenen<TypeParam> o;
        const int ints[7] = {100, 10000, minimum, 80, 0, 1, 0};
        o.SetzeParameter(ints, nullptr);
        o.Paar(&a.m, &b.m);
        try {
            o.BerechneAchsenVerschiebung();
            // Reached only without an exception: one pixel per direction is enough for a minimum
            // of 0 but not of 1, so the count must exceed the minimum, not just equal it.
            EXPECT_EQ(minimum, 0);
            EXPECT_DOUBLE_EQ(o.VerschiebungX(), -0.5);
            EXPECT_DOUBLE_EQ(o.VerschiebungY(), 0.2);
        } catch (int e) {
            EXPECT_EQ(minimum, 1);
            EXPECT_EQ(e, 9);
        }
    }
}

} // namespace piezoscan_distancescanimage
