// Pipeline runners, the dispatcher and the call log, over a facade whose stages record.
#include "aufzeichnendestufen.h"

#include "core/ctimetable.h"

#include <gtest/gtest.h>

namespace developmentfacade_ablauf {

using Stufen = std::vector<std::string>;

class Ablauf : public ::testing::Test
{
protected:
    // Declared before f, so it is built first and destroyed last; the sub-facades inside f still
    // write to it while they are being deleted.
    Aufzeichnung a;
    StufenFassade f{&a};
    // Returns function, version, argument, selection flag and result of logged call i, which must
    // be below the logged count. For i = 1 it copies ints 7 to 11 of the block and leaves out int
    // 12, the time.
    std::vector<int> Eintrag(int i) const
    {
        const auto log = Aufrufprotokoll(const_cast<StufenFassade&>(f));
        return {log.begin() + 1 + 6 * i, log.begin() + 1 + 6 * i + 5};  // without the time
    }
};

TEST_F(Ablauf, EmptyPipelineRunsNothingAndLogsNothing)
{
    EXPECT_EQ(f.FuehrePipelineBMI2Aus(), 0);
    EXPECT_EQ(Aufrufprotokoll(f), std::vector<int>{0});
}

TEST_F(Ablauf, SkippedStagesRunNothingButArePrepared)
{
    // The fourth value is the skip flag, and any nonzero value skips: 1 and 5 act alike.
    SetzePipeline(f, 1000, {{1, 7, 0, 1}, {2, 8, 0, 5}});
    EXPECT_EQ(f.FuehrePipelineBMI2Aus(), 0);
    EXPECT_TRUE(f.laeufe.empty());
    EXPECT_EQ(Aufrufprotokoll(f), std::vector<int>{0});

    // The parameter run selects the versions of skipped stages too and logs each with argument -2,
    // flag 1 and result 0, though no stage method runs.
    EXPECT_EQ(f.FuehrePipelineBMI2PrmAus(), 0);
    EXPECT_TRUE(f.laeufe.empty());
    EXPECT_EQ(f.FunktionsVersion(1), 7);
    EXPECT_EQ(f.FunktionsVersion(2), 8);
    EXPECT_EQ(Eintrag(0), (std::vector<int>{1, 7, -2, 1, 0}));
    EXPECT_EQ(Eintrag(1), (std::vector<int>{2, 8, -2, 1, 0}));
}

TEST_F(Ablauf, FunctionNumbersOutsideTheTableAndWithoutStage)
{
    struct Fall
    {
        int n, ergebnis;
    };
    // The table covers 0 to 117, so 118 and -1 are refused before any selection. Numbers 9, 41 and
    // 108 do select their version but run no stage: 9 still returns 0, the other two -1.
    for (const Fall& fall : {Fall{118, -1}, Fall{-1, -1}, Fall{9, 0}, Fall{41, -1}, Fall{108, -1}}) {
        f.auswahl.clear();
        EXPECT_EQ(f.FuehreFunktionAus(fall.n, 3, 4), fall.ergebnis) << fall.n;
        const bool imBereich = fall.n >= 0 && fall.n < 118;
        EXPECT_EQ(f.auswahl.size(), imBereich ? 1u : 0u) << fall.n;
    }
    EXPECT_TRUE(f.laeufe.empty());
    EXPECT_EQ(f.FunktionsVersion(9), 3);
    // Refused calls are logged as well, with flag 0, so function 9 appears as the third entry.
    EXPECT_EQ(Eintrag(0), (std::vector<int>{118, 3, 4, 0, -1}));
    EXPECT_EQ(Eintrag(2), (std::vector<int>{9, 3, 4, 1, 0}));
}

TEST_F(Ablauf, VersionIsSelectedOnceUnlessParametersChange)
{
    f.FuehreFunktionAus(1, 5, 0);
    f.FuehreFunktionAus(1, 5, 0);
    SetzeStreifen(f, 0, 2);  // new strip copies: every function's parameters must load again
    f.FuehreFunktionAus(1, 5, 0);
    EXPECT_EQ(Eintrag(0)[3], 1);
    EXPECT_EQ(Eintrag(1)[3], 0);
    EXPECT_EQ(Eintrag(2)[3], 1);
    // Three calls but two selections: the middle one finds version 5 already loaded, which its
    // flag 0 shows.
    EXPECT_EQ(f.auswahl, (std::vector<std::pair<int, int>>{{1, 5}, {1, 5}}));
}

TEST_F(Ablauf, StripCountChoosesTheTwin)
{
    f.FuehreFunktionAus(0, 0, 11);
    f.FuehreFunktionAus(1, 0, 12);
    f.FuehreFunktionAus(20, 0, 13);
    SetzeStreifen(f, 0, 2);
    f.FuehreFunktionAus(0, 0, 21);
    f.FuehreFunktionAus(1, 0, 22);
    f.FuehreFunktionAus(91, 0, 23);
    // Functions 0 and 91 switch to their parallel methods with two strips; function 1 runs the
    // same method either way, so only its argument differs.
    EXPECT_EQ(f.laeufe, (Stufen{"Interpolation 11", "BlackShading 12", "Highframe20 13", "InterpolationParallel 21",
                                "BlackShading 22", "HighframeParallel91 23"}));
}

TEST_F(Ablauf, FailingStageDoesNotStopThePipeline)
{
    f.ergebnisse["WhiteShading"] = 4;
    SetzePipeline(f, 1000, {{1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}});
    // The third stage succeeds with 0, yet the run returns 4: a later success does not wipe out an
    // earlier failure.
    EXPECT_EQ(f.FuehrePipelineBMI2Aus(), 4);
    EXPECT_EQ(f.laeufe, (Stufen{"BlackShading 1", "WhiteShading 2", "BlackWhiteShading 3"}));
    const auto log = Aufrufprotokoll(f);
    EXPECT_EQ(log[0], 3);
    EXPECT_EQ(Eintrag(1), (std::vector<int>{2, 0, 2, 1, 4}));
    EXPECT_EQ(Eintrag(2)[4], 0);
}

TEST_F(Ablauf, LogKeepsTheFirst64CallsOfARun)
{
    for (int i = 0; i < 70; ++i)
        f.FuehreFunktionAus(1, 0, i);
    const auto log = Aufrufprotokoll(f);
    ASSERT_EQ(log[0], 64);
    EXPECT_EQ(log.size(), 1u + 6 * 64);
    EXPECT_EQ(Eintrag(63)[2], 63);
    // Logging directly into the full log must neither raise the count nor overwrite the last slot.
    f.ProtokolliereErgebnis(68, 2);
    EXPECT_EQ(Aufrufprotokoll(f)[0], 64);
    EXPECT_EQ(Eintrag(63)[2], 63);
}

TEST_F(Ablauf, LogEntryHoldsTheElapsedTime)
{
    CTimeTable* t = f.HoleTimeTable();
    t->AddEntry(0, "start");
    t->AddEntry(1, "step");
    // 37.9 separates cutting from rounding: the log must show 37, not 38.
    t->times[1] = t->times[0] + 37.9;
    f.ProtokolliereErgebnis(65, 3);
    EXPECT_EQ(Aufrufprotokoll(f), (std::vector<int>{1, 65, 0, 0, 0, 3, 37}));
}

TEST_F(Ablauf, RgbToEightBitRunsTheBlockAsItStands)
{
    const int tabelle[] = {2, 2, 100, 400, 11013, 11014, 11015, 11102};
    f.SetzeStaerkeTabelle(7, tabelle, nullptr);
    f.SetzeStaerkeSpalte(7, -1, 0);
    int korrektur[29] = {};
    double kd[16] = {};
    f.HoleParameter(4000, korrektur, kd);
    korrektur[4] = 200;
    f.SetzeParameter(4000, korrektur, kd);

    // The same stage goes into both blocks. The run of 14000 keeps version 5 as written, while the
    // run of 2000 replaces it with 11102 from the strength table, so the table applies to the
    // second run only.
    SetzePipeline(f, 14000, {{7, 5, 0, 0}});
    SetzePipeline(f, 2000, {{7, 5, 0, 0}});
    f.FuehrePipelineRGBI2CI1Aus();
    f.FuehrePipelineRGBI2Aus();
    EXPECT_EQ(Eintrag(0)[1], 5);
    EXPECT_EQ(Eintrag(1)[1], 11102);
}

TEST_F(Ablauf, ConversionKindChoosesItsBlock)
{
    SetzePipeline(f, 3000, {{1, 0, 30, 0}});
    SetzePipeline(f, 12000, {{1, 0, 31, 0}});
    SetzePipeline(f, 13000, {{1, 0, 32, 0}});
    // Kinds 1 and 2 have blocks of their own, 12000 and 13000; 0 and the unknown kinds 5 and -1
    // all use 3000. The arguments 30 to 32 reveal which block ran.
    for (int art : {5, 0, 1, 2, -1})
        f.FuehreBMRGBUmwandlungAus(art);
    EXPECT_EQ(f.laeufe, (Stufen{"BlackShading 30", "BlackShading 30", "BlackShading 31", "BlackShading 32",
                                "BlackShading 30"}));
}

TEST_F(Ablauf, SixtyStagePipelineRunsInFull)
{
    std::vector<std::vector<int>> stufen(60, {1, 0, 0, 0});
    SetzePipeline(f, 1000, stufen);
    f.FuehrePipelineBMI2Aus();
    EXPECT_EQ(f.laeufe.size(), 60u);
}

TEST_F(Ablauf, StageCounts)
{
    // Five stages of four ints after the count: functions 6, 99, 7, 103 and 2. Only function 7 has
    // its skip flag set, which leaves four active stages.
    const int block[] = {5, 6, 0, 0, 0, 99, 0, 0, 0, 7, 0, 0, 1, 103, 0, 0, 0, 2, 0, 0, 0};
    int n = -7;
    f.ZaehleZweitbildStufen(&n, block);
    EXPECT_EQ(n, 1);
    f.ZaehleZoomStufen(&n, block);
    EXPECT_EQ(n, 2);
    f.ZaehleAktiveStufen(&n, block);
    EXPECT_EQ(n, 4);
    f.HoleStufenAnzahl(&n, block);
    EXPECT_EQ(n, 5);
    // The stage index counts from 0, so 4 means the fifth stage, whose function sits at int 1 + 4
    // * 4 = 17.
    f.HoleStufenFunktion(&n, 4, block);
    EXPECT_EQ(n, 2);
    // With no stages, even index 0 is out of range and the answer is -1.
    const int leer[] = {0};
    f.HoleStufenFunktion(&n, 0, leer);
    EXPECT_EQ(n, -1);
}

} // namespace developmentfacade_ablauf
