/*
 * Checks the text form of the defect list by writing tables, comparing their lines, and reading
 * them back into lists that must match. Fuelle builds a list using each kind of record,
 * ErwarteGleich compares two lists, and LiesClusterSaetze wraps cluster records in a valid header.
 * The other tests feed the reader hand-made texts with wrong counts, broken records, extreme boxes
 * and older layouts, and follow its result code: 0 for success, -1 for a file that cannot be
 * opened, -2 for an unusable count line, -3 when fewer or more records were taken than announced.
 * Counts and sub-lists are separate state that can disagree.
 */
#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"

#include "smallfilesystem.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace core_defektdatei {

// Adding to a sub-list does not move the matching count here, so each count is set by hand. An
// entry added without raising its count would be left out of the comparisons in ErwarteGleich.
void Fuelle(CBlemishPixel2& liste)
{
    liste.Zeilenanzahl = 2048;
    liste.Spaltenanzahl = 2448;
    // Differs from 8, the value a new list writes, so a round trip that lost it would show.
    liste.Korrelationslaenge = 11;
    // Row first, then column; the file puts them the other way round, as "PD 20 10".
    liste.points.Add(10, 20);
    liste.points.Add(-3, 70000);  // kept as it is
    liste.pointCount = 2;
    liste.columnDefects.Add(5, 100, 200);
    liste.columnCount = 1;
    liste.rowDefects.Add(7, 0, 2447);
    liste.rowDefects.Add(8, 4, 5);
    liste.rowCount = 2;
    liste.doubleColumns.Add(33, 1, 2);
    liste.doubleColumnCount = 1;
    // First row 50, first column 60, height 3, width 4.
    liste.clusters.AddRechteck(50, 60, 3, 4);
    std::uint8_t* m = liste.clusters.segments[0].mask;
    // The mask is stored row by row. Row 50 has the runs 60-60 and 62-63, row 51 has none, and row
    // 52 has 60-63, which makes three runs in the file.
    const std::uint8_t maske[12] = {1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    std::copy(maske, maske + 12, m);
    // This mask is left as AddRechteck set it, and the line count of the round trip expects one
    // run from it.
    liste.clusters.AddRechteck(70, 80, 1, 1);
    liste.clusterCount = 2;
}

void ErwarteGleich(const CBlemishPixel2& a, const CBlemishPixel2& b)
{
    EXPECT_EQ(a.Zeilenanzahl, b.Zeilenanzahl);
    EXPECT_EQ(a.Spaltenanzahl, b.Spaltenanzahl);
    EXPECT_EQ(a.Korrelationslaenge, b.Korrelationslaenge);
    // The counts are asserted before the loops because they bound the indexing in both lists. A
    // failed assertion leaves just this helper, so the calling test goes on.
    ASSERT_EQ(a.pointCount, b.pointCount);
    ASSERT_EQ(a.columnCount, b.columnCount);
    ASSERT_EQ(a.rowCount, b.rowCount);
    ASSERT_EQ(a.clusterCount, b.clusterCount);
    ASSERT_EQ(a.doubleColumnCount, b.doubleColumnCount);
    for (std::int32_t i = 0; i < a.pointCount; ++i) {
        EXPECT_EQ(a.points[i].row, b.points[i].row);
        EXPECT_EQ(a.points[i].column, b.points[i].column);
    }
    auto laeufe = [](const PunktWertListe& x, const PunktWertListe& y, std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(x[i].row, y[i].row);
            EXPECT_EQ(x[i].column, y[i].column);
            EXPECT_EQ(x[i].value, y[i].value);
        }
    };
    laeufe(a.columnDefects, b.columnDefects, a.columnCount);
    laeufe(a.rowDefects, b.rowDefects, a.rowCount);
    laeufe(a.doubleColumns, b.doubleColumns, a.doubleColumnCount);
    for (std::int32_t i = 0; i < a.clusterCount; ++i) {
        const BlemishSegment& x = a.clusters[i];
        const BlemishSegment& y = b.clusters[i];
        EXPECT_EQ(x.firstRow, y.firstRow);
        EXPECT_EQ(x.firstColumn, y.firstColumn);
        // Equal height and width must hold before the masks are compared, since the area of x also
        // bounds the read from y.mask.
        ASSERT_EQ(x.height, y.height);
        ASSERT_EQ(x.width, y.width);
        EXPECT_TRUE(std::equal(x.mask, x.mask + x.Flaeche(), y.mask));
    }
}

const char* const kKopf =
    "Log  \r\n"
    "Log \t Erzeugungszeit (GM) : Sat Dec 12 15:17:26 2026\r\n"
    "Log  \r\n";

// Reads into liste a file of a 99 x 99 image whose header announces `angesagt` clusters,
// followed by the records `saetze`; answers the reader's result.
int LiesClusterSaetze(CBlemishPixel2& liste, const TempOrdner& ordner, int angesagt, const std::string& saetze)
{
    // Points, columns and rows are not announced. The four "Log" lines are the one after the count
    // line and the ends of those three empty sections, so the next record read is a cluster.
    SchreibeDatei(ordner.Datei("c.txt"), std::string(kKopf) + "Anzahl \t Clusterdefekte : " + std::to_string(angesagt)
                                             + "\t Zeilenanzahl : 99\t Spaltenanzahl : 99\r\nLog  \r\nLog  \r\nLog  \r\nLog  \r\n"
                                             + saetze);
    return liste.LeseDatei("c.txt", ordner.Pfad());
}


TEST(DefektDatei, EmptyListWritesTenLines)
{
    TempOrdner ordner;
    CBlemishPixel2 liste(10000);
    liste.Zeilenanzahl = 20;
    liste.Spaltenanzahl = 30;
    ASSERT_EQ(liste.SchreibeDatei("leer.txt", ordner.Pfad()), 0);
    EXPECT_EQ(liste.fileName, "leer.txt");
    EXPECT_EQ(liste.folder, ordner.Pfad());
    const std::string text = LeseDatei(ordner.Datei("leer.txt"));
    const auto zeilen = ZeilenCrLf(text);
    // Five header lines plus one closing line for each of the five sections.
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    EXPECT_EQ(zeilen[0], "Log  ");
    EXPECT_EQ(zeilen[1].rfind("Log \t Erzeugungszeit (GM) : ", 0), 0u);
    // The time text is always 24 characters wide, so its length can be checked without knowing the
    // time.
    EXPECT_EQ(zeilen[1].size(), std::string("Log \t Erzeugungszeit (GM) : ").size() + 24);
    EXPECT_EQ(zeilen[3],
              "Anzahl \t Punktdefekte : 0\t Spaltendefekte : 0\t Zeilendefekte : 0\t Clusterdefekte : 0"
              "\t DoppelSpaltendefekte : 0\t Zeilenanzahl : 20\t Spaltenanzahl : 30\t Korrelationslaenge : 8 ");
    for (std::size_t k = 4; k < 10; ++k)
        EXPECT_EQ(zeilen[k], "Log  ");

    CBlemishPixel2 gelesen(10000);
    EXPECT_EQ(gelesen.LeseDatei("leer.txt", ordner.Pfad()), 0);
    EXPECT_EQ(gelesen.Zeilenanzahl, 20);
    EXPECT_EQ(gelesen.Spaltenanzahl, 30);
}

TEST(DefektDatei, RecordsAndRoundTrip)
{
    TempOrdner ordner;
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    ASSERT_EQ(liste.SchreibeDatei("voll.txt", ordner.Pfad()), 0);
    const auto zeilen = ZeilenCrLf(LeseDatei(ordner.Datei("voll.txt")));
    // 5 + P + 1 + S + 1 + Z + 1 + (C + R + C) + 1 + D + 1 with R = 4 runs.
    ASSERT_EQ(zeilen.size(), 5u + 2 + 1 + 1 + 1 + 2 + 1 + (2 + 4 + 2) + 1 + 1 + 1);
    // Point records give the column first, then the row.
    EXPECT_EQ(zeilen[5], "PD \t 20 \t 10 ");
    EXPECT_EQ(zeilen[6], "PD \t 70000 \t -3 ");
    EXPECT_EQ(zeilen[8], "SD \t 5 \t 100 \t 200  ");
    EXPECT_EQ(zeilen[10], "ZD \t 7 \t 0 \t 2447  ");
    // The box record holds first column, first row, width, height: 60, 50, 4, 3.
    EXPECT_EQ(zeilen[13], "CDB \t 60 \t 50 \t 4 \t 3  ");
    // A run record holds the row, then its first and last column, both inclusive. Row 51 has no
    // set pixels and therefore no record.
    EXPECT_EQ(zeilen[14], "CDZ \t 50 \t 60 \t 60   ");
    EXPECT_EQ(zeilen[15], "CDZ \t 50 \t 62 \t 63   ");
    EXPECT_EQ(zeilen[16], "CDZ \t 52 \t 60 \t 63   ");
    EXPECT_EQ(zeilen[17], "Log  ");
    EXPECT_EQ(zeilen[18], "CDB \t 80 \t 70 \t 1 \t 1  ");
    EXPECT_EQ(zeilen[22], "DS \t 33 \t 1 \t 2  ");

    CBlemishPixel2 gelesen(10000);
    // The target is filled beforehand, so a reader that appended instead of replacing would double
    // the entries.
    Fuelle(gelesen);
    EXPECT_EQ(gelesen.LeseDatei("voll.txt", ordner.Pfad()), 0);
    ErwarteGleich(liste, gelesen);

    // LF and CR line ends read the same.
    std::string text = LeseDatei(ordner.Datei("voll.txt"));
    std::string lf;
    std::string cr;
    // Dropping one of the two characters from each CR LF pair yields one text with bare LF and one
    // with bare CR.
    for (char c : text) {
        if (c != '\r')
            lf += c;
        if (c != '\n')
            cr += c;
    }
    for (const std::string* t : {&lf, &cr}) {
        SchreibeDatei(ordner.Datei("anders.txt"), *t);
        CBlemishPixel2 l(10000);
        EXPECT_EQ(l.LeseDatei("anders.txt", ordner.Pfad()), 0);
        ErwarteGleich(liste, l);
    }
}

TEST(DefektDatei, CountLineVariants)
{
    TempOrdner ordner;
    struct Fall
    {
        const char* name;
        std::string text;
        int ergebnis;
        std::int32_t punkte;
        std::int32_t korrelation;
    };
    const std::string anzahl0 = "Anzahl \t Punktdefekte : 1\t Spaltendefekte : 0\t Zeilendefekte : 0\t Zeilenanzahl : 9\t Spaltenanzahl : 8 \r\n";
    // With -3, the records read up to the stop are kept and the count is set to their number: 5
    // announced and 3 present leaves 3. A point that was not announced is still taken, but also
    // gives -3. With -2 no records are taken, for example when the image size is missing.
    const Fall faelle[] = {
        {"generation 0 file", std::string(kKopf) + anzahl0 + "Log  \r\nPD \t 1 \t 2 \r\nLog  \r\nLog  \r\nLog  \r\n", 0, 1, 8},
        {"claims more points than it holds",
         std::string(kKopf)
             + "Anzahl \t Punktdefekte : 5\t Zeilenanzahl : 9\t Spaltenanzahl : 8\r\nLog  \r\nPD \t 1 \t 1 \r\nPD \t 2 \t 2 \r\nPD \t 3 \t 3 \r\n",
         -3, 3, 8},
        {"blank line before the count line", std::string(kKopf) + "\r\n" + anzahl0, -2, 0, 8},
        {"no image size", std::string(kKopf) + "Anzahl \t Punktdefekte : 0\r\n", -2, 0, 8},
        {"only comments", std::string(kKopf), -2, 0, 8},
        {"empty file", "", -2, 0, 8},
        {"keyword inside other text",
         std::string(kKopf) + "Anzahl \t Zeilenanzahl : 9\t Spaltenanzahl : 8\t Korrelationslaenge : 4\r\nxxPDyy \t 3 \t 4\r\n", -3, 1, 4},
        {"comment between point records ends the reading",
         std::string(kKopf) + "Anzahl \t Punktdefekte : 2\t Zeilenanzahl : 9\t Spaltenanzahl : 8\r\nPD \t 1 \t 1\r\nLog\r\nPD \t 2 \t 2\r\n", -3, 1, 8},
        {"record with a missing number ends the reading",
         std::string(kKopf) + "Anzahl \t Punktdefekte : 2\t Zeilenanzahl : 9\t Spaltenanzahl : 8\r\nPD \t 1 \t 1\r\nPD \t 2\r\nPD \t 3 \t 3\r\n", -3, 1, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SchreibeDatei(ordner.Datei("f.txt"), f.text);
        CBlemishPixel2 liste(10000);
        // A value no case expects. A count line that gives no correlation length must put it back
        // to 8 instead of leaving 77.
        liste.Korrelationslaenge = 77;
        EXPECT_EQ(liste.LeseDatei("f.txt", ordner.Pfad()), f.ergebnis);
        EXPECT_EQ(liste.pointCount, f.punkte);
        // After a read the announced number must have been replaced by the number of entries held.
        EXPECT_EQ(liste.points.count, f.punkte);
        if (f.ergebnis != -2) {
            EXPECT_EQ(liste.Korrelationslaenge, f.korrelation);
        }
        EXPECT_EQ(liste.clusterCount, 0);
        EXPECT_EQ(liste.doubleColumnCount, 0);
    }
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(liste.LeseDatei("fehlt.txt", ordner.Pfad()), -1);
    // The name is stored even though the file could not be opened.
    EXPECT_EQ(liste.fileName, "fehlt.txt");
    EXPECT_EQ(liste.SchreibeDatei("x.txt", ordner.Datei("kein/ordner")), -1);
}

// A really full disk, at every free space from a page to a megabyte: the write fails and keeps the
// previous table whole with no partial file beside it, or the table reads back whole.
TEST(DefektDatei, FullDiskKeepsThePreviousTable)
{
    SmallFileSystem platte;
    if (!platte.mounted())
        GTEST_SKIP() << platte.whyNot();
    const std::string ordner = platte.folder("tabellen");
    ASSERT_FALSE(ordner.empty());
    // At up to 21 bytes a record, these points come to about 600 kB of text, far more than the
    // smaller free spaces can take.
    constexpr std::int32_t kZusatzPunkte = 30000;
    CBlemishPixel2 gross(10000);
    Fuelle(gross);
    for (std::int32_t i = 0; i < kZusatzPunkte; ++i)
        gross.points.Add(i, i);
    // Added to the 2 points from Fuelle, not set, so that the count matches the sub-list.
    gross.pointCount += kZusatzPunkte;
    for (const long long freiBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freiBytes);
        // Space is made first so that the small table can be written without trouble; the disk is
        // narrowed only afterwards, just before the large write.
        ASSERT_TRUE(platte.leaveFree(SmallFileSystem::kDefaultSize / 2));
        CBlemishPixel2 alt(10000);
        Fuelle(alt);
        ASSERT_EQ(alt.SchreibeDatei("t.txt", ordner), 0);
        const std::string vorher = LeseDatei(ordner + "/t.txt");
        ASSERT_TRUE(platte.leaveFree(freiBytes));
        // Either outcome is accepted at each size. Success has to mean that the whole table reads
        // back, and failure that the old file is unchanged byte for byte.
        if (gross.SchreibeDatei("t.txt", ordner) == 0) {
            CBlemishPixel2 gelesen(10000);
            ASSERT_EQ(gelesen.LeseDatei("t.txt", ordner), 0);
            ErwarteGleich(gross, gelesen);
        } else {
            EXPECT_EQ(LeseDatei(ordner + "/t.txt"), vorher);
        }
        // One entry in the folder means that no temporary file was left behind, whether the write
        // succeeded or failed.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), std::filesystem::directory_iterator()), 1);
    }
}

TEST(DefektDatei, ClusterRunsStayInsideTheirBox)
{
    TempOrdner ordner;
    // The box covers columns 10 to 12 and rows 20 to 21.
    const std::string saetze = "CDB \t 10 \t 20 \t 3 \t 2  \r\n"
                               "CDZ \t 20 \t 5 \t 11   \r\n"    // clipped to columns 10-11
                               "CDZ \t 25 \t 10 \t 12   \r\n"   // row outside the box: ignored
                               "CDZ \t 21 \t 12 \t 40   \r\n"   // clipped to column 12
                               "Log  \r\n"
                               "CDB \t 0 \t 0 \t -1 \t 5  \r\n"  // negative size: not appended, runs skipped
                               "CDZ \t 0 \t 0 \t 0   \r\n"
                               "Log  \r\n"
                               "CDB \t 0 \t 0 \t 70000 \t 70000  \r\n"  // area beyond int32
                               "CDZ \t 0 \t 0 \t 0   \r\n"
                               "Log  \r\nLog  \r\n";
    CBlemishPixel2 liste(10000);
    // Three clusters are announced and one is kept, hence -3.
    EXPECT_EQ(LiesClusterSaetze(liste, ordner, 3, saetze), -3);
    ASSERT_EQ(liste.clusterCount, 1);
    const BlemishSegment& s = liste.clusters[0];
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.width, 3);
    // Row 20 keeps columns 10 and 11, giving 1, 1, 0, and row 21 keeps column 12, giving 0, 0, 1.
    // Pixels that no run covers stay 0.
    EXPECT_EQ(std::vector<std::uint8_t>(s.mask, s.mask + 6), (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 1}));
}

TEST(DefektDatei, HugeClusterBoxIsLeftOutAndReadingGoesOn)
{
    // One short line once asked for a mask of almost 2 GiB.
    TempOrdner ordner;
    // The area 40000 * 40000 is 1600000000 and still fits in int32, so an overflow check alone
    // would let it through. The box has to be measured against the image as well: 100 x 100 is
    // 10000 pixels against 9801.
    const std::string saetze = "CDB \t 0 \t 0 \t 40000 \t 40000  \r\n"
                               "CDZ \t 0 \t 0 \t 0   \r\n"
                               "Log  \r\n"
                               "CDB\t0\t0\t2147483647\t1\r\n"
                               "CDZ \t 0 \t 0 \t 0   \r\n"
                               "Log  \r\n"
                               "CDB \t 0 \t 0 \t 100 \t 100  \r\n"  // larger than the 99 x 99 image
                               "CDZ \t 0 \t 0 \t 0   \r\n"
                               "Log  \r\n"
                               "CDB \t 2147483647 \t 0 \t 2 \t 1  \r\n"  // last column past the int32 limit
                               "CDZ \t 0 \t 2147483647 \t 2147483647   \r\n"
                               "Log  \r\n"
                               "CDB \t 0 \t 2147483647 \t 1 \t 2  \r\n"  // last row past it
                               "CDZ \t 2147483647 \t 0 \t 0   \r\n"
                               "Log  \r\n"
                               "CDB \t 5 \t 6 \t 1 \t 1  \r\n"
                               "CDZ \t 6 \t 5 \t 5   \r\n"
                               "Log  \r\n"
                               "DS \t 33 \t 1 \t 2  \r\n"
                               "Log  \r\n";
    CBlemishPixel2 liste(10000);
    // Two are announced, but just the 1 x 1 box at column 5, row 6 is kept. The double column
    // behind it must still be read, so a refused box may not end the section.
    EXPECT_EQ(LiesClusterSaetze(liste, ordner, 2, saetze), -3);
    ASSERT_EQ(liste.clusterCount, 1);
    EXPECT_EQ(liste.clusters[0].firstRow, 6);
    EXPECT_EQ(liste.clusters[0].firstColumn, 5);
    ASSERT_EQ(liste.clusters[0].Flaeche(), 1);
    EXPECT_EQ(liste.clusters[0].mask[0], 1);
    EXPECT_EQ(liste.doubleColumnCount, 1);
}

// A box that ends exactly at the largest column is kept and written back as read.
TEST(DefektDatei, ClusterBoxAtTheLargestColumn)
{
    TempOrdner ordner;
    CBlemishPixel2 liste(10000);
    // The last column is first + width - 1, here 2147483647 + 1 - 1, which still fits in int32; a
    // width of 2 would not. The position lies far outside the 99 x 99 image, yet the box is kept.
    EXPECT_EQ(LiesClusterSaetze(liste, ordner, 1,
                                "CDB \t 2147483647 \t 7 \t 1 \t 1  \r\nCDZ \t 7 \t 2147483647 \t 2147483647   \r\nLog  \r\nLog  \r\n"),
              0);
    ASSERT_EQ(liste.clusterCount, 1);
    EXPECT_EQ(liste.clusters[0].firstColumn, 2147483647);
    EXPECT_EQ(liste.clusters[0].mask[0], 1);
    ASSERT_EQ(liste.SchreibeDatei("w.txt", ordner.Pfad()), 0);
    // The run must come out with the same end column, so writing may not step past the int32 limit
    // either.
    EXPECT_NE(LeseDatei(ordner.Datei("w.txt")).find("CDZ \t 7 \t 2147483647 \t 2147483647 "), std::string::npos);
}

TEST(DefektDatei, OlderGenerations)
{
    TempOrdner ordner;
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    // Generation 0 and 1 forms written and read by their own classes.
    ASSERT_EQ(liste.CBlemishPixel::SchreibeDatei("g0.txt", ordner.Pfad()), 0);
    ASSERT_EQ(liste.CBlemishPixel1::SchreibeDatei("g1.txt", ordner.Pfad()), 0);
    // 13 lines: the header and the point, column and row sections, without clusters or double
    // columns.
    EXPECT_EQ(ZeilenCrLf(LeseDatei(ordner.Datei("g0.txt"))).size(), 5u + 2 + 1 + 1 + 1 + 2 + 1);

    CBlemishPixel1 eins(10000);
    EXPECT_EQ(eins.LeseDatei("g1.txt", ordner.Pfad()), 0);
    EXPECT_EQ(eins.clusterCount, 2);
    EXPECT_EQ(eins.Zeilenanzahl, 2048);
    EXPECT_EQ(eins.clusters[0].mask[2], 1);

    // Generation 0 empties a sub-list only when its section is reached.
    CBlemishPixel null(10000);
    null.points.Add(99, 99);
    null.columnDefects.Add(99, 99, 99);
    // One column defect is announced, but the text ends after the point record. This reader still
    // answers 0, where generation 2 would give -3 for a missing point.
    SchreibeDatei(ordner.Datei("kurz.txt"),
                  std::string(kKopf) + "Anzahl \t Punktdefekte : 1\t Spaltendefekte : 1\t Zeilendefekte : 0\t Zeilenanzahl : 9\t Spaltenanzahl : 8 \r\nLog  \r\nPD \t 1 \t 2 \r\n");
    EXPECT_EQ(null.LeseDatei("kurz.txt", ordner.Pfad()), 0);
    EXPECT_EQ(null.points.count, 1);
    EXPECT_EQ(null.points[0].row, 2);
    EXPECT_EQ(null.columnDefects.count, 1);  // its section was never reached
    EXPECT_EQ(null.columnDefects[0].row, 99);

    // Generation 2 reads a generation 0 file: cluster and double-column counts 0.
    CBlemishPixel2 zwei(10000);
    EXPECT_EQ(zwei.LeseDatei("g0.txt", ordner.Pfad()), 0);
    EXPECT_EQ(zwei.clusterCount, 0);
    EXPECT_EQ(zwei.doubleColumnCount, 0);
    EXPECT_EQ(zwei.rowCount, 2);
    // The generation 0 count line carries no correlation length, so 8 applies instead of the 11
    // set by Fuelle.
    EXPECT_EQ(zwei.Korrelationslaenge, 8);

    // The generation 1 reader takes a generation 2 file's double-column count as rows.
    ASSERT_EQ(liste.SchreibeDatei("g2.txt", ordner.Pfad()), 0);
    CBlemishPixel1 alt(10000);
    // The older reader goes by position, not by label: the fifth number, 1, becomes the rows and
    // the sixth, 2048, the columns. The result code is deliberately left open here.
    alt.LeseDatei("g2.txt", ordner.Pfad());
    EXPECT_EQ(alt.Zeilenanzahl, 1);
    EXPECT_EQ(alt.Spaltenanzahl, 2048);
}

TEST(DefektDatei, CountsLeftByAFailedReadReachNoFurtherThanTheSubLists)
{
    TempOrdner ordner;
    // The image size is missing, so the read stops at the count line and leaves its huge counts
    // beside empty sub-lists.
    SchreibeDatei(ordner.Datei("f.txt"), std::string(kKopf) + "Anzahl \t Punktdefekte : 2147483647\t Clusterdefekte : 99\r\n");
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(liste.LeseDatei("f.txt", ordner.Pfad()), -2);
    EXPECT_EQ(liste.pointCount, 2147483647);  // as the count line said
    EXPECT_EQ(liste.points.count, 0);
    // Writers and painting walk only the entries the sub-lists hold.
    EXPECT_EQ(liste.SchreibeBinaer(0, nullptr), -16);
    ASSERT_EQ(liste.SchreibeDatei("w.txt", ordner.Pfad()), 0);
    // The same ten lines as for an empty list, although the count claims 2147483647 points.
    EXPECT_EQ(ZeilenCrLf(LeseDatei(ordner.Datei("w.txt"))).size(), 10u);
    std::vector<std::uint16_t> pixel(16, 0);
    I2Matrix bild;
    bild.rows = 4;
    bild.columns = 4;
    // The image borrows the vector's memory, so the vector must outlive it and must not be
    // resized.
    bild.pixels = pixel.data();
    EXPECT_EQ(liste.ZeichneMarkierung(&bild, 1, 1, 1, 1, 0), 1);
    // All 16 pixels stay 0 because the sub-lists hold nothing to paint, whatever the counts say.
    EXPECT_EQ(std::count(pixel.begin(), pixel.end(), 0), 16);
}

} // namespace core_defektdatei
