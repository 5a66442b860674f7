// Four-shot flicker search over three synthetic planes: one colour marking both ways is
// found, mixed marks are not; regions, accumulation, the diagnosis image and refusals.
#include "defects/blemish4shotblinkersuche000.h"

#include "core/arbeitsspeicher.h"
#include "core/cbereich.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <string>

namespace defects_blemish4shot
{

// Three equal planes of 16 x 16 pixels at level 1000. A test raises pixels in one plane or
// several, and planes left alone must contribute no mark.
struct Ebenen
{
    TestBild rot{16, 16, 1000}, gruen{16, 16, 1000}, blau{16, 16, 1000};
};

// A 2 x 2 block: a narrow peak along both rows and columns.
void Block(TestBild& b, int r, int c)
{
    b(r, c) = b(r, c + 1) = b(r + 1, c) = b(r + 1, c + 1) = 3000;
}

// Both corners are inclusive, so a 16 x 16 plane is covered by 0..15 and a region holds last -
// first + 1 rows and columns.
CBereich Region(int r0, int c0, int r1, int c1)
{
    CBereich g;
    g.firstRow = r0;
    g.firstColumn = c0;
    g.lastRow = r1;
    g.lastColumn = c1;
    return g;
}

const CBereich kGanz = Region(0, 0, 15, 15);

TEST(Blemish4ShotBlinkerSuche, OneColourBothWaysIsFoundMixedMarksAreNot)
{
    Blemish4ShotBlinkerSuche000 suche;
    CBlemishPixel2 liste(10000);
    Ebenen gruen;
    // The four raised pixels must come back as one point at the upper left pixel of the block, not
    // as four points.
    Block(gruen.gruen, 8, 8);
    ASSERT_EQ(suche.StartMitListe(&kGanz, &gruen.rot.bild, &gruen.gruen.bild, &gruen.blau.bild, &liste), 0);
    ASSERT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].row, 8);
    EXPECT_EQ(liste.points[0].column, 8);

    Ebenen beide;  // H = T = 5
    Block(beide.gruen, 8, 8);
    Block(beide.rot, 8, 8);
    // The list still holds the point of the first search. The expected count of 0 therefore also
    // shows that a search replaces the old points and does not append to them.
    ASSERT_EQ(suche.StartMitListe(&kGanz, &beide.rot.bild, &beide.gruen.bild, &beide.blau.bild, &liste), 0);
    EXPECT_EQ(liste.pointCount, 0);

    Ebenen gemischt;  // red along the rows only, green along the columns only: H = 1, T = 4
    for (int k = 0; k < 16; ++k) {
        // Columns 8 and 9 are bright over the full height, so red has a peak when followed along a
        // row and none along a column. The green rows 8 and 9 are the opposite case, and the two
        // cross at (8, 8).
        gemischt.rot(k, 8) = gemischt.rot(k, 9) = 3000;
        gemischt.gruen(8, k) = gemischt.gruen(9, k) = 3000;
    }
    ASSERT_EQ(suche.StartMitListe(&kGanz, &gemischt.rot.bild, &gemischt.gruen.bild, &gemischt.blau.bild, &liste), 0);
    EXPECT_EQ(liste.pointCount, 0);
    TestBild diagnose(16, 16);
    ASSERT_EQ(suche.Diagnosebild(&kGanz, &gemischt.rot.bild, &gemischt.gruen.bild, &gemischt.blau.bild, &diagnose.bild),
              0);
    // The diagnosis image packs both sums into one pixel as H + 2 x T. With H = 1 from red and T =
    // 4 from green this gives 9.
    EXPECT_EQ(diagnose(8, 8), 1 + 2 * 4);
}

TEST(Blemish4ShotBlinkerSuche, RegionGivesRelativeCoordinatesAndItsSize)
{
    Ebenen e;
    Block(e.blau, 8, 8);
    const CBereich region = Region(4, 2, 13, 13);
    Blemish4ShotBlinkerSuche000 suche;
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(suche.StartMitListe(&region, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &liste), 0);
    // Rows 4..13 are 10 and columns 2..13 are 12. The list takes the size of the region, not that
    // of the plane, and its points count from the region's corner: 8 - 4 = 4 and 8 - 2 = 6.
    EXPECT_EQ(liste.Zeilenanzahl, 10);
    EXPECT_EQ(liste.Spaltenanzahl, 12);
    ASSERT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].row, 4);
    EXPECT_EQ(liste.points[0].column, 6);
}

TEST(Blemish4ShotBlinkerSuche, CountsAccumulateAndTheLogNamesEveryStep)
{
    Ebenen e;
    Block(e.rot, 5, 9);
    TestBild zaehl(16, 16);
    Blemish4ShotBlinkerSuche000 suche;
    // The count image is not cleared between runs. Each run adds the default increment of 2 at the
    // found pixel, hence 6 after three runs, and the equal total shows that no other pixel was
    // counted.
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(suche.Start(&kGanz, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &zaehl.bild), 0);
    EXPECT_EQ(zaehl(5, 9), 6);
    int summe = 0;
    for (std::uint16_t v : zaehl.Werte())
        summe += v;
    EXPECT_EQ(summe, 6);

    const CTimeTable& t = suche.ZeitTabelle();
    // Three runs leave 11 entries and not 33, so the log starts afresh with each run.
    ASSERT_EQ(t.count, 11);
    EXPECT_EQ(std::string(t.labels[0]), "Start Suche : 16 16 0 0 ");
    EXPECT_EQ(std::string(t.labels[4]), "Gruen-Waagerechtrecht : 16 16 0 0 ");
    EXPECT_EQ(std::string(t.labels[9]), "Blau-Senkrecht : 16 16 0 0 ");
    EXPECT_EQ(t.tags[10], 10);
    EXPECT_EQ(std::string(t.labels[10]), "Extraktion : 16 16 0 0 ");
    // A fresh object is needed here, because the first label is written before the sizes of the
    // current run are stored. The object above would already show 16 16.
    Blemish4ShotBlinkerSuche000 neu;
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(neu.StartMitListe(&kGanz, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &liste), 0);
    EXPECT_EQ(std::string(neu.ZeitTabelle().labels[0]), "Start : 0 0 0 0 ");  // the previous run's sizes
}

TEST(Blemish4ShotBlinkerSuche, MismatchedSizesAndRegionsWriteNothing)
{
    Ebenen e;
    Block(e.rot, 5, 9);
    TestBild klein(15, 16), zaehl(16, 16), falsch(10, 10);
    Blemish4ShotBlinkerSuche000 suche;
    CBlemishPixel2 liste(10000);
    // The stored points and pointCount are kept separately, so a test that fills a list by hand
    // must set both. This entry is the marker that a refused call must leave in place.
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    EXPECT_EQ(suche.Start(&kGanz, &e.rot.bild, &klein.bild, &e.blau.bild, &zaehl.bild), 8);
    EXPECT_EQ(suche.Start(&kGanz, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &falsch.bild), 8);
    // Row 16 is one past the last row, 15. The next region is empty because its last row 4 lies
    // before its first row 5. Both are refused with the same code as a size mismatch.
    const CBereich aussen = Region(2, 2, 16, 10);
    EXPECT_EQ(suche.StartMitListe(&aussen, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &liste), 8);
    const CBereich leer = Region(5, 5, 4, 8);
    EXPECT_EQ(suche.StartMitListe(&leer, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &liste), 8);
    EXPECT_EQ(liste.pointCount, 1);
    EXPECT_EQ(zaehl(5, 9), 0);
    // The log is still empty, so all four refusals come before the first logged step.
    EXPECT_EQ(suche.ZeitTabelle().count, 0);

    std::int32_t block[21] = {};
    block[18] = 3;
    // The shift is limited to 0..30: 99 becomes 30 and, further down, -4 becomes 0. The increment
    // in entry 20 is taken over as given.
    block[19] = 99;
    block[20] = 7;
    EXPECT_EQ(suche.SetzeParameter(block), 1);
    EXPECT_EQ(suche.shift, 30);
    EXPECT_EQ(suche.inkrement, 7);
    block[19] = -4;
    suche.SetzeParameter(block);
    EXPECT_EQ(suche.shift, 0);
}

TEST(Blemish4ShotBlinkerSuche, AllocationFailureInEveryRunReturnsTwoWithNothingWritten)
{
    Ebenen e;
    Block(e.gruen, 8, 8);
    for (int n = 1; n <= 4; ++n) {
        Blemish4ShotBlinkerSuche000 suche;
        CBlemishPixel2 liste(10000);
        liste.points.Add(1, 1);
        liste.pointCount = 1;
        TestBild zaehl(16, 16), diagnose(16, 16, 9);
        const CBereich region = Region(1, 1, 14, 14);
        // Armed after the images and the list are built, so that the count covers the call below.
        // It is armed again before each further call, since the call before has used it up.
        ArbeitsspeicherFehlschlagAb(n);
        EXPECT_EQ(suche.StartMitListe(&region, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &liste), 2) << n;
        ArbeitsspeicherFehlschlagAb(n);
        // Start and Diagnosebild get by with three allocations and succeed at n = 4, while
        // StartMitListe still fails there because it needs at least one more.
        EXPECT_EQ(suche.Start(&kGanz, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &zaehl.bild), n <= 3 ? 2 : 0) << n;
        ArbeitsspeicherFehlschlagAb(n);
        EXPECT_EQ(suche.Diagnosebild(&kGanz, &e.rot.bild, &e.gruen.bild, &e.blau.bild, &diagnose.bild),
                  n <= 3 ? 2 : 0);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(liste.pointCount, 1);
        EXPECT_EQ(liste.points[0].row, 1);
        // The fill value 9 survives a failed run. A successful one overwrites the whole picture,
        // with 0 where nothing is marked, as at (3, 3).
        EXPECT_EQ(diagnose(3, 3), n <= 3 ? 9 : 0);
    }
}

}  // namespace
