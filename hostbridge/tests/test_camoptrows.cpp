// The options window's rows reaching the camera: dispatch by caption, availability, the host's
// setters with the camera's limits, defaults from the check box, and the camera's values read
// back into the rows.
#include "camoptfixture.h"

#include <cmath>

namespace {

using CamOptRows = CamOptFixture;

TEST_F(CamOptRows, CaptionsMatchExactlyOrCauseNoCameraCall)
{
    setParameter(ParameterIdImageCaptureGain, {2.0}, 1.0, 8.0);
    open();
    // The clock held still: no periodic refresh reads the camera between the checks.
    win32SetManualClock(true);
    step(0);
    CParamItem* gain = row("Sensor", "Gain");
    for (const char* caption : {"Gain ", "gain", "Not a row"}) {
        gain->SetCaption(caption);
        fn<void()>("FakeSdk_ClearLog")();
        const std::string before = named();
        EXPECT_EQ(notify(gain), 1);
        EXPECT_EQ(named(), before) << caption;
        EXPECT_EQ(sdkLog(), "") << caption;
    }
    gain->SetCaption("Gain");
    const size_t sets = setsOf("ParameterIdImageCaptureGain").size();
    notify(gain);
    EXPECT_EQ(setsOf("ParameterIdImageCaptureGain").size(), sets + 1);
}

TEST_F(CamOptRows, OcularViewIsUnlistedWithoutColourSkewAndSelectableOnceACameraHasIt)
{
    removeParameter(ParameterIdImageProcessingColorSkew);
    open();
    EXPECT_EQ(row("Sensor", "Ocular View")->Unlisted(), 1);
    EXPECT_TRUE(setsOf("ParameterIdImageProcessingColorSkew").empty());
    setParameter(ParameterIdImageProcessingColorSkew, {0.0}, 0.0, 2.0);
    change("Sensor", "Ocular View", "40", false);
    EXPECT_EQ(row("Sensor", "Ocular View")->Unlisted(), 0);
    EXPECT_EQ(setsOf("ParameterIdImageProcessingColorSkew"), std::vector<double>{0.8});
}

TEST_F(CamOptRows, BlackPipetteSendsTwoRedsAndOneBlueOverThreeOnlyWhenPicked)
{
    const struct
    {
        const char* colour;
        double sent;
    } cases[] = {{"255", 170 / 255.0}, {"65280", 0.0}, {"16711680", 85 / 255.0}};
    open();
    change("Sensor", "Black Pipette", "255", false);
    EXPECT_TRUE(setsOf("ParameterIdImageProcessingBlackBalance").size() <= 1u) << "only Black Point's own set";
    const size_t before = setsOf("ParameterIdImageProcessingBlackBalance").size();
    for (const auto& c : cases) {
        change("Sensor", "Black Pipette", c.colour, true);
        const std::vector<double> sets = setsOf("ParameterIdImageProcessingBlackBalance");
        ASSERT_GT(sets.size(), before) << c.colour;
        EXPECT_NEAR(sets.back(), c.sent, 1e-5) << c.colour;
    }
}

TEST_F(CamOptRows, HostSettersKeepToTheCameraLimits)
{
    setParameter(ParameterIdImageCaptureGain, {2.0}, 0.5, 8.0);
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {10000}, 0, 10000000);
    CCamOpt& o = open();
    const size_t modes = setsOf("ParameterIdExposureControlMode").size();
    EXPECT_TRUE(o.SetGain(0.2, nullptr, true));
    EXPECT_EQ(setsOf("ParameterIdImageCaptureGain").back(), 1.0) << "a minimum below 1 counts as 1";
    EXPECT_EQ(setsOf("ParameterIdExposureControlMode").size(), modes + 1);
    EXPECT_EQ(setsOf("ParameterIdExposureControlMode").back(), 0.0);
    EXPECT_DOUBLE_EQ(atof(text("Sensor", "Gain").c_str()), 1.0);
    EXPECT_TRUE(o.SetGain(20.0, nullptr, false));
    EXPECT_EQ(setsOf("ParameterIdImageCaptureGain").back(), 8.0);

    EXPECT_TRUE(o.SetExposure(5.0, nullptr, true));
    EXPECT_EQ(setsOf("ParameterIdImageCaptureExposureTimeUsec").back(), 2000000.0)
        << "live acquisition caps the exposure at 2 s whatever the camera allows";
    EXPECT_NEAR(atof(text("Sensor", "Exp. time").c_str()), 2.0, 1e-6);

    // A refused gain is logged, and a changed row that fails is unlisted.
    fn<void(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageCaptureGain, 3.0);
    change("Sensor", "Gain", "3.0", false);
    EXPECT_NE(log().find("CCamOpt::SetGain ParameterIdImageCaptureGain failed\n"), std::string::npos);
    EXPECT_EQ(row("Sensor", "Gain")->Unlisted(), 1);
}

TEST_F(CamOptRows, CheckingARowAppliesItsDefaultAndTheMarkClearsAfterAThirdOfASecond)
{
    setParameter(ParameterIdImageProcessingSaturation, {0.5}, 0.0, 2.0);
    open();
    win32SetManualClock(true);
    CParamItem* saturation = row("Sensor", "Saturation");
    opt->Tree().ApplyValueText(saturation, "80");
    saturation->SetChecked(true);
    notify(saturation);
    EXPECT_EQ(text("Sensor", "Saturation"), "50");
    EXPECT_DOUBLE_EQ(setsOf("ParameterIdImageProcessingSaturation").back(), 1.0);
    EXPECT_TRUE(saturation->Checked());
    win32AdvanceClock(340);
    EXPECT_TRUE(eventually([&] { return !saturation->Checked(); }));
}

TEST_F(CamOptRows, CommandRowsActOnlyWhenTheUserChoseThem)
{
    open();
    clearCalls();
    opt->SendMessage(WM_TIMER, CCamOpt::kApplyAllTimer);
    // No setup job, no one-shot exposure or white balance (each arms its timer).
    EXPECT_EQ(calls().find("Vexcam_Ioctl 0x20007"), std::string::npos);
    EXPECT_FALSE(timerSet(CCamOpt::kExposureModeTimer));
    EXPECT_FALSE(timerSet(CCamOpt::kBalanceTimer));
    change("Sensor", "One Shot Exp. time", nullptr, true);
    EXPECT_TRUE(timerSet(CCamOpt::kExposureModeTimer));
}

TEST_F(CamOptRows, NoiseFilterLevelZeroResetsTheFilterAtEveryApplication)
{
    open();
    opt->Tree().SetIntValue("NoiseFilter", "Level", 0, false);
    const size_t before = countIn(sdkLog(), "Vexcam_Ioctl 0x400\n");
    opt->SendMessage(WM_TIMER, CCamOpt::kApplyAllTimer);
    opt->SendMessage(WM_TIMER, CCamOpt::kApplyAllTimer);
    EXPECT_EQ(countIn(sdkLog(), "Vexcam_Ioctl 0x400\n"), before + 2);
    change("NoiseFilter", "Level", "3", false);
    EXPECT_EQ(countIn(sdkLog(), "Vexcam_Ioctl 0x400\n"), before + 2);
    // A non-zero control mode takes the quality out of reach.
    change("NoiseFilter", "CtrlMode", "1", false);
    EXPECT_EQ(row("NoiseFilter", "Quality")->Unlisted(), 1);
    change("NoiseFilter", "CtrlMode", "0", false);
    EXPECT_EQ(row("NoiseFilter", "Quality")->Unlisted(), 0);
}

TEST_F(CamOptRows, CameraValuesReachTheRowsOnlyBeyondSmallSteps)
{
    CCamOpt& o = open();
    // After the rows were applied, the camera's automatic control moves gain and exposure.
    setParameter(ParameterIdImageCaptureGain, {2.0}, 1.0, 8.0);
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {100000}, 0, 10000000);
    o.UpdateFromCamera(false);
    EXPECT_EQ(text("Sensor", "Gain"), "2.00");
    const struct
    {
        uint32_t id;
        const char* row;
        double small, large;
    } cases[] = {{ParameterIdImageCaptureGain, "Gain", 2.004, 2.5},
                 {ParameterIdImageCaptureExposureTimeUsec, "Exp. time", 109000, 150000}};
    for (const auto& c : cases) {
        o.Tree().ApplyValueText(row("Sensor", c.row), "7");
        setParameter(c.id, {c.small}, 0, 10000000);
        o.UpdateFromCamera(false);
        EXPECT_DOUBLE_EQ(atof(text("Sensor", c.row).c_str()), 7.0) << c.row;
        setParameter(c.id, {c.large}, 0, 10000000);
        o.UpdateFromCamera(false);
        EXPECT_NE(atof(text("Sensor", c.row).c_str()), 7.0) << c.row;
    }
}

TEST_F(CamOptRows, PercentSettersShowTheRowAndStoreItWhereTheyShould)
{
    const struct
    {
        void (CCamOpt::*set)(int, bool);
        int (CCamOpt::*get)();
        const char* row;
        bool stored;
    } cases[] = {{&CCamOpt::SetSaturation, &CCamOpt::GetSaturation, "Saturation", true},
                 {&CCamOpt::SetContrast, &CCamOpt::GetContrast, "Contrast", false},
                 {&CCamOpt::SetOcularView, &CCamOpt::GetOcularView, "Ocular View", true},
                 {&CCamOpt::SetBlackPoint, &CCamOpt::GetBlackPoint, "Black Point", true}};
    CCamOpt& o = open();
    for (const auto& c : cases) {
        const std::string kept = static_cast<LPCSTR>(o.Tree().ValueOf("Sensor", c.row));
        (o.*c.set)(30, true);
        EXPECT_EQ((o.*c.get)(), 30) << c.row;
        EXPECT_EQ(std::string(o.Tree().ValueOf("Sensor", c.row)), c.stored ? "30" : kept) << c.row;
    }
    EXPECT_DOUBLE_EQ(setsOf("ParameterIdImageProcessingBlackBalance").back(), 0.3);
}

TEST_F(CamOptRows, ColourBalanceAndTriggerListsFollowTheCamera)
{
    const int32_t outputs[] = {0, 1, 2, 3, 7};
    fn<void(uint32_t, const int32_t*, int)>("FakeSdk_SetParameterSpec")(ParameterIdImageCaptureTriggerOutputModeT2,
                                                                            outputs, 5);
    CCamOpt& o = open();
    // The start-up applied the option file's rows; the camera's balance is set afterwards.
    setParameter(ParameterIdImageProcessingColorBalance, {1.0, 1.0, 1.0}, 0.0, 2.0);
    EXPECT_TRUE(o.SetColorBalance(25.0, 2));
    EXPECT_EQ(named().substr(named().rfind("ParameterIdImageProcessingColorBalance")),
              "ParameterIdImageProcessingColorBalance = 1 1 0.5\n");
    EXPECT_FALSE(o.SetColorBalance(25.0, 3));
    removeParameter(ParameterIdImageProcessingColorBalance);
    EXPECT_FALSE(o.SetColorBalance(25.0, 0));

    o.Tree().SetIntValue("Sensor/Trigger", "OutputModeT2", 2, false);
    std::string list;
    EXPECT_TRUE(o.FillTriggerOutputList(ParameterIdImageCaptureTriggerOutputModeT2, list, "OutputModeT2"));
    EXPECT_EQ(list, "Disable,Set High,Set Low,Toggle");
    auto* combo = dynamic_cast<CParamItemCombo*>(row("Sensor/Trigger", "OutputModeT2"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4);
    EXPECT_EQ(int(combo->Value()), 2);
    EXPECT_TRUE(o.FillTriggerInputList(ParameterIdImageCaptureTriggerInputMode, list, "InputMode"));
    EXPECT_EQ(list, "Disable");
}

} // namespace
