/*
 * Checks the binary form of the defect lists, a table of 16-bit words with a 16-word header
 * followed by the records of each defect kind. Tests fill a list, write it, inspect or alter
 * single words and read the table into another list. Covered are the size query, both byte orders,
 * refusal of unknown or short tables, and tables written by the older generations of the class.
 * The reader's answers differ in effect: -1 leaves the target untouched, while -2 can come after
 * the header's counts were taken over.
 */
#include "core/cblemishpixel2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace core_defekttabelle {

// Called with no room, the writer answers the negated number of words it needs, which sizes the
// buffer for the second call. The 0xEEEE filling makes words visible that the writer skips.
std::vector<std::uint16_t> Schreibe(CBlemishPixel& liste)
{
    const int n = -liste.SchreibeBinaer(0, nullptr);
    std::vector<std::uint16_t> worte(static_cast<std::size_t>(n), 0xEEEE);
    EXPECT_EQ(liste.SchreibeBinaer(n, worte.data()), n);
    return worte;
}

// Swaps the two bytes of each word, so 0x0001 becomes 0x0100 = 256. It works on a copy, and the
// caller's table keeps its order.
std::vector<std::uint16_t> Getauscht(std::vector<std::uint16_t> worte)
{
    for (std::uint16_t& w : worte)
        w = static_cast<std::uint16_t>((w >> 8) | (w << 8));
    return worte;
}

// A list with every kind of defect.
void Fuelle(CBlemishPixel2& liste)
{
    liste.Zeilenanzahl = 2048;
    liste.Spaltenanzahl = 2448;
    liste.Korrelationslaenge = 6;
    liste.points.Add(10, 20);
    liste.points.Add(30, 40);
    // The counters are kept apart from the sub-lists, so each direct append is matched here by
    // hand.
    liste.pointCount = 2;
    liste.columnDefects.Add(5, 100, 200);
    liste.columnCount = 1;
    liste.rowDefects.Add(7, 0, 2447);
    liste.rowCount = 1;
    liste.doubleColumns.Add(33, 1, 2);
    liste.doubleColumnCount = 1;
    // 5 * 4 = 20 mask bytes need two words of 16 bits. The gaps at bytes 0 and 18 put one cleared
    // bit into each word, so a wrong bit order shows up in both.
    liste.clusters.AddRechteck(50, 60, 5, 4);
    liste.clusters.segments[0].mask[0] = 0;
    liste.clusters.segments[0].mask[19] = 1;
    liste.clusters.segments[0].mask[18] = 0;
    liste.clusters.AddRechteck(70, 80, 1, 1);
    liste.clusterCount = 2;
}

void ErwarteGleich(const CBlemishPixel2& a, const CBlemishPixel2& b)
{
    EXPECT_EQ(a.Zeilenanzahl, b.Zeilenanzahl);
    EXPECT_EQ(a.Spaltenanzahl, b.Spaltenanzahl);
    EXPECT_EQ(a.Korrelationslaenge, b.Korrelationslaenge);
    // The counts are asserted because they bound the loops below. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(a.pointCount, b.pointCount);
    ASSERT_EQ(a.columnCount, b.columnCount);
    ASSERT_EQ(a.rowCount, b.rowCount);
    ASSERT_EQ(a.clusterCount, b.clusterCount);
    ASSERT_EQ(a.doubleColumnCount, b.doubleColumnCount);
    for (std::int32_t i = 0; i < a.pointCount; ++i) {
        EXPECT_EQ(a.points[i].row, b.points[i].row);
        EXPECT_EQ(a.points[i].column, b.points[i].column);
    }
    // Compares the first n entries, with n taken from the owner's counter and not from the
    // sub-list.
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
        // Equal sizes must hold before the masks are compared, as std::equal reads x.Flaeche()
        // bytes from y.mask too.
        ASSERT_EQ(x.height, y.height);
        ASSERT_EQ(x.width, y.width);
        EXPECT_TRUE(std::equal(x.mask, x.mask + x.Flaeche(), y.mask));
    }
}


TEST(DefektTabelle, SizesAndRefusalOfSmallBuffers)
{
    CBlemishPixel2 liste(10000);
    for (int k = 0; k < 3; ++k)
        liste.points.Add(k, k);
    liste.pointCount = 3;
    liste.columnDefects.Add(1, 2, 3);
    liste.columnCount = 1;
    std::vector<std::uint16_t> worte(24, 0xABCD);
    // Needed are 16 header words, 3 points of 2 words and 1 column of 3 words: 25. With one word
    // too few the call reports the size and writes nothing, not even the header.
    EXPECT_EQ(liste.SchreibeBinaer(24, worte.data()), -25);
    EXPECT_TRUE(std::all_of(worte.begin(), worte.end(), [](std::uint16_t w) { return w == 0xABCD; }));
    worte.resize(25);
    EXPECT_EQ(liste.SchreibeBinaer(25, worte.data()), 25);
    EXPECT_EQ(worte[16], 0);  // point: column, row
    // Word 22 = 16 + 3 * 2 is the first after the points and holds the number of the defect
    // column.
    EXPECT_EQ(worte[22], 1);

    // Two one-pixel clusters: 4 + 1 words each, two mask words in all.
    CBlemishPixel2 zwei(10000);
    zwei.clusters.AddRechteck(1, 1, 1, 1);
    zwei.clusters.AddRechteck(3, 3, 1, 1);
    zwei.clusterCount = 2;
    const auto w = Schreibe(zwei);
    EXPECT_EQ(w.size(), 16u + 10u);
    // Word 9 carries the total of mask words. Each mask is rounded up to whole words on its own,
    // so two single pixels count 2.
    EXPECT_EQ(w[9], 2);
}

TEST(DefektTabelle, HeaderAndClusterMaskLayout)
{
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    const auto w = Schreibe(liste);
    // Adds up to 40 words. The clusters have 4 fixed words each, plus 2 mask words for 20 pixels
    // and 1 for a single pixel.
    ASSERT_EQ(w.size(), 16u + 4 + 3 + 3 + 3 + (4 + 2) + (4 + 1));
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 2);
    EXPECT_EQ(w[4], 2);
    EXPECT_EQ(w[5], 1);
    EXPECT_EQ(w[6], 1);  // double columns
    EXPECT_EQ(w[7], 1);  // row defects
    EXPECT_EQ(w[8], 2);
    EXPECT_EQ(w[9], 3);
    EXPECT_EQ(w[10], 2048);
    EXPECT_EQ(w[11], 2448);
    // The low byte is the length 6 and the high byte its complement, 0xFF - 0x06 = 0xF9, which
    // lets a reader check the word.
    EXPECT_EQ(w[12], 0xF906);
    EXPECT_EQ(w[13], 0xEEEE);  // unused words are not written
    // Records: points, columns, double columns, rows, clusters.
    EXPECT_EQ(w[16], 20);
    EXPECT_EQ(w[17], 10);
    EXPECT_EQ(w[20], 5);
    EXPECT_EQ(w[23], 33);
    EXPECT_EQ(w[26], 7);
    // 16 + 4 + 3 + 3 + 3 = 29. Within the record the column precedes the row and the width
    // precedes the height.
    const std::size_t cluster = 29;
    EXPECT_EQ(w[cluster], 60);
    EXPECT_EQ(w[cluster + 1], 50);
    EXPECT_EQ(w[cluster + 2], 4);
    EXPECT_EQ(w[cluster + 3], 5);
    EXPECT_EQ(w[cluster + 4], 0xFFFE);  // mask bytes 0-15, byte 0 cleared
    EXPECT_EQ(w[cluster + 5], 0x000B);  // bytes 16, 17 and 19: bit 3 is byte 19
}

TEST(DefektTabelle, CorrelationLengthWord)
{
    CBlemishPixel2 liste(10000);
    liste.Korrelationslaenge = 8;
    EXPECT_EQ(Schreibe(liste)[12], 0xF708);
    liste.Korrelationslaenge = 300;
    const auto w = Schreibe(liste);
    // Only one byte is available, so 300 is limited to 255; the complement of 0xFF is 0x00.
    EXPECT_EQ(w[12], 0x00FF);
    CBlemishPixel2 gelesen(10000);
    EXPECT_EQ(gelesen.LeseBinaer(static_cast<std::int32_t>(w.size()), w.data()), 0);
    EXPECT_EQ(gelesen.Korrelationslaenge, 255);

    struct Fall
    {
        std::uint16_t version;
        std::uint16_t wort;
        std::int32_t laenge;
    };
    // In version 2 the complement must match: 0xFA05 gives 5, while 0x0005 fails the check and
    // falls back to 8. Version 3 accepts 0x0005 as 5. The preset 99 proves that the reader sets
    // the value in each case.
    for (const Fall f : {Fall{2, 0xFA05, 5}, Fall{2, 0x0005, 8}, Fall{3, 0x0005, 5}}) {
        auto x = w;
        x[1] = f.version;
        x[12] = f.wort;
        CBlemishPixel2 l(10000);
        l.Korrelationslaenge = 99;
        EXPECT_EQ(l.LeseBinaer(static_cast<std::int32_t>(x.size()), x.data()), 0);
        EXPECT_EQ(l.Korrelationslaenge, f.laenge);
    }
}

TEST(DefektTabelle, RoundTripInBothByteOrders)
{
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    const auto w = Schreibe(liste);
    CBlemishPixel2 gelesen(10000);
    // Reading has to replace this point; if it appended, the comparison of counts would fail.
    gelesen.points.Add(1, 1);
    EXPECT_EQ(gelesen.LeseBinaer(static_cast<std::int32_t>(w.size()), w.data()), 0);
    ErwarteGleich(liste, gelesen);

    const auto anders = Getauscht(w);
    // The swapped format word 1 reads as 256, from which the reader can tell the other byte order.
    EXPECT_EQ(anders[0], 256);
    const auto kopie = anders;
    CBlemishPixel2 vertauscht(10000);
    EXPECT_EQ(vertauscht.LeseBinaer(static_cast<std::int32_t>(anders.size()), anders.data()), 0);
    ErwarteGleich(liste, vertauscht);
    EXPECT_EQ(anders, kopie);
    // Also when the read fails, the caller's words stay as they were.
    EXPECT_EQ(vertauscht.LeseBinaer(20, anders.data()), -2);
    EXPECT_EQ(anders, kopie);
}

TEST(DefektTabelle, RefusedHeadersLeaveTheListUntouched)
{
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    const auto w = Schreibe(liste);
    CBlemishPixel2 ziel(10000);
    Fuelle(ziel);
    // The table holds 6, so a header taken over before the refusal would show in this value.
    ziel.Korrelationslaenge = 3;
    struct Fall
    {
        std::size_t wort;
        std::uint16_t wert;
    };
    // Version 4 and format word 2 are both unknown to the reader.
    for (const Fall f : {Fall{1, 4}, Fall{0, 2}}) {
        auto x = w;
        x[f.wort] = f.wert;
        EXPECT_EQ(ziel.LeseBinaer(static_cast<std::int32_t>(x.size()), x.data()), -1);
        EXPECT_EQ(ziel.pointCount, 2);
        EXPECT_EQ(ziel.Korrelationslaenge, 3);
    }
    // Fewer than 16 words: -2 before any word is read.
    EXPECT_EQ(ziel.LeseBinaer(10, w.data()), -2);
    // A null pointer is accepted here because the length is tested before the data is touched.
    EXPECT_EQ(ziel.LeseBinaer(15, nullptr), -2);
    EXPECT_EQ(ziel.pointCount, 2);
    // The older readers refuse newer versions.
    CBlemishPixel1 eins(10000);
    // The qualified names call the older readers directly and bypass any override; the table has
    // version 2.
    EXPECT_EQ(eins.CBlemishPixel1::LeseBinaer(static_cast<std::int32_t>(w.size()), w.data()), -1);
    EXPECT_EQ(eins.CBlemishPixel::LeseBinaer(static_cast<std::int32_t>(w.size()), w.data()), -1);
}

TEST(DefektTabelle, ShortTables)
{
    CBlemishPixel2 liste(10000);
    Fuelle(liste);
    const auto w = Schreibe(liste);
    // Shorter than the header's counts: -2 with the header's counts set, lists unchanged.
    CBlemishPixel2 ziel(10000);
    ziel.points.Add(1, 1);
    EXPECT_EQ(ziel.LeseBinaer(static_cast<std::int32_t>(w.size()) - 1, w.data()), -2);
    // The counters now describe the table and no longer the lists, so after -2 use the count in
    // the sub-list to walk its entries.
    EXPECT_EQ(ziel.pointCount, 2);
    EXPECT_EQ(ziel.points.count, 1);

    // More mask words than the header says: the second cluster no longer fits.
    auto x = w;
    // With 0 mask words the header implies 29 + 2 * 4 = 37 words, and the 40 given pass the length
    // check. The first cluster ends at word 35 and the second would end at 40, beyond 37. What was
    // read before it stays in the list.
    x[9] = 0;
    CBlemishPixel2 l(10000);
    EXPECT_EQ(l.LeseBinaer(static_cast<std::int32_t>(x.size()), x.data()), -2);
    EXPECT_EQ(l.clusterCount, 1);
    EXPECT_EQ(l.clusters.count, 1);
    EXPECT_EQ(l.clusters[0].height, 5);
    EXPECT_EQ(l.points.count, 2);
}

TEST(DefektTabelle, OlderVersionsAndGenerations)
{
    CBlemishPixel2 quelle(10000);
    Fuelle(quelle);
    // Version 1 written by the second generation, read by the third: no double columns.
    std::vector<std::uint16_t> v1(static_cast<std::size_t>(-quelle.CBlemishPixel1::SchreibeBinaer(0, nullptr)));
    ASSERT_EQ(quelle.CBlemishPixel1::SchreibeBinaer(static_cast<std::int32_t>(v1.size()), v1.data()),
              static_cast<int>(v1.size()));
    EXPECT_EQ(v1[1], 1);
    CBlemishPixel2 l(10000);
    // Preset values that a version 1 table does not carry: reading must reset them to no double
    // columns and length 8, not keep them.
    l.doubleColumns.Add(1, 1, 1);
    l.doubleColumnCount = 1;
    l.Korrelationslaenge = 3;
    EXPECT_EQ(l.LeseBinaer(static_cast<std::int32_t>(v1.size()), v1.data()), 0);
    EXPECT_EQ(l.doubleColumnCount, 0);
    EXPECT_EQ(l.doubleColumns.count, 0);
    EXPECT_EQ(l.Korrelationslaenge, 8);
    EXPECT_EQ(l.clusterCount, 2);
    EXPECT_EQ(l.Zeilenanzahl, 2048);

    // Version 0 read by every generation.
    std::vector<std::uint16_t> v0(static_cast<std::size_t>(-quelle.CBlemishPixel::SchreibeBinaer(0, nullptr)));
    quelle.CBlemishPixel::SchreibeBinaer(static_cast<std::int32_t>(v0.size()), v0.data());
    // Version 0 holds points, columns and rows but no clusters. Its image height is in word 7,
    // where version 2 keeps it in word 10.
    EXPECT_EQ(v0.size(), 16u + 4 + 3 + 3);
    EXPECT_EQ(v0[7], 2048);
    CBlemishPixel1 eins(10000);
    EXPECT_EQ(eins.LeseBinaer(static_cast<std::int32_t>(v0.size()), v0.data()), 0);
    EXPECT_EQ(eins.clusterCount, 0);
    EXPECT_EQ(eins.rowCount, 1);

    // Format word 0: generation 2 keeps the counts it holds (an emptied list reads none).
    auto format0 = v0;
    format0[0] = 0;
    CBlemishPixel2 leer(10000);
    EXPECT_EQ(leer.LeseBinaer(static_cast<std::int32_t>(format0.size()), format0.data()), 0);
    EXPECT_EQ(leer.pointCount, 0);
    CBlemishPixel1 alt(10000);
    EXPECT_EQ(alt.LeseBinaer(static_cast<std::int32_t>(format0.size()), format0.data()), 0);
    EXPECT_EQ(alt.pointCount, 2);  // the older reader takes the header's counts

    // Only the low 16 bits of coordinates survive.
    CBlemishPixel2 gross(10000);
    gross.points.Add(70000, -1);
    gross.pointCount = 1;
    const auto g = Schreibe(gross);
    CBlemishPixel2 zurueck(10000);
    EXPECT_EQ(zurueck.LeseBinaer(static_cast<std::int32_t>(g.size()), g.data()), 0);
    // 70000 comes back as 4464. The -1 is stored as 0xFFFF and read without sign, so it returns as
    // 65535.
    EXPECT_EQ(zurueck.points[0].row, 70000 - 65536);
    EXPECT_EQ(zurueck.points[0].column, 65535);
}

} // namespace core_defekttabelle
