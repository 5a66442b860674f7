/*
 * Checks the search for and correction of defective pixels and columns through the interpolation
 * facade, on dark frames with a few planted bright pixels or columns. Results are judged in three
 * ways: by the return code, by the image or defect list, and by the step log, whose tags and
 * labels show which stages ran and in what order. Frames come from a fixed pseudo-random sequence,
 * so two frames of equal size are identical before defects are added. Changes to a parameter block
 * start from the block as it stands, which leaves the other settings at their values.
 */
#include "core/cblemishpixel2.h"
#include "core/ergebniscodes.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace interpolation_defekte {

using Eintraege = std::vector<std::pair<int, std::string>>;

// Copies the step log into pairs of tag and label, so that whole logs can be compared with one
// expected list.
Eintraege Schritte(const QuirmInterpolationsInterface1& f)
{
    Eintraege e;
    const CTimeTable& t = *f.protokoll.schritte;
    for (int i = 0; i < t.count; ++i)
        e.emplace_back(t.tags[i], t.labels[i]);
    return e;
}

// The factory returns a raw pointer; the unique_ptr takes ownership and frees the facade at the
// end of the test.
std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

// A dark frame with mild deterministic noise.
I2Matrix Dunkelbild(int rows, int columns)
{
    I2Matrix b;
    Anlegen(b, rows, columns);
    // The fixed start value makes the noise the same on every call. Unsigned overflow wraps by
    // definition, and the upper bits are used because the low ones of such a generator repeat
    // quickly. The samples lie between 200 and 206.
    unsigned s = 12345;
    for (int i = 0; i < rows * columns; ++i) {
        s = s * 1103515245u + 12345u;
        b.pixels[i] = static_cast<std::uint16_t>(200 + ((s >> 16) % 7));
    }
    return b;
}

// Pairs of row and column. Those outside a frame are left out: at 128 by 128 only (40, 50) and
// (100, 120) remain, at 256 by 256 all four.
const std::vector<std::pair<int, int>> kHeisse = {{40, 50}, {100, 120}, {180, 30}, {200, 210}};

I2Matrix MitHeissenPixeln(int rows, int columns)
{
    I2Matrix b = Dunkelbild(rows, columns);
    for (auto [r, c] : kHeisse)
        if (r < rows && c < columns)
            b.pixels[r * columns + c] = 8000;
    return b;
}

std::uint16_t Pixel(const I2Matrix& b, int r, int c)
{
    return b.pixels[r * b.columns + c];
}

// Reads block 1 first and changes only the two switches, since SetzeParameter gets the whole
// block.
void SetzeSchalter(QuirmInterpolationsInterface1& f, bool spalten, bool cluster)
{
    int ints[5] = {};
    double d[11] = {};
    f.HoleParameter(1, ints, d);
    ints[2] = spalten ? 1 : 0;
    ints[3] = cluster ? 1 : 0;
    f.SetzeParameter(1, ints, d);
}

TEST(BlemishSuchen, DefaultRunsClusterSearchElevenAndLogsThreeEntries)
{
    auto f = Fassade();
    I2Matrix bild = MitHeissenPixeln(256, 256);
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(f->BlemishSuchen(-1, &bild, &liste), 0);
    // The counters are read after the run because the closing log entry contains their values.
    const int total = f->protokoll.monitor.total;
    const int done = f->protokoll.monitor.done;
    const Eintraege erwartet = {{0, "Start : 256 256 0 0"},
                                {1, "BlemishClusterSuchen : 256 256 0 0"},
                                {2, "BlemishSuchen : 256 256 " + std::to_string(total) + " " + std::to_string(done)}};
    EXPECT_EQ(Schritte(*f), erwartet);
    // A lower bound only, since the search may also list other pixels.
    EXPECT_GE(liste.points.count, static_cast<int>(kHeisse.size()));
    EXPECT_EQ(liste.columnDefects.count, 0);
    EXPECT_EQ(Pixel(bild, 40, 50), 8000);  // a search does not correct
    EXPECT_FALSE(f->protokoll.innen);
}

TEST(BlemishSuchen, BothSwitchesCorrectClusterFindingsAndMergeColumns)
{
    auto f = Fassade();
    SetzeSchalter(*f, true, true);
    I2Matrix bild = MitHeissenPixeln(256, 256);
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(f->BlemishSuchen(-1, &bild, &liste), 0);
    // Corrected pixels must fall from 8000 towards the noise of about 200; 1000 separates the two
    // clearly.
    for (auto [r, c] : kHeisse)
        EXPECT_LT(Pixel(bild, r, c), 1000) << r << "," << c;
    EXPECT_GE(liste.points.count, static_cast<int>(kHeisse.size()));
    const Eintraege e = Schritte(*f);
    // Guards the subtractions below: size() is unsigned, so with fewer than three entries e.size()
    // - 3 would wrap to a huge index.
    ASSERT_GE(e.size(), 3u);
    // rfind with position 0 tests whether the label starts with the text, which leaves the
    // counters at its end open.
    EXPECT_EQ(e.front().second.rfind("Start", 0), 0u);
    EXPECT_EQ(e[e.size() - 3].second.rfind("BlemishSpaltenSuchen : 256 256", 0), 0u);
    EXPECT_EQ(e[e.size() - 2].second.rfind("AddCBlemishPixel2 : 256 256", 0), 0u);
    EXPECT_EQ(e.back().first, 4);
}

TEST(BlemishSuchen, ColumnSearchAloneWritesColumnsAndLeavesImage)
{
    auto f = Fassade();
    SetzeSchalter(*f, true, false);
    I2Matrix bild = Dunkelbild(256, 256);
    for (int r = 0; r < 256; ++r)
        bild.pixels[r * 256 + 77] = 1500;
    // Built the same way as the first frame and therefore equal to it, so it can show that the
    // column search wrote nothing into the image.
    I2Matrix vorher = Dunkelbild(256, 256);
    for (int r = 0; r < 256; ++r)
        vorher.pixels[r * 256 + 77] = 1500;
    CBlemishPixel2 liste(10000);
    ASSERT_EQ(f->BlemishSuchen(-1, &bild, &liste), 0);
    EXPECT_GE(liste.columnDefects.count, 1);
    EXPECT_TRUE(std::equal(bild.pixels, bild.pixels + 256 * 256, vorher.pixels));
    const Eintraege e = Schritte(*f);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[1].second.rfind("BlemishSpaltenSuchen : 256 256", 0), 0u);
}

int Abbrechen(std::int32_t, std::int32_t)
{
    return 1;
}

// A cancelled search returns the monitor's id, 5, still writes its closing log entry and must
// clear the inside mark, so that the facade is not left looking busy.
TEST(BlemishSuchen, CancelReturnsMonitorIdAndClearsInsideMark)
{
    auto f = Fassade();
    f->protokoll.monitor.SetzeRueckruf1(&Abbrechen);
    f->protokoll.monitor.interval = 1;
    I2Matrix bild = MitHeissenPixeln(256, 256);
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(f->BlemishSuchen(-1, &bild, &liste), 5);
    EXPECT_FALSE(f->protokoll.innen);
    EXPECT_EQ(Schritte(*f).back().second.rfind("BlemishSuchen", 0), 0u);
}

TEST(BlemishSuchen, NoOperationThrowsWithACancellingCallback)
{
    auto f = Fassade();
    f->protokoll.monitor.SetzeRueckruf1(&Abbrechen);
    f->protokoll.monitor.interval = 1;
    SetzeSchalter(*f, true, true);
    I2Matrix bild = MitHeissenPixeln(256, 256);
    CBlemishPixel2 liste(10000);
    for (auto [r, c] : kHeisse)
        liste.points.Add(r, c);
    // The calls share one image and one list. Their results are ignored; only an exception that
    // escapes fails the test.
    EXPECT_NO_THROW({
        f->BlemishSuchen(-1, &bild, &liste);
        f->BlemishSpaltenSuche(273, &bild, &liste);
        f->FuehreBlemishKorrekturAus(-1, &bild, &liste);
        f->BlinkerSucheUndKorrektur(-1, &bild);
        f->FuehreBlinkerSucheAusBild(-1, &bild, &liste);
    });
}

class BlinkerSucheVersion : public testing::TestWithParam<int> {};

// The facade's log does not tell which search object did the work, so their own time tables are
// checked: the one of B001 must have entries and the other must stay empty.
TEST_P(BlinkerSucheVersion, RunsB001ListSearch)
{
    auto f = Fassade();
    I2Matrix bild = MitHeissenPixeln(128, 128);
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(f->FuehreBlinkerSucheAusBild(GetParam(), &bild, &liste), 0);
    EXPECT_GT(f->blinkerSucheB001.zeitTabelle->count, 0);
    EXPECT_EQ(f->blinkerSuche001.zeitTabelle->count, 0);
    const Eintraege erwartet = {{0, "Start : 128 128 0 0"}, {1, "BlinkerSuche : 128 128 0 0"}};
    EXPECT_EQ(Schritte(*f), erwartet);
}

INSTANTIATE_TEST_SUITE_P(Defekte, BlinkerSucheVersion, testing::Values(-1, 255, 259),
                         [](const testing::TestParamInfo<int>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign of -1 rules out a name made from the number.
                             return i.param < 0 ? std::string("Vorgabe") : "V" + std::to_string(i.param);
                         });

TEST(BlinkerSucheUndKorrektur, DefaultsRunOneSearchAndOneCorrection)
{
    auto f = Fassade();
    I2Matrix bild = MitHeissenPixeln(128, 128);
    EXPECT_EQ(f->BlinkerSucheUndKorrektur(-1, &bild), 0);
    // The last nested operation is the correction, which cleared the log as it started.
    const Eintraege e = Schritte(*f);
    // Six entries come from the correction (start, core and four borders), and the outer operation
    // adds its own as the seventh, with tag 1.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].second, "Start : 128 128 0 0");
    EXPECT_EQ(e[5].second, "Unterer Rand : 128 128 0 0");
    EXPECT_EQ(e[6], (std::pair<int, std::string>{1, "BlinkerSucheUndKorrektur : 128 128 0 0"}));
    // The search's steps are no longer in the facade's log, so its own time table is the evidence
    // that it ran.
    EXPECT_EQ(f->blinkerSucheB001.zeitTabelle->count > 0, true);
}

// The same defects corrected by two versions give the same image.
I2Matrix Korrigiert(int version, int rows = 128, int columns = 128)
{
    auto f = Fassade();
    I2Matrix bild = MitHeissenPixeln(rows, columns);
    CBlemishPixel2 liste(10000);
    liste.points.Add(0, 0);
    // The modulo keeps the point inside smaller images; at 128 by 128 it stays (100, 120), one of
    // the hot pixels. The point (0, 0) holds ordinary noise but makes the corner take part.
    liste.points.Add(100 % rows, 120 % columns);
    liste.pointCount = liste.points.count;
    EXPECT_EQ(f->FuehreBlemishKorrekturAus(version, &bild, &liste), 0);
    return bild;
}

bool Gleich(const I2Matrix& a, const I2Matrix& b)
{
    // Sizes are compared first, so std::equal reads beyond neither image.
    return a.rows == b.rows && a.columns == b.columns &&
           std::equal(a.pixels, a.pixels + a.rows * a.columns, b.pixels);
}

// The default must match version 509, and 506 to 508 must match 504.
TEST(FuehreBlemishKorrekturAus, VersionTable)
{
    EXPECT_TRUE(Gleich(Korrigiert(-1), Korrigiert(509)));
    for (int v : {506, 507, 508})
        EXPECT_TRUE(Gleich(Korrigiert(v), Korrigiert(504))) << v;
    // Without this, a correction that does nothing would satisfy all the equalities above.
    EXPECT_FALSE(Gleich(Korrigiert(509), MitHeissenPixeln(128, 128)));
}

TEST(FuehreBlemishKorrekturAus, RestoresOffsetsAndTreatsCornerInCoreAndBorders)
{
    auto f = Fassade();
    double d[1] = {};
    int setz[4] = {0, 0, 0, 0};
    f->HoleParameter(501, setz, d);
    // With offsets 7 and 9 the listed point (7, 9) becomes pixel (0, 0), the one set to 9000.
    setz[0] = 7;
    setz[1] = 9;
    f->SetzeParameter(501, setz, d);
    I2Matrix bild = Dunkelbild(128, 128);
    bild.pixels[0] = 9000;
    CBlemishPixel2 liste(10000);
    liste.points.Add(7, 9);  // sensor coordinates of the top-left pixel
    liste.pointCount = 1;
    EXPECT_EQ(f->FuehreBlemishKorrekturAus(-1, &bild, &liste), 0);
    int danach[4] = {};
    // Reading the block back shows that the run left the offsets as they were set.
    f->HoleParameter(501, danach, d);
    EXPECT_EQ(danach[0], 7);
    EXPECT_EQ(danach[1], 9);
    EXPECT_LT(bild.pixels[0], 1000);
    const Eintraege e = Schritte(*f);
    const std::vector<std::string> labels = {"Start", "Kernbereich", "Linker Rand", "Rechter Rand", "Oberer Rand",
                                             "Unterer Rand"};
    ASSERT_EQ(e.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // Tags count up from 0 in the order of the stages, so a swapped or missing stage shows
        // here as well.
        EXPECT_EQ(e[i].first, static_cast<int>(i));
        EXPECT_EQ(e[i].second, labels[i] + " : 128 128 0 0");
    }
}

TEST(FuehreBlemishKorrekturAus, SmallImageRefusesBorderWindows)
{
    auto f = Fassade();
    I2Matrix bild = Dunkelbild(40, 40);
    CBlemishPixel2 liste(10000);
    EXPECT_EQ(f->FuehreBlemishKorrekturAus(-1, &bild, &liste), 8);
    // The refusal does not cut the log short: all six stages are entered even though the result is
    // 8.
    EXPECT_EQ(Schritte(*f).size(), 6u);
}

TEST(SammleHellePixel, CollectsAboveThresholdWithOffsetsInRowOrder)
{
    auto f = Fassade();
    I2Matrix bild = MitHeissenPixeln(256, 256);
    CBlemishPixel2 liste(10000);
    // A leftover entry that the next call must remove, although its threshold lies above every
    // sample and it finds nothing.
    liste.points.Add(1, 1);
    EXPECT_EQ(f->SammleHellePixel(0x3fff, &bild, &liste, 0, 0), 0);
    EXPECT_EQ(liste.pointCount, 0);
    EXPECT_EQ(liste.points.count, 0);
    // The comparison is strict, so 8000 is just above 7999. The offsets are given as column, then
    // row: the pixel (40, 50) is listed as row 45, column 53.
    EXPECT_EQ(f->SammleHellePixel(7999, &bild, &liste, 3, 5), 0);
    ASSERT_EQ(liste.pointCount, static_cast<int>(kHeisse.size()));
    for (size_t i = 0; i < kHeisse.size(); ++i) {
        EXPECT_EQ(liste.points[i].row, kHeisse[i].first + 5);
        EXPECT_EQ(liste.points[i].column, kHeisse[i].second + 3);
    }
}

TEST(Spaltenkorrektur, ColumnStepTwoSkipsOddColumnsAfterOffset)
{
    auto f = Fassade();
    int ints[4] = {};
    double d[1] = {};
    f->HoleParameter(501, ints, d);
    ints[1] = 1;  // column offset
    f->SetzeParameter(501, ints, d);
    I2Matrix bild = Dunkelbild(64, 64);
    for (int r = 0; r < 64; ++r) {
        bild.pixels[r * 64 + 10] = 3000;
        // Column 20 is bright too because 41 / 2 truncates to 20: if the odd position were not
        // skipped, this column would be changed.
        bild.pixels[r * 64 + 20] = 3000;
    }
    CBlemishPixel2 liste(10000);
    liste.columnDefects.Add(21, 0, 63);  // (21 - 1) / 2 = column 10
    liste.columnDefects.Add(42, 0, 63);  // 41 is odd: skipped
    liste.columnCount = 2;
    EXPECT_EQ(f->Spaltenkorrektur(0, 2, 1, &bild, &liste), 0);
    EXPECT_LT(Pixel(bild, 30, 10), 1000);
    EXPECT_EQ(Pixel(bild, 30, 20), 3000);
    const Eintraege erwartet = {{0, "Start : 64 64 0 0"}, {1, "Spaltenkorrektur : 64 64 0 0"}};
    EXPECT_EQ(Schritte(*f), erwartet);
}

} // namespace
