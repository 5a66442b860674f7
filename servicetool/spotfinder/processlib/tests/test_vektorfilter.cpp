/*
 * Checks the one-dimensional filters and the autocorrelation on integer vectors, partly through
 * the facade and partly on the filter classes directly. Small inputs have results worked out by
 * hand; larger random ones are compared with a plain calculation of the same window. The
 * generators have fixed seeds, so a failure repeats with the same data.
 */
#include "vektorfilter000.h"
#include "vektormatrixalgorithmeninterface1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct GaussCase
{
    const char* name;
    int ordnung;
    std::vector<int> ein;
    std::vector<int> aus;
};

class GaussFilter : public ::testing::TestWithParam<GaussCase>
{
};

TEST_P(GaussFilter, MatchesTheBinomialCascade)
{
    const GaussCase& c = GetParam();
    // -99 marks places the filter did not write. The last two cases rely on it, as the call
    // returns 0 there too.
    std::vector<int> aus(c.ein.size(), -99);
    VektorMatrixAlgorithmenInterface1 facade;
    EXPECT_EQ(facade.GaussFilter(c.ordnung, int(c.ein.size()), c.ein.data(), aus.data(), 0), 0);
    EXPECT_EQ(aus, c.aus);
}

// Order 2 weighs five samples 1, 4, 6, 4, 1 over 16, so the impulse of 1024 spreads to 64, 256,
// 384, 256, 64. The case name becomes part of the test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, GaussFilter,
    ::testing::Values(GaussCase{"Ramp", 2, {10, 20, 30, 40, 50, 60, 70, 80}, {15, 21, 30, 40, 50, 60, 68, 72}},
                      GaussCase{"StepOrder1", 1, {1024, 0, 0, 0, 0}, {1024, 256, 0, 0, 0}},
                      GaussCase{"Impulse", 2, {0, 0, 0, 0, 0, 1024, 0, 0, 0, 0, 0},
                                {0, 0, 0, 64, 256, 384, 256, 64, 0, 0, 0}},
                      GaussCase{"Constant", 3, std::vector<int>(12, 500), std::vector<int>(12, 500)},
                      GaussCase{"OrderZeroWritesNothing", 0, {1, 2, 3, 4}, {-99, -99, -99, -99}},
                      GaussCase{"TooShortWritesNothing", 3, {1, 2, 3, 4}, {-99, -99, -99, -99}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KastenFilter, MirrorsWithoutRepeatingTheEndSample)
{
    const std::vector<int> ein{1, 2, 3, 4, 5};
    std::vector<int> aus(5);
    VektorMatrixAlgorithmenInterface1 facade;
    EXPECT_EQ(facade.KastenFilter(1, 5, ein.data(), aus.data(), 0), 0);
    // The sample beyond an end is that end's inner neighbour: (2 + 1 + 2) / 3 = 1 at the start and
    // (4 + 5 + 4) / 3 = 4 at the end.
    EXPECT_EQ(aus, (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST(KastenFilter, EqualsADirectSumOnRandomData)
{
    std::mt19937 zufall(7);
    std::vector<int> ein(200);
    for (int& v : ein)
        v = int(zufall() % 4096);
    const int n = 4;
    std::vector<int> aus(ein.size());
    VektorKastenFilter000().Run(n, int(ein.size()), ein.data(), aus.data());
    const int last = int(ein.size()) - 1;
    for (int k = 0; k <= last; ++k) {
        int summe = 0;
        // Mirrors at both ends: with last = 199, index -2 reads 2 and index 201 reads 197.
        for (int i = k - n; i <= k + n; ++i)
            summe += ein[size_t(i < 0 ? -i : i > last ? 2 * last - i : i)];
        ASSERT_EQ(aus[size_t(k)], summe / (2 * n + 1)) << k;
    }
}

TEST(KastenFilter, RefusesShortInputWithErrorSeven)
{
    const std::vector<int> ein(4, 1);
    std::vector<int> aus(4);
    VektorMatrixAlgorithmenInterface1 facade;
    // n = 1 is refused here with four samples, while the mirror test passes with five. The refusal
    // is thrown as a plain int, so the handler must catch that type.
    for (const auto& [n, count] : std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {-1, 4}}) {
        try {
            facade.KastenFilter(n, count, ein.data(), aus.data(), 0);
            ADD_FAILURE() << "no error for n " << n;
        } catch (int code) {
            EXPECT_EQ(code, 7);
        }
    }
}

// Reference for the filter: the window runs from k - (fenster - vor) to k + vor - 1 and is cut at
// the ends, not mirrored. Width 11 gives vor = 5, so k = 7 covers 1 to 11 and k = 0 only 0 to 4.
// An even number of values yields the upper of the two middle ones.
std::vector<int> SortedWindowMedians(const std::vector<int>& ein, int fenster)
{
    const int n = int(ein.size());
    const int vor = fenster / 2;
    std::vector<int> aus;
    for (int k = 0; k < n; ++k) {
        std::vector<int> w(ein.begin() + std::max(0, k - (fenster - vor)), ein.begin() + std::min(n - 1, k + vor - 1) + 1);
        std::sort(w.begin(), w.end());
        aus.push_back(w[w.size() / 2]);
    }
    return aus;
}

TEST(MedianFilter, WindowElevenOnTwentyValues)
{
    std::vector<int> ein(20);
    std::mt19937 zufall(3);
    for (int& v : ein)
        v = int(zufall() % 100);
    std::vector<int> aus(20);
    VektorMatrixAlgorithmenInterface1 facade;
    EXPECT_EQ(facade.MedianFilter(11, 20, ein.data(), aus.data(), 0), 0);
    const auto median = [&](int von, int bis) {
        std::vector<int> w(ein.begin() + von, ein.begin() + bis + 1);
        std::sort(w.begin(), w.end());
        return w[w.size() / 2];
    };
    EXPECT_EQ(aus[0], median(0, 4));
    EXPECT_EQ(aus[6], median(0, 10));
    EXPECT_EQ(aus[7], median(1, 11));
    // Cut at the end to seven values, whose median is the fourth smallest.
    EXPECT_EQ(aus[19], median(13, 19));
}

TEST(MedianFilter, EqualsASortedWindowOnRandomDataWithTies)
{
    std::mt19937 zufall(11);
    // Odd and even widths reach differently around k: 11 goes 6 back and 4 ahead, 12 goes 6 back
    // and 5 ahead.
    for (int fenster : {2, 5, 11, 12}) {
        std::vector<int> ein(300);
        for (int& v : ein)
            v = int(zufall() % 16);
        std::vector<int> aus(ein.size());
        VektorMeanFilter000().Run(fenster, int(ein.size()), ein.data(), aus.data());
        EXPECT_EQ(aus, SortedWindowMedians(ein, fenster)) << fenster;
    }
}

TEST(Autokorrelation, ConstantGivesAThousandEverywhere)
{
    // A constant has zero variance, so a coefficient with the mean removed would be 0 / 0; the
    // test pins 1000 for each lag.
    const std::vector<int> ein(9, 42);
    std::vector<int> aus(9);
    VektorMatrixAlgorithmenInterface1 facade;
    EXPECT_EQ(facade.Autokorrelation(9, ein.data(), aus.data(), 0), 0);
    EXPECT_EQ(aus, std::vector<int>(9, 1000));
}

TEST(Autokorrelation, AlternatingSignalAnticorrelatesAtLagOne)
{
    const std::vector<int> ein{1, -1, 1, -1, 1, -1};
    std::vector<int> aus(6);
    VektorAutokorrelation000().Run(6, ein.data(), aus.data());
    // At an odd lag each sample meets its opposite, at an even lag its equal; 1000 stands for full
    // correlation.
    EXPECT_EQ(aus, (std::vector<int>{1000, -1000, 1000, -1000, 1000, -1000}));
}

} // namespace
