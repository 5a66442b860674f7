/*
 * Checks the stores, the abscissas and the spline fit on small inputs. The store tests compare
 * addresses, because an unchanged pointer shows that the storage was kept. The fit tests take
 * residuals and weights from their own arrays and read the errors of the points directly from the
 * results store of the fit, after Fit has answered 0.
 */
#include "linenoise/linenoisecompensator.h"
#include "linenoise/splinefit.h"
#include "linenoise/splinespeicher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linenoise_splinespeicher {

TEST(SplineVektor, ResizeKeepsEqualSizesAndGivesNoneForZero)
{
    SplineVektor v;
    double* a = v.Resize(7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(v.count, 7u);
    EXPECT_EQ(v.Resize(7), a);
    EXPECT_EQ(v.Resize(0), nullptr);
    EXPECT_EQ(v.count, 0u);
}

TEST(SplineArray3, ResizeLinksPlanesAndKeepsEqualSizes)
{
    SplineArray3 s;
    double*** e = s.Resize(3, 4, 5);
    ASSERT_NE(e, nullptr);
    e[2][3][4] = 42.0;
    // The flat index is (2 · 4 + 3) · 5 + 4 = 59, the last of the 60 elements, so the pointer
    // tables must reach the end of the block.
    EXPECT_EQ(s.elemente[(2 * 4 + 3) * 5 + 4], 42.0);
    EXPECT_EQ(s.Resize(3, 4, 5), e);
    // One zero dimension is enough to make the element count 0.
    EXPECT_EQ(s.Resize(0, 4, 5), nullptr);
}

TEST(InitSplineAbszissen, SameCountAllocatesOnce)
{
    LineNoiseCompensator<unsigned short> c;
    ASSERT_EQ(c.InitSplineAbszissen(12), 0);
    const double* x = c.abszissen.daten;
    ASSERT_EQ(c.InitSplineAbszissen(12), 0);
    EXPECT_EQ(c.abszissen.daten, x);
    EXPECT_EQ(x[11], 11.0);
}

std::vector<double> Abszissen(int n)
{
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = i;
    return x;
}

TEST(SplineFit, TenPairsFillIntervalsAndReproduceALine)
{
    double t[SplineFit::kKnoten];
    SplineFit::Knoten(10, t);
    // The interval found for one pair is the start value for the next search, so the pairs are
    // visited in ascending order.
    int k = 0;
    std::vector<int> intervall;
    for (int p = 0; p < 10; ++p)
        intervall.push_back(k = SplineFit::Intervall(t, p, k));
    // The knot step exceeds 1 by 0.000222, so from knot 5 on each knot lies just past its row
    // pair: pairs 4 and 5 share interval 4.
    EXPECT_EQ(intervall, (std::vector<int>{0, 1, 2, 3, 4, 4, 5, 6, 7, 8}));
    const auto x = Abszissen(10);
    std::vector<double> y(10), r(10), w(10);
    for (int p = 0; p < 10; ++p)
        y[p] = 100.0 + 3.5 * p;
    SplineFit f;
    ASSERT_EQ(f.Fit(1.0, x.data(), y.data(), 10, r.data(), w.data()), 0);
    for (int p = 0; p < 10; ++p) {
        EXPECT_NEAR(r[p], 0.0, 1e-9) << p;
        EXPECT_EQ(w[p], 1.0);
    }
}

// One case of the weight rule; erwartet holds for errors below the threshold, while the test
// computes the weight of larger ones.
struct GewichtFall {
    const char* name;
    double faktor;
    double erwartet;
};

class SplineGewicht : public testing::TestWithParam<GewichtFall> {};

// Weight of an interval whose error is forced: factor 0 gives 0 everywhere, an error exactly
// at 2.5 · factor gives 1.
TEST_P(SplineGewicht, WeightRule)
{
    const GewichtFall& c = GetParam();
    const auto x = Abszissen(20);
    std::vector<double> y(20, 50.0), r(20), w(20);
    SplineFit f;
    ASSERT_EQ(f.Fit(c.faktor, x.data(), y.data(), 20, r.data(), w.data()), 0);
    // With 20 points the errors start at index 2 · 20 = 40.
    const double* fehler = f.results.daten + 40;
    for (int p = 0; p < 20; ++p) {
        const double e = fehler[p];
        double erwartet = c.erwartet;
        // The weight is 1 at the threshold and falls beyond it: with factor 1 and an error of 2.5
        // + 0.5556 it is one half.
        if (c.faktor > 0 && e >= 2.5 * c.faktor)
            erwartet = 0.5555555555555556 * c.faktor / (e - 2.5 * c.faktor + 0.5555555555555556 * c.faktor);
        EXPECT_DOUBLE_EQ(w[p], erwartet) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Gewichte, SplineGewicht,
                         testing::Values(GewichtFall{"FaktorNull", 0.0, 0.0},
                                         GewichtFall{"GlattesProfil", 1.0, 1.0}),
                         [](const testing::TestParamInfo<GewichtFall>& i) { return std::string(i.param.name); });

TEST(SplineFit, ErrorExactlyAtThresholdGivesWeightOne)
{
    const auto x = Abszissen(20);
    std::vector<double> y(20), r(20), w(20);
    // The values repeat 0, 2, 4, 1, 3, which keeps the profile far from smooth.
    for (int p = 0; p < 20; ++p)
        y[p] = (p * 7) % 5;
    SplineFit f;
    ASSERT_EQ(f.Fit(1.0, x.data(), y.data(), 20, r.data(), w.data()), 0);
    const std::vector<double> fehler(f.results.daten + 40, f.results.daten + 60);
    // A point whose error e has a factor with 2.5 · factor == e exactly; the fit does not
    // depend on the factor, the weights do.
    int punkt = -1;
    double faktor = 0.0;
    for (int p = 0; p < 20 && punkt < 0; ++p) {
        double k = fehler[p] / 2.5;
        // The division by 2.5 may round, so k moves by at most four neighbouring doubles towards
        // the one whose product meets the error exactly.
        for (int i = 0; i < 4 && 2.5 * k != fehler[p]; ++i)
            k = std::nextafter(k, 2.5 * k < fehler[p] ? 1e300 : 0.0);
        // An error of 0 is passed over, because it would lead to factor 0, whose weight is 0 and
        // not 1.
        if (fehler[p] > 0.0 && 2.5 * k == fehler[p]) {
            punkt = p;
            faktor = k;
        }
    }
    ASSERT_GE(punkt, 0);
    ASSERT_EQ(f.Fit(faktor, x.data(), y.data(), 20, r.data(), w.data()), 0);
    EXPECT_EQ(w[punkt], 1.0);
}

} // namespace
