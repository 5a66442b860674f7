// Mark spreading and relative gradients of the anti-moire filters.
#include "general/moirehilfen.h"

#include "testbilder.h"

#include <gtest/gtest.h>

namespace general_moirehilfen
{

TEST(MarkierungAusbreitenI2, OnePixelSpreadsToItsWindow)
{
    TestBild ein(7, 7);
    ein(3, 3) = 5;
    TestBild aus(7, 7, 99);
    // The mark written is the given 10 and not the pixel's 5, and the prefilled 99 shows that
    // pixels outside the window are set to 0.
    ASSERT_EQ(MarkierungAusbreitenI2(1, ein, aus, 10, 7), 0);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(aus(r, c), (r >= 2 && r <= 4 && c >= 2 && c <= 4) ? 10 : 0) << r << "," << c;
}

TEST(MarkierungAusbreitenI2, SumThatWouldWrapStillMarks)
{
    TestBild ein(5, 5);
    // The two values add up to 65536, which is 0 in 16 bits. A window sum kept in 16 bits would
    // take the pair for an empty window.
    ein(2, 1) = 65535;
    ein(2, 2) = 1;
    TestBild aus(5, 5);
    ASSERT_EQ(MarkierungAusbreitenI2(1, ein, aus, 7, 5), 0);
    EXPECT_EQ(aus(2, 2), 7);
    // The window of (1, 1) reaches row 2 and column 2, so it holds both values and the same
    // critical sum.
    EXPECT_EQ(aus(1, 1), 7);
}

// zeilen and spalten describe the input, ausZeilen the rows of the output, and c is the column
// count handed to the function.
struct Ablehnung
{
    const char* name;
    int n, zeilen, spalten, ausZeilen, c, code;
};

class MarkierungAblehnung : public ::testing::TestWithParam<Ablehnung>
{
};

TEST_P(MarkierungAblehnung, RefusesWithoutWriting)
{
    const Ablehnung& a = GetParam();
    TestBild ein(a.zeilen, a.spalten, 1);
    TestBild aus(a.ausZeilen, a.spalten, 3);
    EXPECT_EQ(MarkierungAusbreitenI2(a.n, ein, aus, 10, a.c), a.code);
    for (std::uint16_t w : aus.Werte())
        ASSERT_EQ(w, 3);
}

// In the last two cases n = 6 meets a side of 7 and one of 9. The side of 7 is the one refused,
// with -3 for columns and -4 for rows.
INSTANTIATE_TEST_SUITE_P(Codes, MarkierungAblehnung,
                         ::testing::Values(Ablehnung{"RowsDiffer", 1, 7, 7, 6, 7, -1},
                                           Ablehnung{"ColumnsAboveImage", 1, 7, 7, 7, 8, -1},
                                           Ablehnung{"LengthBelowOne", 0, 7, 7, 7, 7, -2},
                                           Ablehnung{"LengthAboveColumns", 6, 9, 7, 9, 7, -3},
                                           Ablehnung{"LengthAboveRows", 6, 7, 9, 7, 9, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

// nachbar fills the whole image except the centre, so the mean difference at the centre is
// |nachbar - mitte|.
struct GradientFall
{
    const char* name;
    int mitte, nachbar, relativ, relativ1;
};

class RelativerGradient : public ::testing::TestWithParam<GradientFall>
{
};

TEST_P(RelativerGradient, CentreAgainstFourNeighbours)
{
    const GradientFall& f = GetParam();
    TestBild ein(5, 5, static_cast<std::uint16_t>(f.nachbar));
    ein(2, 2) = static_cast<std::uint16_t>(f.mitte);
    TestBild a(5, 5), b(5, 5);
    ASSERT_EQ(ParallelerGradientenBetragRelativ(1, ein, a), 0);
    ASSERT_EQ(ParallelerGradientenBetragRelativ1(1, ein, b), 0);
    // Centre 100 separates the two functions: the difference 10 gives 10 * 100 / 101 = 9 here,
    // while the second form returns 10 unscaled. At centre 99 both give 10 * 100 / 100 = 10.
    EXPECT_EQ(a(2, 2), f.relativ);
    EXPECT_EQ(b(2, 2), f.relativ1);
}

INSTANTIATE_TEST_SUITE_P(Werte, RelativerGradient,
                         ::testing::Values(GradientFall{"Constant", 500, 500, 0, 0},
                                           GradientFall{"Centre100", 100, 110, 9, 10},
                                           GradientFall{"Centre99", 99, 109, 10, 10},
                                           GradientFall{"ZeroCentreSaturates", 0, 1000, 65535, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RelativerGradientRand, BordersAverageTheExistingNeighbours)
{
    // Corner (0, 0) of a 3 x 3 image: neighbours right 30 and below 10 -> mean 20 of 2.
    TestBild ein(3, 3);
    ein(0, 1) = 30;
    ein(1, 0) = 10;
    TestBild aus(3, 3);
    ASSERT_EQ(ParallelerGradientenBetragRelativ(1, ein, aus), 0);
    // The centre is 0, so the mean of 20 is scaled to 20 * 100 / (0 + 1). Dividing by four
    // neighbours would have given 1000.
    EXPECT_EQ(aus(0, 0), 2000);
}

TEST(RelativerGradientRand, RefusalsLeaveTheOutput)
{
    TestBild ein(4, 6, 1);
    TestBild aus(4, 6, 3), anders(4, 5, 3);
    EXPECT_EQ(ParallelerGradientenBetragRelativ(1, ein, anders), -1);
    EXPECT_EQ(ParallelerGradientenBetragRelativ(0, ein, aus), -2);
    // The image has 4 rows and 6 columns, and an n equal to either count is already refused.
    EXPECT_EQ(ParallelerGradientenBetragRelativ1(6, ein, aus), -3);
    EXPECT_EQ(ParallelerGradientenBetragRelativ1(4, ein, aus), -4);
    for (std::uint16_t w : aus.Werte())
        ASSERT_EQ(w, 3);
}

} // namespace
