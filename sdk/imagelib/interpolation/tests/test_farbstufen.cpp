/*
 * Checks how the facade's colour and single-image stages turn a version number and a parameter
 * block into one particular kernel call. Most tests run the stage through the facade, run the
 * expected kernel directly on identical data and require equal planes, then compare the step log.
 * The block must be set before the stage is started. In-place stages need two separately built
 * copies of the input, since the first run overwrites its own.
 */
#include "core/c3i2matrizen.h"
#include "core/bildhilfen.h"
#include "demosaicing/farbentsaettigung.h"
#include "development/cdualoutputcorrection.h"
#include "development/entschmierung.h"
#include "development/rgbdynamikanpassung.h"
#include "development/schachbrettfarbdifferenz.h"
#include "development/trggbbitmapdestitchhv.h"
#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace interpolation_farbstufen {

// SetzeParameter gets bare pointers without a length, so both lists are brought to 20 entries;
// missing ones become zero. Taking the vectors by value leaves the caller's lists unchanged.
void Setze(QuirmInterpolationsInterface1& f, int familie, std::vector<int> ints, std::vector<double> d)
{
    ints.resize(20);
    d.resize(20);
    f.SetzeParameter(familie, ints.data(), d.data());
}

// Three planes of the deterministic mosaic, each shifted so they differ.
Drei Farbig(int rows, int columns)
{
    // A mosaic value of 1000 becomes 1000 in red, 600 in green and 383 in blue, so that exchanged
    // planes show up in a comparison.
    Drei d(rows, columns);
    const Ebene m = Mosaik(rows, columns);
    for (std::size_t i = 0; i < m.daten.size(); ++i) {
        d.r.daten[i] = m.daten[i];
        d.g.daten[i] = static_cast<std::uint16_t>(m.daten[i] / 2 + 100);
        d.b.daten[i] = static_cast<std::uint16_t>(m.daten[i] / 3 + 50);
    }
    return d;
}

// One version together with the direct call it should amount to; direkt gets the region, the
// block's doubles and the planes to change.
struct EntsaettigungFall {
    const char* name;
    int version;
    // The kernel and value arguments the version is expected to run with.
    std::function<void(const CBereich*, const double*, Drei&)> direkt;
};

class Farbentsaettigung : public ::testing::TestWithParam<EntsaettigungFall> {};

TEST_P(Farbentsaettigung, VersionPicksKernelAndArguments)
{
    const EntsaettigungFall& p = GetParam();
    auto f = Neu();
    // The kernels take d[7] before d[5] and d[6]. As d[5] is 0.0 and d[7] is 0.5, passing them in
    // block order would give the kernel other arguments.
    const std::vector<double> d = {10, 10, 10, 0.5, 2.0, 0.0, 2.0, 0.5, 3.0};
    Setze(*f, 12001, {}, d);
    Drei bild = Farbig(16, 20), erwartet = Farbig(16, 20);
    CBereich_Offset b = Bereich(2, 4, 13, 17);
    EXPECT_EQ(f->FuehreFarbentsaettigungAus(p.version, &b, &bild.r.m, &bild.g.m, &bild.b.m), 0);
    p.direkt(&b, d.data(), erwartet);
    // Whole planes are compared, so pixels outside the region must also match what the kernel
    // leaves there.
    EXPECT_TRUE(bild == erwartet);
    // The first two numbers are differences of the corners, 13 - 2 = 11 and 17 - 4 = 13, followed
    // by the offset. They are one less than the 12 rows and 14 columns of the region.
    EXPECT_EQ(Eintraege(*f->protokoll.schritte), (std::vector<std::string>{"0 Start : 11 13 2 4", "1 Ende : 11 13 2 4"}));
}

// Shared by 12004 and the unknown 12099, which makes this kernel the fallback for that number.
void Kern00(const CBereich* b, const double* d, Drei& e)
{
    FarbEntsaettigung00(b, 0x3fff, d[0], d[1], d[2], d[3], d[4], d[7], d[5], d[6], &e.r.m, &e.g.m, &e.b.m);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Farbentsaettigung,
    ::testing::Values(
        EntsaettigungFall{"V12004", 12004, Kern00}, EntsaettigungFall{"V12099", 12099, Kern00},
        EntsaettigungFall{"V12002", 12002,
                          [](const CBereich* b, const double* d, Drei& e) {
                              FarbEntsaettigung02(b, 0x3fff, d[0], d[1], d[2], d[3], d[4], d[7], d[5], d[6], &e.r.m,
                                                  &e.g.m, &e.b.m);
                          }},
        EntsaettigungFall{"V12007OhneMaximum", 12007,
                          [](const CBereich* b, const double* d, Drei& e) {
                              // This version passes 0 where the other kernels receive the maximum
                              // 0x3fff.
                              FarbEntsaettigung07(b, 0, d[0], d[1], d[2], d[3], d[4], d[7], d[5], d[6], &e.r.m, &e.g.m,
                                                  &e.b.m);
                          }},
        EntsaettigungFall{"V12009Helligkeit", 12009, [](const CBereich* b, const double* d, Drei& e) {
                              // The maximum is derived from the block here: 10 * 3.0 = 30. The
                              // values d[0] and d[1] are not passed at all.
                              FarbEntsaettigung09(b, static_cast<int>(d[2] * d[8]), d[2], d[3], d[4], d[7], d[5], d[6],
                                                  &e.r.m, &e.g.m, &e.b.m);
                          }}),
    [](const auto& i) { return std::string(i.param.name); });

struct TiefpassFall {
    const char* name;
    int version;
    // e1 is the filter length, and e2 chooses the kind of filter for the default version.
    std::vector<int> block;  // e0, e1, e2
    int ergebnis;
    enum { Kopie, Gauss, Kasten } art;
};

class RGBTiefpass : public ::testing::TestWithParam<TiefpassFall> {};

TEST_P(RGBTiefpass, LengthAndVersionPickCopyGaussOrBox)
{
    const TiefpassFall& p = GetParam();
    auto f = Neu();
    Setze(*f, 17001, p.block, {});
    Drei ein = Farbig(12, 14), aus(12, 14), erwartet(12, 14);
    EXPECT_EQ(f->FuehreRGBTiefpassAus(p.version, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m),
              p.ergebnis);
    Ebene* quelle[3] = {&ein.r, &ein.g, &ein.b};
    Ebene* ziel[3] = {&erwartet.r, &erwartet.g, &erwartet.b};
    // Builds the expectation plane by plane with the filter the case names, using the same length
    // e1 that the facade reads from block 17001.
    for (int i = 0; i < 3; ++i) {
        if (p.art == TiefpassFall::Kopie)
            ziel[i]->daten = quelle[i]->daten;
        else if (p.art == TiefpassFall::Gauss)
            GaussFilter000().Start(p.block[1], quelle[i]->m, ziel[i]->m);
        else
            KastenFilter000().Start(p.block[1], quelle[i]->m, ziel[i]->m);
    }
    EXPECT_TRUE(aus == erwartet);
    EXPECT_EQ(Eintraege(*f->protokoll.schritte), (std::vector<std::string>{"0 Start : 12 14 0 0", "1 Ende : 12 14 0 0"}));
}

// Length 0 copies the planes and reports 7, even though the output is filled. Version -1 lets e2
// decide, 1 for Gauss and 0 for box, whereas 17099 takes the box although e2 is 1.
INSTANTIATE_TEST_SUITE_P(Faelle, RGBTiefpass,
                         ::testing::Values(TiefpassFall{"LaengeNullKopiert", 17012, {1, 0, 1}, 7, TiefpassFall::Kopie},
                                           TiefpassFall{"VorgabeGauss", -1, {1, 3, 1}, 0, TiefpassFall::Gauss},
                                           TiefpassFall{"VorgabeKasten", -1, {1, 2, 0}, 0, TiefpassFall::Kasten},
                                           TiefpassFall{"AndereKasten", 17099, {1, 2, 1}, 0, TiefpassFall::Kasten}),
                         [](const auto& i) { return std::string(i.param.name); });

// Step 0 leaves the outputs untouched and step 1 copies them, yet both answer 7; the code alone
// does not tell a caller which of the two happened. Step 2 is the first that really subsamples and
// returns 0.
TEST(RGBUnterabtastung, StepBelowTwoCopiesOrLeavesAndAnswersSeven)
{
    auto f = Neu();
    Drei ein = Farbig(8, 10);
    for (int schritt : {0, 1, 2}) {
        Setze(*f, 17001, {schritt, 1, 1}, {});
        // Step 2 halves 8 x 10 to 4 x 5, while the other steps need outputs of full size. The fill
        // value 9 reveals planes that were not written.
        Drei aus(schritt == 2 ? 4 : 8, schritt == 2 ? 5 : 10, 9);
        const int r = f->FuehreRGBUnterabtastungAus(0, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m);
        EXPECT_EQ(r, schritt == 2 ? 0 : 7) << schritt;
        if (schritt == 0) {
            EXPECT_TRUE(aus == Drei(8, 10, 9));
        } else if (schritt == 1) {
            EXPECT_TRUE(aus == ein);
        } else {
            // Output (3, 4) equals input (6, 8): subsampling picks the pixel at step times the
            // index and does not average its neighbours.
            EXPECT_EQ(aus.g.at(3, 4), ein.g.at(6, 8));
            EXPECT_EQ(aus.b.at(1, 2), ein.b.at(2, 4));
        }
    }
}

TEST(RGBDynamik, SwitchingKindReplacesTheObjectAndReloadsTheBlock)
{
    auto f = Neu();
    Drei bild = Farbig(8, 8);
    // Marks a foreign block as changed. The stage must clear the mark of its own block 14001 and
    // leave this one for whoever uses block 1999.
    f->bloecke.Block(1999)->geaendert = true;
    EXPECT_EQ(f->FuehreRGBDynamikAus1(14003, 3000, &bild.r.m, &bild.g.m, &bild.b.m), 0);
    ASSERT_NE(dynamic_cast<RGBDynamikanpassung001*>(f->rgbDynamik.objekt.get()), nullptr);
    EXPECT_TRUE(f->bloecke.Block(1999)->geaendert);
    EXPECT_FALSE(f->bloecke.Block(14001)->geaendert);
    // These values go straight into the object, past the block. If the switch to 14002 kept the
    // object or copied its values, 0.9 would come back below instead of the block's 0.125.
    const double fremd[5] = {0.9, 0.1, 0.3, 0.3, 0.4};
    f->rgbDynamik.objekt->SetzeParameter(fremd);
    int wert = 1000;
    EXPECT_EQ(f->FuehreRGBDynamikAus(14002, &wert, &bild.r.m, &bild.g.m, &bild.b.m), 0);
    ASSERT_EQ(dynamic_cast<RGBDynamikanpassung001*>(f->rgbDynamik.objekt.get()), nullptr);
    EXPECT_EQ(f->rgbDynamik.art, 14002);
    double reals[5] = {};
    f->rgbDynamik.objekt->HoleParameter(reals);
    EXPECT_DOUBLE_EQ(reals[0], 0.125);
    EXPECT_DOUBLE_EQ(reals[4], 0.1145);
    // The value is passed by pointer and rewritten by the run: 1000 * 0.125 = 125.
    EXPECT_EQ(wert, 125);
}

struct AbtastungFall {
    const char* name;
    int version, phase;
    int ebenen[3];   // phase of each output; -1: mean of the planes named in `mittel`
    // Read just when an entry of ebenen is -1; the other cases leave it at zero.
    int mittel[2];
};

class RGBAbtastung : public ::testing::TestWithParam<AbtastungFall> {};

TEST_P(RGBAbtastung, VersionPicksThePlanes)
{
    const AbtastungFall& p = GetParam();
    auto f = Neu();
    const Ebene mosaik = Mosaik(12, 16);
    Drei aus(6, 8);
    // The facade takes a non-const pointer, but the mosaic is declared const, so this stage must
    // do no more than read it.
    EXPECT_EQ(f->FuehreRGBAbtastungAus(p.version, p.phase, const_cast<I2Matrix*>(&mosaik.m), &aus.r.m, &aus.g.m,
                                       &aus.b.m),
              0);
    const Ebene* ist[3] = {&aus.r, &aus.g, &aus.b};
    for (int i = 0; i < 3; ++i) {
        Ebene erwartet(6, 8);
        if (p.ebenen[i] >= 0) {
            // One phase of the mosaic takes every second pixel in both directions, which turns 12
            // x 16 into the 6 x 8 of the outputs.
            HoleBayerEbene(p.ebenen[i], mosaik.m, erwartet.m);
        } else {
            Ebene a(6, 8);
            HoleBayerEbene(p.mittel[0], mosaik.m, a.m);
            HoleBayerEbene(p.mittel[1], mosaik.m, erwartet.m);
            // The mean is written into the second argument, so erwartet holds the result and a is
            // just an input.
            BildMittelung(&a.m, &erwartet.m);
        }
        EXPECT_EQ(ist[i]->daten, erwartet.daten) << i;
    }
    EXPECT_EQ(Eintraege(*f->protokoll.schritte).back(), "1 RGBAbtastung : 12 16 0 0");
}

// 17003 and the unknown 17099 give each output a single phase. 17004 and 17005 fill the middle
// output with the mean of phases 1 and 2; for 17004 at phase 0 the outer outputs then take phases
// 0 and 3.
INSTANTIATE_TEST_SUITE_P(Faelle, RGBAbtastung,
                         ::testing::Values(AbtastungFall{"V17003Phase2", 17003, 2, {2, 0, 1}, {}},
                                           AbtastungFall{"V17099Phase1", 17099, 1, {1, 0, 2}, {}},
                                           AbtastungFall{"V17004Phase0", 17004, 0, {0, -1, 3}, {1, 2}},
                                           AbtastungFall{"V17005Phase3", 17005, 3, {2, -1, 1}, {2, 1}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Schachbrett, Version22002LogsEachPlane)
{
    auto f = Neu();
    Ebene d = Mosaik(8, 12), g = Mosaik(8, 12);
    Drei aus(8, 12), erwartet(8, 12);
    C3I2Matrizen drei;
    // The matrix works on the buffers of aus, so the results can be read there afterwards; aus has
    // to live as long as drei is used with them.
    drei.SetzeDaten(8, 12, aus.r.daten.data(), aus.g.daten.data(), aus.b.daten.data());
    EXPECT_EQ(f->FuehreSchachbrettInterpolationAus(22002, &d.m, &g.m, &drei, 1), 0);
    EXPECT_EQ(Eintraege(*f->protokoll.schritte),
              (std::vector<std::string>{"0 Start : 8 12 0 0", "1 Rot : 8 12 0 0", "2 Blau : 8 12 0 0",
                                        "3 Gruen : 8 12 0 0", "4 SchachbrettFarbDifferenzInterpolation : 8 12 0 0"}));
    // With start phase 1, red is interpolated with 1 and blue with 2, while green is a plain copy
    // of g.
    SchachbrettFarbDifferenzInterpolationEbene(&d.m, &g.m, &erwartet.r.m, 1, 0x3fff);
    SchachbrettFarbDifferenzInterpolationEbene(&d.m, &g.m, &erwartet.b.m, 2, 0x3fff);
    erwartet.g.daten = g.daten;
    EXPECT_TRUE(aus == erwartet);
    Drei anders(8, 12);
    // Points the same matrix at fresh buffers, so that the second run cannot pass on the pixels of
    // the first.
    drei.SetzeDaten(8, 12, anders.r.daten.data(), anders.g.daten.data(), anders.b.daten.data());
    EXPECT_EQ(f->FuehreSchachbrettInterpolationAus(22099, &d.m, &g.m, &drei, 1), 0);
    EXPECT_TRUE(anders == erwartet);
    // The log had five entries after 22002. Two now mean that a run starts with an empty table and
    // that 22099 does not log the single planes.
    EXPECT_EQ(f->protokoll.schritte->count, 2);
}

// The facade call returns a code and works in place; direkt applies the expected kernel in place
// to a second, identical mosaic.
struct StufenFall {
    const char* name;
    std::function<int(QuirmInterpolationsInterface1&, I2Matrix*)> fassade;
    std::function<void(I2Matrix&)> direkt;
};

class EinzelbildStufe : public ::testing::TestWithParam<StufenFall> {};

TEST_P(EinzelbildStufe, VersionRunsItsKernelWithTheBlock)
{
    const StufenFall& p = GetParam();
    auto f = Neu();
    Ebene bild = Mosaik(64, 96), erwartet = Mosaik(64, 96);
    EXPECT_EQ(p.fassade(*f, &bild.m), 0);
    p.direkt(erwartet.m);
    EXPECT_EQ(bild.daten, erwartet.daten);
    EXPECT_EQ(Eintraege(*f->protokoll.schritte), (std::vector<std::string>{"0 Start : 64 96 0 0", "1 Ende : 64 96 0 0"}));
}

// Block 13001 and 16001 as the facade starts: 7; 100, 197.5, 42 and 576, 40, 3; 2.6.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EinzelbildStufe,
    ::testing::Values(
        StufenFall{"Entschmierung13004",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreEntschmierungAus(13004, b); },
                   [](I2Matrix& b) { Entschmierung004(b, 100.0, 197.5, 0x3fff); }},
        StufenFall{"EntschmierungAndere003",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreEntschmierungAus(-1, b); },
                   [](I2Matrix& b) { Entschmierung003(b, 100.0, 197.5, 0x3fff); }},
        StufenFall{"EntschmierungB003",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreEntschmierungBAus(13003, b); },
                   [](I2Matrix& b) { EntschmierungB003(b, 100.0, 197.5, 42.0, 7, 0x3fff); }},
        StufenFall{"EntschmierungC",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreEntschmierungCAus(0, b); },
                   [](I2Matrix& b) { EntschmierungC(b, 100.0, 197.5, 42.0, 7, 0x3fff); }},
        StufenFall{"DualOutputRR01",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreDualOutputKorrekturAus(16004, b); },
                   [](I2Matrix& b) {
                       // Version 16004 must use the block's three integers and its double in this
                       // order. The default version in the next case runs the destitching with
                       // mode 2 instead, whose constructor takes columns before rows.
                       CDualOutputCorrectionRR01 k;
                       k.SetzeParameter({576, 40, 3}, 2.6);
                       k.Start(b);
                   }},
        StufenFall{"KachelnModus2",
                   [](QuirmInterpolationsInterface1& f, I2Matrix* b) { return f.FuehreDualOutputKorrekturAus(-1, b); },
                   [](I2Matrix& b) { TRGGBBitmapDestitchHV(b.columns, b.rows, b.pixels, 2).Execute(); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(FarbGlaettung, WritesNoEntriesAndCountsTheObjectsSteps)
{
    auto f = Neu();
    // A single older entry shows both things at once: a count of 1 after the run means that the
    // stage neither cleared the table nor added to it, unlike the other stages here.
    f->protokoll.schritte->AddEntry(3, "vorher");
    Drei ein = Farbig(16, 16), aus(16, 16);
    EXPECT_EQ(f->FuehreFarbGlaettungAus(9003, &ein.r.m, &ein.g.m, &ein.b.m, &aus.r.m, &aus.g.m, &aus.b.m), 0);
    EXPECT_EQ(f->protokoll.monitor.total, f->farbGlaettung002.AnzahlSchritte());
    EXPECT_EQ(f->protokoll.schritte->count, 1);
    // Guards against a run that merely reports success, as the output must differ from freshly
    // created planes.
    EXPECT_FALSE(aus == Drei(16, 16));
    Drei klein(8, 8);
    // Outputs of 8 x 8 do not fit inputs of 16 x 16, and the mismatch is answered with code 8.
    EXPECT_EQ(f->FuehreFarbGlaettungAus(9002, &ein.r.m, &ein.g.m, &ein.b.m, &klein.r.m, &klein.g.m, &klein.b.m), 8);
}

} // namespace
