/*
 * Expands an RGB triple into the terms of each model variant and compares them with values worked
 * out by hand. The model number selects a variant through a factory, and Terme runs it and cuts
 * the buffer to the reported term count, so most checks depend on that count being right. Further
 * tests cover black and zero channels, where ratios could divide by zero, and the agreement of the
 * input forms. The last test follows the growing list of term records through allocation, reads
 * outside its range and resizing.
 */
#include "colour/rgberweiterung.h"

#include "core/dvektor.h"
#include "core/sensor_rgb.h"
#include "core/farbtripel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

namespace colour_rgberweiterung {

std::vector<double> Terme(const RGBErweiterung001& e, double r, double g, double b)
{
    // The buffer has room for the largest variant. The filler -999 makes a term that was counted
    // but not written stand out.
    std::vector<double> t(RGBErweiterung000::kMaxTerme, -999.0);
    EXPECT_EQ(e.Erweitere(r, g, b, t.data()), 1);
    t.resize(static_cast<std::size_t>(e.termAnzahl));
    return t;
}

// Model number -> expected term count; the count shows the variant.
struct Auswahl
{
    int modell;
    int anzahl;
};

TEST(RGBErweiterungTest, EachVariantReportsItsCountAndModelNumbersSelectIt)
{
    // The numbers -1 and 79 lie just outside the table and still have to yield a usable object
    // with three terms.
    const Auswahl tabelle[] = {{0, 3},   {2, 3},   {3, 6},   {8, 9},   {9, 16},  {12, 20}, {15, 6},  {18, 11},
                               {21, 6},  {24, 9},  {27, 12}, {30, 9},  {33, 12}, {35, 12}, {36, 3},  {53, 3},
                               {54, 6},  {57, 6},  {60, 3},  {61, 6},  {62, 9},  {71, 12}, {72, 3},  {76, 3},
                               {77, 6},  {78, 6},  {79, 3},  {-1, 3}};
    for (const Auswahl& a : tabelle) {
        // The factory hands over ownership, so each object is freed at the end of its pass.
        std::unique_ptr<RGBErweiterung001> e(ErzeugeRGBErweiterungFuerModell(a.modell));
        EXPECT_EQ(e->termAnzahl, a.anzahl) << a.modell;
    }
    // Numbers 61, 77 and 78 all report six terms, so the class itself is compared. Dereferencing
    // inside typeid yields the type of the created object, not that of the pointer.
    EXPECT_EQ(typeid(*std::unique_ptr<RGBErweiterung001>(ErzeugeRGBErweiterungFuerModell(60))), typeid(RGBErweiterung002));
    EXPECT_EQ(typeid(*std::unique_ptr<RGBErweiterung001>(ErzeugeRGBErweiterungFuerModell(61))), typeid(RGBErweiterung003));
    EXPECT_EQ(typeid(*std::unique_ptr<RGBErweiterung001>(ErzeugeRGBErweiterungFuerModell(77))), typeid(RGBErweiterung014));
    EXPECT_EQ(typeid(*std::unique_ptr<RGBErweiterung001>(ErzeugeRGBErweiterungFuerModell(78))), typeid(RGBErweiterung015));
    EXPECT_EQ(typeid(*std::unique_ptr<RGBErweiterung001>(ErzeugeRGBErweiterungFuerModell(36))), typeid(RGBErweiterung002));
    RGBErweiterung000 leer;
    EXPECT_EQ(leer.termAnzahl, 3);
    EXPECT_EQ(leer.terme[0] + leer.terme[1] + leer.terme[2], 0.0);
}

TEST(RGBErweiterungTest, BlackGivesZeroRatiosAndConstantOne)
{
    for (int modell = 0; modell <= 78; ++modell) {
        std::unique_ptr<RGBErweiterung001> e(ErzeugeRGBErweiterungFuerModell(modell));
        const std::vector<double> t = Terme(*e, 0.0, 0.0, 0.0);
        // The variants with 20 or 11 terms end in a constant 1, which stays 1 for black. Every
        // other term must be 0, also where its denominator R + G + B is 0.
        const bool mitKonstante = e->termAnzahl == 20 || e->termAnzahl == 11;
        for (std::size_t k = 0; k < t.size(); ++k)
            EXPECT_EQ(t[k], mitKonstante && k + 1 == t.size() ? 1.0 : 0.0) << modell << " term " << k;
    }
}

TEST(RGBErweiterungTest, KnownTermsFromTheTable)
{
    EXPECT_EQ(Terme(RGBErweiterung004(), 5.0, 0.0, 0.0), (std::vector<double>{5, 0, 0, 0, 0, 0, 25, 0, 0}));
    EXPECT_EQ(Terme(RGBErweiterung015(), 256.0, 0.0, 0.0), (std::vector<double>{256, 0, 0, 1, 0, 0}));
    // The sum is 100, so terms 3 to 5 are simply the shares 0.1, 0.2 and 0.7.
    const std::vector<double> t9 = Terme(RGBErweiterung009(), 10.0, 20.0, 70.0);
    const double erwartet[] = {10, 20, 70, 0.1, 0.2, 0.7};
    for (int k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(t9[k], erwartet[k]);
    // R³/s² = (R²/s)(R/s) and R⁴/s³ of the quotient variant.
    const std::vector<double> t13 = Terme(RGBErweiterung013(), 1.0, 2.0, 1.0);
    EXPECT_DOUBLE_EQ(t13[6], 1.0 / 16.0);
    EXPECT_DOUBLE_EQ(t13[10], 16.0 / 64.0);
    // Three different primes give every product its own value, so a swapped pair of terms is
    // noticed: 12 is R²G, 18 is RG² and 50 is RB².
    const std::vector<double> t6 = Terme(RGBErweiterung006(), 2.0, 3.0, 5.0);
    EXPECT_EQ(t6, (std::vector<double>{2, 3, 5, 4, 9, 25, 6, 10, 15, 8, 27, 125, 12, 18, 50, 20, 45, 75, 30, 1}));
}

TEST(RGBErweiterungTest, ZeroChannelKeepsVariant005Finite)
{
    for (const auto& rgb : {std::vector<double>{100, 0, 50}, {0, 80, 20}, {30, 40, 0}, {0, 0, 7}}) {
        const std::vector<double> t = Terme(RGBErweiterung005(), rgb[0], rgb[1], rgb[2]);
        for (double v : t)
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(RGBErweiterungTest, FormsOfInputAgree)
{
    RGBErweiterung010 e;
    double a[50];
    e.ErweitereInt(10, 20, 30, a);
    DVektor v(e.termAnzahl);
    e.ErweitereInDVektor(10, 20, 30, &v);
    e.ErweitereFarbwert(FarbTripel(10, 20, 30));
    // Compared without tolerance: the raw array, the DVektor and the object's own terms must hold
    // identical values.
    for (int k = 0; k < e.termAnzahl; ++k) {
        EXPECT_EQ(a[k], v.elements[k]);
        EXPECT_EQ(a[k], e.terme[k]);
    }
}

TEST(RGBErweiterungVektorTest, GrowsBy250AndReadsFirstOutsideRange)
{
    RGBErweiterungVektor liste(0);
    EXPECT_EQ(liste.allokiert, 0);
    EXPECT_EQ(liste.HoleTermAnzahl(), 3);  // a default record while empty
    double t[6] = {0, 1, 2, 3, 4, 5};
    // One more than the first block of 250, so the last pass forces a second block.
    for (int i = 0; i < 251; ++i) {
        // The first term carries the index, which later shows which record a read returned.
        t[0] = i;
        EXPECT_EQ(liste.Hinzufuegen(6, t), i + 1);
        EXPECT_EQ(liste.allokiert, i < 250 ? 250 : 500);
    }
    // Indices -1 and 251 fall back to record 0, whereas 250 is the last valid one. Its value also
    // shows that the entry added after the growth is stored correctly.
    EXPECT_EQ(liste.HoleElement(-1).terme[0], 0.0);
    EXPECT_EQ(liste.HoleElement(251).terme[0], 0.0);
    EXPECT_EQ(liste.HoleElement(250).terme[0], 250.0);
    EXPECT_EQ(liste.HoleTermAnzahl(), 6);
    EXPECT_EQ(liste.Erzeuge(10), 10);
    EXPECT_EQ(liste.anzahl, 10);
    // A negative size is treated as 0 and empties the list; reading it then gives a default record
    // with three terms.
    EXPECT_EQ(liste.Erzeuge(-3), 0);
    EXPECT_EQ(liste.anzahl, 0);
    EXPECT_EQ(liste.HoleElement(0).termAnzahl, 3);
}

}  // namespace
