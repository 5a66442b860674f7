/*
 * Exercises the strength tables, which find a cell from an ISO value (row) and a strength
 * (column), first as a bare object and then through the facade. The fixture binds one parameter
 * list to a facade, and its tests set a table by function number, pick or lock a column and read
 * cells back. Tables stored in that list under a set number return when a strength list, written
 * as parameter 8000, names the set.
 */
#include "aufzeichnendefabrik.h"

#include "core/prozessprmliste2.h"
#include "developmentfacade/isoundentwstaerketofktprm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace developmentfacade_staerken {

TEST(StaerkeTabelle, RowOfIsoValue)
{
    ISOundEntwStaerkeToFktPrm t;
    // The form holds the row and column counts, one ISO limit per row, then the cells: 2 + 3 + 3 =
    // 8 ints.
    const int werte[] = {3, 1, 100, 400, 1600, 0, 0, 0};
    t.Setze(werte, 8);
    struct Fall
    {
        int iso, zeile;
    };
    // A limit belongs to its own row, so 100 gives row 0 and 101 row 1; 3200 lies above the last
    // limit and stays in the last row.
    for (const Fall& f : {Fall{50, 0}, Fall{100, 0}, Fall{101, 1}, Fall{400, 1}, Fall{3200, 2}})
        EXPECT_EQ(t.ZeileVonIso(f.iso), f.zeile) << f.iso;
}

TEST(StaerkeTabelle, ColumnsAddAndRemove)
{
    ISOundEntwStaerkeToFktPrm t;
    const int werte[] = {2, 2, 100, 200, 1, 2, 3, 4};
    t.Setze(werte);
    EXPECT_EQ(t.FuegeSpalteHinzu(), 0);
    // The new column repeats the last cell of each row: 1 2 becomes 1 2 2.
    EXPECT_EQ(t.zellen, (std::vector<int>{1, 2, 2, 3, 4, 4}));
    EXPECT_EQ(t.EntferneSpalte(0), 0);
    EXPECT_EQ(t.EntferneSpalte(5), -1);
    EXPECT_EQ(t.EntferneSpalte(0), 0);
    // One column is left by now, and it cannot be removed.
    EXPECT_EQ(t.EntferneSpalte(0), -1);
    EXPECT_EQ(t.zellen, (std::vector<int>{2, 4}));
}

TEST(StaerkeTabelle, MalformedFormsLeaveTheTable)
{
    ISOundEntwStaerkeToFktPrm t;
    const int gut[] = {1, 1, 100, 7};
    t.Setze(gut, 4);
    const int negativ[] = {-1, 3};
    // A 2 x 2 table needs 2 + 2 + 4 = 8 ints, so five are refused.
    const int zuKurz[] = {2, 2, 100, 200, 1};
    const int zuGross[] = {1000, 1000};
    t.Setze(negativ, 2);
    t.Setze(zuKurz, 5);
    t.Setze(zuGross, -1);
    EXPECT_EQ(t.zeilen, 1);
    EXPECT_EQ(t.zellen, std::vector<int>{7});
    // Zero rows and columns are accepted and empty the table; otherwise Maximum would still find
    // the 7.
    const int leer[] = {0, 0};
    t.Setze(leer, 2);
    int maximum = -5;
    EXPECT_EQ(t.Maximum(&maximum), 0);
    EXPECT_EQ(maximum, 0);
}

// The recorder is declared before the facade that gets its address, so it is destroyed after it.
class Staerken : public ::testing::Test
{
protected:
    Aufzeichnung a;
    std::unique_ptr<BildEntwicklungInterface1> f = AufzeichnendeFassade(&a);
    ProzessPrmListe2 liste;
    void SetUp() override { f->SetzeProzessPrmListe(&liste); }
};

TEST_F(Staerken, SelectColumnFromTheEnd)
{
    const int werte[] = {1, 3, 100, 5, 6, 7};
    f->SetzeStaerkeTabelle(7, werte, nullptr);
    f->SetzeStaerkeSpalte(7, -1, 0);
    const ISOundEntwStaerkeToFktPrm& t = f->StaerkeTabelle(1);
    EXPECT_EQ(t.aktuelleSpalte, 2);
    EXPECT_EQ(t.gesperrt, 0);
    // Column 5 does not exist among three: the selection reads 2 afterwards, yet the lock is taken
    // over.
    f->SetzeStaerkeSpalte(7, 5, 1);
    EXPECT_EQ(t.aktuelleSpalte, 2);
    EXPECT_EQ(t.gesperrt, 1);
}

TEST_F(Staerken, ResetTablesAnswerZeroAtColumnZero)
{
    int v = 5;
    for (int iso : {1, 100, 100000}) {
        for (int spalte : {0, -1}) {
            f->HoleStaerkeTabellenWert(14, spalte, iso, &v);
            EXPECT_EQ(v, 0);
        }
        f->HoleStaerkeTabellenWert(14, 1, iso, &v);
        EXPECT_EQ(v, -1);
    }
    for (int n : {105, 108, 113}) {
        v = 5;
        f->HoleStaerkeTabellenWert(n, 0, 100, &v);
        EXPECT_EQ(v, -1) << n;
    }
    char name[300];
    std::strcpy(name, f->StaerkeTabelle(2).name);
    EXPECT_NE(std::string(name).find("_SCAN"), std::string::npos);
}

TEST_F(Staerken, SizeAndStoreUnderOneKey)
{
    const int werte[] = {3, 4, 100, 200, 300, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    f->SetzeStaerkeTabelle(43, werte, nullptr);
    int n = 0, m = -1;
    f->HoleStaerkeTabellenGroesse(43, &n, &m);
    EXPECT_EQ(n, 17);
    EXPECT_EQ(m, 0);
    f->SpeichereStaerkeTabelleInListe(43, 2);
    // Storing again under set number 2 replaces the first record, hence one set below.
    f->SpeichereStaerkeTabelleInListe(43, 2);
    int anzahl = 0, saetze[4] = {};
    f->HoleStaerkeTabellenSaetze(43, 4, &anzahl, saetze);
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(saetze[0], 2);
    EXPECT_EQ(liste.first->block.OPrm[0], 5);
    EXPECT_EQ(liste.first->block.OPrm[1], 1401);
    int maximum = 0;
    f->HoleStaerkeTabellenMaximum(43, &maximum);
    EXPECT_EQ(maximum, 11);
}

TEST_F(Staerken, StrengthListNeedsAnEntry)
{
    EXPECT_EQ(f->SetzeFunktionsStaerke(7, 1, 0), 1);
    int b[1] = {};
    f->HoleParameter(8000, b, nullptr);
    EXPECT_EQ(b[0], 0);
    int satz = 0;
    EXPECT_EQ(f->HoleFunktionsStaerkeSatz(7, &satz), 4);
}

TEST_F(Staerken, StrengthListLoadsTableSetsAndSelectsColumns)
{
    const int tabelle[] = {1, 3, 100, 11013, 11014, 11102};
    f->SetzeStaerkeTabelle(7, tabelle, nullptr);
    f->SpeichereStaerkeTabelleInListe(7, 9);
    f->SetzeStandardWerte();
    f->SetzeProzessPrmListe(&liste);
    // An entry count, then four ints per entry: function, set, column, lock. Function 7 takes set
    // 9 and column -1, the last of three, which is 2.
    const int staerken[] = {2, 7, 9, -1, 0, 10, 0, 0, 1};
    f->SetzeParameter(8000, staerken, nullptr);
    const ISOundEntwStaerkeToFktPrm& t = f->StaerkeTabelle(1);
    EXPECT_EQ(t.spalten, 3);
    EXPECT_EQ(t.aktuelleSpalte, 2);
    EXPECT_EQ(t.gesperrt, 0);
    EXPECT_TRUE(f->FarbAuffrischen());
    // A lock of -1 leaves the lock as it was.
    EXPECT_EQ(f->SetzeFunktionsStaerke(7, 1, -1), 0);
    int spalte = 0, sperre = 0;
    f->HoleFunktionsStaerkeUndSperre(7, &spalte, &sperre);
    EXPECT_EQ(spalte, 1);
    EXPECT_EQ(sperre, 0);
    EXPECT_EQ(t.aktuelleSpalte, 1);
}

TEST_F(Staerken, GroupOverflowsIntoTheEntryAtCapacity)
{
    int anzahl = 0, g[9] = {};
    f->HoleFunktionsGruppe(10, 4, &anzahl, g);
    EXPECT_EQ(anzahl, 4);
    // Five values arrive for a capacity of 4, so the array passed in needs one element more than
    // the capacity.
    EXPECT_EQ(std::vector<int>(g, g + 5), (std::vector<int>{55, 92, 54, 112, 18}));
    f->HoleFunktionsGruppe(0, 4, &anzahl, g);
    EXPECT_EQ(anzahl, 0);
}

}  // namespace
