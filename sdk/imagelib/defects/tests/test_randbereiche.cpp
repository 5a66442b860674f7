// Border regions: work and target geometry, phases, the mirrored work image and the copy back.
#include "defects/randbereiche000.h"
#include "defects/randbereiche001.h"
#include "defects/randbereiche002.h"
#include "defects/randbereiche003.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace defects_randbereiche
{

// Tests how border strips are cut out for a separate pass: which work region is read, which target
// is written, how pixels outside the frame are filled and how the result returns. The usual order
// is to set the border width, ask for one side's work and target regions, fill a work image with
// RandCopy, process it and put the target part back with KernbereichCopy. In the plain class the
// margin around a target is 2 * (width + 1), so width 20 gives 42 and width 5 gives 12. The step
// classes scale regions between source and output. The helpers take rows first, while the region
// setters take columns first.
CBereich_Offset Region(int y0, int x0, int y1, int x1, int phase = 0)
{
    CBereich_Offset b;
    b.SetMitOffset(x0, y0, x1, y1, phase);
    return b;
}

void ErwarteBereich(const CBereich& b, int y0, int x0, int y1, int x1)
{
    EXPECT_EQ(b.firstRow, y0);
    EXPECT_EQ(b.firstColumn, x0);
    EXPECT_EQ(b.lastRow, y1);
    EXPECT_EQ(b.lastColumn, x1);
}

// A fixed seed gives the same picture on each run; values stay below 16384.
TestBild Zufallsbild(int rows, int columns, unsigned seed)
{
    TestBild b(rows, columns);
    std::mt19937 gen(seed);
    b.Fuelle([&](int, int) { return static_cast<int>(gen() % 16384); });
    return b;
}

// Mirror about the edge pixel without repeating it.
int Spiegel(int v, int n) { return v < 0 ? -v : (v > n - 1 ? 2 * (n - 1) - v : v); }

struct CopyFall
{
    const char* name;
    // Inclusive corners of the region; negative values or values past 29 and 39 reach outside the
    // 30 x 40 image.
    int y0, x0, y1, x1;
};

class RandCopyTest : public ::testing::TestWithParam<CopyFall>
{
};

TEST_P(RandCopyTest, MirrorsOutsideWithoutRepeatingTheEdge)
{
    const CopyFall f = GetParam();
    const TestBild s = Zufallsbild(30, 40, 7);
    const CBereich_Offset r = Region(f.y0, f.x0, f.y1, f.x1);
    TestBild t(f.y1 - f.y0 + 1, f.x1 - f.x0 + 1);
    RandBereiche000 rb(30, 40, Region(0, 0, 29, 39));
    ASSERT_EQ(rb.RandCopy(r, s, t), 0);
    // With 30 rows, row -9 reads row 9 and row 38 reads 2 * 29 - 38 = 20. The corner case goes as
    // far left as 40 columns permit: column -39 reads column 39.
    for (int y = 0; y < t->rows; ++y)
        for (int x = 0; x < t->columns; ++x)
            ASSERT_EQ(t(y, x), s(Spiegel(f.y0 + y, 30), Spiegel(f.x0 + x, 40))) << y << "," << x;
}

INSTANTIATE_TEST_SUITE_P(RandBereiche, RandCopyTest,
                         ::testing::Values(CopyFall{"Innen", 3, 4, 20, 30}, CopyFall{"LinksOben", -9, -11, 12, 15},
                                           CopyFall{"RechtsUnten", 15, 20, 38, 50},
                                           CopyFall{"Rundum", -10, -12, 39, 51}, CopyFall{"Ecke", -5, -39, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandBereiche, MirrorStartsWithoutRepeatingTheFirstColumn)
{
    TestBild s(3, 5);
    s.Fuelle([](int, int c) { return 10 * (c + 1); });
    TestBild t(3, 5);
    RandBereiche000 rb(3, 5, Region(0, 0, 2, 4));
    // Columns -2 to 2 are requested, so the zero column with value 10 appears once in the middle.
    ASSERT_EQ(rb.RandCopy(Region(0, -2, 2, 2), s, t), 0);
    const int erwartet[5] = {30, 20, 10, 20, 30};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(t(y, x), erwartet[x]);
}

TEST(RandBereiche, RefusedCopiesWriteNothing)
{
    const TestBild s = Zufallsbild(100, 10, 3);
    RandBereiche000 rb(100, 10, Region(0, 0, 99, 9));
    // Each overhang is one the mirror cannot serve: column -10 would need column 10 of 0 to 9, and
    // row 199 would need row -1. For rows the source must also lie inside the region: row 104
    // would need row 94, but the region starts at 95.
    const CBereich_Offset faelle[] = {
        Region(0, -10, 5, 5),     // left overhang equal to the columns
        Region(0, 0, 5, 19),      // right overhang equal to the columns
        Region(90, 0, 199, 5),    // bottom overhang equal to the rows
        Region(-30, 0, 19, 5),    // top overhang beyond the inside rows
        Region(95, 0, 104, 5),    // bottom overhang beyond the inside rows
        Region(0, 12, 5, 15),     // beside the image
        Region(0, 0, 5, 5),       // work image too small below
    };
    for (const CBereich_Offset& r : faelle)
    {
        TestBild t(r.lastRow - r.firstRow + 1, r.lastColumn - r.firstColumn + 1, 77);
        TestBild klein(3, 3, 77);
        // The condition fits only the last region, which needs 6 x 6 pixels and gets 3 x 3.
        TestBild& ziel = r.lastRow == 5 && r.firstColumn == 0 && r.lastColumn == 5 ? klein : t;
        EXPECT_EQ(rb.RandCopy(r, s, ziel), 1) << r.firstRow << "," << r.firstColumn;
        for (std::uint16_t v : ziel.Werte())
            ASSERT_EQ(v, 77);
    }
}

TEST(RandBereiche, WidthPhaseAndTheFourWorkRegions)
{
    const int R = 100, C = 80;
    RandBereiche000 rb(R, C, Region(0, 0, R - 1, C - 1));
    // Widths below 2 are raised to 2.
    rb.SetzeRandbreite(0);
    EXPECT_EQ(rb.borderWidth, 2);
    rb.SetzeRandbreite(1);
    EXPECT_EQ(rb.borderWidth, 2);
    rb.SetzeRandbreite(20);

    CBereich_Offset p = Region(-42, -41, 0, 0);
    // An odd first column adds 1 and an odd first row adds 2. This has to hold for negative
    // starts, where the % operator gives -1 for odd numbers.
    rb.SetzeBayerPhase(p);
    EXPECT_EQ(p.offset, 1);
    p = Region(-41, -42, 0, 0);
    rb.SetzeBayerPhase(p);
    EXPECT_EQ(p.offset, 2);

    CBereich_Offset w;
    CBereich t;
    EXPECT_EQ(rb.RandbereichLinks(w, t), 1);
    // Target columns 0 to 19 widened by 42 on each side give -42 to 61, and the 100 rows give -42
    // to 141. Both start even, so the phase stays 0.
    ErwarteBereich(w, -42, -42, R + 41, 61);
    ErwarteBereich(t, 0, 0, R - 1, 19);
    EXPECT_EQ(w.offset, 0);
    rb.RandbereichRechts(w, t);
    ErwarteBereich(w, -42, C - 62, R + 41, C + 41);
    ErwarteBereich(t, 0, C - 20, R - 1, C - 1);
    rb.RandbereichOben(w, t);
    ErwarteBereich(w, -42, -42, 61, C + 41);
    ErwarteBereich(t, 0, 0, 19, C - 1);
    rb.RandbereichUnten(w, t);
    ErwarteBereich(w, R - 62, -42, R + 41, C + 41);
    ErwarteBereich(t, R - 20, 0, R - 1, C - 1);
    // The core is what the four strips leave over, 20 pixels in from each edge.
    EXPECT_EQ(rb.Kernbereich(t), 0);
    ErwarteBereich(t, 20, 20, R - 21, C - 21);
}

// Border passes of an identity run put the source back exactly; a target beyond the output or
// the work result is copied in its inside part and reports 1.
TEST(RandBereiche, BorderPassesRebuildTheImage)
{
    const int R = 50, C = 60;
    const TestBild s = Zufallsbild(R, C, 11);
    RandBereiche000 rb(R, C, Region(0, 0, R - 1, C - 1));
    rb.SetzeRandbreite(5);
    TestBild aus(R, C);
    CBereich_Offset w;
    CBereich t;
    using Op = int (RandBereiche000::*)(CBereich_Offset&, CBereich&);
    for (Op op : {&RandBereiche000::RandbereichLinks, &RandBereiche000::RandbereichRechts,
                  &RandBereiche000::RandbereichOben, &RandBereiche000::RandbereichUnten})
    {
        (rb.*op)(w, t);
        TestBild arbeit(w.lastRow - w.firstRow + 1, w.lastColumn - w.firstColumn + 1);
        ASSERT_EQ(rb.RandCopy(w, s, arbeit), 0);
        EXPECT_EQ(rb.KernbereichCopy(t, arbeit, aus), 0);
    }
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x)
        {
            // The passes fill only the strips, so the core of the output is not compared.
            const bool rand = y < 5 || y >= R - 5 || x < 5 || x >= C - 5;
            ASSERT_TRUE(!rand || aus(y, x) == s(y, x)) << y << "," << x;
        }

    TestBild arbeit(30, 30);
    // Each value encodes its own position, so an expected number tells which work pixel was
    // copied.
    arbeit.Fuelle([](int y, int x) { return y * 100 + x; });
    TestBild klein(20, 20, 9);
    CBereich ueber;
    ueber.Set(-2, 15, 10, 24);  // rows 15..24 of a 20-row output, from column -2
    EXPECT_EQ(rb.KernbereichCopy(ueber, arbeit, klein), 1);
    // Target corner (15, -2) matches work pixel (12, 12) behind the margin. Output column 0 is two
    // further right and reads (12, 14), which is 1214.
    EXPECT_EQ(klein(15, 0), (12 + 0) * 100 + 12 + 2);
    EXPECT_EQ(klein(19, 10), (12 + 4) * 100 + 12 + 12);
    EXPECT_EQ(klein(14, 0), 9);
    EXPECT_EQ(klein(15, 11), 9);
    CBereich zuGross;
    zuGross.Set(0, 0, 19, 19);  // the result holds only 30 - 12 rows behind its margin
    TestBild frisch(20, 20, 9);
    EXPECT_EQ(rb.KernbereichCopy(zuGross, arbeit, frisch), 1);
    // Behind the margin of 12 the work image has 18 rows and columns, so 0 to 17 are filled and
    // row 18 keeps its 9.
    EXPECT_EQ(frisch(17, 17), 29 * 100 + 29);
    EXPECT_EQ(frisch(18, 0), 9);

    C3I1Matrix rgbA, rgbO;
    ASSERT_EQ(rgbA.Create(30, 30, 0), 0);
    ASSERT_EQ(rgbO.Create(20, 20, 0), 0);
    for (int i = 0; i < 30 * 30 * 3; ++i)
        rgbA.pixels[i] = static_cast<std::uint8_t>(i);
    CBereich innen;
    innen.Set(0, 0, 9, 9);
    EXPECT_EQ(rb.KernbereichCopyRGB(innen, rgbA, rgbO), 0);
    // Output pixel (3, 4) reads work pixel (15, 16), three bytes per pixel: byte 1400, stored as
    // 120 after the wrap at 256.
    EXPECT_EQ(rgbO.pixels[(3 * 20 + 4) * 3 + 2], static_cast<std::uint8_t>(((12 + 3) * 30 + 12 + 4) * 3 + 2));
    rgbA.Freigabe();
    rgbO.Freigabe();
}

TEST(RandBereiche, StepClassesAlignAndReportTheirOutputSizes)
{
    // Phase 0 wants even first columns: column 3 moves to 4, width 10 rounds up to 12 by c = 4.
    RandBereiche001 a(100, 200, Region(5, 3, 24, 12, 0), 2, 4);
    ErwarteBereich(a.region, 5, 4, 24, 15);
    EXPECT_EQ(a.height, 20);
    EXPECT_EQ(a.width, 12);
    // Columns beyond the image move back by whole steps, keeping their parity.
    RandBereiche001 b(100, 20, Region(0, 10, 9, 21, 0), 1, 4);
    // Columns 10 to 21 do not fit into 20, so the end moves back by one step of 4 to 17.
    EXPECT_EQ(b.region.lastColumn, 17);
    CBereich_Offset w;
    CBereich t;
    a.SetzeRandbreite(3);  // m = 8
    a.RandbereichRechts(w, t);
    // The margin of 8 counts in steps: 16 rows at step 2 and 32 columns at step 4. The strip of 3
    // output columns covers 12 source columns, here the full width, from 4 to 15.
    ErwarteBereich(w, 5 - 16, 15 - 12 - 32 + 1, 24 + 16, 15 + 32);
    ErwarteBereich(t, 0, 12 / 4 - 3, 19, 12 / 4 - 1);

    // Steps below 1 count as 1 (no endless step loop, no division by 0).
    RandBereiche001 null(100, 20, Region(0, -3, 9, 25, 0), 0, 0);
    EXPECT_EQ(null.columnStep, 1);
    ErwarteBereich(null.region, 0, 0, 9, 19);

    RandBereiche002 c(100, 200, Region(4, 2, 13, 17, 0), 1, 2, 2, 1);
    // Output size is source size times factor divided by step: 10 rows double to 20, 16 columns
    // halve to 8.
    EXPECT_EQ(c.height, 10 * 2);
    EXPECT_EQ(c.width, 16 / 2);
    RandBereiche003 d(100, 200, Region(4, 2, 12, 17, 0), 2, 2, 3, 1);
    EXPECT_EQ(d.rowBorderWidth, 3);
    // Nine rows are rounded up to 10 to fit the row step of 2, which moves the last row from 12 to
    // 13.
    EXPECT_EQ(d.region.lastRow, 13);
    EXPECT_EQ(d.height, 10 * 3 / 2);
    EXPECT_EQ(d.width, 16 * 1 / 2);
    // Column width comes first, row width second; the 1 is raised to the minimum of 2.
    d.SetzeRandbreiten(4, 1);
    EXPECT_EQ(d.borderWidth, 4);
    EXPECT_EQ(d.rowBorderWidth, 2);
    d.RandbereichOben(w, t);  // m_r = 6, m_c = 10
    // Two border steps cover 4 source rows, widened by 6 * 2 = 12 above and below, which gives
    // rows -8 to 19.
    ErwarteBereich(w, 4 - 12, 2 - 20, 4 + 4 + 12 - 1, 17 + 20);
    // The same two steps make 2 * 3 = 6 output rows, 0 to 5.
    ErwarteBereich(t, 0, 0, 3 * 2 - 1, 7);
}

}  // namespace
