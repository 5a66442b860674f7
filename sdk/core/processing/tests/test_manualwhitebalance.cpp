// White balance measured on synthetic Bayer frames whose four phases each hold one level.
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "processing/manualwhitebalance.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Phases = std::array<int32_t, 4>;

// A frame of width x height whose pixel (x, y) holds phases[2 * (y % 2) + x % 2].
class BayerFrame
{
public:
    // The phases fill a 2 x 2 cell: 0 and 1 on even rows, 2 and 3 on odd rows. Pixel (5, 3) gets
    // phase 2 x 1 + 1 = 3.
    BayerFrame(int32_t width, int32_t height, int32_t bits, const Phases& phases, int32_t redOffset = 0,
               int32_t black = 0)
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_EQ(m_image.createImage(width, height, bits, 0, nullptr), E_OK);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                set(x, y, phases[2 * (y % 2) + x % 2]);
        m_image.metaData().modeWord = {redOffset, 1};
        m_image.metaData().blackOffset = {black, 1};
    }
    void set(int32_t x, int32_t y, int32_t v)
    {
        // Rows follow each other without padding, and the index counts samples, not bytes. at()
        // uses the same formula, so the two have to change together.
        const std::size_t i = static_cast<std::size_t>(y) * m_image.width() + x;
        // Up to 8 bits a sample takes one byte, above that two. The wrong pointer type would
        // address the wrong pixel.
        if (m_image.bits() <= 8)
            static_cast<uint8_t*>(m_image.getPixelData())[i] = static_cast<uint8_t>(v);
        else
            static_cast<uint16_t*>(m_image.getPixelData())[i] = static_cast<uint16_t>(v);
    }
    int32_t at(int32_t x, int32_t y) const
    {
        const std::size_t i = static_cast<std::size_t>(y) * m_image.width() + x;
        if (m_image.bits() <= 8)
            return static_cast<const uint8_t*>(m_image.getPixelData())[i];
        return static_cast<const uint16_t*>(m_image.getPixelData())[i];
    }
    // Lets a test reach the metadata and the lookup table of the wrapped image as frame->...,
    // beside set() and at().
    InternImage* operator->() { return &m_image; }
    InternImage* get() { return &m_image; }

private:
    InternImage m_image;
};

struct AlignCase
{
    const char* name;
    WhitebalanceRegion region;
    int32_t expected;
    WhitebalanceRegion aligned;  // the region afterwards
};

// clang-format off
const AlignCase kAlign[] = {
    {"OddCornerMovesInward",  {5, 3, 10, 8},  E_OK,                      {6, 4, 8, 6}},
    {"EvenRegionStays",       {2, 2, 4, 4},   E_OK,                      {2, 2, 4, 4}},
    {"OnePixelIsEmpty",       {5, 5, 1, 1},   E_PROCESSING_WB_ROI_EMPTY, {6, 6, 0, 0}},
    {"PastTheRightEdge",      {10, 0, 8, 4},  E_PROCESSING_WB_IMAGE_ROI, {10, 0, 8, 4}},
    {"PastTheBottomEdge",     {0, 10, 4, 3},  E_PROCESSING_WB_IMAGE_ROI, {0, 10, 4, 3}},
    {"NoWidth",               {0, 0, 0, 4},   E_PROCESSING_WB_IMAGE_ROI, {0, 0, 0, 4}},
};
// clang-format on

class RegionAlignment : public testing::TestWithParam<AlignCase>
{
};

// The corner moves up to even and the far edge down to even. {5, 3, 10, 8} spans x 5 to 15 and y 3
// to 11, which become 6 to 14 and 4 to 10, so {6, 4, 8, 6}. The frame check uses the region as
// given: 10 + 8 exceeds the width of 16, and the region stays untouched.
TEST_P(RegionAlignment, HappensOnlyAfterTheFrameCheck)
{
    const AlignCase& c = GetParam();
    BayerFrame frame(16, 12, 12, {1000, 2000, 2200, 800});
    WhitebalanceRegion region = c.region;
    double means[4] = {};
    // The region is changed in place, even when the result is an error: {5, 5, 1, 1} comes back as
    // {6, 6, 0, 0} with the empty error.
    EXPECT_EQ(ManualWhitebalance::measureRegion(frame.get(), &region, means), c.expected);
    EXPECT_EQ(region.x, c.aligned.x);
    EXPECT_EQ(region.y, c.aligned.y);
    EXPECT_EQ(region.width, c.aligned.width);
    EXPECT_EQ(region.height, c.aligned.height);
    // An even corner keeps the phase order, so the means come back in the order in which the frame
    // was filled.
    if (c.expected == E_OK) {
        EXPECT_DOUBLE_EQ(means[0], 1000);
        EXPECT_DOUBLE_EQ(means[1], 2000);
        EXPECT_DOUBLE_EQ(means[2], 2200);
        EXPECT_DOUBLE_EQ(means[3], 800);
    }
}

INSTANTIATE_TEST_SUITE_P(Measure, RegionAlignment, testing::ValuesIn(kAlign),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

class SaturatedPhase : public testing::TestWithParam<int32_t>
{
};

TEST_P(SaturatedPhase, IsTooBrightAndGivesMeansOfOne)
{
    Phases phases = {100, 120, 130, 90};
    // 255 is full scale on 8 bits. One saturated phase is enough for the refusal, whichever of the
    // four it is.
    phases[GetParam()] = 255;
    BayerFrame frame(8, 8, 8, phases);
    WhitebalanceRegion region{0, 0, 8, 8};
    double means[4] = {};
    EXPECT_EQ(ManualWhitebalance::measureRegion(frame.get(), &region, means), E_PROCESSING_WB_GRAYLEVEL_BRIGHT);
    for (double m : means)
        EXPECT_EQ(m, 1.0);
    // The first element goes in as a scale and all three come out as gains. The 7.0 values show
    // that a failed call writes no gains.
    double gains[3] = {1.0, 7.0, 7.0};
    EXPECT_EQ(ManualWhitebalance::calc(frame.get(), region, gains, false), E_PROCESSING_WB_GRAYLEVEL_BRIGHT);
    EXPECT_EQ(gains[1], 7.0) << "gains unchanged";
}

INSTANTIATE_TEST_SUITE_P(Measure, SaturatedPhase, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int32_t>& info) { return "Phase" + std::to_string(info.param); });

struct GainCase
{
    const char* name;
    int32_t bits;
    // Levels by position in the 2 x 2 cell, not by colour; redOffset says which position is red.
    Phases phases;
    // Blue lies diagonally opposite, at 3 - redOffset, and the other two phases are green. Values
    // outside 0 to 3 are refused.
    int32_t redOffset;
    int32_t black;
    int32_t readoutMode;  // -1: not set
    // Multiplies the four phases alike, so the ratios and therefore the gains stay the same: 1.5
    // still gives 2.1, 1.0 and 2.625.
    double scale;
    int32_t expected;
    // The brightest channel divided by each channel. For {1000, 2000, 2200, 800} green is the mean
    // 2100, so red gets 2100 / 1000 = 2.1 and blue 2100 / 800 = 2.625. Readout mode 1 turns {1600,
    // 1800, 1200, 1400} into {2000, 2200, 800, 1000}: green is 1500 and the gains are 1, 4/3 and
    // 2. Rows that expect an error leave this empty.
    double gains[3];
};

// Black 64 on 12 bits: red and green must exceed 0.07 x 4031 = 282.17, blue 0.04 x 4031 = 161.24.
// clang-format off
const GainCase kGains[] = {
    // name                     bits phases                  red black readout scale expected                            gains
    {"BrightestChannelIsOne",   12, {1000, 2000, 2200, 800}, 0,  0,    -1,     1.0,  E_OK, {2.1, 1.0, 2.625}},
    {"RedOnPhaseOne",           12, {2000, 1000, 800, 2200}, 1,  0,    -1,     1.0,  E_OK, {2.1, 1.0, 2.625}},
    {"RedOnPhaseThree",         12, {800, 2000, 2200, 1000}, 3,  0,    -1,     1.0,  E_OK, {2.1, 1.0, 2.625}},
    {"ScaleLiftsEveryPhase",    12, {1000, 2000, 2200, 800}, 0,  0,    -1,     1.5,  E_OK, {2.1, 1.0, 2.625}},
    {"BlackIsRemoved",          12, {1064, 2064, 2264, 864}, 0,  64,   -1,     1.0,  E_OK, {2.1, 1.0, 2.625}},
    {"JustBrightEnough",        12, {347, 347, 347, 226},    0,  64,   -1,     1.0,  E_OK, {1.0, 1.0, 283.0 / 162.0}},
    {"RedTooDark",              12, {346, 2000, 2000, 2000}, 0,  64,   -1,     1.0,  E_PROCESSING_WB_GRAYLEVEL_DARK, {}},
    {"GreenTooDark",            12, {2000, 346, 346, 2000},  0,  64,   -1,     1.0,  E_PROCESSING_WB_GRAYLEVEL_DARK, {}},
    {"BlueTooDark",             12, {2000, 2000, 2000, 225}, 0,  64,   -1,     1.0,  E_PROCESSING_WB_GRAYLEVEL_DARK, {}},
    {"RedOffsetFour",           12, {1000, 2000, 2200, 800}, 4,  0,    -1,     1.0,  E_PROCESSING_WB_REDOFFSET_INVALID, {}},
    {"RedOffsetNegative",       12, {1000, 2000, 2200, 800}, -1, 0,    -1,     1.0,  E_PROCESSING_WB_REDOFFSET_INVALID, {}},
    // Mode 1: 2m - m(other row); mode 2: 3m - 2m(other row); only with red on phase 0.
    {"ReadoutNoneKeepsMeans",   12, {1600, 1800, 1200, 1400},0,  0,    0,      1.0,  E_OK, {1.0, 16.0 / 15.0, 16.0 / 14.0}},
    {"ReadoutOneCorrects",      12, {1600, 1800, 1200, 1400},0,  0,    1,      1.0,  E_OK, {1.0, 4.0 / 3.0, 2.0}},
    {"ReadoutTwoCorrects",      12, {1600, 1800, 1200, 1400},0,  0,    2,      1.0,  E_OK, {1.0, 1.6, 4.0}},
    {"ReadoutOneNotOnRedOne",   12, {2000, 1000, 800, 2200}, 1,  0,    1,      1.0,  E_OK, {2.1, 1.0, 2.625}},
    {"EightBitFrame",           8,  {50, 100, 110, 40},      0,  0,    -1,     1.0,  E_OK, {2.1, 1.0, 2.625}},
};
// clang-format on

class WhiteGains : public testing::TestWithParam<GainCase>
{
};

// The dark limits are tested one level apart. With black 64 a red of 347 leaves 283, above 282.17,
// and 346 leaves 282, below it. Blue passes with 226 - 64 = 162 and fails with 225 - 64 = 161.
TEST_P(WhiteGains, LiftEachChannelToTheBrightest)
{
    const GainCase& c = GetParam();
    BayerFrame frame(16, 12, c.bits, c.phases, c.redOffset, c.black);
    if (c.readoutMode >= 0)
        frame->metaData().readoutMode = {c.readoutMode, 1};
    // An odd corner on purpose: calc has to align the region for its measurement but must leave
    // the caller's copy at 1.
    WhitebalanceRegion region{1, 1, 12, 10};
    // -5.0 is no possible gain, so it shows whether a failed call wrote to the array.
    double gains[3] = {c.scale, -5.0, -5.0};
    ASSERT_EQ(ManualWhitebalance::calc(frame.get(), region, gains, false), c.expected);
    EXPECT_EQ(region.x, 1u) << "the caller's region is not changed";
    if (c.expected != E_OK) {
        EXPECT_EQ(gains[0], c.scale);
        EXPECT_EQ(gains[1], -5.0);
        return;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(gains[k], c.gains[k], 1e-9) << k;
}

INSTANTIATE_TEST_SUITE_P(Calc, WhiteGains, testing::ValuesIn(kGains),
                         [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

TEST(ManualWhitebalanceLut, EverySampleIsReadThroughTheTable)
{
    // Stored 8-bit values map to twice their value on 12 bits, so 255 stored is not full scale.
    std::vector<uint16_t> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint16_t>(2 * i);
    // Two phases hold 255, which is too bright on a plain 8-bit frame. Through the table they read
    // 510, far below the 12-bit maximum, so the measurement succeeds and the means are 2 x 250 and
    // 2 x 200.
    BayerFrame frame(8, 8, 8, {250, 255, 255, 200});
    ASSERT_EQ(frame->linearizationLut().configure(table.data(), 256, 8, 12, 1), 0);
    WhitebalanceRegion region{0, 0, 8, 8};
    double means[4] = {};
    ASSERT_EQ(ManualWhitebalance::measureRegion(frame.get(), &region, means), E_OK);
    EXPECT_DOUBLE_EQ(means[0], 500);
    EXPECT_DOUBLE_EQ(means[3], 400);
}

TEST(ManualWhitebalanceGrey, IsZeroWhereRedAndBlueAreSixTenthsOfGreen)
{
    BayerFrame neutral(8, 8, 12, {600, 1000, 1000, 600});
    BayerFrame grey(8, 8, 12, {1000, 1000, 1000, 1000});
    // Started away from zero, so a call that wrote nothing could not pass as neutral.
    double atNeutral = 1.0, atGrey = 1.0;
    ASSERT_EQ(ManualWhitebalance::greyDeviation(neutral.get(), {0, 0, 8, 8}, &atNeutral), E_OK);
    ASSERT_EQ(ManualWhitebalance::greyDeviation(grey.get(), {0, 0, 8, 8}, &atGrey), E_OK);
    EXPECT_NEAR(atNeutral, 0.0, 1e-12);
    EXPECT_GT(atGrey, atNeutral);
    // 10 is far below the dark limit of about 0.07 x 4095 = 287. The call fails and leaves the
    // output at 1.0.
    BayerFrame dark(8, 8, 12, {10, 10, 10, 10});
    double atDark = 1.0;
    EXPECT_EQ(ManualWhitebalance::greyDeviation(dark.get(), {0, 0, 8, 8}, &atDark), E_PROCESSING_WB_GRAYLEVEL_DARK);
    EXPECT_EQ(atDark, 1.0);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RoiCase
{
    const char* name;
    // In the order x, y, width, height, as parts of the frame size.
    double fractions[4];
    WhitebalanceRegion expected;
};

// clang-format off
const RoiCase kRois[] = {
    {"NearTheEndIsLimited", {0.995, 0.0, 0.5, 0.5},   {98, 0, 50, 40}},
    {"MiddleRoundsDown",    {0.255, 0.333, 0.1, 0.1}, {26, 26, 10, 8}},
    {"TinySizeIsTwo",       {0.5, 0.5, 0.0, 0.001},   {50, 40, 2, 2}},
    {"WholeFrame",          {0.0, 0.0, 1.0, 1.0},     {0, 0, 100, 80}},
    {"NegativeIsZero",      {-0.5, -1.0, 2.0, 0.5},   {0, 0, 100, 40}},
    {"NotANumberIsTheLeast",{kNaN, kNaN, kNaN, kNaN}, {0, 0, 2, 2}},
};
// clang-format on

class FractionRegion : public testing::TestWithParam<RoiCase>
{
};

// On 100 x 80 pixels, x = 0.255 gives 25.5 and becomes 26, and y = 0.333 gives 26.64 and becomes
// 26. Sizes are at least 2, and NaN counts as the lowest value. Position and size are limited
// separately: 0.995 stops at 98 while the width stays 50, so the result can still reach past the
// edge, and measureRegion refuses such a region.
TEST_P(FractionRegion, BecomesAnEvenPixelRectangle)
{
    const RoiCase& c = GetParam();
    // The pixels are zero because the conversion depends on the frame size alone.
    BayerFrame frame(100, 80, 12, {0, 0, 0, 0});
    WhitebalanceRegion region;
    EXPECT_EQ(ManualWhitebalance::roiToPixels(frame.get(), c.fractions, &region), E_OK);
    EXPECT_EQ(region.x, c.expected.x);
    EXPECT_EQ(region.y, c.expected.y);
    EXPECT_EQ(region.width, c.expected.width);
    EXPECT_EQ(region.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Roi, FractionRegion, testing::ValuesIn(kRois),
                         [](const testing::TestParamInfo<RoiCase>& info) { return std::string(info.param.name); });

struct OutlineCase
{
    const char* name;
    int32_t bits;
    int32_t level;
    // The end of the range far from the level, so that the outline stands out: 0 on a bright
    // frame, full scale on a dark one (255 on 8 bits, 4095 on 12).
    int32_t painted;
};

// clang-format off
const OutlineCase kOutlines[] = {
    {"DarkAroundBright8",  8,  200,  0},
    {"BrightAroundDark8",  8,  20,   255},
    {"DarkAroundBright12", 12, 3000, 0},
    {"BrightAroundDark12", 12, 300,  4095},
};
// clang-format on

class RegionOutline : public testing::TestWithParam<OutlineCase>
{
};

TEST_P(RegionOutline, PaintsTheBorderCellsOnly)
{
    const OutlineCase& c = GetParam();
    const int32_t l = c.level;
    BayerFrame frame(16, 16, c.bits, {l, l, l, l});
    // Already even, so the painted rectangle is exactly this one: x 2 to 9 and y 4 to 9.
    const WhitebalanceRegion region{2, 4, 8, 6};
    ASSERT_EQ(ManualWhitebalance::drawRegionOutline(frame.get(), region), E_OK);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 4 && y < 10;
            // The outline is two pixels wide, one Bayer cell, so the four phases are painted
            // alike. Columns 2, 3, 8 and 9 and rows 4, 5, 8 and 9 belong to it; x 4 to 7 on rows 6
            // and 7 keep their level.
            const bool border = inside && (x < 4 || x >= 8 || y < 6 || y >= 8);
            EXPECT_EQ(frame.at(x, y), border ? c.painted : l) << x << "," << y;
        }
    // A region outside the frame paints nothing.
    EXPECT_EQ(ManualWhitebalance::drawRegionOutline(frame.get(), {12, 0, 8, 4}), E_PROCESSING_WB_IMAGE_ROI);
}

INSTANTIATE_TEST_SUITE_P(Draw, RegionOutline, testing::ValuesIn(kOutlines),
                         [](const testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST(ManualWhitebalanceDraw, CalcPaintsTheAlignedRegionWhenAsked)
{
    BayerFrame frame(16, 12, 12, {1000, 2000, 2200, 800});
    double gains[3] = {1.0, 1.0, 1.0};
    // {5, 3, 10, 8} is aligned to {6, 4, 8, 6}, so the outline's corners are (6, 4) and (13, 9).
    ASSERT_EQ(ManualWhitebalance::calc(frame.get(), {5, 3, 10, 8}, gains, true), E_OK);
    // The order matters: zeros painted into the region first would pull the means down and change
    // the gains.
    EXPECT_NEAR(gains[0], 2.1, 1e-9) << "measured before painting";
    EXPECT_EQ(frame.at(6, 4), 0);
    EXPECT_EQ(frame.at(13, 9), 0);
    EXPECT_EQ(frame.at(5, 3), 800) << "outside the aligned region";
    // The first pixel past the two-pixel border, on phase 0, still holds its level.
    EXPECT_EQ(frame.at(8, 6), 1000) << "inside the outline";
}

} // namespace
