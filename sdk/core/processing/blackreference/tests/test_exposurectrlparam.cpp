// The exposure-control record on a camera of plain parameters, and the level histogram.
#include "processing/blackreference/exposurectrlparam.h"

#include "fakeparametercamera.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ExposureCtrlParamTest : public testing::Test
{
protected:
    ExposureCtrlParamTest()
    {
        camera.ints = {
            {ParameterIdImageCaptureExposureTimeUsec, {5000}},
            {ParameterIdExposureControlBrightnessPercentage, {50}},
            {ParameterIdExposureControlMaxOePercentage, {2}},
            {ParameterIdExposureControlAlgorithm, {5}},
            {ParameterIdExposureControlMode, {2}},
            {ParameterIdExposureControlExposureLimits, {80000, 10}},
        };
        camera.doubles = {
            {ParameterIdImageCaptureGain, {2.0}},
            {ParameterIdExposureControlGainLimits, {4.0, 1.5}},
            {ParameterIdExposureControlRoi, {0.1, 0.2, 0.5, 0.5}},
        };
        // The camera's ranges belong to the exposure time and the gain themselves; the limit
        // parameters have none of their own here.
        camera.intRanges[ParameterIdImageCaptureExposureTimeUsec] = {10, 1000000};
        camera.doubleRanges[ParameterIdImageCaptureGain] = {1.0, 8.0};
    }
    std::vector<int32_t>& ints(ParameterId id) { return camera.ints.at(id); }
    std::vector<double>& doubles(ParameterId id) { return camera.doubles.at(id); }

    FakeParameterCamera camera;
    ExposureCtrlParam param;
};

TEST_F(ExposureCtrlParamTest, ReadingTriesEveryParameterAndReportsTheLastFailure)
{
    // Two reads fail while the others work, so the fields checked below show that a failure
    // neither stops the reading nor keeps the record from becoming valid.
    camera.failReads = {ParameterIdExposureControlRoi, ParameterIdExposureControlMode};
    EXPECT_EQ(param.readFromCamera(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    EXPECT_TRUE(param.valid);
    EXPECT_DOUBLE_EQ(param.gain, 2.0);
    EXPECT_DOUBLE_EQ(param.gainLimits[1], 1.5);
    EXPECT_EQ(param.algorithm, 5);
    EXPECT_EQ(param.exposureLimits[0], 80000);
    // The camera holds mode 2; the failed read leaves the record at 0.
    EXPECT_EQ(param.mode, 0);
    EXPECT_EQ(param.readFromCamera(nullptr), 0);
}

TEST_F(ExposureCtrlParamTest, LimitsOutsideTheCamerasRangesAreClampedToIt)
{
    // All four limits are outside the ranges: gain 10.0 is cut to 8.0 and 0.5 raised to 1.0,
    // exposure 2000000 is cut to 1000000 and 1 raised to 10.
    param.setProfile(1000, 2000000, 3.0, 10.0, 70, 1);
    param.gainLimits[1] = 0.5;
    param.exposureLimits[1] = 1;
    ASSERT_EQ(param.writeToCamera(&camera), 0);
    EXPECT_EQ(doubles(ParameterIdExposureControlGainLimits), (std::vector<double>{8.0, 1.0}));
    EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits), (std::vector<int32_t>{1000000, 10}));
    // The camera started with algorithm 5, mode 2 and a partial region, so these values can only
    // come from the write.
    EXPECT_EQ(ints(ParameterIdExposureControlAlgorithm)[0], 4);
    EXPECT_EQ(ints(ParameterIdExposureControlMode)[0], 0);
    EXPECT_EQ(doubles(ParameterIdExposureControlRoi), (std::vector<double>{0.0, 0.0, 1.0, 1.0}));
    // Gain first, exposure limits last.
    EXPECT_EQ(camera.writes.front().first, ParameterIdImageCaptureGain);
    EXPECT_EQ(camera.writes.back().first, ParameterIdExposureControlExposureLimits);
}

TEST_F(ExposureCtrlParamTest, RangesThatCannotBeReadPinTheLimitsToTheValue)
{
    // Only the range queries fail; the values stay readable and writable. Both limits then
    // collapse to the profile's gain of 3.0 and exposure of 3000, and the write still counts as
    // successful.
    camera.failRangeReads = {ParameterIdImageCaptureGain, ParameterIdImageCaptureExposureTimeUsec};
    param.setProfile(3000, 2000000, 3.0, 10.0, 70, 1);
    ASSERT_EQ(param.writeToCamera(&camera), 0);
    EXPECT_EQ(doubles(ParameterIdExposureControlGainLimits), (std::vector<double>{3.0, 3.0}));
    EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits), (std::vector<int32_t>{3000, 3000}));
}

TEST_F(ExposureCtrlParamTest, WritingGoesOnPastFailuresAndReportsTheExposureLimitsFirst)
{
    camera.failWrites = {ParameterIdExposureControlRoi};
    EXPECT_EQ(param.writeToCamera(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    // The exposure limits come after the refused region, so finding them in the log shows that the
    // writing went on.
    EXPECT_EQ(camera.writes.back().first, ParameterIdExposureControlExposureLimits);
    camera.failWrites = {ParameterIdExposureControlRoi, ParameterIdExposureControlExposureLimits};
    camera.ints.erase(ParameterIdExposureControlAlgorithm);
    EXPECT_EQ(param.writeToCamera(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    // Starting and stopping write only the mode that is checked here, 2 and 0, so the refused
    // region and limits do not affect their results.
    EXPECT_EQ(param.startControl(&camera), 0);
    EXPECT_EQ(ints(ParameterIdExposureControlMode)[0], 2);
    EXPECT_EQ(param.stopControl(&camera), 0);
    EXPECT_EQ(ints(ParameterIdExposureControlMode)[0], 0);
    EXPECT_EQ(param.setExposure(&camera, 777), 0);
    EXPECT_EQ(ints(ParameterIdImageCaptureExposureTimeUsec)[0], 777);
    // Without a camera the call does nothing and reports success, as reading does.
    EXPECT_EQ(param.setGain(nullptr, 2.5), 0);
}

TEST(LevelHistogram, PercentilesInterpolateInsideTheLevel)
{
    std::vector<uint16_t> image(100, 100);
    LevelHistogram h;
    ASSERT_EQ(h.buildImage(image.data(), 10, 10), 0);
    EXPECT_EQ(h.binCount(), 65536);
    // A level v covers the span from v - 1 to v. All 100 pixels are at 100, so half of them reach
    // the middle of 99 to 100.
    EXPECT_DOUBLE_EQ(h.percentile(50), 99.5);
    EXPECT_DOUBLE_EQ(h.median(), 99.5);
    EXPECT_DOUBLE_EQ(h.percentile(100), 100.0);
    // Half at 10, half at 20: the median is the top of level 10.
    for (int32_t i = 0; i < 50; ++i)
        image[i] = 10, image[50 + i] = 20;
    ASSERT_EQ(h.buildImage(image.data(), 10, 10), 0);
    EXPECT_EQ(h.first(), 10);
    EXPECT_EQ(h.last(), 20);
    EXPECT_DOUBLE_EQ(h.median(), 10.0);
    // The 50 pixels at 10 leave 25 of the 50 at 20 to count, which is half of the span from 19 to
    // 20.
    EXPECT_DOUBLE_EQ(h.percentile(75), 19.5);
    // With no counts left there is no level to interpolate in, and both calls return 0.
    h.clearCounts();
    EXPECT_EQ(h.percentile(50), 0.0);
    EXPECT_EQ(h.median(), 0.0);
}

TEST(LevelHistogram, BayerPlanesCountTheirPhaseOnly)
{
    // 4 x 4 image whose value is its phase: (row & 1) * 2 + (column & 1).
    std::vector<uint16_t> image(16);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            image[y * 4 + x] = static_cast<uint16_t>((y & 1) * 2 + (x & 1));
    LevelHistogram h;
    for (int32_t plane = 0; plane < 4; ++plane) {
        // The plane number is the phase, and each phase has 4 of the 16 pixels. Since a pixel's
        // value is its phase, first and last would differ if another phase were counted.
        ASSERT_EQ(h.buildBayerPlane(image.data(), 4, 4, plane), 0);
        EXPECT_EQ(h.total(), 4.0) << plane;
        EXPECT_EQ(h.first(), plane);
        EXPECT_EQ(h.last(), plane);
    }
}

TEST(LevelHistogram, RegionsThatDoNotFitLeaveItEmpty)
{
    const std::vector<uint8_t> image(16, 9);
    LevelHistogram h;
    ASSERT_EQ(h.build(image.data(), 4, 4, 1, 1, 1, 3, 2, 2, 0), 0); // columns 1, 3 of rows 1, 2
    EXPECT_EQ(h.total(), 4.0);
    // A step of 0 acts like 1, so all 16 pixels are counted. One byte per pixel gives 256 bins
    // instead of 65536.
    ASSERT_EQ(h.build(image.data(), 4, 4, 1, 0, 0, 4, 4, 0, 0), 0);
    EXPECT_EQ(h.binCount(), 256);
    EXPECT_EQ(h.total(), 16.0);
    EXPECT_EQ(h.median(), 8.5);
    // Each region leaves the 4 x 4 image in its own way: 1 + 4 columns, a start at column -1, and
    // 2 + 3 rows.
    EXPECT_EQ(h.build(image.data(), 4, 4, 1, 1, 0, 4, 4, 1, 1), 1);
    EXPECT_EQ(h.build(image.data(), 4, 4, 1, -1, 0, 2, 2, 1, 1), 1);
    EXPECT_EQ(h.build(image.data(), 4, 4, 1, 0, 2, 2, 3, 1, 1), 1);
    // The counts of the earlier successful build must be gone, so a refused region cannot be
    // mistaken for the previous result.
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(h.median(), 0.0);
}

} // namespace
