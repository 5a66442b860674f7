// The connection of one USB 2.0 camera over the simulated outside module, asserted on the calls
// the module logs and the values it holds.
#include "dynapi.h"
#include "optiluxsim.h"
#include "tkcriticalsection.h"
#include "usb_api_base.h"
#include "usb_api_static.h"
#include "usbabsmodeltable.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr uint32_t kApiBaseSerial = 0x1A2B3;
constexpr uint64_t kPorts = 0x20000;

uint16_t word16(const unsigned char* at)
{
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

// Brisklane5's record with the values a test needs changed.
UsbAbsModelRecord testModel()
{
    UsbAbsModelRecord model = kUsbAbsModels[0];
    model.gainBase = 200;
    model.gainSlope = 100.0;
    model.exposureOffsetUs = 100;
    model.exposureCapUs = 0;
    return model;
}

class ApiBase : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.resolve());
        sim.RemoveAll();
        exitCameraList();
        ASSERT_EQ(initCameraList(), 0);
        model = testModel();
        // The camera class always names the pixel type of its mode.
        params.pixelType.set(0x01080001);
    }
    void TearDown() override
    {
        api.reset();
        exitCameraList();
        sim.RemoveAll();
    }

    // Lists one W52USB camera (product, clock) and connects it.
    int32_t plugAndConnect(uint16_t product = 0xC008, uint32_t clock = 1600)
    {
        index = sim.AddCamera(kApiBaseSerial, "W52USB", product, 0x0C0509, clock);
        relist();
        api = std::make_unique<OptiluxApiBase>(&model, kApiBaseSerial);
        const int32_t result = api->connect();
        sim.ClearCalls();
        return result;
    }

    void relist()
    {
        TKCriticalSectionAutoBlock listed(&usbAbsListLock());
        char ids[4][kUsbAbsIdTextSize];
        int32_t count = 4;
        listModelCameras(ids, &count, 1, "W52USB");
    }

    unsigned char port(uint16_t number)
    {
        unsigned char record[12] = {};
        std::memcpy(record, &number, 2);
        sim.GetValue(index, kPorts, record, sizeof record);
        std::memcpy(portRecord, record, sizeof record);
        return record[0];
    }

    int32_t apply()
    {
        return api->applyParameters(params);
    }

    OptiluxSim sim;
    UsbAbsModelRecord model{};
    int32_t index = -1;
    std::unique_ptr<OptiluxApiBase> api;
    OptiluxParams params;
    unsigned char portRecord[12] = {};
};

TEST_F(ApiBase, ConnectOpensTheListedCameraAndSwitchesTheOutputPinOff)
{
    index = sim.AddCamera(kApiBaseSerial, "W52USB", 0xC008, 0x0C0509, 1600);
    relist();
    api = std::make_unique<OptiluxApiBase>(&model, kApiBaseSerial);
    ASSERT_EQ(api->connect(), 0);
    EXPECT_EQ(api->cameraIndex(), index);
    const auto init = sim.calls("Optilux_InitCamera");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args[0], kApiBaseSerial);
    EXPECT_EQ(sim.calls("Optilux_HeartBeatCfg").at(0).args[0], 0x80000001);
    // Port 0 is the input (its state read), port 1 the output, written off in manual mode.
    const auto reads = sim.calls("Optilux_GetFunction");
    EXPECT_TRUE(std::any_of(reads.begin(), reads.end(),
                            [](const SimOptiluxCall& c) { return c.args[0] == 0x20000 && c.args[2] == 0; }));
    port(1);
    EXPECT_EQ(word16(portRecord + 2), 1);
    EXPECT_EQ(word16(portRecord + 4), 2);
    int32_t level = -1;
    EXPECT_EQ(api->readOutputPin(&level), 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(api->writeOutputPin(true), 0);
    EXPECT_EQ(api->readOutputPin(&level), 0);
    EXPECT_EQ(level, 1);
    // Gain 1.0 for 8 bits.
    EXPECT_DOUBLE_EQ(api->gainInEffect(), 1.0);
}

TEST_F(ApiBase, ConnectFailuresCloseAndReportTheirKind)
{
    index = sim.AddCamera(kApiBaseSerial, "W52USB", 0xC008, 0x0C0509, 1600);
    relist();
    sim.SetOccupied(index, 1);
    api = std::make_unique<OptiluxApiBase>(&model, kApiBaseSerial);
    EXPECT_EQ(api->connect(), E_USB_API_BASE_ALREADY_OCCUPIED);
    EXPECT_EQ(api->cameraIndex(), 255);

    OptiluxApiBase other(&model, 0x55555);
    EXPECT_EQ(other.connect(), E_USB_API_BASE_CONNECT_FAILED);
    sim.SetOccupied(index, 0);
    sim.FailNext("Optilux_HeartBeatCfg", 31);
    sim.ClearCalls();
    EXPECT_EQ(api->connect(), E_USB_API_BASE_CONNECT_FAILED);
    EXPECT_EQ(sim.calls("Optilux_FreeCamera").size(), 1u);
    EXPECT_EQ(api->connect(), 0);
}

TEST_F(ApiBase, ExposureIsSentOnlyBeyondHalfTheRangeStep)
{
    ASSERT_EQ(plugAndConnect(), 0);
    struct Step
    {
        unsigned long value;
        int64_t sent;  // -1: nothing sent
    };
    // The camera's range above 1000 us has a step of 100; the offset is 100.
    const Step steps[] = {{5000, 4900}, {5040, -1}, {4960, -1}, {5200, 5100}, {5200, -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        sim.ClearCalls();
        params.exposureTime.set(step.value);
        ASSERT_EQ(apply(), 0);
        const auto sent = sim.calls("Optilux_SetExposureTime");
        if (step.sent < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].args[0], step.sent);
            EXPECT_EQ(api->exposureInEffect(), step.sent + 100);
        }
    }
}

TEST_F(ApiBase, AModelExposureRangeSplitsTheCameraRangesItOverlaps)
{
    model.exposureOffsetUs = 0;
    model.extraExposure = {1, 5, 2000, 50};
    ASSERT_EQ(plugAndConnect(), 0);
    double low = 0;
    double high = 0;
    ASSERT_EQ(api->getRange(OptiluxApiBase::ExposureRange, &low, &high), 0);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 10000000);
    // 1500 now lies in the model's range, whose half step of 25 a change of 40 exceeds.
    params.exposureTime.set(1500);
    ASSERT_EQ(apply(), 0);
    sim.ClearCalls();
    params.exposureTime.set(1540);
    ASSERT_EQ(apply(), 0);
    EXPECT_EQ(sim.calls("Optilux_SetExposureTime").size(), 1u);
    // Above the model's range the camera's step of 100 holds again.
    params.exposureTime.set(3000);
    ASSERT_EQ(apply(), 0);
    sim.ClearCalls();
    params.exposureTime.set(3040);
    ASSERT_EQ(apply(), 0);
    EXPECT_TRUE(sim.calls("Optilux_SetExposureTime").empty());
}

TEST_F(ApiBase, ImageWaitsUseTheDefaultOrNoLimitWithTheTriggerInput)
{
    model.featureWord = 1;
    ASSERT_EQ(plugAndConnect(), 0);
    void* image = nullptr;
    void* header = nullptr;
    ASSERT_EQ(api->getImage(0, 64, &image, &header), 0);
    EXPECT_EQ(sim.calls("Optilux_GetImage").back().args[1], 10000);
    EXPECT_EQ(api->releaseImage(image), 0);

    params.triggerInputMode.setSupport(OptiluxParams::Supported);
    params.triggerInputMode.set(static_cast<Vexcam_ETriggerInputMode>(1));
    ASSERT_EQ(apply(), 0);
    EXPECT_TRUE(api->triggerInputActive());
    EXPECT_EQ(sim.calls("Optilux_SetCaptureMode").back().args[0], 1);
    EXPECT_EQ(port(0), 0);
    EXPECT_EQ(word16(portRecord + 2), 16);
    EXPECT_EQ(word16(portRecord + 4), 1);
    ASSERT_EQ(api->getImage(500, 64, &image, &header), 0);
    EXPECT_EQ(sim.calls("Optilux_GetImage").back().args[1], -1);
    EXPECT_EQ(api->releaseImage(image), 0);
    EXPECT_EQ(sim.ImagesOut(), 0);
}

TEST_F(ApiBase, ModuleImageErrorsBecomeSmallStatusesWithBothOutputsNull)
{
    ASSERT_EQ(plugAndConnect(), 0);
    const std::pair<int32_t, int32_t> cases[] = {{258, 4},  {524, 2},  {1089, 2}, {1060, 6},
                                                 {1280, 5}, {1281, 1}, {1544, 3}, {999, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        sim.FailNext("Optilux_GetImage", c.first);
        void* image = &index;
        void* header = &index;
        EXPECT_EQ(api->getImage(100, 64, &image, &header), c.second);
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(header, nullptr);
    }
}

TEST_F(ApiBase, HeldImagesTimeOutOrEndWithTheAbort)
{
    ASSERT_EQ(plugAndConnect(), 0);
    sim.HoldImages(1);
    void* image = nullptr;
    void* header = nullptr;
    EXPECT_EQ(api->getImage(50, 64, &image, &header), 4);
    int32_t status = -1;
    std::thread waiter([&] { status = api->getImage(0, 64, &image, &header); });
    // The wait ends with the abort, long before its 10 s.
    while (sim.calls("Optilux_GetImage").size() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(api->abortAcquisition(), 0);
    waiter.join();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(image, nullptr);
    sim.HoldImages(0);
}

TEST(OptiluxFormats, PixelAndColourTypes)
{
    uint32_t bits = 0;
    uint32_t channels = 0;
    ASSERT_EQ(OptiluxApiBase::pixelTypeFormat(0x01100239, &bits, &channels), 0);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(channels, 4u);
    ASSERT_EQ(OptiluxApiBase::pixelTypeFormat(0x01100007, &bits, &channels), 0);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(channels, 1u);
    EXPECT_EQ(OptiluxApiBase::pixelTypeFormat(0x01100008, &bits, &channels),
              E_USB_API_BASE_UNSUPPORTED_PIXELTYPE);

    struct Reverse
    {
        uint32_t bits;
        uint32_t channels;
        int32_t result;
        uint32_t code;
    };
    const Reverse reverse[] = {{16, 1, E_USB_API_BASE_NUM_CHANNELS_INVALID, 0},
                               {12, 3, E_USB_API_BASE_NUM_CHANNELS_INVALID, 0},
                               {9, 1, E_USB_API_BASE_UNSUPPORTED_BITDEPTH, 0},
                               {16, 4, 0, 0x01100239},
                               {10, 1, 0, 0x01100003},
                               {14, 4, 0, 0x0110022A}};
    for (const Reverse& r : reverse) {
        SCOPED_TRACE(testing::Message() << r.bits << " bits " << r.channels << " channels");
        uint32_t code = 0;
        EXPECT_EQ(OptiluxApiBase::pixelTypeFor(r.bits, r.channels, &code), r.result);
        EXPECT_EQ(code, r.code);
    }

    EXPECT_EQ(OptiluxApiBase::colourTypeFormat(0x02000001, &bits, &channels),
              E_USB_API_BASE_UNEXPECTED_IMG_TYPE);
    EXPECT_EQ(OptiluxApiBase::colourTypeFormat(0x01000002, &bits, &channels),
              E_USB_API_BASE_UNEXPECTED_IMG_ID);
    ASSERT_EQ(OptiluxApiBase::colourTypeFormat(0x01000000 | 554, &bits, &channels), 0);
    EXPECT_EQ(bits, 14u);
    EXPECT_EQ(channels, 4u);
}

struct GainCase
{
    uint32_t pixelType;
    uint32_t clock;  // 800 doubles the camera's factor
    int64_t sent;
    uint16_t reg;
};

class GainRegister : public ApiBase, public testing::WithParamInterface<GainCase> {};

TEST_P(GainRegister, FollowsBaseSpanFactorAndBitDepth)
{
    const GainCase& c = GetParam();
    ASSERT_EQ(plugAndConnect(0xC008, c.clock), 0);
    params.pixelType.set(c.pixelType);
    params.gain.set(1.5);
    ASSERT_EQ(apply(), 0);
    EXPECT_EQ(sim.calls("Optilux_SetGain").back().args[0], c.sent);
    unsigned char record[32] = {};
    ASSERT_EQ(sim.GetValue(index, 1024, record, sizeof record), 32u);
    EXPECT_EQ(word16(record), 257);
    EXPECT_EQ(word16(record + 2), c.reg);
    EXPECT_EQ(api->gainRegister(), c.reg);
    EXPECT_DOUBLE_EQ(api->gainInEffect(), 1.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, GainRegister,
                         testing::Values(GainCase{0x01100003, 1600, 1500, 252},
                                         GainCase{0x01100005, 1600, 1500, 250},
                                         GainCase{0x01080001, 1600, 1500, 256},
                                         GainCase{0x01100005, 800, 3000, 500}),
                         [](const testing::TestParamInfo<GainCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(ApiBase, ImageInformationScalesTheRegisterToTheImageDepth)
{
    model.gainBase = 1000;
    ASSERT_EQ(plugAndConnect(), 0);
    params.pixelType.set(0x01100005);
    params.gain.set(1.0);
    ASSERT_EQ(apply(), 0);
    ASSERT_EQ(api->gainRegister(), 1000);
    UsbAbsImageInfo info;
    const std::pair<uint32_t, uint32_t> cases[] = {{8, 63}, {12, 1000}, {16, 16000}, {10, 250}};
    for (const auto& c : cases) {
        ASSERT_EQ(api->getImageInfo({{1, 2, 3, 4}, c.first}, &info), 0);
        EXPECT_EQ(info.blackOffset, c.second) << c.first << " bits";
    }
    EXPECT_EQ(info.region[2], 3u);
    EXPECT_TRUE(info.regionValid[3]);
    EXPECT_TRUE(info.exposureValid && info.gainValid);
}

// The start's three exposure values move up one place per image: each image reports the value
// at the head, and the exposure in effect enters at the tail.
TEST_F(ApiBase, DelayedExposureModelsReportTheStartsExposuresFirst)
{
    model.modelProperty = kUsbAbsDelayedExposureProperty;
    model.exposureOffsetUs = 0;
    ASSERT_EQ(plugAndConnect(), 0);
    params.exposureTime.set(1000);
    ASSERT_EQ(apply(), 0);
    ASSERT_EQ(api->startAcquisition(true), 0);
    EXPECT_EQ(sim.calls("Optilux_SetCaptureMode").back().args[0], 2);
    const std::pair<unsigned long, uint32_t> images[] = {
        {2000, 1000}, {3000, 1000}, {4000, 1000}, {5000, 2000}, {6000, 3000}};
    for (const auto& image : images) {
        params.exposureTime.set(image.first);
        ASSERT_EQ(apply(), 0);
        UsbAbsImageInfo info;
        ASSERT_EQ(api->getImageInfo({{0, 0, 8, 8}, 8}, &info), 0);
        EXPECT_EQ(info.exposureUs, image.second) << image.first;
    }
    // Outside capture mode 2 the exposure in effect is reported.
    ASSERT_EQ(api->startAcquisition(false), 0);
    UsbAbsImageInfo info;
    ASSERT_EQ(api->getImageInfo({{0, 0, 8, 8}, 8}, &info), 0);
    EXPECT_EQ(info.exposureUs, 6000u);
}

TEST_F(ApiBase, CoolingLevelsTravelScaledInTheSettingRecord)
{
    ASSERT_EQ(plugAndConnect(), 0);
    ASSERT_TRUE(api->hasCooling());
    unsigned char record[64] = {};
    ASSERT_EQ(api->writeCooling(5), 0);
    sim.GetValue(index, 0x100000000000ull, record, sizeof record);
    EXPECT_EQ(record[0], 2);
    EXPECT_EQ(record[8], 100);
    int32_t level = -1;
    ASSERT_EQ(api->readCooling(&level), 0);
    EXPECT_EQ(level, 5);
    ASSERT_EQ(api->writeCooling(0), 0);
    sim.GetValue(index, 0x100000000000ull, record, sizeof record);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[8], 50);
    ASSERT_EQ(api->readCooling(&level), 0);
    EXPECT_EQ(level, 0);
    sim.FailNext("Optilux_SetFunction", 5);
    EXPECT_EQ(api->writeCooling(3), E_USB_API_BASE_WRITE_COOLING);
}

TEST_F(ApiBase, TheOutputPinIsWrittenOnlyInManualMode)
{
    model.featureWord = 256;
    ASSERT_EQ(plugAndConnect(), 0);
    params.triggerOutputMode.setSupport(OptiluxParams::Supported);
    params.triggerOutputMode.set(static_cast<Vexcam_ETriggerOutputMode>(1));
    ASSERT_EQ(apply(), 0);
    port(1);
    EXPECT_EQ(word16(portRecord + 2), 0x20);
    EXPECT_EQ(api->writeOutputPin(true), E_USB_API_BASE_WRITE_OUTPUT_PIN_IMPOSSIBLE);
    // Back to manual: the level word carries the swapped trigger mode.
    params.triggerOutputMode.set(static_cast<Vexcam_ETriggerOutputMode>(0));
    ASSERT_EQ(apply(), 0);
    port(1);
    EXPECT_EQ(word16(portRecord + 2), 1);
    EXPECT_EQ(word16(portRecord + 4), 2);
    EXPECT_EQ(api->writeOutputPin(true), 0);
}

TEST_F(ApiBase, AbortStopsTheWaitThenTheCapture)
{
    ASSERT_EQ(plugAndConnect(), 0);
    ASSERT_EQ(api->abortAcquisition(), 0);
    const std::vector<std::string> expected = {"Optilux_AbortGetImage", "Optilux_SetCaptureMode"};
    EXPECT_EQ(sim.names(), expected);
    EXPECT_EQ(sim.calls("Optilux_SetCaptureMode")[0].args[0], 0);
    sim.FailNext("Optilux_AbortGetImage", 7);
    EXPECT_EQ(api->abortAcquisition(), E_USB_API_BASE_ABORT_ACQUISITION);
}

TEST_F(ApiBase, ReinitReconnectsAfterAPauseAndRelists)
{
    ASSERT_EQ(plugAndConnect(), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(api->reinit(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    const auto names = sim.names();
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("Optilux_FreeCamera"), at("Optilux_InitCamera"));
    EXPECT_LT(at("Optilux_InitCamera"), static_cast<long>(names.size()));
    EXPECT_EQ(names.back(), "Optilux_GetCameraListEx");
    EXPECT_EQ(api->cameraIndex(), index);
}

TEST_F(ApiBase, ImagesHandedOutGoBackOnReleaseOrDestruction)
{
    ASSERT_EQ(plugAndConnect(), 0);
    void* image = nullptr;
    void* header = nullptr;
    ASSERT_EQ(api->getImage(100, 256, &image, &header), 0);
    EXPECT_EQ(api->releaseImage(nullptr), E_USB_API_BASE_NULLPOINTER);
    UsbAbsImageLayout layout;
    ASSERT_EQ(api->fillImageHeader(&layout, image, header), 0);
    EXPECT_EQ(layout.data, image);
    EXPECT_EQ(layout.headerLength, 0u);
    EXPECT_EQ(layout.bits, 8u);
    EXPECT_EQ(layout.channels, 1u);
    EXPECT_EQ(layout.window[2], 2580u);
    EXPECT_EQ(api->fillImageHeader(nullptr, image, header), E_USB_API_BASE_NO_IMAGE);
    ASSERT_EQ(api->getImage(100, 256, &image, &header), 0);
    EXPECT_EQ(sim.ImagesOut(), 2);
    api.reset();
    EXPECT_EQ(sim.ImagesOut(), 0);
}

TEST_F(ApiBase, ShortCapabilityAnswersCountAsMissing)
{
    index = sim.AddCamera(kApiBaseSerial, "W52USB", 0xC008, 0x0C0509, 1600);
    const uint32_t claimsTwo[] = {2, 10, 1000, 10};
    sim.SetCaps(index, 8, claimsTwo, sizeof claimsTwo);
    const uint16_t gainClaimsThree[] = {0, 3, 0, 0};
    sim.SetCaps(index, 4, gainClaimsThree, sizeof gainClaimsThree);
    relist();
    api = std::make_unique<OptiluxApiBase>(&model, kApiBaseSerial);
    ASSERT_EQ(api->connect(), 0);
    double low = 0;
    double high = 0;
    EXPECT_EQ(api->getRange(OptiluxApiBase::ExposureRange, &low, &high), E_USB_API_BASE_CAPS_NOT_INIT);
    EXPECT_EQ(api->getRange(OptiluxApiBase::GainRange, &low, &high), E_USB_API_BASE_CAPS_NOT_INIT);
    EXPECT_EQ(api->getRange(2, &low, &high), E_USB_API_BASE_WRONG_RANGE_TYPE);
    // The camera stays usable.
    params.exposureTime.set(5000);
    EXPECT_EQ(apply(), 0);
}

TEST_F(ApiBase, EmptyInvertedOrUnorderedCapabilityRangesCountAsMissing)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> exposure;
        std::vector<uint16_t> gain;   // word 1 the count, then per entry (id, -, lowest, -, highest, -)
        int32_t exposureCapUs;
    };
    const Case cases[] = {
        {"inverted", {1, 1000, 10, 10}, {0, 1, 0, 0, 0xFFFF, 0, 10, 0}, 0},
        {"unordered", {2, 500, 900, 10, 10, 100, 10}, {0, 2, 0, 0, 50, 0, 90, 0, 0, 0, 60, 0, 10, 0}, 0},
        {"beyond the model's cap", {1, 2000, 5000, 10}, {0, 1, 0, 0, 0xFFFF, 0, 10, 0}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.exposureCapUs = c.exposureCapUs;
        sim.RemoveAll();
        index = sim.AddCamera(kApiBaseSerial, "W52USB", 0xC008, 0x0C0509, 1600);
        sim.SetCaps(index, 8, c.exposure.data(), uint32_t(c.exposure.size() * 4));
        sim.SetCaps(index, 4, c.gain.data(), uint32_t(c.gain.size() * 2));
        relist();
        api = std::make_unique<OptiluxApiBase>(&model, kApiBaseSerial);
        ASSERT_EQ(api->connect(), 0);
        double low = 0;
        double high = 0;
        EXPECT_EQ(api->getRange(OptiluxApiBase::ExposureRange, &low, &high), E_USB_API_BASE_CAPS_NOT_INIT);
        EXPECT_EQ(api->getRange(OptiluxApiBase::GainRange, &low, &high), E_USB_API_BASE_CAPS_NOT_INIT);
        params.exposureTime.set(5000);
        EXPECT_EQ(apply(), 0);
        api.reset();
    }
}

TEST_F(ApiBase, ResolutionRecordPlacesTheRegionOnTheSensor)
{
    ASSERT_EQ(plugAndConnect(), 0);
    // "1280 x 960 - live (NI)": binning 2 x 2, width addition 4, granularity 4 x 4.
    OptiluxParams::UsbResolution region;
    const uint32_t fields[5] = {6, 8, 4, 640, 480};
    std::memcpy(region.field, fields, sizeof fields);
    OptiluxParams::UsbResolution answer;
    ASSERT_EQ(api->setResolution(region, 0x01080001, &answer), 0);
    unsigned char record[20] = {};
    ASSERT_EQ(sim.GetValue(index, 0, record, sizeof record), 20u);
    EXPECT_EQ(word16(record), 2 * 8 + 8);
    EXPECT_EQ(word16(record + 2), 2 * 4 + 12);
    EXPECT_EQ(word16(record + 4), 2 * 640 + 4);
    EXPECT_EQ(word16(record + 6), 2 * 480);
    EXPECT_EQ(record[16], 1);
    EXPECT_EQ(std::memcmp(answer.field, fields, sizeof fields), 0);
    const uint32_t beyond[5] = {99, 0, 0, 32, 32};
    std::memcpy(region.field, beyond, sizeof beyond);
    EXPECT_EQ(api->setResolution(region, 0x01080001, nullptr), 3);
}

} // namespace
