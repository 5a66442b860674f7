/*
 * Checks the numbered iterative demosaicing classes against IterativReferenz, which computes the
 * same planes from the same mosaic. A Lauf bundles mosaic, output planes and area; a test
 * configures object and reference alike, runs both, compares the valid inside and then checks the
 * mirrored margin. Other tests call single steps such as PikKorrektur or VerhaeltnisSchaetzung on
 * tiny patches with values worked out by hand. The rest covers borders, step logs, progress, abort
 * and failed memory requests. The simulated memory failure and the abort counter are shared state,
 * so tests reset them around each use.
 */
#include "bayertestbilder.h"
#include "core/arbeitsspeicher.h"
#include "demosaicing/bmfarbinterpolation014.h"
#include "demosaicing/bmfarbinterpolation026.h"
#include "demosaicing/bmfarbinterpolation031.h"
#include "demosaicing/bmfarbinterpolation034.h"
#include "demosaicing/bmfarbinterpolation035.h"
#include "iterativreferenz.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace demosaicing_iterativlinie {

// One run with all it needs. The area spans the whole mosaic, with the last row and column
// included, and carries the Bayer phase. The planes take their size from the mosaic, so a size
// mismatch has to be made on purpose by replacing one.
struct Lauf
{
    TestBild mosaik, e1, e2, e3;
    CBereich_Offset bereich;
    Lauf(const TestBild& m, int phase)
        : mosaik(m), e1(m.matrix.rows, m.matrix.columns), e2(e1), e3(e1),
          bereich(Bereich(0, 0, m.matrix.rows - 1, m.matrix.columns - 1, phase))
    {
    }
    int Start(BMFarbinterpolation000& t) { return t.Start(&bereich, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix); }
    // Index 0, 1, 2 follows the order in which Start receives the planes; green is 1.
    const TestBild& Ebene(int k) const { return k == 0 ? e1 : (k == 1 ? e2 : e3); }
};

// grenze bounds the samples separately from the object's maximum. A bound of 300 with maximum
// 16383 gives a nearly flat picture far below the limit.
TestBild Zufallsmosaik(int zeilen, int spalten, int grenze, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild b(zeilen, spalten);
    for (auto& p : b.pixel)
        p = static_cast<std::uint16_t>(z(grenze));
    return b;
}

// Planes of a run against the reference inside the valid area (the processed area shrunk by `rand`).
void VergleicheMitReferenz(const Lauf& l, IterativReferenz& ref, int rand)
{
    // Same order as Lauf::Ebene, so that plane k of the run meets plane k of the reference.
    const std::vector<int>* soll[3] = {&ref.P1, &ref.G, &ref.P3};
    // All differences are counted but only the first four are printed, which keeps a run that is
    // wrong everywhere readable.
    int abweichungen = 0;
    for (int k = 0; k < 3; ++k)
        for (int y = ref.fr + rand; y < ref.fr + ref.n - rand; ++y)
            for (int x = ref.fc + rand; x < ref.fc + ref.m - rand; ++x)
                if (l.Ebene(k).at(y, x) != (*soll[k])[static_cast<std::size_t>(y) * ref.C + x] && ++abweichungen < 5)
                    ADD_FAILURE() << "plane " << k + 1 << " at " << y << "," << x << ": " << l.Ebene(k).at(y, x)
                                  << " expected " << (*soll[k])[static_cast<std::size_t>(y) * ref.C + x];
    EXPECT_EQ(abweichungen, 0);
}

// The planes outside the valid area [t, t+h) x [t', t'+w) mirror it, the edge repeated once.
void PruefeSpiegelung(const TestBild& e, int oben, int links, int hoehe, int breite)
{
    // Top margin first, over the valid columns: with oben = 11, row 10 must equal row 11, row 9
    // row 12, and row 0 row 21.
    for (int k = 0; k < oben; ++k)
        for (int x = links; x < links + breite; ++x)
            ASSERT_EQ(e.at(oben - 1 - k, x), e.at(oben + k, x));
    // The left margin is compared over all rows, those of the margins included, so the corners
    // must mirror as well.
    for (int y = 0; y < e.matrix.rows; ++y)
        for (int k = 0; k < links; ++k)
            ASSERT_EQ(e.at(y, links - 1 - k), e.at(y, links + k));
    (void)hoehe;
}

// grenze bounds the random samples, maximum is the upper limit given to both object and reference.
struct ZufallsFall
{
    int phase, grenze, maximum;
};

class Linie014Zufall : public ::testing::TestWithParam<ZufallsFall>
{
};

TEST_P(Linie014Zufall, GleichtDerReferenz)
{
    const ZufallsFall f = GetParam();
    // Sparse saturated samples exercise the side choice of the colour step.
    TestBild m = Zufallsmosaik(36, 38, f.grenze, 77u + static_cast<std::uint32_t>(f.phase));
    // With 38 columns a step of 37 goes one row down and one column left: (0,37), (1,36), (2,35).
    // The saturated samples thus run along a diagonal across the valid area.
    for (std::size_t i = 0; i < m.pixel.size(); i += 37)
        m.pixel[i] = static_cast<std::uint16_t>(f.maximum);
    Lauf l(m, f.phase);
    BMFarbinterpolation014 t;
    t.maximum = f.maximum;
    ASSERT_EQ(l.Start(t), 0);
    IterativReferenz ref(m.pixel, 36, 38, f.phase);
    // The reference must get the same upper limit as the object, or saturated samples would be
    // treated differently on the two sides.
    ref.hi = f.maximum;
    ref.lauf014();
    // The valid area begins 11 samples inside the processed one, one less than the total border of
    // 12 that the class reports.
    VergleicheMitReferenz(l, ref, 11);
    for (int k = 0; k < 3; ++k)
        PruefeSpiegelung(l.Ebene(k), ref.fr + 11, ref.fc + 11, ref.n - 22, ref.m - 22);
}

// Each phase is paired with another range: 12-bit, 14-bit, a nearly flat 14-bit case and full
// 16-bit.
INSTANTIATE_TEST_SUITE_P(Phasen, Linie014Zufall,
                         ::testing::Values(ZufallsFall{0, 4096, 4095}, ZufallsFall{1, 16384, 16383},
                                           ZufallsFall{2, 300, 16383}, ZufallsFall{3, 65536, 65535}),
                         [](const auto& info) {
                             return "Phase" + std::to_string(info.param.phase) + "Max" + std::to_string(info.param.maximum);
                         });

TEST(Linie014, GleichfoermigBleibtGleichfoermig)
{
    for (int phase = 0; phase < 4; ++phase) {
        Lauf l(KonstanteFarbe(36, 36, phase, 700, 700, 700), phase);
        BMFarbinterpolation014 t;
        ASSERT_EQ(l.Start(t), 0);
        // The whole planes are compared here, margins included, since mirroring a uniform inside
        // gives the same value.
        for (int k = 0; k < 3; ++k)
            for (std::uint16_t p : l.Ebene(k).pixel)
                ASSERT_EQ(p, 700) << "phase " << phase << " plane " << k + 1;
    }
}

TEST(Linie014, GruenAmMinimumAngehobenUeberMaximumKopiert)
{
    TestBild m = KonstanteFarbe(36, 36, 0, 800, 800, 800);
    m.at(14, 15) = 0;    // green site, raised to the minimum
    m.at(16, 17) = 5000; // green site above the maximum, copied
    Lauf l(m, 0);
    BMFarbinterpolation014 t;
    // Only the maximum is set. The minimum keeps its default, which the expected value 1 for the
    // zero sample shows.
    t.maximum = 4095;
    ASSERT_EQ(l.Start(t), 0);
    EXPECT_EQ(l.e2.at(14, 15), 1);
    EXPECT_EQ(l.e2.at(16, 17), 5000);
}

TEST(Linie014, SpitzenKorrekturSchwelle)
{
    // Kernel on a 9x9 patch: centre difference against four same-colour neighbours.
    struct Fall { int mitte; bool korrigiert; };
    // The limit is 2000 beyond all four neighbour differences. 3021 - 1000 = 2021 is 2001 above
    // the largest, 20. The entry -1 stands for sample 0 with green 2011: -2011 is 2001 below the
    // smallest, -10.
    for (const Fall f : {Fall{3021, true}, Fall{3020, false}, Fall{-1, true}}) {
        BMFarbinterpolation014 t;
        // Strides count samples over two rows of the 9 wide patch, so a step of 18 reaches the
        // same colour above and below, and 2 does so within the row.
        t.mosaikSpalten2 = t.ebenenSpalten2 = 18;
        std::vector<std::uint16_t> mos(81, 1000), gr(81, 1000);
        // Neighbour differences 10, -10, 20, 0: the centre needs more than 2000 against each
        // (3020 is exactly 2000 above the largest; 0 against a green of 2011 lies beyond below).
        mos[4 * 9 + 4] = static_cast<std::uint16_t>(f.mitte < 0 ? 0 : f.mitte);
        gr[4 * 9 + 4] = static_cast<std::uint16_t>(f.mitte < 0 ? 2011 : 1000);
        mos[2 * 9 + 4] = 1010;
        mos[4 * 9 + 2] = 990;
        mos[6 * 9 + 4] = 1020;
        t.PikKorrektur(&mos[40], &gr[40]);
        // A corrected green is the sample less the mean neighbour difference, 20 / 4 = 5. For 3021
        // that gives 3016; for sample 0 it gives -5, which is raised to the minimum 1.
        const int erwartet = f.korrigiert ? std::max(1, mos[40] - (0 + 10 - 10 + 20) / 4) : gr[40];
        EXPECT_EQ(gr[40], erwartet) << f.mitte;
    }
}

TEST(Linie014, SchwelleNurGemeldet)
{
    TestBild m = Zufallsmosaik(36, 36, 4096, 5u);
    Lauf l(m, 1);
    BMFarbinterpolation014 t;
    int ints[8] = {0, 0, 500, 0, 0, 0, 0, 0};
    double doubles[4] = {};
    t.SetzeParameter(ints, doubles);
    // Cleared before the read-back, so the 500 checked below can only come from the object.
    ints[2] = 0;
    t.HoleParameter(ints, doubles);
    EXPECT_EQ(ints[2], 500);
    ASSERT_EQ(l.Start(t), 0);
    // Both references start from the same mosaic. ref keeps its built-in threshold, streng gets a
    // lower one.
    IterativReferenz ref(m.pixel, 36, 36, 1), streng(m.pixel, 36, 36, 1);
    ref.lauf014();
    VergleicheMitReferenz(l, ref, 11);
    // The data do hold peaks between 500 and 2000.
    streng.T = 500;
    streng.lauf014();
    // Without this the test would prove little: on data with no peak between the two thresholds
    // the result would be the same whichever one the object used.
    EXPECT_NE(streng.G, ref.G);
}

TEST(Linie014, GesaettigteSeiteFaelltWeg)
{
    BMFarbinterpolation014 t;
    t.maximum = 4095;
    // Target green 1000; minus side d = 200, plus side saturated sample or green.
    const std::uint16_t g[3] = {1000, 1000, 1000};
    struct Fall { std::uint16_t mMinus, gPlus, mPlus; int erwartet; };
    // Two good sides are averaged: (200 + 600) / 2 = 400. A side whose sample or green reaches
    // 4095 drops out, which leaves 200. If both are saturated, both are used again: (3095 + 0) / 2
    // = 1547, so the result is 2547.
    for (const Fall f : {Fall{1200, 1000, 1600, 1000 + 400}, Fall{1200, 1000, 4095, 1200}, Fall{1200, 4095, 1600, 1200},
                         Fall{4095, 4095, 4095, 1000 + (3095 - 0) / 2}}) {
        const std::uint16_t gs[3] = {g[0], g[1], f.gPlus};
        const std::uint16_t ms[3] = {f.mMinus, 0, f.mPlus};
        EXPECT_EQ(t.FarbDifferenzIP(gs + 1, ms + 1, 1, 1), f.erwartet) << f.mMinus << " " << f.gPlus << " " << f.mPlus;
    }
    // The final clamp is [0, 16383], not the object's range.
    const std::uint16_t gs[3] = {0, 100, 0}, ms[3] = {0, 0, 0};
    EXPECT_EQ(t.FarbDifferenzIP(gs + 1, ms + 1, 1, 1), 100);
    const std::uint16_t gt[3] = {3000, 100, 3000}, mt[3] = {0, 0, 0};
    // Both sides give -3000, so 100 - 3000 = -2900 is cut to 0, and not to the object's minimum.
    EXPECT_EQ(t.FarbDifferenzIP(gt + 1, mt + 1, 1, 1), 0);
}

TEST(Linie014, RandbreiteOhneProtokollUndFortschritt)
{
    // Static, so the lambda needs no capture and can be passed as a plain function pointer. Its
    // comma expression counts the call and returns 0.
    static int aufrufe = 0;
    BMFarbinterpolation014 t;
    EXPECT_EQ(t.GesamtRandbreite(), 12);
    t.SetzeFortschrittsFunktion([](int, int, int) { return ++aufrufe, 0; });
    // At 40 x 40 the five shrinking areas add up to 1296 + 1024 + 784 + 576 + 400 = 4080. Integer
    // division by 10000 gives 0, so the expected number of units is 1.
    Lauf l(Zufallsmosaik(40, 40, 4096, 9u), 0);
    // A fresh object counts its units with the base divisors.
    EXPECT_EQ(t.SetzeBilder(&l.bereich, &l.mosaik.matrix), 1 + (36 * 36 + 32 * 32 + 28 * 28 + 24 * 24 + 20 * 20) / 10000);
    ASSERT_EQ(l.Start(t), 0);
    // This class neither calls the progress function nor writes log entries, even with a function
    // set.
    EXPECT_EQ(aufrufe, 0);
    EXPECT_EQ(t.zeitTabelle->count, 0);
}

TEST(Linie014, FehlenderSpeicherUndZuKleineEbenen)
{
    // The run needs two activity planes. Failure 1 hits the first request, failure 2 the second,
    // when the first plane is already held and has to be given back.
    for (int fehler : {1, 2}) {
        Lauf l(Zufallsmosaik(36, 36, 4096, 3u), 0);
        BMFarbinterpolation014 t;
        ArbeitsspeicherFehlschlagAb(fehler);
        EXPECT_EQ(l.Start(t), 2);
        // Reset before the checks, because an ASSERT that leaves the test would otherwise keep the
        // failure active for the following tests.
        ArbeitsspeicherFehlschlagAb(0);
        for (int k = 0; k < 3; ++k)
            for (std::uint16_t p : l.Ebene(k).pixel)
                ASSERT_EQ(p, 0);
        EXPECT_EQ(t.aktivitaetA.pixels, nullptr);
        EXPECT_EQ(t.aktivitaetB.pixels, nullptr);
    }
    Lauf l(Zufallsmosaik(36, 36, 4096, 3u), 0);
    // Two columns too few in the last plane alone. The refusal must come before anything is
    // written, so the first plane is still 0 throughout.
    l.e3 = TestBild(36, 34);
    BMFarbinterpolation014 t;
    EXPECT_EQ(l.Start(t), 1);
    for (std::uint16_t p : l.e1.pixel)
        ASSERT_EQ(p, 0);
}



// gewicht becomes the object's w through the first double of the parameter block, and the
// reference receives the same value as a float.
struct VerhaeltnisFall
{
    const char* name;
    int klasse; // 26 or 30
    int phase, grenze, maximum;
    double gewicht;
};

// The classes all derive from 026, so one pointer type serves every case. A number without a
// branch of its own, such as 33, gives 033.
std::unique_ptr<BMFarbinterpolation026> Verhaeltnisklasse(int klasse)
{
    switch (klasse) {
    case 26: return std::make_unique<BMFarbinterpolation026>();
    case 30: return std::make_unique<BMFarbinterpolation030>();
    case 31: return std::make_unique<BMFarbinterpolation031>();
    case 34: return std::make_unique<BMFarbinterpolation034>();
    case 35: return std::make_unique<BMFarbinterpolation035>();
    default: return std::make_unique<BMFarbinterpolation033>();
    }
}

class VerhaeltnisLinie : public ::testing::TestWithParam<VerhaeltnisFall>
{
};

TEST_P(VerhaeltnisLinie, GleichtDerReferenz)
{
    const VerhaeltnisFall f = GetParam();
    TestBild m = Zufallsmosaik(56, 54, f.grenze, 31u + static_cast<std::uint32_t>(f.phase));
    // Zeros become divisors in the ratio steps, so they reach the branches for an unusable guide.
    // The step of 53 on 54 columns spreads them along a diagonal.
    for (std::size_t i = 0; i < m.pixel.size(); i += 53)
        m.pixel[i] = 0; // zero guides and greens
    Lauf l(m, f.phase);
    std::unique_ptr<BMFarbinterpolation026> t = Verhaeltnisklasse(f.klasse);
    t->maximum = f.maximum;
    // SetzeParameter takes the whole block, so slots 2 and 3 have to be filled along with the
    // weight.
    int ints[8] = {0, 0, 2000, 100, 0, 0, 0, 0};
    double doubles[4] = {f.gewicht};
    t->SetzeParameter(ints, doubles);
    ASSERT_EQ(l.Start(*t), 0);
    IterativReferenz ref(m.pixel, 56, 54, f.phase);
    ref.hi = f.maximum;
    ref.w = static_cast<float>(f.gewicht);
    // The switches build on each other: v030 applies to every class but 26, selektiv to 31 and 33,
    // the two ratio switches to 34 and 35, and differenz035 to 35 alone. A new class number needs
    // its own place in these conditions.
    ref.v030 = f.klasse != 26;
    ref.selektiv = f.klasse == 31 || f.klasse == 33;
    ref.gerade034 = ref.verhaeltnisInit = f.klasse == 34 || f.klasse == 35;
    ref.differenz035 = f.klasse == 35;
    // 031 has a sequence of its own in the reference. The others share lauf026, with its argument
    // true from 33 upwards.
    if (f.klasse == 31)
        ref.lauf031();
    else
        ref.lauf026(f.klasse >= 33);
    // Taken from the object because the classes differ: 031 reports 16, which gives 15 here, the
    // others 18, which gives 17.
    const int rand = t->GesamtRandbreite() - 1;
    VergleicheMitReferenz(l, ref, rand);
    for (int k = 0; k < 3; ++k)
        PruefeSpiegelung(l.Ebene(k), ref.fr + rand, ref.fc + rand, ref.n - 2 * rand, ref.m - 2 * rand);
}

// Weight 0 in one case replaces the old value fully by the estimate. The flat cases keep samples
// below 300 or 400 under a maximum of 16383, and the 16-bit ones use the full range.
INSTANTIATE_TEST_SUITE_P(
    Faelle, VerhaeltnisLinie,
    ::testing::Values(VerhaeltnisFall{"V026Phase0", 26, 0, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V026Phase3Gewicht0", 26, 3, 16384, 16383, 0.0},
                      VerhaeltnisFall{"V030Phase1", 30, 1, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V030Phase2SechzehnBit", 30, 2, 65536, 65535, 0.5},
                      VerhaeltnisFall{"V031Phase0", 31, 0, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V031Phase3Flach", 31, 3, 400, 16383, 0.8},
                      VerhaeltnisFall{"V031SechzehnBit", 31, 1, 65536, 65535, 0.8},
                      VerhaeltnisFall{"V033Phase2", 33, 2, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V033Phase1Flach", 33, 1, 300, 16383, 0.8},
                      VerhaeltnisFall{"V033SechzehnBit", 33, 0, 65536, 65535, 0.3},
                      VerhaeltnisFall{"V034Phase0", 34, 0, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V034Phase3Flach", 34, 3, 300, 16383, 0.8},
                      VerhaeltnisFall{"V034SechzehnBit", 34, 1, 65536, 65535, 0.8},
                      VerhaeltnisFall{"V035Phase2", 35, 2, 4096, 4095, 0.8},
                      VerhaeltnisFall{"V035Phase0Flach", 35, 0, 300, 16383, 0.8},
                      VerhaeltnisFall{"V035SechzehnBit", 35, 3, 65536, 65535, 0.8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Linie026, GleichfoermigUndGewichtEins)
{
    for (int klasse : {26, 30, 31, 33, 34, 35})
        for (int phase = 0; phase < 4; ++phase) {
            Lauf l(KonstanteFarbe(54, 54, phase, 900, 900, 900), phase);
            std::unique_ptr<BMFarbinterpolation026> t = Verhaeltnisklasse(klasse);
            ASSERT_EQ(l.Start(*t), 0);
            for (int k = 0; k < 3; ++k)
                for (std::uint16_t p : l.Ebene(k).pixel)
                    ASSERT_EQ(p, 900) << klasse << " phase " << phase;
        }
    // w = 1 keeps the current value, w = 0 takes the estimate.
    BMFarbinterpolation026 t;
    // Two rows of the 5 x 5 patch make a stride of 10. Around centre 12 the same-colour neighbours
    // are therefore 10 and 14 in the row, 2 and 22 in the column.
    t.ebenenSpalten2 = t.mosaikSpalten2 = 10;
    std::vector<std::uint16_t> gr(25, 1000), mos(25, 500);
    mos[12 + 2] = 600;             // row estimate about 917
    // Each neighbour gives (1000 - 250) / 250 = 3, so the column estimate is 500 * 4 = 2000. That
    // is 1000 away from the current green, the row estimate only about 83, so the row wins.
    mos[12 + 10] = mos[2] = 250;   // column estimate 2000, farther off
    t.w = 1.0f;
    EXPECT_EQ(t.PikKorrektur(&mos[12], &gr[12]), 1000);
    t.w = 0.0f;
    // Spelled out: 400/600 and 500/500 average to 0.833, and 500 * 1.833 = 916.7. The conversion
    // to int cuts this to 916 and does not round.
    const float zeile = 500.0f * (1.0f + (400.0f / 600.0f + 500.0f / 500.0f) / 2.0f);
    EXPECT_EQ(t.PikKorrektur(&mos[12], &gr[12]), static_cast<int>(zeile));
    EXPECT_EQ(static_cast<int>(zeile), 916);
}

TEST(Linie026, VerhaeltnisSchaetzungSeiten)
{
    BMFarbinterpolation026 t;
    // Guides of 0 make their side unusable; both 0 return the current value.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(7, 200, 300, 100, 0, 100), 100.0f * (1.0f + (300.0f - 100.0f) / 100.0f));
    // Arguments are the current value, the plane on both sides, the own guide, then the guide on
    // both sides. With the plus guide at 0 only the minus side counts: 100 * (1 + (200 - 100) /
    // 100) = 200.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(7, 200, 300, 100, 100, 0), 200.0f);
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(7, 200, 300, 100, 0, 0), 7.0f);
    // Both sides usable: ratios 1 and 2 average to 1.5, so the estimate is 100 * 2.5 = 250.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(7, 200, 300, 100, 100, 100), 250.0f);
}

TEST(Linie026, ZeittafelUndRandbreite)
{
    BMFarbinterpolation026 t;
    BMFarbinterpolation030 d;
    EXPECT_EQ(t.GesamtRandbreite(), 18);
    EXPECT_EQ(d.GesamtRandbreite(), 18);
    EXPECT_EQ(BMFarbinterpolation031().GesamtRandbreite(), 16);
    EXPECT_EQ(BMFarbinterpolation033().GesamtRandbreite(), 18);
    EXPECT_EQ(BMFarbinterpolation034().GesamtRandbreite(), 18);
    Lauf l(Zufallsmosaik(54, 54, 4096, 2u), 0);
    // Two runs, yet the table checked below holds ten entries with tags 0 to 9: both entries and
    // tags start over with each run.
    for (int lauf = 0; lauf < 2; ++lauf)
        ASSERT_EQ(l.Start(t), 0);
    const char* erwartet[] = {"Start BMI", "Gruen Kruemmungs-IP", "Gruen Richtungswichtung", "Gruen Richtungsmittelung",
                              "Gruen Pik-Iteration", "Gruen Pik-Iteration", "Rot-Blau Initialisierung",
                              "Rot-Blau Pikiteration", "Rot-Blau Pikiteration", " Bildcopy oder Randspiegelung"};
    ASSERT_EQ(t.zeitTabelle->count, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.zeitTabelle->tags[i], i);
        EXPECT_STREQ(t.zeitTabelle->labels[i], erwartet[i]);
    }
}

TEST(Linie030, ZeilenschaetzungInnerhalbDerSchwelleBleibt)
{
    BMFarbinterpolation030 t;
    // With weight 0 a correction would take the estimate in full, so an unchanged 1000 can only
    // come from the threshold.
    t.w = 0.0f;
    t.ebenenSpalten2 = t.mosaikSpalten2 = 10;
    std::vector<std::uint16_t> gr(25, 1000), mos(25, 1000);
    // Row: ratio estimate 1000·(1 + mean(0.099, 0.099)) ≈ 1099: within 100; every other direction far off.
    gr[12 + 2] = gr[12 - 2] = 1099;
    // Neighbours of 3000 over guides of 1000 give an estimate of 3000 in the column and on both
    // diagonals, so choosing a wrong direction would be plain to see.
    gr[12 + 10] = gr[12 - 10] = 3000;
    gr[12 + 12] = gr[12 - 12] = 3000;
    gr[12 + 8] = gr[12 - 8] = 3000;
    gr[12] = 1000;
    EXPECT_EQ(t.PikKorrektur(&mos[12], &gr[12]), 1000);
    gr[12 + 2] = gr[12 - 2] = 1100; // estimate 1100: exactly 100 away, corrected to the nearest
    EXPECT_EQ(t.PikKorrektur(&mos[12], &gr[12]), 1100);
}



TEST(Linie031, SchaetzungNurWoBeideKruemmen)
{
    BMFarbinterpolation031 a;
    BMFarbinterpolation033 b;
    for (BMFarbinterpolation026* t : {static_cast<BMFarbinterpolation026*>(&a), static_cast<BMFarbinterpolation026*>(&b)}) {
        // Plane bends by 800; a guide bending by exactly the threshold counts as straight.
        EXPECT_FLOAT_EQ(t->VerhaeltnisSchaetzung(500, 900, 900, 100, 150, 150), 500.0f);
        // The guide bends by 151 + 151 - 200 = 102, just over the limit of 100, and the plane by
        // 800. Both bend, so the estimate replaces the current value: 100 * (1 + 749 / 151), about
        // 596.
        EXPECT_FLOAT_EQ(t->VerhaeltnisSchaetzung(500, 900, 900, 100, 151, 151), 100.0f * (1.0f + 749.0f / 151.0f));
        // The reverse case: the guide bends by 600 but the plane by exactly 100, which counts as
        // straight, so the current value stays.
        EXPECT_FLOAT_EQ(t->VerhaeltnisSchaetzung(500, 550, 550, 100, 400, 400), 500.0f);
    }
    // A uniform neighbourhood: ratio 1, residual 0.
    const std::uint16_t zeile[5] = {700, 400, 700, 400, 700};
    // The pointer stands on a 700 whose neighbours at distance 1 are 400. The samples two steps
    // away are 700 as well, so the ratio is 1 and the estimate is the neighbours' 400.
    EXPECT_EQ(a.KruemmungsSchaetzung(zeile + 2, 1), 400);
    EXPECT_EQ(a.rest, 0);
}



TEST(Linie034, VerhaeltnisUndGeradeStellen)
{
    BMFarbinterpolation034 t;
    EXPECT_FLOAT_EQ(t.Verhaeltnis(500, 0), 499.0f); // green 0 counts as 1: M - 1
    // The ratio is the difference to green divided by green: (300 - 200) / 200 = 0.5.
    EXPECT_FLOAT_EQ(t.Verhaeltnis(300, 200), 0.5f);
    // The way back uses the mean of two ratios: (0.5 + 0.25) / 2 = 0.375, and 200 * 1.375 = 275.
    EXPECT_EQ(t.RotBlauAusVerhaeltnis(200, 0.5f, 0.25f), 275);
    // Both straight within 100: unchanged; only one bending: the ratio estimate.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(500, 550, 550, 100, 150, 150), 500.0f);
    // Here one bending side is enough, whereas 031 and 033 need both. The plane bends by 100, the
    // guide by 102, and the result is about 364 instead of 500.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(500, 550, 550, 100, 151, 151), 100.0f * (1.0f + 399.0f / 151.0f));
    // Only the plane bends, by 800: 100 * (1 + 800 / 100) = 900.
    EXPECT_FLOAT_EQ(t.VerhaeltnisSchaetzung(500, 900, 900, 100, 100, 100), 900.0f);
}

TEST(Linie034, FehlenderPufferGibtZwei)
{
    // Two activity planes, then four ratio rows: every request failing in turn.
    for (int fehler = 1; fehler <= 6; ++fehler) {
        Lauf l(Zufallsmosaik(54, 54, 4096, 4u), 0);
        BMFarbinterpolation034 t;
        ArbeitsspeicherFehlschlagAb(fehler);
        EXPECT_EQ(l.Start(t), 2) << fehler;
        ArbeitsspeicherFehlschlagAb(0);
        // Whichever request failed, the buffers obtained before it are released and their pointers
        // set to null, so no later run can pick up a half-built set.
        for (float* p : t.puffer)
            EXPECT_EQ(p, nullptr);
        EXPECT_EQ(t.aktivitaetA.pixels, nullptr);
        for (std::uint16_t p : l.e2.pixel)
            ASSERT_EQ(p, 0);
    }
}



// The number doubles as the argument of the reference's lauf036, so both sides must keep the same
// numbering: 0 for 036, 1 for 037, 2 for 040.
std::unique_ptr<BMFarbinterpolation036> Tonklasse(int variante)
{
    switch (variante) {
    case 0: return std::make_unique<BMFarbinterpolation036>();
    case 1: return std::make_unique<BMFarbinterpolation037>();
    default: return std::make_unique<BMFarbinterpolation040>();
    }
}

struct TonFall
{
    const char* name;
    int variante, phase, grenze, maximum;
};

class TonLinie : public ::testing::TestWithParam<TonFall>
{
};

TEST_P(TonLinie, GleichtDerReferenz)
{
    const TonFall f = GetParam();
    TestBild m = Zufallsmosaik(124, 122, f.grenze, 91u + static_cast<std::uint32_t>(f.phase));
    // 61 is half the width of 122, so the zeros stand in columns 0 and 61 of every row. Column 61
    // crosses the valid area from top to bottom.
    for (std::size_t i = 0; i < m.pixel.size(); i += 61)
        m.pixel[i] = 0;
    Lauf l(m, f.phase);
    auto t = Tonklasse(f.variante);
    t->maximum = f.maximum;
    ASSERT_EQ(l.Start(*t), 0);
    IterativReferenz ref(m.pixel, 124, 122, f.phase);
    ref.hi = f.maximum;
    ref.lauf036(f.variante);
    // Nine passes of 4 and the final 1.
    VergleicheMitReferenz(l, ref, 37);
    // The margin of 37 applies on both sides, hence 74 less in height and width.
    for (int k = 0; k < 3; ++k)
        PruefeSpiegelung(l.Ebene(k), ref.fr + 37, ref.fc + 37, ref.n - 74, ref.m - 74);
}

INSTANTIATE_TEST_SUITE_P(Faelle, TonLinie,
                         ::testing::Values(TonFall{"V036Phase0", 0, 0, 4096, 4095}, TonFall{"V036Flach", 0, 3, 300, 16383},
                                           TonFall{"V036SechzehnBit", 0, 1, 65536, 65535},
                                           TonFall{"V037Phase2", 1, 2, 4096, 4095}, TonFall{"V037Flach", 1, 1, 300, 16383},
                                           TonFall{"V040Phase1", 2, 1, 4096, 4095}, TonFall{"V040Flach", 2, 0, 300, 16383}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Linie036, GleichfoermigTausend)
{
    for (int variante = 0; variante < 3; ++variante)
        for (int phase = 0; phase < 4; ++phase) {
            Lauf l(KonstanteFarbe(120, 120, phase, 1000, 1000, 1000), phase);
            auto t = Tonklasse(variante);
            ASSERT_EQ(l.Start(*t), 0);
            // Green comes back unchanged over the whole plane, margins included, because mirroring
            // a constant cannot alter it.
            for (std::uint16_t p : l.e2.pixel)
                ASSERT_EQ(p, 1000);
            // Inside the valid area; the mirrored margins swap the Bayer parity.
            const int rand = 37 + 1;
            for (int y = rand; y < 120 - rand; ++y)
                for (int x = rand; x < 120 - rand; ++x) {
                    const int farbe = BayerFarbe(phase, y, x);
                    // Red and blue do not return exactly: 999 where the site carries the plane's
                    // own colour, 998 elsewhere. These are the expected results for 1000, so a
                    // change in rounding shows up here.
                    ASSERT_EQ(l.e1.at(y, x), farbe == 0 ? 999 : 998) << variante << " " << phase << " " << y << "," << x;
                    ASSERT_EQ(l.e3.at(y, x), farbe == 2 ? 999 : 998) << variante << " " << phase << " " << y << "," << x;
                }
        }
    // 035 keeps a uniform mosaic as it is (every difference 0): covered with the ratio line.
}

// At file scope because the progress callback is a plain function that cannot hold a count itself.
// It must be set to 0 before each run that uses it.
int abbruchAufrufe = 0;
int NachDreiAbbrechen(int, int, int)
{
    // A nonzero return asks for the abort: calls one and two return 0, the third and later ones 1.
    return ++abbruchAufrufe >= 3 ? 1 : 0;
}

// Counts the releases and passes each one on to the base class, so the buffers are still given
// back.
class Zaehlende036 : public BMFarbinterpolation036
{
public:
    int Freigabe() override
    {
        ++freigaben;
        return BMFarbinterpolation036::Freigabe();
    }
    int freigaben = 0;
};

TEST(Linie036, ZeittafelFortschrittUndAbbruch)
{
    BMFarbinterpolation036 t;
    EXPECT_EQ(t.GesamtRandbreite(), 40);
    EXPECT_EQ(BMFarbinterpolation037().GesamtRandbreite(), 40);
    EXPECT_EQ(BMFarbinterpolation040().GesamtRandbreite(), 40);
    EXPECT_EQ(BMFarbinterpolation035().GesamtRandbreite(), 18);
    Lauf l(Zufallsmosaik(124, 124, 4096, 8u), 0);
    ASSERT_EQ(l.Start(t), 0);
    const char* formate[] = {"Start BMI : %d %d %d %d", "Gruen Kruemmungs-IP : %d %d %d %d",
                             "Gruen Richtungswichtung : %d %d %d %d", "Gruen Richtungsmittelung : %d %d %d %d",
                             "reduzierte Rot- und Blautoene auf Rot und Blau : %d %d %d %d",
                             "reduzierte Rot- und Blautoene auf HG und DG : %d %d %d %d",
                             "Richtungsmittelung red. R und B Toene auf HG und DG : %d %d %d %d",
                             "Farbtoene auf Hell- und Dunkelgruen : %d %d %d %d", "Farbtoene auf Rot und Blau : %d %d %d %d",
                             "Farbberechnung aller Pixel : %d %d %d %d", "Bildcopy oder Randspiegelung : %d %d %d %d"};
    ASSERT_EQ(t.zeitTabelle->count, 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(t.zeitTabelle->tags[i], i);
        const std::string text(t.zeitTabelle->labels[i]);
        // The fixed text up to the first % is compared literally; the four numbers after it are
        // read separately.
        const std::string kopf(formate[i], std::string(formate[i]).find('%'));
        EXPECT_EQ(text.substr(0, kopf.size()), kopf);
        int a, b, c, d;
        EXPECT_EQ(std::sscanf(text.c_str() + kopf.size(), "%d %d %d %d", &a, &b, &c, &d), 4) << text;
        // Valid rows and columns shrink by 8 per pass, and by 2 more before the mirroring.
        const int erwartet = 124 - 8 * std::min(i, 9) - (i == 10 ? 2 : 0);
        // Entry 0 shows 124, entry 9 shows 124 - 72 = 52, and entry 10 shows 50, which is the 124
        // - 74 left by a margin of 37 on both sides.
        EXPECT_EQ(a, erwartet) << text;
        EXPECT_EQ(b, erwartet) << text;
        EXPECT_NE(text.back(), ' ');
    }
    // The carry goes to the next run; the counter counts on.
    const int rest = t.fortschrittRest, zaehler = t.fortschrittZaehler;
    EXPECT_GT(zaehler, 0);
    // The carry is rescaled in integers and multiplied first, so the fraction is cut only once: a
    // carry of 100 would give 100000 / 3861 = 25.
    EXPECT_EQ(t.fortschrittRestStart, rest * 1000 / 3861);
    ASSERT_EQ(l.Start(t), 0);
    EXPECT_GT(t.fortschrittZaehler, zaehler);

    Zaehlende036 z;
    // Cleared so that the third call of this run triggers the abort, whatever ran before.
    abbruchAufrufe = 0;
    z.SetzeFortschrittsFunktion(NachDreiAbbrechen);
    try {
        l.Start(z);
        FAIL() << "no abort";
    } catch (int code) {
        EXPECT_EQ(code, 3);
    }
    // The exception passes through Start, and the buffers must be released once on the way. Read
    // while z still exists, so its destructor cannot have supplied the count.
    EXPECT_EQ(z.freigaben, 1);
    EXPECT_EQ(z.puffer[0], nullptr);
}

TEST(Linie037, NullstelleGibtMinimum)
{
    BMFarbinterpolation037 t;
    // With all samples 0 there is no usable divisor for a ratio. The result is then the object's
    // minimum, 1 by default and 0 once it is set so.
    const std::uint16_t null[5] = {};
    EXPECT_EQ(t.KruemmungsSchaetzung(null + 2, 1), 1);
    t.minimum = 0;
    EXPECT_EQ(t.KruemmungsSchaetzung(null + 2, 1), 0);
}

} // namespace demosaicing_iterativlinie
