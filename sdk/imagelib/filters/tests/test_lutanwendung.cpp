/*
 * Checks that one call maps three planes in place through one shared lookup table, and that
 * samples beyond the table's last index take its last entry.
 */
#include "filters/lutanwendung.h"

#include <gtest/gtest.h>

#include <vector>

namespace filters_lutanwendung {

TEST(LutAnwendungTest, ThreePlanesThroughTheTableAboveCountTakesLastEntry)
{
    std::vector<std::uint16_t> lut(11);
    for (int i = 0; i <= 10; ++i)
        lut[i] = static_cast<std::uint16_t>(100 + i);
    // With count 10, the samples 11 and 65535 lie past the table and both become lut[10] = 110,
    // while 3 becomes lut[3] = 103.
    std::vector<std::uint16_t> a{0, 5, 10}, b{11, 65535, 3}, c{7, 7, 7};
    EXPECT_EQ(WendeLutAufDreiEbenenAn(3, 1, a.data(), b.data(), c.data(), 10, lut.data()), 0);
    EXPECT_EQ(a, (std::vector<std::uint16_t>{100, 105, 110}));
    EXPECT_EQ(b, (std::vector<std::uint16_t>{110, 110, 103}));
    EXPECT_EQ(c, (std::vector<std::uint16_t>{107, 107, 107}));
    // A table of every sample reaches its last entry.
    std::vector<std::uint16_t> voll(65536);
    for (std::size_t i = 0; i < voll.size(); ++i)
        voll[i] = static_cast<std::uint16_t>(65535 - i);
    std::vector<std::uint16_t> d{0, 40000, 65535};
    EXPECT_EQ(WendeLutAufDreiEbenenAn(3, 1, d.data(), b.data(), c.data(), 65535, voll.data()), 0);
    EXPECT_EQ(d, (std::vector<std::uint16_t>{65535, 25535, 0}));
    // An empty image is left alone.
    EXPECT_EQ(WendeLutAufDreiEbenenAn(0, 5, a.data(), b.data(), c.data(), 10, lut.data()), 0);
    // a[0] is 100 after the first call; mapping it again would give 110, so an unchanged value
    // shows that nothing was touched.
    EXPECT_EQ(a[0], 100);
    EXPECT_EQ(d[0], 65535);
}

}  // namespace
