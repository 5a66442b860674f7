// The first cluster search (inset region, appending lists) and the deviation maps.
#include "defects/blemishclustersuche1.h"
#include "defects/blemishclustersuche2.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace defects_blemishclustersuche12
{

constexpr std::uint16_t kGrund = 1000;
constexpr std::uint16_t kHeiss = 3000;

TEST(BlemishClusterSuche1, BorderOfThreeIsNeverSearched)
{
    TestBild b(40, 40, kGrund);
    // Only the first element names its type; the others are converted to it. In a 40 x 40 frame
    // the searched rows and columns are 3..36, so 2 and 37 are the border lines next to the region
    // on either side.
    for (const auto& [r, c] : {std::pair{2, 20}, {20, 2}, {37, 20}, {20, 37}, {0, 0}})
        b(r, c) = kHeiss;
    b(20, 20) = kHeiss;
    CBlemishPixel2 liste(10000);
    BlemishClusterSuche1 suche;
    // This search reports success as 1, unlike searches 3 to 5, which return 0.
    EXPECT_EQ(suche.Start(&b.bild, &liste), 1);
    ASSERT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].row, 20);
    EXPECT_EQ(liste.points[0].column, 20);
    EXPECT_EQ(liste.Zeilenanzahl, 40);
}

TEST(BlemishClusterSuche1, AdjacentColumnsStayOneClusterAndASecondRunAppends)
{
    TestBild b(60, 60, kGrund);
    for (int r = 10; r <= 25; ++r)
        b(r, 20) = b(r, 21) = kHeiss;
    b(50, 50) = kHeiss;
    for (int c = 5; c <= 11; ++c)
        b(50, c) = kHeiss;
    for (int r = 35; r <= 45; ++r)
        b(r, 40) = kHeiss;
    CBlemishPixel2 liste(10000);
    liste.doubleColumnCount = 9;  // never written by this search
    BlemishClusterSuche1 suche;
    ASSERT_EQ(suche.Start(&b.bild, &liste), 1);
    EXPECT_EQ(liste.clusterCount, 1);
    EXPECT_EQ(liste.clusters[0].width, 2);
    EXPECT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.rowCount, 1);
    EXPECT_EQ(liste.columnCount, 1);
    EXPECT_EQ(liste.doubleColumnCount, 9);
    // The second run doubles the points, rows and columns because it adds to the lists. A caller
    // who wants a fresh result has to pass an empty list.
    ASSERT_EQ(suche.Start(&b.bild, &liste), 1);
    EXPECT_EQ(liste.pointCount, 2);
    EXPECT_EQ(liste.rowCount, 2);
    EXPECT_EQ(liste.columnCount, 2);
    EXPECT_EQ(liste.clusterCount, 1);  // the segment list alone is cleared
}

TEST(BlemishClusterSuche1, MarkerImageShortOfMemoryReturnsTwoWithListsUnchanged)
{
    TestBild b(40, 40, kGrund);
    b(20, 20) = kHeiss;
    CBlemishPixel2 liste(10000);
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    liste.clusters.AddRechteck(1, 1, 2, 2);
    liste.clusterCount = 1;
    BlemishClusterSuche1 suche;
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(suche.Start(&b.bild, &liste), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.clusterCount, 1);
    // The size is still 0, so it is written after the marker image has been allocated.
    EXPECT_EQ(liste.Zeilenanzahl, 0);
}

TEST(BlemishClusterSuche1, RandomFramesAndParametersGiveResultCodesOnly)
{
    std::mt19937 zufall(7);
    BlemishClusterSuche1 suche;
    // The same object serves all rounds, with new percentages from -100 to 299 each time. Frames
    // down to a single pixel are accepted, and a row too narrow to search is no error here.
    for (int runde = 0; runde < 40; ++runde) {
        TestBild b(1 + static_cast<int>(zufall() % 30), 1 + static_cast<int>(zufall() % 50));
        b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        double d[6];
        for (double& x : d)
            x = static_cast<double>(static_cast<int>(zufall() % 400)) - 100.0;
        suche.SetzeParameter(nullptr, d);
        CBlemishPixel2 liste(10000);
        EXPECT_EQ(suche.Start(&b.bild, &liste), 1);
    }
}

// One input and three result maps of equal size. The result maps start at 0, so a test can tell an
// untouched map from a written one.
struct Karten
{
    TestBild ein, a1, a2, a3;
    Karten(int zeilen, int spalten, std::uint16_t wert)
        : ein(zeilen, spalten, wert), a1(zeilen, spalten), a2(zeilen, spalten), a3(zeilen, spalten)
    {
    }
    int Start(BlemishClusterSuche2& s) { return s.Start(&ein.bild, &a1.bild, &a2.bild, &a3.bild); }
};

TEST(BlemishClusterSuche2, UniformImageHasNoDeviationAndZeroImageTheCap)
{
    Karten k(6, 32, 777);
    BlemishClusterSuche2 suche;
    EXPECT_EQ(k.Start(suche), 1);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 32; ++c) {
            EXPECT_EQ(k.a1(r, c), 0);
            // The second map holds the level itself, the outer two the deviations from it.
            EXPECT_EQ(k.a2(r, c), 777);
            EXPECT_EQ(k.a3(r, c), 0);
        }
    Karten null(3, 24, 0);
    EXPECT_EQ(null.Start(suche), 1);
    // With level 0 the outer maps differ although the input is the same: the third gets the cap
    // 10000, the first stays at 0.
    EXPECT_EQ(null.a3(1, 12), 10000);
    EXPECT_EQ(null.a1(1, 12), 0);
}

TEST(BlemishClusterSuche2, MismatchedMapWritesNothing)
{
    Karten k(6, 32, 777);
    // One column narrower than the input and filled with 5, so that a single written pixel would
    // show.
    TestBild klein(6, 31, 5);
    BlemishClusterSuche2 suche;
    EXPECT_EQ(suche.Start(&k.ein.bild, &k.a1.bild, &klein.bild, &k.a3.bild), 8);
    EXPECT_EQ(k.a1(0, 0), 0);
    EXPECT_EQ(klein(0, 0), 5);
}

// Returns the base pointer for both variants, so that the two branches of the conditional
// expression below have one type. Pointers to the two derived classes would have no common type.
template <class T>
std::unique_ptr<BlemishClusterSuche2> Neu()
{
    return std::make_unique<T>();
}

class TrendKarten : public ::testing::TestWithParam<bool>
{
};

TEST_P(TrendKarten, WindowStretchesKeepTheFillValue)
{
    auto suche = GetParam() ? Neu<BlemishClusterSuche2b>() : Neu<BlemishClusterSuche2a>();
    // Differs from the level 900 and from the deviation 0, so filled and computed pixels cannot be
    // confused.
    suche->fuellwert = 0x1234;
    Karten k(4, 50, 900);
    EXPECT_EQ(k.Start(*suche), 1);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 20; ++c) {
            // The first map runs from the left and lacks columns 0..19. The third runs from the
            // right and lacks 30..49, which 49 - c addresses in mirrored order.
            EXPECT_EQ(k.a1(r, c), 0x1234);
            EXPECT_EQ(k.a3(r, 49 - c), 0x1234);
        }
        for (int c = 20; c < 50; ++c) {
            EXPECT_EQ(k.a1(r, c), GetParam() ? 900 : 0) << c;
            EXPECT_EQ(k.a3(r, 49 - c), GetParam() ? 900 : 0) << c;
        }
    }
    Karten kurz(2, 19, 900);  // shorter than the window: fill value only
    EXPECT_EQ(kurz.Start(*suche), 1);
    EXPECT_EQ(kurz.a2(1, 10), 0x1234);
}

INSTANTIATE_TEST_SUITE_P(BlemishClusterSuche2, TrendKarten, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Level2b" : "Deviation2a"; });

TEST(BlemishClusterSuche2a, FirstOutlierLeavesTheLevelUndisturbed)
{
    Karten k(1, 60, 1000);
    k.ein(0, 30) = 1500;  // more than fB x L above
    BlemishClusterSuche2a suche;
    EXPECT_EQ(k.Start(suche), 1);
    EXPECT_EQ(k.a1(0, 30), 500);  // per mille of the level
    // A level raised by the outlier would make the normal pixel two columns further on appear too
    // low. The 0 shows that it was not moved.
    EXPECT_EQ(k.a1(0, 32), 0);
    // Dereferencing the temporary pointer supplies a modifiable int for the third argument; it
    // lives until the whole expression has been evaluated.
    EXPECT_EQ(suche.Gewicht(10, 5, *std::make_unique<std::int32_t>(2)), 0.5);
}

TEST(BlemishClusterSuche2, RandomFramesAndParametersGiveResultCodesOnly)
{
    std::mt19937 zufall(11);
    BlemishClusterSuche2 s2;
    BlemishClusterSuche2a s2a;
    BlemishClusterSuche2b s2b;
    for (int runde = 0; runde < 30; ++runde) {
        Karten k(1 + static_cast<int>(zufall() % 9), 1 + static_cast<int>(zufall() % 70), 0);
        k.ein.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        double d[4];
        for (double& x : d)
            x = static_cast<double>(static_cast<int>(zufall() % 300)) - 50.0;
        // The casts are needed because the element type of the braced list is deduced, and
        // pointers to three different classes would not agree. All three searches write into the
        // same maps in turn.
        for (BlemishClusterSuche2* s : {static_cast<BlemishClusterSuche2*>(&s2), static_cast<BlemishClusterSuche2*>(&s2a),
                                        static_cast<BlemishClusterSuche2*>(&s2b)}) {
            s->SetzeParameter(nullptr, d);
            // Rows shorter than the window are no error for these searches, so 1 is expected at
            // any width from 1 to 70.
            EXPECT_EQ(k.Start(*s), 1);
        }
    }
}

}  // namespace
