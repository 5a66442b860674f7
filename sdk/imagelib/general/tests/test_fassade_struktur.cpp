// Wavelets, Hough transform and curvature smoothing through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"
#include "general/ckrmgltfilter002.h"
#include "general/ckrmgltfilter006.h"
#include "general/zeichnen.h"

#include "filters/bilddwt01.h"
#include "filters/ckrmgltfilter000.h"
#include "filters/houghtransformation000.h"
#include "filters/maximaliste.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace general_fassade_struktur
{

// Makes the two helper objects reachable, so the tests can check which parameters arrived in them.
struct OffeneFassade : BildAlgorithmenInterface1
{
    using BildAlgorithmenInterface1::hough;
    using BildAlgorithmenInterface1::wavelet;
};

TEST(FassadeWavelets, BlockSelectsHaarAndTheNegativePart)
{
    OffeneFassade fassade;
    TestBild ein(8, 16), aus(8, 16), erwartet(8, 16);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 3); });
    // The first value is the wavelet type, the second the mode, as the checks on the object
    // confirm. The block has no floating-point values, hence the nullptr on the next line.
    const int prm[2] = {1, 2};
    fassade.SetzePrm(1000, prm, nullptr);
    // The 77 has no effect on the result, which still equals that of the plain operation below.
    // The call also creates the wavelet object, so the pointer may be used only from here on.
    EXPECT_EQ(fassade.ZeilenWaveletKoeffizientenEinzeln(&ein.bild, &aus.bild, 77), 0);
    ASSERT_NE(fassade.wavelet, nullptr);
    EXPECT_EQ(fassade.wavelet->Typ(), 1);
    EXPECT_EQ(fassade.wavelet->Modus(), 2);
    // The reference object gets its parameters directly, without the facade. Equal output
    // therefore shows that the facade passes on both the block and the images unchanged.
    BildDWT01 eigenes;
    eigenes.SetzeParameter(prm);
    eigenes.ZeilenKoeffizienten(ein, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    using Slot = int (BildAlgorithmenInterface1::*)(const I2Matrix*, I2Matrix*, int);
    using Op = int (BildDWT01::*)(const I2Matrix&, I2Matrix&);
    // No parameters are set again for these slots, so they also show that type and mode stay in
    // force from one call to the next.
    const std::vector<std::pair<Slot, Op>> faelle = {
        {&BildAlgorithmenInterface1::WaveletKoeffizienten, &BildDWT01::Koeffizienten2D},
        {&BildAlgorithmenInterface1::WaveletHinUndRueck, &BildDWT01::Rekonstruktion2D},
        {&BildAlgorithmenInterface1::ZeilenWaveletKoeffizienten, &BildDWT01::ZeilenKoeffizientenGesamt},
        {&BildAlgorithmenInterface1::ZeilenWaveletHinUndRueck, &BildDWT01::ZeilenRekonstruktion}};
    for (std::size_t i = 0; i < faelle.size(); ++i)
    {
        EXPECT_EQ((fassade.*faelle[i].first)(&ein.bild, &aus.bild, 0), 0) << i;
        (eigenes.*faelle[i].second)(ein, erwartet);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << i;
    }
    // One column short: the call answers 1 and the 4s stay.
    TestBild falsch(8, 15, 4);
    EXPECT_EQ(fassade.WaveletKoeffizienten(&ein.bild, &falsch.bild, 0), 1);
    EXPECT_EQ(falsch.Werte(), TestBild(8, 15, 4).Werte());
}

TEST(FassadeHough, KindsAndAngleCountFollowTheBlock)
{
    OffeneFassade fassade;
    TestBild ein(16, 16);
    // A bright diagonal of 500 over a background of 0 to 6, values that fall on both sides of the
    // 3 given to every run. The kinds therefore have different pixels and weights to work on.
    ein.Fuelle([](int r, int c) { return r == c ? 500 : (r * c) % 7; });
    const int groesse[2] = {16, 16};
    int raum[2] = {};
    // The first size is the angle count from the block, 256 by default. The second follows from
    // the image diagonal: sqrt(16^2 + 16^2) = 22.6, truncated to 22, plus 2 gives 24. The output
    // image must have exactly this size.
    fassade.HoughRaumGroesse(groesse, raum);
    ASSERT_EQ(raum[0], 256);
    ASSERT_EQ(raum[1], 24);
    HoughTransformation000 eigenes;
    const int standard[2] = {256, 16};
    eigenes.SetzeParameter(standard);
    using Op = int (HoughTransformation000::*)(int, const I2Matrix&, I2Matrix&);
    // 1 and 2 select the weighted forms; 0 and the unknown kind 7 both end in the binary one, so
    // an unexpected number is not an error.
    const std::vector<std::pair<int, Op>> faelle = {{1, &HoughTransformation000::StartGewichtet},
                                                    {2, &HoughTransformation000::StartGewichtetVerteilt},
                                                    {0, &HoughTransformation000::StartBinaer},
                                                    {7, &HoughTransformation000::StartBinaer}};
    for (auto [art, op] : faelle)
    {
        TestBild aus(256, 24), erwartet(256, 24);
        EXPECT_EQ(fassade.HoughTransformation(3, &ein.bild, &aus.bild, art), 0) << art;
        (eigenes.*op)(3, ein, erwartet);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << art;
    }
    // The Hough object already exists at this point, so this checks that a later change of the
    // block still reaches it. The output shrinks to 128 rows with it, while the 24 columns depend
    // only on the image size.
    const int weniger[2] = {128, 16};
    fassade.SetzePrm(2000, weniger, nullptr);
    TestBild aus(128, 24);
    EXPECT_EQ(fassade.HoughTransformation(3, &ein.bild, &aus.bild, 1), 0);
    int prm[2] = {};
    fassade.hough->HoleParameter(prm);
    EXPECT_EQ(prm[0], 128);
}

TEST(FassadeHough, LinesOfAResultListAreDrawnWithTheBlocksAngles)
{
    BildAlgorithmenInterface1 fassade;
    // The first number of an entry is the angle index, out of 256, and the second the distance
    // index, out of 38. The list below only points at this array, which has to live until the
    // lines are drawn.
    MaximumEintrag eintraege[2] = {{0, 12, 900}, {64, 20, 800}};
    MaximaListe liste;
    liste.kapazitaet = 2;
    liste.anzahl = 2;
    liste.eintraege = eintraege;
    TestBild bild(20, 30, 5), erwartet(20, 30, 5);
    EXPECT_EQ(fassade.HoughGeradenZeichnen(1000, 0x100, 1.0, &bild.bild, &liste, 0), 0);
    // R = trunc(sqrt(20^2 + 30^2)) = 36 -> 38; the XOR flag's low byte is 0.
    Geradenschar(liste, 1000, false, 1.0, 256, 38, erwartet);
    EXPECT_EQ(bild.Werte(), erwartet.Werte());
    // Guards against agreement by accident: if neither side drew a line, the comparison above
    // would pass as well.
    EXPECT_NE(bild.Werte(), TestBild(20, 30, 5).Werte());
}

TEST(FassadeKruemmung, SlotsBuildTheirFiltersAndKeepConstantImages)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 14);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 5); });
    using Lauf = std::function<int(I2Matrix*)>;
    // Runs a facade slot and a directly built filter on the same input and compares the outputs.
    // The filter gets a copy through a non-const pointer, so ein stays intact for the following
    // cases whatever Start does with its input.
    auto vergleiche = [&](const char* name, Lauf slot, CKrmGltFilter000& filter) {
        TestBild aus(12, 14), erwartet(12, 14), kopie(ein);
        EXPECT_EQ(slot(&aus.bild), 0) << name;
        filter.Start(&kopie.bild, &erwartet.bild);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << name;
    };
    // Serves types 0 and 9 alike: a type without a filter of its own falls back to this one.
    CKrmGltFilter002 f002;
    vergleiche("type 0", [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&ein.bild, a, 0); }, f002);
    vergleiche("type 9", [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&ein.bild, a, 9); }, f002);
    CKrmGltFilter005 f005;
    vergleiche("type 3", [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&ein.bild, a, 3); }, f005);
    // Kind 1 leads to this filter and kind 0 to CKrmGltFilter006. The 40 must reach the
    // constructor unchanged, or the outputs would differ.
    CKrmGltFilter008 f008(40);
    vergleiche("kind 1", [&](I2Matrix* a) { return fassade.KruemmungsGlaettungRegularisiert(40, &ein.bild, a, 1); },
               f008);
    CKrmGltFilter006 f006(40);
    vergleiche("kind 0", [&](I2Matrix* a) { return fassade.KruemmungsGlaettungRegularisiert(40, &ein.bild, a, 0); },
               f006);
    CKrmGltFilter001 f001;
    vergleiche("slot 151", [&](I2Matrix* a) { return fassade.KruemmungsGlaettung1(&ein.bild, a, 1); }, f001);

    // In a constant image every difference is 0, so the usual curvature quotient turns into 0 / 0.
    // Each slot has to return the value 1234 exactly, borders included, and not an artefact of
    // that division.
    TestBild konstant(9, 9, 1234);
    // Goes through types 0 to 4 and the kinds 1 and 2, including choices that were not compared
    // with a filter above.
    const std::vector<Lauf> alle = {
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettung(&konstant.bild, a, 0); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettung1(&konstant.bild, a, 0); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungRegularisiert(3, &konstant.bild, a, 1); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungRegularisiert(3, &konstant.bild, a, 2); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&konstant.bild, a, 0); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&konstant.bild, a, 1); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&konstant.bild, a, 2); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&konstant.bild, a, 3); },
        [&](I2Matrix* a) { return fassade.KruemmungsGlaettungNachTyp(&konstant.bild, a, 4); }};
    for (std::size_t i = 0; i < alle.size(); ++i)
    {
        TestBild aus(9, 9);
        EXPECT_EQ(alle[i](&aus.bild), 0) << i;
        EXPECT_EQ(aus.Werte(), konstant.Werte()) << i;
    }
}

} // namespace
