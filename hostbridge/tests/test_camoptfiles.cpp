// Option files, per-camera copies and camera selection of the options window over the fake SDK.
#include "camoptfixture.h"

#include "Vexcam.h"

namespace {

class CamOptFiles : public CamOptFixture
{
protected:
    // Opens the window with the listed identifiers (the first one is never listed) and opens
    // `guid` as the active camera named `name`.
    CCamOpt& openCamera(std::vector<const char*> ids, const char* guid, const char* name)
    {
        // The identifiers and the name must be in place before open(), which reads the camera
        // list. SelectCam() opens the camera, and SetActiveGuid() then records it in the
        // ActiveGUID row.
        cameraIds(ids);
        cameraName(name);
        open();
        EXPECT_TRUE(opt->SelectCam(guid));
        opt->SetActiveGuid(guid);
        return *opt;
    }
    CParamItem* cameraRow() { return row("Device", "Camera"); }
};

TEST_F(CamOptFiles, IdentifiersGiveCameraNamesAndSlots)
{
    cameraIds({"hidden::first::1", "SynthCam::CamX::001", "Synthetic Camera::Synthetic Camera::2"});
    open();
    EXPECT_EQ(opt->CameraCount(), 2u);
    EXPECT_EQ(entries("Device", "Camera"),
              (std::vector<std::string>{"SynthCam::CamX::001", "Synthetic Camera::Synthetic Camera::2"}));
    const struct
    {
        const char* guid;
        const char* name;
    } cases[] = {
        {"SynthCam::CamX::001", "CamX"}, {"a:b:c:d", "c"}, {"no-fields", "SynthCam::CamX::001"}, {"a::", ""}};
    // The name is the third field when the identifier is split at single colons:
    // SynthCam::CamX::001 gives SynthCam, an empty field, then CamX, and a:b:c:d gives c. An
    // identifier without colons yields the first listed one in full.
    for (const auto& c : cases)
        EXPECT_EQ(opt->CameraNameOfGuid(c.guid), c.name) << c.guid;
    EXPECT_EQ(opt->IndexOfGuid(""), 0);
    EXPECT_EQ(opt->IndexOfGuid("Synthetic Camera::Synthetic Camera::2"), 1);
    // Slots count from the second identifier, so the first one isn't found and gives -1.
    EXPECT_EQ(opt->IndexOfGuid("hidden::first::1"), -1);

    opt->SetActiveGuid("Synthetic Camera::Synthetic Camera::2");
    // The row stores spaces as underscores. Reading turns underscores back into spaces and drops
    // backslashes, so a\b_c comes back as ab c.
    EXPECT_EQ(value("Device", "ActiveGUID"), "Synthetic_Camera::Synthetic_Camera::2");
    EXPECT_EQ(opt->GetActiveGuid(), "Synthetic Camera::Synthetic Camera::2");
    opt->Tree().SetValueText("Device", "ActiveGUID", "a\\b_c", false);
    EXPECT_EQ(opt->GetActiveGuid(), "ab c");

    // The active camera's slot is selected when the list is refreshed.
    opt->SetActiveGuid("Synthetic Camera::Synthetic Camera::2");
    opt->FindCameras();
    EXPECT_EQ(cameraRow()->Value(), 1);
}

TEST_F(CamOptFiles, AnEmptyOrUnknownListReadsNoCamerasConnected)
{
    // Neither the lone first entry nor one starting with UNKNOW counts as a camera, so both lists
    // leave just the placeholder row.
    for (std::vector<const char*> ids : {std::vector<const char*>{"first"}, {"first", "UNKNOW::x::1"}}) {
        SCOPED_TRACE(ids.size());
        cameraIds(ids);
        open();
        EXPECT_EQ(entries("Device", "Camera"), std::vector<std::string>{"No cameras connected"});
        wrap.DeleteWrapper();
    }
}

TEST_F(CamOptFiles, SaveWritesTheOptionFileAndThePerCameraCopyUnlessForTriggerCameras)
{
    const struct
    {
        const char* options;
        bool copied;
    } cases[] = {{DEFAULT_OPTIONS, true}, {TRIGGER_OPTIONS, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        copy(c.options, settings);
        openCamera({"first", "SynthCam::CamX::001"}, "SynthCam::CamX::001", "CamX");
        opt->SetModified(true);
        opt->OnFileSave();
        EXPECT_NE(contents(settings).find("SynthCam::CamX::001"), std::string::npos);
        EXPECT_EQ(exists(folder + "/CamX.bak"), c.copied);
        if (c.copied) {
            EXPECT_EQ(contents(folder + "/CamX.bak"), contents(settings));
        }
        EXPECT_FALSE(opt->Modified());
        wrap.DeleteWrapper();
        // Both cases share one folder, so the copy is removed. Left behind, it would be found by
        // the trigger case, which expects none.
        std::remove((folder + "/CamX.bak").c_str());
    }
}

TEST_F(CamOptFiles, CameraNamesBecomeSafeFileNames)
{
    const struct
    {
        const char* name;
        const char* file;
    } cases[] = {
        {"CamX", "CamX.bak"},
        {"Synthetic Camera", "Synthetic Camera.bak"},
        {"../up", "__up.bak"},
        {"a:b\x01..", "a_b__.bak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The file name comes from the name the camera reports, not from the identifier, whose
        // third field would be just a in the last case. A pair of dots turns into one underscore,
        // as do a slash, a colon and a control character, so ../up becomes __up.
        const std::string guid = std::string("x::") + c.name + "::1";
        openCamera({"first", guid.c_str()}, guid.c_str(), c.name);
        opt->OnFileSave();
        EXPECT_TRUE(exists(folder + "/" + c.file));
        wrap.DeleteWrapper();
    }
    // The name taken unchanged would have led to the parent folder.
    EXPECT_FALSE(exists(folder + "/../up.bak"));
}

TEST_F(CamOptFiles, LoadShowsTheNewPathAndABadFileKeepsThePreviousOne)
{
    open();
    EXPECT_FALSE(opt->Load(""));
    const std::string second = folder + "/Second.ini";
    copy(DEFAULT_OPTIONS, second);
    ASSERT_TRUE(opt->Load(second));
    EXPECT_EQ(opt->SettingsPath(), second);
    const std::string pane = static_cast<LPCSTR>(opt->StatusBar()->GetPaneText(1));
    EXPECT_EQ(pane.substr(pane.size() - 10), "Second.ini");
    // Outside verbose mode the defaults commands are greyed.
    for (UINT id : {CCamOpt::ID_SET_DEFAULTS, CCamOpt::ID_GET_DEFAULTS})
        EXPECT_NE(GetMenuState(opt->Menu(), id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    EXPECT_NE(log().find("CCamOpt::OnInitDialog Used  SDK Version : Vexcam v1.2.11, Build 1075, 32 bit\n"),
              std::string::npos);

    const std::string broken = folder + "/Broken.ini";
    // The quote and the tag stay open, so reading fails, and the earlier path and rows must
    // survive that. The temporary stream closes at the end of the statement, so the text is
    // written out before Load() reads the file.
    std::ofstream(broken) << "<Device Type=expand Value=\"100 Name=Device";
    EXPECT_FALSE(opt->Load(broken));
    EXPECT_NE(log().find("CCamOpt::Load failed m_xmltree.ReadFile: " + broken + "\n"), std::string::npos);
    EXPECT_EQ(opt->SettingsPath(), second);
    EXPECT_NE(row("Device", "Camera"), nullptr);

    // A file without the camera row loads, and says so.
    std::ofstream(broken) << "<Device Type=expand Value=100 Name=Device InfoText=\"x\" Format=none>\n</Device>\n";
    EXPECT_TRUE(opt->Load(broken));
    EXPECT_NE(log().find("CCamOpt::FindCameras Error XML-Field Camera not found\n"), std::string::npos);
}

TEST_F(CamOptFiles, SaveAsAndLoadGoThroughTheirFileDialogs)
{
    open();
    wrap.m_verbose = true;
    const std::string other = folder + "/Other.ini";
    // Answers are queued before the handler runs, because the handler asks its file dialog and
    // returns when that is done.
    win32QueueDialogAnswer(other);
    opt->OnFileSaveas();
    EXPECT_EQ(opt->SettingsPath(), other);
    EXPECT_NE(contents(other).find("Name=NoiseFilter"), std::string::npos);
    win32QueueDialogAnswer(settings);
    opt->OnFileLoad();
    EXPECT_EQ(opt->SettingsPath(), settings);
    // Loaded in verbose mode: the defaults commands are offered.
    for (UINT id : {CCamOpt::ID_SET_DEFAULTS, CCamOpt::ID_GET_DEFAULTS})
        EXPECT_EQ(GetMenuState(opt->Menu(), id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    win32QueueDialogAnswer("");
    opt->OnFileLoad();
    // The last load fails, and the path in the message is still the earlier one.
    EXPECT_NE(log().find("CCamOpt::OnFileLoad failed m_xmltree.ReadFile: " + settings + "\n"), std::string::npos);
    const auto dialogs = win32DialogCalls();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].kind, "save");
    EXPECT_EQ(dialogs[0].title, "Save CameraSetup");
    EXPECT_EQ(dialogs[1].kind, "open");
    EXPECT_EQ(dialogs[1].title, "Load CameraSetup");
}

TEST_F(CamOptFiles, SelectingCamerasReopensLoadsPerCameraFilesOrSchedulesTheSetup)
{
    openCamera({"first", "SynthCam::CamX::001", "SynthCam::CamY::002"}, "SynthCam::CamX::001", "CamX");
    CParamItem* camera = cameraRow();
    ASSERT_NE(camera, nullptr);

    // The open camera chosen again: nothing.
    clearCalls();
    camera->SetValue(0);
    camera->SetSelected(true);
    // The slot alone doesn't decide: slot 0 with the row selected does nothing, while the same
    // slot with the row unselected closes and reopens the camera.
    EXPECT_TRUE(opt->SelCam(camera));
    EXPECT_EQ(calls().find("Vexcam_OpenCamera"), std::string::npos);

    // An unselected change reopens it; no per-camera file anywhere: the setup follows.
    camera->SetSelected(false);
    EXPECT_TRUE(opt->SelCam(camera));
    EXPECT_NE(calls().find("Vexcam_CloseCamera\n"), std::string::npos);
    EXPECT_NE(calls().find("Vexcam_OpenCamera SynthCam::CamX::001"), std::string::npos);
    UINT period = 0;
    EXPECT_TRUE(win32TimerInfo(opt->GetSafeHwnd(), CCamOpt::kSetupTimer, &period, nullptr));
    EXPECT_EQ(period, 1000u);

    // Another camera with its own file: that file first, through timer 132.
    std::ofstream(folder + "/CamY.bak") << "<Device Type=expand Value=100 Name=Device InfoText=\"y\" Format=none>\n"
                                           "\t<Combo Type=combo Value=1 Name=Camera InfoText=\"c\" Format=none Index=\"No cameras connected\"/>\n"
                                           "\t<Edit Type=text Value=\"\" Name=ActiveGUID InfoText=\"g\" Format=\"text\"/>\n"
                                           "\t<Edit Type=text Value=\"\" Name=Marker InfoText=\"m\" Format=\"text\"/>\n"
                                           "</Device>\n";
    clearCalls();
    camera->SetValue(1);
    camera->SetSelected(true);
    // False here means the switch is put off: no camera is opened yet, the row loses its
    // selection, and the pending file timer carries on from there.
    EXPECT_FALSE(opt->SelCam(camera));
    EXPECT_FALSE(camera->Selected());
    EXPECT_EQ(calls().find("Vexcam_OpenCamera"), std::string::npos);
    EXPECT_TRUE(timerSet(CCamOpt::kPendingFileTimer));
    step(132);
    // Marker exists in CamY.bak and not in the settings, so the row proves that this file was
    // read. The tree still carries the settings path as its file name, so the per-camera file
    // lends its contents and not its name.
    EXPECT_TRUE(eventually([&] { return row("Device", "Marker") != nullptr; }));
    EXPECT_EQ(opt->Tree().FileName(), settings.c_str());
}

TEST_F(CamOptFiles, DeviceEventsRefreshTheListInTheWindowsThread)
{
    openCamera({"first", "SynthCam::CamX::001", "SynthCam::CamY::002"}, "SynthCam::CamX::001", "CamX");
    // This timer serves as the sign that the camera was reopened, so it is cleared first. One left
    // running from the opening above would make the checks below meaningless.
    opt->KillTimer(CCamOpt::kApplyAllTimer);
    // Another camera while two are listed: only the list.
    cameraIds({"first", "SynthCam::CamX::001", "SynthCam::CamY::002", "SynthCam::CamZ::003"});
    // The event carries one identifier, but the window reads the whole list again, so the new list
    // is set before the event is raised. The window's thread handles it later, hence the polling.
    fn<void(const char*, int32_t)>("FakeSdk_DeviceEvent")("SynthCam::CamZ::003", 1);
    EXPECT_TRUE(eventually([&] { return opt->CameraCount() == 3; }));
    EXPECT_FALSE(timerSet(CCamOpt::kApplyAllTimer));
    // The active camera coming back reopens it.
    fn<void(const char*, int32_t)>("FakeSdk_DeviceEvent")("SynthCam::CamX::001", 1);
    EXPECT_TRUE(eventually([&] { return timerSet(CCamOpt::kApplyAllTimer); }));
    // None left: the tree is disabled.
    opt->KillTimer(CCamOpt::kApplyAllTimer);
    cameraIds({"first"});
    fn<void(const char*, int32_t)>("FakeSdk_DeviceEvent")("SynthCam::CamX::001", 0);
    EXPECT_TRUE(eventually([&] { return !opt->Tree().IsWindowEnabled(); }));
    EXPECT_EQ(entries("Device", "Camera"), std::vector<std::string>{"No cameras connected"});
}

} // namespace
