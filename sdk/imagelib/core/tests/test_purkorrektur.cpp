#include "core/blemishpurkorrektur000.h"
#include "core/cblemishpixel2.h"
#include "core/cblemishpixelpur.h"

#include <gtest/gtest.h>

#include <vector>

namespace core_purkorrektur {

struct Bild
{
    Bild(std::int32_t w, std::int32_t h, std::uint16_t wert = 0)
        : breite(w), hoehe(h), pixel(static_cast<std::size_t>(w * h), wert)
    {
    }
    std::uint16_t& operator()(std::int32_t x, std::int32_t y) { return pixel[static_cast<std::size_t>(y * breite + x)]; }
    int Korrigiere(const CBlemishPixelPur& liste, std::int32_t spaltenOffset = 0, std::int32_t zeilenOffset = 0)
    {
        BlemishPurKorrektur000 korrektur;
        return korrektur.Korrigiere(breite, hoehe, pixel.data(), spaltenOffset, zeilenOffset, &liste);
    }
    std::int32_t breite;
    std::int32_t hoehe;
    std::vector<std::uint16_t> pixel;
};

// A plain list filled the way the pre-processing fills it: from a CBlemishPixel2.
struct Liste
{
    Liste() : quelle(10000) {}
    const CBlemishPixelPur& Pur()
    {
        quelle.pointCount = quelle.points.count;
        quelle.columnCount = quelle.columnDefects.count;
        quelle.rowCount = quelle.rowDefects.count;
        quelle.clusterCount = quelle.clusters.count;
        quelle.doubleColumnCount = quelle.doubleColumns.count;
        EXPECT_EQ(quelle.KopiereNachPur(&pur), 0);
        return pur;
    }
    CBlemishPixel2 quelle;
    CBlemishPixelPur pur;
};


TEST(PurListe, ConstructionAndCopy)
{
    CBlemishPixelPur pur;
    EXPECT_EQ(pur.points.capacity, 1000);
    EXPECT_EQ(pur.clusters.capacity, 100);
    EXPECT_EQ(pur.doubleColumns.capacity, 100);

    Liste l;
    l.quelle.Zeilenanzahl = 30;
    l.quelle.Spaltenanzahl = 40;
    l.quelle.points.Add(1, 2);
    l.quelle.columnDefects.Add(3, 4, 5);
    l.quelle.rowDefects.Add(6, 7, 8);
    l.quelle.doubleColumns.Add(9, 10, 11);
    l.quelle.clusters.AddRechteck(12, 13, 2, 2);
    l.quelle.clusters.segments[0].mask[1] = 5;  // copied as 1
    l.quelle.clusters.segments[0].mask[2] = 0;
    const CBlemishPixelPur& p = l.Pur();
    EXPECT_EQ(p.Zeilenanzahl, 30);
    EXPECT_EQ(p.Spaltenanzahl, 40);
    EXPECT_EQ(p.pointCount, 1);
    EXPECT_EQ(p.points[0].column, 2);
    EXPECT_EQ(p.columnCount, 1);
    EXPECT_EQ(p.rowDefects[0].value, 8);
    EXPECT_EQ(p.doubleColumns[0].row, 9);
    ASSERT_EQ(p.clusterCount, 1);
    EXPECT_NE(p.clusters[0].mask, l.quelle.clusters[0].mask);
    EXPECT_EQ(std::vector<std::uint8_t>(p.clusters[0].mask, p.clusters[0].mask + 4),
              (std::vector<std::uint8_t>{1, 1, 0, 1}));
    EXPECT_EQ(p.points.capacity, l.quelle.points.capacity);

    // A refill clears first.
    l.quelle.Clear();
    l.quelle.points.Add(7, 7);
    const CBlemishPixelPur& q = l.Pur();
    EXPECT_EQ(q.pointCount, 1);
    EXPECT_EQ(q.clusterCount, 0);
    EXPECT_EQ(l.pur.Clear(), 1);
    EXPECT_EQ(l.pur.pointCount, 0);
    EXPECT_EQ(l.pur.points.count, 0);
}


// A target of another class: the copy goes through its slots.
class ProtokollPur : public CBlemishPixelPur
{
public:
    int Clear() override
    {
        ++clears;
        return CBlemishPixelPur::Clear();
    }
    std::int32_t SetzeCluster(const BlemishSegmentListe* source) override
    {
        ++clusterAufrufe;
        return CBlemishPixelPur::SetzeCluster(source);
    }
    int clears = 0;
    int clusterAufrufe = 0;
};


TEST(PurListe, OtherTargetsAreFilledThroughTheirSlots)
{
    CBlemishPixel2 quelle(10000);
    quelle.clusters.AddRechteck(1, 1, 1, 1);
    ProtokollPur ziel;
    EXPECT_EQ(quelle.KopiereNachPur(&ziel), 0);
    EXPECT_EQ(ziel.clears, 1);
    EXPECT_EQ(ziel.clusterAufrufe, 1);
    EXPECT_EQ(ziel.clusterCount, 1);
}

TEST(PurKorrektur, MedianOfTheUsableNeighbours)
{
    Liste l;
    l.quelle.points.Add(0, 0);  // corner: three neighbours
    l.quelle.points.Add(5, 5);  // eight candidates
    Bild b(10, 10, 0);
    b(1, 0) = 10;
    b(0, 1) = 30;
    b(1, 1) = 20;
    b(0, 0) = 999;
    // Around (5, 5): eight neighbours 40, 10, 30, 20, 40, 10, 30, 20.
    const std::uint16_t werte[8] = {40, 10, 30, 20, 40, 10, 30, 20};
    const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    for (int k = 0; k < 8; ++k)
        b(5 + dx[k], 5 + dy[k]) = werte[k];
    b(5, 5) = 999;
    EXPECT_EQ(b.Korrigiere(l.Pur()), 1);
    EXPECT_EQ(b(0, 0), 20);
    EXPECT_EQ(b(5, 5), 20);  // the lower middle value of an even count

    // The left end of a row defect on the top row: four candidates 40, 10, 30, 20.
    Liste zeile;
    zeile.quelle.rowDefects.Add(0, 3, 5);
    Bild z(10, 4, 0);
    z(2, 0) = 40;
    z(2, 1) = 10;
    z(3, 1) = 30;
    z(4, 1) = 20;
    z(4, 0) = 999;
    z.Korrigiere(zeile.Pur());
    EXPECT_EQ(z(3, 0), 20);

    Bild eins(1, 1, 500);
    Liste punkt;
    punkt.quelle.points.Add(0, 0);
    EXPECT_EQ(eins.Korrigiere(punkt.Pur()), 1);
    EXPECT_EQ(eins(0, 0), 0);
}

TEST(PurKorrektur, RegionOfInterestOffsetAndClipping)
{
    Liste l;
    l.quelle.points.Add(105, 52);    // at (2, 5) in the region
    l.quelle.points.Add(99, 52);     // above the region: skipped
    l.quelle.columnDefects.Add(55, 90, 105);  // rows clipped to the region, column 5
    Bild b(8, 6, 100);
    b(2, 5) = 7;
    for (int y = 0; y < 6; ++y)
        b(5, y) = 0;
    b.Korrigiere(l.Pur(), 50, 100);
    EXPECT_EQ(b(2, 5), 100);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(b(5, y), 100);
}

TEST(PurKorrektur, ColumnsAndRowsUseTheirRoles)
{
    // A column of rows 5 to 5 after clipping is repaired as a point (all eight neighbours).
    Liste l;
    l.quelle.columnDefects.Add(3, 5, 40);
    Bild b(8, 6, 0);
    b(3, 4) = 60;  // the upper neighbour counts for a point (not for a bottom pixel)
    b(2, 4) = 60;
    b(4, 4) = 60;
    b(3, 5) = 1;
    b.Korrigiere(l.Pur());
    EXPECT_EQ(b(3, 5), 60);

    // The middle pixels of a row defect on the last row use only the three upper neighbours.
    Liste zeile;
    zeile.quelle.rowDefects.Add(4, 1, 5);
    Bild r(7, 5, 0);
    for (int x = 0; x < 7; ++x) {
        r(x, 3) = static_cast<std::uint16_t>(10 * (x + 1));
        r(x, 4) = 1000;
    }
    r.Korrigiere(zeile.Pur());
    EXPECT_EQ(r(3, 4), 40);  // from 30, 40, 50
    EXPECT_EQ(r(1, 4), 20);  // left end: 1000 (left), 10, 20, 30 -> the lower middle of four
}

TEST(PurKorrektur, DoubleColumnAtTheLeftEdgeInTwoPasses)
{
    Liste l;
    l.quelle.doubleColumns.Add(0, 1, 4);  // image columns 0 and 1, rows 1 to 4
    Bild b(6, 6, 0);
    for (int y = 0; y < 6; ++y) {
        b(0, y) = 1;
        b(1, y) = 2;
        b(2, y) = static_cast<std::uint16_t>(100 + y);
    }
    b(0, 0) = b(1, 0) = b(0, 5) = b(1, 5) = 0;
    b.Korrigiere(l.Pur());
    // First pass: column 1 from the three right-hand neighbours; second pass: column 0
    // as a column defect, now with the repaired column 1 beside it.
    EXPECT_EQ(b(1, 2), 102);
    EXPECT_EQ(b(1, 3), 103);
    EXPECT_EQ(b(0, 2), 102);
    EXPECT_EQ(b(0, 3), 103);
}

TEST(PurKorrektur, ClusterCellsSkipTheirMarkedNeighbours)
{
    Liste l;
    l.quelle.clusters.AddRechteck(2, 2, 2, 2);
    Bild b(6, 6, 50);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            b(x, y) = 9000;
    b.Korrigiere(l.Pur());
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            EXPECT_EQ(b(x, y), 50);

    // The index rule across mask rows: a cell in the first mask column looks at the end
    // of the previous mask row for its left-hand neighbours.
    Liste quer;
    quer.quelle.clusters.AddRechteck(1, 1, 2, 3);
    BlemishSegment& s = quer.quelle.clusters.segments[0];
    std::fill(s.mask, s.mask + 6, 0);
    s.mask[2] = 1;  // mask row 0, last column
    s.mask[3] = 1;  // mask row 1, first column: its upper-left index 3 - 3 - 1 = -1, left index 2
    Bild c(6, 6, 0);
    c(1, 2) = 500;                             // the cell
    c(0, 2) = 10;                              // its left neighbour: skipped by the rule
    c(0, 1) = 30, c(1, 1) = 30, c(2, 1) = 30;  // upper row
    c(2, 2) = 30;                              // right
    c(0, 3) = 10, c(1, 3) = 10, c(2, 3) = 10;  // lower row
    c(3, 1) = 700;                             // the other cell
    c.Korrigiere(quer.Pur());
    EXPECT_EQ(c(1, 2), 30);  // with the left neighbour it would be 10
}

} // namespace core_purkorrektur
