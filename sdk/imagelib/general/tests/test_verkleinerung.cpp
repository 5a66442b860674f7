// Mosaic reductions, binning and subsampling.
#include "general/binning.h"
#include "general/mosaikverkleinerung.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace general_verkleinerung
{

using Reduktion = std::function<int(const I2Matrix&, I2Matrix&)>;


TEST(Mosaikverkleinerung, ConstantMosaicsStayConstant)
{
    struct Fall
    {
        std::string name;
        int faktor;
        Reduktion reduziere;
    };
    const Fall faelle[] = {
        {"2zu1", 2, [](const I2Matrix& e, I2Matrix& a) { return e.BayerVerkleinerung2zu1(a); }},
        {"2zu1Phase", 2, [](const I2Matrix& e, I2Matrix& a) { return BayerVerkleinerung2zu1Phase(0, e, a); }},
        {"2zu1Zwoelftel", 2, [](const I2Matrix& e, I2Matrix& a) { return BayerVerkleinerung2zu1Zwoelftel(0, e, a); }},
        {"2zu1Mittel", 2, [](const I2Matrix& e, I2Matrix& a) { return BayerVerkleinerung2zu1Mittel(0, 0, 0, e, a); }},
        {"3zu1", 3, [](const I2Matrix& e, I2Matrix& a) { return BayerBinning3zu1(0, e, a); }},
        {"Mittel3", 3, [](const I2Matrix& e, I2Matrix& a) { return BayerBinningMittel(3, 0, 0, e, a); }},
    };
    for (const Fall& fall : faelle)
    {
        // A flat input stays flat if the weights add up to the divisor. With sixteenths the sum is
        // 16 * 12345 = 197520, which does not fit 16 bits, so a kernel adding in too narrow a type
        // fails here. The size scales with the factor, so the cases share one output size.
        TestBild ein(12 * fall.faktor, 16 * fall.faktor, 12345);
        TestBild aus(12, 16, 0);
        ASSERT_EQ(fall.reduziere(ein, aus), 0) << fall.name;
        EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(12 * 16, 12345)) << fall.name;
    }
}

TEST(Mosaikverkleinerung, WeighsTheSameColourSamplesOfABlock)
{
    TestBild ein(4, 4);
    // Multiples of 16 make the weighted sums divide evenly, so rounding cannot hide a wrong
    // weight. Cell (0, 0) gives (8 * 0 + 3 * 32 + 3 * 128 + 2 * 160) >> 4 = 50.
    ein.Fuelle([](int r, int c) { return 16 * (r * 4 + c); });
    TestBild aus(2, 2);
    ASSERT_EQ(ein.bild.BayerVerkleinerung2zu1(aus), 0);
    auto s = [&](int r, int c) { return static_cast<int>(ein(r, c)); };
    // The block's corner sample nearest to the output cell weighs 8, its two same-colour
    // neighbours 3 each and the diagonal one 2. The other three cells mirror this, so cell (0, 1)
    // is led by (0, 3).
    EXPECT_EQ(aus(0, 0), (8 * s(0, 0) + 3 * s(0, 2) + 3 * s(2, 0) + 2 * s(2, 2)) >> 4);
    EXPECT_EQ(aus(0, 1), (8 * s(0, 3) + 3 * s(0, 1) + 3 * s(2, 3) + 2 * s(2, 1)) >> 4);
    EXPECT_EQ(aus(1, 0), (8 * s(3, 0) + 3 * s(3, 2) + 3 * s(1, 0) + 2 * s(1, 2)) >> 4);
    EXPECT_EQ(aus(1, 1), (8 * s(3, 3) + 3 * s(3, 1) + 3 * s(1, 3) + 2 * s(1, 1)) >> 4);
    ASSERT_EQ(BayerVerkleinerung2zu1Zwoelftel(0, TestBild(8, 8, 0), aus), 0);
    TestBild gross(8, 8, 0);
    // Multiples of 12 for the same reason. These weights are not symmetric: the neighbour in the
    // row counts 2, the one in the column 3, so swapped axes show up. Cell (0, 0) gives (2 * 24 +
    // 3 * 192 + 216) / 12 = 70.
    gross.Fuelle([](int r, int c) { return 12 * (r * 8 + c); });
    ASSERT_EQ(BayerVerkleinerung2zu1Zwoelftel(0, gross, aus), 0);
    auto g = [&](int r, int c) { return static_cast<int>(gross(r, c)); };
    EXPECT_EQ(aus(0, 0), (6 * g(0, 0) + 2 * g(0, 2) + 3 * g(2, 0) + g(2, 2)) / 12);
    EXPECT_EQ(aus(1, 1), (6 * g(3, 3) + 2 * g(3, 1) + 3 * g(1, 3) + g(1, 1)) / 12);
}

TEST(Mosaikverkleinerung, PhaseShiftsTheStartAndSkipsBlocksBeyondTheInput)
{
    TestBild ein(8, 8);
    // The value names the position in the 2 x 2 cell: 1, 1001, 2001 and 3001, so a mean over one
    // colour returns exactly that number.
    ein.Fuelle([](int r, int c) { return 1000 * ((r % 2) * 2 + (c % 2)) + 1; });
    TestBild aus(4, 4, 7);
    // Phase 3 starts at row 1, column 1: the cell's top-left colour is phase 3's.
    ASSERT_EQ(BayerVerkleinerung2zu1Phase(3, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), 3001);
    // One row and column further on, the samples lie on even coordinates, whose value is 1.
    EXPECT_EQ(aus(1, 1), 1);
    // The second block would read row 8: skipped, its cells keep their values.
    EXPECT_EQ(aus(2, 2), 7);
    // Too little left after cutting: -2.
    TestBild klein(4, 4, 1);
    EXPECT_EQ(BayerVerkleinerung2zu1Phase(0, klein, aus), -2);
}

TEST(Mosaikverkleinerung, PairMeansFollowTheCombinedParity)
{
    TestBild ein(4, 4);
    ein.Fuelle([](int r, int c) { return 10 * (r * 4 + c); });
    auto s = [&](int r, int c) { return static_cast<int>(ein(r, c)); };
    TestBild aus(2, 2);
    // With 0 as first argument the cells (0, 0) and (1, 1) copy one sample, and the other two
    // average a pair two pixels apart: cell (0, 1) gives (10 + 30) >> 1 = 20.
    ASSERT_EQ(BayerVerkleinerung2zu1Mittel(0, 0, 0, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), s(0, 0));
    EXPECT_EQ(aus(0, 1), (s(0, 1) + s(0, 3)) >> 1);
    EXPECT_EQ(aus(1, 0), (s(1, 0) + s(3, 0)) >> 1);
    EXPECT_EQ(aus(1, 1), s(2, 2));
    // With 1 the roles swap: now (0, 0) and (1, 1) are the averaged cells, for instance (70 + 150)
    // >> 1 = 110 for (1, 1), and the other two are copies.
    ASSERT_EQ(BayerVerkleinerung2zu1Mittel(1, 0, 0, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), (s(0, 0) + s(0, 2)) >> 1);
    EXPECT_EQ(aus(0, 1), s(0, 3));
    EXPECT_EQ(aus(1, 0), s(2, 1));
    EXPECT_EQ(aus(1, 1), (s(1, 3) + s(3, 3)) >> 1);
}

TEST(Mosaikverkleinerung, OffsetFormsSubtractTwiceTheOffsetFromFourTimesTheMean)
{
    TestBild ein(16, 16, 1000);
    TestBild aus(8, 8);
    int offset = 100;
    ASSERT_EQ(BayerVerkleinerung2zu1Offset(16383, &offset, ein, aus), 0);
    // This form writes the doubled offset back through the pointer; the pixels are 4 * 1000 - 2 *
    // 100 = 3800.
    EXPECT_EQ(offset, 200);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(64, 3800));
    // The offset must be set again, because the call above left 200 in it, which would give 3600
    // instead of 3800.
    offset = 100;
    ASSERT_EQ(BayerVerkleinerung2zu1OffsetEinfach(16383, &offset, ein, aus), 0);
    EXPECT_EQ(offset, 100);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(64, 3800));
    // Clipped to the maximum; at or below 2b gives 0.
    ASSERT_EQ(BayerVerkleinerung2zu1OffsetEinfach(3000, &offset, ein, aus), 0);
    EXPECT_EQ(aus(3, 3), 3000);
    // Twice 2000 equals four times the mean of 1000, so this is the exact boundary at which the
    // result becomes 0.
    offset = 2000;
    ASSERT_EQ(BayerVerkleinerung2zu1OffsetEinfach(16383, &offset, ein, aus), 0);
    EXPECT_EQ(aus(3, 3), 0);
}

TEST(Mosaikverkleinerung, BinningThreeToOneRepeatsTheLastCellIntoTheRest)
{
    TestBild ein(24, 24);
    // The hundreds give the colour, the tens the block row and the ones the block column. A mean
    // over one colour of a 6 x 6 block keeps its value, so the output tells which block it came
    // from.
    ein.Fuelle([](int r, int c) { return 100 * ((r % 2) * 2 + (c % 2)) + r / 6 * 10 + c / 6; });
    TestBild aus(8, 8, 0);  // room for 4 x 4 cells, but the margin leaves fewer
    ASSERT_EQ(BayerBinning3zu1(0, ein, aus), 0);
    // Extent: 24 - 8 = 16 rows and columns, so blocks at 0, 6 and 12 (the last one starts
    // within the extent): three cells a row, then repetition.
    EXPECT_EQ(aus(0, 0), 0);
    EXPECT_EQ(aus(0, 1), 100);
    EXPECT_EQ(aus(0, 4), 2);
    // Repetition goes by whole cells of two columns, so column 6 copies column 4 and column 7
    // copies column 5; copying the last column alone would mix the colours.
    EXPECT_EQ(aus(0, 6), aus(0, 4));
    EXPECT_EQ(aus(0, 7), aus(0, 5));
    EXPECT_EQ(aus(6, 0), aus(4, 0));
    EXPECT_EQ(aus(7, 7), aus(5, 5));
}

TEST(Mosaikverkleinerung, PlaneShiftWorksFromUnchangedValues)
{
    TestBild ein(6, 8);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 4); });
    // The shift works in place, so it runs on a copy, and ein keeps the original samples for the
    // expected values.
    TestBild bild(ein);
    ASSERT_EQ(BayerEbenenVerschiebung(2, bild), 0);
    const int w = 4;
    // The bounds keep the reads inside the 6 x 8 image: the largest row is 2 * 1 + 3 = 5 and the
    // largest column 5 + 2 = 7.
    for (int k = 0; 2 * k < 6 - 2; ++k)
        for (int x = 1; x <= 8 - 3; x += 2)
        {
            // Three of the four positions in a cell move towards the same-colour sample two
            // columns right, two rows down or both, weighted 3 to 1; the fourth stays. A sample of
            // 10 with 50 as its partner becomes (3 * 50 + 10) / 4 = 40.
            EXPECT_EQ(bild(2 * k, x), ((w - 1) * ein(2 * k, x + 2) + ein(2 * k, x)) / w);
            EXPECT_EQ(bild(2 * k + 1, x - 1), ((w - 1) * ein(2 * k + 3, x - 1) + ein(2 * k + 1, x - 1)) / w);
            EXPECT_EQ(bild(2 * k + 1, x), ((w - 1) * ein(2 * k + 3, x + 2) + ein(2 * k + 1, x)) / w);
            EXPECT_EQ(bild(2 * k, x - 1), ein(2 * k, x - 1));
        }
    EXPECT_EQ(bild(5, 3), ein(5, 3));  // the last row pair stays
    EXPECT_EQ(BayerEbenenVerschiebung(1, bild), -1);
}

TEST(Binning, ModesSumMeanOrTakeTheFirstSample)
{
    TestBild ein(16, 16);
    // A quarter of a 16-bit value is at most 16383, so the sum of four samples, at most 65532, is
    // not clipped in the sum mode below.
    ein.Fuelle([](int r, int c) { return Muster(r, c, 6) / 4; });
    TestBild mittel(8, 8);
    TestBild modus(8, 8);
    ASSERT_EQ(BayerBinningMittel(2, 0, 0, ein, mittel), 0);
    // The pair after the factors selects the result: 4, 4 gives the mean, 1, 1 the sum and 0, 0
    // the first sample.
    ASSERT_EQ(BayerBinningModus(2, 2, 4, 4, 0, 0, ein, modus), 0);
    EXPECT_EQ(modus.Werte(), mittel.Werte());
    TestBild summe(8, 8);
    ASSERT_EQ(BayerBinningModus(2, 2, 1, 1, 0, 0, ein, summe), 0);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
        {
            // Output pairs step through input blocks of 4, and the parity keeps the colour: row 3
            // maps to (3 / 2) * 4 + 1 = 5, and column 2 to 4, which is the sample (5, 4) checked
            // for the last mode.
            const int r0 = (r / 2) * 4 + r % 2;
            const int c0 = (c / 2) * 4 + c % 2;
            EXPECT_EQ(summe(r, c), ein(r0, c0) + ein(r0, c0 + 2) + ein(r0 + 2, c0) + ein(r0 + 2, c0 + 2));
        }
    TestBild erster(8, 8);
    ASSERT_EQ(BayerBinningModus(2, 2, 0, 0, 0, 0, ein, erster), 0);
    EXPECT_EQ(erster(3, 2), ein(5, 4));
}

TEST(Binning, OffsetModeSubtractsTheOffsetOfTheSummedSamples)
{
    TestBild ein(20, 20, 1000);
    TestBild aus(8, 8, 0);
    ASSERT_EQ(BayerBinningModusOffset(2, 2, 1, 1, 64, 0, 0, ein, aus), 0);
    // The four samples add up to 4000, and the offset 64 is taken off three times, not four, so
    // one offset remains in the sum.
    EXPECT_EQ(aus(0, 0), 4000 - 192);
    // Sums above 65535 are stored as 65535.
    TestBild hell(20, 20, 60000);
    ASSERT_EQ(BayerBinningModusOffset(2, 2, 1, 1, 1, 0, 0, hell, aus), 0);
    EXPECT_EQ(aus(0, 0), 65535);
}

TEST(Binning, RefusesInvalidFactors)
{
    TestBild ein(8, 8, 1);
    TestBild aus(4, 4);
    // A block of one sample is refused just like a factor of 0, whereas a step of 1 is accepted by
    // Unterabtastung below.
    EXPECT_EQ(BinningMittelI2(1, 1, 0, 0, ein, aus), -1);
    EXPECT_EQ(BinningMittelI2(0, 2, 0, 0, ein, aus), -1);
    EXPECT_EQ(BayerBinningMittel(1, 0, 0, ein, aus), -1);
    EXPECT_EQ(BayerUnterabtastung(1, 0, 0, ein, aus), -1);
    EXPECT_EQ(Unterabtastung(0, 0, 0, ein, aus), -1);
    TestBild leer(0, 4);
    // The step is valid here but the output has no rows: -1 stands for bad arguments, -2 for sizes
    // that leave nothing to do.
    EXPECT_EQ(Unterabtastung(1, 0, 0, ein, leer), -2);
    TestBild flach(1, 8, 1);
    EXPECT_EQ(BinningMittelI2(2, 2, 0, 0, flach, aus), -2);
    EXPECT_EQ(BayerBinningMittel(2, 0, 0, flach, aus), -2);
    TestFarbbild farbe(8, 8, 10, 2);
    TestFarbbild farbeAus(4, 4);
    EXPECT_EQ(BinningMittelC3I1(2, 2, 0, 0, farbe.bild, farbeAus.bild), -1);
}

TEST(Binning, PlainBinningMeansAndClippedSums)
{
    // Sixteen samples of 16383 add up to 262128, so the sum needs more than 16 bits: the mean must
    // still be exact, and the plain sum must clip to 65535.
    TestBild hell(8, 8, 16383);
    TestBild aus(2, 2);
    ASSERT_EQ(BinningMittelI2(4, 4, 0, 0, hell, aus), 0);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(4, 16383));
    ASSERT_EQ(BinningSummeI2(4, 4, 0, 0, hell, aus), 0);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(4, 65535));
    // Two samples give 32766, which fits 16 bits but exceeds the limit passed in, so the result is
    // 20000.
    ASSERT_EQ(BinningSummeBegrenztI2(20000, 2, 1, 0, 0, hell, aus), 0);
    EXPECT_EQ(aus(1, 1), 20000);
    TestBild ein(6, 6);
    ein.Fuelle([](int r, int c) { return r * 6 + c; });
    TestBild drei(3, 2);
    ASSERT_EQ(BinningMittelI2(2, 3, 0, 0, ein, drei), 0);
    // Blocks are 2 rows by 3 columns; cell (1, 1) covers rows 2 and 3 and columns 3 to 5, which
    // gives 114 / 6 = 19.
    EXPECT_EQ(drei(1, 1), (15 + 16 + 17 + 21 + 22 + 23) / 6);
    TestFarbbild farbe(4, 4, 200);
    TestFarbbild farbeAus(2, 2);
    ASSERT_EQ(BinningSummeC3I1(2, 2, 0, 0, farbe.bild, farbeAus.bild), 0);
    // Four bytes of 200 add up to 800 and clip at 255, the largest byte; the mean below must come
    // from the unclipped sum.
    EXPECT_EQ(farbeAus(1, 1, 2), 255);
    ASSERT_EQ(BinningMittelC3I1(2, 2, 0, 0, farbe.bild, farbeAus.bild), 0);
    EXPECT_EQ(farbeAus(1, 1, 2), 200);
}

// RGB binning sums a block row's columns first and the blocks from those: on random bytes, each
// factor pair, offset and output size (the full one and one the raster cuts) gives the mean and
// the clipped sum of each block's samples, channel by channel.
TEST(Binning, RgbBlocksAreTheirSamplesMeansAndSums)
{
    // The state is not reset between the cases, so they get different bytes, yet a whole run can
    // be repeated.
    std::uint32_t zustand = 99;
    for (auto [k, m] : {std::pair{2, 2}, std::pair{1, 3}, std::pair{3, 1}, std::pair{3, 3}, std::pair{4, 2},
                        std::pair{5, 7}})
        for (auto [zeilen, spalten] : {std::pair{13, 17}, std::pair{67, 53}})
            for (auto [zo, so] : {std::pair{0, 0}, std::pair{1, 2}})
                for (int kuerzer : {0, 1})
                {
                    TestFarbbild ein(zeilen, spalten);
                    for (std::uint8_t& b : ein.bytes)
                        b = static_cast<std::uint8_t>((zustand = zustand * 1103515245u + 12345u) >> 23);
                    // The full output minus 0 or 1 in both directions. The smallest case is still
                    // not empty: (13 - 1) / 5 - 1 = 1 row and (17 - 2) / 7 - 1 = 1 column.
                    const int az = (zeilen - zo) / k - kuerzer, as = (spalten - so) / m - kuerzer;
                    TestFarbbild mittel(az, as), summe(az, as);
                    ASSERT_EQ(BinningMittelC3I1(k, m, zo, so, ein.bild, mittel.bild), 0);
                    ASSERT_EQ(BinningSummeC3I1(k, m, zo, so, ein.bild, summe.bild), 0);
                    // Mismatches are counted and reported once per case, which keeps a broken
                    // kernel from printing a line for each byte.
                    int falsch = 0;
                    for (int r = 0; r < az; ++r)
                        for (int c = 0; c < as; ++c)
                            for (int kanal = 0; kanal < 3; ++kanal)
                            {
                                int t = 0;
                                for (int u = 0; u < k; ++u)
                                    for (int w = 0; w < m; ++w)
                                        t += ein(zo + k * r + u, so + m * c + w, kanal);
                                // The division truncates, so the mean is expected rounded down,
                                // not to the nearest value.
                                falsch += mittel(r, c, kanal) != t / (k * m);
                                falsch += summe(r, c, kanal) != std::min(t, 255);
                            }
                    EXPECT_EQ(falsch, 0) << k << " x " << m << " blocks of " << zeilen << " x " << spalten
                                         << " from (" << zo << ", " << so << "), " << az << " x " << as << " out";
                }
}

TEST(Binning, SubsamplingTakesEveryStepThPixel)
{
    TestBild ein(10, 10);
    // The value reads as row and column: the output (2, 2) comes from row 1 + 2 * 3 = 7 and column
    // 2 + 2 * 3 = 8, hence 78.
    ein.Fuelle([](int r, int c) { return r * 10 + c; });
    TestBild aus(3, 3, 999);
    ASSERT_EQ(Unterabtastung(3, 1, 2, ein, aus), 0);
    EXPECT_EQ(aus(0, 0), 12);
    EXPECT_EQ(aus(2, 2), 78);
    TestBild bayer(4, 4);
    ASSERT_EQ(BayerUnterabtastung(2, 0, 0, TestBild(8, 8, 5), bayer), 0);
    TestBild quelle(8, 8);
    quelle.Fuelle([](int r, int c) { return r * 8 + c; });
    ASSERT_EQ(BayerUnterabtastung(2, 0, 0, quelle, bayer), 0);
    // Colour cells of 2 x 2 stay whole and every second one is taken. Output (1, 1) is still in
    // the first cell, while (2, 3) maps to row 1 * 4 + 0 = 4 and column 1 * 4 + 1 = 5.
    EXPECT_EQ(bayer(1, 1), quelle(1, 1));
    EXPECT_EQ(bayer(2, 3), quelle(4, 5));
}

TEST(Binning, ThreeToTwoWeightsTheCornerSamples)
{
    TestBild ein(6, 6);
    // Multiples of 16 again avoid rounding: cell (0, 0) gives (9 * 0 + 3 * 16 + 3 * 96 + 112) >> 4
    // = 28.
    ein.Fuelle([](int r, int c) { return 16 * (r * 6 + c); });
    TestBild aus(2, 2, 0);
    ASSERT_EQ(Verkleinerung3zu2(0, 0, ein, aus), 0);
    auto s = [&](int r, int c) { return static_cast<int>(ein(r, c)); };
    EXPECT_EQ(aus(0, 0), (9 * s(0, 0) + 3 * s(0, 1) + 3 * s(1, 0) + s(1, 1)) >> 4);
    // The four cells of a 3 x 3 block are each led by their own corner; the centre sample (1, 1)
    // enters both checked cells with weight 1.
    EXPECT_EQ(aus(1, 1), (9 * s(2, 2) + 3 * s(2, 1) + 3 * s(1, 2) + s(1, 1)) >> 4);
    TestBild leer(2, 0);
    EXPECT_EQ(Verkleinerung3zu2(0, 0, ein, leer), -2);
}

} // namespace general_verkleinerung
