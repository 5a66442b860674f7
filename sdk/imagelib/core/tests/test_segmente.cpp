/*
 * Checks segment lists against small byte marker images, and the painting, gap closing and merging
 * of defect lists against 16-bit images. Marker supplies the bytes, stride and inclusive boxes
 * from which segments are cut; extraction then moves simple shapes out of the segment list into
 * defect lists and wipes their marks from the same bytes, so the order of calls matters. Bild
 * lends its pixels to an I2Matrix for painting. After filling a list with Add, the tests set the
 * separate count fields by hand before they paint or merge. The merge tests put a double in place
 * of the cluster search and read what it saw from Protokoll().
 */
#include "core/blemishsegmentliste.h"
#include "core/cbereich.h"
#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"
#include "core/spaltenluecken.h"

#include "clustersuchedouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace core_segmente {

// A byte marker image with its own storage.
struct Marker
{
    Marker(std::int32_t zeilen, std::int32_t spalten) : stride(spalten), bytes(static_cast<std::size_t>(zeilen * spalten), 0) {}
    // Marks h rows and w columns from row r, column c. There is no range check, so the rectangle
    // must lie inside the image.
    void Setze(std::int32_t r, std::int32_t c, std::int32_t h, std::int32_t w)
    {
        for (std::int32_t y = r; y < r + h; ++y)
            for (std::int32_t x = c; x < c + w; ++x)
                bytes[static_cast<std::size_t>(y * stride + x)] = 1;
    }
    // Turns a start and a size into inclusive corners, with the column before the row in Set.
    // Box(2, 3, 3, 3) covers columns 3 to 5 and rows 2 to 4. Nothing is clipped, which lets a test
    // build boxes that stick out of the image.
    CBereich Box(std::int32_t r, std::int32_t c, std::int32_t h, std::int32_t w) const
    {
        CBereich b;
        b.Set(c, r, c + w - 1, r + h - 1);
        return b;
    }
    std::int32_t stride;
    std::vector<std::uint8_t> bytes;
};

// A zeroed 16-bit image freed with its owner.
struct Bild
{
    Bild(std::int32_t zeilen, std::int32_t spalten) : pixel(static_cast<std::size_t>(zeilen * spalten), 0)
    {
        matrix.rows = zeilen;
        matrix.columns = spalten;
        // The matrix points into the vector, so pixel must not be resized after this.
        matrix.pixels = pixel.data();
    }
    // The row comes first: in an image of 10 rows and 8 columns, (9, 7) is index 9 * 8 + 7 = 79,
    // the last pixel.
    std::uint16_t& operator()(std::int32_t r, std::int32_t c) { return pixel[static_cast<std::size_t>(r * matrix.columns + c)]; }
    // Counts every non-zero pixel, so a test also notices paint in places it does not look at one
    // by one.
    std::size_t Markiert() const
    {
        return static_cast<std::size_t>(std::count_if(pixel.begin(), pixel.end(), [](std::uint16_t v) { return v != 0; }));
    }
    std::vector<std::uint16_t> pixel;
    I2Matrix matrix;
};


TEST(Segmente, AddSegmentCopiesTheMarksOfTheBox)
{
    Marker m(10, 12);
    m.Setze(2, 3, 2, 2);
    // A mark may be any non-zero byte; the mask expected below holds 1 for this 7.
    m.bytes[static_cast<std::size_t>(2 * 12 + 3)] = 7;
    BlemishSegmentListe liste;
    EXPECT_EQ(liste.capacity, 100);
    const CBereich box = m.Box(2, 3, 3, 3);
    EXPECT_EQ(liste.AddSegment(&box, m.bytes.data(), m.stride), 1);
    const BlemishSegment& s = liste[0];
    EXPECT_EQ(s.firstRow, 2);
    EXPECT_EQ(s.firstColumn, 3);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(s.mask, s.mask + 9), (std::vector<std::uint8_t>{1, 1, 0, 1, 1, 0, 0, 0, 0}));

    // The offsets, row then column, are taken off the stored position: row 2 - 2 = 0 and column 3
    // - 1 = 2. The mask is still read at the place of the box itself, hence the 1 in its first
    // cell.
    EXPECT_EQ(liste.AddSegmentRelativ(&box, m.bytes.data(), m.stride, 2, 1), 2);
    EXPECT_EQ(liste[1].firstRow, 0);
    EXPECT_EQ(liste[1].firstColumn, 2);
    EXPECT_EQ(liste[1].mask[0], 1);

    // Boxes outside the marker image as far as it is known are refused.
    const CBereich links = m.Box(0, -1, 1, 2);
    EXPECT_EQ(liste.AddSegment(&links, m.bytes.data(), m.stride), 2);
    // Columns 11 and 12 with a stride of 12: the last column is 11, so the box is refused and the
    // count stays at 2. No row count is passed, so the lower edge cannot be tested in the same
    // way.
    const CBereich rechts = m.Box(0, 11, 1, 2);
    EXPECT_EQ(liste.AddSegment(&rechts, m.bytes.data(), m.stride), 2);

    EXPECT_EQ(liste.AddRechteck(4, 4, 2, 3), 3);
    EXPECT_EQ(std::accumulate(liste[2].mask, liste[2].mask + 6, 0), 6);
    // A negative height adds nothing, and the unchanged count comes back.
    EXPECT_EQ(liste.AddRechteck(4, 4, -1, 3), 3);

    // Entferne returns the new count and does not keep the order. The 2 by 3 rectangle from index
    // 2 takes index 0, so an index held across the call may name another segment.
    EXPECT_EQ(liste.Entferne(0), 2);
    EXPECT_EQ(liste[0].height, 2);  // the last one moved into the place
    EXPECT_EQ(liste.Entferne(5), 2);
    EXPECT_EQ(liste.Clear(), 1);
    EXPECT_EQ(liste.count, 0);
    EXPECT_EQ(liste.Reserviere(-3), 1);
    EXPECT_EQ(liste.capacity, 0);
    EXPECT_EQ(liste[0].height, -1);  // no storage: an empty segment of its own
    // Adding must also work from a capacity of 0.
    EXPECT_EQ(liste.AddRechteck(1, 1, 1, 1), 1);
}

TEST(Segmente, CopyAndUnion)
{
    BlemishSegmentListe liste;
    liste.AddRechteck(0, 0, 2, 2);
    liste.AddRechteck(3, 1, 1, 1);
    BlemishSegment kopie;
    EXPECT_EQ(kopie.Kopiere(&liste[0]), 1);
    // The copy needs a mask buffer of its own, or the union below would change the list's segment
    // too.
    EXPECT_NE(kopie.mask, liste[0].mask);
    // The union spans the box around both: rows 0 to 3 and columns 0 to 1, and the result is its 8
    // cells. The single cell at row 3, column 1 lands at mask index 3 * 2 + 1 = 7; cells that
    // neither segment covers are 0.
    EXPECT_EQ(kopie.Vereinige(&liste[1]), 4 * 2);
    EXPECT_EQ(kopie.height, 4);
    EXPECT_EQ(kopie.width, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(kopie.mask, kopie.mask + 8), (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0, 0, 1}));
    BlemishSegment leer;
    EXPECT_EQ(kopie.Vereinige(&leer), 8);  // an empty segment adds nothing
}

TEST(Segmente, ExtractionOfSimpleShapes)
{
    Marker m(40, 40);
    struct Form
    {
        std::int32_t r, c, h, w;
    };
    // Row, column, height, width: a point, a row of five, a column of five, a double column, and a
    // block that fits none of the simple shapes. They do not touch, so each box holds the marks of
    // one shape.
    const Form formen[] = {{1, 1, 1, 1}, {3, 1, 1, 5}, {5, 20, 5, 1}, {5, 30, 5, 2}, {20, 20, 3, 3}};
    BlemishSegmentListe liste;
    for (const Form& f : formen) {
        m.Setze(f.r, f.c, f.h, f.w);
        const CBereich box = m.Box(f.r, f.c, f.h, f.w);
        liste.AddSegment(&box, m.bytes.data(), m.stride);
    }
    PunktDefektListe punkte;
    PunktWertListe zeilen;
    PunktWertListe spalten;
    PunktWertListe doppel;
    // Each call takes its own shape out of the list and clears its marks in the image. After all
    // four the 3 by 3 block alone is left, with its 9 marks.
    EXPECT_EQ(liste.ExtrahierePunktDefekte(&punkte, m.bytes.data(), m.stride), 1);
    EXPECT_EQ(liste.ExtrahiereZeilenDefekte(&zeilen, m.bytes.data(), m.stride), 1);
    EXPECT_EQ(liste.ExtrahiereSpaltenDefekte(&spalten, m.bytes.data(), m.stride), 1);
    EXPECT_EQ(liste.ExtrahiereDoppelSpaltenDefekte(&doppel, m.bytes.data(), m.stride), 1);
    EXPECT_EQ(punkte[0].row, 1);
    EXPECT_EQ(punkte[0].column, 1);
    EXPECT_EQ(zeilen[0].row, 3);
    EXPECT_EQ(zeilen[0].column, 1);
    EXPECT_EQ(zeilen[0].value, 5);
    // For column defects the field named row holds the image column, while column and value hold
    // the first and last row: column 20, rows 5 to 9. Double columns store their left column in
    // the same way.
    EXPECT_EQ(spalten[0].row, 20);
    EXPECT_EQ(spalten[0].column, 5);
    EXPECT_EQ(spalten[0].value, 9);
    EXPECT_EQ(doppel[0].row, 30);
    EXPECT_EQ(doppel[0].value, 9);
    ASSERT_EQ(liste.count, 1);
    EXPECT_EQ(liste[0].height, 3);
    EXPECT_EQ(std::count(m.bytes.begin(), m.bytes.end(), 1), 9);
}

TEST(Segmente, RunsWithinASegment)
{
    Marker m(600, 40);
    const std::uint8_t zeile[7] = {1, 1, 0, 0, 1, 1, 1};
    // Row 2 gets marks in columns 10 to 11 and 14 to 16, all within one segment.
    std::copy(zeile, zeile + 7, m.bytes.begin() + 2 * 40 + 10);
    BlemishSegmentListe liste;
    const CBereich box = m.Box(2, 10, 1, 7);
    liste.AddSegment(&box, m.bytes.data(), m.stride);
    PunktWertListe zeilen;
    // The result counts runs, not segments: one segment yields two row defects with inclusive
    // ends. The segment then leaves the list and its marks are cleared.
    EXPECT_EQ(liste.ExtrahiereZeilenDefekte(&zeilen, m.bytes.data(), m.stride), 2);
    EXPECT_EQ(zeilen[0].column, 10);
    EXPECT_EQ(zeilen[0].value, 11);
    EXPECT_EQ(zeilen[1].column, 14);
    EXPECT_EQ(zeilen[1].value, 16);
    EXPECT_EQ(std::count(m.bytes.begin(), m.bytes.end(), 1), 0);
    EXPECT_EQ(liste.count, 0);

    // A column segment from row 500: rows counted from the image top; the mark below the
    // segment is not read.
    m.Setze(500, 7, 10, 1);
    m.Setze(510, 7, 1, 1);
    // The hole at row 504 splits the column into rows 500 to 503 and 505 to 509. It is made before
    // AddSegment so that mask and image agree.
    m.bytes[static_cast<std::size_t>(504 * 40 + 7)] = 0;
    const CBereich spalte = m.Box(500, 7, 10, 1);
    liste.AddSegment(&spalte, m.bytes.data(), m.stride);
    PunktWertListe spalten;
    EXPECT_EQ(liste.ExtrahiereSpaltenDefekte(&spalten, m.bytes.data(), m.stride), 2);
    EXPECT_EQ(spalten[0].column, 500);
    EXPECT_EQ(spalten[0].value, 503);
    EXPECT_EQ(spalten[1].column, 505);
    EXPECT_EQ(spalten[1].value, 509);
    // Row 510 touches the run above it but lies outside the box, so its mark must survive.
    EXPECT_EQ(m.bytes[static_cast<std::size_t>(510 * 40 + 7)], 1);
}

TEST(Markierung, PaintingSkipsEntriesOutsideTheImage)
{
    CBlemishPixel2 liste(10000);
    Bild bild(10, 8);
    liste.points.Add(9, 7);
    liste.points.Add(10, 0);  // below the image
    liste.points.Add(-1, 0);
    liste.pointCount = 3;
    liste.columnDefects.Add(1, 5, 9);   // ends on the last row: painted
    liste.columnDefects.Add(2, 5, 10);  // one row beyond: skipped whole
    liste.columnDefects.Add(3, -2, 4);  // negative row: not painted
    liste.columnCount = 3;
    liste.rowDefects.Add(0, 6, 7);
    liste.rowDefects.Add(0, -1, 2);
    liste.rowCount = 2;
    // The values stand for points, columns, rows, clusters and background, in this order.
    // Different values show which list painted a pixel.
    EXPECT_EQ(liste.ZeichneMarkierung(&bild.matrix, 10, 20, 30, 40, -1), 1);
    EXPECT_EQ(bild(9, 7), 10);
    for (std::int32_t r = 5; r <= 9; ++r)
        EXPECT_EQ(bild(r, 1), 20);
    for (std::int32_t r = 0; r < 10; ++r) {
        EXPECT_EQ(bild(r, 2), 0);
        EXPECT_EQ(bild(r, 3), 0);
    }
    EXPECT_EQ(bild(0, 6), 30);
    EXPECT_EQ(bild(0, 7), 30);
    // One point, five column pixels and two row pixels; any more would mean that a skipped entry
    // had painted somewhere.
    EXPECT_EQ(bild.Markiert(), 1u + 5u + 2u);
}

TEST(Markierung, ClustersAndBackground)
{
    CBlemishPixel2 liste(10000);
    Bild bild(6, 6);
    std::fill(bild.pixel.begin(), bild.pixel.end(), 9);
    BlemishSegmentListe& c = liste.clusters;
    c.AddRechteck(1, 1, 2, 2);
    // Clears the cell at row 1, column 2, which makes it background within the cluster's box.
    c.segments[0].mask[1] = 0;
    c.AddRechteck(4, 4, 2, 3);  // one column beyond the image: skipped
    liste.clusterCount = 2;
    liste.ZeichneMarkierung(&bild.matrix, 1, 1, 1, 5, -1);
    EXPECT_EQ(bild(1, 1), 5);
    EXPECT_EQ(bild(1, 2), 9);  // negative background: unchanged
    EXPECT_EQ(bild(4, 4), 9);
    // With a background of 0 the cleared cell is overwritten, whereas -1 left its 9 in place.
    liste.ZeichneMarkierung(&bild.matrix, 1, 1, 1, 5, 0);
    EXPECT_EQ(bild(1, 2), 0);
    EXPECT_EQ(bild(2, 2), 5);
}

TEST(Markierung, DoubleColumnEnds)
{
    CBlemishPixel2 liste(10000);
    Bild bild(10, 10);
    bild(1, 3) = 7;  // marked diagonal neighbour above the right column... (column value 7)
    bild(8, 5) = 7;  // below the right column of the second pair
    liste.doubleColumns.Add(2, 2, 4);   // columns 2, 3: pixel above the right one is marked
    liste.doubleColumns.Add(4, 5, 7);   // columns 4, 5: pixel below the right one is marked
    liste.doubleColumns.Add(8, 0, 9);   // whole height: both ends painted
    liste.doubleColumns.Add(9, 0, 0);   // right column outside the image: skipped
    liste.doubleColumnCount = 4;
    // Double columns are painted with the column value, here 7.
    liste.ZeichneMarkierung(&bild.matrix, 1, 7, 1, 3, -1);
    EXPECT_EQ(bild(2, 2), 0);  // beside the marked diagonal neighbour: unpainted
    EXPECT_EQ(bild(2, 3), 7);
    // Below the end row both columns are painted; the neighbour affects just the end pixel of the
    // left column.
    EXPECT_EQ(bild(3, 2), 7);
    EXPECT_EQ(bild(4, 2), 7);
    EXPECT_EQ(bild(4, 3), 7);
    EXPECT_EQ(bild(7, 4), 0);
    EXPECT_EQ(bild(7, 5), 7);
    EXPECT_EQ(bild(0, 8), 7);
    EXPECT_EQ(bild(9, 9), 7);
    EXPECT_EQ(bild(0, 9), 7);  // from the third pair, not the fourth
    // Both straight neighbours marked: both end pixels painted.
    Bild zwei(4, 4);
    zwei(0, 1) = 3;
    zwei(0, 2) = 3;
    CBlemishPixel2 l2(10000);
    l2.doubleColumns.Add(1, 1, 2);
    l2.doubleColumnCount = 1;
    l2.ZeichneMarkierung(&zwei.matrix, 1, 7, 1, 3, -1);
    EXPECT_EQ(zwei(1, 1), 7);
    EXPECT_EQ(zwei(1, 2), 7);
}

TEST(Markierung, GapClosing)
{
    Bild bild(1003, 4);
    bild(10, 0) = 5;
    bild(17, 0) = 6;
    bild(10, 1) = 5;
    bild(18, 1) = 6;
    bild(1000, 2) = 4;
    bild(11, 3) = 1;
    bild(12, 3) = 2;
    // The limit is compared with the distance between marks. Rows 10 and 17 are 7 apart and get
    // joined; rows 10 and 18 are 8 apart and stay open. The filled rows take the value of the
    // lower mark, 6.
    EXPECT_EQ(SchliesseSpaltenluecken(&bild.matrix, 8), 1);
    for (std::int32_t r = 11; r <= 16; ++r)
        EXPECT_EQ(bild(r, 0), 6);
    EXPECT_EQ(bild(9, 0), 0);
    for (std::int32_t r = 11; r <= 17; ++r)
        EXPECT_EQ(bild(r, 1), 0);
    // The bottom edge does close a gap: from row 1000 it is 3 rows to the end of 1003, so the last
    // mark's value runs down to the edge.
    EXPECT_EQ(bild(1001, 2), 4);
    EXPECT_EQ(bild(1002, 2), 4);
    EXPECT_EQ(bild(999, 2), 0);  // the top edge is no mark
    EXPECT_EQ(bild(13, 3), 0);   // neighbouring marks leave no gap; the bottom is too far
}

TEST(Markierung, MergesOfListsOfDifferentSizeChangeNothing)
{
    MitClusterSuche suche;
    CBlemishPixel2 liste(10000);
    liste.Zeilenanzahl = 10;
    liste.Spaltenanzahl = 10;
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    CBlemishPixel2 andere(10000);
    andere.Zeilenanzahl = 10;
    andere.Spaltenanzahl = 11;
    // The two merges report differently: here -1 is the refusal and 1 success, while
    // VereinigeUeberSuche refuses with 1 and succeeds with 0. No search may be created in either
    // case.
    EXPECT_EQ(liste.VereinigeUeberMarkierung(&andere), -1);
    EXPECT_EQ(liste.VereinigeUeberSuche(&andere), 1);
    EXPECT_EQ(Protokoll().erzeugt, 0);
    EXPECT_EQ(liste.pointCount, 1);
}

TEST(Markierung, MergeThroughMarkerImageRunsTheSearchOnBothLists)
{
    MitClusterSuche suche;
    CBlemishPixel2 liste(10000);
    liste.Zeilenanzahl = 30;
    liste.Spaltenanzahl = 20;
    liste.Korrelationslaenge = 5;
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    liste.columnDefects.Add(4, 10, 12);
    liste.columnCount = 1;
    CBlemishPixel2 andere(10000);
    andere.Zeilenanzahl = 30;
    andere.Spaltenanzahl = 20;
    andere.points.Add(2, 3);
    andere.points.Add(15, 4);
    andere.pointCount = 2;
    AblaufUeberwachung monitor;
    liste.SetzeSuchParameter(&monitor);

    EXPECT_EQ(liste.VereinigeUeberMarkierung(&andere), 1);
    EXPECT_EQ(Protokoll().erzeugt, 1);
    EXPECT_EQ(Protokoll().zerstoert, 1);
    EXPECT_EQ(Protokoll().monitor, &monitor);
    EXPECT_EQ(Protokoll().korrelationslaenge, 5);
    EXPECT_EQ(Protokoll().zeilen, 30);
    EXPECT_EQ(std::count(Protokoll().bild.begin(), Protokoll().bild.end(), 1), 1 + 3 + 2);
    // The double hands back each of the six marks as a point, and this result replaces the old
    // lists, so the column defect is gone.
    EXPECT_EQ(liste.pointCount, 6);
    EXPECT_EQ(liste.columnCount, 0);

    // Through the search: the gap between rows 12 and 15 of column 4 is closed first.
    liste.Clear();
    liste.columnDefects.Add(4, 10, 12);
    liste.columnCount = 1;
    // Column 4 has marks in rows 10 to 12 here and a point in row 15 of the other list. Filling
    // rows 13 and 14 gives 3 + 2 + 1 marks, and the point at (2, 3) makes 7.
    EXPECT_EQ(liste.VereinigeUeberSuche(&andere), 0);
    EXPECT_EQ(Protokoll().bild[13 * 20 + 4], 1);
    EXPECT_EQ(Protokoll().bild[14 * 20 + 4], 1);
    EXPECT_EQ(liste.pointCount, 3 + 2 + 1 + 1);

    // An integer exception leaves the merge after the search and the image were released.
    Protokoll().wirft = true;
    // The counter has been running since the first merge, so its value is kept and compared with
    // one more.
    const int zerstoert = Protokoll().zerstoert;
    EXPECT_THROW(liste.VereinigeUeberSuche(&andere), std::int32_t);
    EXPECT_EQ(Protokoll().zerstoert, zerstoert + 1);
}

} // namespace core_segmente
