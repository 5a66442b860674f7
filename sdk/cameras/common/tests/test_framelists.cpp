// Frame lists: set-up, frame-feature access with ranges and limits, stepping through a running
// list, live changes of a running endless list, and ROI fitting on a mode change.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

namespace {

// SetUp gives each test a default camera, and a test that needs another script calls build again,
// which replaces it.
class FrameLists : public ::testing::Test
{
protected:
    // Call this before taking any reference from frames: assigning camera destroys the earlier
    // camera. An ASSERT in a helper leaves just the helper, though it still marks the test as
    // failed.
    void build(CameraScript script)
    {
        camera = std::make_unique<ScriptedCamera>(std::move(script));
        ASSERT_EQ(camera->init(), E_OK);
        frames = camera->frameListManager();
    }

    void SetUp() override { build(defaultScript()); }

    // Activates frames 0 .. count-1 with one repetition each.
    void activate(int32_t count)
    {
        // The set call below reads one value per frame, so the vector must hold count elements.
        std::vector<int32_t> ones(static_cast<std::size_t>(count), 1);
        ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdFrameFeaturesActive, ones.data(),
                                                        0, count),
                  E_OK);
    }

    std::unique_ptr<ScriptedCamera> camera;
    // Not owned. It is fetched from camera in build and has to be fetched again whenever camera is
    // replaced.
    FrameListManager* frames = nullptr;
};

TEST_F(FrameLists, FrameCountMustBeOneTo128)
{
    // 0 and 129 lie directly outside the range at either end, and -1 covers a negative count.
    for (int32_t count : {0, 129, -1}) {
        EXPECT_EQ(frames->init(count, nullptr, nullptr, {}, nullptr),
                  E_FRAME_LIST_MANAGER_INVALID_NUM_FRAMES)
            << count;
    }
    // The manager that has just refused three counts still accepts a valid one, so a failed init
    // does not block the next.
    EXPECT_EQ(frames->init(128, nullptr, nullptr, {}, nullptr), E_OK);
    EXPECT_EQ(frames->frameCount(), 128);
    // The trailing tab is part of the expected name, and the comparison is exact.
    EXPECT_STREQ(frames->getClassName(), "FrameListManager\t");
}

TEST_F(FrameLists, UnknownFeatureIsReportedAfterTheKnownOnes)
{
    // The unknown id comes last and makes init fail. Image mode and gain are not in the list
    // passed here, yet both must be present after the failure.
    EXPECT_EQ(frames->init(2, nullptr, nullptr, {ParameterIdFrameFeaturesPostdelay, 0x20000199u},
                           nullptr),
              E_FRAME_LIST_MANAGER_FEATURE_NOT_FOUND);
    EXPECT_TRUE(frames->hasParameter(ParameterIdFrameFeaturesImageMode));
    EXPECT_TRUE(frames->hasParameter(ParameterIdFrameFeaturesGain));
}

TEST_F(FrameLists, ResetGivesTheDocumentedDefaults)
{
    ASSERT_EQ(frames->init(3, nullptr, nullptr, {}, nullptr), E_OK);
    for (int32_t i = 0; i < 3; ++i) {
        const FrameRecord& frame = frames->editedFrame(i);
        EXPECT_EQ(frame.index, i);
        EXPECT_EQ(frame.imageMode, 0);
        EXPECT_EQ(frame.repetitions, 1);
        // A reset leaves frame 0 active and the others inactive. A list without an active frame
        // cannot start, so this is what lets a one-frame run begin with no further set-up.
        EXPECT_EQ(frame.active, i == 0 ? 1 : 0);
        // This is the value straight after a reset. A camera that has only been built with limits
        // shows 2000 in ValuesOutsideMinMaxChangeNothing.
        EXPECT_EQ(frame.exposureUs, 1000);
        EXPECT_DOUBLE_EQ(frame.gain, 1.0);
        EXPECT_DOUBLE_EQ(frame.frameRate, 20.0);
        EXPECT_EQ(frame.preDelay, 0);
        EXPECT_EQ(frame.roiWidth, 0);
    }
}

TEST_F(FrameLists, AllFramesAtOnceAndRangeChecks)
{
    const int32_t exposure = 5000;
    // Index -1 with a count of 1 means every frame: the single value is copied to all four.
    ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdFrameFeaturesExposureTimeUsec,
                                                    &exposure, -1, 1),
              E_OK);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(frames->editedFrame(i).exposureUs, 5000) << i;
    int32_t values[4] = {};
    // Index -1 is for writing. Reading through it is refused with an error of its own, not with
    // the dimension error used below.
    EXPECT_EQ(frames->getIntFeature(ParameterIdFrameFeaturesExposureTimeUsec, values, -1, 1, 0),
              E_FRAME_LIST_MANAGER_GET_NOT_DEFINED);
    struct Case
    {
        int32_t first;
        int32_t count;
    };
    // The default list has frames 0 to 3. In turn: below -1, one past the last frame, -1 with more
    // than one value, a range that starts inside but reaches frame 4, and five values for four
    // frames.
    for (const Case c : {Case{-2, 1}, Case{4, 1}, Case{-1, 2}, Case{3, 2}, Case{0, 5}}) {
        EXPECT_EQ(frames->getIntFeature(ParameterIdFrameFeaturesExposureTimeUsec, values, c.first,
                                        c.count, 0),
                  E_FRAME_LIST_MANAGER_INVALID_DIMENSION)
            << c.first << " " << c.count;
        EXPECT_EQ(frames->setIntFeature(ParameterIdFrameFeaturesExposureTimeUsec, values, c.first,
                                        c.count),
                  E_FRAME_LIST_MANAGER_INVALID_DIMENSION)
            << c.first << " " << c.count;
    }
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdFrameFeaturesExposureTimeUsec,
                                                    values, 1, 3, 0),
              E_OK);
    // The read starts at frame 1, so values[2] is frame 3. The refused write {3, 2} offered that
    // frame a value, and 5000 shows that no part of it was stored.
    EXPECT_EQ(values[2], 5000);
    EXPECT_EQ(frames->getFrameFeatureOffset(0x20000199u), E_FRAME_LIST_MANAGER_UNKNOWN_OFFSET);
}

TEST_F(FrameLists, RegisteredDescriptorsCoverAllFramesAndMinus1)
{
    int32_t type = 0;
    int32_t access = 0;
    int32_t first = 0;
    int32_t count = 0;
    int32_t kind = 0;
    ASSERT_EQ(camera->parameters()->getParameterSpec(ParameterIdFrameFeaturesGain, &type, &access,
                                                     &first, &count, &kind, nullptr, nullptr),
              E_OK);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(access, 3);
    EXPECT_EQ(first, -1);
    // Indices -1 to 3 make five entries: four frames plus the one that stands for all of them.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(kind, 4);
    int32_t value = 0;
    // No minimum/maximum records: no min/max queries.
    EXPECT_EQ(camera->parameters()->getIntParameter(ParameterIdFrameFeaturesExposureTimeUsec,
                                                    &value, 0, 1, 1),
              E_PARAMETER_GET_NO_MINMAX);
}

TEST_F(FrameLists, ValuesOutsideMinMaxChangeNothing)
{
    CameraScript script = defaultScript();
    script.withMinMax = true;
    script.minimum.exposureUs = 100;
    script.maximum.exposureUs = 10000;
    // 10 and 11 are the ids of the default script's two modes, so both stay selectable.
    script.minimum.imageMode = 10;
    script.maximum.imageMode = 11;
    script.maximum.repetitions = 100;
    script.maximum.gain = 8.0;
    script.minimum.gain = 1.0;
    // The ROI limits lie above the default full image of 2000 x 1500, so they do not get in the
    // way of the exposure check.
    script.maximum.roiWidth = 4000;
    script.maximum.roiHeight = 4000;
    script.maximum.roiX = 4000;
    script.maximum.roiY = 4000;
    script.maximum.frameRate = 100.0;
    script.maximum.preDelay = 1000;
    build(script);
    // 500 fits the range 100 to 10000 and 20000 does not. One bad value refuses the whole call, so
    // frame 0 keeps 2000 as well; the values have to be checked before the first one is stored.
    const int32_t values[2] = {500, 20000};
    EXPECT_EQ(camera->parameters()->setIntParameter(ParameterIdFrameFeaturesExposureTimeUsec,
                                                    values, 0, 2),
              E_FRAME_LIST_MANAGER_MIN_MAX);
    EXPECT_EQ(frames->editedFrame(0).exposureUs, 2000);
    EXPECT_EQ(frames->editedFrame(1).exposureUs, 2000);
    int32_t limit = 0;
    // The last argument selects what is read: 0 the value, 1 the minimum, 2 the maximum.
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdFrameFeaturesExposureTimeUsec,
                                                    &limit, 0, 1, 2),
              E_OK);
    EXPECT_EQ(limit, 10000);
    // The min/max records' active fields are fixed at 0 and 1.
    EXPECT_EQ(frames->minimumFrame().active, 0);
    EXPECT_EQ(frames->maximumFrame().active, 1);
    // Test pattern lists its values (kind 3) and has no min/max query.
    int32_t type = 0;
    int32_t kind = 0;
    ASSERT_EQ(frames->getParameterSpec(ParameterIdFrameFeaturesTestPattern, &type, nullptr, nullptr,
                                       nullptr, &kind, nullptr, nullptr),
              E_OK);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(frames->getIntParameter(ParameterIdFrameFeaturesTestPattern, &limit, 0, 1, 1),
              E_PARAMETER_GET_NO_MINMAX);
}

TEST_F(FrameLists, ListRepetitionsRunTheListAndStop)
{
    activate(3);
    ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesListRepetitions, 2), E_OK);
    ASSERT_EQ(camera->startAcquisition(), E_OK);
    const FrameRecord* frame = nullptr;
    ASSERT_EQ(frames->getCurrentFrame(&frame), E_OK);
    EXPECT_EQ(frame->index, 0);
    // Two passes over three frames make six frames. The start already stands on frame 0, so five
    // steps remain: 1, 2, then 0, 1, 2.
    for (int32_t expected : {1, 2, 0, 1, 2}) {
        ASSERT_EQ(frames->nextFrame(&frame), E_OK);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->index, expected);
    }
    // Running off the end is still E_OK but gives a null frame and ends the list, so a caller must
    // test the pointer as well as the result. The step after that is an error.
    ASSERT_EQ(frames->nextFrame(&frame), E_OK);
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(frames->isListActive());
    EXPECT_EQ(frames->nextFrame(&frame), E_FRAME_LIST_MANAGER_FRAME_LIST_NOT_ACTIVE);
}

TEST_F(FrameLists, FrameWithoutRepetitionsNeverHandsOver)
{
    activate(2);
    // Zero repetitions means without end, not skipped: frame 1 is active too, but ten steps all
    // stay on frame 0.
    const int32_t zero = 0;
    ASSERT_EQ(frames->setIntFeature(ParameterIdFrameFeaturesRepetitions, &zero, 0, 1), E_OK);
    ASSERT_EQ(camera->startAcquisition(), E_OK);
    const FrameRecord* frame = nullptr;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(frames->nextFrame(&frame), E_OK);
        EXPECT_EQ(frame->index, 0);
    }
}

TEST_F(FrameLists, StartNeedsControlAndAnActiveFrame)
{
    EXPECT_EQ(frames->startFrameList(), E_OK);
    EXPECT_EQ(frames->startFrameList(), E_FRAME_LIST_MANAGER_LIST_ALREADY_ACTIVE);
    // Stopped first, so that the next start is refused for the missing control and not because the
    // list is already running.
    frames->stopFrameList();
    frames->setControlActive(0);
    EXPECT_EQ(frames->startFrameList(), E_FRAME_LIST_MANAGER_CONTROL_NOT_ACTIVE);
    const FrameRecord* frame = nullptr;
    EXPECT_EQ(frames->getCurrentFrame(&frame), E_FRAME_LIST_MANAGER_FRAME_LIST_NOT_ACTIVE);
    frames->setControlActive(1);
    const int32_t zero = 0;
    ASSERT_EQ(frames->setIntFeature(ParameterIdFrameFeaturesActive, &zero, -1, 1), E_OK);
    // The flags were cleared in the edited frames. They have to be copied to the current frames
    // before the start can see that none is active.
    ASSERT_EQ(frames->applyEditedFrames(), E_OK);
    EXPECT_EQ(frames->startFrameList(), E_FRAME_LIST_MANAGER_NO_ACTIVE_FRAME);
}

TEST_F(FrameLists, CurrentImageModeOfTheRunningFrame)
{
    ASSERT_EQ(camera->startAcquisition(), E_OK);
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    ASSERT_EQ(frames->frameListControlGetCurrentImageMode(&mode, &frame), E_OK);
    // The result is the mode's id, not its index in the mode list, which would be 0.
    EXPECT_EQ(mode->id, 10);
    EXPECT_EQ(frame->index, 0);
}

// Starts each test with four active frames in a running endless list, and with pre-delay and
// exposure time declared as changeable while it runs.
class LiveChanges : public FrameLists
{
protected:
    void SetUp() override
    {
        CameraScript script = defaultScript();
        script.liveFeatures = {ParameterIdFrameFeaturesPredelay,
                               ParameterIdFrameFeaturesExposureTimeUsec};
        build(script);
        activate(4);
        // At list level 0 means endless, so the list cannot run out during a test.
        ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesListRepetitions, 0), E_OK);
        ASSERT_EQ(camera->startAcquisition(), E_OK);
        // Set-up and start have logged calls of their own. Clearing them leaves the log with what
        // the test itself causes.
        camera->calls.clear();
    }
};

TEST_F(LiveChanges, LiveFeatureIsAppliedAtOnce)
{
    ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesPredelay, 77, 3), E_OK);
    // The order matters: the change is handed over first, then the current frame is applied once.
    EXPECT_EQ(camera->calls, (CallLog{"applyChange", "applyCurrentFrame"}));
    ASSERT_EQ(camera->recordingManager()->appliedChanges.size(), 1u);
    EXPECT_EQ(camera->recordingManager()->appliedChanges[0].frame, 3);
    EXPECT_EQ(camera->recordingManager()->appliedChanges[0].kind, 1);
    EXPECT_EQ(frames->currentFrame(3).preDelay, 77);
    EXPECT_TRUE(frames->pendingChanges().empty());
    EXPECT_TRUE(frames->isListActive()); // no restart
}

TEST_F(LiveChanges, UserFeatureWaitsForAUserParameterSet)
{
    // This goes to the manager directly, not through the camera's parameters as setInt does, so
    // the change is edited and queued but not applied. The temporary vector lives until the end of
    // the full expression, which covers the call.
    ASSERT_EQ(camera->frameListManager()->setIntFeature(ParameterIdFrameFeaturesExposureTimeUsec,
                                                        std::vector<int32_t>{3000}.data(), 3, 1),
              E_OK);
    EXPECT_TRUE(camera->calls.empty());
    ASSERT_EQ(frames->pendingChanges().size(), 1u);
    EXPECT_EQ(frames->currentFrame(3).exposureUs, 2000);
    // A user-parameter set writes all frames and applies what is pending.
    ASSERT_EQ(setInt(*camera, ParameterIdImageCaptureExposureTimeUsec, 4000), E_OK);
    EXPECT_TRUE(frames->pendingChanges().empty());
    // The queued 3000 for frame 3 does not survive: the later set replaces it with 4000 in all
    // four frames.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(frames->currentFrame(i).exposureUs, 4000) << i;
    EXPECT_EQ(camera->calls.back(), "applyCurrentFrame");
    EXPECT_TRUE(frames->isListActive());
}

TEST_F(LiveChanges, FailingApplyKeepsThePendingList)
{
    camera->recordingManager()->applyChangeResult = -110040;
    // The value is edited, but the running camera refused it: the set reports that.
    EXPECT_EQ(setInt(*camera, ParameterIdFrameFeaturesPredelay, 5, 1), -110040);
    EXPECT_EQ(frames->editedFrame(1).preDelay, 5);
    // A refused change leaves three things in step: the edited frame has the new value, the
    // current frame the old one, and the entry stays queued for a retry.
    EXPECT_EQ(frames->pendingChanges().size(), 1u);
    EXPECT_EQ(frames->currentFrame(1).preDelay, 0);
    camera->recordingManager()->applyChangeResult = 0;
    // The retry needs no new set; the queued entry is enough to bring frame 1 to 5.
    EXPECT_EQ(frames->applyPendingChanges(), E_OK);
    EXPECT_EQ(frames->currentFrame(1).preDelay, 5);
}

TEST_F(LiveChanges, DuplicatesMakeNoEntriesAndStopEmptiesTheList)
{
    camera->recordingManager()->applyChangeResult = -1; // keep entries pending
    const int32_t values[4] = {1, 1, 1, 1};
    // Frames 0 and 1 are written twice with the same value. That gives two entries, not four.
    frames->setIntFeature(ParameterIdFrameFeaturesPredelay, values, 0, 2);
    frames->setIntFeature(ParameterIdFrameFeaturesPredelay, values, 0, 2);
    EXPECT_EQ(frames->pendingChanges().size(), 2u);
    // Stopping drops what is queued; it does not try to apply it.
    frames->stopFrameList();
    EXPECT_TRUE(frames->pendingChanges().empty());
}

TEST_F(FrameLists, ModeChangeResetsRoisThatDoNotFit)
{
    // The order is x, y, width, height. 1500 + 400 = 1900 and 1000 + 400 = 1400 fit the first
    // mode, while x = 1500 already lies outside the 1000 wide second one.
    const int32_t roi[4] = {1500, 1000, 400, 400}; // fits 2000 x 1500, not 1000 x 750
    ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4), E_OK);
    EXPECT_EQ(frames->editedFrame(0).roiX, 1500);
    const int32_t mode = 11;
    ASSERT_EQ(frames->setIntFeature(ParameterIdFrameFeaturesImageMode, &mode, 0, 1), E_OK);
    const FrameRecord& frame = frames->editedFrame(0);
    // An ROI that does not fit is replaced by the full image of the new mode. It is not shifted or
    // cut to size.
    EXPECT_EQ(frame.roiX, 0);
    EXPECT_EQ(frame.roiY, 0);
    EXPECT_EQ(frame.roiWidth, 1000);
    EXPECT_EQ(frame.roiHeight, 750);
}

TEST_F(FrameLists, EditedFramesBecomeCurrentWithTheirEffectiveRoi)
{
    frames->setRoiOffsets(1, 8, 6);
    const int32_t roi[4] = {100, 50, 200, 100};
    ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdImageCaptureRoi, roi, 0, 4), E_OK);
    // Setting the ROI reaches the edited frame alone; the current frame changes with
    // applyEditedFrames.
    EXPECT_EQ(frames->currentFrame(0).roiX, 0);
    ASSERT_EQ(frames->applyEditedFrames(), E_OK);
    const FrameRecord& frame = frames->currentFrame(0);
    // The offsets are added to the position, 100 + 8 and 50 + 6, while width and height stay as
    // set.
    EXPECT_EQ(frame.effectiveRoiX, 108);
    EXPECT_EQ(frame.effectiveRoiY, 56);
    EXPECT_EQ(frame.effectiveRoiWidth, 200);
    EXPECT_EQ(frame.effectiveRoiHeight, 100);
}

} // namespace
