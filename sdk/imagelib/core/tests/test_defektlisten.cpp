/*
 * Exercises the in-memory side of CBlemishPixel2: appending to its sub-lists, merging given lists
 * into held ones, sorting, clearing and the upper bound for the number of defects. The owner keeps
 * counters such as pointCount beside the count inside each sub-list, and the merge tests check
 * that the two agree after a call. Helpers turn sub-lists into vectors, so content and order are
 * compared in one step. The last tests install their own cluster search factory, because the
 * second generation needs a search object for its bound.
 */
#include "core/cblemishpixel2.h"
#include "core/ergebniscodes.h"
#include "core/spaltendefektliste.h"
#include "core/zeilendefektliste.h"

#include "clustersuchedouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace core_defektlisten {

using Lauf = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Stops at count and not at entries.size(), because growth allocates entries ahead of use: three
// appends can leave 502 entries.
std::vector<Lauf> Laeufe(const PunktWertListe& l)
{
    std::vector<Lauf> aus;
    for (std::int32_t i = 0; i < l.count; ++i)
        aus.emplace_back(l[i].row, l[i].column, l[i].value);
    return aus;
}

std::vector<std::pair<std::int32_t, std::int32_t>> Punkte(const PunktDefektListe& l)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> aus;
    for (std::int32_t i = 0; i < l.count; ++i)
        aus.emplace_back(l[i].row, l[i].column);
    return aus;
}

// Appends in the order given, without sorting, so a test can hand unsorted runs to a merge.
PunktWertListe LaufListe(std::initializer_list<Lauf> laeufe)
{
    PunktWertListe l;
    for (const Lauf& lauf : laeufe)
        l.Add(std::get<0>(lauf), std::get<1>(lauf), std::get<2>(lauf));
    return l;
}

// With 800 columns the last valid column is 799, the end value used for full rows below.
// GoogleTest builds a new fixture for each test, so no list content carries over.
class DefektListe : public ::testing::Test
{
protected:
    DefektListe() : liste(10000)
    {
        liste.Zeilenanzahl = 1000;
        liste.Spaltenanzahl = 800;
    }
    CBlemishPixel2 liste;
};


TEST(UnterListen, GrowByFiveHundredAndReadOutOfRangeAsFirst)
{
    PunktWertListe l(2);
    EXPECT_EQ(l.Add(1, 2, 3), 1);
    EXPECT_EQ(l.Add(4, 5, 6), 2);
    EXPECT_EQ(l.capacity, 2);
    // Count has reached the capacity of 2, so this append enlarges the storage first: 2 + 500 =
    // 502. The entries are resized to the full capacity, not to the count.
    EXPECT_EQ(l.Add(7, 8, 9), 3);
    EXPECT_EQ(l.capacity, 502);
    EXPECT_EQ(l.entries.size(), 502u);
    EXPECT_EQ(l[-1].row, 1);
    EXPECT_EQ(l[3].row, 1);
    EXPECT_EQ(l[2].value, 9);

    // Released: storage gone, capacity and count kept; reads give a zero entry of the
    // list's own; the next append rebuilds the storage.
    l.Clear();
    EXPECT_TRUE(l.entries.empty());
    EXPECT_EQ(l.capacity, 502);
    EXPECT_EQ(l.count, 3);
    EXPECT_EQ(l[0].row, 0);
    // The write lands in the substitute entry, which is zero again on the next access, so the 99
    // is lost.
    l[1].row = 99;
    EXPECT_EQ(l[1].row, 0);
    // Since the release kept the count at 3, numbering goes on with 4 and does not restart at 1.
    EXPECT_EQ(l.Add(1, 1, 1), 4);
    EXPECT_EQ(l.entries.size(), 502u);

    PunktDefektListe leer(0);
    EXPECT_EQ(leer[0].row, 0);
    // The answer is the capacity that was set; a negative request is raised to 0.
    EXPECT_EQ(leer.SetzeKapazitaet(-4), 0);
    EXPECT_EQ(leer.SetzeKapazitaet(10), 10);
    SpaltenDefektListe s;
    EXPECT_EQ(s.Add(3, 1, 2, -7), 1);
    EXPECT_EQ(s[0].value, -7);
    ZeilenDefektListe z;
    EXPECT_EQ(z.Add(3, 1, 2, 5), 1);
    EXPECT_EQ(z[0].lastColumn, 2);
}

TEST_F(DefektListe, ConstructionValues)
{
    EXPECT_EQ(liste.capacityHint, 10000);
    EXPECT_EQ(liste.points.capacity, 1000);
    EXPECT_EQ(liste.columnDefects.capacity, 100);
    EXPECT_EQ(liste.clusters.capacity, 100);
    EXPECT_EQ(liste.doubleColumns.capacity, 100);
    EXPECT_EQ(liste.Korrelationslaenge, 8);
    EXPECT_EQ(liste.activeMonitor, &liste.ownMonitor);
    AblaufUeberwachung fremd;
    // The list stores the address of the monitor, not a copy, so fremd has to outlive its use.
    // StandardSuchParameter switches back to the list's own member.
    EXPECT_EQ(liste.SetzeSuchParameter(&fremd), 1);
    EXPECT_EQ(liste.activeMonitor, &fremd);
    EXPECT_EQ(liste.StandardSuchParameter(), 1);
    EXPECT_EQ(liste.activeMonitor, &liste.ownMonitor);
}

// Equal heads of the two lists give one entry and both lists advance. The second held (5, 5) then
// faces an exhausted list and is kept, so duplicates within one list survive and the result is 2,
// not 1.
TEST_F(DefektListe, PointMergeJoinsOnlyEqualHeads)
{
    liste.points.Add(5, 5);
    liste.points.Add(5, 5);
    liste.pointCount = 2;
    PunktDefektListe gegeben;
    gegeben.Add(5, 5);
    EXPECT_EQ(liste.SetzePunktDefekte(&gegeben), 2);
    EXPECT_EQ(Punkte(liste.points), (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 5}, {5, 5}}));

    PunktDefektListe mehr;
    // Given out of order on purpose: the merge has to bring the points into row, then column
    // order. None equals a held point, so 2 + 3 = 5 remain.
    mehr.Add(9, 1);
    mehr.Add(0, 799);
    mehr.Add(5, 4);
    EXPECT_EQ(liste.SetzePunktDefekte(&mehr), 5);
    EXPECT_EQ(liste.pointCount, 5);
    EXPECT_EQ(Punkte(liste.points),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 799}, {5, 4}, {5, 5}, {5, 5}, {9, 1}}));
    // The capacity was 1000 after construction. A merge replaces it along with the content, so a
    // reserve made earlier cannot be relied on afterwards.
    EXPECT_EQ(liste.points.capacity, 100);
}

TEST_F(DefektListe, RunMergeCases)
{
    // Held runs, runs merged into them, and the expected outcome. Each run is a line number with
    // its first and last position, both inclusive.
    struct Fall
    {
        std::vector<Lauf> eigene;
        std::vector<Lauf> gegebene;
        std::vector<Lauf> ergebnis;
    };
    // Runs join only if they share a position: 10-20 and 21-30 stay apart, 10-20 and 15-30 become
    // 10-30. In the eighth case 15-45 first extends 10-20 to 10-45, which then reaches 40-50 and
    // ends as 10-50, so a joined run must be compared again with what follows. The last two cases
    // show that sorting also happens when one side is empty.
    const Fall faelle[] = {
        {{{3, 10, 20}}, {{3, 21, 30}}, {{3, 10, 20}, {3, 21, 30}}},
        {{{3, 10, 20}}, {{3, 15, 30}}, {{3, 10, 30}}},
        {{{3, 15, 30}}, {{3, 10, 20}}, {{3, 10, 30}}},
        {{{3, 10, 100}}, {{3, 50, 60}}, {{3, 10, 100}}},
        {{{3, 50, 60}}, {{3, 10, 100}}, {{3, 10, 100}}},
        {{{3, 10, 20}}, {{3, 10, 20}}, {{3, 10, 20}}},
        {{{3, 10, 20}}, {{3, 10, 25}}, {{3, 10, 25}}},
        {{{3, 10, 20}, {3, 40, 50}}, {{3, 15, 45}}, {{3, 10, 50}}},
        {{}, {{7, 1, 2}, {2, 5, 6}}, {{2, 5, 6}, {7, 1, 2}}},
        {{{7, 1, 2}, {2, 5, 6}}, {}, {{2, 5, 6}, {7, 1, 2}}},
    };
    for (const Fall& f : faelle) {
        // The same list serves all cases; without this, the result of one case would be merged
        // into the next.
        liste.Clear();
        for (const Lauf& l : f.eigene)
            liste.columnDefects.Add(std::get<0>(l), std::get<1>(l), std::get<2>(l));
        PunktWertListe gegeben;
        for (const Lauf& l : f.gegebene)
            gegeben.Add(std::get<0>(l), std::get<1>(l), std::get<2>(l));
        // columnCount is not set before the call, so the held runs are found through the
        // sub-list's own count.
        EXPECT_EQ(liste.SetzeSpaltenDefekte(&gegeben), static_cast<std::int32_t>(f.ergebnis.size()));
        EXPECT_EQ(Laeufe(liste.columnDefects), f.ergebnis);
        EXPECT_EQ(liste.columnCount, liste.columnDefects.count);
    }
}

TEST_F(DefektListe, RowsInDifferentRowsNeverJoin)
{
    const PunktWertListe eigene = LaufListe({{4, 10, 50}});
    liste.SetzeZeilenDefekte(&eigene);
    // Both given runs overlap columns 10-50 of the held run, but lie in rows 5 and 3 instead of 4.
    const PunktWertListe gegeben = LaufListe({{5, 20, 60}, {3, 0, 799}});
    EXPECT_EQ(liste.SetzeZeilenDefekte(&gegeben), 3);
    EXPECT_EQ(Laeufe(liste.rowDefects), (std::vector<Lauf>{{3, 0, 799}, {4, 10, 50}, {5, 20, 60}}));

    // Double columns merge column-major like column defects; runs within one list are
    // not joined with each other.
    const PunktWertListe innen = LaufListe({{6, 1, 4}, {6, 3, 9}});
    EXPECT_EQ(liste.SetzeDoppelSpalten(&innen), 2);
    liste.Clear();
    // The same two runs, now split between held and given list: here 1-4 and 3-9 do join, to 1-9.
    const PunktWertListe eigene2 = LaufListe({{6, 1, 4}});
    liste.SetzeDoppelSpalten(&eigene2);
    const PunktWertListe d = LaufListe({{6, 3, 9}, {2, 0, 0}});
    EXPECT_EQ(liste.SetzeDoppelSpalten(&d), 2);
    EXPECT_EQ(Laeufe(liste.doubleColumns), (std::vector<Lauf>{{2, 0, 0}, {6, 1, 9}}));
    EXPECT_EQ(liste.doubleColumnCount, 2);
}

TEST_F(DefektListe, ClustersWhoseBoxesShareAPixelBecomeOne)
{
    BlemishSegmentListe gegeben;
    gegeben.AddRechteck(10, 10, 3, 3);  // rows 10-12, columns 10-12
    // Covers rows and columns 12-13 and so shares exactly pixel (12, 12) with the given box. The
    // union spans 10-13 both ways, hence height and width 4.
    liste.clusters.AddRechteck(12, 12, 2, 2);
    liste.clusters.AddRechteck(100, 100, 1, 1);
    liste.clusterCount = 2;
    EXPECT_EQ(liste.SetzeCluster(&gegeben), 2);
    EXPECT_EQ(liste.clusterCount, 2);
    // The untouched cluster has moved from index 1 to 0 and the union stands last, so cluster
    // indices do not survive a merge.
    const BlemishSegment& fern = liste.clusters[0];
    EXPECT_EQ(fern.firstRow, 100);
    const BlemishSegment& vereint = liste.clusters[1];
    EXPECT_EQ(vereint.firstRow, 10);
    EXPECT_EQ(vereint.firstColumn, 10);
    EXPECT_EQ(vereint.height, 4);
    EXPECT_EQ(vereint.width, 4);
    // Marked in either cluster; the box corners outside both stay unmarked.
    EXPECT_EQ(vereint.mask[0], 1);
    // The mask is stored row by row: index 3 is row 0, column 3 and index 12 is row 3, column 0.
    // The sum below subtracts 1 for the pixel marked in both clusters.
    EXPECT_EQ(vereint.mask[3], 0);
    EXPECT_EQ(vereint.mask[15], 1);
    EXPECT_EQ(vereint.mask[12], 0);
    EXPECT_EQ(std::count(vereint.mask, vereint.mask + 16, 1), 9 + 4 - 1);

    // Boxes that only touch stay apart.
    BlemishSegmentListe daneben;
    // Column 14 lies directly beside the union's columns 10-13.
    daneben.AddRechteck(10, 14, 1, 1);
    EXPECT_EQ(liste.SetzeCluster(&daneben), 3);
    // Into an empty list the given clusters come unchanged.
    CBlemishPixel2 leer(10000);
    EXPECT_EQ(leer.SetzeCluster(&gegeben), 1);
    EXPECT_EQ(leer.clusters[0].height, 3);
}

TEST_F(DefektListe, TakeOverMergesPointsColumnsRowsAndClusters)
{
    CBlemishPixel2 andere(10000);
    andere.points.Add(1, 1);
    andere.columnDefects.Add(2, 0, 5);
    andere.rowDefects.Add(3, 0, 5);
    andere.doubleColumns.Add(4, 0, 5);
    andere.clusters.AddRechteck(50, 50, 2, 2);
    liste.points.Add(0, 0);
    // Neither object's counters were raised after the direct appends; the merge goes by the
    // sub-lists and sets the counters of the target.
    EXPECT_EQ(liste.UebernehmeMitCluster(&andere), 1);
    EXPECT_EQ(liste.pointCount, 2);
    EXPECT_EQ(liste.columnCount, 1);
    EXPECT_EQ(liste.rowCount, 1);
    EXPECT_EQ(liste.clusterCount, 1);
    EXPECT_EQ(liste.doubleColumnCount, 0);  // double columns only through their own slot
    // Taking over the same points again meets equal heads only, so the count stays at 2.
    EXPECT_EQ(liste.Uebernehme(&andere), 1);
    EXPECT_EQ(liste.pointCount, 2);
}

TEST_F(DefektListe, SortingOrdersEverySubList)
{
    liste.points.Add(5, 1);
    liste.points.Add(0, 9);
    liste.points.Add(5, 0);
    liste.columnDefects.Add(9, 0, 1);
    liste.columnDefects.Add(2, 50, 60);
    liste.columnDefects.Add(2, 10, 20);
    liste.rowDefects.Add(8, 5, 6);
    liste.rowDefects.Add(1, 700, 799);
    liste.doubleColumns.Add(7, 3, 4);
    liste.doubleColumns.Add(1, 3, 4);
    liste.clusters.AddRechteck(0, 0, 1, 1);
    liste.clusters.AddRechteck(5, 5, 3, 3);
    liste.clusters.AddRechteck(9, 9, 2, 1);
    // Points are ordered by row, then column, and runs by line number, then start. Clusters go
    // from large to small: areas 1, 9 and 2 become 9, 2 and 1. The call also sets the counters,
    // which were not touched before.
    EXPECT_EQ(liste.SortiereUndBereinige(), 1);
    EXPECT_EQ(Punkte(liste.points), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 9}, {5, 0}, {5, 1}}));
    EXPECT_EQ(Laeufe(liste.columnDefects), (std::vector<Lauf>{{2, 10, 20}, {2, 50, 60}, {9, 0, 1}}));
    EXPECT_EQ(Laeufe(liste.rowDefects), (std::vector<Lauf>{{1, 700, 799}, {8, 5, 6}}));
    EXPECT_EQ(Laeufe(liste.doubleColumns), (std::vector<Lauf>{{1, 3, 4}, {7, 3, 4}}));
    EXPECT_EQ(liste.clusters[0].height, 3);
    EXPECT_EQ(liste.clusters[1].height, 2);
    EXPECT_EQ(liste.clusters[2].height, 1);
    EXPECT_EQ(liste.pointCount, 3);
    EXPECT_EQ(liste.clusterCount, 3);
    EXPECT_EQ(liste.doubleColumnCount, 2);
}

TEST_F(DefektListe, ClearKeepsSizeLengthNamesAndMonitors)
{
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    liste.clusters.AddRechteck(1, 1, 2, 2);
    liste.clusterCount = 1;
    liste.doubleColumns.Add(1, 1, 1);
    liste.doubleColumnCount = 1;
    liste.Korrelationslaenge = 12;
    liste.fileName = "a.txt";
    liste.folder = "/tmp";
    AblaufUeberwachung fremd;
    liste.SetzeSuchParameter(&fremd);
    // Unlike Clear on a sub-list, which keeps its count, Clear on the owner sets the counts to 0.
    EXPECT_EQ(liste.Clear(), 1);
    EXPECT_EQ(liste.pointCount, 0);
    EXPECT_EQ(liste.points.count, 0);
    EXPECT_EQ(liste.clusters.count, 0);
    EXPECT_EQ(liste.doubleColumnCount, 0);
    EXPECT_EQ(liste.Zeilenanzahl, 1000);
    EXPECT_EQ(liste.Spaltenanzahl, 800);
    EXPECT_EQ(liste.Korrelationslaenge, 12);
    EXPECT_EQ(liste.fileName, "a.txt");
    EXPECT_EQ(liste.activeMonitor, &fremd);
    EXPECT_EQ(liste.points.capacity, 1000);  // storage kept
}

TEST(MaxDefektAnzahl, BaseDividesByTheAreaPerEntry)
{
    CBlemishPixel basis(10000);
    EXPECT_EQ(basis.MaxDefektAnzahl(1000, 1000), 100);
    // The area 70000 * 70000 = 4,900,000,000 does not fit into 32 bits, so the calculation needs a
    // wider type to reach 490000.
    EXPECT_EQ(basis.MaxDefektAnzahl(70000, 70000), 490000);
}

TEST(MaxDefektAnzahl, AFactoryWithoutASearchLeavesTheThreeSlotsNotAvailable)
{
    // Installing a factory returns the one before it. It is put back at the end, as later tests
    // would otherwise get a factory that yields no search object.
    const ClusterSucheFabrik vorher =
        SetzeClusterSucheFabrik([](AblaufUeberwachung*) { return std::unique_ptr<ClusterSucheZugang>(); });
    CBlemishPixel2 liste(10000);
    liste.Zeilenanzahl = 20;
    liste.Spaltenanzahl = 30;
    liste.points.Add(1, 2);
    liste.pointCount = 1;
    CBlemishPixel2 andere(10000);
    andere.Zeilenanzahl = 20;
    andere.Spaltenanzahl = 30;
    andere.points.Add(3, 4);
    andere.pointCount = 1;
    EXPECT_EQ(liste.MaxDefektAnzahl(1000, 1000), kNotAvailable);
    EXPECT_EQ(liste.VereinigeUeberMarkierung(&andere), kNotAvailable);
    EXPECT_EQ(liste.VereinigeUeberSuche(&andere), kNotAvailable);
    // A call answered with kNotAvailable leaves points and image size as they were.
    EXPECT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].row, 1);
    EXPECT_EQ(liste.Zeilenanzahl, 20);
    SetzeClusterSucheFabrik(vorher);
}

TEST(MaxDefektAnzahl, WithASearchSevenTimesTheAreaOverTenThousand)
{
    MitClusterSuche suche;
    CBlemishPixel2 liste(10000);
    AblaufUeberwachung fremd;
    liste.SetzeSuchParameter(&fremd);
    EXPECT_EQ(liste.MaxDefektAnzahl(1000, 1000), 700);
    // The bound needs one search object, created with the active monitor and destroyed again
    // before the call returns.
    EXPECT_EQ(Protokoll().erzeugt, 1);
    EXPECT_EQ(Protokoll().zerstoert, 1);
    EXPECT_EQ(Protokoll().monitor, &fremd);
}

} // namespace core_defektlisten
