/*
 * Checks how choosing, reading and setting function versions spreads to related functions, strip
 * copies and the parameter list. Each test gets a fresh facade that reports to a recorder, whose
 * logs hold pairs of numbers, one for each call on a strip copy. Tests that compare a log set up
 * the strips first and then clear it, so that only the calls under test remain. The later tests
 * cover the version lists and the strength tables that replace a function or version during
 * development.
 */
#include "aufzeichnendefabrik.h"

#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace developmentfacade_versionen {

class Versionen : public ::testing::Test
{
protected:
    Aufzeichnung a;
    // Built from the address of a, which must therefore be declared first; members are destroyed
    // in reverse order, so the recorder also outlives the facade.
    std::unique_ptr<BildEntwicklungInterface1> f = AufzeichnendeFassade(&a);
    ProzessPrmListe2 liste;
    void SetUp() override { f->SetzeProzessPrmListe(&liste); }
};

TEST_F(Versionen, SelectingLoadsFamilyIntoEveryInterpolationCopy)
{
    SetzeStreifen(*f, 0, 4);
    a.interpolationsLadungen.clear();
    f->WaehleFunktionsVersion(36, 2133);
    for (int n : {0, 36, 37, 97, 98})
        EXPECT_EQ(f->FunktionsVersion(n), 2133) << n;
    // The change is flagged at function 0, not at 36, the number that was selected.
    EXPECT_EQ(f->Geaendert(36), 0);
    EXPECT_EQ(f->Geaendert(0), 1);
    // One load for each of the four strips, all with family 2000 and the chosen version.
    EXPECT_EQ(a.interpolationsLadungen, (std::vector<std::pair<int, int>>(4, {2000, 2133})));
}

TEST_F(Versionen, SiblingsDifferByOperation)
{
    // Selecting one function sets its rivals to -1, while 70 takes over the same version.
    f->WaehleFunktionsVersion(9, 0);
    for (int n : {10, 11, 12, 13, 115})
        EXPECT_EQ(f->FunktionsVersion(n), -1) << n;
    EXPECT_EQ(f->FunktionsVersion(70), 0);

    f->WaehleFunktionsVersion(6, 6021);
    EXPECT_EQ(f->FunktionsVersion(84), -1);
    // Reading parameters has a side effect even with null outputs: 84 moves to 6022, which merely
    // selecting 6 did not achieve.
    f->HoleFunktionsParameter(6, 6022, nullptr, nullptr);
    EXPECT_EQ(f->FunktionsVersion(84), 6022);

    f->WaehleFunktionsVersion(2, 5);
    EXPECT_EQ(f->FunktionsVersion(63), 5);
    f->WaehleFunktionsVersion(115, 1);
    // 10 and 115 displace each other: 115 drops to -1 and 112 follows with 3. Selecting 116 below
    // turns this round, giving 115 version 2 and 112 the -1.
    f->WaehleFunktionsVersion(10, 3);
    EXPECT_EQ(f->FunktionsVersion(115), -1);
    EXPECT_EQ(f->FunktionsVersion(112), 3);
    f->WaehleFunktionsVersion(116, 2);
    EXPECT_EQ(f->FunktionsVersion(112), -1);
    EXPECT_EQ(f->FunktionsVersion(115), 2);

    // Gives 18 a real version first, so that the -1 after setting the parameters of 9 is a visible
    // change.
    f->WaehleFunktionsVersion(18, 1);
    double d[16] = {};
    int i[64] = {};
    f->SetzeFunktionsParameter(9, 0, i, d);
    for (int n : {18, 38, 114, 117})
        EXPECT_EQ(f->FunktionsVersion(n), -1) << n;
}

TEST_F(Versionen, NumbersOutsideTheTableWriteNothing)
{
    EXPECT_EQ(f->WaehleFunktionsVersion(200, 1), 0);
    EXPECT_EQ(f->WaehleFunktionsVersion(-1, 1), 0);
    a.interpolationsLadungen.clear();
    // 150 still has an entry that keeps its version, but belongs to no interpolation, so nothing
    // is loaded.
    f->WaehleFunktionsVersion(150, 7);
    EXPECT_EQ(f->FunktionsVersion(150), 7);
    EXPECT_TRUE(a.interpolationsLadungen.empty());
}

// One row of the route table: interpolation picks the log to inspect, and familie is the first
// number expected in each logged pair.
struct RoutenFall
{
    const char* name;
    int funktion;
    bool interpolation;
    int familie;
};

class Routen : public Versionen, public ::testing::WithParamInterface<RoutenFall> {};

TEST_P(Routen, SetReachesEveryCopyAndStoresUnderTheVersion)
{
    const RoutenFall& fall = GetParam();
    SetzeStreifen(*f, 0, 3);
    a.interpolationsSetzungen.clear();
    a.algorithmenSetzungen.clear();
    int n = 0, m = 0;
    f->HoleFunktionsParameterGroesse(fall.funktion, &n, &m);
    // At least one element, so that data() points to real storage even when a size is zero.
    std::vector<int> ints(std::max(n, 1));
    std::vector<double> doubles(std::max(m, 1));
    f->HoleFunktionsParameter(fall.funktion, 0, ints.data(), doubles.data());
    EXPECT_EQ(f->SetzeFunktionsParameter(fall.funktion, 42, ints.data(), doubles.data()), 0);
    const auto& gesetzt = fall.interpolation ? a.interpolationsSetzungen : a.algorithmenSetzungen;
    // Three strips give three equal pairs. The version 42 does not show up in them; it is checked
    // through the list below.
    EXPECT_EQ(gesetzt, (std::vector<std::pair<int, int>>(3, {fall.familie, 0})));
    int anzahl = 0, saetze[4] = {};
    f->HoleFunktionsParameterSaetze(fall.funktion, 4, &anzahl, saetze);
    ASSERT_EQ(anzahl, 1);
    EXPECT_EQ(saetze[0], 42);
    // 43 was not stored before, and the name still reads back under it.
    f->SetzeFunktionsParameterName(fall.funktion, 43, "umbenannt");
    char name[256] = {};
    f->HoleFunktionsParameterName(fall.funktion, 43, name);
    EXPECT_STREQ(name, "umbenannt");
}

INSTANTIATE_TEST_SUITE_P(Versionen, Routen,
                         ::testing::Values(RoutenFall{"LineNoise106", 106, true, 23001},
                                           RoutenFall{"ImxMedian104", 104, false, 2100},
                                           RoutenFall{"ImxMedian105", 105, false, 2100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Versionen, Function49UsesTheFacadesOwnBlock6001)
{
    // The values set for function 49 must arrive in block 6001 and also in the list, under the
    // version 4 as set number.
    const int typ[9] = {3, 1, 8, 8, 0, 0, 0, 0, 0};
    f->SetzeFunktionsParameter(49, 4, typ, nullptr);
    int werte[9] = {};
    f->HoleParameter(6001, werte, nullptr);
    EXPECT_EQ(werte[0], 3);
    int anzahl = 0, saetze[2] = {};
    f->HoleParameterSaetze(6001, 2, &anzahl, saetze, &liste);
    ASSERT_EQ(anzahl, 1);
    EXPECT_EQ(saetze[0], 4);
}

TEST_F(Versionen, VersionListsOverflowIntoTheEntryAtCapacity)
{
    int anzahl = -1, v[21] = {};
    // With a capacity of 4 the count stops at 4, but a fifth version is written to v[4]. Callers
    // need room for one entry more than they announce, hence 21 elements for the capacity of 20.
    f->HoleFunktionsVersionen(0, 4, &anzahl, v);
    EXPECT_EQ(anzahl, 4);
    EXPECT_EQ(std::vector<int>(v, v + 5), (std::vector<int>{-1, 2015, 2018, 2133, 2305}));
    f->HoleFunktionsVersionen(0, 20, &anzahl, v);
    EXPECT_EQ(anzahl, 12);
    f->HoleFunktionsVersionen(0, -1, &anzahl, v);
    EXPECT_EQ(anzahl, 0);
    f->HoleFunktionsVersionen(64, 20, &anzahl, v);
    EXPECT_EQ(anzahl, 0);
    f->HoleFunktionsVersionen(37, 20, &anzahl, v);
    EXPECT_EQ(anzahl, 20);
    EXPECT_EQ(v[20], 411);

    int p[4] = {7, 7, 7, 7};
    // This list behaves differently: if its three versions do not fit, it reports 0 and writes
    // nothing, so p[0] keeps 7.
    f->HoleStandardFunktionsVersionen(0, 2, &anzahl, p);
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(p[0], 7);
    f->HoleStandardFunktionsVersionen(0, 3, &anzahl, p);
    EXPECT_EQ(std::vector<int>(p, p + 3), (std::vector<int>{2133, 2133, 2205}));
    f->HoleStandardFunktionsVersionen(32, 3, &anzahl, p);
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(p[0], 15002);
}

TEST_F(Versionen, StageVersionReplacesColourFunctionsByMode)
{
    struct Fall
    {
        int funktion, modus, erwartet;
    };
    const Fall faelle[] = {{115, 2, 12}, {115, 4, 115}, {115, 0, 10}, {116, 1, 85},
                           {116, 2, 114}, {116, 3, 117}, {116, 0, 54}, {116, 4, 54}};
    for (const Fall& fall : faelle) {
        int korrektur[29] = {};
        double kd[16] = {};
        // The whole block is read first, so that writing it back changes only the mode in entry
        // 28.
        f->HoleParameter(4000, korrektur, kd);
        korrektur[28] = fall.modus;
        f->SetzeParameter(4000, korrektur, kd);
        int n = fall.funktion, v = 9;
        f->BestimmeStufenVersion(&n, 100, &v);
        EXPECT_EQ(n, fall.erwartet) << fall.funktion << " mode " << fall.modus;
        EXPECT_EQ(v, 9);  // tables are disabled after the reset
    }
}

TEST_F(Versionen, StageVersionTakesTheEnabledTableCell)
{
    // Two rows, two columns, the row strengths 100 and 400, then four versions. Strength 200 lies
    // between the two and ends at the last cell, 11102. The table is set for function 7 but asked
    // for through 96.
    const int tabelle[] = {2, 2, 100, 400, 11013, 11014, 11015, 11102};
    f->SetzeStaerkeTabelle(7, tabelle, nullptr);
    f->SetzeStaerkeSpalte(7, -1, 0);
    int n = 96, v = -1;
    f->BestimmeStufenVersion(&n, 200, &v);
    EXPECT_EQ(v, 11102);
}

TEST_F(Versionen, CurrentParametersNeedATableCell)
{
    int i[4] = {};
    double d[4] = {};
    // No strength table has been set in this test, so both setting and reading answer 2.
    EXPECT_EQ(f->SetzeFunktionsParameterAktuell(7, 1, 100, i, d), 2);
    EXPECT_EQ(f->HoleFunktionsParameterAktuell(64, 0, 100, i, d), 2);
}

}  // namespace
