// Input checks, their call-log entries and the conversion geometry.
#include "aufzeichnendestufen.h"

#include "core/cbereich_offset.h"

#include <gtest/gtest.h>

namespace developmentfacade_pruefungen {

// The recorder a is declared before f because f is given its address: members are built in this
// order and destroyed in reverse, so a exists as long as f does.
class Pruefungen : public ::testing::Test
{
protected:
    Aufzeichnung a;
    StufenFassade f{&a};
    // The five ints of the last call-log entry before the time.
    std::vector<int> LetzterEintrag()
    {
        // An entry takes six ints. The range starts six before the end and leaves out the last
        // one, the time; at least one entry must have been logged.
        const auto log = Aufrufprotokoll(f);
        return {log.end() - 6, log.end() - 1};
    }
};

TEST_F(Pruefungen, ConversionSize)
{
    struct Fall
    {
        const char* name;
        int funktion;  // -1: neither conversion list in use
        int ein[2];
        int aus[2];
        int ergebnis;
    };
    // Answer 0 means the output size fits, 3 that it does not. Function 16 wants both dimensions
    // halved, 20 the same rows, 21 doubled rows; for 20 and 21 the listed column counts pass
    // although they have no relation to the input.
    const Fall faelle[] = {
        {"interpolation equal", 0, {1000, 1500}, {1000, 1500}, 0},
        {"interpolation different", 0, {1000, 1500}, {1000, 1502}, 3},
        {"sampling halves", 16, {1000, 1500}, {500, 750}, 0},
        {"sampling wrong columns", 16, {1000, 1500}, {500, 752}, 3},
        {"high frame ignores columns", 20, {1000, 1600}, {1000, 17}, 3},  // 17 is odd
        {"high frame ignores even columns", 20, {1000, 1600}, {1000, 18}, 0},
        {"double high frame", 21, {1000, 1600}, {2000, 18}, 0},
        {"odd input", 0, {1001, 1500}, {1001, 1500}, 3},
        {"no list equal", -1, {10, 20}, {10, 20}, 0},
        {"no list different", -1, {10, 20}, {10, 22}, 3},
    };
    for (const Fall& fall : faelle) {
        // The facade is shared by all rows, and index 7 stays at -1 once set. The rows without a
        // list therefore stand last.
        if (fall.funktion < 0) {
            AendereBlock(f, 5000, {{2, -1}, {7, -1}});
        } else {
            AendereBlock(f, 5000, {{2, 0}});
            SetzePipeline(f, 3000, {{fall.funktion, 0, 0, 0}});
        }
        EXPECT_EQ(f.PruefeUmwandlungsGroesse(fall.ein, fall.aus), fall.ergebnis) << fall.name;
        // The check is logged as 41 with its answer as the fifth int, for a misfit as well as for
        // a fit.
        EXPECT_EQ(LetzterEintrag(), (std::vector<int>{41, 0, 0, 0, fall.ergebnis})) << fall.name;
    }
}

TEST_F(Pruefungen, SkippedSingleStagePasses)
{
    // The last int of the stage marks it as skipped, so even 100 x 100 to 2 x 2 passes. Once a
    // second stage that is not skipped follows, the same sizes are refused.
    SetzePipeline(f, 3000, {{16, 0, 0, 1}});
    const int ein[2] = {100, 100}, aus[2] = {2, 2};
    EXPECT_EQ(f.PruefeUmwandlungsGroesse(ein, aus), 0);
    SetzePipeline(f, 3000, {{16, 0, 0, 1}, {0, 0, 0, 0}});
    EXPECT_EQ(f.PruefeUmwandlungsGroesse(ein, aus), 3);
}

TEST_F(Pruefungen, FunctionOutputSize)
{
    struct Fall
    {
        int n, extra;
        int ein[2];
        int aus[2];
    };
    // Sampling results are rounded down to even: for function 16, 1002 and 1506 halve to 501 and
    // 753 and give 500 and 752; for 27, a quarter of 1500 is 375 and gives 374. Function 91
    // doubles the rows and divides the columns by 3. Function 0 hands even odd sizes through
    // unchanged.
    for (const Fall& fall : {Fall{20, 3, {1000, 1600}, {999, 399}}, Fall{21, 0, {1000, 1600}, {2000, 800}},
                             Fall{24, 2, {1000, 1600}, {1998, 1600}}, Fall{23, 1, {10, 9}, {10, 4}},
                             Fall{16, 0, {1002, 1506}, {500, 752}}, Fall{27, 0, {1000, 1500}, {250, 374}},
                             Fall{91, 0, {600, 1200}, {1200, 400}}, Fall{0, 5, {7, 9}, {7, 9}}}) {
        int aus[2] = {};
        f.HoleFunktionsAusgabeGroesse(fall.n, 0, fall.ein, aus, fall.extra);
        EXPECT_EQ(aus[0], fall.aus[0]) << fall.n;
        EXPECT_EQ(aus[1], fall.aus[1]) << fall.n;
    }
}

TEST_F(Pruefungen, HighFrameRegion)
{
    struct Fall
    {
        int n, a;
        int ein[2];
        int aus[2];
        int zeilen[2];
        int spalten[2];
    };
    // Works back from the output size to the input region, with both ends included. Function 21:
    // 1800 output rows need 900 input rows, 0 to 899, and 700 columns need 1400, 0 to 1399.
    // Function 91: 300 columns need 900, 0 to 899. For function 20 the requested output is larger
    // than the input can give, and the region ends inside the input.
    for (const Fall& fall : {Fall{21, 0, {1000, 1600}, {1800, 700}, {0, 899}, {0, 1399}},
                             Fall{91, 0, {600, 1200}, {1000, 300}, {0, 499}, {0, 899}},
                             Fall{20, 3, {1000, 1600}, {2000, 2000}, {1, 998}, {1, 1592}},
                             Fall{0, 3, {10, 20}, {10, 20}, {1, 9}, {1, 19}}}) {
        CBereich_Offset r;
        f.BerechneHighframeBereich(fall.n, fall.a, &r, fall.ein, fall.aus);
        EXPECT_EQ(r.firstRow, fall.zeilen[0]) << fall.n;
        EXPECT_EQ(r.lastRow, fall.zeilen[1]) << fall.n;
        EXPECT_EQ(r.firstColumn, fall.spalten[0]) << fall.n;
        EXPECT_EQ(r.lastColumn, fall.spalten[1]) << fall.n;
        EXPECT_EQ(r.offset, fall.a) << fall.n;
    }
}

TEST_F(Pruefungen, ConversionKind)
{
    struct Fall
    {
        int b3000, b12000, b13000, art, ergebnis;
    };
    // The first three numbers select a set of blocks 3000, 12000 and 13000, with -1 for none. A
    // single selected block gives kind 0, 1 or 2 in that order; none at all, or 3000 together with
    // 13000, gives answer 2.
    for (const Fall& fall : {Fall{0, -1, 0, -1, 2}, Fall{-1, 0, -1, 1, 0}, Fall{0, -1, -1, 0, 0},
                             Fall{-1, -1, 3, 2, 0}, Fall{-1, -1, -1, -1, 2}}) {
        AendereBlock(f, 5000, {{2, fall.b3000}, {6, fall.b12000}, {7, fall.b13000}});
        // Preset to -7 to show that the kind is written on failure too, as -1.
        int art = -7;
        EXPECT_EQ(f.HoleUmwandlungsArt(&art), fall.ergebnis);
        EXPECT_EQ(art, fall.art);
    }
}

TEST_F(Pruefungen, ParameterRanges)
{
    struct Fall
    {
        const char* name;
        int block, index, wert, pruefung, ergebnis;
    };
    // Check 68 looks at block 4000 and check 67 at block 6000. The reduction kinds 11 and 12 mark
    // the upper limit from both sides.
    const Fall faelle[] = {
        {"sRGB flag 2", 4000, 1, 2, 68, 2},  {"shading type 4", 4000, 7, 4, 68, 2},
        {"order flag 1", 4000, 13, 1, 68, 0}, {"black above maximum", 4000, 0, 20000, 68, 2},
        {"phase 4", 6000, 3, 4, 67, 2},       {"reduction kind 12", 6000, 8, 12, 67, 2},
        {"shading -1", 6000, 5, -1, 67, 2},   {"reduction kind 11", 6000, 8, 11, 67, 0},
    };
    for (const Fall& fall : faelle) {
        // A new facade per row, since a bad value left in a block would make the following rows
        // fail as well.
        StufenFassade g(&a);
        AendereBlock(g, fall.block, {{fall.index, fall.wert}});
        const int r = fall.pruefung == 68 ? g.PruefeBildKorrekturPrm() : g.PruefeBildInOutPrm();
        EXPECT_EQ(r, fall.ergebnis) << fall.name;
        const auto log = Aufrufprotokoll(g);
        // Element 0 is the number of entries, so the first entry starts at 1; its time at element
        // 6 is left out.
        EXPECT_EQ(std::vector<int>(log.begin() + 1, log.begin() + 6),
                  (std::vector<int>{fall.pruefung, 0, 0, 0, fall.ergebnis}))
            << fall.name;
    }
}

TEST_F(Pruefungen, ParameterCheckRunsAllFour)
{
    AendereBlock(f, 4000, {{1, 2}});
    AendereBlock(f, 6000, {{3, 7}});
    EXPECT_EQ(f.PruefeParameter(), 4);
    const auto log = Aufrufprotokoll(f);
    ASSERT_EQ(log[0], 4);
    // The entries start at 1, 7, 13 and 19 and must be checks 65 to 68 in order. Check 68 appears
    // although 67 has already found the bad phase, so a failure does not end the sequence.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(log[1 + 6 * i], 65 + i);
}

TEST_F(Pruefungen, ReductionToTheFunctionsInput)
{
    std::vector<std::uint16_t> pixel(8 * 12);
    // Each sample equals its own index, so a value in the output tells which input position it
    // came from.
    for (std::size_t i = 0; i < pixel.size(); ++i)
        pixel[i] = static_cast<std::uint16_t>(i);
    I2Matrix ein{8, 12, pixel.data()};
    I2Matrix aus;
    ASSERT_EQ(f.ReduziereNachFunktion(16, 0, &ein, &aus), 0);
    ASSERT_EQ(aus.rows, 4);
    ASSERT_EQ(aus.columns, 6);
    // Every second row and column is taken: output 1 is input column 2, and output 6, the start of
    // the second row, is input row 2, 2 * 12 = 24.
    EXPECT_EQ(aus.pixels[1], 2);
    EXPECT_EQ(aus.pixels[6], 24);
    // Function 5 needs no reduction and gets the full 8 x 12 image. The same aus is passed in
    // again, still holding the smaller result.
    ASSERT_EQ(f.ReduziereNachFunktion(5, 0, &ein, &aus), 0);
    EXPECT_EQ(aus.rows, 8);
    EXPECT_TRUE(std::equal(pixel.begin(), pixel.end(), aus.pixels));
    // The caller owns the output samples and releases them with free; the input belongs to the
    // vector.
    std::free(aus.pixels);
}

}  // namespace
