// The wrapper's own flags and hand-overs, with the bridge's code linked in; the fake SDK is found
// through the profile folder.
#include "wrapperfixture.h"

#include <vector>

namespace {

std::vector<WPARAM> g_commands;

LRESULT hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

class Capture : public WrapperFixture
{
protected:
    // One frame in single mode; the copy of the newest buffer.
    std::vector<uint8_t> singleFrame()
    {
        const int before = wrap.m_picNum;
        wrap.SetAcqMode(1, 1);
        EXPECT_TRUE(wrap.Start(false));
        EXPECT_TRUE(eventually([&] { return wrap.m_picNum == before + 1 && !wrap.m_live; }));
        const uint8_t* pixels = wrap.GetFrame(0);
        return pixels ? std::vector<uint8_t>(pixels, pixels + 160 * 120 * 3) : std::vector<uint8_t>();
    }
};

} // namespace

TEST_F(Capture, SingleModeCopiesOneFrameAndTheLiveFlagFalls)
{
    writeCameraOptions(folder + "/host.ini");
    create(folder + "/host.ini");
    stopStartUpLive();
    const std::vector<uint8_t> frame = singleFrame();
    EXPECT_EQ(wrap.m_picNum, 1);
    EXPECT_FALSE(wrap.m_live);
    ASSERT_EQ(frame.size(), 160u * 120u * 3u);
    EXPECT_EQ(frame[2], 255);
    EXPECT_NE(sdkLog().find("Vexcam_StartAcquisition 1\n"), std::string::npos);
    EXPECT_NE(log().find("CHostBridgeWrap::FrameProc Capturing start AcqMode(Vexcam_EAcqModeSingle) AcqWidth(160) "
                         "AcqHeight(120) AcqBpp(24)\n"),
              std::string::npos);
}

TEST_F(Capture, VerboseModeChangesOnlyTheTop27Rows)
{
    writeCameraOptions(folder + "/host.ini");
    create(folder + "/host.ini");
    stopStartUpLive();
    const std::vector<uint8_t> plain = singleFrame();
    wrap.m_verbose = true;
    const std::vector<uint8_t> stamped = singleFrame();
    ASSERT_EQ(plain.size(), stamped.size());
    const size_t band = 27u * 160u * 3u;
    EXPECT_TRUE(std::equal(plain.begin() + band, plain.end(), stamped.begin() + band));
    EXPECT_FALSE(std::equal(plain.begin(), plain.begin() + band, stamped.begin()));
}

TEST_F(Capture, TheHoldFlagHidesTheFrame)
{
    writeCameraOptions(folder + "/host.ini");
    create(folder + "/host.ini");
    ASSERT_TRUE(eventually([&] { return wrap.m_picNum >= 1; }));
    EXPECT_NE(wrap.GetFrame(0), nullptr);
    wrap.m_frameHold = true;
    EXPECT_EQ(wrap.GetFrame(0), nullptr);
    wrap.m_frameHold = false;
}

TEST_F(Capture, NotifyHostSendsCommand1005AndResetsThePollCounter)
{
    create(folder + "/host.ini");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = hostWindowProc;
    windowClass.lpszClassName = "CaptureTestHost";
    RegisterClassA(&windowClass);
    HWND host = CreateWindowExA(0, "CaptureTestHost", "host", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(wrap.ComInfo(host, 0, 0));
    int w, h, b;
    wrap.GetDimension(&w, &h, &b);
    EXPECT_GT(wrap.m_hostPoll, 0);
    g_commands.clear();
    wrap.NotifyHost();
    EXPECT_EQ(g_commands, std::vector<WPARAM>{1005});
    EXPECT_EQ(wrap.m_hostPoll, 0);
    DestroyWindow(host);
}

TEST_F(Capture, AMissingHostFileFallsBackBesideTheBridgeWhileTheAviPathKeepsTheHostName)
{
    create(folder + "/Missing.INI");
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    const std::string exe(self);
    EXPECT_EQ(wrap.SettingsPath(), exe.substr(0, exe.rfind('/') + 1) + "HostBridge.ini");
    EXPECT_EQ(wrap.AviPath(), folder + "/Missing.avi");
}

TEST_F(Capture, LogginDeletesTheOldLogAndHandsItsPathOnce)
{
    std::ofstream(folder + "/Host.INI") << "[x]\n";
    std::ofstream(folder + "/Host.log") << "old\n";
    create(folder + "/Host.INI");
    EXPECT_TRUE(wrap.Loggin(true));
    EXPECT_FALSE(std::ifstream(folder + "/Host.log").good());
    const std::string after = sdkLog();
    EXPECT_NE(after.find("Vexcam_SetStringParameter " + folder + "/Host.log\n"), std::string::npos);
    wrap.Loggin(true);
    EXPECT_EQ(sdkLog(), after);
}

TEST_F(Capture, CapturedFramesReachARecording)
{
    writeCameraOptions(folder + "/host.ini");
    create(folder + "/host.ini");
    stopStartUpLive();
    Avi& avi = wrap.AviWriter();
    ASSERT_TRUE(avi.Create(160, 120, 24));
    ASSERT_TRUE(avi.Save((folder + "/rec.avi").c_str(), nullptr));
    wrap.SetAcqMode(0, 1);
    ASSERT_TRUE(wrap.Start(true));
    ASSERT_TRUE(eventually([&] { return wrap.m_picNum >= 5; }));
    wrap.Stop();
    avi.Destroy();
    struct stat info;
    ASSERT_EQ(stat((folder + "/rec(1).avi").c_str(), &info), 0);
    EXPECT_GT(info.st_size, 5 * 160 * 120 * 3);
}
