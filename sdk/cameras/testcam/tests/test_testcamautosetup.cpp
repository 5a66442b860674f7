// The automatic bright-field setup end to end on the test camera.
#include "jobsession.h"

#include "common/base/errorcodes.h"

namespace {

constexpr int32_t kSetup = 10;

class TestcamAutoSetup : public TestcamJobTest
{
protected:
    // Settings the setup changes, set to values it would never choose.
    void openWithUserSettings(int32_t colour, double blue = 1.0, bool paced = false)
    {
        TestcamSetup value = setup();
        value.colour = colour;
        paced ? openInPacedManualTime(value) : open(value);
        TestcamScene light = scene();
        light.levels[2] *= blue;
        setScene(light);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageCaptureExposureTimeUsec, 12345), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdImageProcessingOutputFormat, colour ? 3 : 5), E_OK);
        ASSERT_EQ(Vexcam_SetIntParameter(camera(), ParameterIdExposureControlBrightnessPercentage, 40), E_OK);
        ASSERT_EQ(Vexcam_SetDoubleParameter(camera(), ParameterIdImageProcessingGammaCorrection, 0.8), E_OK);
    }
    void expectUserSettings(int32_t colour)
    {
        EXPECT_EQ(intParameter(ParameterIdImageCaptureExposureTimeUsec), 12345);
        EXPECT_EQ(intParameter(ParameterIdImageProcessingOutputFormat), colour ? 3 : 5);
        EXPECT_EQ(intParameter(ParameterIdExposureControlBrightnessPercentage), 40);
        EXPECT_EQ(intParameter(ParameterIdExposureControlMode), 0);
        EXPECT_DOUBLE_EQ(doubleParameter(ParameterIdImageProcessingGammaCorrection), 0.8);
    }
    bool acquiring()
    {
        Vexcam_ImageHandle image = nullptr;
        void* pixels = nullptr;
        if (Vexcam_GetImage(camera(), &image, &pixels, 200) < 0)
            return false;
        Vexcam_ReleaseImage(image);
        return true;
    }
};

TEST_F(TestcamAutoSetup, RefusedDuringLiveAcquisition)
{
    openWithUserSettings(1);
    ASSERT_EQ(Vexcam_StartAcquisition(camera(), 0), E_OK);
    EXPECT_EQ(start(kSetup), E_BRIGHTFIELD_AUTOSETUP_LIVE);
    EXPECT_EQ(poll().operation, 0) << "no job ran";
    ASSERT_EQ(Vexcam_AbortAcquisition(camera()), E_OK);
}

TEST_F(TestcamAutoSetup, ColourCameraKeepsTheBalancedSetup)
{
    openWithUserSettings(1, 0.6);
    ASSERT_EQ(start(kSetup), E_OK);
    // Refused as running, or as live once the job has started its acquisition.
    const int32_t second = start(kSetup);
    EXPECT_TRUE(second == E_BRIGHTFIELD_AUTOSETUP_RUNNING || second == E_BRIGHTFIELD_AUTOSETUP_LIVE) << second;
    bool rising = false;
    const JobStatus status = waitForEnd(&rising);
    EXPECT_EQ(status.operation, kSetup);
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_OK);
    EXPECT_EQ(status.progress, 100);
    EXPECT_TRUE(rising);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingOutputFormat), 2);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingWhiteBalanceMode), 1);
    EXPECT_EQ(intParameter(ParameterIdExposureControlMode), 2);
    EXPECT_EQ(intParameter(ParameterIdExposureControlAlgorithm), 4);
    EXPECT_EQ(intParameter(ParameterIdExposureControlBrightnessPercentage), 70);
    EXPECT_LE(intParameter(ParameterIdExposureControlExposureLimits), 30000);
    const double blueOverGreen = doubleParameter(ParameterIdImageProcessingWhiteBalance, 2)
                                 / doubleParameter(ParameterIdImageProcessingWhiteBalance, 1);
    EXPECT_NEAR(blueOverGreen, 1.0 / 0.6, 0.05 / 0.6);
    EXPECT_FALSE(acquiring());
}

TEST_F(TestcamAutoSetup, MonochromeCameraGetsGreyOutputAndLinearGamma)
{
    openWithUserSettings(0);
    ASSERT_EQ(start(kSetup), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.result, E_OK);
    EXPECT_EQ(intParameter(ParameterIdImageProcessingOutputFormat), 4);
    EXPECT_DOUBLE_EQ(doubleParameter(ParameterIdImageProcessingGammaCorrection), 1.0);
    EXPECT_EQ(intParameter(ParameterIdExposureControlMode), 2);
}

TEST_F(TestcamAutoSetup, DarkSceneGetsASecondChanceWithLongerExposures)
{
    // About 100 ms at the largest gain (16) for 70 % of full scale: too dark within 30 ms.
    openWithUserSettings(1, 0.6);
    TestcamScene dim = scene();
    for (double& level : dim.levels)
        level *= 0.018;
    setScene(dim);
    ASSERT_EQ(start(kSetup), E_OK);
    const JobStatus status = waitForEnd();
    ASSERT_EQ(status.result, E_OK);
    // 1.2 x the raw exposure found (about 100 ms): neither the first 30 ms nor the relaxed 2 s.
    const int32_t longest = intParameter(ParameterIdExposureControlExposureLimits);
    EXPECT_GT(longest, 90000);
    EXPECT_LT(longest, 180000);
    EXPECT_DOUBLE_EQ(doubleParameter(ParameterIdExposureControlGainLimits, 1),
                     doubleParameter(ParameterIdExposureControlGainLimits, 0))
        << "gain pinned at its largest";
}

TEST_F(TestcamAutoSetup, NeutralSceneFailsTheWhiteBalanceAndRestoresTheSettings)
{
    // Gains that never move from 1, 1, 1: the balance is not seen to happen.
    openWithUserSettings(1);
    ASSERT_EQ(start(kSetup), E_OK);
    const JobStatus status = waitForEnd();
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_BRIGHTFIELD_AUTOSETUP_AWB);
    expectUserSettings(1);
    EXPECT_FALSE(acquiring());
}

TEST_F(TestcamAutoSetup, LightLostBeforeTheExposureSettlesFailsTheSetup)
{
    // The setup takes one image with the control off first, so the control regulates from frame
    // 2 on; frame 13 is the one that would settle it.
    openWithUserSettings(1, 0.6, true);
    EXPECT_EQ(runWithLightLost(kSetup, 13, 1).result, E_BRIGHTFIELD_AUTOSETUP_AUTOEXPOSURE);
    expectUserSettings(1);
    EXPECT_FALSE(acquiring());
}

TEST_F(TestcamAutoSetup, AbortDuringTheWhiteBalanceRestoresTheSettings)
{
    // A neutral scene keeps the balance waiting for its 20 images, some 0.4 s at this pace.
    openWithUserSettings(1, 1.0, true);
    ASSERT_EQ(start(kSetup), E_OK);
    ASSERT_TRUE(waitForProgress(30));
    EXPECT_EQ(poll().progress, 30) << "still balancing";
    EXPECT_EQ(abortJob(), E_OK);
    const JobStatus status = poll();
    EXPECT_EQ(status.state, 2);
    EXPECT_EQ(status.result, E_BRIGHTFIELD_AUTOSETUP_ABORT);
    expectUserSettings(1);
    EXPECT_FALSE(acquiring());
}

TEST_F(TestcamAutoSetup, AbortAfterTheExposurePhaseRestoresTheSettings)
{
    openWithUserSettings(1, 0.6);
    EXPECT_EQ(abortAt(kSetup, 30).result, E_BRIGHTFIELD_AUTOSETUP_ABORT);
    expectUserSettings(1);
    EXPECT_FALSE(acquiring());
}

} // namespace
