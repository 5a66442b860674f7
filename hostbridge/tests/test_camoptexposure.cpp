// Automatic setup and exposure control of the options window over the fake SDK.
#include "camoptfixture.h"

#include "Vexcam.h"

namespace {

using CamOptExposure = CamOptFixture;

TEST_F(CamOptExposure, IntensityGivesBrightnessAndOverexposurePercentages)
{
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {10000}, 50, 2000000);
    setParameter(ParameterIdExposureControlGainLimits, {4.0, 1.0}, 1.0, 8.0);
    open();
    // Brightness doesn't follow the percentage in a straight line: the first 50 points raise it by
    // 58, from 10 to 68, and the other 50 by 22, to 90.
    const struct
    {
        int percent, brightness, overexposure;
    } cases[] = {{70, 78, 14}, {0, 10, 1}, {100, 90, 25}, {50, 68, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Just what this call sends is compared, and as one string, so the order counts: the mode
        // goes last, after the limits and the algorithm. The limits are written upper end first.
        // Gain 8 and 1 and exposure 50 are ends of the ranges set above, so the gain limits of 4
        // and 1 given there are replaced.
        const size_t before = named().size();
        EXPECT_TRUE(opt->SetIntensity(c.percent));
        EXPECT_EQ(opt->GetIntensity(), c.percent);
        EXPECT_EQ(value("Sensor", "Intensity"), std::to_string(c.percent));
        EXPECT_EQ(named().substr(before),
                  "ParameterIdExposureControlBrightnessPercentage = " + std::to_string(c.brightness)
                      + "\nParameterIdExposureControlMaxOePercentage = " + std::to_string(c.overexposure)
                      + "\nParameterIdExposureControlRoi = 0 0 1 1\n"
                        "ParameterIdExposureControlExposureLimits = 30000 50\n"
                        "ParameterIdExposureControlGainLimits = 8 1\n"
                        "ParameterIdExposureControlAlgorithm = 4\n"
                        "ParameterIdExposureControlMode = 2\n");
    }
}

// Live view runs before its first frame is in: until then the getters and the tree refresh take
// the camera's own values, not the zeros the last-frame values start with (a wrong exposure
// would stay in the row, which moves only by more than 0.01 s).
TEST_F(CamOptExposure, BeforeTheFirstFrameTheCamerasOwnValuesShow)
{
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {10000}, 50, 2000000);
    setParameter(ParameterIdImageCaptureGain, {1.5}, 1.0, 8.0);
    setParameter(ParameterIdImageProcessingGammaCorrection, {0.6}, 0.1, 4.0);
    open();
    const double exposure = opt->GetExposure(false), gain = opt->GetGain(false), gamma = opt->GetGamma(false);
    const std::string shown = text("Sensor", "Exp. time");
    // Holding the images keeps the live view in the state before its first frame, and m_picNum at
    // 0 confirms it. Once they are released, the same getters switch to the frame's values, 2500
    // us giving 0.0025 s.
    fn<void(bool)>("FakeSdk_HoldImages")(true);
    opt->SendMessage(WM_COMMAND, CCamOpt::ID_START_STOP);
    ASSERT_TRUE(wrap.m_live);
    EXPECT_EQ(wrap.m_picNum, 0);
    EXPECT_DOUBLE_EQ(opt->GetExposure(false), exposure);
    EXPECT_DOUBLE_EQ(opt->GetGain(false), gain);
    EXPECT_DOUBLE_EQ(opt->GetGamma(false), gamma);
    step(100);
    EXPECT_EQ(text("Sensor", "Exp. time"), shown);
    // The fake's frames carry 2500 us, gain 2 and gamma 1.
    fn<void(bool)>("FakeSdk_HoldImages")(false);
    ASSERT_TRUE(eventually([&] { return wrap.m_picNum > 0; }));
    EXPECT_DOUBLE_EQ(opt->GetExposure(false), 0.0025);
    EXPECT_DOUBLE_EQ(opt->GetGain(false), 2.0);
    EXPECT_DOUBLE_EQ(opt->GetGamma(false), 1.0);
    step(100);
    EXPECT_EQ(text("Sensor", "Exp. time"), "0.0025[s]");
}

TEST_F(CamOptExposure, TheAutomaticSetupRunsTheCamerasJobAndReleasesTheHost)
{
    setParameter(ParameterIdImageProcessingWhiteBalance, {1.0, 1.0, 1.0}, 0.25, 4.0);
    setParameter(ParameterIdImageProcessingWhiteBalanceUpdateMode, {0}, 0, 3);
    open();
    scriptJob(10, {0, 50, 100}, 2, 0);
    // The row starts at 1, so the 0 expected afterwards must come from the setup.
    opt->Tree().SetIntValue("Format", "Gray Mode", 1, false);
    clearCalls();
    EXPECT_TRUE(opt->AutomaticSetup());
    EXPECT_NE(log().find("CCamOpt::AutomaticSetup Starting\n"), std::string::npos);
    EXPECT_NE(log().find("CCamOpt::AutomaticSetup Ending Succseed\n"), std::string::npos);
    EXPECT_NE(calls().find("Vexcam_Ioctl 0x20007\nVexcam_Ioctl 0x20009"), std::string::npos);
    EXPECT_NE(calls().find("Vexcam_Ioctl 0x2000a"), std::string::npos);
    // Automatic white balance and colour frames follow it.
    EXPECT_NE(named().find("ParameterIdImageProcessingWhiteBalanceMode = 3\n"), std::string::npos);
    // The tree row and the camera use different numbers here: the camera gets mode 3 while
    // BalanceMode reads 1.
    EXPECT_EQ(value("WhiteBalance", "BalanceMode"), "1");
    EXPECT_EQ(value("Format", "Gray Mode"), "0");
    EXPECT_EQ(value("Sensor", "Intensity"), "70");
    EXPECT_FALSE(wrap.m_frameHold);
    EXPECT_TRUE(opt->Modified());
    EXPECT_TRUE(opt->IsWindowEnabled());
}

TEST_F(CamOptExposure, EscapeEndsTheSetupAsFailedAndStillAppliesColour)
{
    open();
    scriptJob(10, {0, 30}, 1, 0); // never finishes by itself
    opt->Tree().SetIntValue("Format", "Gray Mode", 1, false);
    bool result = false;
    // AutomaticSetup() blocks until the job ends, and this job stops at 30 %, so it runs in a
    // thread of its own while the test thread presses Escape. The result may be read after join(),
    // not before.
    std::thread setup([&] { result = opt->AutomaticSetup(); });
    EXPECT_TRUE(escapeProgress("Please wait.. 30 [%]"));
    setup.join();
    // The return value is true even for a setup that was cancelled; the log is where the failure
    // shows.
    EXPECT_TRUE(result);
    EXPECT_NE(log().find("CCamOpt::AutomaticSetup Ending Failed\n"), std::string::npos);
    EXPECT_EQ(value("Format", "Gray Mode"), "0");
    EXPECT_EQ(lastSet("ParameterIdImageProcessingOutputFormat"), "2");
}

TEST_F(CamOptExposure, TheOneShotExposureEndsAfterItsTimer)
{
    setParameter(ParameterIdExposureControlMode, {0}, 0, 2);
    open();
    EXPECT_TRUE(opt->OneShotExpouser());
    EXPECT_EQ(value("Sensor", "ExposureMode"), "2");
    EXPECT_EQ(lastSet("ParameterIdExposureControlMode"), "2");
    EXPECT_TRUE(timerSet(CCamOpt::kExposureModeTimer));
    // The one-shot mode 2 stays in force until this timer fires, and then the camera goes back to
    // mode 0. That change is polled for.
    step(1800);
    EXPECT_TRUE(eventually([&] {
        return lastSet("ParameterIdExposureControlMode") == "0";
    }));

    // A camera without automatic exposure refuses the mode.
    removeParameter(ParameterIdExposureControlMode);
    EXPECT_FALSE(opt->UpdateExposureMode(1));
    // Without the parameter UpdateExposureMode() returns false, yet the one-shot call still
    // returns true and reports the failure in the log.
    EXPECT_TRUE(opt->OneShotExpouser());
    EXPECT_NE(log().find("CCamOpt::OneShotExpouser failed OneShotExposer Has ParameterIdExposureControlMode\n"),
              std::string::npos);
}

} // namespace
