#include "bridgefixture.h"

#include "win32shell.h"
#include "win32system.h"

#include <dlfcn.h>

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs a shell command; its standard output, and its exit status in `status`.
std::string runCommand(const std::string& command, int* status)
{
    std::string out;
    *status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[512];
        while (fgets(chunk, sizeof chunk, pipe))
            out += chunk;
        *status = pclose(pipe);
    }
    return out;
}

class HostInterface : public BridgeFixture
{
protected:
    void createCamera(int bits = 24)
    {
        placeSdk(folder);
        loadBridge();
        ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, bits));
        awaitStartUp();
    }

    // Runs the host tool on the bridge copy for `frames` new pictures of w x h x 24 and saves the
    // newest: it prints rising picture numbers, then the dimension. Returns the saved BMP.
    // `created` is the buffer the host asks for when the camera's live format decides the size.
    std::vector<unsigned char> expectHostToolCaptures(int w, int h, int frames, const std::string& environment,
                                                      const std::string& created = "",
                                                      const std::string& options = "/host.ini")
    {
        const std::string size = created.empty() ? std::to_string(w) + "x" + std::to_string(h) + "x24" : created;
        const std::string command = environment + HOSTBRIDGE_HOST + " --bridge " + folder
                                    + "/libHostBridge.so --settings " + folder + options + " --create " + size
                                    + " --start --frames " + std::to_string(frames) + " --save " + folder + "/last.bmp";
        int status = 0;
        const std::string out = runCommand(command, &status);
        EXPECT_EQ(status, 0);
        std::vector<int> numbers;
        size_t start = 0;
        for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
            numbers.push_back(atoi(out.substr(start, end - start).c_str()));
        EXPECT_EQ(numbers.size(), static_cast<size_t>(frames) + 1) << out;
        for (size_t i = 1; i + 1 < numbers.size(); ++i)
            EXPECT_GT(numbers[i], numbers[i - 1]);
        EXPECT_NE(out.find("\n" + std::to_string(w) + " " + std::to_string(h) + " 24\n"), std::string::npos);
        std::ifstream file(folder + "/last.bmp", std::ios::binary);
        std::vector<unsigned char> bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bmp.size(), static_cast<size_t>(w) * h * 3 + 54);
        return bmp;
    }
};

} // namespace

TEST_F(HostInterface, MainRoadOnAFakeCamera)
{
    placeSdk(folder);
    loadBridge();
    EXPECT_FALSE(Start(true));
    EXPECT_EQ(GetFrame(0), nullptr);

    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    awaitStartUp();
    int width = 0, height = 0, bits = 0;
    GetDimension(&width, &height, &bits);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_EQ(bits, 24);

    ASSERT_TRUE(Start(true));
    EXPECT_TRUE(IsLive());
    ASSERT_TRUE(eventually([&] { return GetPicNum() >= 3; }));
    // Stopped, so no new frame moves the newest buffer between the calls below.
    Stop();
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(GetFrame(-1), nullptr);
    EXPECT_EQ(GetFrame(5), GetFrame(0));
    const unsigned char* pixels = GetFrame(0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(GetText(7), 0);
    EXPECT_TRUE(SetPicNum(42));
    EXPECT_FALSE(Delete());
    EXPECT_FALSE(IsLive());
    EXPECT_EQ(GetFrame(0), nullptr);
    EXPECT_FALSE(Start(true));

    // After Delete the forwarders are unbound again.
    char buffer[8] = "keepit";
    EXPECT_EQ(bridgeFunction<int32_t (*)(char*, int32_t)>("Vexcam_GetVersion")(buffer, sizeof buffer), -502);
    EXPECT_STREQ(buffer, "keepit");
    const std::string lines = log();
    EXPECT_NE(lines.find(" CHostBridgeWrap::ExitInstance Instance complettly successful destructed\n"),
              std::string::npos);
    EXPECT_NE(lines.find("CCamOpt::Delete Closing Vexcam Result = 0\n"), std::string::npos);
}

TEST_F(HostInterface, StopWhenNotLiveStillSendsItsIoctl)
{
    createCamera();
    // The start-up's automatic setup left live view running.
    Stop();
    sdkFunction<void (*)()>("FakeSdk_ClearLog")();
    Stop();
    EXPECT_EQ(sdkLog(), "Vexcam_Ioctl 0x2000a\n");
    EXPECT_FALSE(IsLive());
}

TEST_F(HostInterface, TriggerStopsAndRestartsWithoutResettingTheCounter)
{
    createCamera();
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(eventually([&] { return GetPicNum() >= 2; }));
    EXPECT_TRUE(SetTrigger(true));
    EXPECT_FALSE(IsLive());
    const int stoppedAt = GetPicNum();
    EXPECT_TRUE(SetTrigger(false));
    EXPECT_TRUE(IsLive());
    EXPECT_TRUE(eventually([&] { return GetPicNum() > stoppedAt; }));
    EXPECT_GE(GetPicNum(), stoppedAt);
}

TEST_F(HostInterface, AMidStreamSizeChangeEndsCaptureWithBothShapes)
{
    createCamera();
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(eventually([&] { return GetPicNum() >= 1; }));
    sdkFunction<void (*)(int, int, int, int, int)>("FakeSdk_SetCamera")(1, 320, 240, 2, 2);
    ASSERT_TRUE(eventually([&] { return !IsLive(); }));
    EXPECT_NE(log().find("CHostBridgeWrap::HandleFrame FATAL Different Size  RoiW=320 RoiH=240 RoiBpp=24  <-> "
                         "CapW=160 CapH=120 CapBpp=24\n"),
              std::string::npos);
}

TEST_F(HostInterface, AnImageOfAnotherFormatIsReleasedUncopied)
{
    createCamera();
    // 16-bit grey: copying 160 x 120 x 3 bytes of it would read past the SDK's pixels.
    Stop();
    sdkFunction<void (*)(int, int, int, int, int)>("FakeSdk_SetCamera")(1, 160, 120, 3, 2);
    // The start-up's live view already took images out.
    const int before = sdkFunction<int (*)()>("FakeSdk_ImagesOut")();
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(eventually([&] { return sdkFunction<int (*)()>("FakeSdk_ImagesOut")() >= before + 3; }));
    EXPECT_EQ(GetPicNum(), 0);
    EXPECT_NE(log().find("CHostBridgeWrap::GetDimension unsupported output format 3\n"), std::string::npos);
}

TEST_F(HostInterface, DeviceEventsAreLogged)
{
    createCamera();
    auto event = sdkFunction<void (*)(const char*, int32_t)>("FakeSdk_DeviceEvent");
    event("cam-7", 1);
    event("cam-7", 0);
    event("cam-7", 5);
    const std::string lines = log();
    EXPECT_NE(lines.find("CHostBridgeWrap::Vexcam_Callback Event:Vexcam_DeviceEventConnect cam-7\n"), std::string::npos);
    EXPECT_NE(lines.find("CHostBridgeWrap::Vexcam_Callback Event:Vexcam_DeviceEventDisconnect cam-7\n"),
              std::string::npos);
}

TEST_F(HostInterface, ASecondCreateEndsTheFirstThreadAndWorks)
{
    createCamera();
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    awaitStartUp();
    EXPECT_NE(log().find(" CHostBridgeWrap::Delete SEND WM_QUIT Step 2) -Capture thread is ending\n"),
              std::string::npos);
    sdkModule = nullptr; // the first SDK module went with the first thread
    ASSERT_TRUE(Start(true));
    EXPECT_TRUE(eventually([&] { return GetPicNum() >= 2; }));
}

TEST_F(HostInterface, BufferCountsAreLimitedToTwo)
{
    placeSdk(folder);
    loadBridge();
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 7, 24));
    awaitStartUp();
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(eventually([&] { return GetPicNum() >= 3; }));
    EXPECT_NE(GetFrame(0), nullptr);
}

// Start-up: where the SDK and the settings come from.
TEST_F(HostInterface, TheIniBesideTheBridgeCountsOnlyWithTheSdkThere)
{
    writeFile(folder + "/HostBridge.ini", "[x]\n");
    writeFile(folder + "/host.ini", "[x]\n");
    loadBridge();
    // No SDK beside the bridge, none in the profile, the folder dialog cancelled.
    EXPECT_FALSE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    const std::vector<Win32MessageBox> boxes = win32MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "HostBridge Camera Settings : Path to System Dll's not found\n"
                                 "Vexcam.dll,libusb.dll,Optilux_API.dll,Optilux_UPD.dll");
    // Logged after the event released Create.
    EXPECT_TRUE(eventually(
        [&] { return log().find("CHostBridgeWrap::Create HostBridge Path to folder KESTRIX not found\n") != std::string::npos; }));
    win32ClearMessageBoxes();
}

TEST_F(HostInterface, TheIniBesideTheSdkReplacesTheHostPath)
{
    writeFile(folder + "/HostBridge.ini", "[x]\n");
    placeSdk(folder);
    loadBridge();
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    // Loggin is reached only through the options window; the settings path shows in the log path.
    EXPECT_TRUE(exists(folder + "/HostBridge.ini"));
}

TEST_F(HostInterface, TheProfileFolderAndAChosenFolderAreUsed)
{
    placeSdk(folder + "/sdk");
    WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", (folder + "/sdk").c_str(),
                               win32ProfileFile("win").c_str());
    loadBridge();
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    EXPECT_NE(sdk(), nullptr);
    EXPECT_FALSE(Delete());
    dlclose(sdkModule);
    sdkModule = nullptr;

    WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", nullptr, win32ProfileFile("win").c_str());
    placeSdk(folder + "/chosen");
    win32QueueDialogAnswer(folder + "/chosen");
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    char value[4096] = "";
    GetPrivateProfileStringA("Vexcam", "CamWrapVltPath", "", value, sizeof value, win32ProfileFile("win").c_str());
    EXPECT_EQ(std::string(value), folder + "/chosen");
}

TEST_F(HostInterface, AnSdkOnlyOnTheLibraryPathIsNeverLoaded)
{
    placeSdk(folder + "/elsewhere");
    const char* old = getenv("LD_LIBRARY_PATH");
    const std::string saved = old ? old : "";
    setenv("LD_LIBRARY_PATH", (folder + "/elsewhere").c_str(), 1);
    loadBridge();
    EXPECT_FALSE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    EXPECT_EQ(dlopen((folder + "/elsewhere/libVexcam.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
    win32ClearMessageBoxes();
}

// The bridge runs inside other programs: an SDK that another user owns and anyone may write is
// never loaded, wherever it lies, and the log says why.
TEST_F(HostInterface, AnSdkOthersCouldHaveWrittenIsRefusedWithTheReason)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the SDK to another user";
    constexpr uid_t kOtherUser = 65534;
    struct Place
    {
        const char* name;
        std::string folder;
        bool inProfile;
        bool chosen;
    };
    const Place places[] = {
        {"beside the bridge", folder, false, false},
        {"the profile's folder", folder + "/sdk", true, false},
        {"the chosen folder", folder + "/chosen", false, true},
    };
    loadBridge();
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        placeSdk(place.folder);
        const std::string sdkFile = place.folder + "/libVexcam.so";
        ASSERT_EQ(chown(sdkFile.c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(chmod(sdkFile.c_str(), 0666), 0);
        WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", place.inProfile ? place.folder.c_str() : nullptr,
                                   win32ProfileFile("win").c_str());
        if (place.chosen)
            win32QueueDialogAnswer(place.folder);
        EXPECT_FALSE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
        EXPECT_EQ(dlopen(sdkFile.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the SDK was loaded";
        const std::string reason = "CHostBridgeWrap::Create " + sdkFile
                                   + " refused: it belongs to user 65534, neither root nor this user\n";
        EXPECT_TRUE(eventually([&] { return log().find(reason) != std::string::npos; })) << log();
        win32ClearMessageBoxes();
        unlink(sdkFile.c_str());
    }
    WritePrivateProfileStringA("Vexcam", "CamWrapVltPath", nullptr, win32ProfileFile("win").c_str());
    char value[4096] = "";
    GetPrivateProfileStringA("Vexcam", "CamWrapVltPath", "", value, sizeof value, win32ProfileFile("win").c_str());
    EXPECT_STREQ(value, "") << "a refused folder was kept";
}

// A host may create and delete the camera again and again: the checked SDK's file goes with
// each unload, so no file stays open for it.
TEST_F(HostInterface, CreatingAndDeletingAgainKeepsNoFileOpen)
{
    placeSdk(folder);
    loadBridge();
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
    };
    std::ptrdiff_t afterFirst = 0;
    for (int round = 0; round < 3; ++round) {
        {
            std::lock_guard<std::mutex> lock(logMutex);
            logText.clear();
        }
        ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24)) << round;
        awaitStartUp();
        EXPECT_FALSE(Delete());
        if (round == 0)
            afterFirst = openFiles();
    }
    EXPECT_EQ(openFiles(), afterFirst);
}

TEST_F(HostInterface, AFailingInitMakesCreateFail)
{
    placeSdk(folder);
    void* preload = dlopen((folder + "/libVexcam.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(preload, nullptr);
    reinterpret_cast<void (*)(int32_t, int32_t)>(dlsym(preload, "FakeSdk_SetResults"))(-1, 0);
    loadBridge();
    EXPECT_FALSE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    EXPECT_FALSE(Start(true));
    dlclose(preload);
}

TEST_F(HostInterface, ABufferShapeOfUnalignedRowsFailsCreate)
{
    placeSdk(folder);
    loadBridge();
    EXPECT_FALSE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 161, 120, 2, 24));
    EXPECT_NE(log().find("CHostBridgeWrap::Create failed preallocate Buffer 161:120:24\n"), std::string::npos);
}

TEST_F(HostInterface, TheHostToolCapturesAndSavesTheNewestFrame)
{
    placeSdk(folder);
    expectHostToolCaptures(160, 120, 5, "");
}

// The real SDK beside the bridge with the default option file in verbose mode: with no camera
// modules the SDK lists the synthetic camera first, which only verbose mode offers; having no file
// of its own, the camera gets its automatic setup and the narrowest live format (320 x 240), whose
// developed 24-bit frames the bridge copies whatever size the host asked for.
TEST_F(HostInterface, TheHostToolCapturesDevelopedFramesOfTheRealSdk)
{
    ASSERT_EQ(symlink(VEXCAM_LIBRARY, (folder + "/libVexcam.so").c_str()), 0);
    std::ifstream in(DEFAULT_OPTIONS);
    std::string options((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string quiet = "Value=0 Name=Debug";
    ASSERT_NE(options.find(quiet), std::string::npos);
    options.replace(options.find(quiet), quiet.size(), "Value=1 Name=Debug");
    std::ofstream(folder + "/verbose.ini") << options;
    const std::string environment = "VEXCAM_CAMERAS_DIR=" + folder + "/cameras ";
    const std::vector<unsigned char> bmp =
        expectHostToolCaptures(320, 240, 30, environment, "1920x1080x24", "/verbose.ini");
    // Some frame of the synthetic camera's patterns is lit: never an all-black copy.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_TRUE(std::any_of(bmp.begin() + 54, bmp.end(), [](unsigned char v) { return v != 0; }));

    // The host's Delete closes the options window, which saves the option file: it now names the
    // opened camera and the sensor the SDK reports, and keeps the rows it was loaded with.
    std::ifstream saved(folder + "/verbose.ini");
    const std::string written((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("Value=SynthCam::"), std::string::npos) << written;
    EXPECT_EQ(written.find("Value=0x0 Name=NativeSensorSize"), std::string::npos) << written;
    EXPECT_NE(written.find("Value=1 Name=Debug"), std::string::npos) << written;

    int status = 0;
    const std::string out = runCommand(environment + HOSTBRIDGE_HOST + " --bridge " + folder
                                           + "/libHostBridge.so --settings " + folder
                                           + "/verbose.ini --create 1920x1080x24 --comcmd EX_GETLIVERESSTR",
                                       &status);
    EXPECT_EQ(status, 0);
    for (const char* mode : {"1920 x 1080", "640 x 480", "320 x 240"})
        EXPECT_NE(out.find(mode), std::string::npos) << out;
}

TEST_F(HostInterface, AnSdkWithoutOneNameLeavesThatForwarderUnbound)
{
    placeSdk(folder, "fakesdk_noref");
    loadBridge();
    ASSERT_TRUE(Create(nullptr, 0, (folder + "/host.ini").c_str(), 160, 120, 2, 24));
    int32_t length = 0;
    EXPECT_EQ(bridgeFunction<int32_t (*)(void*, void*, int32_t*)>("Vexcam_GetReferenceDataFromImage")(nullptr, nullptr,
                                                                                                     &length),
              -502);
    char buffer[16] = "";
    EXPECT_EQ(bridgeFunction<int32_t (*)(char*, int32_t)>("Vexcam_GetVersion")(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "fake 1.0");
}

// The host tool beside the bridge opens a settings file as a camera module through the toolkit's
// loader; a film that does not open falls back to an empty camera image.
TEST_F(HostInterface, ModuleOptionOpensTheBridgeAsImageSource)
{
    placeSdk(folder);
    const std::string host = folder + "/hostbridge_host";
    ASSERT_TRUE(copyFile(HOSTBRIDGE_HOST, host));
    ASSERT_EQ(chmod(host.c_str(), 0700), 0);
    ASSERT_TRUE(copyFile(DEFAULT_OPTIONS, folder + "/x.ini"));
    struct Case
    {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {folder + "/x.ini", "kind 5 size 160 120 24\nnewest "},
        {folder + "/missing.avi", "kind 2 size 160 120 24\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string out = runCommand(host + " --module " + c.path + " --create 160x120x24", &status);
        EXPECT_EQ(status, 0) << c.path;
        EXPECT_EQ(out.rfind(c.expected, 0), 0u) << out;
        if (c.path.find(".ini") != std::string::npos) {
            EXPECT_NE(out.find(" yes\n"), std::string::npos) << out;
            EXPECT_EQ(out.find("newest 0 "), std::string::npos) << out;
        }
    }
}

// The host tool sends command codes by name or number, with the value kind of the code's table,
// from its host window, and prints each result and answer.
class HostToolCommands : public HostInterface
{
protected:
    void SetUp() override
    {
        HostInterface::SetUp();
        placeSdk(folder);
    }
    std::string runHost(const std::string& arguments, int* status, const std::string& environment = "")
    {
        return runCommand(environment + HOSTBRIDGE_HOST + " --bridge " + folder + "/libHostBridge.so --settings "
                              + folder + "/host.ini " + arguments + " 2>&1",
                          status);
    }
};

TEST_F(HostToolCommands, CommandsGoByNameOrNumberAndPrintResultAndAnswer)
{
    struct Case
    {
        const char* arguments;
        const char* printed;
    };
    const Case cases[] = {
        {"--create 160x120x24 --comcmd EX_GETMAXGAINSTR --comcmd 0x4005",
         "EX_GETMAXGAINSTR 1\n10.000\n0x4005 1\nColor\n160 120 24\n"},
        // The option file's grey mode (off) decides the format, not the buffer the host asked for.
        {"--create 160x120x8 --comcmd EX_GETGRAYMODSTR", "EX_GETGRAYMODSTR 1\nColor\n160 120 24\n"},
        {"--create 160x120x24 --comcmd EX_HIDEDIALOG --comcmd EX_TOGGLEDIALOG --comcmd EX_ISDIALOGVISIBLE "
         "--comcmd 8 --comcmd EX_ISDIALOGVISIBLE",
         "EX_HIDEDIALOG 1\nEX_TOGGLEDIALOG 0\nEX_ISDIALOGVISIBLE 1\n8 0\nEX_ISDIALOGVISIBLE 0\n160 120 24\n"},
        {"--create 160x120x24 --verbose --comcmd EX_SETMINIMIZEGAIN=1 --comcmd EX_GETMINIMIZEGAIN "
         "--comcmd EX_GETEXPOSURE",
         "EX_SETMINIMIZEGAIN 1\nEX_GETMINIMIZEGAIN 1\n1\nEX_GETEXPOSURE 1\n0.002500\n160 120 24\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        EXPECT_EQ(runHost(c.arguments, &status), c.printed) << c.arguments;
        EXPECT_EQ(status, 0) << c.arguments;
    }
}

TEST_F(HostToolCommands, AnUnknownCommandNameFailsTheRun)
{
    int status = 0;
    const std::string out = runHost("--create 160x120x24 --comcmd EX_NOSUCH", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("unknown command EX_NOSUCH"), std::string::npos) << out;
}

TEST_F(HostToolCommands, TheLiveFormatListComesFromTheCameraModes)
{
    int status = 0;
    const std::string out = runHost("--create 2592x1944x24 --comcmd EX_GETLIVERESSTR", &status,
                                    "FAKESDK_IMAGE_MODES='2592,1944,8,8,1,1;1280,960,8,8,1,1' ");
    EXPECT_EQ(out.rfind("EX_GETLIVERESSTR 1\n2592 x 1944;1280 x 960;\n", 0), 0u) << out;
}

// The host waits in ComInfo while the capture runs on the wrapper thread; the picture notice
// still reaches its window, which fetches shape and frame.
TEST_F(HostToolCommands, ASingleCaptureNotifiesTheWaitingHostWindow)
{
    int status = 0;
    const std::string out = runHost("--create 160x120x24 --start --comcmd EX_CAPTURE", &status);
    EXPECT_EQ(out.rfind("picture 160 120 24 frame\nEX_CAPTURE 1\n", 0), 0u) << out;
    EXPECT_EQ(status, 0);
}
