#include "Vexcam.h"

#include "api/parameternames.h"
#include "api/vexcamframe.h"
#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"

#include "common/base/tests/logline.h"
#include "common/base/tests/tempdir.h"
#include "forkedchild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

// Every test leaves the SDK shut down and both log channels off.
class VexcamApi : public testing::Test
{
protected:
    void TearDown() override
    {
        Vexcam_Exit();
        getLogger()->closeAll();
    }
};

bool endsWith(const std::string& line, const std::string& tail)
{
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

// Calls every export that needs a camera with valid pointers; returns the results.
std::vector<int32_t> callCameraExports()
{
    char guids[2][128] = {};
    int32_t count = 2;
    Vexcam_CameraHandle camera = nullptr;
    Vexcam_ImageHandle image = nullptr;
    void* data = nullptr;
    int32_t value = 0;
    double number = 0;
    char text[16];
    int32_t length = 0;
    int32_t event = 0;
    void* handle = reinterpret_cast<void*>(0x1000);
    return {
        Vexcam_FindCameras(guids, &count, nullptr),
        Vexcam_OpenCamera("SynthCam::SynthCam::00000000", &camera),
        Vexcam_CloseCamera(handle),
        Vexcam_StartAcquisition(handle, 0),
        Vexcam_AbortAcquisition(handle),
        Vexcam_HasParameter(handle, ParameterIdImageCaptureExposureTimeUsec),
        Vexcam_GetParameterSpec(handle, ParameterIdImageCaptureExposureTimeUsec, &value, &value, &value, &value,
                                nullptr, &value),
        Vexcam_GetIntParameter(handle, ParameterIdImageCaptureExposureTimeUsec, &value, 1, 0),
        Vexcam_GetDoubleParameter(handle, ParameterIdImageCaptureGain, &number, 1, 0),
        Vexcam_GetStringParameter(handle, ParameterIdImageModeName, text, sizeof text),
        Vexcam_SetIntParameter(handle, ParameterIdImageCaptureExposureTimeUsec, 1000),
        Vexcam_SetDoubleParameter(handle, ParameterIdImageCaptureGain, 1.0),
        Vexcam_SetIntParameterArray(handle, ParameterIdImageCaptureRoi, &value, 1),
        Vexcam_SetDoubleParameterArray(handle, ParameterIdImageCaptureGain, &number, 1),
        Vexcam_SetStringParameter(handle, ParameterIdGlobalSettingsApiLoggerFileName, "x.log"),
        Vexcam_SetStringParameter(nullptr, ParameterIdCustomerSettingsUserValue1, "value"),
        Vexcam_WaitForCameraEvent(handle, &event, 10, nullptr, nullptr),
        Vexcam_GetImage(handle, &image, &data, 10),
        Vexcam_ReleaseImage(handle),
        Vexcam_GetReferenceData(handle, 1, text, &length),
        Vexcam_SetReferenceData(handle, 1, 0, text, 0),
        Vexcam_GetReferenceDataFromImage(handle, text, &length),
        Vexcam_Ioctl(handle, 0x100, nullptr, 0, nullptr, nullptr),
        Vexcam_Ioctl(nullptr, 0x3C91D0E6, nullptr, 0, nullptr, nullptr),
        Vexcam_Easy_StartAcquisition(0),
        Vexcam_Easy_AbortAcquisition(),
        Vexcam_Easy_GetImage(&image, &data),
        Vexcam_Easy_ReleaseImage(handle),
        Vexcam_Easy_GetIntParameter(nullptr, ParameterIdImageCaptureExposureTimeUsec, &value, 1, 0),
        Vexcam_Easy_GetDoubleParameter(nullptr, ParameterIdImageCaptureGain, &number, 0),
        Vexcam_Easy_SetIntParameter(ParameterIdImageCaptureExposureTimeUsec, 1000),
        Vexcam_Easy_SetDoubleParameter(ParameterIdImageCaptureGain, 1.0),
    };
}

TEST_F(VexcamApi, InitExitCycle)
{
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_NE(currentSdkMain(), nullptr);
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_VEXCAM_INIT_ALREADY_DONE);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(currentSdkMain(), nullptr);
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    EXPECT_EQ(Vexcam_Exit(), E_OK);
}

TEST_F(VexcamApi, CameraExportsAnswerNotInitialised)
{
    for (int32_t result : callCameraExports())
        EXPECT_EQ(result, E_VEXCAM_INIT_NOT_CALLED);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    ASSERT_EQ(Vexcam_Exit(), E_OK);
    for (int32_t result : callCameraExports())
        EXPECT_EQ(result, E_VEXCAM_INIT_NOT_CALLED);
}

TEST_F(VexcamApi, MissingOutputPointersAreRefusedFirst)
{
    TempDir dir;
    getLogger()->open(VexcamLogger::ErrorChannel, dir.file("e.log").c_str());
    char guids[1][128];
    int32_t count = 1;
    int32_t none = 0;
    void* data = nullptr;
    Vexcam_ImageHandle image = nullptr;
    EXPECT_EQ(Vexcam_FindCameras(guids, nullptr, nullptr), E_VEXCAM_NULL_POINTER_PASSED);
    EXPECT_EQ(Vexcam_FindCameras(nullptr, &count, nullptr), E_VEXCAM_NULL_POINTER_PASSED);
    EXPECT_EQ(Vexcam_FindCameras(nullptr, &none, nullptr), E_VEXCAM_INIT_NOT_CALLED);
    EXPECT_EQ(Vexcam_OpenCamera("x", nullptr), E_VEXCAM_NULL_POINTER_PASSED);
    EXPECT_EQ(Vexcam_GetImage(nullptr, nullptr, &data, 0), E_GENERAL_POINTER_ZERO);
    EXPECT_EQ(Vexcam_GetImage(nullptr, &image, nullptr, 0), E_GENERAL_POINTER_ZERO);
    EXPECT_EQ(Vexcam_GetReferenceDataFromImage(nullptr, nullptr, nullptr), E_VEXCAM_NULL_POINTER_PASSED);
    EXPECT_EQ(Vexcam_WaitForCameraEvent(nullptr, nullptr, 0, nullptr, nullptr), E_GENERAL_POINTER_ZERO);

    // Each failure has its error line, except the event wait's missing pointer.
    const auto lines = readLines(dir.file("e.log"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_NE(lines[0].find("[Error] -504 (E_VEXCAM_NULL_POINTER_PASSED) in file core/api/"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[2].find("[Error] -502 (E_VEXCAM_INIT_NOT_CALLED)"), std::string::npos);
    EXPECT_NE(lines[4].find("[Error] -1007 (E_GENERAL_POINTER_ZERO)"), std::string::npos);
    EXPECT_NE(lines[6].find("(E_VEXCAM_NULL_POINTER_PASSED)"), std::string::npos);
}

TEST_F(VexcamApi, ConcurrentFirstInitsInitialiseOnce)
{
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> ready{0};
        int32_t results[2] = {};
        auto initOnce = [&](int index) {
            ++ready;
            while (ready < 2) {
            }
            results[index] = Vexcam_Init(nullptr, nullptr);
        };
        std::thread first(initOnce, 0);
        std::thread second(initOnce, 1);
        first.join();
        second.join();
        std::multiset<int32_t> seen(std::begin(results), std::end(results));
        ASSERT_EQ(seen, (std::multiset<int32_t>{E_OK, E_VEXCAM_INIT_ALREADY_DONE})) << "round " << round;
        ASSERT_EQ(Vexcam_Exit(), E_OK);
    }
}

TEST_F(VexcamApi, TooLittleAddressSpaceLeavesMainObjectInPlace)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "an address-space limit cannot hold under a sanitizer";
    const int status = runWithAddressSpaceLimit(rlim_t(400) << 20, [] {
        if (Vexcam_Init(nullptr, nullptr) != E_VEXCAM_NOT_ENOUGH_MEMORY)
            return 1;
        if (Vexcam_Init(nullptr, nullptr) != E_VEXCAM_INIT_ALREADY_DONE)
            return 2;
        if (Vexcam_Exit() != E_OK)
            return 3;
        return 0;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(VexcamApi, VersionText)
{
    char buffer[64];
    EXPECT_EQ(Vexcam_GetVersion(buffer, sizeof buffer), E_OK);
    EXPECT_STREQ(buffer, "Vexcam v2.2.2, Build 1590, 64 bit");
    char small[10];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(Vexcam_GetVersion(small, sizeof small), E_OK);
    EXPECT_STREQ(small, "Vexcam v2");
    EXPECT_EQ(Vexcam_GetVersion(nullptr, 64), E_OK);
    char untouched[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(Vexcam_GetVersion(untouched, 0), E_OK);
    EXPECT_EQ(Vexcam_GetVersion(untouched, -5), E_OK);
    EXPECT_EQ(untouched[0], 'a');
    EXPECT_EQ(Vexcam_Easy_GetVersion(buffer, sizeof buffer), E_OK);
}

TEST_F(VexcamApi, ErrorDescriptions)
{
    const char* description = nullptr;
    const char* name = nullptr;
    EXPECT_EQ(Vexcam_GetErrorDescription(-501, &description, &name), E_OK);
    EXPECT_STREQ(name, "E_VEXCAM_INIT_ALREADY_DONE");
    EXPECT_STREQ(description, "Vexcam_Init() was already called ");
    EXPECT_EQ(Vexcam_Easy_GetErrorDescription(12345, &description, &name), E_ERROR_CODE_NOT_FOUND);
    EXPECT_STREQ(name, "Error 12345");
    EXPECT_STREQ(description, "invalid");
    EXPECT_EQ(Vexcam_GetErrorDescription(0, nullptr, nullptr), E_OK);
}

TEST_F(VexcamApi, ApiLogFileSetBeforeInit)
{
    TempDir dir;
    const std::string path = dir.file("api.log");
    EXPECT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, path.c_str()), E_OK);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_HasParameter(nullptr, 0x20000000), E_VEXCAM_CAMERA_NOT_FOUND);
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 5u);
    // The setting call's leave line comes first; its enter line was written before the channel.
    EXPECT_TRUE(endsWith(lines[0], "[API] Leave Vexcam_SetStringParameter(cameraHandle: (nil), paramId: "
                                   "ParameterIdGlobalSettingsApiLoggerFileName, pString: " + path + "), result = 0 (E_OK)"))
        << lines[0];
    EXPECT_TRUE(hasLogPrefix(lines[1])) << lines[1];
    EXPECT_EQ(lineText(lines[1]).rfind("[API] Enter Vexcam_Init(", 0), 0u) << lines[1];
    EXPECT_TRUE(endsWith(lines[1], "Enter Vexcam_Init(pDeviceEventCallback: (nil), pUserData: (nil))")) << lines[1];
    EXPECT_TRUE(hasLogPrefix(lines[2]));
    EXPECT_EQ(lineText(lines[2]).rfind("[API] Leave Vexcam_Init(", 0), 0u) << lines[2];
    EXPECT_TRUE(endsWith(lines[2], "), result = 0 (E_OK)"));
    EXPECT_TRUE(endsWith(lines[3], "[API] Enter Vexcam_HasParameter(handle: (nil), paramId: 0x20000000)")) << lines[3];
    EXPECT_TRUE(endsWith(lines[4], "[API] Leave Vexcam_HasParameter(handle: (nil), paramId: "
                                   "ParameterIdImageCaptureExposureTimeUsec), result = -503 (E_VEXCAM_CAMERA_NOT_FOUND)"))
        << lines[4];

    // Exit writes its enter line and closes both channels: no leave line.
    EXPECT_EQ(Vexcam_Exit(), E_OK);
    const auto after = readLines(path);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_TRUE(endsWith(after[5], "[API] Enter Vexcam_Exit()"));
    EXPECT_FALSE(getLogger()->isOpen(VexcamLogger::ApiChannel));
}

TEST_F(VexcamApi, LogFileSwitches)
{
    TempDir dir;
    const std::string path = dir.file("error.log");
    EXPECT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsErrorLoggerFileName, path.c_str()), E_OK);
    EXPECT_TRUE(getLogger()->isOpen(VexcamLogger::ErrorChannel));
    EXPECT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsErrorLoggerFileName, nullptr), E_OK);
    EXPECT_FALSE(getLogger()->isOpen(VexcamLogger::ErrorChannel));
    EXPECT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName,
                                        dir.file("no/such/folder.log").c_str()),
              E_OK);
    EXPECT_FALSE(getLogger()->isOpen(VexcamLogger::ApiChannel));

    EXPECT_EQ(Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, "stdout"), E_OK);
    testing::internal::CaptureStdout();
    Vexcam_Init(nullptr, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[API] Enter Vexcam_Init("), std::string::npos);
    EXPECT_NE(out.find("[API] Leave Vexcam_Init(), result = 0 (E_OK)"), std::string::npos);
}

TEST_F(VexcamApi, LogFileNameWithNullTextAndLongText)
{
    TempDir dir;
    const std::string path = dir.file("api.log");
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, path.c_str());
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsErrorLoggerFileName, nullptr);
    const std::string longName = dir.file(std::string(200, 'n') + ".log");
    Vexcam_SetStringParameter(nullptr, ParameterIdGlobalSettingsErrorLoggerFileName, longName.c_str());
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(endsWith(lines[1], "[API] Enter Vexcam_SetStringParameter(cameraHandle: (nil), paramId: 0x4000038B, "
                                   "pString: (null))"));
    EXPECT_TRUE(endsWith(lines[2], "paramId: ParameterIdGlobalSettingsErrorLoggerFileName, pString: (null)), "
                                   "result = 0 (E_OK)"));
    EXPECT_TRUE(endsWith(lines[3], "pString: " + longName + ")"));
}

class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::filesystem::path& path) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

TEST_F(VexcamApi, MarkerFileOpensDefaultLogs)
{
    TempDir dir;
    WorkingDirectory cwd(dir.path());
    writeFile("vexcamforceloggeron", "");
    writeFile("vexcamdefaulterrorlogger.log", "old text");
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_TRUE(getLogger()->isOpen(VexcamLogger::ApiChannel));
    EXPECT_TRUE(getLogger()->isOpen(VexcamLogger::ErrorChannel));
    EXPECT_EQ(readFile("vexcamdefaulterrorlogger.log"), "");
    EXPECT_EQ(Vexcam_Init(nullptr, nullptr), E_VEXCAM_INIT_ALREADY_DONE);
    const auto lines = readLines("vexcamdefaultapilogger.log");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(endsWith(lines[0], "[API] Leave Vexcam_Init(), result = 0 (E_OK)"));
    EXPECT_TRUE(endsWith(lines[2], "[API] Leave Vexcam_Init(), result = -501 (E_VEXCAM_INIT_ALREADY_DONE)"));
}

TEST_F(VexcamApi, NoMarkerNoFiles)
{
    TempDir dir;
    WorkingDirectory cwd(dir.path());
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_FALSE(getLogger()->isOpen(VexcamLogger::ApiChannel));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(VexcamApi, MarkerLogRefusesSymbolicLink)
{
    TempDir dir;
    WorkingDirectory cwd(dir.path());
    writeFile("vexcamforceloggeron", "");
    writeFile("precious.txt", "must stay");
    ASSERT_EQ(::symlink("precious.txt", "vexcamdefaulterrorlogger.log"), 0);
    ASSERT_EQ(Vexcam_Init(nullptr, nullptr), E_OK);
    EXPECT_EQ(readFile("precious.txt"), "must stay");
    EXPECT_FALSE(getLogger()->isOpen(VexcamLogger::ErrorChannel));
    EXPECT_TRUE(getLogger()->isOpen(VexcamLogger::ApiChannel));
}

TEST(ParameterNames, TableOfPublicIdentifiers)
{
    ASSERT_EQ(parameterNameRowCount(), 144u);
    std::set<uint32_t> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < parameterNameRowCount(); ++i) {
        ids.insert(parameterNameRows()[i].id);
        names.insert(parameterNameRows()[i].name);
    }
    EXPECT_EQ(ids.size(), 144u);
    EXPECT_EQ(names.size(), 144u);
    EXPECT_STREQ(parameterName(0x20000000), "ParameterIdImageCaptureExposureTimeUsec");
    EXPECT_STREQ(parameterName(0x40000510), "ParameterIdCustomerSettingsUserValue16");
    EXPECT_STREQ(parameterName(0x20000513), "paramName not found");
    EXPECT_EQ(Vexcam_EParamQueryMin, 1);
    EXPECT_EQ(Vexcam_EParamQueryMax, 2);
}

} // namespace
