// The options window's image formats over scripted image modes: the two lists, the host's format
// texts, the region list, the single capture with gain traded for exposure, and image saving.
#include "camoptfixture.h"

#include "win32shell.h"
#include "win32system.h"

namespace {

struct Mode
{
    int width, height, bitsLow, bitsHigh, acqMode, scan;
};

class CamOptFormats : public CamOptFixture
{
protected:
    void modes(const std::vector<Mode>& list)
    {
        fn<void(const int*, int)>("FakeSdk_SetImageModes")(reinterpret_cast<const int*>(list.data()),
                                                                int(list.size()));
    }
    // Live modes 1280 x 960 in 16 and 8 bits and 640 x 480; capture modes 2592 x 1944 in 8 and 16
    // bits and a 1280 x 960 scan of four frames.
    void mixedModes()
    {
        modes({{1280, 960, 16, 16, 1, 1},
               {1280, 960, 8, 8, 1, 1},
               {640, 480, 8, 8, 3, 1},
               {2592, 1944, 8, 8, 2, 1},
               {2592, 1944, 16, 16, 0, 1},
               {1280, 960, 8, 8, 2, 4}});
    }
    std::string fileStart(const std::string& path, size_t bytes)
    {
        std::ifstream in(path, std::ios::binary);
        std::string start(bytes, '\0');
        in.read(&start[0], std::streamsize(bytes));
        return in ? start : std::string();
    }
};

TEST_F(CamOptFormats, LiveListKeepsFewestBitsAndCaptureListMostWithTheirDefaults)
{
    mixedModes();
    CCamOpt& o = open();
    o.ListImageModes();
    EXPECT_EQ(o.FormatList(true), "1280 x 960;640 x 480;");
    EXPECT_EQ(o.FormatList(false), "2592 x 1944;1280 x 960 scan;");
    EXPECT_NE(log().find("CCamOpt::Substitute LiveFormat: Index 0 <==> 1, Res(1280:960) LId(0)\n"), std::string::npos);
    EXPECT_NE(log().find("CCamOpt::Substitute SingleFormat: Index 3 <==> 4, Res(2592:1944) LId(0)\n"),
              std::string::npos);
    EXPECT_EQ(o.FormatIndexOf(0, true), 1);
    EXPECT_EQ(o.FormatIndexOf(1, true), 2);
    EXPECT_EQ(o.FormatIndexOf(0, false), 4);
    EXPECT_EQ(o.FormatIndexOf(7, true), 0);
    EXPECT_EQ(o.FindFormat(1280, 960, 1, false), 5) << "a scan entry matches every class";
    EXPECT_EQ(o.FindFormat(2592, 1944, 2, false), -1) << "a single-frame entry matches class 1 only";
    // Defaults: the narrowest live and the widest capture format.
    EXPECT_STREQ(o.ActiveFormatString(true), "640 x 480");
    EXPECT_STREQ(o.ActiveFormatString(false), "2592 x 1944");
}

TEST_F(CamOptFormats, ACameraWithTwentyModesListsTheFirstSixteen)
{
    std::vector<Mode> list;
    for (int i = 0; i < 20; ++i)
        list.push_back({320 + 16 * i, 240, 8, 8, 1, 1});
    modes(list);
    CCamOpt& o = open();
    o.ListImageModes();
    const std::string live = o.FormatList(true);
    EXPECT_EQ(std::count(live.begin(), live.end(), ';'), 16);
    EXPECT_EQ(live.substr(live.size() - 10), "560 x 240;");
}

TEST_F(CamOptFormats, HostFormatTextsSelectListedEntriesOrAreDeclined)
{
    mixedModes();
    CCamOpt& o = open();
    o.ListImageModes();
    const struct
    {
        bool live;
        const char* text;
        bool found;
        int index;
    } cases[] = {{true, "1280 x 960 anything", true, 1},
                 {false, "1280 x 960 scan", true, 5},
                 {false, "2592 x 1944 scan", false, 5},
                 {false, "2592 x 1944", true, 4},
                 {true, "999 x 1", false, 1},
                 {true, "", false, 1}};
    for (const auto& c : cases) {
        const size_t declined = countIn(log(), "This Format was not found on active camera! Request is decline\n");
        EXPECT_EQ(c.live ? o.SetLiveString(c.text) : o.SetScanString(c.text), c.found) << c.text;
        EXPECT_EQ(c.live ? o.LiveFormatIndex() : o.CaptureFormatIndex(), c.index) << c.text;
        EXPECT_EQ(countIn(log(), "This Format was not found on active camera! Request is decline\n"),
                  declined + (!c.found && *c.text ? 1 : 0))
            << c.text;
        if (c.found) {
            EXPECT_EQ(setsOf("ParameterIdImageModeIndex").back(), double(c.index)) << c.text;
        }
    }
    EXPECT_EQ(int(row("Format", "Live")->Value()), 0);
    EXPECT_EQ(wrap.AcqMode(), 1) << "the last format set was a capture format";
}

TEST_F(CamOptFormats, RegionListStepsByFourThirdsAndFallsBackToPosition13)
{
    fn<void(int, int, int, int, int)>("FakeSdk_SetCamera")(1, 2592, 1944, 2, 2);
    CCamOpt& o = open();
    o.Tree().SetIntValue("Format", "Roi", 40, false);
    ASSERT_TRUE(o.ChangeRes(0, 2));
    const std::string list = o.RoiList();
    EXPECT_EQ(list.substr(0, 28), "FullCapture,160 x 120 (4:3),");
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 16);
    EXPECT_EQ(list.substr(list.size() - 18), ",2560 x 1920 (4:3)");
    EXPECT_EQ(int(row("Format", "Roi")->Value()), 13);
    EXPECT_EQ(named().substr(named().rfind("ParameterIdImageCaptureRoi")),
              "ParameterIdImageCaptureRoi = 256 192 2080 1560\n");
    EXPECT_EQ(wrap.Width(), 2080);
    EXPECT_EQ(wrap.Height(), 1560);

    fn<void(int, int)>("FakeSdk_RefuseRegion")(480, 360);
    ASSERT_TRUE(o.ChangeRes(0, 2));
    EXPECT_NE(log().find("CCamOpt::FindRoi Warning:  Cant not use this form Res(480:360) \n"), std::string::npos);
    EXPECT_EQ(o.RoiList().find("480 x 360"), std::string::npos);
    EXPECT_EQ(int(row("Format", "Roi")->Value()), 13) << "the position still names 2080 x 1560";
    EXPECT_EQ(wrap.Width(), 2080);
}

TEST_F(CamOptFormats, EscapeEndsTheCaptureRestoresGainAndExposureAndRestartsLiveView)
{
    CCamOpt& o = open();
    // The camera's state after the rows were applied.
    setParameter(ParameterIdImageCaptureGain, {4.0}, 0.5, 16.0);
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {10000}, 0, 10000000);
    setParameter(ParameterIdExposureControlExposureLimits, {1000000, 10}, 10, 1000000);
    const size_t gainSets = setsOf("ParameterIdImageCaptureGain").size();
    o.SetMinimizeGain(true);
    EXPECT_TRUE(o.GetMinimizeGain());
    o.SendMessage(WM_COMMAND, CCamOpt::ID_START_STOP);
    ASSERT_TRUE(eventually([&] { return wrap.m_live.load(); }));
    // No frame arrives while the capture waits.
    fn<void(int, int, int, int, int)>("FakeSdk_SetCamera")(1, 160, 120, 2, 1500);
    PostMessageA(o.GetSafeHwnd(), WM_COMMAND, CCamOpt::ID_CAPTURE, 0);
    ASSERT_TRUE(eventually([&] { return o.CaptureProgressWindow() != nullptr; }));
    PostMessageA(o.CaptureProgressWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(eventually([&] { return setsOf("ParameterIdImageCaptureGain").size() >= gainSets + 2; }));
    EXPECT_TRUE(eventually([&] { return !wrap.m_frameHold && wrap.m_live; })) << "live view runs again";
    const std::vector<double> gains = setsOf("ParameterIdImageCaptureGain");
    EXPECT_EQ(std::vector<double>(gains.begin() + long(gainSets), gains.end()), (std::vector<double>{1.0, 4.0}));
    const std::vector<double> exposures = setsOf("ParameterIdImageCaptureExposureTimeUsec");
    ASSERT_GE(exposures.size(), 2u);
    EXPECT_NEAR(exposures[exposures.size() - 2], 40000, 1) << "gain 4 at 10 ms becomes gain 1 at 40 ms";
    EXPECT_NEAR(exposures.back(), 10000, 1);
    EXPECT_NE(log().find("CCamOpt::OnCameraCapture Detecting MinimizeGain LastGain(4.000000) LastExp(0.010000) "
                         "NewExp(0.040000)\n"),
              std::string::npos);
    EXPECT_EQ(wrap.AcqMode(), 0);
}

TEST_F(CamOptFormats, ACaptureAtMinimumGainKeepsToTheLongestAutomaticExposure)
{
    CCamOpt& o = open();
    setParameter(ParameterIdImageCaptureGain, {4.0}, 0.5, 16.0);
    setParameter(ParameterIdImageCaptureExposureTimeUsec, {10000}, 0, 10000000);
    setParameter(ParameterIdExposureControlExposureLimits, {20000, 10}, 10, 20000);
    o.SetMinimizeGain(true);
    const size_t gainSets = setsOf("ParameterIdImageCaptureGain").size();
    const int pictures = wrap.m_picNum;
    o.SendMessage(WM_COMMAND, CCamOpt::ID_CAPTURE);
    EXPECT_GT(wrap.m_picNum, pictures);
    const std::vector<double> gains = setsOf("ParameterIdImageCaptureGain");
    EXPECT_EQ(std::vector<double>(gains.begin() + long(gainSets), gains.end()), (std::vector<double>{1.0, 4.0}));
    const std::vector<double> exposures = setsOf("ParameterIdImageCaptureExposureTimeUsec");
    ASSERT_GE(exposures.size(), 2u);
    EXPECT_NEAR(exposures[exposures.size() - 2], 20000, 1);
    EXPECT_NEAR(exposures.back(), 10000, 1);
    EXPECT_FALSE(wrap.m_frameHold);
    EXPECT_FALSE(wrap.m_live) << "no live view ran before";
    EXPECT_EQ(wrap.AcqMode(), 0);
}

TEST_F(CamOptFormats, SavesJpegOnlyForLowerCaseJpgAndReportsAFailedSave)
{
    CCamOpt& o = open();
    EXPECT_TRUE(o.SaveImage(folder + "/x.jpg"));
    EXPECT_EQ(fileStart(folder + "/x.jpg", 2), "\xFF\xD8");
    EXPECT_TRUE(o.SaveImage(folder + "/x.JPG"));
    EXPECT_EQ(fileStart(folder + "/x.JPG", 2), "BM");

    win32QueueDialogAnswer(folder + "/missing/y.bmp");
    o.SendMessage(WM_COMMAND, CCamOpt::ID_SAVE_IMAGE_AS);
    const std::vector<Win32MessageBox> boxes = win32MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error save Image");
}

} // namespace

namespace {

// A format switch that fails at a step logs it, answers false and keeps the host's GetFrame away
// from the buffers until a switch succeeds.
TEST_F(CamOptFormats, AFailedSwitchLogsItsStepAndKeepsTheFrameHold)
{
    mixedModes();
    CCamOpt& o = open();
    o.ListImageModes();
    fn<void(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageProcessingOutputFormat, 4);
    fn<void(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageProcessingOutputFormat, 2);
    EXPECT_FALSE(o.ChangeRes(1, 4));
    EXPECT_NE(log().find("CCamOpt::ChangeRes failed SetBitdepth Vexcam_EImageFormatGrey8 from 24\n"),
              std::string::npos);
    EXPECT_TRUE(wrap.m_frameHold);
    EXPECT_FALSE(o.ChangeRes(-1, 2));
    EXPECT_FALSE(o.ChangeRes(16, 2));
}

TEST_F(CamOptFormats, RegionLimitsTheCameraCannotGiveFailTheSwitch)
{
    CCamOpt& o = open();
    removeParameter(ParameterIdImageCaptureRoi);
    EXPECT_FALSE(o.ChangeRes(0, 2));
    EXPECT_NE(log().find("CCamOpt::ChangeRes failed ParameterIdImageCaptureRoi Vexcam_EParamQueryMinr\n"),
              std::string::npos);
    EXPECT_TRUE(wrap.m_frameHold);
}

} // namespace

namespace {

// The grey/colour switch: 8-bit frames for grey, and for a camera that cannot give colour.
struct GreyCase
{
    const char* name;
    bool grey;
    bool colourRefused;
    int bits;
    const char* grayRow;
};

class CamOptGreyMode : public CamOptFormats, public testing::WithParamInterface<GreyCase>
{
};

TEST_P(CamOptGreyMode, SwitchesTheOutputFormatOrFallsBackToGrey)
{
    const GreyCase& c = GetParam();
    mixedModes();
    CCamOpt& o = open();
    o.ListImageModes();
    if (c.colourRefused)
        fn<void(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageProcessingOutputFormat, 2);
    o.SetGrayMode(c.grey);
    EXPECT_EQ(wrap.Bits(), c.bits);
    EXPECT_EQ(text("Format", "Gray Mode"), c.grayRow);
    EXPECT_EQ(setsOf("ParameterIdImageProcessingOutputFormat").back(), c.bits == 8 ? 4.0 : 2.0);
    EXPECT_FALSE(wrap.m_frameHold);
}

INSTANTIATE_TEST_SUITE_P(Cases, CamOptGreyMode,
                         testing::Values(GreyCase{"Grey", true, false, 8, "1"},
                                         GreyCase{"Colour", false, false, 24, "0"},
                                         GreyCase{"ColourRefused", false, true, 8, "1"}),
                         [](const testing::TestParamInfo<GreyCase>& info) { return std::string(info.param.name); });

} // namespace
