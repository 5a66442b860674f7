/*
 * Checks the arithmetic that places and grows a panorama: how far a camera frame is reduced for
 * display, how large a growth step is, when a frame lies far enough outside to grow the
 * composition, and when the result would be too big. The functions are called with plain sizes and
 * positions, so no camera or image is needed. In a growth direction, -1 means left or up and 1
 * means right or down.
 */
#include "mvcompositiongeometry.h"

#include <gtest/gtest.h>

using namespace stitchgeometry;

namespace {

struct SizeCase
{
    const char* name;
    QSize resolution;
    int factor;
    QSize displayed;
};

class CameraSizes : public testing::TestWithParam<SizeCase>
{
};

TEST_P(CameraSizes, FactorDisplayedFrameAndStep)
{
    // The expected factors are the smallest that bring the width to 640 or less: 2048 / 3 is about
    // 683, so the factor is 4. An odd width rounds up, 641 / 2 giving 321.
    const SizeCase& c = GetParam();
    const int f = reductionFactor(c.resolution);
    EXPECT_EQ(f, c.factor);
    const QSize d = displayedFrameSize(c.resolution, f);
    EXPECT_EQ(d, c.displayed);
    const QSizeF step = stepFor(d);
    EXPECT_DOUBLE_EQ(step.width(), d.width() * 0.9);
    EXPECT_DOUBLE_EQ(step.height(), d.height() * 0.85);
}

INSTANTIATE_TEST_SUITE_P(Stitch, CameraSizes,
                         testing::Values(SizeCase{"Camera2048x1536", {2048, 1536}, 4, {512, 384}},
                                         SizeCase{"Camera641x480", {641, 480}, 2, {321, 240}},
                                         SizeCase{"Camera640x480", {640, 480}, 1, {640, 480}},
                                         SizeCase{"Camera1280x960", {1280, 960}, 2, {640, 480}}),
                         [](const testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

TEST(StitchGeometry, StepOfTheLargeCameraIsExact)
{
    // The step keeps its fraction here, 512 * 0.9 = 460.8 and 384 * 0.85 = 326.4; whole pixels
    // come later, in grow().
    const QSizeF step = stepFor(QSizeF(512, 384));
    EXPECT_NEAR(step.width(), 460.8, 1e-9);
    EXPECT_NEAR(step.height(), 326.4, 1e-9);
}

struct GrowthCase
{
    const char* name;
    QPointF position;
    QSize expected;
};

class GrowthDirections : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(GrowthDirections, LastConditionThatHoldsWins)
{
    // Composition 1920 x 1440, frame 640 x 480: the left limit is -192, the top one -144.
    EXPECT_EQ(growthDirection(GetParam().position, QSize(1920, 1440), QSize(640, 480)), GetParam().expected);
}

// The limits are 30 % of the frame, 0.3 * 640 = 192 and 0.3 * 480 = 144, so -190 does not grow yet
// and -193 does. When both axes are over, the vertical one wins and the horizontal one stays 0.
INSTANTIATE_TEST_SUITE_P(
    Stitch, GrowthDirections,
    testing::Values(GrowthCase{"Inside", {640, 480}, {0, 0}}, GrowthCase{"LeftNotYet", {-190, 480}, {0, 0}},
                    GrowthCase{"Left", {-193, 480}, {-1, 0}}, GrowthCase{"Top", {640, -145}, {0, -1}},
                    GrowthCase{"TopWinsOverLeft", {-193, -145}, {0, -1}}, GrowthCase{"Right", {1537, 480}, {1, 0}},
                    GrowthCase{"BottomWinsOverRight", {1537, 1153}, {0, 1}}),
    [](const testing::TestParamInfo<GrowthCase>& i) { return std::string(i.param.name); });

TEST(StitchGeometry, CanvasLimitAtFactorThree)
{
    // 3800 x 3000 may grow right by 576; 3800 x 3400 may not.
    const Growth g = grow(QSize(1, 0), QSizeF(576, 408));
    EXPECT_EQ(g.added, QSize(576, 0));
    // Growing to the right adds area behind the old content, which therefore stays where it is.
    EXPECT_EQ(g.shift, QPoint(0, 0));
    // The limit counts bytes of the full-size canvas, with three channels and the factor on both
    // axes: 9 * 4376 * 3000 * 3 is about 354 million, under 360 million, while a height of 3400
    // gives about 402 million.
    EXPECT_FALSE(exceedsCanvasLimit(3, 3800 + 576, 3000));
    EXPECT_TRUE(exceedsCanvasLimit(3, 3800 + 576, 3400));
    // A product beyond 32 bits still counts as too big.
    EXPECT_TRUE(exceedsCanvasLimit(40, 20000, 20000));
}

TEST(StitchGeometry, GrowthToTheLeftShiftsTheOldComposition)
{
    const Growth g = grow(QSize(-1, 0), QSizeF(576, 408));
    EXPECT_EQ(g.added, QSize(576, 0));
    // New area on the left pushes the old content right by the same 576 pixels.
    EXPECT_EQ(g.shift, QPoint(576, 0));
    const Growth up = grow(QSize(0, -1), QSizeF(460.8, 326.4));
    // The fraction is cut off, 326.4 to 326, alike in the added size and the shift; if they
    // differed, the old content would no longer line up with the new area.
    EXPECT_EQ(up.added, QSize(0, 326));
    EXPECT_EQ(up.shift, QPoint(0, 326));
}

} // namespace
