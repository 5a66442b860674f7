// High-frame, fast-interpolation and scan stages.
#include "streifenfassade.h"

#include "core/ctimetable.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace developmentfacade_hochbildstufen {

using B = BildEntwicklungInterface1;

// Records, per copy, the border rows each chain run was given, and answers the chain at once.
// The strips run in parallel, so the record is guarded.
struct Raender
{
    // Keeps one pair per copy number. A second call for the same k overwrites the first, so after
    // a run the map holds the last border rows each copy was told.
    void merke(int k, std::pair<int, int> rand)
    {
        // The copies call this from parallel strips, and inserting into a std::map from several
        // threads without the lock would be a data race.
        std::lock_guard<std::mutex> sperre(m);
        karte[k] = rand;
    }
    std::mutex m;
    std::map<int, std::pair<int, int>> karte;
};

struct KettenInterpolation : QuirmInterpolationsInterface1
{
    KettenInterpolation(int k, Raender* raender) : k(k), raender(raender) {}
    // Notes the border rows on the way through, then forwards each number unchanged, so the base
    // class still holds the parameters it would hold without the recording.
    int SetzeParameter(int nummer, int* ints, double* doubles) override
    {
        // The entries 4 and 5 are read only for number 21001: the rows above and below the strip,
        // in that order.
        if (nummer == 21001)
            raender->merke(k, {ints[4], ints[5]});
        return QuirmInterpolationsInterface1::SetzeParameter(nummer, ints, doubles);
    }
    // Answers success without touching the images, so the test below checks only how the strips
    // are set up, not any pixels.
    int FuehreBildEntwicklungAus2(int, I2Matrix*, C3I2Matrizen*) override { return 0; }
    int k;
    Raender* raender;
};

// Numbers the interpolation copies in the order they are created, starting at 0. The test takes
// that number as the strip index, so the creation order matters to the expected map.
struct KettenFabrik : SubfassadenFabrik
{
    explicit KettenFabrik(Raender* raender) : raender(raender) {}
    QuirmInterpolationsInterface1* ErzeugeInterpolation(int) override
    {
        return new KettenInterpolation(erzeugt++, raender);
    }
    Raender* raender;
    int erzeugt = 0;
};

TEST(Schnellstufen, BorderlessTwinTellsEachStripWhichBordersItLeaves)
{
    // Must be declared before the facade: the copies keep a raw pointer to this record, and locals
    // are destroyed in reverse order.
    Raender raender;
    StreifenFassade f(std::make_unique<KettenFabrik>(&raender));
    Bild16 bayer(120, 16);
    Bild48 zweit(120, 16), eingabe(120, 16);
    f.referenzen.bm16.aktuell = f.referenzen.bm16.eingabe = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.eingabe = &eingabe.bild;
    SetzeStreifen(f, 1, 3);
    EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationFastOhneRandParallel(0), 0);
    ASSERT_EQ(f.ArbeitsStreifenAnzahl(), 3);
    const int d = f.InterpolationsKopie(0)->HoleEntwicklungsRandbreite(21002);
    EXPECT_EQ(d, 4);
    // The outer strips have no neighbour on one side and so report 0 there; the middle strip
    // reports d = 4 rows on both sides.
    EXPECT_EQ(raender.karte, (std::map<int, std::pair<int, int>>{{0, {0, d}}, {1, {d, d}}, {2, {d, 0}}}));
    // Work pair A for the even strips, B for the odd ones.
    EXPECT_EQ(f.StreifenPlaetze().bayer[2][0].pixels, f.eigenePuffer.bayerZweitbild.pixels);
    // 120 rows in 3 strips give 40 rows each. Strip 1 starts at row 40 and takes 4 border rows
    // above it, hence row 36, with 16 pixels to a row.
    EXPECT_EQ(f.StreifenPlaetze().bayer[2][1].pixels, f.streifen.bayerAusgabe.pixels + 36 * 16);
}

TEST(Schnellstufen, EightBitChainOnATooSmallMosaicSetsTheOutputToZero)
{
    StreifenFassade f;
    Bild16 bayer(9, 9, 500);
    // Filled with 77 so that the zeros expected below can only come from the call itself.
    Bild24 aus(9, 9, 77);
    f.referenzen.bm16.eingabe = &bayer.bild;
    f.referenzen.rgb8.eingabe = &aus.bild;
    // A 9 by 9 mosaic is refused with answer 3, but the output is still defined: all 9 * 9 * 3
    // bytes become 0 and the image is made the current 8-bit one.
    EXPECT_EQ(f.ProcessingBM_RGB_I2_InterpolationFast2(0), 3);
    EXPECT_EQ(aus.daten, std::vector<std::uint8_t>(9 * 9 * 3, 0));
    EXPECT_EQ(f.Zeiten().back(), "Set 0 ProcessingBM_RGB_I2_InterpolationFast2 ");
    EXPECT_EQ(f.referenzen.rgb8.aktuell, &aus.bild);
}

// 401 rows cannot be split into strips here, so although 4 are requested the stage runs as one.
// The result is then found through the current reference, which has moved to the former second
// image.
TEST(Hochbildstufen, OddRowCountRunsTheSerialStage)
{
    StreifenFassade f;
    Bild16 bayer(401, 16, 300);
    Bild48 zweit(401, 16), aktuell(401, 16);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    SetzeStreifen(f, 1, 4);
    f.ProcessingBM_RGB_I2_HighframeParallel(20, -1);
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 1);
    EXPECT_EQ(f.referenzen.rgb16.aktuell, &zweit.bild);
}

TEST(Hochbildstufen, TooSmallStripsCopyTheMosaicAndCountThree)
{
    StreifenFassade f;
    Bild16 bayer(400, 4, 300);
    Bild48 zweit(400, 4), aktuell(400, 4);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    SetzeStreifen(f, 1, 2);
    // Drops entries made during the setup, so the label count below covers this one run.
    f.HoleTimeTable()->Clear();
    // Each of the two strips answers 3 because 4 columns are too few, and the parallel stage
    // returns the sum, 3 + 3 = 6.
    EXPECT_EQ(f.ProcessingBM_RGB_I2_HighframeParallel(20, -1), 6);
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 2);
    // The refused strips still fill the output: plane 1 carries the mosaic value 300 for all 400 *
    // 4 pixels, so both strips were copied.
    EXPECT_EQ(zweit.daten[1], std::vector<std::uint16_t>(400 * 4, 300));
    const auto z = f.Zeiten();
    EXPECT_EQ(std::count(z.begin(), z.end(), "Copy ProcessingBM_RGB_I2_Highframe "), 2);
    EXPECT_EQ(z.back(), "CopyParallelisierungsBildRGBHF Ende");
}

TEST(Hochbildstufen, OtherFunctionNumbersFail)
{
    StreifenFassade f;
    Bild16 bayer(256, 256, 300);
    Bild48 zweit(256, 256), aktuell(256, 256);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    // The references are set and the image is 256 by 256, so the answer 4 is due to function
    // number 7 and stays distinct from the 3 given for images that are too small.
    EXPECT_EQ(f.ProcessingBM_RGB_I2_Highframe(7, -1), 4);
}

class Scanstufen : public ::testing::Test
{
protected:
    // Declared before the facade, which is constructed with its address.
    Aufzeichnung a;
    StreifenFassade f{&a};
    std::vector<Bild16> schuesse = std::vector<Bild16>(6, Bild16(4, 4));
    std::vector<I2Matrix*> zeiger;
    Bild16 ebenen[4] = {Bild16(8, 8, 5), Bild16(8, 8, 5), Bild16(8, 8, 5), Bild16(8, 8, 5)};
    void SetUp() override
    {
        // The pointers are taken only once the vector has its final six elements; growing it later
        // would move the elements and leave zeiger dangling.
        for (auto& s : schuesse)
            zeiger.push_back(&s.bild);
        f.scanAnzahl = 6;
        f.scanBilder = zeiger.data();
        // The facade gets a copy of each matrix header, not its own pixels: the test below sees
        // the facade's clearing in ebenen[k].daten.
        for (int k = 0; k < 4; ++k)
            f.scanEbenen[k] = ebenen[k].bild;
    }
    void Raster(int zeilen, int spalten, int rueckwaerts)
    {
        const int werte[3] = {zeilen, spalten, rueckwaerts};
        f.SetzeParameter(11000, werte, nullptr);
    }
};

TEST_F(Scanstufen, ShotsArePlacedRowByRowOrFromTheLast)
{
    Raster(3, 2, 0);
    EXPECT_EQ(f.ProcessingBMV_RGGB_ScanAssemble(0), 0);
    // Each entry reads column, row, columns, rows. With 3 rows and 2 columns the column runs
    // fastest, so shot 3 lands at column 1, row 1.
    EXPECT_EQ(a.scanStufen, (std::vector<std::string>{"Ein 0 0 2 3", "Ein 1 0 2 3", "Ein 0 1 2 3", "Ein 1 1 2 3",
                                                      "Ein 0 2 2 3", "Ein 1 2 2 3"}));
    // The planes start at 5 and must end at 0, because the assembly clears them before the shots
    // are placed.
    for (const Bild16& e : ebenen)
        EXPECT_EQ(e.daten, std::vector<std::uint16_t>(64, 0));
    const auto z = f.Zeiten();
    EXPECT_EQ(std::count(z.begin(), z.end(), "ProcessingBMV_RGGB_ScanAssemble"), 6);

    a.scanStufen.clear();
    Raster(3, 2, 1);
    EXPECT_EQ(f.ProcessingBMV_RGGB_ScanAssemble(0), 0);
    EXPECT_EQ(a.scanStufen.front(), "Ein 2 1 2 3");
}

TEST_F(Scanstufen, AFailedShotGivesOneAndTheOthersAreStillPlaced)
{
    Raster(3, 2, 0);
    a.scanFehlschuss = 2;
    EXPECT_EQ(f.ProcessingBMV_RGGB_ScanAssemble(0), 1);
    // All six placements are recorded, so a failed shot changes the answer to 1 but does not end
    // the loop.
    EXPECT_EQ(a.scanStufen.size(), 6u);
}

TEST_F(Scanstufen, FinishingStagesPassTheGridAndAnswerOneOnFailure)
{
    Raster(3, 2, 0);
    EXPECT_EQ(f.ProcessingRGGB_ScanComplete(0), 0);
    EXPECT_EQ(f.ProcessingRGGB_ScanBalance(0), 0);
    // Set only after the first two stages have answered 0, so the failure falls on the output
    // stage.
    a.scanFehlschuss = 2;
    EXPECT_EQ(f.ProcessingRGGB_RGB_ScanOut(0), 1);
    // The failed stage is recorded too. The first two entries end in the grid, 2 columns and 3
    // rows, while the output stage records zeros.
    EXPECT_EQ(a.scanStufen, (std::vector<std::string>{"Vervollstaendige 0 0 2 3", "Gleiche 0 0 2 3", "Erzeuge 0 0 0 0"}));
    const auto z = f.Zeiten();
    EXPECT_EQ(z.back(), "ProcessingRGGB_RGB_ScanOut");
}

}  // namespace
