// The white reference job end to end on the test camera: automatic exposure, the averaged series,
// its checks, fetching the buffer and handing it back as the camera's white reference.
#include "jobsession.h"

#include "common/base/errorcodes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWhite = 2;
constexpr int32_t kHeaderSize = 176;
constexpr int32_t kSeriesOverheadUs = 784000;

class TestcamWhiteReference : public TestcamJobTest
{
protected:
    // A bright, noise-free scene with some vignetting; settings a job must give back.
    void openBright(int32_t colour = 1, bool paced = false)
    {
        TestcamSetup value = setup();
        value.colour = colour;
        value.vignetting = 0.1;
        paced ? openInPacedManualTime(value) : open(value);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 12345), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, format()), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdExposureControlBrightnessPercentage, 40), E_OK);
        ASSERT_EQ(Vexcam_SetDoubleParameter(camera(), ParameterIdImageCaptureGain, 1.5), E_OK);
    }
    int32_t format() const { return setup().colour ? 3 : 5; }
    void expectSettingsBack()
    {
        EXPECT_EQ(intParameter(ParameterIdImageCaptureExposureTimeUsec), 12345);
        EXPECT_EQ(intParameter(ParameterIdImageProcessingOutputFormat), format());
        EXPECT_EQ(intParameter(ParameterIdExposureControlBrightnessPercentage), 40);
        EXPECT_EQ(intParameter(ParameterIdExposureControlMode), 0);
        EXPECT_DOUBLE_EQ(doubleParameter(ParameterIdImageCaptureGain), 1.5);
    }
    // The fetched buffer: its size first, then the copy.
    std::vector<uint8_t> fetch(int32_t* result = nullptr)
    {
        int32_t size = 0;
        const int32_t sized = Vexcam_Ioctl(camera(), 0x2000C, nullptr, 0, nullptr, &size);
        if (result)
            *result = sized;
        if (sized < 0)
            return {};
        std::vector<uint8_t> buffer(static_cast<size_t>(size));
        int32_t room = size - 1;
        EXPECT_LT(Vexcam_Ioctl(camera(), 0x2000C, nullptr, 0, buffer.data(), &room), 0) << "one byte short";
        room = size;
        EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000C, nullptr, 0, buffer.data(), &room), E_OK);
        EXPECT_EQ(room, size);
        return buffer;
    }
};

double percentileOf(const std::vector<uint8_t>& buffer, int32_t count, double p)
{
    std::vector<uint16_t> samples(static_cast<size_t>(count));
    std::memcpy(samples.data(), buffer.data() + kHeaderSize, samples.size() * 2);
    std::sort(samples.begin(), samples.end());
    return samples[std::min<size_t>(samples.size() - 1, static_cast<size_t>(p / 100.0 * samples.size()))];
}

TEST_F(TestcamWhiteReference, BrightEvenSceneGivesAReferenceTheCameraInstalls)
{
    openBright();
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000C, nullptr, 0, nullptr, nullptr), E_CREATE_WHITESHADING_NODATA);
    ASSERT_EQ(start(kWhite), E_OK);
    EXPECT_LT(start(kWhite), 0) << "a job runs";
    bool rising = false;
    const JobStatus status = waitForEnd(&rising);
    EXPECT_EQ(status.operation, kWhite);
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_OK);
    EXPECT_EQ(status.progress, 100);
    EXPECT_EQ(status.seconds, 0);
    EXPECT_TRUE(rising);
    expectSettingsBack();

    const std::vector<uint8_t> buffer = fetch();
    const int32_t count = 320 * 240;
    ASSERT_EQ(buffer.size(), static_cast<size_t>(2 * count + 180));
    const double p9995 = percentileOf(buffer, count, 99.95);
    const double p99999 = percentileOf(buffer, count, 99.999);
    const double lower = p99999 < 64000 ? 58000 : 52000;
    EXPECT_GE(p9995, lower - 100) << p99999;
    EXPECT_LE(p9995, lower + 6000 + 100) << p99999;

    EXPECT_EQ(intParameter(ParameterIdImageProcessingWhiteShadingAvailable), 0);
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000E, nullptr, 0, nullptr, nullptr), E_CREATE_WHITESHADING_SET);
    ASSERT_EQ(Vexcam_Ioctl(camera(), 0x2000E, buffer.data(), static_cast<int32_t>(buffer.size()), nullptr, nullptr),
              E_OK);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingWhiteShadingAvailable), 4);
    // A damaged buffer is refused.
    std::vector<uint8_t> damaged(buffer.begin(), buffer.end() - 1);
    EXPECT_LT(Vexcam_Ioctl(camera(), 0x2000E, damaged.data(), static_cast<int32_t>(damaged.size()), nullptr, nullptr),
              0);
}

struct UnevenScene
{
    const char* name;
    int32_t width; // of the rectangle from the left edge
    double scale[3];
};

class TestcamWhiteReferenceUneven : public TestcamWhiteReference, public testing::WithParamInterface<UnevenScene>
{
};

TEST_P(TestcamWhiteReferenceUneven, WarnsButKeepsTheBuffer)
{
    const UnevenScene c = GetParam();
    openBright();
    TestcamScene value = scene();
    value.rect[0] = value.rect[1] = 0;
    value.rect[2] = c.width;
    value.rect[3] = 240;
    for (int i = 0; i < 3; ++i)
        value.rectLevels[i] = value.levels[i] * c.scale[i];
    setScene(value);
    ASSERT_EQ(start(kWhite), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.result, E_CREATE_WHITESHADING_HOMOGENITY);
    EXPECT_EQ(status.state, 2);
    int32_t fetched = 0;
    EXPECT_FALSE(fetch(&fetched).empty());
    EXPECT_EQ(fetched, E_OK);
}

// Red halved over the left half; every colour at a tenth over the left 60 %.
INSTANTIATE_TEST_SUITE_P(Scenes, TestcamWhiteReferenceUneven,
                         testing::Values(UnevenScene{"RedHalved", 160, {0.5, 1.0, 1.0}},
                                         UnevenScene{"DarkSide", 192, {0.1, 0.1, 0.1}}),
                         [](const testing::TestParamInfo<UnevenScene>& info) { return std::string(info.param.name); });

TEST_F(TestcamWhiteReference, OneChannelSensor)
{
    openBright(0);
    ASSERT_EQ(start(kWhite), E_OK);
    EXPECT_EQ(waitForEnd().result, E_OK);
    EXPECT_EQ(fetch().size(), static_cast<size_t>(2 * 320 * 240 + 180));
}

TEST_F(TestcamWhiteReference, AbortDuringTheSeriesPutsTheSettingsBack)
{
    openBright();
    EXPECT_EQ(abortAt(kWhite, 4).result, E_CREATE_WHITESHADING_ABORT);
    expectSettingsBack();
    EXPECT_EQ(intParameter(ParameterIdImageProcessingWhiteShadingAvailable), 0);
}

TEST_F(TestcamWhiteReference, LightLostBeforeTheControlSettlesEndsTheWait)
{
    // Frame 10 is the one that would settle the control, after more than five regulated images.
    openBright(1, true);
    EXPECT_EQ(runWithLightLost(kWhite, 10).result, E_CREATE_WHITESHADING_AUTOEXPOSURE);
    expectSettingsBack();
}

TEST_F(TestcamWhiteReference, SlowSeriesAtGainTwoEndsAfterThirtyOneImages)
{
    // About 300 ms at gain 1 for the control's 70 %: beyond its 200 ms, so it doubles the gain.
    // Each frame then takes about one second of clock time (exposure plus overhead), and the
    // series of 100 images ends once 30 s have passed with a fifth of it taken.
    TestcamSetup value = setup();
    value.vignetting = 0.1;
    openInPacedManualTime(value, kSeriesOverheadUs);
    TestcamScene dim = scene();
    dim.scale = 0.0934;
    setScene(dim);
    ASSERT_EQ(start(kWhite), E_OK);
    // Progress is the share of the series taken, raised before each image.
    JobStatus status = poll();
    int32_t highest = 0;
    for (int i = 0; i < 60000 && status.state == 1; ++i) {
        if (status.progress < 100)
            highest = std::max(highest, status.progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        status = poll();
    }
    EXPECT_EQ(status.result, E_OK);
    TestcamFrameInfo last{};
    ASSERT_EQ(TESTCAM_CONTROL(module(), testcamLastFrame)(0, &last), 0);
    EXPECT_DOUBLE_EQ(last.gain, 2.0);
    EXPECT_GT(last.exposureUs + kSeriesOverheadUs, 30000000 / 31) << last.exposureUs;
    EXPECT_LE(last.exposureUs + kSeriesOverheadUs, 1000000) << last.exposureUs;
    EXPECT_EQ(highest, 30);
}

TEST_F(TestcamWhiteReference, RefusedWhereItCannotRun)
{
    TestcamSetup value = setup();
    value.whiteShading = 0;
    open(value);
    EXPECT_EQ(start(kWhite), E_CREATE_WHITESHADING_NOTAVAILABLE);
    EXPECT_EQ(Vexcam_Ioctl(camera(), 0x2000E, nullptr, 0, nullptr, nullptr), E_CREATE_WHITESHADING_SET);
}

} // namespace
