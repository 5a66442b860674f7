// Displacement of generated grey shots through the piezo-scan facade and its displacement objects.
#include "piezoscan/distancescanimage003.h"
#include "piezoscan/distancescanimage005.h"
#include "piezoscan/quirmpiezoscankalibrierungsinterface1.h"
#include "scanszene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace piezoscan_scanverschiebung {

using scan::Aufnahme;
using scan::Ebene;

// Measures how generated grey shots are displaced against each other and checks the results
// against the offsets they were made with. Fassade supplies a configured facade, and each test
// runs once per version number. MesseScanVerschiebung compares two shots, while
// KorrigiereScanPositionen chains such measurements over a row-major scan into positions relative
// to shot 0. The measuring region usually leaves 4 pixels free on each side, so 112 pixels give
// 104 x 104.
constexpr int kGroesse = 112;

// The member f is created before the constructor body runs, so SetzeParameter already has an
// object to work on. The parameters must be set before the first measurement, which is why each
// test starts with a Fassade.
struct Fassade {
    std::unique_ptr<QuirmPiezoScanKalibrierungsInterface1> f{ErzeugeQuirmPiezoScanKalibrierungsInterface1(nullptr)};
    Fassade()
    {
        // Fewer edge pixels than the default: the shots are small.
        int ints[7] = {100, 1500, 0, 80, 0, 1, 0};
        double doubles[4] = {0.0, 255.0, 0.0, 255.0};
        f->SetzeParameter(11001, ints, doubles);
    }
};

class Verschiebung : public ::testing::TestWithParam<int> {};

TEST_P(Verschiebung, GleicheAufnahmenLiegenAufeinander)
{
    Fassade fa;
    const Ebene a = Aufnahme(kGroesse, kGroesse, 0, 0);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    // Starting at 9 proves that the call really writes the zeros.
    double x = 9, y = 9;
    ASSERT_EQ(fa.f->MesseScanVerschiebung(GetParam(), &b, &a.m, &a.m, &x, &y), 0);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, 0.0, 1e-9);
}

TEST_P(Verschiebung, FlacheAufnahmeGibtNeun)
{
    Fassade fa;
    // A plane of one grey value has no edges to measure, which the call reports with return code 9
    // instead of a displacement.
    const Ebene a(kGroesse, kGroesse, 5000);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    double x = 0, y = 0;
    EXPECT_EQ(fa.f->MesseScanVerschiebung(GetParam(), &b, &a.m, &a.m, &x, &y), 9);
}

TEST_P(Verschiebung, UmEinPixelNachRechtsGibtMinusEins)
{
    Fassade fa;
    const Ebene a = Aufnahme(kGroesse, kGroesse, 0, 0);
    // The copy supplies column 0, which the shift doesn't fill; it lies outside the region, which
    // begins at 4. Reading from a rather than c keeps the source unshifted.
    Ebene c = a;
    for (int r = 0; r < kGroesse; ++r)
        for (int s = kGroesse - 1; s > 0; --s)
            c(r, s) = a(r, s - 1);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    double x = 0, y = 0;
    ASSERT_EQ(fa.f->MesseScanVerschiebung(GetParam(), &b, &a.m, &c.m, &x, &y), 0);
    // The sign follows the order of the arguments: content that lies one pixel further right in
    // the second shot gives -1 in x.
    EXPECT_NEAR(x, -1.0, 0.1);
    EXPECT_NEAR(y, 0.0, 0.1);
}

TEST_P(Verschiebung, ScanFolgtDenVersaetzen)
{
    // 3 x 2 shots at known sub-pixel offsets: positions relative to shot 0 follow them.
    Fassade fa;
    // The offsets scatter by up to 0.1 around a nominal grid of 0.5, so returning the nominal
    // positions unchanged would not describe the shots.
    const double ox[6] = {0.0, 0.45, 0.9, 0.1, 0.5, 1.0};
    const double oy[6] = {0.0, 0.05, -0.05, 0.5, 0.55, 0.45};
    std::vector<Ebene> shots;
    std::vector<I2Matrix> bilder;
    for (int k = 0; k < 6; ++k)
        shots.push_back(Aufnahme(kGroesse, kGroesse, ox[k], oy[k]));
    // The matrices are collected in a second loop, after shots has stopped growing, because growth
    // relocates its elements.
    for (auto& s : shots)
        bilder.push_back(s.m);
    std::vector<ScanPosition> ein(6), aus(6);
    for (int k = 0; k < 6; ++k) {
        // Commands such as 100.4 and 120.4 carry a fraction, so the later check for whole numbers
        // shows that rounding took place.
        ein[k].StellwertX = 100.4 + 20 * (k % 3);
        ein[k].StellwertY = 100.4 + 20 * (k / 3);
        ein[k].PositionX = 0.5 * (k % 3);
        ein[k].PositionY = 0.5 * (k / 3);
    }
    // The call overwrites the commands in ein, so the originals are kept for comparison with aus.
    const auto befehle = ein;
    double mittel[6] = {};
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    ASSERT_EQ(fa.f->KorrigiereScanPositionen(GetParam(), &b, 3, 2, bilder.data(), ein.data(), aus.data(), mittel), 0);
    for (int k = 0; k < 6; ++k) {
        // Differences to shot 0 are compared, so the tolerance of 0.1 applies to the whole chain
        // of measurements leading to shot k.
        EXPECT_NEAR(aus[k].PositionX - aus[0].PositionX, ox[k] - ox[0], 0.1) << k;
        EXPECT_NEAR(aus[k].PositionY - aus[0].PositionY, oy[k] - oy[0], 0.1) << k;
        // The output table keeps the commands; the input table holds corrected whole commands.
        EXPECT_EQ(aus[k].StellwertX, befehle[k].StellwertX);
        EXPECT_EQ(ein[k].StellwertX, std::trunc(ein[k].StellwertX));
        EXPECT_GE(ein[k].StellwertX, 0.0);
        EXPECT_LE(ein[k].StellwertX, 255.0);
        EXPECT_GT(mittel[k], 6000.0);
        EXPECT_LT(mittel[k], 8000.0);
    }
    EXPECT_EQ(aus[0].PositionX, 0.0);
}

TEST_P(Verschiebung, ZeilenanfangGegenZeilenanfangDarueber)
{
    // Shot 2 lies too far from shot 1 to be measured well; the pairs (0,3), (3,4), (4,5) do not
    // go through it, so shots 3 to 5 land where they are.
    Fassade fa;
    // Shot 2 lies 3 pixels from shot 1. If shot 3 were measured against shot 2, that error would
    // carry on into shots 3 to 5.
    const double ox[6] = {0.0, 0.4, 3.4, 0.1, 0.5, 0.9};
    const double oy[6] = {0.0, 0.0, 0.0, 0.5, 0.5, 0.5};
    std::vector<Ebene> shots;
    std::vector<I2Matrix> bilder;
    for (int k = 0; k < 6; ++k)
        shots.push_back(Aufnahme(kGroesse, kGroesse, ox[k], oy[k]));
    for (auto& s : shots)
        bilder.push_back(s.m);
    std::vector<ScanPosition> ein(6), aus(6);
    double mittel[6] = {};
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    ASSERT_EQ(fa.f->KorrigiereScanPositionen(GetParam(), &b, 3, 2, bilder.data(), ein.data(), aus.data(), mittel), 0);
    // Confirms that shot 2 really was placed wrongly; without this the good results below would
    // prove nothing about the chain.
    EXPECT_GT(std::abs(aus[2].PositionX - ox[2]), 0.3);
    for (int k = 3; k < 6; ++k) {
        EXPECT_NEAR(aus[k].PositionX, ox[k], 0.1) << k;
        EXPECT_NEAR(aus[k].PositionY, oy[k], 0.1) << k;
    }
}

TEST_P(Verschiebung, EineZeileVergleichtNurLinkeNachbarn)
{
    Fassade fa;
    std::vector<Ebene> shots;
    std::vector<I2Matrix> bilder;
    for (int k = 0; k < 3; ++k)
        shots.push_back(Aufnahme(kGroesse, kGroesse, 0.4 * k, 0));
    for (auto& s : shots)
        bilder.push_back(s.m);
    std::vector<ScanPosition> ein(3), aus(3);
    double mittel[3] = {};
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    // With one row there is no row above, so the chain is 0 to 1 to 2 and the offsets add up to
    // 0.4 and 0.8.
    ASSERT_EQ(fa.f->KorrigiereScanPositionen(GetParam(), &b, 3, 1, bilder.data(), ein.data(), aus.data(), mittel), 0);
    EXPECT_NEAR(aus[1].PositionX, 0.4, 0.1);
    EXPECT_NEAR(aus[2].PositionX, 0.8, 0.1);
    // The count of the monitor must end at exactly 11 for three shots in one row.
    EXPECT_EQ(fa.f->Monitor().done, 3 * 3 + 2);
}

TEST_P(Verschiebung, MarkiereMesspixelZaehltDieMaske)
{
    Fassade fa;
    const Ebene a = Aufnahme(kGroesse, kGroesse, 0, 0);
    const CBereich b = scan::Bereich(4, 4, kGroesse - 5, kGroesse - 5);
    // Both output planes have the size of the region, 112 - 8 = 104 pixels on each side.
    Ebene gruen(kGroesse - 8, kGroesse - 8), maske(kGroesse - 8, kGroesse - 8);
    const int n = fa.f->MarkiereMesspixel(GetParam(), &b, &a.m, &gruen.m, &maske.m);
    int nichtNull = 0;
    // The outermost pixel ring of the mask is left out; the returned count must match the non-zero
    // pixels inside it.
    for (int r = 1; r < maske.m.rows - 1; ++r)
        for (int c = 1; c < maske.m.columns - 1; ++c) {
            const int v = maske(r, c);
            nichtNull += v != 0;
            // Version 11003 marks with two levels, 16383 and 8191, the half being cut by integer
            // division.
            if (GetParam() == 11003) {
                EXPECT_TRUE(v == 0 || v == 0x3fff || v == 0x3fff / 2) << v;
            }
        }
    EXPECT_GT(n, 100);
    EXPECT_EQ(n, nichtNull);
    EXPECT_GT(gruen(50, 50), 0);
}

INSTANTIATE_TEST_SUITE_P(Versionen, Verschiebung, ::testing::Values(11002, 11003, 11004),
                         [](const auto& info) { return "V" + std::to_string(info.param); });

} // namespace
