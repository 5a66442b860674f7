// Strip machinery: the fit rule, the layouts, running the strips and the copy-backs.
#include "streifenfassade.h"

#include "developmentfacade/streifengeometrie.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <thread>

namespace developmentfacade_streifenteilung {

namespace sg = streifengeometrie;

// Collects the view of each strip as an inclusive pair of first and last row. A view is the
// strip's core plus the border rows it needs from its neighbours.
std::vector<std::pair<int, int>> Ansichten(int zeilen, int n, int rand, bool alternierend)
{
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < n; ++i) {
        const sg::Zeilen z = sg::Ansicht(zeilen, n, rand, i, alternierend);
        v.push_back({z.erste, z.erste + z.anzahl - 1});
    }
    return v;
}

using Bereiche = std::vector<std::pair<int, int>>;

TEST(Streifengeometrie, LayoutsOfTheWorkedExamples)
{
    // 100 / 4 is 25, raised to the even 26 so that each strip starts on an even row and the
    // two-row Bayer pattern keeps its phase. The last strip takes the remaining 22 rows.
    EXPECT_EQ(sg::Hoehe(100, 4), 26);
    EXPECT_TRUE(sg::Passt(100, 4, 0));
    EXPECT_EQ(Ansichten(100, 4, 0, false), (Bereiche{{0, 25}, {26, 51}, {52, 77}, {78, 99}}));

    EXPECT_EQ(sg::Hoehe(1000, 3), 334);
    // Borders are added on inner sides only: strip 1 has the core 334 to 667 and sees 32 rows more
    // on either side, 302 to 699.
    EXPECT_EQ(Ansichten(1000, 3, 32, false), (Bereiche{{0, 365}, {302, 699}, {636, 999}}));
    // In the alternating layout the last view is measured from the image end with the full height:
    // 334 + 32 = 366 rows, so it starts at 634 and not at 636.
    EXPECT_EQ(Ansichten(1000, 3, 32, true).back(), std::make_pair(634, 999));
    // An odd border counts as the next even one.
    EXPECT_EQ(Ansichten(1000, 3, 31, true), Ansichten(1000, 3, 32, true));
}

TEST(Streifengeometrie, FitRule)
{
    struct Fall
    {
        int zeilen, n, rand;
        bool passt;
    };
    // The strip height counts as well as the last core: with border 32, two strips of 126 rows
    // have 63 rows each and fail, while 130 rows give 65 and pass. Twice the border, 64, lies
    // between them.
    for (Fall f : {Fall{100, 4, 32, false}, Fall{100, 3, 32, false}, Fall{100, 2, 32, false},
                   Fall{1000, 3, 32, true}, Fall{100, 4, 0, true}, Fall{100, 2, 24, true},
                   // last strip keeps no more than B core rows
                   Fall{10, 8, 0, false}, Fall{130, 2, 32, true}, Fall{126, 2, 32, false}})
        EXPECT_EQ(sg::Passt(f.zeilen, f.n, f.rand), f.passt) << f.zeilen << " " << f.n << " " << f.rand;
}

TEST(Streifengeometrie, CopyBackBlocksAreTheOddCoresAndTheLastRowsForAnEvenCount)
{
    sg::Zeilen b[32];
    // Strips 1 and 3 write to scratch memory and have to be copied back. Strip 3 is also the last
    // one here, so its block is the last 250 rows.
    ASSERT_EQ(sg::KopierBloecke(1000, 4, 250, b), 2);
    EXPECT_EQ(b[0].erste, 250);
    EXPECT_EQ(b[1].erste, 750);
    // With five strips the last one has the even number 4 and writes straight to the target, so
    // just strips 1 and 3 need copying.
    ASSERT_EQ(sg::KopierBloecke(1000, 5, 200, b), 2);
    EXPECT_EQ(b[0].erste, 200);
    EXPECT_EQ(b[1].erste, 600);
    ASSERT_EQ(sg::KopierBloecke(1000, 3, 334, b), 1);
    EXPECT_EQ(b[0].erste, 334);
    EXPECT_EQ(b[0].anzahl, 334);
}

TEST(Streifengeometrie, LastViewOverlapsStripNMinus3OnlyForOddCountsOnShortImages)
{
    EXPECT_FALSE(sg::LetzterUeberlappt(1000, 3, 32));
    EXPECT_TRUE(sg::Passt(194, 3, 32));
    // The height is 66, so the view of strip 0 ends at row 97. The last view has 66 + 32 = 98 rows
    // and starts at 96: rows 96 and 97 belong to both.
    EXPECT_TRUE(sg::LetzterUeberlappt(194, 3, 32));
    // With two strips there is no strip n - 3 that the last view could meet.
    EXPECT_FALSE(sg::LetzterUeberlappt(194, 2, 32));
}

class Streifen : public ::testing::Test
{
protected:
    StreifenFassade f;
};

TEST_F(Streifen, NoCountFitsThenTheWorkingCountEndsAtOne)
{
    Bild16 bayer(100, 8);
    f.referenzen.bm16.aktuell = &bayer.bild;
    SetzeStreifen(f, 1, 4);
    // With a border of 32 on 100 rows the counts 4, 3 and 2 all fail, which leaves one strip and
    // the answer false.
    EXPECT_FALSE(f.WaehleStreifenAnzahl(&BildEntwicklungInterface1::PruefeStreifenBM, 32));
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 1);
    // The search starts again from the configured 4, not from the working count of 1 that the
    // failed search left behind.
    EXPECT_TRUE(f.WaehleStreifenAnzahl(&BildEntwicklungInterface1::PruefeStreifenBM, 0));
    EXPECT_EQ(f.ArbeitsStreifenAnzahl(), 4);
}

TEST_F(Streifen, FitChecksMeasureTheirImages)
{
    Bild16 bayer(501, 8);
    Bild48 zweit(1000, 8), aktuell(100, 8);
    Bild24 aus(40, 8);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.referenzen.rgb16.aktuell = &aktuell.bild;
    f.referenzen.rgb8.eingabe = &aus.bild;
    for (int n = 2; n <= 8; ++n) {
        f.SetzeArbeitsStreifen(n);
        // 501 rows are odd, which this check refuses at any count, while the plain Bayer check
        // accepts the same image.
        EXPECT_FALSE(f.PruefeStreifenBMGerade(0)) << n;
        EXPECT_TRUE(f.PruefeStreifenBM(0)) << n;
    }
    f.SetzeArbeitsStreifen(3);
    EXPECT_TRUE(f.PruefeStreifenRGB(32));
    EXPECT_TRUE(f.PruefeStreifenRGB2(32));
    // The current RGB image has 100 rows, too few for three strips with border 32. The two checks
    // above pass, so they do not measure this image.
    EXPECT_FALSE(f.PruefeStreifenRGBAktuell(32));
    // Measured on the 40 rows of the 8-bit image: the strip height is 14, less than twice the
    // border of 8, but enough for a border of 2.
    EXPECT_FALSE(f.PruefeStreifenCI1(8));
    EXPECT_TRUE(f.PruefeStreifenCI1(2));
}

// Each strip writes its number + 1 into its whole output view; the copy-back then leaves
// every row with the number of the strip whose core holds it.
void SchreibeStreifennummern(StreifenFassade& f, int modus)
{
    // The mode changes while the strip count stays that of the division, because the views were
    // cut for exactly this count.
    SetzeStreifen(f, modus, f.ArbeitsStreifenAnzahl());
    auto strip = [&f](int i) {
        const C3I2Matrizen& v = f.StreifenPlaetze().rgb[0][i];
        for (int k = 0; k < 3; ++k)
            std::fill(v.planes[k], v.planes[k] + v.rows * v.columns, static_cast<std::uint16_t>(i + 1));
    };
    // All strips have to be finished before the copy-back, which reads what the odd ones left in
    // scratch memory.
    f.LaufeStreifen(false, strip);
    f.CopyParallelisierungsBildRGB();
}

// Takes the first pixel of each row as the value of the row, which is enough because the strips
// fill whole rows with one number.
std::vector<int> Zeilenwerte(const Bild48& b, int ebene)
{
    std::vector<int> v;
    for (int r = 0; r < b.bild.rows; ++r)
        v.push_back(b.daten[ebene][static_cast<std::size_t>(r) * b.bild.columns]);
    return v;
}

// Gives for each row the strip number + 1 by core. With 1000 rows, 3 strips and d = 334, row 667
// gives 2 and row 668 gives 3.
std::vector<int> Kerne(int zeilen, int n, int d)
{
    std::vector<int> v;
    for (int r = 0; r < zeilen; ++r)
        v.push_back(std::min(r / d, n - 1) + 1);
    return v;
}

// One division to test: rows, strip count, border, and the mode, where 0 runs the strips in order
// on the calling thread and 1 in a parallel region.
struct Alternierend
{
    int zeilen, n, rand, modus;
};

// Also used as the test name, so the fields run together without blanks or signs that gtest would
// reject.
void PrintTo(const Alternierend& a, std::ostream* os)
{
    *os << a.zeilen << "Rows" << a.n << "StripsBorder" << a.rand << "Mode" << a.modus;
}

class AlternierendeTeilung : public ::testing::TestWithParam<Alternierend> {};

TEST_P(AlternierendeTeilung, CopyBackLeavesEveryRowToTheStripWhoseCoreHoldsIt)
{
    const Alternierend p = GetParam();
    StreifenFassade f;
    Bild48 ein(p.zeilen, 6, 9), zweit(p.zeilen, 6);
    f.referenzen.rgb16.aktuell = &ein.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    SetzeStreifen(f, p.modus, p.n);
    // The working count is set by hand because the test calls the division directly, without the
    // search for a fitting count.
    f.SetzeArbeitsStreifen(p.n);
    ASSERT_EQ(f.TeileStreifenRGB_RGB(p.rand), 0);
    // Odd strips read a private copy of their rows.
    EXPECT_EQ(f.StreifenPlaetze().rgb[1][1].planes[0][0], 9);
    // The right side is the address strip 1 would have if it read the image in place: first row of
    // its view times 6 columns.
    EXPECT_NE(f.StreifenPlaetze().rgb[1][1].planes[0], ein.bild.planes[0] + (sg::Ansicht(p.zeilen, p.n, p.rand, 1, true).erste * 6));
    SchreibeStreifennummern(f, p.modus);
    const int d = sg::Hoehe(p.zeilen, p.n);
    for (int k = 0; k < 3; ++k) {
        std::vector<int> erwartet = Kerne(p.zeilen, p.n, d);
        // With an even count the last strip is odd: the copy-back brings its core, the last d rows.
        for (int r = p.zeilen - d; p.n % 2 == 0 && r < p.zeilen; ++r)
            erwartet[r] = p.n;
        EXPECT_EQ(Zeilenwerte(zweit, k), erwartet);
    }
    EXPECT_EQ(f.Zeiten().back(), "CopyParallelisierungsBildRGB Ende");
}

// The cases cover odd and even counts, a last strip that overlaps strip 0 (194 rows) and the same
// eight strips in both modes.
INSTANTIATE_TEST_SUITE_P(Fassade, AlternierendeTeilung,
                         ::testing::Values(Alternierend{1000, 3, 32, 1}, Alternierend{1000, 4, 32, 1},
                                           Alternierend{1000, 5, 32, 0}, Alternierend{194, 3, 32, 1},
                                           Alternierend{400, 8, 0, 1}, Alternierend{400, 8, 0, 0}),
                         [](const auto& info) {
                             std::ostringstream s;
                             PrintTo(info.param, &s);
                             return s.str();
                         });

TEST_F(Streifen, ThreeStripsReplaceRows334To667FromTheScratchOutput)
{
    Bild48 ein(1000, 4), zweit(1000, 4);
    f.referenzen.rgb16.aktuell = &ein.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    SetzeStreifen(f, 1, 3);
    f.SetzeArbeitsStreifen(3);
    ASSERT_EQ(f.TeileStreifenRGB_RGB(32), 0);
    // The directly written views, rows 0 to 365 and 634 to 999, do not meet, so the last strip may
    // run together with the others.
    EXPECT_FALSE(f.streifen.letzterNachher);
    SchreibeStreifennummern(f, 1);
    const auto z = Zeilenwerte(zweit, 1);
    // Strip 1 also wrote row 333, since its view starts at 302, but that went to scratch and is
    // not copied.
    EXPECT_EQ(z[333], 1);
    EXPECT_EQ(z[334], 2);
    EXPECT_EQ(z[667], 2);
    EXPECT_EQ(z[668], 3);
}

TEST_F(Streifen, OverlappingLastStripRunsAfterTheOthers)
{
    Bild48 ein(194, 4), zweit(194, 4);
    f.referenzen.rgb16.aktuell = &ein.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    SetzeStreifen(f, 1, 3);
    f.SetzeArbeitsStreifen(3);
    ASSERT_EQ(f.TeileStreifenRGB_RGB(32), 0);
    // Strips 0 and 2 both write rows 96 and 97 of the target itself, so running them at the same
    // time would be a data race and leave the result to chance.
    EXPECT_TRUE(f.streifen.letzterNachher);
    std::vector<int> reihenfolge;
    // The strips may run on several threads, and push_back on a shared vector needs a lock.
    auto strip = [&](int i) {
#pragma omp critical(test_reihenfolge)
        reihenfolge.push_back(i);
    };
    f.LaufeStreifen(false, strip);
    ASSERT_EQ(reihenfolge.size(), 3u);
    // Strips 0 and 1 may finish in either order; just the place of the last one is fixed.
    EXPECT_EQ(reihenfolge.back(), 2);
}

TEST_F(Streifen, ModeZeroRunsTheStripsInOrderOnTheCallingThread)
{
    SetzeStreifen(f, 0, 8);
    f.SetzeArbeitsStreifen(8);
    // No division has run here that would set this flag, so the test sets it itself.
    f.streifen.letzterNachher = false;
    std::vector<int> reihenfolge;
    std::vector<std::thread::id> faeden;
    // No lock is needed in this strip function, because mode 0 stays on one thread, which the
    // thread ids below confirm.
    auto strip = [&](int i) {
        reihenfolge.push_back(i);
        faeden.push_back(std::this_thread::get_id());
    };
    f.LaufeStreifen(true, strip);
    EXPECT_EQ(reihenfolge, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(faeden, std::vector<std::thread::id>(8, std::this_thread::get_id()));
}

TEST_F(Streifen, PlainLayoutViewsAndRegionsCarryTheCorrectionPhase)
{
    Bild16 bayer(100, 10);
    f.referenzen.bm16.aktuell = &bayer.bild;
    // The two entries differ on purpose: the regions of this layout must carry the 3 from 4000,
    // not the 1 from 6000.
    f.SetzeWert(4000, 3, 3);
    f.SetzeWert(6000, 3, 1);
    f.SetzeArbeitsStreifen(4);
    ASSERT_EQ(f.TeileStreifenBM(0), 0);
    for (int i = 0; i < 4; ++i) {
        const I2Matrix& v = f.StreifenPlaetze().bayer[0][i];
        // The input views point into the image without a copy: 26 rows of 10 pixels per strip.
        EXPECT_EQ(v.pixels, bayer.bild.pixels + 26 * i * 10);
        EXPECT_EQ(v.rows, i < 3 ? 26 : 22);
        const CBereich_Offset& r = f.StreifenPlaetze().bereiche[i];
        EXPECT_EQ(r.offset, 3);
        // The last row is inclusive and counts from the start of the view, not of the image.
        EXPECT_EQ(r.lastRow, v.rows - 1);
        EXPECT_EQ(r.lastColumn, 9);
    }
}

TEST_F(Streifen, BayerCopyBackReplacesTheOddCoresOfTheSpareImage)
{
    Bild16 ein(100, 4, 5), zweit(100, 4);
    f.referenzen.bm16.aktuell = &ein.bild;
    f.referenzen.bm16.zweit = &zweit.bild;
    f.SetzeArbeitsStreifen(2);
    ASSERT_EQ(f.TeileStreifenBM_BM(8), 0);
    for (int i = 0; i < 2; ++i) {
        const I2Matrix& v = f.StreifenPlaetze().bayer[1][i];
        std::fill(v.pixels, v.pixels + v.rows * v.columns, static_cast<std::uint16_t>(i + 1));
        // The input still reads 5 after the output view was filled, so input and output of a strip
        // do not share memory.
        EXPECT_EQ(f.StreifenPlaetze().bayer[0][i].pixels[0], 5);
    }
    f.CopyParallelisierungsBildBM();
    // Strip 0 wrote its border rows 50 to 57 into the spare image too; the copy-back overwrites
    // them with the core of strip 1, so the change falls exactly between rows 49 and 50.
    EXPECT_EQ(zweit.daten[49 * 4], 1);
    EXPECT_EQ(zweit.daten[50 * 4], 2);
    EXPECT_EQ(zweit.daten[99 * 4 + 3], 2);
    const auto z = f.Zeiten();
    EXPECT_EQ(std::vector<std::string>(z.end() - 2, z.end()),
              (std::vector<std::string>{"CopyParallelisierungsBildBM Start", "CopyParallelisierungsBildBM Ende"}));
}

TEST_F(Streifen, ScratchImageThatCannotBeAllocatedFailsTheDivision)
{
    Bild16 ein(100, 4), zweit(100, 4);
    Bild48 rgb(100, 4);
    f.referenzen.bm16.aktuell = &ein.bild;
    f.referenzen.bm16.zweit = &zweit.bild;
    f.referenzen.rgb16.zweit = &rgb.bild;
    f.SetzeArbeitsStreifen(2);
    // The image has 100 x 4 = 400 pixels, so a limit of 399 refuses the scratch image and 400 just
    // admits it. The three-plane image passes with the same 400.
    f.SetzeKratzbildGrenze(399);
    EXPECT_EQ(f.TeileStreifenBM_BM(0), 6);
    EXPECT_EQ(f.TeileStreifenBM_RGB(0), 6);
    f.SetzeKratzbildGrenze(400);
    // A failed division leaves the facade usable: the same calls succeed once the limit is raised.
    EXPECT_EQ(f.TeileStreifenBM_BM(0), 0);
    EXPECT_EQ(f.TeileStreifenBM_RGB(0), 0);
}

TEST_F(Streifen, HighFrameTwoStripsDoubleTheViewsAndCopyBackTheLastThousandRows)
{
    Bild16 bayer(1000, 8);
    Bild48 zweit(2000, 16);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    f.SetzeArbeitsStreifen(2);
    ASSERT_EQ(f.TeileStreifenHighframe(21, 6), 0);
    for (int i = 0; i < 2; ++i) {
        // Each view is its core of 500 rows plus 6 border rows on the inner side; the output has
        // twice as many, 1012.
        EXPECT_EQ(f.StreifenPlaetze().bayer[0][i].rows, 506);
        const C3I2Matrizen& o = f.StreifenPlaetze().rgb[0][i];
        EXPECT_EQ(o.rows, 1012);
        for (int k = 0; k < 3; ++k)
            std::fill(o.planes[k], o.planes[k] + o.rows * o.columns, static_cast<std::uint16_t>(i + 1));
    }
    f.CopyParallelisierungsBildRGBHF(21);
    const auto z = Zeilenwerte(zweit, 2);
    // The output view of strip 1 starts at 2000 - 1012 = 988. Row 987 lies just before it, while
    // row 999 lies inside it and must still keep the value of strip 0.
    EXPECT_EQ(z[987], 1);
    EXPECT_EQ(z[999], 1);
    EXPECT_EQ(z[1000], 2);
    EXPECT_EQ(z[1999], 2);
}

TEST_F(Streifen, ScaledLayoutDividesTheOutputAndCarriesTheImagePhase)
{
    Bild16 bayer(400, 16);
    Bild48 zweit(200, 8);
    f.referenzen.bm16.aktuell = &bayer.bild;
    f.referenzen.rgb16.zweit = &zweit.bild;
    // Here the regions must carry the 1 from 6000, unlike the plain layout, which takes its phase
    // from 4000.
    f.SetzeWert(4000, 3, 2);
    f.SetzeWert(6000, 3, 1);
    f.SetzeArbeitsStreifen(2);
    ASSERT_EQ(f.TeileStreifenBM_RGBHalb(4), 0);
    // d = 100, g = 2: output strip 0 rows 0-101, input 0-203; last output 98-199, input 196-399.
    EXPECT_EQ(f.StreifenPlaetze().rgb[0][0].rows, 102);
    // The output is what gets divided; the input view follows with twice the rows, 2 x 102.
    EXPECT_EQ(f.StreifenPlaetze().bayer[0][0].rows, 204);
    EXPECT_EQ(f.StreifenPlaetze().bayer[0][1].pixels, bayer.bild.pixels + 196 * 16);
    EXPECT_EQ(f.StreifenPlaetze().bereiche[1].offset, 1);
    // The region counts output rows, 102 of them, not the 204 input rows.
    EXPECT_EQ(f.StreifenPlaetze().bereiche[1].lastRow, 101);
}

TEST_F(Streifen, EightBitCopyBackMovesTheOddBlocksInEitherMode)
{
    for (int modus : {0, 1}) {
        Bild16 bayer(100, 4);
        Bild24 aus(100, 4, 7);
        f.referenzen.bm16.eingabe = &bayer.bild;
        f.referenzen.rgb8.eingabe = &aus.bild;
        SetzeStreifen(f, modus, 4);
        f.SetzeArbeitsStreifen(4);
        ASSERT_EQ(f.TeileStreifenFast2(0), 0);
        C3I1Matrix& kratz = f.arbeitsbilder.ci1StreifenAusgabe;
        // The whole scratch image is set to 1, three bytes per pixel, so each 1 found in the
        // target shows a row that was copied.
        std::fill(kratz.pixels, kratz.pixels + 100 * 4 * 3, 1);
        f.CopyParallelisierungsBildRGBFast();
        // d = 26: strip 1 (rows 26-51) and the last 26 rows (74-99).
        for (int r : {0, 25, 52, 73})
            EXPECT_EQ(aus.daten[r * 12], 7) << r;
        // Rows 74 to 77 lie in the core of strip 2 but are copied all the same, because the last
        // block is a full 26 rows counted from the end. The last byte of a row shows that its full
        // width is copied.
        for (int r : {26, 51, 74, 99})
            EXPECT_EQ(aus.daten[r * 12 + 11], 1) << r;
        EXPECT_EQ(f.Zeiten().back(), "CopyParallelisierungsBildRGBFast End");
    }
}

TEST_F(Streifen, TotalTimeOfASingleEntryIsZero)
{
    f.HoleTimeTable()->Clear();
    f.HoleTimeTable()->AddEntry(0, "eins");
    // One entry has no second one to measure an interval against.
    EXPECT_EQ(f.HoleGesamtzeit(), 0);
}

}  // namespace
