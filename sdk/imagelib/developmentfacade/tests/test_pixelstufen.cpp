// Per-pixel stages: what they hand on, the image state they leave, and twins that give the
// serial stage's image.
#include "streifenfassade.h"

#include "core/ctimetable.h"

#include <gtest/gtest.h>

#include <map>

namespace developmentfacade_pixelstufen {

using B = BildEntwicklungInterface1;

// Varied samples below 4096, different per plane.
void Fuelle(std::vector<std::uint16_t>& d, int saat)
{
    // Sample 0 of seeds 0, 1 and 2 is 0, 911 and 1822; seed 5 starts at 4555 % 4096 = 459. The i /
    // 7 term adds an extra step at each seventh sample: for seed 0, sample 7 is 259 + 13 = 272.
    // The content depends on index and seed alone, so two Bilder objects start out equal.
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = static_cast<std::uint16_t>((i * 37 + saat * 911 + (i / 7) * 13) % 4096);
}

// Owns the images of one run. The colour planes and the mosaic get samples; aus and zweit are left
// as their constructors make them.
struct Bilder
{
    Bild48 rgb{40, 6};
    Bild24 aus{40, 6};
    Bild16 bayer{40, 6};
    Bild48 zweit{40, 6};  // measured by the group-1 fit check
    Bilder()
    {
        for (int k = 0; k < 3; ++k)
            Fuelle(rgb.daten[k], k);
        Fuelle(bayer.daten, 5);
    }
};

// Stores addresses, not copies: b must stay where it is and outlive each stage call on f. Both
// rgb8.eingabe and the 16-bit references must be set, since the stages here cover 16-bit, 8-bit
// and mosaic images.
void Binde(StreifenFassade& f, Bilder& b)
{
    f.referenzen.rgb16.aktuell = &b.rgb.bild;
    f.referenzen.rgb16.zweit = &b.zweit.bild;
    f.referenzen.rgb8.eingabe = &b.aus.bild;
    f.referenzen.bm16.aktuell = &b.bayer.bild;
}

// Camera data of 12 bits with a black level and white-balance gains still to apply.
void Bereite(StreifenFassade& f, int offset = 64)
{
    // Blocks 4000 and 6000 get the same maximum and gains, but just block 6000 gets the black
    // level. The tests read block 6000 back afterwards to see what a stage has already applied.
    f.SetzeWert(4000, 2, 4095);
    for (int k = 0; k < 3; ++k)
        f.SetzeDouble(4000, k, std::vector<double>{1.2, 1.0, 1.5}[k]);
    f.SetzeWert(6000, 0, offset);
    f.SetzeWert(6000, 2, 4095);
    for (int k = 0; k < 3; ++k)
        f.SetzeDouble(6000, k, std::vector<double>{1.2, 1.0, 1.5}[k]);
}

// A stage as a pair of member pointers with the same signature, so one test body can run either of
// them through the same helper.
struct Stufe
{
    const char* name;
    int (B::*seriell)(int);
    int (B::*zwilling)(int);
};

void PrintTo(const Stufe& s, std::ostream* os) { *os << s.name; }

class Zwillingsgleichheit : public ::testing::TestWithParam<Stufe> {};

// What is left of a run once its facade is gone: answer, strip count, images, and the first three
// ints of block 6000 (index 0 the black level, index 2 the maximum).
struct Lauf
{
    int ergebnis;
    int streifen;
    Bilder bilder;
    std::vector<int> zustand;
};

// Builds a new facade for each run, because a stage rewrites block 6000 and a second run on the
// same facade would start from another state. The images live in l and survive the facade; the
// strip count and the block values have to be copied out before it is destroyed.
void FuehreAus(Lauf& l, int (B::*stufe)(int), int streifen, int modus)
{
    StreifenFassade f;
    Bereite(f);
    SetzeStreifen(f, modus, streifen);
    Binde(f, l.bilder);
    l.ergebnis = (f.*stufe)(0);
    l.streifen = f.ArbeitsStreifenAnzahl();
    for (int k = 0; k < 3; ++k)
        l.zustand.push_back(f.Wert(6000, k));
}

TEST_P(Zwillingsgleichheit, TwinGivesTheSerialImageInEitherMode)
{
    Lauf seriell;
    // The serial stage on one strip in mode 0 is the reference for all six twin runs, two modes
    // times three strip counts.
    FuehreAus(seriell, GetParam().seriell, 1, 0);
    ASSERT_EQ(seriell.ergebnis, 0);
    for (int modus : {0, 1}) {
        for (int streifen : {2, 3, 4}) {
            Lauf zwilling;
            FuehreAus(zwilling, GetParam().zwilling, streifen, modus);
            EXPECT_EQ(zwilling.ergebnis, 0);
            // Guards the comparison itself: a twin that quietly worked on fewer strips would still
            // give the right image.
            EXPECT_EQ(zwilling.streifen, streifen);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(zwilling.bilder.rgb.daten[k], seriell.bilder.rgb.daten[k]) << streifen << " strips, mode " << modus;
            // Images the stage does not work on are compared as well, so a twin that writes into a
            // wrong one is noticed.
            EXPECT_EQ(zwilling.bilder.aus.daten, seriell.bilder.aus.daten);
            EXPECT_EQ(zwilling.bilder.bayer.daten, seriell.bilder.bayer.daten);
            // Just the maximum is compared. The black level may rightly differ between a stage and
            // its twin, as OffsetStateDiffersBetweenSerialAndTwinWhereTheStageSaysSo pins down.
            EXPECT_EQ(zwilling.zustand[2], seriell.zustand[2]);
        }
    }
}

// Each row must pair a stage with its own twin; both run on the same input and block values, and
// the answer 0 is required of both. A new pair needs one more row and a unique name.
INSTANTIATE_TEST_SUITE_P(
    Fassade, Zwillingsgleichheit,
    ::testing::Values(Stufe{"Matrix10", &B::ProcessingRGB_Farbtransformation, &B::ProcessingRGB_FarbtransformationParallel},
                      Stufe{"MatrixRG11", &B::ProcessingRGB_FarbtransformationRG, &B::ProcessingRGB_FarbtransformationRGParallel},
                      Stufe{"WithWhite18", &B::ProcessingRGB_FarbtransformationMitWeiss,
                            &B::ProcessingRGB_FarbtransformationMitWeissParallel},
                      Stufe{"WhiteOffset38", &B::ProcessingRGB_FtMitWeissUndOffset, &B::ProcessingRGB_FtMitWeissUndOffsetParallel},
                      Stufe{"WhiteOffsetLut40", &B::ProcessingRGB_FtMitWeissOffsetLut, &B::ProcessingRGB_FtMitWeissOffsetLutParallel},
                      Stufe{"Lut14", &B::ProcessingRGB_LutTransformation, &B::ProcessingRGB_LutTransformationParallel},
                      Stufe{"InverseLut45", &B::ProcessingRGB_LutTransformationInvers,
                            &B::ProcessingRGB_LutTransformationInversParallel},
                      Stufe{"Offset17", &B::ProcessingRGB_OffsetKorrektur2, &B::ProcessingRGB_OffsetKorrektur2Parallel},
                      Stufe{"Range42", &B::ProcessingRGB_OffsetKorrektur3, &B::ProcessingRGB_OffsetKorrektur3Parallel},
                      Stufe{"To8Bit50", &B::ProcessingRGB_RGB3_FtMitWeissOffsetLut,
                            &B::ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel},
                      Stufe{"To8Bit51", &B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLut,
                            &B::ProcessingRGB_RGB3_Ft2MitWeissOffsetLutParallel},
                      Stufe{"Shift52", &B::ProcessingRGB_RGB3_Shift, &B::ProcessingRGB_RGB3_ShiftParallel},
                      Stufe{"Lut57", &B::ProcessingRGB_RGB3_Lut, &B::ProcessingRGB_RGB3_LutParallel},
                      Stufe{"BayerLut53", &B::ProcessingBM_FtMitWeissOffsetLut, &B::ProcessingBM_FtMitWeissOffsetLutParallel},
                      Stufe{"Bayer54", &B::ProcessingBM_FtMitWeissOffset, &B::ProcessingBM_FtMitWeissOffsetParallel},
                      Stufe{"BayerRG85", &B::ProcessingBM_FtRGMitWeissOffset, &B::ProcessingBM_FtRGMitWeissOffsetParallel},
                      Stufe{"BayerRB117", &B::ProcessingBM_FtRBMitWeissOffset, &B::ProcessingBM_FtRBMitWeissOffsetParallel}),
    [](const auto& info) { return std::string(info.param.name); });

// gtest builds a new fixture for each test, so block values changed by one test do not reach the
// next.
class Pixelstufen : public ::testing::Test
{
protected:
    StreifenFassade f;
    Bilder b;
    void SetUp() override
    {
        Bereite(f);
        Binde(f, b);
    }
};

TEST_F(Pixelstufen, LutMatrixStageAppliesGainsOffsetAndCurve)
{
    EXPECT_EQ(f.ProcessingRGB_FtMitWeissOffsetLut(0), 0);
    // Black level 0 and gains 1.0 are the neutral values: block 6000 now says that the offset and
    // the white balance are already in the samples, and a later stage reading it has nothing left
    // to apply.
    EXPECT_EQ(f.Wert(6000, 0), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(f.Double(6000, k), 1.0);
    ASSERT_NE(f.luts.ausgabe.werte, nullptr);
    // The new maximum comes from the output curve, not from the input's 4095. The index is laenge
    // itself, so the table must hold laenge + 1 entries.
    EXPECT_EQ(f.Wert(6000, 2), f.luts.ausgabe.werte[f.luts.ausgabe.laenge]);
    EXPECT_EQ(f.Wert(6000, 1), f.luts.gammaSrgb);
    EXPECT_EQ(f.Double(6000, 3), f.luts.gammaWert);
}

TEST_F(Pixelstufen, ShiftTo8BitFollowsTheMaximumAndOnlyTheTwinShiftsTheOffset)
{
    // The shift is derived from the maximum: 16383 needs 6 bits less to fit into 255, so 16383 >>
    // 6 = 255 for the samples and, in the twin, 640 >> 6 = 10 for the black level.
    f.SetzeWert(6000, 2, 16383);
    f.SetzeWert(6000, 0, 640);
    for (auto& d : b.rgb.daten)
        std::fill(d.begin(), d.end(), 16383);
    EXPECT_EQ(f.ProcessingRGB_RGB3_Shift(0), 0);
    EXPECT_EQ(b.aus.daten[0], 255);
    EXPECT_EQ(f.Wert(6000, 2), 255);
    EXPECT_EQ(f.Wert(6000, 0), 640);
    EXPECT_EQ(f.referenzen.rgb8.aktuell, &b.aus.bild);

    // The serial run has lowered the maximum to 255; without this reset the twin would find
    // nothing to shift. The black level needs no reset, since the serial stage left it at 640.
    f.SetzeWert(6000, 2, 16383);
    SetzeStreifen(f, 1, 2);
    EXPECT_EQ(f.ProcessingRGB_RGB3_ShiftParallel(0), 0);
    EXPECT_EQ(f.Wert(6000, 0), 10);
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 2);
}

TEST_F(Pixelstufen, OffsetStateDiffersBetweenSerialAndTwinWhereTheStageSaysSo)
{
    // A stage, the strips to run it on and the black level expected in block 6000 afterwards, from
    // the 64 that Bereite sets.
    struct Fall
    {
        int (B::*stufe)(int);
        int streifen;
        int offset;
    };
    // The two pairs differ in opposite directions: the 8-bit LUT stage clears the black level and
    // its twin keeps 64, while the matrix stage with offset keeps 64 and its twin clears it.
    for (Fall fall : {Fall{&B::ProcessingRGB_RGB3_Lut, 1, 0}, Fall{&B::ProcessingRGB_RGB3_LutParallel, 2, 64},
                      Fall{&B::ProcessingRGB_FtMitWeissUndOffset, 1, 64},
                      Fall{&B::ProcessingRGB_FtMitWeissUndOffsetParallel, 2, 0}}) {
        // Each case needs its own facade and images; on the fixture's shared ones a black level
        // cleared by one case would be the next one's input.
        StreifenFassade g;
        Bilder c;
        Bereite(g);
        Binde(g, c);
        SetzeStreifen(g, 1, fall.streifen);
        EXPECT_EQ((g.*fall.stufe)(0), 0);
        EXPECT_EQ(g.Wert(6000, 0), fall.offset) << fall.streifen << " " << g.ArbeitsStreifenAnzahl();
    }
}

TEST_F(Pixelstufen, GamutStageWithoutHeadroomDoesNothing)
{
    const auto vorher = b.bayer.daten;
    // Taken before the calls, because a stage that has nothing to do must not log a time entry
    // either, although it answers 0 like one that ran.
    const int eintraege = f.HoleTimeTable()->count;
    EXPECT_EQ(f.ProcessingBM_FtMitWeissOffsetGamutLut(0), 0);
    EXPECT_EQ(f.ProcessingBM_FtMitWeissOffsetGamutLutParallel(0), 0);
    EXPECT_EQ(b.bayer.daten, vorher);
    EXPECT_EQ(f.Wert(6000, 0), 64);
    EXPECT_EQ(f.HoleTimeTable()->count, eintraege);
}

TEST_F(Pixelstufen, TwinAppendsEveryStripsTableInStripOrder)
{
    SetzeStreifen(f, 1, 4);
    // Removes entries from the set-up, which could carry tag 0 too and would spoil the count.
    f.HoleTimeTable()->Clear();
    EXPECT_EQ(f.ProcessingRGB_FarbtransformationParallel(0), 0);
    // Each colour copy's table starts with its operation's entry (tag 0).
    int starts = 0;
    const CTimeTable* t = f.HoleTimeTable();
    // The comparison yields 0 or 1, so the sum is the number of tag 0 entries: four strips must
    // contribute four, whatever else each table holds.
    for (int i = 0; i < t->count; ++i)
        starts += t->tags[i] == 0;
    EXPECT_EQ(starts, 4) << ::testing::PrintToString(f.Zeiten());
}

TEST_F(Pixelstufen, StageWithoutItsImageAnswersTwoAndChangesNothing)
{
    f.referenzen.rgb16.aktuell = nullptr;
    EXPECT_EQ(f.ProcessingRGB_OffsetKorrektur2(0), 2);
    // The black level still stands at 64, so the block does not claim a correction that never
    // reached any sample.
    EXPECT_EQ(f.Wert(6000, 0), 64);
}

// A stage whose LUTs cannot be built answers the allocation failure before any strip runs:
// images, image state and time table stay as they were; once the LUTs can be built the same
// twin runs.
TEST(LutFehler, TwinAnswersTheFailedLutBuildAndRunsNoStrip)
{
    // The stages that depend on a LUT build, among them 16-bit, 8-bit and mosaic ones.
    const Stufe stufen[] = {
        {"Lut14", &B::ProcessingRGB_LutTransformation, &B::ProcessingRGB_LutTransformationParallel},
        {"WhiteOffsetLut40", &B::ProcessingRGB_FtMitWeissOffsetLut, &B::ProcessingRGB_FtMitWeissOffsetLutParallel},
        {"To8Bit50", &B::ProcessingRGB_RGB3_FtMitWeissOffsetLut, &B::ProcessingRGB_RGB3_FtMitWeissOffsetLutParallel},
        {"Lut57", &B::ProcessingRGB_RGB3_Lut, &B::ProcessingRGB_RGB3_LutParallel},
        {"BayerLut53", &B::ProcessingBM_FtMitWeissOffsetLut, &B::ProcessingBM_FtMitWeissOffsetLutParallel}};
    for (const Stufe& stufe : stufen)
        for (int modus : {0, 1}) {
            SCOPED_TRACE(std::string(stufe.name) + ", mode " + std::to_string(modus));
            StreifenFassade f;
            Bilder b;
            Bereite(f);
            Binde(f, b);
            SetzeStreifen(f, modus, 3);
            // A limit of 0 makes the LUT build fail, and -1 further down lifts the limit again. It
            // is set before the first stage call, so no LUT from an earlier call can stand in.
            f.SetzeLutGrenze(0);
            f.HoleTimeTable()->Clear();
            // Copies, not references: the stages work in place on some of these images, and a
            // reference would compare the image with itself.
            const auto rgb = b.rgb.daten;
            const auto aus = b.aus.daten;
            const auto bayer = b.bayer.daten;
            // Both variants run in turn on the same facade and must answer 6, the allocation
            // failure. The checks after them therefore cover the state that two failures in a row
            // leave behind.
            EXPECT_EQ((f.*stufe.zwilling)(0), 6);
            EXPECT_EQ((f.*stufe.seriell)(0), 6);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(b.rgb.daten[k], rgb[k]);
            EXPECT_EQ(b.aus.daten, aus);
            EXPECT_EQ(b.bayer.daten, bayer);
            EXPECT_EQ(f.Wert(6000, 0), 64);
            EXPECT_EQ(f.Wert(6000, 2), 4095);
            EXPECT_EQ(f.HoleTimeTable()->count, 0) << ::testing::PrintToString(f.Zeiten());

            // Same facade, same images: success on all three strips shows that the failed attempts
            // left nothing that blocks a later run.
            f.SetzeLutGrenze(-1);
            EXPECT_EQ((f.*stufe.zwilling)(0), 0);
            EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 3);
        }
}

}  // namespace
