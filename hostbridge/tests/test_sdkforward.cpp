#include "sdkforward.h"

#include "Vexcam.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

const int32_t kInitNotCalled = -502;

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

// Every exported forwarder called once with harmless arguments; true when all answer `expected`.
bool allAnswer(int32_t expected, bool skipReferenceFromImage = false)
{
    char text[16];
    int32_t value = 0;
    double number = 0;
    const char* description = nullptr;
    char guids[1][128];
    const int32_t results[] = {
        Vexcam_GetVersion(text, sizeof text), Vexcam_Init(nullptr, nullptr), Vexcam_Exit(),
        Vexcam_FindCameras(guids, &value, ""), Vexcam_OpenCamera("", nullptr), Vexcam_CloseCamera(nullptr),
        Vexcam_HasParameter(nullptr, 1), Vexcam_GetParameterSpec(nullptr, 1, &value, &value, &value, &value, &value, &value),
        Vexcam_GetIntParameter(nullptr, 1, &value, 1, 0), Vexcam_SetIntParameter(nullptr, 1, 1),
        Vexcam_SetIntParameterArray(nullptr, 1, &value, 1), Vexcam_GetDoubleParameter(nullptr, 1, &number, 1, 0),
        Vexcam_SetDoubleParameter(nullptr, 1, 1.0), Vexcam_SetDoubleParameterArray(nullptr, 1, &number, 1),
        Vexcam_GetStringParameter(nullptr, 1, text, sizeof text), Vexcam_SetStringParameter(nullptr, 1, "x"),
        Vexcam_StartAcquisition(nullptr, 0), Vexcam_AbortAcquisition(nullptr), Vexcam_GetImage(nullptr, nullptr, nullptr, 0),
        Vexcam_ReleaseImage(nullptr), Vexcam_WaitForCameraEvent(nullptr, &value, 0, &value, &value),
        Vexcam_GetReferenceData(nullptr, 0, nullptr, &value), Vexcam_SetReferenceData(nullptr, 0, 0, nullptr, 0),
        skipReferenceFromImage ? expected : Vexcam_GetReferenceDataFromImage(nullptr, nullptr, &value),
        Vexcam_GetErrorDescription(0, &description, &description), Vexcam_Ioctl(nullptr, 1, nullptr, 0, nullptr, &value)};
    for (int32_t result : results)
        if (result != expected)
            return false;
    return true;
}

class SdkForward : public ::testing::Test
{
protected:
    void TearDown() override
    {
        UnbindSdkFunctions();
        if (module)
            dlclose(module);
    }
    void load(const char* variant)
    {
        module = dlopen((std::string(FAKESDK_DIR) + "/libhostbridge_" + variant + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        BindSdkFunctions(module);
        using Clear = void (*)();
        reinterpret_cast<Clear>(dlsym(module, "FakeSdk_ClearLog"))();
    }
    std::string log()
    {
        using Log = const char* (*)();
        return reinterpret_cast<Log>(dlsym(module, "FakeSdk_CallLog"))();
    }
    void* module = nullptr;
};

} // namespace

TEST_F(SdkForward, UnboundForwardersAnswerInitNotCalledAndTouchNothing)
{
    char buffer[8] = "keepit";
    EXPECT_EQ(Vexcam_GetVersion(buffer, sizeof buffer), kInitNotCalled);
    EXPECT_STREQ(buffer, "keepit");
    EXPECT_TRUE(allAnswer(kInitNotCalled));
}

TEST_F(SdkForward, BoundForwardersReachTheSdkAndPassDoublesBitExact)
{
    load("fakesdk");
    EXPECT_TRUE(allAnswer(0));
    char buffer[16] = "";
    EXPECT_EQ(Vexcam_GetVersion(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "fake 1.0");
    reinterpret_cast<void (*)()>(dlsym(module, "FakeSdk_ClearLog"))();
    const uint64_t nanBits = 0x7FF8000000012345ull;
    double nan;
    memcpy(&nan, &nanBits, sizeof nan);
    for (double value : {0.1, -0.0, nan})
        Vexcam_SetDoubleParameter(nullptr, 7, value);
    EXPECT_EQ(log(), "Vexcam_SetDoubleParameter 0x7 3fb999999999999a\n"
                     "Vexcam_SetDoubleParameter 0x7 8000000000000000\n"
                     "Vexcam_SetDoubleParameter 0x7 7ff8000000012345\n");
    UnbindSdkFunctions();
    EXPECT_TRUE(allAnswer(kInitNotCalled));
}

TEST_F(SdkForward, AMissingNameKeepsItsStub)
{
    load("fakesdk_noref");
    int32_t length = 0;
    EXPECT_EQ(Vexcam_GetReferenceDataFromImage(nullptr, nullptr, &length), kInitNotCalled);
    EXPECT_TRUE(allAnswer(0, true));
    EXPECT_EQ(log().find("Vexcam_GetReferenceDataFromImage"), std::string::npos);
}

TEST(HostBridgeLibrary, ExportsExactlyTheForwardersAndHostFunctions)
{
    std::set<std::string> names;
    const std::string symbols = run(std::string("nm -D --defined-only ") + HOSTBRIDGE_LIBRARY);
    size_t start = 0;
    while (start < symbols.size()) {
        const size_t end = symbols.find('\n', start);
        const std::string line = symbols.substr(start, end - start);
        const size_t space = line.rfind(' ');
        if (space != std::string::npos)
            names.insert(line.substr(space + 1));
        start = end == std::string::npos ? symbols.size() : end + 1;
    }
    const std::set<std::string> expected{
        "Vexcam_GetVersion", "Vexcam_Init", "Vexcam_Exit", "Vexcam_FindCameras", "Vexcam_OpenCamera",
        "Vexcam_CloseCamera", "Vexcam_HasParameter", "Vexcam_GetParameterSpec", "Vexcam_GetIntParameter",
        "Vexcam_SetIntParameter", "Vexcam_SetIntParameterArray", "Vexcam_GetDoubleParameter",
        "Vexcam_SetDoubleParameter", "Vexcam_SetDoubleParameterArray", "Vexcam_GetStringParameter",
        "Vexcam_SetStringParameter", "Vexcam_StartAcquisition", "Vexcam_AbortAcquisition", "Vexcam_GetImage",
        "Vexcam_ReleaseImage", "Vexcam_WaitForCameraEvent", "Vexcam_GetReferenceData", "Vexcam_SetReferenceData",
        "Vexcam_GetReferenceDataFromImage", "Vexcam_GetErrorDescription", "Vexcam_Ioctl", "Create", "Delete", "Start",
        "Stop", "IsLive", "SetTrigger", "GetFrame", "GetDimension", "GetPicNum", "SetPicNum", "GetText", "ComInfo"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(run(std::string("ldd ") + HOSTBRIDGE_LIBRARY).find("libVexcam"), std::string::npos);
}

TEST(HostBridgeLibrary, ACHostGetsInitNotCalledBeforeCreate)
{
    EXPECT_EQ(run(CPROBE_PROGRAM), "-502 " + std::string(31, 'u') + "\n");
}
