#pragma once

// A test camera session for the background jobs at the camera's real pace: the job Ioctls and
// the camera's parameters.

#include "testcamsession.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

struct JobStatus
{
    int32_t operation = 0;
    int32_t state = 0;
    int32_t result = 0;
    int32_t progress = 0;
    int32_t seconds = 0;
};

class TestcamJobTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_session.loaded()) << dlerror(); }
    void TearDown() override { StopwatchClock::setManualTime(false); }

    // Runs in the library's manual time with frames paced in real time, so that processing and
    // the exposure control finish each frame before the next is made: the control's decisions and
    // the clock's readings follow from frame numbers alone. Each frame moves the clock by its
    // exposure plus overheadUs.
    void openInPacedManualTime(TestcamSetup value, int32_t overheadUs = 0)
    {
        StopwatchClock::setManualTime(true);
        value.manualPaceUs = 20000;
        value.frameOverheadUs = overheadUs;
        open(value);
    }
    // Scene scale from frame number first on; 0 switches the light off.
    void scheduleScale(int32_t first, double scale)
    {
        ASSERT_EQ(TESTCAM_CONTROL(module(), testcamSetScaleSchedule)(&first, &scale, 1), 0);
    }
    // Runs the job on a dim scene whose light goes off with frame lightOff, while the exposure
    // control still regulates; the control then holds. The job takes controlOffFrames images with
    // the control off before it switches the control on; the frames wait meanwhile, so that the
    // control's first frame is the next one however late the job's thread runs. The status at the
    // end, which must come from ten holding images, not from the 20 s time-out.
    JobStatus runWithLightLost(int32_t operation, int32_t lightOff, int32_t controlOffFrames = 0)
    {
        TestcamScene dim = scene();
        dim.scale = 0.1;
        setScene(dim);
        scheduleScale(lightOff, 0.0);
        const int64_t startNs = StopwatchClock::nowNs();
        int32_t frame = lastFrameCounter();
        holdFramesAfter(frame);
        EXPECT_EQ(start(operation), E_OK);
        // Waiting at the hold, the camera acquires: the job wrote its settings before the start.
        EXPECT_TRUE(waitUntil([&] { return heldFrame() == frame + 1; }));
        for (int32_t i = 0; i < controlOffFrames; ++i) {
            EXPECT_TRUE(waitUntil([&] { return controlMode() == 0; }));
            holdFramesAfter(++frame);
        }
        EXPECT_TRUE(waitUntil([&] { return controlMode() == 2; }));
        EXPECT_EQ(lastFrameCounter(), frame) << "frames made before the control came on";
        holdFramesAfter(-1);
        const JobStatus status = waitForEnd();
        EXPECT_EQ(status.state, 2);
        EXPECT_LT(StopwatchClock::nowNs() - startNs, int64_t{20'000'000'000}) << "the control's time-out";
        return status;
    }
    void holdFramesAfter(int32_t lastFrame) { TESTCAM_CONTROL(module(), testcamHoldFramesAfter)(lastFrame); }
    int32_t heldFrame() const { return TESTCAM_CONTROL(module(), testcamHeldFrame)(); }
    int32_t controlMode()
    {
        int32_t mode = -1;
        Vexcam_GetIntParameter(camera(), ParameterIdExposureControlMode, &mode, 1, 0);
        return mode;
    }
    // Polls condition for at most a minute of real time; false when it never held.
    template <typename Condition>
    static bool waitUntil(Condition condition)
    {
        for (int i = 0; i < 60000; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    int32_t lastFrameCounter() const
    {
        TestcamFrameInfo info{};
        return TESTCAM_CONTROL(module(), testcamLastFrame)(0, &info) == 0 ? info.frameCounter : 0;
    }

    Vexcam_CameraHandle camera() const { return m_session.camera(); }
    const char* module() const { return m_session.path(); }

    TestcamSetup setup() const { return m_session.setup(); }
    void open(const TestcamSetup& value) { ASSERT_EQ(m_session.open(value), E_OK); }
    void setScene(const TestcamScene& scene) { TESTCAM_CONTROL(module(), testcamSetScene)(&scene); }
    TestcamScene scene() const
    {
        TestcamScene value{};
        TESTCAM_CONTROL(module(), testcamGetScene)(&value);
        return value;
    }

    int32_t start(int32_t operation) { return Vexcam_Ioctl(camera(), 0x20007, &operation, 4, nullptr, nullptr); }
    int32_t abortJob() { return Vexcam_Ioctl(camera(), 0x2000A, nullptr, 0, nullptr, nullptr); }
    // The status Ioctl's own answer is the job's result.
    int32_t poll(JobStatus& status)
    {
        int32_t size = sizeof status;
        return Vexcam_Ioctl(camera(), 0x20009, nullptr, 0, &status, &size);
    }
    JobStatus poll()
    {
        JobStatus status;
        poll(status);
        return status;
    }
    // Polls until the job has ended (at most a minute of real time); false when progress fell.
    JobStatus waitForEnd(bool* progressRose = nullptr)
    {
        JobStatus status = poll();
        int32_t last = 0;
        bool rising = true;
        for (int i = 0; i < 60000 && status.state == 1; ++i) {
            rising = rising && status.progress >= last;
            last = status.progress;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            status = poll();
        }
        if (progressRose)
            *progressRose = rising && status.progress >= last;
        return status;
    }
    // Polls until the running job's progress reaches percent; false when it ended first.
    bool waitForProgress(int32_t percent)
    {
        for (int i = 0; i < 60000; ++i) {
            const JobStatus status = poll();
            if (status.state != 1)
                return false;
            if (status.progress >= percent)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Starts the job at a slow pace and aborts it once its progress reaches percent; the status
    // after the abort, which returns once the job has ended.
    JobStatus abortAt(int32_t operation, int32_t percent)
    {
        TESTCAM_CONTROL(module(), testcamSetFramePeriod)(20000);
        EXPECT_EQ(start(operation), E_OK);
        EXPECT_TRUE(waitForProgress(percent));
        EXPECT_EQ(abortJob(), E_OK);
        const JobStatus status = poll();
        EXPECT_EQ(status.operation, operation);
        EXPECT_EQ(status.state, 2);
        EXPECT_EQ(status.progress, 100);
        return status;
    }

    int32_t intParameter(uint32_t id, int32_t index = 0)
    {
        int32_t values[9] = {};
        EXPECT_EQ(Vexcam_GetIntParameter(camera(), id, values, index + 1, 0), E_OK) << std::hex << id;
        return values[index];
    }
    double doubleParameter(uint32_t id, int32_t index = 0)
    {
        double values[9] = {};
        EXPECT_EQ(Vexcam_GetDoubleParameter(camera(), id, values, index + 1, 0), E_OK) << std::hex << id;
        return values[index];
    }

    TestcamSession m_session;
};
