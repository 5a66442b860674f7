// The command interface as a host calls it: from the test thread, while the wrapper thread runs
// the options window over the fake SDK.
#include "camopt.h"
#include "hostbridge.h"
#include "wrapperfixture.h"

#include "Vexcam.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

class ComInfoCommands : public WrapperFixture
{
protected:
    void SetUp() override
    {
        WrapperFixture::SetUp();
        if (!AfxGetApp())
            AfxWinInit(nullptr, nullptr, nullptr, 0);
        settings = folder + "/Opt.ini";
    }
    // `defaults` takes a copy of the default option file in place of the small one.
    void open(int bits = 24, bool defaults = false)
    {
        if (defaults) {
            std::ifstream in(DEFAULT_OPTIONS, std::ios::binary);
            std::ofstream(settings, std::ios::binary) << in.rdbuf();
            writeCameraFiles(folder);
        } else {
            // 8-bit frames come from an option file in grey mode.
            writeCameraOptions(settings,
                               bits == 8 ? "<Format Type=expand Value=100 Name=Format InfoText=\"f\" Format=none>\n"
                                           "\t<Combo Type=combo Value=1 Name=\"Gray Mode\" InfoText=\"g\" "
                                           "Format=none Index=Color,Gray/>\n</Format>\n"
                                         : "");
        }
        create(settings, 160, 120, bits);
        settle();
    }
    bool send(uint32_t code, intptr_t value, HWND window = nullptr) { return wrap.ComInfo(window, code, value); }
    bool sendTo(uint32_t code, void* value) { return send(code, reinterpret_cast<intptr_t>(value)); }
    std::string text(uint32_t code)
    {
        std::vector<char> buffer(HOSTBRIDGE_COMINFO_TEXT_MAX, '#');
        EXPECT_TRUE(sendTo(code, buffer.data()));
        return buffer.data();
    }
    template<class F>
    F sdkFunction(const char* name)
    {
        return reinterpret_cast<F>(dlsym(sdk, name));
    }
    bool visible() { return wrap.Options()->IsWindowVisible() != 0; }

    std::string settings;
};

} // namespace

// Whole codes are compared first; every other code is decided by its first bit in table order.
TEST(ComInfoTable, WholeCodesFirstThenTheFirstMatchingBit)
{
    struct Case
    {
        uint32_t code;
        uint32_t chosen; // 0: no value command
    };
    const Case cases[] = {
        {0x4004, EX_SETGRAYMODSTR}, {0x400B, EX_GETMAXGAINSTR}, {0x4010, EX_SETEXPOSURE},
        {0x40 | 0x20000, EX_SETGAIN}, {0xC0, EX_SETGAIN},       {0x30, EX_SETEXPOSURE},
        {0x6, EX_SETBLACKPOINT},       {0x100 | 0x2, EX_SETCONTRAST}, {0x60000000, EX_GETMINIMIZEGAIN},
        {0x18000000, EX_GETFASTCAPTURE}, {0x20000, 0},          {0x8, 0},
        {0x1, 0},                       {0x400C, 0x4},
    };
    for (const Case& c : cases) {
        const HostBridgeCommand* command = HostBridgeCommandOf(c.code);
        EXPECT_EQ(command ? command->code : 0u, c.chosen) << std::hex << c.code;
    }
}

TEST(ComInfoTable, TextAnswersAreCutToTheLimitAndTerminated)
{
    std::vector<char> buffer(HOSTBRIDGE_COMINFO_TEXT_MAX + 16, '#');
    CopyComInfoText(buffer.data(), std::string(5000, 'x'));
    EXPECT_EQ(strlen(buffer.data()), size_t(HOSTBRIDGE_COMINFO_TEXT_MAX - 1));
    for (size_t i = HOSTBRIDGE_COMINFO_TEXT_MAX; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], '#') << "written beyond the limit at " << i;
}

TEST_F(ComInfoCommands, WithoutAnOptionsWindowEveryCodeAnswersFalse)
{
    double gain = 2.0;
    for (uint32_t code : {uint32_t(EX_TOGGLEDIALOG), uint32_t(EX_SETGAIN), uint32_t(EX_SHOWCONSOLE), 0u})
        EXPECT_FALSE(sendTo(code, &gain)) << code;
}

TEST_F(ComInfoCommands, TheDialogCommandsShowToggleAndHideTheOptionsWindow)
{
    open();
    ASSERT_FALSE(visible());
    EXPECT_FALSE(send(EX_ISDIALOGVISIBLE, 0));
    EXPECT_FALSE(send(EX_TOGGLEDIALOG, 0, GetDesktopWindow()));
    EXPECT_TRUE(visible());
    EXPECT_TRUE(send(EX_ISDIALOGVISIBLE, 0));
    EXPECT_FALSE(send(EX_TOGGLEDIALOG, 0, GetDesktopWindow()));
    EXPECT_FALSE(visible());
    send(EX_TOGGLEDIALOG, 0);
    EXPECT_TRUE(send(EX_HIDEDIALOG, 0));
    EXPECT_FALSE(visible());
}

TEST_F(ComInfoCommands, TheGreyModeAnswerFollowsTheFrameBitsAndCountsAHostPoll)
{
    for (int bits : {8, 24}) {
        open(bits);
        const int polls = wrap.m_hostPoll;
        EXPECT_EQ(text(EX_GETGRAYMODSTR), bits == 8 ? "Gray" : "Color");
        EXPECT_EQ(wrap.m_hostPoll, polls + 1);
        wrap.DeleteWrapper();
    }
}

TEST_F(ComInfoCommands, TheMaximumGainComesFromTheSdkOrIsTen)
{
    open();
    EXPECT_EQ(text(EX_GETMAXGAINSTR), "10.000");
    const double current = 1.0;
    sdkFunction<void (*)(uint32_t, const double*, int, double, double)>("FakeSdk_SetParameter")(
        ParameterIdExposureControlGainLimits, &current, 1, 1.0, 16.25);
    EXPECT_EQ(text(EX_GETMAXGAINSTR), "16.250");
    sdkFunction<void (*)(uint32_t)>("FakeSdk_RemoveParameter")(ParameterIdExposureControlGainLimits);
    EXPECT_EQ(text(EX_GETMAXGAINSTR), "10.000");
}

// A query logs only in verbose mode, a setting always; both answer true.
TEST_F(ComInfoCommands, QueriesLogOnlyInVerboseModeSettingsAlways)
{
    open();
    int percent = 40;
    double seconds = 0.0;
    EXPECT_TRUE(sendTo(EX_GETEXPOSURE, &seconds));
    EXPECT_TRUE(sendTo(EX_SETCONTRAST, &percent));
    EXPECT_EQ(log().find("EX_GETEXPOSURE"), std::string::npos);
    EXPECT_NE(log().find("CHostBridgeWrap::ComInfo EX_SETCONTRAST 40\r\n"), std::string::npos);
    EXPECT_TRUE(send(EX_SHOWCONSOLE, 1));
    EXPECT_TRUE(wrap.m_verbose);
    EXPECT_TRUE(sendTo(EX_GETFASTCAPTURE, &percent));
    EXPECT_EQ(percent, 0);
    EXPECT_NE(log().find("CHostBridgeWrap::ComInfo EX_GETFASTCAPTURE 0\r\n"), std::string::npos);
    EXPECT_TRUE(send(EX_SHOWCONSOLE, 0));
    EXPECT_FALSE(wrap.m_verbose);
}

TEST_F(ComInfoCommands, ASettingWithTheSetupBitAlsoRequestsTheAutomaticSetup)
{
    open();
    double gain = 2.0;
    EXPECT_TRUE(sendTo(EX_SETGAIN | EX_AUTOMATICSETUP, &gain));
    const std::string all = log();
    const size_t set = all.find("CHostBridgeWrap::ComInfo EX_SETGAIN 2.000000\r\n");
    const size_t setup = all.find("CHostBridgeWrap::ComInfo EX_AUTOMATICSETUP 1\r\n");
    ASSERT_NE(set, std::string::npos) << all;
    ASSERT_NE(setup, std::string::npos) << all;
    EXPECT_LT(set, setup);
}

TEST_F(ComInfoCommands, TheSetupBitWithoutValueAnswersTheStoppedFlagAndStartsNothing)
{
    open();
    for (bool stopped : {true, false}) {
        wrap.m_stopped = stopped;
        EXPECT_EQ(send(EX_AUTOMATICSETUP, 0), stopped);
    }
    EXPECT_FALSE(win32TimerInfo(wrap.Options()->GetSafeHwnd(), CCamOpt::kSetupTimer, nullptr, nullptr));
    EXPECT_EQ(log().find("EX_AUTOMATICSETUP"), std::string::npos);
}

// Null values select the zero-value commands; codes that match nothing do nothing and answer true.
TEST_F(ComInfoCommands, NullValuesAndUnknownCodesAnswerTrueAndChangeNothing)
{
    open();
    const auto optionFile = [&] {
        std::ifstream in(settings, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = optionFile();
    int value = 7;
    for (uint32_t code : {uint32_t(EX_GETGAIN), uint32_t(EX_SETGAIN), uint32_t(EX_GETLIVERESSTR), 0x1u, 0x1000000u})
        EXPECT_TRUE(send(code, 0)) << code;
    EXPECT_TRUE(sendTo(0x1u, &value));
    EXPECT_TRUE(sendTo(0, &value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(visible());
    EXPECT_EQ(optionFile(), before);
}

TEST_F(ComInfoCommands, StartAndStopAviRecordLiveFramesIntoTheNumberedFile)
{
    open();
    // The process-wide wrapper's recorder numbers on from earlier recordings in this process.
    wrap.AviWriter().ResetTimer();
    ASSERT_TRUE(wrap.Start(true));
    EXPECT_TRUE(send(EX_STARTAVI, 0));
    EXPECT_TRUE(wrap.AviWriter().Recording());
    const int first = wrap.m_picNum;
    EXPECT_TRUE(eventually([&] { return wrap.m_picNum > first + 3; }));
    EXPECT_TRUE(send(EX_STOPAVI, 0));
    EXPECT_FALSE(wrap.AviWriter().Recording());
    EXPECT_TRUE(wrap.m_live);
    struct stat info{};
    ASSERT_EQ(stat((folder + "/Opt(1).avi").c_str(), &info), 0);
    EXPECT_GT(info.st_size, 160 * 120 * 3);
}

TEST_F(ComInfoCommands, TheGreyModeTextCountsOnlyItsFirstFourCharactersCaseSensitively)
{
    // The switch goes through the "Live" row's format.
    open(24, true);
    char grey[] = "Grayscale";
    char lower[] = "gray";
    EXPECT_TRUE(sendTo(EX_SETGRAYMODSTR, grey));
    EXPECT_TRUE(eventually([&] { return text(EX_GETGRAYMODSTR) == "Gray"; }));
    EXPECT_TRUE(sendTo(EX_SETGRAYMODSTR, lower));
    EXPECT_TRUE(eventually([&] { return text(EX_GETGRAYMODSTR) == "Color"; }));
}

TEST_F(ComInfoCommands, TheHostGainIsLimitedAndSwitchesTheAutomaticExposureOff)
{
    open(24, true);
    // While live, the window's refresh shows each frame's gain, an older frame's too, over the
    // row the command has just set.
    stopStartUpLive();
    const double current = 2.0;
    sdkFunction<void (*)(uint32_t, const double*, int, double, double)>("FakeSdk_SetParameter")(
        ParameterIdImageCaptureGain, &current, 1, 0.5, 8.0);
    double gain = 0.2;
    EXPECT_TRUE(sendTo(EX_SETGAIN, &gain));
    const std::string named = sdkFunction<const char* (*)()>("FakeSdk_NamedLog")();
    EXPECT_NE(named.find("ParameterIdImageCaptureGain = 1\n"), std::string::npos) << named;
    EXPECT_NE(named.find("ParameterIdExposureControlMode = 0\n"), std::string::npos) << named;
    EXPECT_TRUE(eventually([&] { return wrap.Options()->Tree().FloatValueOf("Sensor", "Gain") == 1.0; }))
        << wrap.Options()->Tree().FloatValueOf("Sensor", "Gain");
}
