/*
 * Checks the functions that convert camera values to slider positions and back, without a camera
 * or widgets. Fixed points pin each curve, and round trips or inverses show where rounding and
 * clamping come in.
 */
#include "cameramappings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace cameramap;

TEST(CameraMappings, ExposurePositionsAreLogarithmic)
{
    // Each factor of ten is worth 100 positions, with 1.0 at 600. Zero has no logarithm and gives
    // position 0.
    EXPECT_EQ(600, exposurePosition(1.0));
    EXPECT_EQ(800, exposurePosition(100.0));
    EXPECT_EQ(900, exposurePosition(1000.0));
    EXPECT_EQ(0, exposurePosition(0.0));
    // The slider's maximum is the camera's maximum; below the minimum the minimum.
    EXPECT_DOUBLE_EQ(200.0, exposureOfPosition(830, 830, 0.1, 200.0));
    // Position 300 would be 0.001, which is raised to the minimum.
    EXPECT_DOUBLE_EQ(0.1, exposureOfPosition(300, 830, 0.1, 200.0));
    EXPECT_DOUBLE_EQ(1.0, exposureOfPosition(600, 830, 0.1, 200.0));
}

TEST(CameraMappings, ExposureDecimalsByMagnitude)
{
    const double times[] = {9.5, 50.0, 250.0};
    const int decimals[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(decimals[i], exposureDecimals(times[i])) << times[i];
        EXPECT_EQ(decimals[i], exposureDecimalsOfWholeMs(times[i])) << times[i];
    }
    // The limits belong to the coarser step: 10.0 already has one decimal, 9.99 still two.
    EXPECT_EQ(2, exposureDecimalsOfWholeMs(9.99));
    EXPECT_EQ(1, exposureDecimals(10.0));
}

TEST(CameraMappings, GammaCurveAndInverse)
{
    EXPECT_NEAR(0.2, gammaOfPosition(0), 1e-12);
    EXPECT_NEAR(0.5, gammaOfPosition(50), 1e-12);
    EXPECT_NEAR(2.0, gammaOfPosition(100), 1e-12);
    // The inverse truncates: a value just below a step stays on the lower position.
    EXPECT_EQ(100, gammaPosition(2.0001));
    EXPECT_EQ(0, gammaPosition(0.2001));
    // Truncation may cost one position.
    EXPECT_LE(std::abs(gammaPosition(0.5) - 50), 1);
}

TEST(CameraMappings, SaturationParabolaMeansZeroInTheMiddle)
{
    EXPECT_DOUBLE_EQ(-1.0, saturationOfPosition(0, -1.0, 0.4));
    // The three points fix the curve; position 20, for example, gives -0.528.
    EXPECT_NEAR(0.0, saturationOfPosition(50, -1.0, 0.4), 1e-12);
    EXPECT_NEAR(0.4, saturationOfPosition(100, -1.0, 0.4), 1e-12);
    for (int p : {0, 20, 50, 80, 100})
        EXPECT_EQ(p, saturationPosition(saturationOfPosition(p, -1.0, 0.4), -1.0, 0.4)) << p;
}

TEST(CameraMappings, DegenerateRangesShowZeroAndWriteTheMinimum)
{
    EXPECT_EQ(0, contrastPosition(0.3, 0.3, 0.3));
    EXPECT_DOUBLE_EQ(0.3, contrastOfPosition(70, 0.3, 0.3));
    EXPECT_EQ(0, blackLevelPosition(0.5, 0.5, 0.5));
    EXPECT_FLOAT_EQ(0.5f, blackLevelOfPosition(40, 0.5, 0.5));
    // A range symmetric about zero turns the parabola into a straight line and is treated as
    // degenerate too.
    EXPECT_EQ(0, saturationPosition(0.2, -1.0, 1.0));
    EXPECT_DOUBLE_EQ(-1.0, saturationOfPosition(70, -1.0, 1.0));
    EXPECT_EQ(50, contrastPosition(0.0, -0.8, 0.8));
    EXPECT_EQ(25, blackLevelPosition(0.25, 0.0, 1.0));
}
