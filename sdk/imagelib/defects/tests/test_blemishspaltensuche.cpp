// Column defect searches on synthetic Bayer frames: whole and short columns, single hot
// pixels, the candidate filter, progress steps and refused frames.
#include "defects/blemishspaltensuche1.h"

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace defects_blemishspaltensuche
{

// Feeds small synthetic frames with known defects to both column searches and compares the lists
// and return codes with exact values. The step labels checked in the first test show the path
// through Start: averaging along the columns, a cluster search on the result, then a merge into
// the caller's list. In a column entry, row holds the column index, while column and value hold
// the first and last row of the run. The averaged image, the candidate filter and the monitor are
// each tested apart from the normal run.
constexpr std::uint16_t kGrund = 1000;

TEST(BlemishSpaltenSuche, ColumnOverTheWholeFrameIsOneDefect)
{
    TestBild b(100, 64, kGrund);
    for (int r = 0; r < 100; ++r)
        b(r, 30) = 1300;
    // Both searches are built anew in each round, so the step count and the list of one version
    // cannot leak into the other.
    for (const int version : {1, 2}) {
        BlemishSpaltenSuche1 eins(nullptr);
        BlemishSpaltenSuche2 zwei(nullptr);
        BlemishSpaltenSuche1& suche = version == 1 ? eins : zwei;
        CBlemishPixel2 liste(10000);
        ASSERT_EQ(suche.Start(&b.bild, &liste), 0) << version;
        ASSERT_EQ(liste.columnCount, 1) << version;
        EXPECT_EQ(liste.columnDefects[0].row, 30);
        EXPECT_EQ(liste.columnDefects[0].column, 0);
        EXPECT_EQ(liste.columnDefects[0].value, 99);
        EXPECT_EQ(liste.pointCount + liste.rowCount + liste.clusterCount + liste.doubleColumnCount, 0);
        const CTimeTable& t = suche.ZeitTabelle();
        ASSERT_EQ(t.count, 12);  // 2 own, 8 of the cluster search, 2 own
        EXPECT_EQ(std::string(t.labels[1]).rfind("SpaltenMittelung :", 0), 0u);
        EXPECT_EQ(std::string(t.labels[2]).rfind("ParameterInitUndCheck :", 0), 0u);
        EXPECT_EQ(t.tags[10], 2);
        EXPECT_EQ(std::string(t.labels[11]).rfind("AddCBlemishPixel2 :", 0), 0u);
    }
}

// One bright pixel among 100 rows must not lift its column far enough to be reported. The sum over
// the counters also shows that the hot pixels do not come back as points or clusters.
TEST(BlemishSpaltenSuche, SingleHotPixelNeverMakesAColumnInTwo)
{
    TestBild b(100, 64, kGrund);
    b(50, 30) = 4000;
    b(20, 10) = 4000;
    BlemishSpaltenSuche2 suche(nullptr);
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 0);
    EXPECT_EQ(liste.columnCount + liste.doubleColumnCount + liste.pointCount + liste.rowCount + liste.clusterCount, 0);
}

TEST(BlemishSpaltenSuche, ShortCandidatesAreDroppedLongOnesWidenedAndClipped)
{
    BlemishSpaltenSuche1 suche(nullptr);
    // L is also the widening: each kept run grows by 9 rows at both ends, then is cut to rows 0 to
    // 99. Rows 5 to 8 become -4 to 17 and end as 0 to 17; rows 80 to 95 become 71 to 104 and end
    // as 71 to 99.
    suche.L = 9;  // keeps runs longer than 3 rows
    suche.zeilen = 100;
    CBlemishPixel2& k = suche.kandidaten;
    k.Clear();
    k.points.Add(1, 1);
    k.rowDefects.Add(2, 3, 9);
    k.columnDefects.Add(10, 20, 22);  // 3 rows: dropped
    k.columnDefects.Add(11, 5, 8);    // 4 rows: widened, clipped at 0
    k.columnDefects.Add(12, 80, 95);  // clipped at 99
    // Double columns follow the same rule: 40 to 42 is too short, 40 to 43 becomes 31 to 52.
    k.doubleColumns.Add(20, 40, 42);
    k.doubleColumns.Add(30, 40, 43);
    EXPECT_EQ(suche.SpaltenExtraktion(), 0);
    EXPECT_EQ(k.pointCount + k.rowCount + k.points.count + k.rowDefects.count, 0);
    ASSERT_EQ(k.columnCount, 2);
    EXPECT_EQ(k.columnDefects[0].row, 12);  // the last entry took the dropped one's place
    EXPECT_EQ(k.columnDefects[0].column, 71);
    EXPECT_EQ(k.columnDefects[0].value, 99);
    EXPECT_EQ(k.columnDefects[1].row, 11);
    EXPECT_EQ(k.columnDefects[1].column, 0);
    EXPECT_EQ(k.columnDefects[1].value, 17);
    ASSERT_EQ(k.doubleColumnCount, 1);
    EXPECT_EQ(k.doubleColumns[0].row, 30);
    EXPECT_EQ(k.doubleColumns[0].column, 31);
    EXPECT_EQ(k.doubleColumns[0].value, 52);
}

TEST(BlemishSpaltenSuche, ProgressStepsAndParameters)
{
    BlemishSpaltenSuche2 suche(nullptr);
    // Both divisions truncate before the products are added: 115 + 14 * 230 = 3335. Multiplying by
    // 14 before dividing would give 3225 for the second part instead of 3220.
    EXPECT_EQ(suche.FortschrittsSchritte(1200, 1920), 1200 * 1920 / 20000 + 14 * (1200 * 1920 / 10000));
    const std::int32_t ints[5] = {0, 12, 0, 0, 11};
    const double d[11] = {0, 0, 0, 0, 0, 0, 0, 3, 15, 4, 20};
    EXPECT_EQ(suche.SetzeParameter(ints, d), 1);
    std::int32_t i2[5] = {};
    double d2[11] = {};
    EXPECT_EQ(suche.HoleParameter(i2, d2), 1);
    EXPECT_EQ(i2[1], 12);
    EXPECT_EQ(i2[4], 11);
    for (int k = 7; k <= 10; ++k)
        EXPECT_NEAR(d2[k], d[k], 1e-12);
}

TEST(BlemishSpaltenSuche, FrameTheFilterRefusesEndsWithSevenAndAnEmptyList)
{
    TestBild b(16, 64, kGrund);
    for (int r = 0; r < 16; ++r)
        b(r, 30) = 2000;
    BlemishSpaltenSuche1 suche(nullptr);
    CBlemishPixel2 liste(10000);
    // The old point and its counter are set by hand, so the sum below proves that a refused run
    // still empties the list.
    liste.points.Add(3, 3);
    liste.pointCount = 1;
    EXPECT_EQ(suche.Start(&b.bild, &liste), 7);
    EXPECT_EQ(liste.pointCount + liste.columnCount, 0);
    EXPECT_EQ(suche.L, 1);
    EXPECT_EQ(suche.Start(nullptr, &liste), 8);
}

TEST(BlemishSpaltenSuche, StopReturnsTheMonitorsIdAndStillMerges)
{
    AblaufUeberwachung monitor;
    monitor.id = 99;
    monitor.interval = 1;
    // A callback result of 1 asks for the stop, and Start then hands back the monitor's id as its
    // return code.
    monitor.SetzeRueckruf1([](std::int32_t, std::int32_t) { return std::int32_t{1}; });
    TestBild b(200, 200, kGrund);
    BlemishSpaltenSuche2 suche(&monitor);
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(suche.Start(&b.bild, &liste), 99);
    EXPECT_EQ(liste.Zeilenanzahl, 200);
    // After the run the list must refer to its own monitor again; a pointer to the caller's local
    // monitor would dangle once that is gone.
    EXPECT_EQ(&*liste.activeMonitor, &liste.ownMonitor);
}

TEST(BlemishSpaltenSuche, AveragedImageShortOfMemoryReturnsTwo)
{
    TestBild b(100, 64, kGrund);
    for (int r = 0; r < 100; ++r)
        b(r, 30) = 1300;
    BlemishSpaltenSuche2 suche(nullptr);
    CBlemishPixel2 liste(10000);
    // Armed only after frame, search and list exist, so that the first allocation inside Start is
    // the one that fails. It is switched off before the checks because the setting outlives the
    // call.
    ArbeitsspeicherFehlschlagAb(1);
    const int rc = suche.Start(&b.bild, &liste);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(liste.columnCount, 0);
}

TEST(BlemishSpaltenSuche, RandomFramesGiveResultCodesOnly)
{
    std::mt19937 zufall(273);
    BlemishSpaltenSuche1 eins(nullptr);
    BlemishSpaltenSuche2 zwei(nullptr);
    for (int runde = 0; runde < 12; ++runde) {
        TestBild b(1 + static_cast<int>(zufall() % 80), 1 + static_cast<int>(zufall() % 80));
        b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 4096); });
        // The cast gives both list elements the same pointer type, without which the loop's type
        // could not be deduced. The two objects live through all rounds, so state left by one
        // frame size meets the next.
        for (BlemishSpaltenSuche1* s : {&eins, static_cast<BlemishSpaltenSuche1*>(&zwei)}) {
            // The range is -5 to 24, so zero and negative lengths are tried too; the cast to int
            // comes before the subtraction to keep it signed.
            s->L = static_cast<int>(zufall() % 30) - 5;
            s->auswahl = 10 + static_cast<int>(zufall() % 2);
            CBlemishPixel2 liste(10000);
            const int rc = s->Start(&b.bild, &liste);
            EXPECT_TRUE(rc == 0 || rc == 6 || rc == 7) << rc;
        }
    }
}

}  // namespace
