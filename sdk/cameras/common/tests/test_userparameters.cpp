// Image-capture parameters over the frame list: ROI checks and limits, scan conversion, ROI
// scaling on a mode change, triggers, test patterns, and the restart around non-live changes.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

class UserParameters : public ::testing::Test
{
protected:
    void build(CameraScript script)
    {
        camera = std::make_unique<ScriptedCamera>(std::move(script));
        ASSERT_EQ(camera->init(), E_OK);
        frames = camera->frameListManager();
    }

    void SetUp() override { build(defaultScript()); }

    int32_t setRoi(int32_t x, int32_t y, int32_t width, int32_t height, int32_t count = 4)
    {
        const int32_t roi[4] = {x, y, width, height};
        return camera->parameters()->setIntParameter(ParameterIdImageCaptureRoi, roi, 0, count);
    }

    int32_t getRoi(int32_t* roi, int32_t query = 0)
    {
        return camera->parameters()->getIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4, query);
    }

    std::unique_ptr<ScriptedCamera> camera;
    FrameListManager* frames = nullptr;
};

TEST_F(UserParameters, RoiIsChecked)
{
    struct Case
    {
        int32_t x, y, width, height, count;
        int32_t expected;
    };
    const Case cases[] = {
        {1, 0, 100, 100, 4, E_FRAME_LIST_USER_ROI_VALUE},
        {0, 0, 101, 100, 4, E_FRAME_LIST_USER_ROI_VALUE},
        {0, 0, 0, 100, 4, E_FRAME_LIST_USER_ROI_LIMITS},
        {0, 0, 100, 0, 4, E_FRAME_LIST_USER_ROI_LIMITS},
        {1000, 0, 1002, 100, 4, E_FRAME_LIST_USER_ROI_LIMITS},
        {0, 1400, 100, 102, 4, E_FRAME_LIST_USER_ROI_LIMITS},
        {-2, 0, 100, 100, 4, E_FRAME_LIST_USER_ROI_LIMITS},
        {0, 0, 100, 100, 3, E_FRAME_LIST_USER_INVALID_ROI_DIM},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setRoi(c.x, c.y, c.width, c.height, c.count), c.expected)
            << c.x << "," << c.y << "," << c.width << "," << c.height << "/" << c.count;
        EXPECT_EQ(frames->editedFrame(0).roiWidth, 2000);
    }
    int32_t roi[4];
    EXPECT_EQ(camera->parameters()->getIntParameter(ParameterIdImageCaptureRoi, roi, 0, 3, 0),
              E_FRAME_LIST_USER_INVALID_ROI_DIM);
}

TEST_F(UserParameters, RoiSetWritesAllFrames)
{
    ASSERT_EQ(setRoi(100, 200, 300, 400), E_OK);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames->editedFrame(i).roiX, 100) << i;
        EXPECT_EQ(frames->editedFrame(i).roiHeight, 400) << i;
    }
    int32_t roi[4];
    ASSERT_EQ(getRoi(roi), E_OK);
    EXPECT_EQ(roi[0], 100);
    EXPECT_EQ(roi[3], 400);
}

TEST_F(UserParameters, RoiLimitsFromTheMinimumRecordAndTheMode)
{
    CameraScript script = defaultScript();
    script.withMinMax = true;
    script.minimum.roiWidth = 64;
    script.minimum.roiHeight = 64;
    script.minimum.imageMode = 10;
    script.maximum.imageMode = 11;
    script.maximum.roiX = 2000;
    script.maximum.roiY = 1500;
    script.maximum.roiWidth = 2000;
    script.maximum.roiHeight = 1500;
    script.maximum.exposureUs = 100000;
    script.maximum.gain = 4.0;
    script.maximum.frameRate = 60.0;
    script.maximum.repetitions = 10;
    script.minimumRoiWidth = 32;
    script.minimumRoiHeight = 128;
    build(script);
    int32_t roi[4];
    ASSERT_EQ(getRoi(roi, 2), E_OK);
    EXPECT_EQ(roi[0], 1936);
    EXPECT_EQ(roi[1], 1372); // the set-up's minimum height 128 beats the record's 64
    EXPECT_EQ(roi[2], 2000);
    EXPECT_EQ(roi[3], 1500);
    ASSERT_EQ(getRoi(roi, 1), E_OK);
    EXPECT_EQ(roi[2], 64);
    EXPECT_EQ(roi[3], 128);
    int32_t exposure = 0;
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdImageCaptureExposureTimeUsec,
                                                    &exposure, 0, 1, 2),
              E_OK);
    EXPECT_EQ(exposure, 100000);
}

TEST_F(UserParameters, MinMaxWithoutRecords)
{
    int32_t exposure = 0;
    EXPECT_EQ(camera->parameters()->getIntParameter(ParameterIdImageCaptureExposureTimeUsec,
                                                    &exposure, 0, 1, 1),
              E_FRAME_LIST_USER_NO_MIN_MAX);
    int32_t roi[4];
    EXPECT_EQ(getRoi(roi, 1), E_FRAME_LIST_USER_NO_MIN_MAX);
    ASSERT_EQ(getRoi(roi, 2), E_OK);
    EXPECT_EQ(roi[0], 2000); // no minimum size at all
}

TEST_F(UserParameters, ExposureGainAndFrameRateWriteEveryFrame)
{
    EXPECT_EQ(getInt(*camera, ParameterIdImageCaptureExposureTimeUsec), 2000); // template's
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureExposureTimeUsec, 7000), E_OK);
    const double gain = 3.0;
    ASSERT_EQ(camera->parameters()->setDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1),
              E_OK);
    const double rate = 12.5;
    ASSERT_EQ(camera->parameters()->setDoubleParameter(ParameterIdImageCaptureFrameRate, &rate, 0,
                                                       1),
              E_OK);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(frames->editedFrame(i).exposureUs, 7000);
        EXPECT_DOUBLE_EQ(frames->editedFrame(i).gain, 3.0);
        EXPECT_DOUBLE_EQ(frames->editedFrame(i).frameRate, 12.5);
    }
    double value = 0;
    camera->parameters()->getDoubleParameter(ParameterIdImageCaptureGain, &value, 0, 1, 0);
    EXPECT_DOUBLE_EQ(value, 3.0);
}

TEST_F(UserParameters, RefusedValueKeepsTheUserValue)
{
    CameraScript script = defaultScript();
    script.withMinMax = true;
    script.minimum.imageMode = 10;
    script.maximum.imageMode = 11;
    script.maximum.exposureUs = 5000;
    script.maximum.roiWidth = 2000;
    script.maximum.roiHeight = 1500;
    script.maximum.roiX = 2000;
    script.maximum.roiY = 1500;
    build(script);
    EXPECT_EQ(setInt(*camera, ParameterIdImageCaptureExposureTimeUsec, 6000),
              E_FRAME_LIST_MANAGER_MIN_MAX);
    EXPECT_EQ(getInt(*camera, ParameterIdImageCaptureExposureTimeUsec), 2000);
}

TEST_F(UserParameters, TestPatternSpec)
{
    int32_t values[4] = {-1, -1, -1, -1};
    int32_t count = 4;
    ASSERT_EQ(camera->parameters()->getParameterSpec(ParameterIdFrameFeaturesTestPattern, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr, values,
                                                     &count),
              E_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(values[0], 0);
    const int32_t allowed[3] = {0, 2, 3};
    ASSERT_EQ(camera->userManager()->setAllowedValues(allowed, 3), E_OK);
    count = 2;
    EXPECT_EQ(frames->getIntFeatureSpec(ParameterIdFrameFeaturesTestPattern, values, &count),
              E_PARAMETER_INT_SPEC_BUFFER_TOO_SMALL);
    count = 4;
    ASSERT_EQ(frames->getIntFeatureSpec(ParameterIdFrameFeaturesTestPattern, values, &count), E_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(frames->getIntFeatureSpec(ParameterIdFrameFeaturesGain, values, &count),
              E_FRAME_LIST_USER_UNKNOWN_SPEC_FEATURE);
}

TEST_F(UserParameters, TriggersNeedTheirFrameFeatures)
{
    EXPECT_FALSE(camera->parameters()->hasParameter(ParameterIdImageCaptureTriggerInputMode));
    CameraScript script = defaultScript();
    script.properties.triggerInputModeCount = 2;
    script.properties.triggerInputModes[0] = 0;
    script.properties.triggerInputModes[1] = 5;
    script.properties.triggerOutputs[1].count = 1;
    script.properties.triggerOutputs[1].modes[0] = 9;
    build(script);
    ASSERT_TRUE(camera->parameters()->hasParameter(ParameterIdImageCaptureTriggerInputMode));
    EXPECT_TRUE(camera->parameters()->hasParameter(ParameterIdImageCaptureTriggerOutputModeT2));
    EXPECT_FALSE(camera->parameters()->hasParameter(ParameterIdImageCaptureTriggerOutputModeT1));
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureTriggerInputMode, 5), E_OK);
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureTriggerOutputModeT2, 9), E_OK);
    EXPECT_EQ(frames->editedFrame(3).triggerInputMode, 5);
    EXPECT_EQ(frames->editedFrame(2).triggerOutputMode[1], 9);
    EXPECT_EQ(getInt(*camera, ParameterIdImageCaptureTriggerOutputModeT2), 9);
    int32_t values[6];
    int32_t count = 6;
    ASSERT_EQ(camera->parameters()->getParameterSpec(ParameterIdImageCaptureTriggerInputMode,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     values, &count),
              E_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values[1], 5);
}

TEST_F(UserParameters, TriggerOutputIdsAreT1ToT3Only)
{
    FrameListManagerUserParameter* manager = camera->userManager();
    int32_t value = -1;
    EXPECT_EQ(manager->setUserParamTriggerOutputMode(ParameterIdImageCaptureTriggerInputMode, 1),
              E_FRAME_LIST_USER_INVALID_TRIGGER_MODE);
    EXPECT_EQ(manager->getUserParamTriggerOutputMode(ParameterIdImageCaptureFrameRate, &value),
              E_FRAME_LIST_USER_INVALID_TRIGGER_MODE);
    EXPECT_EQ(value, 0); // the T1 value
}

TEST_F(UserParameters, ModeChangeScalesTheRoi)
{
    CameraScript script = defaultScript();
    script.modes = {makeMode(1, 4000, 3000), makeMode(2, 2000, 1500), makeMode(3, 8, 8)};
    build(script);
    ASSERT_EQ(setRoi(1000, 1000, 2000, 1000), E_OK);
    ASSERT_EQ(camera->userManager()->applyToFrames(2, 1), E_OK);
    const FrameRecord& frame = frames->editedFrame(0);
    EXPECT_EQ(frame.roiX, 500);
    EXPECT_EQ(frame.roiY, 500);
    EXPECT_EQ(frame.roiWidth, 1000);
    EXPECT_EQ(frame.roiHeight, 500);
}

TEST_F(UserParameters, ModeChangeClampsMovesAndRaisesSmallRois)
{
    struct Case
    {
        int32_t roi[4];
        int32_t newMode;
        int32_t expected[4];
    };
    const Case cases[] = {
        // Tiny ROI: sizes below 2 become 2.
        {{0, 0, 2, 2}, 3, {0, 0, 2, 2}},
        // Scaled into 8 x 8: 3000 x 1500 at (1000, 1500) gives (2, 4, 6, 4).
        {{1000, 1500, 3000, 1500}, 3, {2, 4, 6, 4}},
        // Past the right edge after scaling: the start moves left by the excess.
        {{3998, 0, 2, 2}, 3, {6, 0, 2, 2}},
    };
    CameraScript script = defaultScript();
    script.modes = {makeMode(1, 4000, 3000), makeMode(3, 8, 8)};
    for (const Case& c : cases) {
        build(script);
        ASSERT_EQ(setRoi(c.roi[0], c.roi[1], c.roi[2], c.roi[3]), E_OK);
        ASSERT_EQ(camera->userManager()->applyToFrames(c.newMode, 1), E_OK);
        const FrameRecord& frame = frames->editedFrame(0);
        EXPECT_EQ(frame.roiX, c.expected[0]);
        EXPECT_EQ(frame.roiY, c.expected[1]);
        EXPECT_EQ(frame.roiWidth, c.expected[2]);
        EXPECT_EQ(frame.roiHeight, c.expected[3]);
    }
}

TEST_F(UserParameters, ModeWithoutSizeIsRefusedBeforeAnyFrameChanges)
{
    CameraScript script = defaultScript();
    script.modes = {makeMode(1, 400, 300), makeMode(5, 0, 0), makeMode(6, 800, 600)};
    script.frameCount = 2;
    build(script);
    ASSERT_EQ(setRoi(100, 100, 200, 100), E_OK);
    // Frame 1 uses the size-less mode; frame 0 would be scaled to the new mode first.
    const int32_t sizeLess = 5;
    ASSERT_EQ(frames->setIntFeature(ParameterIdFrameFeaturesImageMode, &sizeLess, 1, 1), E_OK);
    EXPECT_EQ(camera->userManager()->applyToFrames(6, 2), E_FRAME_LIST_USER_ROI_LIMITS);
    EXPECT_EQ(frames->editedFrame(0).roiX, 100);
    EXPECT_EQ(frames->editedFrame(0).roiWidth, 200);
    EXPECT_EQ(camera->userManager()->applyToFrames(6, 1), E_OK);
    EXPECT_EQ(frames->editedFrame(0).roiWidth, 400);
}

TEST_F(UserParameters, AlignAndCheck)
{
    FrameListManagerUserParameter* manager = camera->userManager();
    Roi roi{3, 5, 7, 9};
    ASSERT_EQ(manager->alignRoi(&roi, nullptr), E_OK);
    EXPECT_EQ(roi.x, 2);
    EXPECT_EQ(roi.y, 4);
    EXPECT_EQ(roi.width, 8);
    EXPECT_EQ(roi.height, 10);
    EXPECT_EQ(manager->checkRoi(&roi, nullptr), E_OK);
    roi.height = 11;
    EXPECT_EQ(manager->checkRoi(&roi, nullptr), E_FRAME_LIST_USER_ROI_VALUE);
    EXPECT_EQ(manager->alignRoi(nullptr, nullptr), E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
    EXPECT_EQ(manager->checkRoi(nullptr, nullptr), E_FRAME_LIST_USER_NULL_POINTER_ACCESS);
}

class ScanRoi : public UserParameters
{
protected:
    void SetUp() override
    {
        CameraScript script = defaultScript();
        SImageModeParameter scan = makeMode(2, 2448, 2048);
        scan.scanImages.set(4);
        scan.baseModeId.set(1);
        script.modes = {makeMode(1, 1224, 1024), scan};
        script.withScanner = true;
        script.features.push_back(ParameterIdFrameFeaturesScannerPosX);
        script.features.push_back(ParameterIdFrameFeaturesScannerPosY);
        script.features.push_back(ParameterIdFrameFeaturesScannerEnable);
        build(script);
        ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 1), E_OK);
    }
};

TEST_F(ScanRoi, UserRoiIsInTheScanGridFramesInTheBaseGrid)
{
    ASSERT_EQ(setRoi(202, 100, 1000, 602), E_OK);
    const FrameRecord& frame = frames->editedFrame(0);
    EXPECT_EQ(frame.roiX, 100); // 202 * 0.5 + 0.5 = 101, bit 0 cleared
    EXPECT_EQ(frame.roiY, 50);
    EXPECT_EQ(frame.roiWidth, 500);
    EXPECT_EQ(frame.roiHeight, 300); // 301 -> 300
    int32_t roi[4];
    ASSERT_EQ(getRoi(roi), E_OK);
    EXPECT_EQ(roi[0], 200);
    EXPECT_EQ(roi[1], 100);
    EXPECT_EQ(roi[2], 1000);
    EXPECT_EQ(roi[3], 600);
    ASSERT_EQ(getRoi(roi, 2), E_OK);
    EXPECT_EQ(roi[2], 2448);
}

class Restart : public UserParameters
{
protected:
    void SetUp() override
    {
        CameraScript script = defaultScript();
        script.liveFeatures = {ParameterIdFrameFeaturesGain, ParameterIdFrameFeaturesRoiStartX,
                               ParameterIdFrameFeaturesRoiStartY};
        build(script);
        ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesListRepetitions, 0), E_OK);
        ASSERT_EQ(camera->startAcquisition(), E_OK);
        camera->calls.clear();
    }

    // The camera lock must be free again: another thread can take it.
    bool cameraLockIsFree()
    {
        bool taken = false;
        std::thread other([&] {
            camera->lock();
            taken = true;
            camera->unlock();
        });
        other.join();
        return taken;
    }
};

TEST_F(Restart, LiveGainNeedsNoRestart)
{
    const double gain = 2.0;
    ASSERT_EQ(camera->parameters()->setDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1),
              E_OK);
    EXPECT_EQ(camera->calls, (CallLog{"applyChange", "applyCurrentFrame"}));
    EXPECT_DOUBLE_EQ(frames->currentFrame(0).gain, 2.0);
}

TEST_F(Restart, ExposureStopsAndRestartsTheAcquisition)
{
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureExposureTimeUsec, 9000), E_OK);
    EXPECT_EQ(camera->calls,
              (CallLog{"abortAcquisitionInCamera", "prepareFrames", "startAcquisitionInCamera"}));
    EXPECT_TRUE(frames->isListActive());
    EXPECT_EQ(frames->currentFrame(0).exposureUs, 9000);
    EXPECT_TRUE(cameraLockIsFree());
}

TEST_F(Restart, UnchangedValueOrLiveRoiPartsNeedNoRestart)
{
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureExposureTimeUsec, 2000), E_OK);
    EXPECT_TRUE(camera->calls.empty());
    // Only the start moves, and both starts are live features.
    int32_t roi[4];
    ASSERT_EQ(getRoi(roi), E_OK);
    ASSERT_EQ(setRoi(100, 100, roi[2] - 100, roi[3] - 100), E_OK);
    EXPECT_NE(std::find(camera->calls.begin(), camera->calls.end(), "abortAcquisitionInCamera"),
              camera->calls.end());
    camera->calls.clear();
    ASSERT_EQ(setRoi(0, 0, roi[2] - 100, roi[3] - 100), E_OK);
    EXPECT_EQ(std::find(camera->calls.begin(), camera->calls.end(), "abortAcquisitionInCamera"),
              camera->calls.end());
    EXPECT_TRUE(cameraLockIsFree());
}

TEST_F(Restart, DirectFrameFeatureSetRestarts)
{
    ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesPredelay, 3, 0), E_OK);
    EXPECT_EQ(camera->calls.front(), "abortAcquisitionInCamera");
    EXPECT_EQ(camera->calls.back(), "startAcquisitionInCamera");
    EXPECT_TRUE(cameraLockIsFree());
}

TEST_F(Restart, FailedSetStillRestartsAndUnlocks)
{
    EXPECT_EQ(setInt(*camera, ParameterIdFrameFeaturesPredelay, 3, 7), E_PARAMETER_SET_DIMENSION);
    // Outside the engine's element range: nothing happens at all.
    EXPECT_TRUE(camera->calls.empty());
    const int32_t roi[4] = {1, 0, 10, 10};
    EXPECT_EQ(camera->parameters()->setIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4),
              E_FRAME_LIST_USER_ROI_VALUE);
    EXPECT_TRUE(frames->isListActive());
    EXPECT_TRUE(cameraLockIsFree());
}

} // namespace
