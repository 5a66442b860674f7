// The fake SDK's scripting, checked where the bridge does not reach it yet.
#include "Vexcam.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class FakeSdk : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        module = dlopen(FAKESDK_DIR "/libhostbridge_fakesdk.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
    }
    static void TearDownTestSuite() { dlclose(module); }
    template<class F>
    static F fn(const char* name)
    {
        F f = reinterpret_cast<F>(dlsym(module, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    static int32_t ioctl(uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize)
    {
        return fn<int32_t (*)(void*, uint32_t, const void*, int32_t, void*, int32_t*)>("Vexcam_Ioctl")(
            camera, code, in, inSize, out, outSize);
    }
    static inline void* module = nullptr;
    static inline void* const camera = reinterpret_cast<void*>(0x1000);
};

TEST_F(FakeSdk, ParameterTableAnswersLimitsRefusesAndNamesItsSets)
{
    const double gain = 2.0;
    fn<void (*)(uint32_t, const double*, int, double, double)>("FakeSdk_SetParameter")(ParameterIdImageCaptureGain,
                                                                                      &gain, 1, 0.5, 8.0);
    fn<void (*)(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageCaptureGain, 3.0);
    fn<void (*)(uint32_t)>("FakeSdk_RemoveParameter")(ParameterIdImageProcessingColorSkew);
    auto has = fn<int32_t (*)(void*, uint32_t)>("Vexcam_HasParameter");
    auto getDouble = fn<int32_t (*)(void*, uint32_t, double*, int32_t, int32_t)>("Vexcam_GetDoubleParameter");
    auto setDouble = fn<int32_t (*)(void*, uint32_t, double)>("Vexcam_SetDoubleParameter");
    EXPECT_EQ(has(camera, ParameterIdImageCaptureGain), 0);
    EXPECT_LT(has(camera, ParameterIdImageProcessingColorSkew), 0);
    EXPECT_EQ(has(camera, ParameterIdImageProcessingSaturation), 0) << "unscripted parameters are there";
    double limits[3] = {};
    for (int query = 0; query < 3; ++query)
        EXPECT_EQ(getDouble(camera, ParameterIdImageCaptureGain, &limits[query], 1, query), 0);
    EXPECT_EQ(std::vector<double>(limits, limits + 3), (std::vector<double>{2.0, 0.5, 8.0}));
    EXPECT_LT(setDouble(camera, ParameterIdImageCaptureGain, 3.0), 0);
    EXPECT_EQ(setDouble(camera, ParameterIdImageCaptureGain, 1.0), 0);
    EXPECT_LT(setDouble(camera, ParameterIdImageProcessingColorSkew, 0.5), 0);
    getDouble(camera, ParameterIdImageCaptureGain, limits, 1, 0);
    EXPECT_EQ(limits[0], 1.0);
    const int32_t mode[] = {7, 5};
    fn<int32_t (*)(void*, uint32_t, const int32_t*, int32_t)>("Vexcam_SetIntParameterArray")(
        camera, ParameterIdExposureControlExposureLimits, mode, 2);
    EXPECT_EQ(std::string(fn<const char* (*)()>("FakeSdk_NamedLog")()),
              "ParameterIdImageCaptureGain = 3\nParameterIdImageCaptureGain = 1\n"
              "ParameterIdImageProcessingColorSkew = 0.5\nParameterIdExposureControlExposureLimits = 7 5\n");
}

TEST_F(FakeSdk, JobsFollowTheirScriptAndRefuseOtherKinds)
{
    const int progress[] = {0, 40, 100};
    fn<void (*)(int, const int*, int, int, int)>("FakeSdk_ScriptJob")(2, progress, 3, 2, -4);
    int kind = 7;
    EXPECT_EQ(ioctl(0x20007, &kind, 4, nullptr, nullptr), -3110);
    kind = 2;
    EXPECT_EQ(ioctl(0x20007, &kind, 4, nullptr, nullptr), 0);
    EXPECT_LT(ioctl(0x20007, &kind, 4, nullptr, nullptr), 0) << "a running job refuses another";
    std::vector<std::vector<int>> records;
    for (int i = 0; i < 4; ++i) {
        int record[5] = {};
        int32_t size = 20;
        EXPECT_EQ(ioctl(0x20009, nullptr, 0, record, &size), 0);
        records.push_back({record[0], record[1], record[2], record[3]});
    }
    const std::vector<std::vector<int>> expected{{2, 1, 0, 0}, {2, 1, 0, 40}, {2, 2, -4, 100}, {2, 2, -4, 100}};
    EXPECT_EQ(records, expected);
    EXPECT_EQ(ioctl(0x2000A, nullptr, 0, nullptr, nullptr), 0);
    kind = 10;
    EXPECT_EQ(ioctl(0x20007, &kind, 4, nullptr, nullptr), 0);
    EXPECT_EQ(ioctl(0x2000A, nullptr, 0, nullptr, nullptr), 0);
}

TEST_F(FakeSdk, ReferenceDataCameraNameAndIoctlResults)
{
    const uint8_t white[] = {9, 8, 7};
    EXPECT_EQ(ioctl(0x2000E, white, 3, nullptr, nullptr), 0);
    int32_t size = 0;
    EXPECT_EQ(ioctl(0x2000C, nullptr, 0, nullptr, &size), 0);
    EXPECT_EQ(size, 3);
    uint8_t back[3] = {};
    EXPECT_EQ(fn<int32_t (*)(void*, int32_t, void*, int32_t*)>("Vexcam_GetReferenceData")(camera, 2, back, &size), 0);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(white, white + 3));
    size = 1;
    EXPECT_LT(ioctl(0x2000C, nullptr, 0, back, &size), 0) << "a short buffer is refused";

    char name[128] = {};
    fn<void (*)(const char*)>("FakeSdk_SetCameraName")("CamX");
    EXPECT_EQ(fn<int32_t (*)(void*, uint32_t, char*, int32_t)>("Vexcam_GetStringParameter")(
                  camera, ParameterIdGlobalSettingsCameraName, name, sizeof name),
              0);
    EXPECT_STREQ(name, "CamX");

    EXPECT_EQ(ioctl(0x400, nullptr, 0, nullptr, nullptr), 0);
    fn<void (*)(uint32_t, int32_t)>("FakeSdk_SetIoctlResult")(0x400, -5);
    EXPECT_EQ(ioctl(0x400, nullptr, 0, nullptr, nullptr), -5);
    EXPECT_NE(std::string(fn<const char* (*)()>("FakeSdk_CallLog")()).find("Vexcam_Ioctl 0x400\n"), std::string::npos);
}

TEST_F(FakeSdk, ImageModesRegionsAndSpecListsAnswerAsScripted)
{
    const int modes[] = {2592, 1944, 8, 12, 0, 1, 1280, 960, 8, 8, 3, 2};
    fn<void (*)(const int*, int)>("FakeSdk_SetImageModes")(modes, 2);
    fn<void (*)(int, int)>("FakeSdk_RefuseRegion")(320, 240);
    const int32_t outputs[] = {0, 1, 3};
    fn<void (*)(uint32_t, const int32_t*, int)>("FakeSdk_SetParameterSpec")(
        ParameterIdImageCaptureTriggerOutputModeT1, outputs, 3);
    auto getInt = fn<int32_t (*)(void*, uint32_t, int32_t*, int32_t, int32_t)>("Vexcam_GetIntParameter");
    auto setInt = fn<int32_t (*)(void*, uint32_t, int32_t)>("Vexcam_SetIntParameter");
    auto setArray = fn<int32_t (*)(void*, uint32_t, const int32_t*, int32_t)>("Vexcam_SetIntParameterArray");
    int32_t highest = 0;
    EXPECT_EQ(getInt(camera, ParameterIdImageModeIndex, &highest, 1, 2), 0);
    EXPECT_EQ(highest, 1);
    EXPECT_LT(setInt(camera, ParameterIdImageModeVirtualIndex, 2), 0);
    EXPECT_EQ(setInt(camera, ParameterIdImageModeVirtualIndex, 1), 0);
    int32_t size[2] = {}, bits[2] = {}, acq = 0, scan = 0;
    getInt(camera, ParameterIdImageModeSize, size, 2, 0);
    getInt(camera, ParameterIdImageModeBits, bits, 2, 0);
    getInt(camera, ParameterIdImageModePreferredAcqMode, &acq, 1, 0);
    getInt(camera, ParameterIdImageModeScan, &scan, 1, 0);
    EXPECT_EQ((std::vector<int>{size[0], size[1], bits[0], bits[1], acq, scan}),
              (std::vector<int>{1280, 960, 8, 8, 3, 2}));
    // A grey-only camera: the colour output format is refused.
    fn<void (*)(uint32_t, double)>("FakeSdk_RefuseValue")(ParameterIdImageProcessingOutputFormat, 2);
    EXPECT_LT(setInt(camera, ParameterIdImageProcessingOutputFormat, 2), 0);
    EXPECT_EQ(setInt(camera, ParameterIdImageProcessingOutputFormat, 4), 0);
    const int32_t refused[] = {160, 120, 320, 240}, accepted[] = {0, 0, 640, 480};
    EXPECT_LT(setArray(camera, ParameterIdImageCaptureRoi, refused, 4), 0);
    EXPECT_EQ(setArray(camera, ParameterIdImageCaptureRoi, accepted, 4), 0);

    auto spec = fn<int32_t (*)(void*, uint32_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*)>(
        "Vexcam_GetParameterSpec");
    int32_t count = 0, listed[3] = {};
    EXPECT_EQ(spec(camera, ParameterIdImageCaptureTriggerOutputModeT1, nullptr, nullptr, nullptr, nullptr, &count,
                   nullptr),
              0);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(spec(camera, ParameterIdImageCaptureTriggerOutputModeT1, nullptr, nullptr, nullptr, listed, &count,
                   nullptr),
              0);
    EXPECT_EQ(std::vector<int32_t>(listed, listed + 3), std::vector<int32_t>(outputs, outputs + 3));
    EXPECT_EQ(spec(camera, ParameterIdImageCaptureTriggerInputMode, nullptr, nullptr, nullptr, nullptr, &count,
                   nullptr),
              0);
    EXPECT_EQ(count, 0);
}

} // namespace
