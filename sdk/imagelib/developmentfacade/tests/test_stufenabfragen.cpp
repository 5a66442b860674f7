// Queries and edits of single stages, and the parallel-mode names.
#include "aufzeichnendestufen.h"

#include "core/i2matrix.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstring>

namespace developmentfacade_stufenabfragen {

TEST(Stufenabfragen, LastOfSeveralStagesCounts)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    // The first entry counts the stages, and four values follow for each, so field k of stage i
    // sits at index 4 * i + k. Field 3 of the last stage is block[4 * 2 + 3] = 33, and field 2 of
    // stage 7 is block[6] = 2.
    int block[] = {3, 10, 1, 11, 0, 7, 2, 22, 0, 10, 3, 33, 1};
    int wert = -7;
    EXPECT_EQ(f.HoleStufenWert(block, 10, &wert, 3), 10);
    EXPECT_EQ(wert, 33);
    EXPECT_EQ(f.HoleStufenWert(block, 7, &wert, 2), 0);
    EXPECT_EQ(wert, 2);
    // Resetting to -7 shows that a lookup which finds no stage returns 2 and leaves the output as
    // it was.
    wert = -7;
    EXPECT_EQ(f.HoleStufenWert(block, 99, &wert, 2), 2);
    EXPECT_EQ(wert, -7);
    // Function 10 stands in the block twice and only its last stage is written: block[3] keeps 11
    // while block[11] becomes 44. A missing function gives 1 here, but 2 when reading.
    EXPECT_EQ(f.SetzeStufenWert(block, 10, 44, 3), 2);
    EXPECT_EQ(block[3], 11);
    EXPECT_EQ(block[11], 44);
    EXPECT_EQ(f.SetzeStufenWert(block, 99, 44, 3), 1);
    // With a count of zero there is no stage to find, so the answer is the same 2 as for an
    // unknown function.
    const int leer[] = {0};
    EXPECT_EQ(f.HoleStufenWert(leer, 10, &wert, 3), 2);
}

TEST(Stufenabfragen, FunctionStagesInTheirPipeline)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    ProzessPrmListe2 liste;
    f.SetzeProzessPrmListe(&liste);
    SetzePipeline(f, 1000, {{4, 0, 5, 0}});
    int wert = -7;
    EXPECT_EQ(f.FrageFunktionsArgumentAb(4, &wert), 0);
    EXPECT_EQ(wert, 5);
    EXPECT_EQ(f.SetzeFunktionAbschaltung(4, 1, true), 0);
    EXPECT_EQ(f.FrageFunktionAb(4, &wert), 0);
    EXPECT_EQ(wert, 1);
    EXPECT_EQ(f.FrageFunktionAb(41, &wert), 2);  // a check has no pipeline
    // Stored under the set that block 5000 names for block 1000.
    SetzePipeline(f, 1000, {});
    // The pipeline has just been emptied, so the flag of 1 read afterwards can only come from the
    // stored set.
    f.LadeParameterAusStandardListe(1000, 0);
    EXPECT_EQ(f.FrageFunktionAb(4, &wert), 0);
    EXPECT_EQ(wert, 1);
}

TEST(Stufenabfragen, PipelineIndexAndBlocks)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    struct Fall
    {
        int klasse, index, id;
    };
    // Class and index are different numberings: class 1 has index 2, which leads to block 3000.
    // Class 4 has no pipeline, and its index of -1 is passed on to show that both later lookups
    // accept it, giving -1 and a null block.
    for (const Fall& fall : {Fall{0, 0, 1000}, Fall{1, 2, 3000}, Fall{2, 1, 2000}, Fall{3, 5, 10000}, Fall{6, 6, 12000},
                             Fall{7, 7, 13000}, Fall{9, 8, 14000}, Fall{10, 9, 1001}, Fall{11, 10, 1002},
                             Fall{14, 11, 1003}, Fall{15, 12, 2001}, Fall{4, -1, -1}}) {
        EXPECT_EQ(f.HolePipelineIndex(fall.klasse), fall.index) << fall.klasse;
        EXPECT_EQ(f.HolePipelineBlockId(fall.index), fall.id) << fall.klasse;
        EXPECT_EQ(f.HolePipelineBlock(fall.index) != nullptr, fall.id > 0) << fall.klasse;
    }
}

TEST(Stufenabfragen, ZoomStagesAndDiscardedVersions)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    SetzePipeline(f, 1000, {{100, 0, 0, 0}});
    SetzePipeline(f, 2000, {{99, 0, 0, 0}, {101, 0, 0, 1}});
    SetzePipeline(f, 2001, {{102, 0, 0, 0}});
    int n = -7;
    // No single block holds more than two of these stages, so a count of 3 proves that the total
    // runs over several pipelines.
    f.ZaehleAlleZoomStufen(&n);
    EXPECT_EQ(n, 3);
    f.WaehleFunktionsVersion(4, 3);
    f.VerwerfeFunktionsVersion(4);
    EXPECT_EQ(f.FunktionsVersion(4), -1);
}

TEST(Stufenabfragen, ParallelModeNames)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    char name[64] = {};
    f.HoleParallelModusName(0, name);
    EXPECT_STREQ(name, "IDBE_PARALLEL_FKT_OPEN_MP");
    f.HoleParallelModusName(3, name);
    EXPECT_STREQ(name, "IDBE_NO_PARALLEL_FUNKTION");
    // Starting from 7 proves that -1 is written and not just left over. The names do not map back
    // one to one: number 3 yields this name, yet the name yields -1.
    int modus = 7;
    f.HoleParallelModusNummer(&modus, "IDBE_NO_PARALLEL_FUNKTION");
    EXPECT_EQ(modus, -1);
    f.HoleParallelModusNummer(&modus, "IDBE_PARALLEL_FKT_OPEN_MP");
    EXPECT_EQ(modus, 0);
    f.HoleParallelModusId(1, &modus);
    EXPECT_EQ(modus, -1);
}

TEST(Stufenabfragen, LowPassImagesNeedTheKeptSize)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    std::vector<std::uint16_t> pixel(4 * 4, 9);
    I2Matrix bild{4, 4, pixel.data()};
    // Nothing has been developed on this facade, so both calls return 1, and the pixel that still
    // reads 9 shows that the caller's image stays untouched.
    EXPECT_EQ(f.GetRekursivenTiefpassReferenz(&bild, 0, 0), 1);
    EXPECT_EQ(f.GetRekursivenTiefpassTPBild(&bild, 0, 0), 1);
    EXPECT_EQ(pixel[0], 9);
}

}  // namespace
