// Neighbourhood, interpolation, sampling, zoom and gamut stages and the twins of the serial
// Bayer stages, over sub-facades that can be made to fail strip by strip.
#include "streifenfassade.h"

#include "core/ctimetable.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace developmentfacade_stufen {

using B = BildEntwicklungInterface1;

// Interpolation facade number k (0 the main one, then the strip copies) fails the calls of
// its choice and names itself in its time tables.
struct PruefInterpolation : QuirmInterpolationsInterface1
{
    // In the initialisers the outer name is the member and the inner one the parameter. Whether
    // this object fails is settled here for its whole life.
    PruefInterpolation(int k, bool scheitert) : k(k), scheitert(scheitert)
    {
        eigene.AddEntry(0, ("Kopie " + std::to_string(k)).c_str());
    }
    int FuehreFarbinterpolationAus(int v, CBereich_Offset* b, I2Matrix* e, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3,
                                   I2Matrix* w1, I2Matrix* w2, int* g) override
    {
        // A failing call returns before the real interpolation and leaves the output views as they
        // were; otherwise the real stage runs.
        if (scheitert)
            return 1;
        return QuirmInterpolationsInterface1::FuehreFarbinterpolationAus(v, b, e, a1, a2, a3, w1, w2, g);
    }
    int FuehreRGBAbtastungAus(int v, int phase, I2Matrix* m, I2Matrix* a1, I2Matrix* a2, I2Matrix* a3) override
    {
        if (scheitert)
            return 1;
        return QuirmInterpolationsInterface1::FuehreRGBAbtastungAus(v, phase, m, a1, a2, a3);
    }
    // The same table is returned for any argument. It belongs to this object, so the pointer is
    // valid as long as the object lives.
    const CTimeTable* HoleZeitTabelle(int) override { return &eigene; }
    int k;
    bool scheitert;
    CTimeTable eigene;
};

// Records the ratio of each pixel doubling before it decides to fail, so failed calls are counted
// too. The list belongs to the test facade and has to outlive this object.
struct PruefAlgorithmen : BildAlgorithmenInterface1
{
    explicit PruefAlgorithmen(std::vector<std::pair<int, int>>* paare) : paare(paare) {}
    int PixelVerdopplung(int p, int q, const I2Matrix* ein, I2Matrix* aus, int methode) override
    {
        paare->push_back({p, q});
        return scheitern ? 1 : BildAlgorithmenInterface1::PixelVerdopplung(p, q, ein, aus, methode);
    }
    std::vector<std::pair<int, int>>* paare;
    // Can be switched during a test, unlike the fixed choice of the interpolation objects.
    bool scheitern = false;
};

// Numbers the interpolation objects in the order in which they are requested, and makes those fail
// whose number is in the set. The tests rely on that order: object i serves strip i, and object 0
// the serial stage as well.
struct PruefFabrik : SubfassadenFabrik
{
    PruefFabrik(std::set<int> scheitern, std::vector<std::pair<int, int>>* paare)
        : scheitern(std::move(scheitern)), paare(paare)
    {
    }
    QuirmInterpolationsInterface1* ErzeugeInterpolation(int) override
    {
        const int k = erzeugt++;
        return new PruefInterpolation(k, scheitern.count(k) > 0);
    }
    BildAlgorithmenInterface1* ErzeugeAlgorithmen() override { return new PruefAlgorithmen(paare); }
    std::set<int> scheitern;
    std::vector<std::pair<int, int>>* paare;
    int erzeugt = 0;
};

// The base class gets the address of the list before that member is constructed, so during
// construction the address may be stored but nothing may be recorded through it.
struct PruefFassade : StreifenFassade
{
    explicit PruefFassade(std::set<int> scheitern = {})
        : StreifenFassade(std::make_unique<PruefFabrik>(std::move(scheitern), &paare))
    {
    }
    std::vector<std::pair<int, int>> paare;
};

// Fills the buffer with a repeatable pattern below 4096, so that two runs can be compared value by
// value. For index 26 and seed 1 it gives 754 + 577 + 14 = 1345.
void Fuelle(std::vector<std::uint16_t>& d, int saat)
{
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = static_cast<std::uint16_t>((i * 29 + saat * 577 + (i / 13) * 7) % 4096);
}

TEST(Stufen, InterpolatingTwinCountsFourForEachFailedStrip)
{
    // Strips 1 and 3 fail, and each adds 4 to the result: 8.
    PruefFassade f({1, 3});
    Bild16 bayer(200, 48);
    Bild48 zweit(200, 48), aktuell(200, 48);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    SetzeStreifen(f, 1, 4);
    // Drops what construction and setup may have logged, so the entries below come from this one
    // run.
    f.HoleTimeTable()->Clear();
    EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationParallel(2018), 8);
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 4);
    // The target becomes the current image even though two strips failed.
    EXPECT_EQ(f.referenzen.rgb16.aktuell, &zweit.bild);
    // Each copy's tables in strip order, then the copy-back.
    std::vector<std::string> kopien;
    // Keeps just the entries that begin with one of the two names; rfind with position 0 tests a
    // prefix.
    for (const std::string& z : f.Zeiten())
        if (z.rfind("Kopie", 0) == 0 || z.rfind("CopyParallelisierungsBildRGB", 0) == 0)
            kopien.push_back(z);
    EXPECT_EQ(kopien, (std::vector<std::string>{"Kopie 0", "Kopie 1", "Kopie 2", "Kopie 3",
                                                 "CopyParallelisierungsBildRGB Start",
                                                 "CopyParallelisierungsBildRGB Ende"}));
}

TEST(Stufen, SamplingFailsWithFourSeriallyAndFourPerStripAsTwin)
{
    // The main facade runs the serial stage and strip 0.
    for (int modus : {0, 1}) {
        // If object 0 fails, the serial stage gives 4 and the twin 4 for strip 0. If 1 and 3 fail,
        // the serial stage never meets them and gives 0, while the twin gives 2 x 4 = 8.
        for (const std::set<int>& scheitern : {std::set<int>{0}, std::set<int>{1, 3}}) {
            PruefFassade f(scheitern);
            Bild16 bayer(200, 16);
            // Both RGB images have half the rows and columns of the mosaic, so either can be the
            // target after the swap between the two runs.
            Bild48 zweit(100, 8), aktuell(100, 8);
            f.referenzen.bm16.aktuell = &bayer.bild;
            f.referenzen.rgb16.zweit = &zweit.bild;
            f.referenzen.rgb16.aktuell = &aktuell.bild;
            EXPECT_EQ(f.ProcessingBM_RGB_I2_Abtastung(0), scheitern.size() == 1 ? 4 : 0);
            f.referenzen.rgb16.Tausche();
            SetzeStreifen(f, modus, 4);
            EXPECT_EQ(f.ProcessingBM_RGB_I2_AbtastungParallel(0), scheitern.size() == 1 ? 4 : 8);
            EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 4);
        }
    }
}

TEST(Stufen, TwinWhoseScratchImageCannotBeAllocatedRunsTheSerialStage)
{
    PruefFassade f;
    Bild16 bayer(200, 16);
    Fuelle(bayer.daten, 1);
    Bild48 zweit(200, 16), aktuell(200, 16);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    SetzeStreifen(f, 1, 4);
    // A limit of 0 refuses any scratch image, so the division of the strips fails.
    f.SetzeKratzbildGrenze(0);
    f.HoleTimeTable()->Clear();
    // The failed division does not show in the result: the twin falls back to the serial stage and
    // returns its 0.
    EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationParallel(2018), 0);
    // A copy-back entry would mean that strips had run after all.
    for (const std::string& z : f.Zeiten())
        EXPECT_EQ(z.find("CopyParallelisierungsBildRGB"), std::string::npos);
}

TEST(Stufen, EightStripsInOrderGiveTheImageOfTheParallelRegion)
{
    std::vector<std::uint16_t> ergebnis[2];
    // Mode 0 runs the eight strips one after the other, mode 1 in parallel. A difference would
    // show that a strip depends on what another one writes meanwhile.
    for (int modus : {0, 1}) {
        StreifenFassade f;
        Bild16 bayer(512, 48);
        Fuelle(bayer.daten, 2);
        Bild48 zweit(512, 48), aktuell(512, 48);
        f.referenzen.bm16.aktuell = &bayer.bild;
        f.referenzen.rgb16.zweit = &zweit.bild;
        f.referenzen.rgb16.aktuell = &aktuell.bild;
        SetzeStreifen(f, modus, 8);
        EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationParallel(2018), 0);
        EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 8);
        // The three planes are appended one after the other, so one comparison covers the whole
        // image.
        for (auto& d : zweit.daten)
            ergebnis[modus].insert(ergebnis[modus].end(), d.begin(), d.end());
    }
    EXPECT_EQ(ergebnis[0], ergebnis[1]);
}

TEST(Stufen, NoiseFilterWithFourStripsOnAHundredRowsRunsSerially)
{
    StreifenFassade f;
    Bild48 aktuell(100, 8, 100), zweit(100, 8);
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    SetzeStreifen(f, 1, 4);
    f.ProcessingRGB_NoiseFilterParallel(-1);
    // Four strips of 100 rows are too thin for the border of this filter, and so are three and
    // two, so the search ends at one.
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 1);
    // The serial run swaps the pair like any other: the result is current and the former input
    // becomes the spare image.
    EXPECT_EQ(f.referenzen.rgb16.aktuell, &zweit.bild);
    EXPECT_EQ(f.referenzen.rgb16.zweit, &aktuell.bild);
}

TEST(Stufen, ZoomHandsTheReducedColumnRatioAndMakesTheTargetCurrent)
{
    PruefFassade f;
    Bild16 ein(4, 1024), ziel(6, 1536);
    f.referenzen.bm16.aktuell = &ein.bild;
    // Without a target the zoom answers 4 and records no ratio, as the single pair below shows.
    EXPECT_EQ(f.ProcessingBM_ZoomTransformation(0), 4);
    f.referenzen.bm16.zoomZiel = &ziel.bild;
    EXPECT_EQ(f.ProcessingBM_ZoomTransformation(0), 0);
    // 1536 to 1024 columns, divided by their common divisor 512, gives 3 to 2.
    EXPECT_EQ(f.paare, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(f.referenzen.bm16.aktuell, &ziel.bild);
    // The target stays bound as target, so this is not a swap. The source has to be bound again
    // before the next zoom.
    EXPECT_EQ(f.referenzen.bm16.zoomZiel, &ziel.bild);

    // A target without columns gives no usable ratio: the answer is 3 and the current image stays.
    Bild16 leer(4, 0);
    f.referenzen.bm16.aktuell = &ein.bild;
    f.referenzen.bm16.zoomZiel = &leer.bild;
    EXPECT_EQ(f.ProcessingI2_ZoomTransformation(0), 3);
    EXPECT_EQ(f.referenzen.bm16.aktuell, &ein.bild);
}

TEST(Stufen, RgbZoomCallsEveryPlaneAndAFailureKeepsTheCurrentImage)
{
    PruefFassade f;
    Bild48 ein(4, 8), ziel(8, 16);
    f.referenzen.rgb16.aktuell = &ein.bild;
    f.referenzen.rgb16.zoomZiel = &ziel.bild;
    // The cast holds because the test factory creates its algorithm objects as this type.
    static_cast<PruefAlgorithmen*>(f.AlgorithmenKopie(0))->scheitern = true;
    EXPECT_EQ(f.ProcessingRGB_ZoomTransformation(0), 3);
    // All three planes are tried although the first call has already failed.
    EXPECT_EQ(f.paare.size(), 3u);
    EXPECT_EQ(f.referenzen.rgb16.aktuell, &ein.bild);
}

TEST(Stufen, GamutHeadroomShiftsSamplesMaximumAndOffset)
{
    StreifenFassade f;
    Bild48 bild(4, 4, 1000);
    f.referenzen.rgb16.aktuell = &bild.bild;
    f.SetzeWert(6000, 2, 4095);
    f.SetzeWert(6000, 0, 64);
    // Without a headroom value the stage must do nothing at all, not even add a time entry, so the
    // count is kept for comparison.
    const int eintraege = f.HoleTimeTable()->count;
    EXPECT_EQ(f.ProcessingRGB_AddColorGamut(0), 0);
    EXPECT_EQ(f.HoleTimeTable()->count, eintraege);
    EXPECT_EQ(bild.daten[0][0], 1000);
    // A headroom of 200 moves everything by the same amount: samples 1000 to 1200, maximum 4095 to
    // 4295, offset 64 to 264. The subtracting stage takes it all back.
    f.SetzeWert(4000, 26, 200);
    EXPECT_EQ(f.ProcessingRGB_AddColorGamut(0), 0);
    EXPECT_EQ(f.Wert(6000, 2), 4295);
    EXPECT_EQ(f.Wert(6000, 0), 264);
    EXPECT_EQ(bild.daten[1][5], 1200);
    EXPECT_EQ(f.ProcessingRGB_SubColorGamut(0), 0);
    EXPECT_EQ(f.Wert(6000, 2), 4095);
    EXPECT_EQ(f.Wert(6000, 0), 64);
    // The last pixel of the last plane; together with the checks above, a sample from each plane
    // is tested.
    EXPECT_EQ(bild.daten[2][15], 1000);
}

TEST(Stufen, LlidaTwinStartsEachStripCopyOnItsOwnStrip)
{
    StreifenFassade f;
    Bild16 bayer(64, 8, 100);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.SetzeWert(6000, 2, 4095);
    SetzeStreifen(f, 1, 2);
    // With the run counter reset, the twin treats the image as the first of a series, and the step
    // count below is 0.
    f.SetzeLaufzaehlerZurueck();
    EXPECT_EQ(f.ProcessingBM_LlidaProcessingParallel(0), 0);
    int werte[3] = {};
    f.HoleParameter(9001, werte, nullptr);
    EXPECT_EQ(werte[2], 0);
    for (int i = 0; i < 2; ++i) {
        // Each copy holds a reference of its strip's size, 32 of the 64 rows.
        Bild16 streifen(32, 8), ganz(64, 8);
        // The answer is 0 when the size matches the reference held by the copy and 1 when it does
        // not, so the strip size fits and the full image does not.
        EXPECT_EQ(f.AlgorithmenKopie(i)->GetRekursivenTiefpassReferenz(&streifen.bild), 0) << i;
        EXPECT_EQ(f.AlgorithmenKopie(i)->GetRekursivenTiefpassReferenz(&ganz.bild), 1) << i;
        int ints[64] = {};
        double doubles[64] = {};
        f.AlgorithmenKopie(i)->HolePrm(1100, ints, doubles);
        EXPECT_EQ(ints[1], 12);
    }
}

TEST(Stufen, LlidaTwinStepsFromFrameToFrameAndStartsAgainAfterAReset)
{
    StreifenFassade f;
    Bild16 bayer(64, 8, 100);
    Bild48 klein(2, 2), klein2(2, 2);
    f.SetzeWert(6000, 2, 4095);
    SetzeStreifen(f, 1, 2);
    // Reads the number of steps since the last start, the third value of parameter 9001.
    auto schritte = [&f] {
        int werte[3] = {};
        f.HoleParameter(9001, werte, nullptr);
        return werte[2];
    };
    // A run of an entry advances the run counter; the twin then works on the bound mosaic.
    auto bild = [&] {
        f.ProcessingCut(&klein.bild, &klein2.bild, nullptr);
        // Mosaic and maximum are set again after each cut, so the twin starts from the same input
        // every time and just the step count can differ.
        f.referenzen.bm16.aktuell = &bayer.bild;
        f.SetzeWert(6000, 2, 4095);
        return f.ProcessingBM_LlidaProcessingParallel(0);
    };
    EXPECT_EQ(bild(), 0);
    EXPECT_EQ(schritte(), 0);
    EXPECT_EQ(bild(), 0);
    EXPECT_EQ(schritte(), 1);
    EXPECT_EQ(bild(), 0);
    EXPECT_EQ(schritte(), 2);
    // After the reset the next image counts as the first again: the steps go 0, 1, 2 and back to
    // 0.
    f.SetzeLaufzaehlerZurueck();
    EXPECT_EQ(bild(), 0);
    EXPECT_EQ(schritte(), 0);
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 2);
}

TEST(Stufen, WideningTwinsGiveTheSerialImage)
{
    // A serial stage and its twin, which must agree on the image and on the stored offset.
    struct Fall
    {
        int (B::*seriell)(int);
        int (B::*zwilling)(int);
    };
    for (Fall fall : {Fall{&B::ProcessingBM_I1I2_Convertierung, &B::ProcessingBM_I1I2_ConvertierungParallel},
                      Fall{&B::ProcessingBM_I1I2_ConvertierungMitWlut, &B::ProcessingBM_I1I2_ConvertierungMitWlutParallel},
                      Fall{&B::ProcessingBM_I1I2_FtMitWeissOffset, &B::ProcessingBM_I1I2_FtMitWeissOffsetParallel},
                      Fall{&B::ProcessingBM_I1I2_FtMitWlutWeissOffset,
                           &B::ProcessingBM_I1I2_FtMitWlutWeissOffsetParallel}}) {
        std::vector<std::uint16_t> bilder[2];
        int offsets[2] = {};
        for (int zwilling : {0, 1}) {
            StreifenFassade f;
            std::vector<std::uint8_t> acht(40 * 6);
            // The product wraps at 256. As 7 is odd, the 240 pixels get 240 different byte values.
            for (std::size_t i = 0; i < acht.size(); ++i)
                acht[i] = static_cast<std::uint8_t>(i * 7);
            I1Matrix ein{40, 6, acht.data()};
            Bild16 aus(40, 6);
            f.referenzen.bm8.aktuell = &ein;
            f.referenzen.bm16.aktuell = &aus.bild;
            f.SetzeWert(4000, 2, 4095);
            // Starts from an offset other than zero, so a stage that reads or changes it has
            // something to work on.
            f.SetzeWert(6000, 0, 8);
            SetzeStreifen(f, 1, zwilling ? 3 : 1);
            EXPECT_EQ((f.*(zwilling ? fall.zwilling : fall.seriell))(0), 0);
            // Without this check a twin that had fallen back to one strip would pass the
            // comparison unnoticed.
            EXPECT_EQ(f.ArbeitsStreifenAnzahl(), zwilling ? 3 : 1);
            EXPECT_EQ(f.Wert(6000, 2), 4095);
            bilder[zwilling] = aus.daten;
            // The offset is compared as well, because a twin that adjusted it once per strip
            // rather than once per image would end with another value.
            offsets[zwilling] = f.Wert(6000, 0);
        }
        EXPECT_EQ(bilder[0], bilder[1]);
        EXPECT_EQ(offsets[0], offsets[1]);
    }
}

TEST(Stufen, WhiteCorrectionTwinGivesTheSerialImage)
{
    std::vector<std::uint16_t> bilder[2];
    for (int zwilling : {0, 1}) {
        StreifenFassade f;
        Bild16 bayer(40, 6);
        Fuelle(bayer.daten, 3);
        f.referenzen.bm16.aktuell = &bayer.bild;
        f.SetzeWert(6000, 2, 4095);
        // Three different factors, so that a strip starting on the wrong colour phase would give
        // another image.
        for (int k = 0; k < 3; ++k)
            f.SetzeDouble(4000, k, std::vector<double>{1.5, 1.0, 2.0}[k]);
        SetzeStreifen(f, 1, zwilling ? 4 : 1);
        EXPECT_EQ((zwilling ? f.ProcessingBM_WhiteCorrectionParallel(0) : f.ProcessingBM_WhiteCorrection(0)), 0);
        // The first factor reads 1.0 after the correction, although 1.5 was set under 4000.
        EXPECT_EQ(f.Double(6000, 0), 1.0);
        // The correction works in place, so the input buffer holds the result.
        bilder[zwilling] = bayer.daten;
    }
    EXPECT_EQ(bilder[0], bilder[1]);
}

// The interpolation twin cuts its strips with the border of the object its strips run: versions
// 2202 to 2205 run 2015 there, whose border is wider than their own, and the strips then give the
// serial image, not seams or strips too thin to interpolate.
struct InterpolationsFall
{
    int version;
    int zeilen;
    int spalten;
};

// Serves failure messages only, as the test names come from the generator below. It gives columns
// before rows, the reverse of the member order.
void PrintTo(const InterpolationsFall& f, std::ostream* os)
{
    *os << "version " << f.version << ", " << f.spalten << " x " << f.zeilen;
}

class InterpolationsZwilling : public testing::TestWithParam<InterpolationsFall>
{
};

TEST_P(InterpolationsZwilling, GivesTheSerialImageAtEveryStripCount)
{
    const InterpolationsFall fall = GetParam();
    std::vector<std::uint16_t> bilder[3];
    // The first run takes the serial stage and is the reference for the other two.
    const int anzahlen[3] = {1, 3, 8};
    for (int k = 0; k < 3; ++k) {
        StreifenFassade f;
        Bild16 bayer(fall.zeilen, fall.spalten);
        Fuelle(bayer.daten, 4);
        Bild48 zweit(fall.zeilen, fall.spalten), aktuell(fall.zeilen, fall.spalten);
        f.referenzen.bm16.aktuell = &bayer.bild;
        f.referenzen.rgb16.zweit = &zweit.bild;
        f.referenzen.rgb16.aktuell = &aktuell.bild;
        SetzeStreifen(f, 1, anzahlen[k]);
        EXPECT_EQ(k ? f.ProcessingBM_RGB_I2_InterpolationParallel(fall.version)
                    : f.ProcessingBM_RGB_I2_Interpolation(fall.version),
                  0)
            << anzahlen[k] << " strips";
        if (k) {
            // A twin reduced to one strip would match the serial image without proving anything.
            // The exact count is left open, because a wide border may allow fewer than eight
            // strips on 48 rows.
            EXPECT_GE(f.ArbeitsStreifenAnzahl(), 2) << anzahlen[k] << " strips";
        }
        // Appends the planes so that a seam in any of them shows in one comparison.
        for (auto& d : zweit.daten)
            bilder[k].insert(bilder[k].end(), d.begin(), d.end());
    }
    EXPECT_EQ(bilder[1], bilder[0]);
    EXPECT_EQ(bilder[2], bilder[0]);
}

// The small image is where a wide border matters most, as 48 rows in 8 strips leave just 6 each.
// The names are built from letters, digits and underscores, which gtest requires.
INSTANTIATE_TEST_SUITE_P(Stufen, InterpolationsZwilling,
                         testing::Values(InterpolationsFall{2018, 48, 64}, InterpolationsFall{2202, 48, 64},
                                         InterpolationsFall{2203, 48, 64}, InterpolationsFall{2204, 48, 64},
                                         InterpolationsFall{2205, 48, 64}, InterpolationsFall{2202, 192, 256},
                                         InterpolationsFall{2205, 192, 256}, InterpolationsFall{9999, 192, 256}),
                         [](const testing::TestParamInfo<InterpolationsFall>& info) {
                             return "Version" + std::to_string(info.param.version) + "_" +
                                    std::to_string(info.param.spalten) + "x" + std::to_string(info.param.zeilen);
                         });

// Version 2018 writes no interpolated value below its minimum of 1: an all-zero mosaic keeps 0
// at each pixel's own sample and gives 1 in the two planes interpolated there, serially and in
// strips.
TEST(Stufen, ZeroMosaicGivesTheMinimumOneAtInterpolatedSites)
{
    // Both runs call the twin; asked for one strip, it has nothing to divide.
    for (int anzahl : {1, 3}) {
        StreifenFassade f;
        Bild16 bayer(48, 64);
        Bild48 zweit(48, 64), aktuell(48, 64);
        f.referenzen.bm16.aktuell = &bayer.bild;
        f.referenzen.rgb16.zweit = &zweit.bild;
        f.referenzen.rgb16.aktuell = &aktuell.bild;
        SetzeStreifen(f, 1, anzahl);
        EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationParallel(2018), 0);
        int abweichend = 0;
        // A margin of 4 pixels is left out on each side, so rows 4 to 43 and columns 4 to 59 are
        // checked, away from any special treatment of the image edge.
        for (int y = 4; y < 44; ++y)
            for (int x = 4; x < 60; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * 64 + x);
                const int r = zweit.daten[0][i], g = zweit.daten[1][i], b = zweit.daten[2][i];
                // Samples cannot be negative, so a sum of 2 with a maximum of 1 means one plane at
                // 0 and two at 1, whichever colour the pixel has.
                abweichend += !(r + g + b == 2 && std::max({r, g, b}) == 1);
            }
        EXPECT_EQ(abweichend, 0) << anzahl << " strips";
    }
}

}  // namespace
