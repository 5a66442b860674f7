// Parameter preparation of a run: changed sets in their order, the values pushed into every
// strip copy, the preparation runners.
#include "aufzeichnendestufen.h"

#include "core/ctimetable.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace developmentfacade_parametervorbereitung {

struct LadeFassade : StufenFassade
{
    using StufenFassade::StufenFassade;
    std::vector<int> geladen;
    int LadeParameterAusListe(int id, int satz, ProzessPrmListe2* liste) override
    {
        geladen.push_back(id);
        return StufenFassade::LadeParameterAusListe(id, satz, liste);
    }
};

TEST(Parametervorbereitung, LoadsChangedSetsInTheirOrder)
{
    Aufzeichnung a;
    LadeFassade f(&a);
    ProzessPrmListe2 liste;
    f.SpeichereAlleParameterInStandardListe(0);
    f.SetzeProzessPrmListe(&liste);
    // Set 3 of block 5000 selects set 1 of every pipeline.
    std::vector<int> auswahl(14, 1);
    f.SetzeParameter(5000, auswahl.data(), nullptr);
    f.SpeichereParameterInListe(5000, 3, &liste);
    // Written directly, block 5000 no longer holds a loaded set.
    std::vector<int> anders(14, 0);
    f.SetzeParameter(5000, anders.data(), nullptr);
    const int auswahl2[7] = {3, 1, 1, 1, 0, 0, 0};
    f.SetzeParameter(5001, auswahl2, nullptr);
    f.geladen.clear();
    EXPECT_EQ(f.ProcessingPrm(), 0);
    EXPECT_EQ(f.geladen, (std::vector<int>{5000, 4000, 7000, 8000, 1002, 1001, 1003, 1000, 2000, 2001, 3000, 12000,
                                           13000, 10000, 14000}));
    // Nothing changed since: nothing is loaded again.
    f.geladen.clear();
    f.ProcessingPrm();
    EXPECT_TRUE(f.geladen.empty());
}

TEST(Parametervorbereitung, PushesTheDevelopmentValuesIntoEveryStripCopy)
{
    Aufzeichnung a;
    StufenFassade f(&a);
    SetzeStreifen(f, 1, 3);
    AendereBlock(f, 4000, {{0, 16}, {2, 4095}}, {{0, 1.5}, {1, 1.0}, {2, 2.0}});
    SetzePipeline(f, 1000, {{44, 0, 0, 0}});
    f.HoleTimeTable()->Clear();
    EXPECT_EQ(f.ProcessingPrm(), 0);
    for (int i = 0; i < 3; ++i) {
        int ints[64] = {};
        double doubles[64] = {};
        f.InterpolationsKopie(i)->HoleParameter(1999, ints, doubles);
        EXPECT_EQ((std::vector<int>(ints, ints + 3)), (std::vector<int>{4095, 16, 3})) << i;
        EXPECT_EQ((std::vector<double>(doubles, doubles + 3)), (std::vector<double>{1.5, 1.0, 2.0})) << i;
        int maximum = 0, streifen = 0;
        f.AlgorithmenKopie(i)->HoleMaxWert(&maximum);
        f.AlgorithmenKopie(i)->HoleStreifenAnzahl(&streifen);
        EXPECT_EQ(maximum, 4095) << i;
        EXPECT_EQ(streifen, 3) << i;
    }
    // The preparation runner of block 1000 logged its stage with argument -2.
    const std::vector<int> log = Aufrufprotokoll(f);
    ASSERT_GE(log[0], 1);
    EXPECT_EQ(log[1], 44);
    EXPECT_EQ(log[3], -2);
    const CTimeTable* t = f.HoleTimeTable();
    ASSERT_GE(t->count, 1);
    EXPECT_STREQ(t->labels[t->count - 1], "ProcessingPrm");
    EXPECT_EQ(t->tags[t->count - 1], 1);

    // The single-pipeline preparation takes block 6000's range and black level instead.
    AendereBlock(f, 6000, {{0, 8}, {2, 1023}});
    f.ProcessingPrmA();
    int ints[64] = {};
    double doubles[64] = {};
    f.InterpolationsKopie(2)->HoleParameter(1999, ints, doubles);
    EXPECT_EQ((std::vector<int>(ints, ints + 3)), (std::vector<int>{1023, 8, 3}));
    EXPECT_STREQ(t->labels[t->count - 1], "ProcessingPrmA");
}

}  // namespace
