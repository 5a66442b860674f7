#include "filters/lutanwendung.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LutAnwendungTest, ThreePlanesThroughTheTableAboveCountTakesLastEntry)
{
    std::vector<std::uint16_t> lut(11);
    for (int i = 0; i <= 10; ++i)
        lut[i] = static_cast<std::uint16_t>(100 + i);
    std::vector<std::uint16_t> a{0, 5, 10}, b{11, 65535, 3}, c{7, 7, 7};
    EXPECT_EQ(WendeLutAufDreiEbenenAn(3, 1, a.data(), b.data(), c.data(), 10, lut.data()), 0);
    EXPECT_EQ(a, (std::vector<std::uint16_t>{100, 105, 110}));
    EXPECT_EQ(b, (std::vector<std::uint16_t>{110, 110, 103}));
    EXPECT_EQ(c, (std::vector<std::uint16_t>{107, 107, 107}));
    // An empty image is left alone.
    EXPECT_EQ(WendeLutAufDreiEbenenAn(0, 5, a.data(), b.data(), c.data(), 10, lut.data()), 0);
    EXPECT_EQ(a[0], 100);
}

}  // namespace
