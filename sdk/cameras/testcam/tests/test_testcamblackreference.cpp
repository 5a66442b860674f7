// The black reference job end to end: started, polled, aborted, fetched and installed through
// the Ioctls of libVexcam on the test camera, in the library's manual time.
#include "testcamsession.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct JobStatus
{
    int32_t operation, state, result, progress, secondsRemaining;
};

uint32_t fieldAt(const std::vector<uint8_t>& buffer, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, buffer.data() + offset, sizeof value);
    return value;
}

class TestcamBlackReference : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_session.loaded()) << dlerror(); }
    void TearDown() override { StopwatchClock::setManualTime(false); }

    Vexcam_CameraHandle camera() const { return m_session.camera(); }

    // A small dark sensor with dark current, its non-uniformity and a fixed pattern well above
    // the temporal noise, so a few frames make an average.
    static TestcamSetup darkSetup(const TestcamSetup& defaults)
    {
        TestcamSetup setup = defaults;
        setup.width = 64;
        setup.height = 48;
        setup.darkCurrent = 0.002;
        setup.darkNonUniformity = 0.3;
        setup.fixedPatternSigma = 3.0;
        setup.noiseSigma = 0.3;
        return setup;
    }

    void openDark(const TestcamSetup& setup)
    {
        TestcamScene scene{};
        scene.scale = 0.0;
        TESTCAM_CONTROL(m_session.path(), testcamSetScene)(&scene);
        ASSERT_EQ(m_session.open(setup), E_OK);
    }

    int32_t start(int32_t operation)
    {
        return Vexcam_Ioctl(camera(), 0x20007, &operation, sizeof operation, nullptr, nullptr);
    }
    int32_t poll(JobStatus& status)
    {
        int32_t size = sizeof status;
        return Vexcam_Ioctl(camera(), 0x20009, nullptr, 0, &status, &size);
    }
    // Polls until the job has ended; progress never falls on the way.
    JobStatus waitForEnd()
    {
        JobStatus status{};
        int32_t lastProgress = 0;
        for (int i = 0; i < 60000; ++i) {
            poll(status);
            EXPECT_GE(status.progress, lastProgress);
            lastProgress = status.progress;
            if (status.state == 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return status;
    }
    std::vector<uint8_t> fetchRecord()
    {
        int32_t size = 0;
        EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000B, nullptr, 0, nullptr, &size), E_OK);
        std::vector<uint8_t> record(static_cast<size_t>(std::max(size, 0)));
        EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000B, nullptr, 0, record.data(), &size), E_OK);
        return record;
    }
    int32_t readInt(uint32_t id)
    {
        int32_t value = -1;
        EXPECT_EQ(Vexcam_GetIntParameter(camera(), id, &value, 1, 0), E_OK) << std::hex << id;
        return value;
    }
    double readGain()
    {
        double value = -1.0;
        EXPECT_EQ(Vexcam_GetDoubleParameter(camera(), ParameterIdImageCaptureGain, &value, 1, 0), E_OK);
        return value;
    }

    TestcamSession m_session;
};

} // namespace

TEST_F(TestcamBlackReference, StandardRunBuildsInstallsAndRestores)
{
    StopwatchClock::setManualTime(true);
    const TestcamSetup setup = darkSetup(m_session.setup());
    openDark(setup);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 2), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 25000), E_OK);
    ASSERT_EQ(Vexcam_SetDoubleParameter(camera(), ParameterIdImageCaptureGain, 1.5), E_OK);
    const int32_t mode = readInt(ParameterIdImageModeVirtualIndex);

    JobStatus status{};
    EXPECT_EQ(poll(status), E_OK);
    ASSERT_EQ(start(1), E_OK);
    EXPECT_EQ(poll(status), E_OK);
    EXPECT_EQ(status.operation, 1);
    status = waitForEnd();
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_OK);
    EXPECT_EQ(status.secondsRemaining, 0);

    const std::vector<uint8_t> record = fetchRecord();
    const size_t w = static_cast<size_t>(setup.width), h = static_cast<size_t>(setup.height);
    ASSERT_EQ(record.size(), 2 * (2 * w * h + 128) + 248);
    EXPECT_EQ(fieldAt(record, 4), 0x10001u);
    EXPECT_EQ(fieldAt(record, 244), 4u);
    // Fetched as often as wanted; a short buffer is refused.
    EXPECT_EQ(fetchRecord(), record);
    std::vector<uint8_t> shortBuffer(record.size() - 1);
    int32_t shortSize = static_cast<int32_t>(shortBuffer.size());
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000B, nullptr, 0, shortBuffer.data(), &shortSize),
              E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);

    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000D, record.data(), static_cast<int32_t>(record.size()), nullptr, nullptr),
              E_OK);
    EXPECT_EQ(readInt(ParameterIdImageProcessingBlackShadingAvailable), 3);

    EXPECT_EQ(readInt(ParameterIdImageModeVirtualIndex), mode);
    EXPECT_EQ(readInt(ParameterIdImageProcessingOutputFormat), 2);
    EXPECT_EQ(readInt(ParameterIdImageCaptureExposureTimeUsec), 25000);
    EXPECT_DOUBLE_EQ(readGain(), 1.5);
}

TEST_F(TestcamBlackReference, StartRefusesWhatCannotRun)
{
    TestcamSetup setup = darkSetup(m_session.setup());
    setup.blackShading = 0;
    setup.whiteShading = 0;
    openDark(setup);
    EXPECT_EQ(start(1), E_CREATE_BLACKSHADING_NOTAVAILABLE);
    EXPECT_EQ(start(2), E_CREATE_WHITESHADING_NOTAVAILABLE);
    EXPECT_EQ(start(3), E_IMAGE_PROC_IF_BACKGROUND_OPERATION_ID);
    int32_t size = 0;
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000B, nullptr, 0, nullptr, &size), E_CREATE_BLACKSHADING_NODATA);
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 0), E_OK);
    EXPECT_EQ(start(1), E_GENERATE_SHADING_DATA_LIVE);
    EXPECT_EQ(Vexcam_AbortAcquisition(camera()), E_OK);
}

TEST_F(TestcamBlackReference, AbortEndsTheJobAndRestoresTheSettings)
{
    // Real time at a slow pace, so the job is still running when it is aborted.
    TESTCAM_CONTROL(m_session.path(), testcamSetFramePeriod)(20000);
    openDark(darkSetup(m_session.setup()));
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 30000), E_OK);
    ASSERT_EQ(start(1), E_OK);
    EXPECT_EQ(start(1), E_BACKGROUND_PROCESS_RUNNING);
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000A, nullptr, 0, nullptr, nullptr), E_OK);
    JobStatus status{};
    EXPECT_EQ(poll(status), E_CREATE_BLACKSHADING_ABORT);
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.secondsRemaining, 0);
    EXPECT_EQ(readInt(ParameterIdImageCaptureExposureTimeUsec), 30000);
    int32_t size = 0;
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000B, nullptr, 0, nullptr, &size), E_CREATE_BLACKSHADING_NODATA);
    // The job can run again afterwards.
    ASSERT_EQ(start(1), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000A, nullptr, 0, nullptr, nullptr), E_OK);
}

TEST_F(TestcamBlackReference, ClosingDuringAJobReturnsPromptly)
{
    TESTCAM_CONTROL(m_session.path(), testcamSetFramePeriod)(20000);
    openDark(darkSetup(m_session.setup()));
    ASSERT_EQ(start(1), E_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(Vexcam_CloseCamera(camera()), E_OK);
    // Not a speed figure: a close that waited for the job would take minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}
