/*
 * Pins the colour table, the nearest-record search over it and the hue calculation. Table colours
 * are written 0xRRGGBB, while the hue cases use COLORREF order with red in the low byte, so
 * 0xFF0000 is red in the first and blue in the second.
 */
#include "colornames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Nearest
{
    // Becomes part of the test name, so it may hold letters, digits and underscores but no spaces.
    const char* name;
    uint32_t rgb;
    int index;
};

// Lets a failing case print its name instead of raw bytes.
void PrintTo(const Nearest& n, std::ostream* out) { *out << n.name; }

class ColorNearest : public ::testing::TestWithParam<Nearest>
{
};

TEST_P(ColorNearest, Index)
{
    EXPECT_EQ(NearestColorIndex(GetParam().rgb), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorNearest,
    ::testing::Values(Nearest{"BlackCountsAsTenAndTheFirstBlackWins", 0x000000, 7},
                      Nearest{"NearBlack", 0x050505, 7},
                      Nearest{"AliceBlueExactly", 0xF0F8FF, 0},
                      Nearest{"Red", 0xFF0000, 118},
                      Nearest{"AlmostRed", 0xFA0505, 118},
                      Nearest{"GreyGoesToTheFirstOfTwoEqualGreys", 0x808080, 50},
                      Nearest{"White", 0xFFFFFF, 142}),
    [](const ::testing::TestParamInfo<Nearest>& info) { return std::string(info.param.name); });

TEST(ColorNames, NamesAndValuesByIndex)
{
    EXPECT_STREQ(ColorName(7, 0), "black");
    EXPECT_STREQ(ColorName(0, 1), "eisfarben");
    // The escapes pin single bytes, so these names are not UTF-8; trailing spaces further down
    // count too.
    EXPECT_STREQ(ColorName(1, 1), "Antikwei\xDF");
    EXPECT_STREQ(ColorName(50, 0), "gray ");
    EXPECT_STREQ(ColorName(103, 0), "olivedrab ");
    EXPECT_STREQ(ColorName(120, 1), "K\xF6nigsbalu");
    EXPECT_STREQ(ColorName(146, 0), "unknow");
    EXPECT_EQ(ColorName(147, 0), nullptr);
    EXPECT_EQ(ColorName(-1, 0), nullptr);
    EXPECT_EQ(ColorValue(118), 0xFF0000u);
    EXPECT_EQ(ColorValue(0), 0xF0F8FFu);
    EXPECT_EQ(ColorValue(145), 0x9ACD32u);
    EXPECT_EQ(ColorValue(147), 0u);
    EXPECT_EQ(ColorValue(-1), 0u);
}

TEST(ColorNames, EveryNameFindsItself)
{
    for (int i = 0; i < kColorNameCount; ++i) {
        // Values are compared, not indexes, because two records may share a colour and the search
        // returns the first.
        const int found = NearestColorIndex(ColorValue(i));
        EXPECT_EQ(ColorValue(found), ColorValue(i)) << i << " " << ColorName(i, 0);
        EXPECT_LE(found, i) << "ties go to the earlier record";
    }
}

struct Hue
{
    const char* name;
    uint32_t colorref;
    double degrees;
};

void PrintTo(const Hue& h, std::ostream* out) { *out << h.name; }

class ColorHues : public ::testing::TestWithParam<Hue>
{
};

TEST_P(ColorHues, Degrees)
{
    EXPECT_NEAR(ColorHue(GetParam().colorref), GetParam().degrees, 1e-9);
}

// Scales an arctangent to a 120 degree sector: equal parts give atan(1) x k = 60, and Orange, with
// 128 of green to 255 of red, gives about 35.5.
const double k = 240.0 / 3.14159265358979323846;

INSTANTIATE_TEST_SUITE_P(
    Colorrefs, ColorHues,
    ::testing::Values(Hue{"Red", 0x0000FF, 0}, Hue{"Green", 0x00FF00, 120}, Hue{"Blue", 0xFF0000, 240},
                      Hue{"Orange", 0x0080FF, k * std::atan(128.0 / 255.0)},
                      Hue{"Teal", 0x80FF00, 120 + k * std::atan(128.0 / 255.0)},
                      Hue{"Purple", 0x320064, 240 + k * std::atan(100.0 / 50.0)},
                      Hue{"GreyHasNone", 0x808080, -1}),
    [](const ::testing::TestParamInfo<Hue>& info) { return std::string(info.param.name); });

} // namespace
