// Cluster defect searches 3, 4 and 5 on synthetic frames, their step log, progress and
// refusals, and the defect lists' merges through the real search.
#include "defects/blemishclustersuche3.h"
#include "defects/blemishclustersuche4.h"
#include "defects/blemishclustersuche5.h"

#include "core/ablaufueberwachung.h"
#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "core/ctimetable.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace defects_blemishclustersuche
{

constexpr std::uint16_t kGrund = 1000;
// Three times the background, a deviation of +200 %. The cold value 200 used below deviates by -80
// %.
constexpr std::uint16_t kHeiss = 3000;

// Couples a printable name with a factory. The searches are distinct classes and take their
// monitor in the constructor, so a test that needs a monitor has to build its own object and
// cannot reuse the fixture's.
struct Version
{
    const char* name;
    std::function<std::unique_ptr<BlemishClusterSuche3>(AblaufUeberwachung*)> erzeuge;
};

const Version kVersionen[] = {
    {"Suche3", [](AblaufUeberwachung* m) { return std::make_unique<BlemishClusterSuche3>(m); }},
    {"Suche4", [](AblaufUeberwachung* m) { return std::make_unique<BlemishClusterSuche4>(m); }},
    {"Suche5", [](AblaufUeberwachung* m) { return std::make_unique<BlemishClusterSuche5>(m); }},
};

class JedeSuche : public ::testing::TestWithParam<Version>
{
protected:
    // GetParam() may be used in a member initialiser because GoogleTest sets the parameter before
    // it constructs the fixture. This search runs without a monitor.
    std::unique_ptr<BlemishClusterSuche3> suche = GetParam().erzeuge(nullptr);
    CBlemishPixel2 liste{10000};
};

// GoogleTest accepts only letters, digits and underscores in these suffixes and requires them to
// be unique, which the names in kVersionen satisfy.
std::string VersionName(const ::testing::TestParamInfo<Version>& info)
{
    return info.param.name;
}

// Adds up all five kinds of defect. Together with a check of one count it shows that the same
// pixels were not reported a second time as another kind.
int Summe(const CBlemishPixel2& l)
{
    return l.pointCount + l.columnCount + l.rowCount + l.clusterCount + l.doubleColumnCount;
}

TEST_P(JedeSuche, UniformImageGivesNoDefects)
{
    TestBild b(64, 64, kGrund);
    EXPECT_EQ(suche->Start(&b.bild, &liste), 0);
    EXPECT_EQ(Summe(liste), 0);
    // The frame size is entered in the list even when nothing is found.
    EXPECT_EQ(liste.Zeilenanzahl, 64);
    EXPECT_EQ(liste.Spaltenanzahl, 64);
}

TEST_P(JedeSuche, SingleHotOrColdPixelGivesOnePoint)
{
    // Both elements must have type std::uint16_t, as the element type of the braced list is
    // deduced; a plain 200 would be an int and would not compile. The list is reused as well, so
    // the second search has to replace the first point.
    for (const std::uint16_t wert : {kHeiss, std::uint16_t{200}}) {
        TestBild b(64, 64, kGrund);
        b(30, 33) = wert;
        ASSERT_EQ(suche->Start(&b.bild, &liste), 0);
        ASSERT_EQ(liste.pointCount, 1);
        EXPECT_EQ(liste.points[0].row, 30);
        EXPECT_EQ(liste.points[0].column, 33);
        EXPECT_EQ(Summe(liste), 1);
    }
}

TEST_P(JedeSuche, HotPixelInsideTheFirstWindowIsFoundByTheBackwardPass)
{
    TestBild b(48, 64, kGrund);
    // Column 3 lies in the stretch from which the forward pass builds its level, so the pass from
    // the right has to find it. Column 60 is the mirrored case. Rows 20 and 21 fix the order of
    // the two points.
    b(20, 3) = kHeiss;
    b(21, 60) = kHeiss;
    ASSERT_EQ(suche->Start(&b.bild, &liste), 0);
    ASSERT_EQ(liste.pointCount, 2);
    EXPECT_EQ(liste.points[0].column, 3);
    EXPECT_EQ(liste.points[1].column, 60);
}

TEST_P(JedeSuche, RowsTooNarrowForBothPassesReturnSix)
{
    // The name is wrapped in a std::string because comparing two character pointers would compare
    // addresses, not text.
    const bool trend = std::string(GetParam().name) == "Suche5";
    // Widths 39 and 40 pin the limit of Suche5 exactly. For the other two, 16 is refused and 20
    // accepted, so their limit is bracketed between 17 and 20 but not fixed.
    TestBild schmal(20, trend ? 39 : 16, kGrund);
    EXPECT_EQ(suche->Start(&schmal.bild, &liste), 6);
    TestBild kurz(20, 5, kGrund);  // shorter than one window: nothing is read outside the row
    EXPECT_EQ(suche->Start(&kurz.bild, &liste), 6);
    TestBild genug(20, trend ? 40 : 20, kGrund);
    EXPECT_EQ(suche->Start(&genug.bild, &liste), 0);
}

TEST_P(JedeSuche, ParametersRoundTripInPercent)
{
    // Entries 2 to 5 are percentages and are stored as fractions, 12.5 as 0.125 and 55 as 0.55.
    // Entries 0 and 1 take no part in the check, so the loop below starts at 2. It compares with a
    // tolerance because the conversion to a fraction and back may round.
    const double ein[6] = {0, 0, 12.5, 33, 7, 55};
    EXPECT_EQ(suche->SetzeParameter(nullptr, ein), 1);
    EXPECT_DOUBLE_EQ(suche->faktoren.obenMarkierung, 0.125);
    EXPECT_DOUBLE_EQ(suche->faktoren.untenUpdate, 0.55);
    double aus[6] = {};
    EXPECT_EQ(suche->HoleParameter(nullptr, aus), 1);
    for (int k = 2; k < 6; ++k)
        EXPECT_NEAR(aus[k], ein[k], 1e-12) << k;
}

TEST_P(JedeSuche, MonitorStopReturnsItsIdWithoutCounts)
{
    AblaufUeberwachung monitor;
    monitor.id = 4711;
    monitor.interval = 1;
    // A nonzero return value from the callback asks for a stop, and Start then returns the
    // monitor's id in place of a result code.
    monitor.SetzeRueckruf1([](std::int32_t, std::int32_t) { return std::int32_t{1}; });
    auto gestoppt = GetParam().erzeuge(&monitor);
    // The frame must be large enough to report progress: 200 x 200 / 10000 gives 4 steps per pass,
    // whereas 64 x 64 / 10000 gives 0 in integer division.
    TestBild b(200, 200, kGrund);
    b(100, 100) = kHeiss;
    EXPECT_EQ(gestoppt->Start(&b.bild, &liste), 4711);
    EXPECT_EQ(liste.pointCount, 0);
}

TEST_P(JedeSuche, MarkerImageShortOfMemoryReturnsTwo)
{
    TestBild b(64, 64, kGrund);
    b(30, 30) = kHeiss;
    // A stale count. After the two failed calls it must be 0, so a caller cannot take old points
    // for the result of a run that was short of memory. Contrast the refused margin further down,
    // which leaves the list as it was.
    liste.pointCount = 3;
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(suche->Start(&b.bild, &liste), 2);
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(suche->Markierung(&b.bild, &liste), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(liste.pointCount, 0);
    // The same object works again once memory is available, so a failed run leaves no state behind
    // that blocks the next one.
    EXPECT_EQ(suche->Start(&b.bild, &liste), 0);
    EXPECT_EQ(liste.pointCount, 1);
}

TEST_P(JedeSuche, RandomFramesOfOddSizesGiveResultCodesOnly)
{
    // The fixed seed makes the sequence repeatable, since the output of std::mt19937 is laid down
    // by the C++ standard. A failing round can be reproduced.
    std::mt19937 zufall(32);
    for (int runde = 0; runde < 30; ++runde) {
        const int zeilen = 1 + static_cast<int>(zufall() % 40);
        const int spalten = 1 + static_cast<int>(zufall() % 70);
        TestBild b(zeilen, spalten);
        b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 4096); });
        liste.Korrelationslaenge = 1 + static_cast<int>(zufall() % 16);
        double d[6];
        for (double& x : d)
            x = static_cast<double>(static_cast<int>(zufall() % 300)) - 100.0;
        suche->SetzeParameter(nullptr, d);
        const int rc = suche->Start(&b.bild, &liste);
        // Widths run from 1 to 70, so some frames are too narrow and give 6. Markierung and the
        // histogram accept the same frames and return 0.
        EXPECT_TRUE(rc == 0 || rc == 6) << rc;
        const int rk = suche->Markierung(&b.bild, &liste);
        EXPECT_EQ(rk, 0);
        int histogramm[2100];
        int index[2100];
        EXPECT_EQ(suche->Abweichungshistogramm(&b.bild, 2100, index, histogramm), 0);
    }
}

// Runs each test of the fixture once per entry of kVersionen. A further search is covered by
// adding one entry there.
INSTANTIATE_TEST_SUITE_P(ClusterSuche, JedeSuche, ::testing::ValuesIn(kVersionen), VersionName);

TEST(BlemishClusterSuche4, ShapesBecomeRowsColumnsDoubleColumnsAndClusters)
{
    TestBild b(64, 64, kGrund);
    for (int c = 10; c <= 20; ++c)
        b(5, c) = kHeiss;  // row
    for (int r = 10; r <= 30; ++r)
        if (r != 20)
            b(r, 30) = kHeiss;  // column with one gap
    for (int r = 35; r <= 50; ++r)
        b(r, 40) = b(r, 41) = kHeiss;  // double column
    for (int r = 40; r <= 50; ++r)
        b(r, 60) = kHeiss;  // within the last m columns
    CBlemishPixel2 liste(10000);
    BlemishClusterSuche4 suche(nullptr);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 0);
    ASSERT_EQ(liste.rowCount, 1);
    EXPECT_EQ(liste.rowDefects[0].row, 5);
    EXPECT_EQ(liste.rowDefects[0].column, 10);
    EXPECT_EQ(liste.rowDefects[0].value, 20);
    ASSERT_EQ(liste.columnCount, 1);
    // In column runs the field names do not match their content: row holds the column number 30,
    // column the first row 10 and value the last row 30. Row runs hold row, first column and last
    // column, and both ends are inclusive.
    EXPECT_EQ(liste.columnDefects[0].row, 30);
    EXPECT_EQ(liste.columnDefects[0].column, 10);
    EXPECT_EQ(liste.columnDefects[0].value, 30);
    ASSERT_EQ(liste.doubleColumnCount, 1);
    // A double column is entered once, under its left column 40, followed by its first and last
    // row.
    EXPECT_EQ(liste.doubleColumns[0].row, 40);
    EXPECT_EQ(liste.doubleColumns[0].column, 35);
    EXPECT_EQ(liste.doubleColumns[0].value, 50);
    // This run is as straight as the column above, but close to the right edge it becomes a
    // cluster. Its height is 50 - 40 + 1 = 11 and its width 1.
    ASSERT_EQ(liste.clusterCount, 1);
    EXPECT_EQ(liste.clusters[0].firstRow, 40);
    EXPECT_EQ(liste.clusters[0].firstColumn, 60);
    EXPECT_EQ(liste.clusters[0].height, 11);
    EXPECT_EQ(liste.clusters[0].width, 1);
    // None of the shapes leaves a stray point behind.
    EXPECT_EQ(liste.pointCount, 0);
}

TEST(BlemishClusterSuche3, AdjacentHotColumnsBecomeOneDoubleColumn)
{
    TestBild b(64, 64, kGrund);
    for (int r = 35; r <= 50; ++r)
        b(r, 40) = b(r, 41) = kHeiss;
    CBlemishPixel2 liste(10000);
    BlemishClusterSuche3 suche(nullptr);
    ASSERT_EQ(suche.Start(&b.bild, &liste), 0);
    ASSERT_EQ(liste.doubleColumnCount, 1);
    EXPECT_EQ(liste.doubleColumns[0].row, 40);
    EXPECT_EQ(Summe(liste), 1);
}

// Two marks on one row at a distance: the margin joins them in 3, the direction lengths
// keep them apart in 4.
struct Abstand
{
    // Distance between the marks in columns; with 8 they lie at columns 20 and 28.
    int abstand;
    // Row runs expected from search 3, followed by the points expected from it. The expectations
    // for search 4 do not depend on the distance and stand in the test itself.
    int zeilen3;
    int punkte3;
};

class ZweiMarken : public ::testing::TestWithParam<Abstand>
{
};

TEST_P(ZweiMarken, ThreeJoinsWithinTheMarginFourKeepsPoints)
{
    TestBild b(64, 64, kGrund);
    b(30, 20) = kHeiss;
    b(30, 20 + GetParam().abstand) = kHeiss;
    CBlemishPixel2 liste(10000);
    BlemishClusterSuche3 drei(nullptr);
    ASSERT_EQ(drei.Start(&b.bild, &liste), 0);
    EXPECT_EQ(liste.rowCount, GetParam().zeilen3);
    EXPECT_EQ(liste.pointCount, GetParam().punkte3);
    if (liste.rowCount == 2) {
        // Joining does not merge the marks into one long run. Each becomes a row run of a single
        // pixel, whose first and last column are equal.
        EXPECT_EQ(liste.rowDefects[0].column, liste.rowDefects[0].value);
        EXPECT_EQ(liste.rowDefects[1].column, liste.rowDefects[1].value);
    }
    BlemishClusterSuche4 vier(nullptr);
    // The list still holds the result of search 3, so the row count of 0 also shows that search 4
    // clears the old runs.
    ASSERT_EQ(vier.Start(&b.bild, &liste), 0);
    EXPECT_EQ(liste.pointCount, 2);
    EXPECT_EQ(liste.rowCount, 0);
}

// Distances 8 and 9 lie on either side of the default margin: at 8 the marks count as neighbours,
// at 9 they are two separate points.
INSTANTIATE_TEST_SUITE_P(BlemishClusterSuche, ZweiMarken,
                         ::testing::Values(Abstand{8, 2, 0}, Abstand{9, 0, 2}),
                         [](const ::testing::TestParamInfo<Abstand>& i) {
                             return "Apart" + std::to_string(i.param.abstand);
                         });

TEST(BlemishClusterSuche, ProgressStepsFollowTheDivisors)
{
    BlemishClusterSuche3 drei(nullptr);
    BlemishClusterSuche4 vier(nullptr);
    BlemishClusterSuche5 fuenf(nullptr);
    EXPECT_EQ(drei.FortschrittsSchritte(1200, 1920), 2 * (1200 * 1920 / 10000));
    // The division is truncated before the multiplication: 1200 x 1920 / 10000 is 230, and 7 x 230
    // = 1610. Multiplying first would give 1612.
    EXPECT_EQ(vier.FortschrittsSchritte(1200, 1920), 7 * (1200 * 1920 / 10000));
    // 9900 pixels are fewer than the divisor, so no step is reported at all.
    EXPECT_EQ(fuenf.FortschrittsSchritte(100, 99), 0);
    // Halving the column divisor raises the total for 10000 pixels from 7 to 9, since two of the
    // seven shares depend on it and count double.
    vier.teilerSpalte = 5000;
    EXPECT_EQ(vier.FortschrittsSchritte(100, 100), 1 + 2 + 1 + 4 + 1);
}

TEST(BlemishClusterSuche, FourLogsItsStepsThreeNothing)
{
    TestBild b(64, 64, kGrund);
    CBlemishPixel2 liste(10000);
    BlemishClusterSuche4 vier(nullptr);
    ASSERT_EQ(vier.Start(&b.bild, &liste), 0);
    const char* erwartet[] = {"ParameterInitUndCheck",    "BlemishMarkierung", "BlemishMarkierungRtgAll",
                              "Punkt-Zeilen-Sort",        "Spalten-Sort",      "BlemishMarkierungRtgHalb",
                              "Doppelspalten-Sort",       "Cluster-Sort"};
    // A reference into the search object, so it also shows the state after the later call of
    // Markierung.
    const CTimeTable& t = vier.ZeitTabelle();
    ASSERT_EQ(t.count, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(t.tags[k], k);
        EXPECT_EQ(std::string(t.labels[k]), std::string(erwartet[k]) + " : 64 64 0 0") << k;
    }
    ASSERT_EQ(vier.Markierung(&b.bild, &liste), 0);
    // Markierung writes its own name into entry 1 while the count stays at 8. The log is therefore
    // not cut down to the steps of the last call.
    ASSERT_EQ(t.count, 8);
    EXPECT_EQ(std::string(t.labels[1]), "Markierung : 64 64 0 0");

    BlemishClusterSuche3 drei(nullptr);
    ASSERT_EQ(drei.Start(&b.bild, &liste), 0);
    EXPECT_EQ(drei.ZeitTabelle().count, 0);
}

TEST(BlemishClusterSuche, MarginOutsideOneToSixtyFourIsRefusedWithTheListUnchanged)
{
    TestBild b(64, 64, kGrund);
    for (const int laenge : {0, 65, -3}) {
        CBlemishPixel2 liste(10000);
        liste.Korrelationslaenge = laenge;
        liste.points.Add(1, 2);
        liste.pointCount = 1;
        // The size is a marker like the point. Both must survive, which shows that the margin is
        // checked before the list is cleared or filled.
        liste.Zeilenanzahl = 7;
        BlemishClusterSuche5 suche(nullptr);
        EXPECT_EQ(suche.Start(&b.bild, &liste), 7);
        EXPECT_EQ(suche.Markierung(&b.bild, &liste), 7);
        EXPECT_EQ(liste.pointCount, 1);
        EXPECT_EQ(liste.Zeilenanzahl, 7);
    }
    CBlemishPixel2 weit(10000);
    // The upper limit 64 itself is accepted, even though the margin is then as wide as the whole
    // frame.
    weit.Korrelationslaenge = 64;
    BlemishClusterSuche4 suche(nullptr);
    b(30, 30) = kHeiss;
    EXPECT_EQ(suche.Start(&b.bild, &weit), 0);
    EXPECT_EQ(weit.pointCount, 1);
}

TEST(BlemishClusterSuche, HistogramCountsDeviationsAroundThousand)
{
    TestBild b(10, 40, kGrund);
    b(4, 30) = 1100;  // +10 %
    int index[1500], histogramm[1500];
    BlemishClusterSuche3 suche(nullptr);
    EXPECT_EQ(suche.Abweichungshistogramm(&b.bild, 1500, index, histogramm), 0);
    EXPECT_EQ(index[1234], 1234);
    // Bins count per mille around 1000, so 1100 on a level of 1000 falls into 1000 + 100 = 1100.
    EXPECT_EQ(histogramm[1100], 1);
    // The update limit lets the pixel move its level, so later pixels of its phase fall low.
    EXPECT_EQ(histogramm[980], 1);
    int summe = 0;
    for (int k = 0; k < 1500; ++k)
        summe += histogramm[k];
    // Of the 40 pixels in a row 30 are counted; the other ten never enter a bin.
    EXPECT_EQ(summe, 10 * 30);
    // Bins below 1 count nothing; a dark row is clamped into the bins.
    TestBild dunkel(2, 40, 0);
    // With 0 bins the index pointer may be null, and the 5 must stay untouched.
    int eins[1] = {5};
    EXPECT_EQ(suche.Abweichungshistogramm(&dunkel.bild, 0, nullptr, eins), 0);
    EXPECT_EQ(eins[0], 5);
    EXPECT_EQ(suche.Abweichungshistogramm(&dunkel.bild, 1500, index, histogramm), 0);
    // At level 0 all 2 x 30 counted pixels fall into bin 1000, the bin of no deviation.
    EXPECT_EQ(histogramm[1000], 2 * 30);
}

// The defect lists merge through the search of this build.
TEST(ClusterSucheNaht, ListsEstimateAndMergeThroughTheSearch)
{
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(liste.MaxDefektAnzahl(1000, 1000), 700);

    CBlemishPixel2 a(10000), b(10000);
    a.Zeilenanzahl = b.Zeilenanzahl = 100;
    a.Spaltenanzahl = b.Spaltenanzahl = 100;
    // Both runs lie in column 5, rows 10..20 and 21..30. They touch without overlapping and must
    // become one run 10..30. The frame sizes are set by hand because no search has filled these
    // lists.
    a.columnDefects.Add(5, 10, 20);
    a.columnCount = 1;
    b.columnDefects.Add(5, 21, 30);
    b.columnCount = 1;
    EXPECT_EQ(a.VereinigeUeberSuche(&b), 0);
    ASSERT_EQ(a.columnCount, 1);
    EXPECT_EQ(a.columnDefects[0].row, 5);
    EXPECT_EQ(a.columnDefects[0].column, 10);
    EXPECT_EQ(a.columnDefects[0].value, 30);

    CBlemishPixel2 p(10000), q(10000);
    p.Zeilenanzahl = q.Zeilenanzahl = 100;
    p.Spaltenanzahl = q.Spaltenanzahl = 100;
    p.points.Add(10, 10);
    p.pointCount = 1;
    q.points.Add(50, 50);
    q.pointCount = 1;
    // Success is reported as 1 here, whereas VereinigeUeberSuche above reports it as 0.
    EXPECT_EQ(p.VereinigeUeberMarkierung(&q), 1);
    ASSERT_EQ(p.pointCount, 2);
    EXPECT_EQ(p.points[0].row, 10);
    EXPECT_EQ(p.points[1].row, 50);
}

}  // namespace
