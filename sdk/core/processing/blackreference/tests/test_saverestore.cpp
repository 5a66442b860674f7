// The settings snapshot of the background jobs on a camera of plain parameters.
#include "processing/blackreference/saverestore.h"

#include "fakeparametercamera.h"

#include <gtest/gtest.h>

namespace {

// A colour camera: mode 2 of a sensor whose shading mode is 0 (4000 x 3000), exposure 1000 us
// ... 2 s, gain parameter 1 ... 4 with base gain 2 (absolute 2 ... 8).
class CameraSettingsSnapshotTest : public testing::Test
{
protected:
    // Mode 2 differs from shading mode 0, the region is not the whole sensor and the base gain is
    // not 1, so a value taken from the wrong parameter or a forgotten base gain changes a checked
    // number.
    CameraSettingsSnapshotTest()
    {
        camera.ints = {
            {ParameterIdImageModeIndex, {2}},
            {ParameterIdImageModeVirtualIndex, {2}},
            {ParameterIdImageCaptureRoi, {10, 20, 300, 200}},
            {ParameterIdImageCaptureExposureTimeUsec, {20000}},
            {ParameterIdImageProcessingOutputFormat, {3}},
            {ParameterIdImageProcessingBlackShadingEnable, {1}},
            {ParameterIdImageProcessingWhiteShadingEnable, {1}},
            {ParameterIdImageProcessingOrientation, {5}},
            {ParameterIdImageModeShadingIndex, {0}},
            {ParameterIdSensorColorChannels, {4}},
            {ParameterIdImageModeSize, {4000, 3000}},
        };
        camera.doubles = {{ParameterIdImageCaptureGain, {3.0}}, {ParameterIdCameraFeaturesCameraBaseGain, {2.0}}};
        camera.intRanges[ParameterIdImageCaptureExposureTimeUsec] = {1000, 2000000};
        camera.doubleRanges[ParameterIdImageCaptureGain] = {1.0, 4.0};
    }
    // at() throws for an absent parameter or index, so a check on a missing setting fails instead
    // of comparing with a default.
    int32_t value(ParameterId id, int32_t i = 0) { return camera.ints.at(id).at(i); }

    FakeParameterCamera camera;
    CameraSettingsSnapshot snapshot;
};

TEST_F(CameraSettingsSnapshotTest, SaveReadsSettingsRangesAndTheAbsoluteGain)
{
    ASSERT_EQ(snapshot.save(&camera), 0);
    EXPECT_EQ(snapshot.imageModeIndex, 2);
    EXPECT_EQ(snapshot.roi[2], 300);
    EXPECT_TRUE(snapshot.roiAvailable);
    EXPECT_TRUE(snapshot.blackShadingAvailable);
    EXPECT_EQ(snapshot.exposureUs, 20000);
    EXPECT_EQ(snapshot.orientation, 5);
    EXPECT_EQ(snapshot.minExposureUs, 1000);
    EXPECT_EQ(snapshot.maxExposureUs, 2000000);
    // Gains are held absolute, parameter times base gain: 1.0 x 2.0 = 2.0 and 4.0 x 2.0 = 8.0 for
    // the limits, 3.0 x 2.0 = 6.0 for the setting.
    EXPECT_DOUBLE_EQ(snapshot.minGain, 2.0);
    EXPECT_DOUBLE_EQ(snapshot.maxGain, 8.0);
    EXPECT_DOUBLE_EQ(snapshot.gain, 6.0);
}

TEST_F(CameraSettingsSnapshotTest, RestoreWritesBackUnclampedAndSkipsWhatTheCameraLacks)
{
    // A parameter the camera lacks is no error: save() still returns 0 with the matching flag
    // false, and restore() then leaves that setting out.
    camera.ints.erase(ParameterIdImageCaptureRoi);
    camera.ints.erase(ParameterIdImageProcessingWhiteShadingEnable);
    ASSERT_EQ(snapshot.save(&camera), 0);
    EXPECT_FALSE(snapshot.roiAvailable);
    EXPECT_FALSE(snapshot.whiteShadingAvailable);
    snapshot.gain = 20.0; // outside the range: written as it is
    snapshot.exposureUs = 50;
    // Cleared so that the seven writes counted below belong to restore() alone.
    camera.writes.clear();
    ASSERT_EQ(snapshot.restore(&camera), 0);
    ASSERT_EQ(camera.writes.size(), 7u);
    EXPECT_EQ(camera.writes.back().first, ParameterIdImageCaptureGain);
    // The base gain is divided out again, 20.0 / 2.0 = 10, although the parameter's own range ends
    // at 4.0.
    EXPECT_EQ(camera.writes.back().second, "10");
    EXPECT_EQ(value(ParameterIdImageCaptureExposureTimeUsec), 50);
}

TEST_F(CameraSettingsSnapshotTest, AFailingSettingStopsTheWalk)
{
    // Unlike an absent parameter, a read that fails ends save() with its error.
    camera.failReads.insert(ParameterIdImageProcessingOutputFormat);
    EXPECT_EQ(snapshot.save(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    camera.failReads.clear();
    ASSERT_EQ(snapshot.save(&camera), 0);
    // The complete save before this marks the region as available; without it restore() could skip
    // the region and never meet the failing write.
    camera.failWrites.insert(ParameterIdImageCaptureRoi);
    camera.writes.clear();
    EXPECT_EQ(snapshot.restore(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    // The walk has recorded two writes when it stops, so a failed restore is partial and later
    // settings stay as the camera had them.
    EXPECT_EQ(camera.writes.size(), 2u);
}

TEST_F(CameraSettingsSnapshotTest, ExposureAndGainAreClampedIntoTheCamerasRanges)
{
    ASSERT_EQ(snapshot.save(&camera), 0);
    // 500 us is raised to the limit of 1000, while absolute 4.0 lies within 2.0 ... 8.0 and
    // reaches the camera as 4.0 / 2.0 = 2.0.
    ASSERT_EQ(snapshot.setExposureAndGain(&camera, 500, 4.0), 0);
    EXPECT_EQ(value(ParameterIdImageCaptureExposureTimeUsec), 1000);
    EXPECT_DOUBLE_EQ(camera.doubles.at(ParameterIdImageCaptureGain)[0], 2.0);
    ASSERT_EQ(snapshot.setExposureAndGain(&camera, 3000000, 100.0), 0);
    // The snapshot keeps the clamped values, not the requested ones, with the gain still absolute.
    EXPECT_EQ(snapshot.exposureUs, 2000000);
    EXPECT_DOUBLE_EQ(snapshot.gain, 8.0);
}

TEST_F(CameraSettingsSnapshotTest, ReferenceSettingsTakeTheShadingModeWholeAndRaw)
{
    struct Case
    {
        int32_t channels, format;
    };
    // The camera is not reset between the cases: the second starts from the mode, region and
    // exposure that the first one wrote.
    for (const Case c : {Case{4, 1}, Case{1, 6}}) {
        SCOPED_TRACE(c.channels);
        camera.ints[ParameterIdSensorColorChannels] = {c.channels};
        CameraSettingsSnapshot reference;
        // No save() comes before this call, yet 500 us and gain 1.0 end at the camera's own
        // limits, 1000 us and absolute 2.0.
        ASSERT_EQ(reference.prepareForReference(&camera, 500, 1.0), 0);
        EXPECT_EQ(value(ParameterIdImageProcessingOutputFormat), c.format);
        EXPECT_EQ(value(ParameterIdImageModeIndex), 0);
        EXPECT_EQ(value(ParameterIdImageModeVirtualIndex), 0);
        EXPECT_EQ(value(ParameterIdImageCaptureRoi, 0), 0);
        EXPECT_EQ(value(ParameterIdImageCaptureRoi, 1), 0);
        EXPECT_EQ(value(ParameterIdImageCaptureRoi, 2), 4000);
        EXPECT_EQ(value(ParameterIdImageCaptureRoi, 3), 3000);
        EXPECT_EQ(value(ParameterIdImageProcessingBlackShadingEnable), 0);
        EXPECT_EQ(value(ParameterIdImageCaptureExposureTimeUsec), 1000);
        EXPECT_DOUBLE_EQ(camera.doubles.at(ParameterIdImageCaptureGain)[0], 1.0); // absolute 2.0
    }
}

TEST_F(CameraSettingsSnapshotTest, RangesThatCannotBeReadLeaveTheFallbacks)
{
    // Each range falls back on its own: the gain limits become 1.0 ... 5.0 while the exposure
    // limits still come from the camera.
    camera.failRangeReads.insert(ParameterIdImageCaptureGain);
    snapshot.readLimits(&camera);
    EXPECT_EQ(snapshot.minExposureUs, 1000);
    EXPECT_EQ(snapshot.maxExposureUs, 2000000);
    EXPECT_DOUBLE_EQ(snapshot.minGain, 1.0);
    EXPECT_DOUBLE_EQ(snapshot.maxGain, 5.0);
    camera.failRangeReads.insert(ParameterIdImageCaptureExposureTimeUsec);
    // The fallbacks replace the limits read a moment ago, so a reused snapshot does not carry an
    // older range along.
    snapshot.readLimits(&camera);
    EXPECT_EQ(snapshot.minExposureUs, 100);
    EXPECT_EQ(snapshot.maxExposureUs, 1000000);
}

} // namespace
