// Serial Bayer stages on small synthetic mosaics through the real sub-facades.
#include "aufzeichnendestufen.h"
#include "testbilder.h"

#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace developmentfacade_serienstufen {

// Reaches the working references; the reference preparation can be replaced by fixed marks.
struct StufenTestFassade : BildEntwicklungInterface1
{
    using BildEntwicklungInterface1::referenzen;
    using BildEntwicklungInterface1::vorbereiteteSchwarzreferenz;
    using BildEntwicklungInterface1::vorbereiteteWeissgewichte;

    // While this is false the real preparation runs; when true, the two marks below are taken as
    // its outcome and the test supplies the reference images itself.
    bool festeMarken = false;
    bool schwarz = false, weiss = false;
    int BereiteSchwarzreferenzVor(const int* g) override
    {
        if (!festeMarken)
            return BildEntwicklungInterface1::BereiteSchwarzreferenzVor(g);
        // Only the mark is set and success is reported, so a stage sees a reference as present or
        // absent without any being computed.
        schwarzVorbereitet = schwarz;
        return 0;
    }
    int BereiteWeissreferenzVor(const int* g) override
    {
        if (!festeMarken)
            return BildEntwicklungInterface1::BereiteWeissreferenzVor(g);
        weissVorbereitet = weiss;
        return 0;
    }
};

// Compares whole labels, so a trailing blank in a searched label counts.
bool HatLabel(BildEntwicklungInterface1& f, const std::string& label)
{
    for (const std::string& l : Labels(f))
        if (l == label)
            return true;
    return false;
}

// Reads one integer of block 6000, with i from 0 to 10. The tests use entry 0 as black level, 2 as
// maximum and 5 as the record of the shading that ran.
int Wert6000(BildEntwicklungInterface1& f, int i)
{
    int w[11] = {};
    double d[7] = {};
    f.HoleParameter(6000, w, d);
    return w[i];
}

TEST(Serienstufen, InterpolationCopiesTooSmallImagesAndAlwaysExchangesTheRgbImages)
{
    for (bool klein : {true, false}) {
        StufenTestFassade f;
        const int version = 2018;
        const int w = f.InterpolationsKopie(0)->HoleRandbreite(version);
        // 2w + 2 must stay below both sizes minus 1 for the interpolation to run.
        const int n = klein ? 2 * w + 2 : 2 * w + 8;
        Bayer16 m(n, n, 700);
        Rgb16 aktuell(n, n), zweit(n, n);
        f.referenzen.bm16.aktuell = &m.bild;
        f.referenzen.rgb16 = {&aktuell.bild, &aktuell.bild, &zweit.bild, nullptr};
        EXPECT_EQ(f.ProcessingBM_RGB_I2_Interpolation(version), klein ? 3 : 0) << n;
        // The result is written to the second image, which then becomes the current one. The
        // exchange also happens after a plain copy, so following stages find the result in the
        // same place.
        EXPECT_EQ(f.referenzen.rgb16.aktuell, &zweit.bild);
        EXPECT_EQ(f.referenzen.rgb16.zweit, &aktuell.bild);
        EXPECT_EQ(HatLabel(f, "Copy ProcessingBM_RGB_I2_Interpolation "), klein);
        for (const auto& ebene : zweit.p)
            EXPECT_EQ(ebene[n * n / 2 + n / 2], 700) << n;  // a flat mosaic stays flat
    }
}

// A camera frame too small for the chosen version's border (2133's is 30 on a 64 x 48 frame) is
// demosaiced with 2018 and reports the fallback; only a frame too small for 2018 is copied.
TEST(Serienstufen, InterpolationTooSmallForTheVersionDevelopsWith2018)
{
    // Runs one version on a mosaic that depends on nothing but the sample index, so two runs get
    // identical input. The planes are copied out because the images end with the call.
    auto lauf = [](int version, int zeilen, int spalten, std::vector<std::uint16_t>* ebenen) {
        StufenTestFassade f;
        Bayer16 m(zeilen, spalten, 0);
        for (std::size_t i = 0; i < m.p.size(); ++i)
            m.p[i] = static_cast<std::uint16_t>((i * 2654435761u >> 7) % 4096);
        Rgb16 aktuell(zeilen, spalten), zweit(zeilen, spalten);
        f.referenzen.bm16.aktuell = &m.bild;
        f.referenzen.rgb16 = {&aktuell.bild, &aktuell.bild, &zweit.bild, nullptr};
        const int r = f.ProcessingBM_RGB_I2_Interpolation(version);
        EXPECT_FALSE(HatLabel(f, "Copy ProcessingBM_RGB_I2_Interpolation ")) << version;
        for (int k = 0; k < 3; ++k)
            ebenen[k] = zweit.p[k];
        return r;
    };
    std::vector<std::uint16_t> klein[3], einzel[3];
    // For border 30 the condition needs 62 below both sizes minus 1: 64 columns pass with 63, 48
    // rows fail with 47. The result 3 is also used for a plain copy, so the missing copy label is
    // what tells the fallback apart.
    EXPECT_EQ(lauf(2133, 48, 64, klein), 3);
    EXPECT_EQ(lauf(2018, 48, 64, einzel), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(klein[k], einzel[k]) << "plane " << k;
}

TEST(Serienstufen, ShadingRunsWhatTheAvailableReferencesAllow)
{
    struct Fall
    {
        const char* name;
        int funktion;
        bool schwarz, weiss;
        int ergebnis, int5;
    };
    // Function 1 asks for black, function 3 for black and white. Function 3 still runs with white
    // alone, but not with black alone. Entry 5 records what was done: 1 black, 2 white, 3 both, -1
    // nothing.
    const Fall faelle[] = {
        {"BlackAndWhiteWithOnlyWhite", 3, false, true, 0, 2},
        {"BlackAndWhiteWithOnlyBlack", 3, true, false, 2, -1},
        {"BlackWithoutReference", 1, false, false, 2, -1},
        {"BlackWithBlack", 1, true, false, 0, 1},
        {"BlackAndWhiteWithBoth", 3, true, true, 0, 3},
    };
    for (const Fall& fall : faelle) {
        for (bool achtBit : {false, true}) {
            StufenTestFassade f;
            f.festeMarken = true;
            f.schwarz = fall.schwarz;
            f.weiss = fall.weiss;
            AendereBlock(f, 6000, {{2, 4095}, {0, 0}});
            Bayer16 m(4, 4, 1000);
            std::vector<std::uint8_t> p8(16, 100);
            I1Matrix m8{4, 4, p8.data()};
            f.referenzen.bm16.aktuell = &m.bild;
            f.referenzen.bm8.aktuell = &m8;
            // Black 10 everywhere; white gains of 1.0 in the shading's fixed point.
            std::vector<std::uint16_t> s(16, 10), w(16, 1);
            f.vorbereiteteSchwarzreferenz = Referenzbild{4, 4, s.data()};
            f.vorbereiteteWeissgewichte = Referenzbild{4, 4, w.data()};
            // The 8-bit and 16-bit stages must make the same decision, so each case runs through
            // both.
            const int r = achtBit ? (fall.funktion == 1 ? f.ProcessingBMI1_BlackShading(0)
                                                        : f.ProcessingBMI1_BlackWhiteShading(0))
                                  : (fall.funktion == 1 ? f.ProcessingBM_BlackShading(0)
                                                        : f.ProcessingBM_BlackWhiteShading(0));
            EXPECT_EQ(r, fall.ergebnis) << fall.name << achtBit;
            EXPECT_EQ(Wert6000(f, 5), fall.int5) << fall.name << achtBit;
            // A refused stage must leave the samples as they were, in both widths.
            if (fall.ergebnis == 2) {
                EXPECT_EQ(m.p[5], 1000) << fall.name;
                EXPECT_EQ(p8[5], 100) << fall.name;
            }
            // The vectors are destroyed before the facade, which was declared earlier, so its
            // references to them are taken back first.
            f.vorbereiteteSchwarzreferenz = Referenzbild();
            f.vorbereiteteWeissgewichte = Referenzbild();
        }
    }
}

TEST(Serienstufen, FlickerAndMedianRunFromTheirExposureThreshold)
{
    struct Fall
    {
        int schwelle, belichtung;
        bool laeuft;
    };
    // A threshold of -1 switches the stages off at any exposure, and an exposure equal to the
    // threshold already runs them: 9 does not reach 10, but 10 does.
    for (Fall fall : {Fall{-1, 100, false}, Fall{10, 9, false}, Fall{10, 10, true}, Fall{10, 50, true}}) {
        StufenTestFassade f;
        AendereBlock(f, 4000, {{15, fall.schwelle}, {24, fall.schwelle}, {2, 4095}});
        AendereBlock(f, 6000, {{4, fall.belichtung}, {2, 4095}});
        Bayer16 m(16, 16, 500);
        f.referenzen.bm16.aktuell = &m.bild;
        // Labels from the setup must not be mistaken for those of the three stages.
        f.HoleTimeTable()->Clear();
        f.ProcessingBM_BlinkerKorrektur(0);
        f.ProcessingBM_ImxMedianFilter(0);
        f.ProcessingI2_ImxMedianFilter(0);
        // These labels are the ones left by a skipped stage, hence the negation.
        EXPECT_EQ(HatLabel(f, "BlinkerDummy"), !fall.laeuft) << fall.schwelle << " " << fall.belichtung;
        EXPECT_EQ(HatLabel(f, "BM IMXMedian"), !fall.laeuft);
        EXPECT_EQ(HatLabel(f, "IMXMedian"), !fall.laeuft);
    }
}

TEST(Serienstufen, SampleWidthChanges)
{
    StufenTestFassade f;
    AendereBlock(f, 4000, {{2, 16383}});
    AendereBlock(f, 6000, {{0, 8}, {2, 255}});
    std::vector<std::uint8_t> p8{255, 1, 0, 128};
    I1Matrix m8{2, 2, p8.data()};
    Bayer16 m(2, 2, 0);
    f.referenzen.bm8.aktuell = &m8;
    f.referenzen.bm16.aktuell = &m.bild;
    EXPECT_EQ(f.ProcessingBM_I1I2_Convertierung(0), 0);
    // From 8 to 14 bits a sample moves up by 6 and its top bits fill the gap, v << 6 | v >> 2.
    // White thus stays white, 16320 + 63 = 16383, while 128 becomes 8224.
    EXPECT_EQ(m.p, (std::vector<std::uint16_t>{16383, 64, 0, (128 << 6) | (128 >> 2)}));
    // The black level is only shifted: 8 << 6 = 512, with no bits filled in.
    EXPECT_EQ(Wert6000(f, 0), 512);
    EXPECT_EQ(Wert6000(f, 2), 16383);

    // The way back drops the six low bits, so all four samples and both settings return exactly.
    // The conversions below therefore start from 8 and 255 again.
    EXPECT_EQ(f.ProcessingBM_I2I1_Convertierung(0), 0);
    EXPECT_EQ(p8, (std::vector<std::uint8_t>{255, 1, 0, 128}));
    EXPECT_EQ(Wert6000(f, 0), 8);
    EXPECT_EQ(Wert6000(f, 2), 255);

    // With a target maximum of 255 there is nothing to widen, and the samples are carried over
    // unchanged.
    AendereBlock(f, 4000, {{2, 255}});
    EXPECT_EQ(f.ProcessingBM_I1I2_Convertierung(0), 0);
    EXPECT_EQ(m.p, (std::vector<std::uint16_t>{255, 1, 0, 128}));

    AendereBlock(f, 4000, {{2, 16383}});
    EXPECT_EQ(f.ProcessingBM_I1I2_ConvertierungMitWlut(0), 0);
    // This variant leaves the low bits empty, so 255 becomes 16320 and not 16383.
    EXPECT_EQ(m.p, (std::vector<std::uint16_t>{255 << 6, 1 << 6, 0, 128 << 6}));
}

TEST(Serienstufen, OffsetCorrectionLowersEverySampleByTheBlackLevel)
{
    StufenTestFassade f;
    AendereBlock(f, 6000, {{0, 64}, {2, 4095}});
    Bayer16 m(4, 4, 100);
    // A sample below the black level of 64 has to stop at 0 instead of wrapping around in 16 bits.
    m.p[3] = 30;
    f.referenzen.bm16.aktuell = &m.bild;
    EXPECT_EQ(f.ProcessingBM_OffsetKorrektur(0), 0);
    EXPECT_EQ(m.p[0], 36);
    EXPECT_EQ(m.p[3], 0);
    // The black level is cleared after the subtraction, so later stages do not account for it a
    // second time.
    EXPECT_EQ(Wert6000(f, 0), 0);
}

TEST(Serienstufen, WhiteCorrectionScalesByTheGainsThroughChannelLevels)
{
    for (int phase = 0; phase < 4; ++phase) {
        StufenTestFassade f;
        AendereBlock(f, 6000, {{0, 0}, {2, 4095}, {3, phase}});
        // The gains are in the order red, green, blue. With samples of 1000 the largest result is
        // 2000, well below 4095, so no clipping hides a wrong gain.
        AendereBlock(f, 4000, {}, {{0, 2.0}, {1, 1.0}, {2, 1.5}});
        Bayer16 m(4, 4, 1000);
        f.referenzen.bm16.aktuell = &m.bild;
        EXPECT_EQ(f.ProcessingBM_WhiteCorrection(1), 0);
        // Red sits at the phase: bit 0 its column parity, bit 1 its row parity.
        const int rz = phase >> 1, rs = phase & 1;
        for (int z = 0; z < 4; ++z)
            for (int s = 0; s < 4; ++s) {
                const bool rot = z % 2 == rz && s % 2 == rs;
                const bool blau = z % 2 != rz && s % 2 != rs;
                EXPECT_EQ(m.p[z * 4 + s], rot ? 2000 : blau ? 1500 : 1000) << phase << " " << z << " " << s;
            }
    }
    StufenTestFassade f;
    AendereBlock(f, 6000, {{0, 0}, {2, 4095}});
    AendereBlock(f, 4000, {}, {{0, 0.0}, {1, 1.0}, {2, 1.5}});
    Bayer16 m(4, 4, 1000);
    f.referenzen.bm16.aktuell = &m.bild;
    EXPECT_NE(f.ProcessingBM_WhiteCorrection(1), 0);  // the slot refuses level 0
    // The refusal comes before any sample is written.
    EXPECT_EQ(m.p, std::vector<std::uint16_t>(16, 1000));
}

TEST(Serienstufen, LlidaStartsAgainAfterResetSizeOrRangeChange)
{
    StufenTestFassade f;
    AendereBlock(f, 6000, {{2, 4095}});
    Bayer16 m(8, 8, 400), gross(8, 10, 400);
    f.referenzen.bm16.aktuell = &m.bild;
    int b9001[3];
    // Reads the step counter afresh at each call; 0 means that the processing has just started
    // over.
    const auto schritte = [&] {
        f.HoleParameter(9001, b9001, nullptr);
        return b9001[2];
    };
    EXPECT_EQ(f.ProcessingBM_LlidaProcessing(0), 0);
    EXPECT_EQ(schritte(), 0);
    int ints[64] = {};
    double doubles[64] = {};
    f.AlgorithmenKopie(0)->HolePrm(1100, ints, doubles);
    // The bit depth is derived from the maximum: 4095 gives 12, and 1023 at the end gives 10.
    EXPECT_EQ(ints[1], 12);
    std::int64_t groesse[2];
    f.HoleLlidaBildGroesse(groesse);
    EXPECT_EQ(groesse[0], 8);
    EXPECT_EQ(groesse[1], 8);
    // Without an entry the run counter stays, so the advanced mark differs: a new start.
    f.ProcessingBM_LlidaProcessing(0);
    EXPECT_EQ(schritte(), 0);
    f.SetzeLaufzaehlerZurueck();
    f.ProcessingBM_LlidaProcessing(0);
    EXPECT_EQ(schritte(), 0);
    // Only the column count differs, 10 instead of 8, and that is enough for a new start.
    f.referenzen.bm16.aktuell = &gross.bild;
    f.ProcessingBM_LlidaProcessing(0);
    EXPECT_EQ(schritte(), 0);
    f.HoleLlidaBildGroesse(groesse);
    EXPECT_EQ(groesse[1], 10);
    // The image size stays the same here, so the restart and the new depth come from the range
    // alone.
    AendereBlock(f, 6000, {{2, 1023}});
    f.ProcessingBM_LlidaProcessing(0);
    EXPECT_EQ(schritte(), 0);
    f.AlgorithmenKopie(0)->HolePrm(1100, ints, doubles);
    EXPECT_EQ(ints[1], 10);
}

TEST(Serienstufen, StagesWithoutTheirImagesAnswer2AndWriteNothing)
{
    // No image is attached, so each stage has to check its references before using them and report
    // 2.
    StufenTestFassade f;
    for (int r : {f.ProcessingBM_RGB_I2_Interpolation(2018), f.ProcessingBM_BlackShading(0),
                  f.ProcessingBM_BlemishKorrektur(0), f.ProcessingBM_LlidaProcessing(0),
                  f.ProcessingBM_OffsetKorrektur(0), f.ProcessingBM_I1I2_Convertierung(0),
                  f.ProcessingBM_I1I2_FtMitWeissOffset(0), f.ProcessingBM_WhiteCorrectionRGB(0)})
        EXPECT_EQ(r, 2);
}

TEST(Serienstufen, FastBuffersFollowTheInputs)
{
    StufenTestFassade f;
    Bayer16 m(6, 8, 0);
    Rgb16 rgb(6, 8);
    // The buffers take their sizes from the input images, not from the current ones, so these must
    // be attached before the preparation.
    f.referenzen.bm16.eingabe = &m.bild;
    f.referenzen.rgb16.eingabe = &rgb.bild;
    EXPECT_EQ(f.BereiteSchnellPufferRGB(), 0);
    int ints[3];
    double doubles[12];
    void* zeiger[4];
    // The block is changed after the buffers are prepared, yet the new black level, maximum and
    // phase are returned: they are read at the time of the query.
    AendereBlock(f, 6000, {{0, 5}, {2, 4095}, {3, 2}});
    EXPECT_EQ(f.HoleSchnellParameter(ints, doubles, zeiger), 0);
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 4095);
    EXPECT_EQ(ints[2], 2);
    // The untyped pointers have a fixed order, the Bayer buffer first and the spare RGB image
    // second, and the casts must match it. The buffers are not released here.
    const auto* bayer = static_cast<I2Matrix*>(zeiger[0]);
    const auto* spare = static_cast<C3I2Matrizen*>(zeiger[1]);
    EXPECT_EQ(bayer->rows, 6);
    EXPECT_EQ(bayer->columns, 8);
    EXPECT_NE(bayer->pixels, nullptr);
    EXPECT_EQ(spare->rows, 6);
    EXPECT_NE(spare->planes[2], nullptr);
}

TEST(Serienstufen, HighFrameRegionsTakeTheCurrentAndOutputImages)
{
    StufenTestFassade f;
    // The pixel pointers stay null because the region is computed from the sizes alone.
    I2Matrix bayer{1000, 1600, nullptr};
    C3I2Matrizen spare;
    spare.rows = 1800;
    spare.columns = 700;
    C3I1Matrix aus;
    aus.rows = 1800;
    aus.columns = 700;
    CBereich_Offset r;
    // Without a current and a second image the answer is 2.
    EXPECT_EQ(f.BerechneHighframeBereichRGB(21, 0, &r), 2);
    f.referenzen.bm16.aktuell = &bayer;
    f.referenzen.rgb16.zweit = &spare;
    for (int art = 0; art < 2; ++art) {
        // A fresh region for each pass keeps the first result from passing for the second.
        r = CBereich_Offset();
        // The RGB variant takes the output size from the second image, the other from the matrix
        // passed in. Both are 1800 x 700 and must give the same region: 900 rows, half the
        // output's, and 1400 columns, twice the output's, within the 1000 x 1600 frame. The last
        // indices are inclusive, hence 899 and 1399.
        EXPECT_EQ(art ? f.BerechneHighframeBereichCI1(21, 0, &r, &aus) : f.BerechneHighframeBereichRGB(21, 0, &r), 0);
        EXPECT_EQ(r.firstRow, 0);
        EXPECT_EQ(r.lastRow, 899);
        EXPECT_EQ(r.firstColumn, 0);
        EXPECT_EQ(r.lastColumn, 1399);
    }
}

}  // namespace
