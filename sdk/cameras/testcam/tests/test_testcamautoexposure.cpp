// Exposure control end to end: the test camera's frames follow the exposure that the
// controllers write back, through the exports of libVexcam.
#include "testcamsession.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/stopwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// What one result image and the camera said after it.
struct ExposureFrame
{
    int32_t mode = -1;
    int32_t algorithm = -1;
    int32_t status = -1;
    int32_t exposureUs = 0; // of the frame
    int32_t cameraExposureUs = 0;
    double cameraGain = 0.0;
    double darkestCentre = 0.0; // darkest channel mean of the centre 10 % (RGB 8-bit)
};

class TestcamAutoExposure : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_session.loaded()) << dlerror(); }
    void TearDown() override { StopwatchClock::setManualTime(false); }

    Vexcam_CameraHandle camera() const { return m_session.camera(); }

    // Opens the camera and starts live acquisition in the format with the exposure control. Each
    // frame is made once the previous one is processed, so the control's path follows from frame
    // numbers alone, however slow the build.
    void start(TestcamSetup setup, int32_t format, int32_t exposureUs, int32_t mode, int32_t algorithm)
    {
        StopwatchClock::setManualTime(true);
        setup.manualPaceUs = 20000;
        ASSERT_EQ(m_session.open(setup), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, exposureUs), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, format), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdExposureControlMode, mode), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdExposureControlAlgorithm, algorithm), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdExposureControlBrightnessPercentage, 70), E_OK);
        ASSERT_EQ(Vexcam_StartAcquisition(camera(), 0), E_OK);
    }

    ExposureFrame next()
    {
        ExposureFrame frame;
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        EXPECT_EQ(Vexcam_GetImage(camera(), &image, &pixels, 30000), E_OK);
        if (!image)
            return frame;
        int32_t format = 0;
        Vexcam_GetIntParameter(image, ParameterIdExposureControlMode, &frame.mode, 1, 0);
        Vexcam_GetIntParameter(image, ParameterIdExposureControlAlgorithm, &frame.algorithm, 1, 0);
        Vexcam_GetIntParameter(image, ParameterIdExposureControlStatus, &frame.status, 1, 0);
        Vexcam_GetIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, &frame.exposureUs, 1, 0);
        Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0);
        if (format == 2)
            frame.darkestCentre = darkestCentre(static_cast<const uint8_t*>(pixels));
        Vexcam_ReleaseImage(image);
        EXPECT_EQ(Vexcam_GetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, &frame.cameraExposureUs, 1,
                                         0),
                  E_OK);
        EXPECT_EQ(Vexcam_GetDoubleParameter(camera(), ParameterIdImageCaptureGain, &frame.cameraGain, 1, 0), E_OK);
        return frame;
    }

    // The next frame with the status, at most count frames on; the last frame when none has it.
    ExposureFrame until(int32_t status, int count)
    {
        ExposureFrame frame;
        for (int i = 0; i < count; ++i) {
            frame = next();
            if (frame.status == status)
                break;
        }
        return frame;
    }

    void setScale(double scale)
    {
        TestcamScene scene{};
        TESTCAM_CONTROL(m_session.path(), testcamGetScene)(&scene);
        scene.scale = scale;
        TESTCAM_CONTROL(m_session.path(), testcamSetScene)(&scene);
    }

    static double darkestCentre(const uint8_t* rgb)
    {
        double sums[3] = {};
        for (int y = 108; y < 132; ++y)
            for (int x = 144; x < 176; ++x)
                for (int c = 0; c < 3; ++c)
                    sums[c] += rgb[(y * 320 + x) * 3 + c];
        return *std::min_element(sums, sums + 3) / (24 * 32);
    }

    TestcamSession m_session;
};

TEST_F(TestcamAutoExposure, ModeOffReportsStatusZero)
{
    start(m_session.setup(), 2, 1000, 0, 5);
    for (int i = 0; i < 5; ++i) {
        const ExposureFrame frame = next();
        EXPECT_EQ(frame.mode, 0);
        EXPECT_EQ(frame.algorithm, 5);
        EXPECT_EQ(frame.status, 0);
        EXPECT_EQ(frame.cameraExposureUs, 1000);
    }
}

struct SettleCase
{
    const char* name;
    int32_t colour;
    int32_t format;
};

class TestcamHistogramControl : public TestcamAutoExposure, public testing::WithParamInterface<SettleCase>
{
};

// From 1 ms to the target of 70 % within 30 result images.
TEST_P(TestcamHistogramControl, Settles)
{
    TestcamSetup setup = m_session.setup();
    setup.colour = GetParam().colour;
    start(setup, GetParam().format, 1000, 2, 4);
    const ExposureFrame settled = until(2, 30);
    EXPECT_EQ(settled.status, 2);
    EXPECT_EQ(settled.mode, 2);
    EXPECT_EQ(settled.algorithm, 4);
    EXPECT_GT(settled.cameraExposureUs, 1000);
}

INSTANTIATE_TEST_SUITE_P(Formats, TestcamHistogramControl,
                         testing::Values(SettleCase{"ColourRgb8", 1, 2}, SettleCase{"MonochromeGrey16", 0, 5}),
                         [](const testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

// Raw output is linear: the settled exposure is where the model's brightest channel reaches
// 70 % of full scale, v = B + S e.
TEST_F(TestcamAutoExposure, RawSettlesAtTheModelsExposure)
{
    start(m_session.setup(), 1, 1000, 2, 4);
    const ExposureFrame settled = until(2, 30);
    ASSERT_EQ(settled.status, 2);
    const double expectedUs = (0.7 * 4095 - 64) / 100.0 * 1000.0;
    EXPECT_NEAR(settled.cameraExposureUs, expectedUs, 0.03 * expectedUs);
}

// The light falls to 5 % after settling: held with the exposure unchanged. Back at full light
// the kept exposure is right at once; at 130 % the control adjusts and settles again.
TEST_F(TestcamAutoExposure, HoldsAfterALossOfLight)
{
    start(m_session.setup(), 1, 1000, 2, 4);
    ASSERT_EQ(until(2, 30).status, 2);
    for (int i = 0; i < 6; ++i)
        next();
    const int32_t settledUs = next().cameraExposureUs;
    setScale(0.05);
    ASSERT_EQ(until(5, 10).status, 5);
    for (int i = 0; i < 5; ++i) {
        const ExposureFrame held = next();
        EXPECT_EQ(held.status, 5) << i;
        EXPECT_EQ(held.cameraExposureUs, settledUs) << i;
    }
    setScale(1.0);
    ExposureFrame frame = until(2, 10);
    EXPECT_EQ(frame.status, 2);
    EXPECT_EQ(frame.cameraExposureUs, settledUs);

    setScale(1.3);
    bool adjusting = false;
    for (int i = 0; i < 40 && !(adjusting && frame.status == 2); ++i) {
        frame = next();
        adjusting = adjusting || frame.status == 1;
    }
    EXPECT_TRUE(adjusting);
    EXPECT_EQ(frame.status, 2);
    EXPECT_NEAR(frame.cameraExposureUs, settledUs / 1.3, 0.03 * settledUs);
}

// Black offset 0, the scene at 50 %: the white-point controller brightens (exposure times gain
// never lowered but by its saturation stop) until the centre's darkest channel is near full scale.
TEST_F(TestcamAutoExposure, WhitePointBrightensTheCentre)
{
    TestcamSetup setup = m_session.setup();
    setup.blackOffset = 0;
    start(setup, 2, 20475, 2, 5);
    ExposureFrame frame = next();
    EXPECT_EQ(frame.status, 1);
    double product = frame.cameraExposureUs * frame.cameraGain;
    int lowered = 0;
    for (int i = 0; i < 60 && frame.status != 2; ++i) {
        frame = next();
        const double now = frame.cameraExposureUs * frame.cameraGain;
        if (now < product)
            ++lowered;
        product = now;
    }
    ASSERT_EQ(frame.status, 2);
    EXPECT_LE(lowered, 1);
    // A frame taken with the final setting.
    for (int i = 0; i < 10 && frame.exposureUs != frame.cameraExposureUs; ++i)
        frame = next();
    EXPECT_GE(frame.darkestCentre, 0.9 * 255);
}

} // namespace
