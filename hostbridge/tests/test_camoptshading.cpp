// Shading references, white balance and the grey pick of the options window over the fake SDK.
#include "camoptfixture.h"

#include "Vexcam.h"

namespace {

class CamOptShading : public CamOptFixture
{
protected:
    // Opens the window on camera "CamX" with white shading on and black shading in `blackMode`.
    CCamOpt& openShading(int blackMode = 1)
    {
        cameraName("CamX");
        open();
        EXPECT_TRUE(opt->SelectCam("SynthCam::CamX::001"));
        applyRow("Shading", "WhiteMode", "1", false);
        applyRow("Shading", "BlackMode", std::to_string(blackMode).c_str(), false);
        return *opt;
    }
    bool applyRow(const char* group, const char* name, const char* text, bool selected)
    {
        CParamItem* item = row(group, name);
        EXPECT_NE(item, nullptr) << name;
        opt->Tree().ApplyValueText(item, text);
        return opt->ShadingRow(item, selected);
    }
    // A user's click on a command row, found by its original name.
    bool click(const char* name) { return opt->ShadingRow(row("Shading", name), true); }
};

TEST_F(CamOptShading, AWhiteJobWritesTheCamerasReferenceOrLogsItsFailure)
{
    const struct
    {
        int result;
        bool written;
    } cases[] = {{0, true}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        copy(DEFAULT_OPTIONS, settings);
        openShading();
        scriptJob(2, {0, 40, 100}, 2, c.result);
        setReference(2, std::string("\x01\x02\x03\x04\x05", 5));
        EXPECT_TRUE(click("White shading"));
        const std::string file = folder + "/CamXWhite.shd";
        EXPECT_EQ(exists(file), c.written);
        EXPECT_EQ(value("Shading", "ActivWhite"), c.written ? file : "");
        EXPECT_EQ(caption("Shading", "White shading"), c.written ? "Reset White" : "White shading");
        EXPECT_EQ(log().find("CCamOpt::createShading Error GenerateShading\n") != std::string::npos, !c.written);
        EXPECT_TRUE(opt->IsWindowEnabled());
        if (c.written) {
            EXPECT_EQ(contents(file), std::string("\x01\x02\x03\x04\x05", 5));
            EXPECT_NE(calls().find("Vexcam_Ioctl 0x2000a"), std::string::npos);
        }
        wrap.DeleteWrapper();
        std::remove(file.c_str());
    }
}

TEST_F(CamOptShading, EscapeEndsTheJobSwitchesShadingOffAndWritesNothing)
{
    openShading();
    scriptJob(2, {0, 40}, 1, 0); // never finishes by itself
    setReference(2, "ref");
    bool result = true;
    std::thread job([&] { result = opt->CreateShading(2); });
    EXPECT_TRUE(escapeProgress("Please wait.. 40 [%]"));
    job.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(exists(folder + "/CamXWhite.shd"));
    EXPECT_EQ(value("Shading", "ActivWhite"), "");
    EXPECT_EQ(lastSet("ParameterIdImageProcessingWhiteShadingEnable"), "0");
    EXPECT_TRUE(opt->IsWindowEnabled());
}

TEST_F(CamOptShading, ResetWhiteClearsTheReferenceAndRenamesTheRowBack)
{
    openShading();
    scriptJob(2, {100}, 2, 0);
    setReference(2, "ref");
    ASSERT_TRUE(click("White shading"));
    ASSERT_EQ(caption("Shading", "White shading"), "Reset White");
    clearCalls();
    EXPECT_TRUE(click("White shading"));
    EXPECT_NE(calls().find("Vexcam_SetReferenceData 1 0"), std::string::npos);
    EXPECT_EQ(lastSet("ParameterIdImageProcessingWhiteShadingEnable"), "0");
    EXPECT_EQ(value("Shading", "ActivWhite"), "");
    EXPECT_EQ(caption("Shading", "White shading"), "White shading");
}

TEST_F(CamOptShading, TheWhiteModeRowLoadsTheStoredFileAndListsItsCommands)
{
    const std::string file = folder + "/my ref.shd";
    std::ofstream(file, std::ios::binary) << "abcd";
    setReference(1, "wxyz");
    open();
    opt->Tree().SetValueText("Shading", "ActivWhite", (folder + "/my|ref.shd").c_str(), false);
    applyRow("Shading", "WhiteMode", "1", false);
    EXPECT_EQ(reference(1), "abcd");
    EXPECT_EQ(caption("Shading", "White shading"), "Reset White");
    EXPECT_EQ(entries("Shading", "WhiteMode"), (std::vector<std::string>{"None", "Activate"}));
    for (const char* name : {"White shading", "SaveWhite", "LoadWhite"})
        EXPECT_EQ(row("Shading", name)->Unlisted(), 0) << name;

    applyRow("Shading", "WhiteMode", "0", false);
    for (const char* name : {"White shading", "SaveWhite", "LoadWhite"})
        EXPECT_EQ(row("Shading", name)->Unlisted(), 1) << name;
    // Unlisted commands do nothing even when clicked.
    clearCalls();
    click("SaveWhite");
    EXPECT_TRUE(win32DialogCalls().empty());

    // Without the availability only "None" is offered.
    removeParameter(ParameterIdImageProcessingBlackShadingEnable);
    applyRow("Shading", "BlackMode", "2", false);
    EXPECT_EQ(entries("Shading", "BlackMode"), std::vector<std::string>{"None"});
}

TEST_F(CamOptShading, LoadWhiteStoresThePathWithBarsAndACancelStillEnables)
{
    openShading();
    const std::string file = folder + "/a b.shd";
    std::ofstream(file, std::ios::binary) << "1234";
    const struct
    {
        std::string answer;
        std::string stored;
    } cases[] = {{file, folder + "/a|b.shd"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        opt->Tree().SetValueText("Shading", "ActivWhite", "old", false);
        win32QueueDialogAnswer(c.answer);
        click("LoadWhite");
        EXPECT_EQ(value("Shading", "ActivWhite"), c.stored);
        EXPECT_EQ(lastSet("ParameterIdImageProcessingWhiteShadingEnable"), "1");
    }
    ASSERT_EQ(win32DialogCalls().size(), 2u);
    EXPECT_EQ(win32DialogCalls()[0].kind, "open");
    EXPECT_EQ(win32DialogCalls()[0].title, "Load WhiteShader");
    EXPECT_EQ(reference(1), "1234");
}

TEST_F(CamOptShading, SaveBlackWritesTheShortBlackReferenceInEitherMode)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        openShading(mode);
        setReference(2, "black");
        setReference(3, "long");
        const std::string file = folder + "/b" + std::to_string(mode) + ".shd";
        win32QueueDialogAnswer(file);
        click("SaveBlack");
        EXPECT_EQ(contents(file), "black");
        EXPECT_EQ(win32DialogCalls().back().title, "Save BlackShader");
        wrap.DeleteWrapper();
    }
}

TEST_F(CamOptShading, ReferenceFilesOfTheWrongSizeLeaveTheCamerasReference)
{
    openShading();
    setReference(1, "wxyz");
    const struct
    {
        const char* name;
        const char* bytes;
        bool loaded;
    } cases[] = {
        {"missing.shd", nullptr, false}, {"empty.shd", "", false}, {"short.shd", "abc", false},
        {"long.shd", "abcde", false},    {"exact.shd", "abcd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder + "/" + c.name;
        if (c.bytes)
            std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(opt->LoadReference(file, 1), c.loaded);
        EXPECT_EQ(reference(1), c.loaded ? "abcd" : "wxyz");
    }
    // A reference of size 0 saves as an empty file.
    setReference(3, "");
    EXPECT_TRUE(opt->SaveReference(folder + "/zero.shd", 3));
    EXPECT_TRUE(exists(folder + "/zero.shd"));
    EXPECT_EQ(contents(folder + "/zero.shd"), "");
}

TEST_F(CamOptShading, OnceWhiteBalanceReturnsToAutomaticAfterItsTimer)
{
    open();
    // The start-up applied the option file's rows; the camera's balance is set afterwards.
    setParameter(ParameterIdImageProcessingWhiteBalance, {0.0, 0.0, 0.0}, 0.25, 4.0);
    setParameter(ParameterIdImageProcessingWhiteBalanceUpdateMode, {0}, 0, 3);
    EXPECT_TRUE(opt->OnceWhiteBalance());
    EXPECT_NE(named().find("ParameterIdImageProcessingWhiteBalanceUpdateMode = 3\n"), std::string::npos);
    step(1800);
    EXPECT_TRUE(eventually([&] { return value("WhiteBalance", "BalanceMode") == "1"; }));
    EXPECT_NE(named().find("ParameterIdImageProcessingWhiteBalanceMode = 3\n"), std::string::npos);

    // Mode 0 unlists the colour rows; a channel goes into the array between update modes 1 and 0.
    // The window takes the camera's balance first (its refresh timers may or may not have run).
    ASSERT_TRUE(opt->WhiteBalanceMode(0));
    ASSERT_TRUE(opt->UpdateFromCamera(false));
    EXPECT_EQ(row("WhiteBalance", "BalanceRed")->Unlisted(), 1);
    EXPECT_TRUE(opt->WhiteBalance(1.5, row("WhiteBalance", "BalanceRed"), 2));
    EXPECT_NE(named().find("ParameterIdImageProcessingWhiteBalanceUpdateMode = 1\n"
                           "ParameterIdImageProcessingWhiteBalance = 0 0 1.5\n"
                           "ParameterIdImageProcessingWhiteBalanceUpdateMode = 0\n"),
              std::string::npos)
        << named();
    removeParameter(ParameterIdImageProcessingWhiteBalance);
    EXPECT_FALSE(opt->WhiteBalanceMode(1));
}

TEST_F(CamOptShading, TheGreyPickNeedsThePreviewAndEndsWithAClick)
{
    CCamOpt& o = open();
    o.SendMessage(WM_COMMAND, CCamOpt::ID_GREY_BALANCE);
    EXPECT_FALSE(timerSet(CCamOpt::kPickTimer));
    o.SendMessage(WM_COMMAND, CCamOpt::ID_SHOW_PREVIEW);
    ASSERT_TRUE(o.Preview().IsWindowVisible());
    o.SendMessage(WM_COMMAND, CCamOpt::ID_GREY_BALANCE);
    EXPECT_TRUE(timerSet(CCamOpt::kPickTimer));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(25828)));
    o.SendMessage(WM_LBUTTONDOWN);
    EXPECT_FALSE(timerSet(CCamOpt::kPickTimer));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(CamOptShading, GreyPicksSendASquareInsideTheFrame)
{
    open();
    const struct
    {
        POINT at;
        const char* region;
    } cases[] = {
        {{5, 5}, "0 0 0.25 0.333333"},
        {{80, 60}, "0.375 0.333333 0.25 0.333333"},
        {{158, 118}, "0.75 0.666667 0.25 0.333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        opt->Preview().m_ptImage = c.at;
        opt->ApplyGreyPick();
        const std::string all = named();
        EXPECT_NE(all.find(std::string("ParameterIdImageProcessingWhiteBalanceRoi = ") + c.region
                           + "\nParameterIdImageProcessingWhiteBalanceMode = 3\n"
                             "ParameterIdImageProcessingWhiteBalanceUpdateMode = 1\n"),
                  std::string::npos);
    }
}

} // namespace
