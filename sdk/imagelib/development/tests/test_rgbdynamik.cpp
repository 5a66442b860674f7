/*
 * Runs both versions of the RGB dynamic adaptation through the same expectations, by way of their
 * common interface. Each test gets a fresh object from Neu, fills three constant planes and lets
 * Start change them in place for a given level. The expected values follow from a black point L, a
 * fraction of the level that is subtracted before scaling, and from the range maximum M = 16383.
 */
#include "development/rgbdynamikanpassung.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace development_rgbdynamik {

// The mosaics are built directly in the array. A copied Mosaik would keep its pixel pointer into
// the source's data until that is reset.
struct Drei
{
    Drei(int rows, int columns, std::uint16_t r, std::uint16_t g, std::uint16_t b)
        : e{Mosaik(rows, columns, r), Mosaik(rows, columns, g), Mosaik(rows, columns, b)}
    {
    }
    int Start(RGBDynamikanpassungIfc& a, int level) { return a.Start(level, e[0].bild, e[1].bild, e[2].bild); }
    Mosaik e[3];
};

class RGBDynamik : public ::testing::TestWithParam<int>
{
protected:
    std::unique_ptr<RGBDynamikanpassungIfc> Neu() const
    {
        if (GetParam() == 0)
            return std::make_unique<RGBDynamikanpassung000>();
        return std::make_unique<RGBDynamikanpassung001>();
    }
};

TEST_P(RGBDynamik, BlackStaysBlackAndTheReferenceLuminanceMovesToTheTarget)
{
    auto a = Neu();
    Drei schwarz(2, 3, 0, 0, 0);
    ASSERT_EQ(schwarz.Start(*a, 1000), 0);
    for (auto& e : schwarz.e)
        EXPECT_EQ(e.daten, std::vector<std::uint16_t>(6, 0));

    // Black fraction 0: L = 0, s = 1 and o = the level itself.
    const double p[5] = {0.125, 0.0, 0.2989, 0.5866, 0.1145};
    a->SetzeParameter(p);
    Drei grau(1, 2, 4000, 4000, 4000);
    ASSERT_EQ(grau.Start(*a, 4000), 0);
    const double y = 0.2989 * grau.e[0].at(0, 0) + 0.5866 * grau.e[1].at(0, 0) + 0.1145 * grau.e[2].at(0, 0);
    // The target is 0.125 of the level: 4000 * 0.125 = 500.
    EXPECT_NEAR(y, 500.0, 1.0);
    // The top of the range stays.
    Drei weiss(1, 1, 16383, 16383, 16383);
    ASSERT_EQ(weiss.Start(*a, 4000), 0);
    EXPECT_NEAR(weiss.e[1].at(0, 0), 16383, 1);
}

TEST_P(RGBDynamik, LevelWithoutRangeOrUnequalPlanesChangeNothing)
{
    auto a = Neu();
    Drei bild(2, 2, 100, 200, 300);
    // The default black fraction is one half, so this level puts L at 16383 and no range is left
    // above it.
    EXPECT_EQ(bild.Start(*a, 2 * 16383), 1);  // L = M
    EXPECT_EQ(bild.e[0].daten, std::vector<std::uint16_t>(4, 100));
    EXPECT_EQ(bild.e[2].daten, std::vector<std::uint16_t>(4, 300));
    Mosaik klein(2, 1, 7);
    // The sizes must be compared before the first write, as the first plane has to come back
    // unchanged too.
    EXPECT_EQ(a->Start(1000, bild.e[0].bild, klein.bild, bild.e[2].bild), 1);
    EXPECT_EQ(bild.e[0].daten, std::vector<std::uint16_t>(4, 100));
    EXPECT_EQ(klein.daten, std::vector<std::uint16_t>(2, 7));
}

TEST_P(RGBDynamik, TrackingLevelParametersAndColourRatios)
{
    auto a = Neu();
    Drei bild(3, 3, 3000, 6000, 1500);
    int level = 1000;
    EXPECT_EQ(a->StartMitNachfuehrung(&level, bild.e[0].bild, bild.e[1].bild, bild.e[2].bild), 0);
    EXPECT_EQ(level, 125);
    // One common factor: the ratios survive up to the truncation.
    // x = s (p - L) with L = 500: green over red is 5500 / 2500.
    EXPECT_NEAR(static_cast<double>(bild.e[1].at(1, 1)) / bild.e[0].at(1, 1), 2.2, 0.01);
    const double p[5] = {0.2, 0.3, 0.25, 0.5, 0.25};
    double q[5] = {};
    a->SetzeParameter(p);
    a->HoleParameter(q);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q[i], p[i]);
    // The black fraction is now 0.3: 2 * 16383 would give L = 9830, still inside the range, while
    // 4 * 16383 gives 19660, beyond M.
    int ohneRaum = 4 * 16383;
    EXPECT_EQ(a->StartMitNachfuehrung(&ohneRaum, bild.e[0].bild, bild.e[1].bild, bild.e[2].bild), 1);
}

INSTANTIATE_TEST_SUITE_P(Versionen, RGBDynamik, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Version00" + std::to_string(i.param); });

}  // namespace
