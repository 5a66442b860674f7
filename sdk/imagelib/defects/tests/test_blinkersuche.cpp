// Contrast-filter flicker searches and the main road: search over the whole frame, then the
// 509 correction with its four border passes.
#include "defects/blemishblinkersuchea001.h"
#include "defects/blemishblinkersuchea002.h"
#include "defects/blemishblinkersucheb001.h"
#include "defects/blemishclusterglaettung2.h"
#include "defects/blemishclusterkorrektur3.h"
#include "defects/blemishdskorrektur004.h"
#include "defects/blemishkorrektur007.h"
#include "defects/randbereiche000.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace defects_blinkersuche
{

using Punkte = std::set<std::pair<int, int>>;

// Plants bright pixels in flat frames, lets three contrast-filter searches find them, and then
// runs the correction that uses the found list. Small helpers build regions with the row first,
// although Set wants the column first, and turn lists into sets so that the order of points does
// not matter. Searches work inside a region but report points in frame coordinates, and the
// correction relies on that when it moves to work images with offsets. The last test joins both
// halves: search, correct the core and the four borders, then search again and find nothing.
CBereich Bereich(int y0, int x0, int y1, int x1)
{
    CBereich b;
    b.Set(x0, y0, x1, y1);
    return b;
}

Punkte Gefunden(const CBlemishPixel2& liste)
{
    Punkte p;
    for (int i = 0; i < liste.points.count; ++i)
        p.insert({liste.points[i].row, liste.points[i].column});
    // The counter and the container are separate fields, so each list read here is also checked
    // for agreement between them.
    EXPECT_EQ(liste.pointCount, liste.points.count);
    return p;
}

// Runs each of the three searches with the given limits and returns their points.
struct Suchen
{
    // The order matters: Suche fills these by position in its return statement.
    Punkte b001, a002, a001;
};

Suchen Suche(const TestBild& bild, const CBereich& region, int nachbarn = 1)
{
    // One block serves all three searches, so differences in their results come from the methods
    // and not from the limits. Only entries 9 to 14 are set, the rest stay 0.
    std::int32_t block[25] = {};
    block[9] = 100, block[10] = 500, block[11] = nachbarn, block[12] = 1, block[13] = 5, block[14] = 5;
    BlemishBlinkerSucheB001 b;
    BlemishBlinkerSucheA002 a2;
    BlemishBlinkerSucheA001 a1;
    b.SetzeParameter(block);
    a2.SetzeParameter(block);
    a1.SetzeParameter(block);
    // Each search gets its own list, since a run replaces the points already there.
    CBlemishPixel2 l1(100), l2(100), l3(100);
    EXPECT_EQ(b.StartMitListe(&region, &bild.bild, &l1), 0);
    EXPECT_EQ(a2.Start(&region, &bild.bild, &l2), 0);
    EXPECT_EQ(a1.Start(&region, &bild.bild, &l3), 0);
    return {Gefunden(l1), Gefunden(l2), Gefunden(l3)};
}

TEST(BlinkerSuche, SingleBrightPixelIsReportedOnceAtFrameCoordinates)
{
    TestBild bild(40, 50, 1000);
    bild(20, 25) = 4000;
    const Suchen s = Suche(bild, Bereich(5, 6, 35, 40));
    const Punkte erwartet{{20, 25}};
    EXPECT_EQ(s.b001, erwartet);
    EXPECT_EQ(s.a002, erwartet);
    EXPECT_EQ(s.a001, erwartet);

    // Region size into the list, the list's old points replaced.
    BlemishBlinkerSucheB001 b;
    CBlemishPixel2 liste(10);
    liste.points.Add(1, 1);
    const CBereich region = Bereich(5, 6, 35, 40);
    ASSERT_EQ(b.StartMitListe(&region, &bild.bild, &liste), 0);
    // Both ends of a region belong to it: rows 5 to 35 make 31, columns 6 to 40 make 35.
    EXPECT_EQ(liste.Zeilenanzahl, 31);
    EXPECT_EQ(liste.Spaltenanzahl, 35);
    EXPECT_EQ(Gefunden(liste), erwartet);

    // The last four columns of the region are never searched.
    const Suchen rechts = Suche(bild, Bereich(5, 6, 35, 28));
    // With the region ending at column 28, the pixel in column 25 sits in the first of the skipped
    // columns 25 to 28.
    EXPECT_TRUE(rechts.b001.empty() && rechts.a002.empty() && rechts.a001.empty());
}

TEST(BlinkerSuche, NeighbouringMarksAndBusyAreas)
{
    TestBild paar(40, 40, 1000);
    paar(20, 20) = 4000, paar(20, 21) = 4000;
    const CBereich alles = Bereich(0, 0, 39, 39);
    // A mark counts itself, so a limit of 1 rejects both pixels of a pair and a limit of 2 lets
    // them through. The third search stays empty even then.
    const Suchen eins = Suche(paar, alles, 1);
    EXPECT_TRUE(eins.b001.empty() && eins.a002.empty() && eins.a001.empty());
    const Suchen zwei = Suche(paar, alles, 2);
    const Punkte beide{{20, 20}, {20, 21}};
    EXPECT_EQ(zwei.b001, beide);
    EXPECT_EQ(zwei.a002, beide);
    EXPECT_TRUE(zwei.a001.empty());

    // Six isolated marks inside one 11 x 11 square: more than Area.
    TestBild viele(40, 40, 1000);
    Punkte sechs;
    // No two direct or same-colour neighbours, all within 5 of each other.
    for (auto [r, c] : {std::pair{14, 14}, {15, 17}, {18, 15}, {17, 18}, {19, 19}, {14, 19}})
        viele(r, c) = 4000, sechs.insert({r, c});
    // The 11 x 11 square comes from an edge of 5 on each side of the centre. Six marks exceed the
    // limit of 5, so the first search drops them all, while the second has no such step and keeps
    // them.
    const Suchen busy = Suche(viele, alles);
    EXPECT_TRUE(busy.b001.empty());
    EXPECT_EQ(busy.a002, sechs);
}

TEST(BlinkerSuche, CountingRunAccumulatesAndLogsItsSteps)
{
    TestBild bild(30, 30, 1000);
    bild(12, 13) = 4000;
    const CBereich region = Bereich(2, 3, 27, 26);
    // The count image has the size of the region, not of the frame: rows 2 to 27 and columns 3 to
    // 26 give 26 x 24. The pixel at (12, 13) is therefore counted at (10, 10).
    TestBild zaehl(26, 24, 0);
    BlemishBlinkerSucheB001 b;
    for (int lauf = 0; lauf < 3; ++lauf)
        ASSERT_EQ(b.Start(&region, &bild.bild, &zaehl.bild), 0);
    EXPECT_EQ(zaehl(10, 10), 3);
    // Still 8 after three runs: the time table starts again with each run, only the count image
    // adds up.
    EXPECT_EQ(b.zeitTabelle->count, 8);
    const char* labels[8] = {"Start Suche : 26 24 0 0 ",
                             "Init : 26 24 0 0 ",
                             "Kontrast Filter <Swl 500> <Offset 100> <NachbarR2 1> : 26 24 0 0 ",
                             "Digitalisierung : 26 24 0 0 ",
                             "KastenFilter <AreaKante2 5> : 26 24 0 0 ",
                             "Segmentierung0 <Area 5> : 26 24 0 0 ",
                             "BildProdukt : 26 24 0 0 ",
                             "BlemishExtraktion <NachbarR2 1> : 26 24 0 0 "};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(b.zeitTabelle->tags[i], i);
        EXPECT_EQ(std::string(b.zeitTabelle->labels[i]), labels[i]);
    }
    TestBild falsch(26, 25, 0);
    EXPECT_EQ(b.Start(&region, &bild.bild, &falsch.bild), 8);
}

TEST(BlinkerSuche, RefusalsLeaveNoPoints)
{
    TestBild bild(30, 30, 1000);
    bild(12, 13) = 4000;
    // Row 30 is one past the last row of a 30-row frame.
    const CBereich alles = Bereich(0, 0, 29, 29), aussen = Bereich(0, 0, 30, 29);
    struct Fall
    {
        // An edge of 14 means a square of 29, which is refused although the frame measures 30.
        int swl, kante;
        const CBereich* region;
        int erwartet;
    } faelle[] = {{0, 5, &alles, 7}, {500, 0, &alles, 7}, {500, 14, &alles, 7}, {500, 5, &aussen, 7}};
    for (const Fall& f : faelle)
    {
        BlemishBlinkerSucheB001 b;
        b.swl = f.swl, b.areaKante2 = f.kante;
        CBlemishPixel2 liste(10);
        // Old content shows that a refused search clears the list rather than leaving points from
        // an earlier run.
        liste.points.Add(1, 1);
        liste.pointCount = 1;
        EXPECT_EQ(b.StartMitListe(f.region, &bild.bild, &liste), f.erwartet) << f.swl << " " << f.kante;
        EXPECT_EQ(liste.points.count, 0);
        EXPECT_EQ(liste.pointCount, 0);
        TestBild zaehl(30, 30, 0);
        EXPECT_EQ(b.Start(f.region, &bild.bild, &zaehl.bild), 7);
        EXPECT_EQ(zaehl.Werte(), TestBild(30, 30, 0).Werte());
    }
    for (int ab : {1, 2, 3})
    {
        BlemishBlinkerSucheB001 b;
        CBlemishPixel2 liste(10);
        // The region is smaller than the frame so that it has to be copied, which gives the third
        // allocation to fail.
        const CBereich teil = Bereich(1, 1, 28, 28);  // two images and the region copy
        ArbeitsspeicherFehlschlagAb(ab);
        EXPECT_EQ(b.StartMitListe(&teil, &bild.bild, &liste), 2);
        BlemishBlinkerSucheA001 a;
        // The hook is set again because the search before has used it up to its failure. This
        // search is tried at its first two allocations only, so round 3 repeats the second.
        ArbeitsspeicherFehlschlagAb(ab == 1 ? 1 : 2);
        EXPECT_EQ(a.Start(&teil, &bild.bild, &liste), 2);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(liste.points.count, 0);
    }
}

// The 509 sequence as the facade runs it on one image.
void Sequenz509(I2Matrix& bild, CBlemishPixel2& liste, int zeilenOffset, int spaltenOffset)
{
    // The list stays in frame coordinates, and the two offsets tell each step where the image it
    // gets begins in the frame.
    const std::int32_t ints[4] = {zeilenOffset, spaltenOffset, 800, 400};
    BlemishKorrektur007 k;
    BlemishDSKorrektur004 ds;
    BlemishClusterKorrektur3 c3;
    BlemishClusterGlaettung2 g2;
    k.SetzeParameter(ints, nullptr);
    ds.SetzeParameter(ints);
    c3.SetzeParameter(ints, nullptr);
    g2.SetzeParameter(ints);
    // The order is fixed: each step changes the image in place and the next one reads the result,
    // all guided by the same list.
    k.Start(bild, liste);
    ds.Start(bild, liste);
    c3.KorrigiereClusterMaskenGewichtet(bild, liste);
    g2.KorrigiereClusterMasken(bild, liste);
}

// Core pass, then the four border passes at width 20 with the offsets moved to each work image.
int KorrekturMitRaendern(TestBild& bild, CBlemishPixel2& liste)
{
    Sequenz509(bild, liste, 0, 0);
    CBereich_Offset region;
    // The last row and column are inclusive, hence the -1.
    region.SetMitOffset(0, 0, bild->columns - 1, bild->rows - 1, 0);
    RandBereiche000 raender(bild->rows, bild->columns, region);
    raender.SetzeRandbreite(20);
    using Op = int (RandBereiche000::*)(CBereich_Offset&, CBereich&);
    // Each pass copies from the image as the passes before left it, so corners are handled again
    // on values already corrected.
    for (Op op : {&RandBereiche000::RandbereichLinks, &RandBereiche000::RandbereichRechts,
                  &RandBereiche000::RandbereichOben, &RandBereiche000::RandbereichUnten})
    {
        CBereich_Offset work;
        CBereich target;
        (raender.*op)(work, target);
        // The work image is larger than the strip it serves, as it also holds a margin that is
        // mirrored where it leaves the frame.
        TestBild arbeit(work.lastRow - work.firstRow + 1, work.lastColumn - work.firstColumn + 1);
        if (raender.RandCopy(work, bild, arbeit) != 0)
            return 8;
        // The first row and column are negative at the top and left, for example -42. A point in
        // frame row 5 then lies in work row 47.
        Sequenz509(arbeit, liste, work.firstRow, work.firstColumn);
        // Only the target strip goes back; results in the margin are thrown away.
        if (raender.KernbereichCopy(target, arbeit, bild) != 0)
            return 8;
    }
    return 0;
}

TEST(BlinkerSuche, MainRoadFindsAndRestoresTheFlickeringPixel)
{
    // The first pixel lies in the core, the second in the upper and right border strips, so both
    // ways of correction are covered.
    for (auto [r, c] : {std::pair{30, 33}, std::pair{5, 58}})
    {
        TestBild bild(64, 64, 1000);
        bild(r, c) = 4000;
        const CBereich alles = Bereich(0, 0, 63, 63);
        BlemishBlinkerSucheB001 suche;
        CBlemishPixel2 liste(10000);
        ASSERT_EQ(suche.StartMitListe(&alles, &bild.bild, &liste), 0);
        ASSERT_EQ(Gefunden(liste), (Punkte{{r, c}}));
        ASSERT_EQ(KorrekturMitRaendern(bild, liste), 0);
        EXPECT_EQ(bild.Werte(), TestBild(64, 64, 1000).Werte());
        ASSERT_EQ(suche.StartMitListe(&alles, &bild.bild, &liste), 0);
        EXPECT_EQ(liste.points.count, 0);
    }
}

}  // namespace
