// The black reference job end to end: started, polled, aborted, fetched and installed through
// the Ioctls of libVexcam on the test camera, in the library's manual time.
#include "jobsession.h"
#include "testcammodel.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

uint32_t fieldAt(const std::vector<uint8_t>& buffer, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, buffer.data() + offset, sizeof value);
    return value;
}

class TestcamBlackReference : public TestcamJobTest
{
protected:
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

    // Polls until the job has ended; progress never falls on the way.
    JobStatus waitForEnd()
    {
        bool rose = false;
        const JobStatus status = TestcamJobTest::waitForEnd(&rose);
        EXPECT_TRUE(rose);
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
    // The summing mode: the job takes its frames over the whole sensor and switches back.
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageModeIndex, 1), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageModeVirtualIndex, 1), E_OK);

    JobStatus status{};
    EXPECT_EQ(poll(status), E_OK);
    ASSERT_EQ(start(1), E_OK);
    EXPECT_EQ(poll(status), E_OK);
    EXPECT_EQ(status.operation, 1);
    status = waitForEnd();
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_OK);
    EXPECT_EQ(status.seconds, 0);
    // Little temporal noise against the pattern: two frames a setting make each average.
    TestcamFrameInfo last{};
    ASSERT_EQ(TESTCAM_CONTROL(m_session.path(), testcamLastFrame)(0, &last), 0);
    EXPECT_EQ(last.frameCounter, 8);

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
    EXPECT_EQ(intParameter(ParameterIdImageProcessingBlackShadingAvailable), 3);

    EXPECT_EQ(intParameter(ParameterIdImageModeIndex), 1);
    EXPECT_EQ(intParameter(ParameterIdImageModeVirtualIndex), 1);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingOutputFormat), 2);
    EXPECT_EQ(intParameter(ParameterIdImageCaptureExposureTimeUsec), 25000);
    EXPECT_DOUBLE_EQ(doubleParameter(ParameterIdImageCaptureGain), 1.5);
}

TEST_F(TestcamBlackReference, TenFramesNeededMakeNineASetting)
{
    // Temporal noise at 0.308 of the fixed pattern: the averages need ceil(0.308^2 / 0.1^2) = 10
    // frames, and a setting ends once its frame counter, which starts at 1, reaches that.
    StopwatchClock::setManualTime(true);
    TestcamSetup setup = darkSetup(m_session.setup());
    setup.darkNonUniformity = 0.0;
    setup.fixedPatternSigma = 20.0;
    setup.noiseSigma = 6.16;
    openDark(setup);
    ASSERT_EQ(start(1), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.result, E_OK);
    // Four settings of nine frames.
    EXPECT_EQ(lastFrameCounter(), 4 * 9);
}

TEST_F(TestcamBlackReference, PredictionForAFrameMatchesTheNoiseFreeDarkFrame)
{
    // Grey, so the development is a plain scale above the black offset; some light keeps the
    // black-shaded frame clear of zero.
    StopwatchClock::setManualTime(true);
    TestcamSetup setup = darkSetup(m_session.setup());
    setup.colour = 0;
    setup.darkCurrent = 0.05;
    openDark(setup);
    ASSERT_EQ(start(1), E_OK);
    ASSERT_EQ(waitForEnd().result, E_OK);
    const std::vector<uint8_t> record = fetchRecord();
    ASSERT_EQ(Vexcam_Ioctl(camera(), 0x2000D, record.data(), static_cast<int32_t>(record.size()), nullptr, nullptr),
              E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 5), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 500000), E_OK);
    ASSERT_EQ(Vexcam_SetDoubleParameter(camera(), ParameterIdImageCaptureGain, 2.0), E_OK);
    // About 100 DN of light.
    TestcamScene light = testcamDefaultScene();
    light.scale = 0.001;
    TESTCAM_CONTROL(m_session.path(), testcamSetScene)(&light);

    const size_t count = static_cast<size_t>(setup.width) * static_cast<size_t>(setup.height);
    const auto meanOf = [](const uint16_t* samples, size_t n) {
        double sum = 0.0;
        for (size_t i = 0; i < n; ++i)
            sum += samples[i];
        return sum / static_cast<double>(n);
    };
    // Developed means without and with black shading.
    double developed[2] = {};
    for (int32_t enable = 0; enable < 2; ++enable) {
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingBlackShadingEnable, enable), E_OK);
        ASSERT_EQ(Vexcam_StartAcquisition(camera(), 1), E_OK);
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
        developed[enable] = meanOf(static_cast<const uint16_t*>(pixels), count);
        Vexcam_ReleaseImage(image);
    }
    std::vector<uint16_t> samples(count);
    const auto size = static_cast<int32_t>(count);
    ASSERT_EQ(TESTCAM_CONTROL(m_session.path(), testcamNoiseFreeFrame)(500000, 2.0, samples.data(), size), size);
    const double frame = meanOf(samples.data(), count);
    ASSERT_EQ(TESTCAM_CONTROL(m_session.path(), testcamNoiseFreeDarkFrame)(500000, 2.0, samples.data(), size), size);
    const double dark = meanOf(samples.data(), count);
    // Developed = (raw - B) * k; black-shaded raw = raw + L - prediction, with L = B here.
    const double black = 64.0;
    const double k = developed[0] / (frame - black);
    const double predicted = frame - developed[1] / k;
    EXPECT_GT(dark - black, 40.0) << "dark current well above the offset";
    EXPECT_NEAR(predicted * 16, dark * 16, 0.01 * dark * 16) << developed[0] << " " << developed[1];
}

// A 16-bit sensor without black offset, so dark medians read directly in the 16-bit levels the
// warm-up procedure compares: D of the cold sensor gives startLevel at the 60 s monitoring frames.
static TestcamSetup sixteenBitDark(const TestcamSetup& defaults, double darkCurrent, double fixedPattern, double noise)
{
    TestcamSetup setup = defaults;
    setup.width = 32;
    setup.height = 24;
    setup.bits = 16;
    setup.blackOffset = 0;
    setup.darkCurrent = darkCurrent;
    setup.fixedPatternSigma = fixedPattern;
    setup.noiseSigma = noise;
    return setup;
}

static TestcamSetup warmUpSetup(const TestcamSetup& defaults, double startLevel)
{
    TestcamSetup setup = sixteenBitDark(defaults, startLevel / 60000.0, 40.0, 2.0);
    setup.warmDarkCurrent = 9600.0 / 60000.0;
    setup.warmUpSeconds = 1800.0;
    setup.exposureLatency = 1;
    setup.exposureLatencyMax = 3;
    setup.blackLinesMaximum = 2;
    setup.frameOverheadUs = 10000000;
    return setup;
}

TEST_F(TestcamBlackReference, WarmUpFollowsTheDriftAndAddsTheIncrease)
{
    StopwatchClock::setManualTime(true);
    const TestcamSetup setup = warmUpSetup(m_session.setup(), 480.0);
    openDark(setup);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdCameraFeaturesBlackLines, 2), E_OK);
    ASSERT_EQ(start(1), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.state, 2);
    ASSERT_EQ(status.result, E_OK);
    const std::vector<uint8_t> record = fetchRecord();
    ASSERT_GT(record.size(), 312u);
    EXPECT_EQ(fieldAt(record, 4), 0x10002u);
    EXPECT_EQ(fieldAt(record, 144), 5u);
    EXPECT_EQ(fieldAt(record, 244), 5u);
    // Entry 4: the monitoring exposure and an image of the increase, hot minus start.
    const size_t entry4 = 248 + 4 * 64;
    EXPECT_EQ(fieldAt(record, entry4), 60000000u);
    const size_t image = fieldAt(record, entry4 + 4);
    ASSERT_GT(image, 0u);
    ASSERT_LE(image + 2 * 32 * 24, record.size());
    uint16_t increase = 0;
    std::memcpy(&increase, record.data() + image + 2 * (12 * 32 + 16), sizeof increase);
    EXPECT_GT(increase, 7600 - 480 - 600);
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000D, record.data(), static_cast<int32_t>(record.size()), nullptr, nullptr),
              E_OK);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingBlackShadingAvailable), 3);
}

TEST_F(TestcamBlackReference, WarmUpRefusesACameraTooWarmAtStart)
{
    StopwatchClock::setManualTime(true);
    openDark(warmUpSetup(m_session.setup(), 2500.0));
    ASSERT_EQ(start(1), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_CREATE_BLACKSHADING_TOOWARM);
}

TEST_F(TestcamBlackReference, DarkSeriesEndWhereTheyMakeNoSense)
{
    struct Case
    {
        const char* name;
        double darkCurrent; // DN per ms on a 16-bit sensor without offset
        double fixedPattern, noise;
        int32_t expected;
    } cases[] = {
        {"setting 0 brighter than 6000", 3.5, 40.0, 2.0, E_CREATE_BLACKSHADING_TOOBRIGHT},
        {"only later settings above 6000", 1.0, 40.0, 2.0, E_OK},
        {"noise without a fixed pattern", 0.01, 0.0, 50.0, E_CREATE_BLACKSHADING_TIME},
    };
    StopwatchClock::setManualTime(true);
    for (const Case& c : cases) {
        TestcamSession session;
        ASSERT_TRUE(session.loaded());
        const TestcamSetup setup = sixteenBitDark(session.setup(), c.darkCurrent, c.fixedPattern, c.noise);
        TestcamScene scene{};
        TESTCAM_CONTROL(session.path(), testcamSetScene)(&scene);
        ASSERT_EQ(session.open(setup), E_OK);
        int32_t operation = 1;
        ASSERT_EQ(Vexcam_Ioctl(session.camera(), 0x20007, &operation, sizeof operation, nullptr, nullptr), E_OK);
        JobStatus status{};
        for (int i = 0; i < 60000 && status.state != 2; ++i) {
            int32_t size = sizeof status;
            Vexcam_Ioctl(session.camera(), 0x20009, nullptr, 0, &status, &size);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(status.state, 2) << c.name;
        EXPECT_EQ(status.result, c.expected) << c.name;
    }
}

TEST_F(TestcamBlackReference, ReferencesTheCameraHoldsLoadWhenItOpens)
{
    const TestcamSetup setup = darkSetup(m_session.setup());
    openDark(setup);
    // A black buffer as the camera would keep it: the shading buffer of one of its dark frames.
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 1), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 1), E_OK);
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
    int32_t size = 0;
    // The export answers a positive deprecation warning.
    ASSERT_GE(Vexcam_GetReferenceDataFromImage(image, nullptr, &size), 0);
    std::vector<uint8_t> black(static_cast<size_t>(size));
    ASSERT_GE(Vexcam_GetReferenceDataFromImage(image, black.data(), &size), 0);
    EXPECT_EQ(Vexcam_ReleaseImage(image), E_OK);
    ASSERT_EQ(Vexcam_CloseCamera(camera()), E_OK);

    const std::vector<uint16_t> white(static_cast<size_t>(setup.width * setup.height), 30000);
    const auto set = TESTCAM_CONTROL(m_session.path(), testcamSetReferenceData);
    ASSERT_EQ(set(0x20004, black.data(), size), 0);
    ASSERT_EQ(set(0x20001, white.data(), static_cast<int32_t>(2 * white.size())), 0);
    Vexcam_CameraHandle reopened = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera("TestCam::TestCam::12345", &reopened), E_OK);
    int32_t available = -1;
    EXPECT_EQ(Vexcam_GetIntParameter(reopened, ParameterIdImageProcessingBlackShadingAvailable, &available, 1, 0), E_OK);
    EXPECT_EQ(available, 3);
    EXPECT_EQ(Vexcam_GetIntParameter(reopened, ParameterIdImageProcessingWhiteShadingAvailable, &available, 1, 0), E_OK);
    EXPECT_EQ(available, 4);
    EXPECT_EQ(Vexcam_CloseCamera(reopened), E_OK);
}

TEST_F(TestcamBlackReference, TheLightFollowsItsScheduleByFrameNumber)
{
    const auto schedule = TESTCAM_CONTROL(m_session.path(), testcamSetScaleSchedule);
    const int32_t frames[2] = {3, 2};
    const double scales[2] = {0.0, 1.0};
    EXPECT_EQ(schedule(frames, scales, 2), -1) << "frames must rise";
    ASSERT_EQ(schedule(frames, scales, 1), 0);
    // A slow pace, so the result queue never drops the first frames.
    TESTCAM_CONTROL(m_session.path(), testcamSetFramePeriod)(50000);
    TestcamSetup setup = m_session.setup();
    setup.width = 16;
    setup.height = 8;
    ASSERT_EQ(m_session.open(setup), E_OK);
    ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, 1), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 0), E_OK);
    std::vector<double> means;
    for (int i = 0; i < 4; ++i) {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        ASSERT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
        const auto* samples = static_cast<const uint16_t*>(pixels);
        double sum = 0.0;
        for (int k = 0; k < 16 * 8; ++k)
            sum += samples[k];
        means.push_back(sum / (16 * 8));
        Vexcam_ReleaseImage(image);
    }
    EXPECT_EQ(Vexcam_AbortAcquisition(camera()), E_OK);
    // Frames 1 and 2 lit, from frame 3 on dark.
    EXPECT_GT(means.front(), 2.0 * means.back());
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
    EXPECT_EQ(status.seconds, 0);
    EXPECT_EQ(intParameter(ParameterIdImageCaptureExposureTimeUsec), 30000);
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
    // The job is under way once the camera has made a frame for it.
    for (int i = 0; i < 30000 && lastFrameCounter() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(lastFrameCounter(), 0);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(Vexcam_CloseCamera(camera()), E_OK);
    // Not a speed figure: a close that waited for the job would take minutes; a busy machine may
    // take seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}
