#include "uusbcamerafixture.h"
#include "usbwireformat.h"
#include "uusbsqrtdecoder.h"

#include <array>
#include <atomic>
#include <cstring>
#include <future>

namespace {

constexpr uint64_t cameraKey(int32_t id)
{
    return uint64_t(1) << 32 | uint32_t(id);
}

using UUsbCameraTest = UUsbCameraFixture;

uint16_t pixel(const uint8_t* buffer, size_t index)
{
    return uint16_t(buffer[2 * index] | buffer[2 * index + 1] << 8);
}

} // namespace

TEST_F(UUsbCameraTest, ListsCamerasSerialFirstAndOnlyADeviceObjectOpens)
{
    plug("SIM1");
    plug("SIM2");
    UUsbCamera* listing = UUsbCamera::create(0, 0, 0);
    ASSERT_NE(listing, nullptr);
    UUsbCameraRecord records[4];
    int32_t count = 4;
    EXPECT_GE(listing->listCameras(records, count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(records[0].serialNumber, "SIM1");
    EXPECT_STREQ(records[0].product, "Sim FX3");
    EXPECT_EQ(records[1].vendorId, uint32_t(kUUsbSupportedDeviceIds[0].vendorId));
    EXPECT_EQ(listing->open(nullptr), -1);
    EXPECT_EQ(listing->release(), 0);

    // An unsupported pair finds nothing.
    UUsbCamera* narrow = UUsbCamera::create(0, 0x1, 0x2);
    count = 4;
    narrow->listCameras(records, count);
    EXPECT_EQ(count, 0);
    narrow->release();

    camera = UUsbCamera::create(1, 0, 0);
    std::strcpy(records[0].serialNumber, "SIM2");
    ASSERT_EQ(camera->open(&records[0]), 0);
    char text[37];
    uint32_t length = sizeof text;
    ASSERT_EQ(camera->ioctl(0x1007, text, &length, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "SimFx3 camera");
}

TEST_F(UUsbCameraTest, ShotOfThreeHandsOutExactlyThreeImages)
{
    sim->shotFrames = 3;
    openCamera();
    uint8_t* buffer = nullptr;
    UUsbImageRecord record{};
    EXPECT_EQ(camera->getImage(&buffer, &record), -110101);
    ASSERT_EQ(camera->shot(3), 0);
    EXPECT_EQ(camera->startLive(true), -110107);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(camera->getImage(&buffer, &record), 0) << i;
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(record.width, 64);
        EXPECT_EQ(record.height, 32);
        EXPECT_EQ(record.significantBits, 12);
        EXPECT_EQ(record.bufferSize, 64 * 32 * 2);
        EXPECT_EQ(record.exposure, 10000);
        EXPECT_EQ(record.gain, 65536);
        EXPECT_EQ(record.offsetX, 4);
        EXPECT_EQ(record.offsetY, 2);
        EXPECT_EQ(record.temperature, (-5 * 256 + 128) * 256);
        EXPECT_EQ(record.level, 168);
        EXPECT_EQ(record.rawLength, 60);
        EXPECT_EQ(record.decodeTable, nullptr);
        // The pattern carries the frame id.
        EXPECT_EQ(pixel(buffer, 0), record.frameId & 0xFFF);
        EXPECT_EQ(pixel(buffer, 65), (record.frameId + 1 + 3) & 0xFFF);
        EXPECT_EQ(camera->releaseImage(buffer), 0);
    }
    EXPECT_EQ(camera->getImage(&buffer, &record), -110101);
    EXPECT_EQ(camera->releaseImage(nullptr), 0);
}

TEST_F(UUsbCameraTest, LiveImagesFlowUntilStopAndAWaitingGetImageIsAborted)
{
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    uint8_t* buffer = nullptr;
    UUsbImageRecord record{};
    int32_t last = -1;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(camera->getImage(&buffer, &record), 0) << i;
        EXPECT_GT(record.frameId, last);
        last = record.frameId;
        camera->releaseImage(buffer);
    }
    ASSERT_EQ(camera->stopLive(), 0);
    EXPECT_EQ(camera->getImage(&buffer, &record), -110101);

    // No frame comes: a getImage waits until stopLive ends it.
    sim->sendFrames = false;
    ASSERT_EQ(camera->startLive(false), 0);
    auto waiting = std::async(std::launch::async, [&] {
        uint8_t* b = nullptr;
        return camera->getImage(&b, nullptr);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(camera->stopLive(), 0);
    EXPECT_EQ(waiting.get(), -110115);
}

TEST_F(UUsbCameraTest, CompressedImagesDecodeInPlaceOrCarryTheirTable)
{
    sim->sensorModes = {{0, 0, 40, 10, 0, 12, 8, {0, 0}, 1}};
    openCamera();
    for (int decode : {1, 0}) {
        ASSERT_EQ(camera->setIntParameter(cameraKey(311), decode), 0);
        ASSERT_EQ(camera->shot(1), 0);
        uint8_t* buffer = nullptr;
        UUsbImageRecord record{};
        ASSERT_EQ(camera->getImage(&buffer, &record), 0);
        EXPECT_EQ(record.bufferSize, 2 * 40 * 10);
        const uint8_t code = uint8_t(record.frameId + 7 + 3 * 9); // pixel (7, 9)
        const uint16_t* table = UUsbSqrtDecoder::table(12);
        if (decode) {
            EXPECT_EQ(record.decodeTable, nullptr);
            EXPECT_EQ(pixel(buffer, 9 * 40 + 7), table[code]);
        } else {
            EXPECT_EQ(record.decodeTable, table);
            EXPECT_EQ(buffer[9 * 40 + 7], code);
        }
        camera->releaseImage(buffer);
    }
}

TEST_F(UUsbCameraTest, ExpandWidensEightBitImagesAndLocksOnceStarted)
{
    sim->sensorModes = {{0, 0, 16, 4, 0, 8, 8, {0, 0}, 0}};
    openCamera();
    ASSERT_EQ(camera->setIntParameter(cameraKey(310), 1), 0);
    sim->editStatus = nullptr;
    ASSERT_EQ(camera->shot(1), 0);
    uint8_t* buffer = nullptr;
    UUsbImageRecord record{};
    ASSERT_EQ(camera->getImage(&buffer, &record), 0);
    EXPECT_EQ(record.bufferSize, 2 * 16 * 4);
    const uint8_t b = uint8_t(record.frameId + 3 + 3 * 2);
    EXPECT_EQ(pixel(buffer, 2 * 16 + 3), uint16_t(b << 4 | b >> 4));
    camera->releaseImage(buffer);
    EXPECT_EQ(camera->setIntParameter(cameraKey(310), 0), -110404);
    ASSERT_EQ(camera->stopLive(), 0);
    EXPECT_EQ(camera->setIntParameter(cameraKey(310), 0), -110404);
}

struct StatusCase
{
    const char* name;
    std::function<void(std::vector<uint8_t>&)> edit;
    int32_t result;
    int32_t bufferSize;
};

class UUsbCameraStatusTest : public UUsbCameraFixture, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(UUsbCameraStatusTest, SizesComeFromTheStatusWithinLimits)
{
    openCamera();
    sim->editStatus = GetParam().edit;
    ASSERT_EQ(camera->shot(1), 0);
    uint8_t* buffer = nullptr;
    UUsbImageRecord record{};
    EXPECT_EQ(camera->getImage(&buffer, &record), GetParam().result);
    if (GetParam().result == 0) {
        EXPECT_EQ(record.bufferSize, GetParam().bufferSize);
    }
    camera->releaseImage(buffer);
    // The next command still works.
    int32_t exposure = 0;
    EXPECT_EQ(camera->getIntParameter(cameraKey(201), exposure, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Status, UUsbCameraStatusTest,
    ::testing::Values(
        StatusCase{"Plain", nullptr, 0, 4096},
        StatusCase{"CompressedEightBits", [](std::vector<uint8_t>& s) { s[16] = 8; s[17] = 8; s[18] = 1; }, -110114, 0},
        StatusCase{"BitsDisagree", [](std::vector<uint8_t>& s) { s[17] = 8; }, -110114, 0},
        StatusCase{"EntryThreeAbove100MiBIgnored",
                   [](std::vector<uint8_t>& s) { UsbWire::put32(s.data() + 12, 104857601); }, 0, 4096},
        StatusCase{"HugeGeometry",
                   [](std::vector<uint8_t>& s) { UsbWire::put16(s.data() + 8, 65535); UsbWire::put16(s.data() + 10, 65535); },
                   -110114, 0},
        StatusCase{"ShortStatusKeepsTemplateSizes", [](std::vector<uint8_t>& s) { s.resize(20); UsbWire::put16(s.data() + 2, 16); }, 0, 4096}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(UUsbCameraTest, ParameterEventsReachTheCallback)
{
    sim->registers[0x7000] = {0};
    openCamera();
    std::mutex lock;
    std::vector<std::array<int32_t, 4>> events;
    camera->setEventCallback([&](int32_t id, uint32_t detail, int32_t a, int32_t b) {
        std::lock_guard<std::mutex> guard(lock);
        events.push_back({id, int32_t(detail), a, b});
    });
    const auto count = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return events.size();
    };
    ASSERT_EQ(camera->setIntParameter(cameraKey(201), 2500), 0);
    ASSERT_TRUE(eventually([&] { return count() == 1; }));
    uint32_t ids[2] = {0x9000, 0x7000};
    int32_t values[2] = {-4, 8};
    uint32_t l1 = 8, l2 = 8;
    ASSERT_EQ(camera->ioctl(0x101, ids, &l1, values, &l2), 0); // 0x7000 has no parameter id
    // A count that does not match the length is ignored.
    std::vector<uint8_t> bad(12, 0);
    UsbWire::put32(bad.data(), 2);
    sim->sendEvent(bus, deviceId, 0x101, bad);
    sim->sendEvent(bus, deviceId, 0x200, {7, 0, 0, 0});
    sim->sendEvent(bus, deviceId, 0x300, {1, 0, 0, 0, 2, 0, 0, 0});
    ASSERT_TRUE(eventually([&] { return count() >= 4; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    camera->setEventCallback(nullptr); // it refers to this test's locals
    std::lock_guard<std::mutex> guard(lock);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], (std::array<int32_t, 4>{1, 0, 201, 2500}));
    EXPECT_EQ(events[1], (std::array<int32_t, 4>{1, 0, 0x9000, -4}));
    EXPECT_EQ(events[2], (std::array<int32_t, 4>{2, 0x200, 7, 0}));
    EXPECT_EQ(events[3], (std::array<int32_t, 4>{0xFFFF, 0x300, 1, 2}));
}

TEST_F(UUsbCameraTest, ReopensAfterCloseAndReleasesDuringLive)
{
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    uint8_t* buffer = nullptr;
    ASSERT_EQ(camera->getImage(&buffer, nullptr), 0);
    camera->releaseImage(buffer);
    EXPECT_EQ(camera->close(), 0);
    EXPECT_FALSE(camera->hasParameter(cameraKey(201)));
    ASSERT_EQ(camera->open(nullptr), 0);
    ASSERT_EQ(camera->startLive(true), 0);
    ASSERT_EQ(camera->getImage(&buffer, nullptr), 0);
    // Release with live running and an image still out.
    EXPECT_EQ(camera->release(), 0);
    camera = nullptr;
    EXPECT_EQ(bus.openHandles(), 0);
}

TEST_F(UUsbCameraTest, UnplugDuringLiveGivesErrorsAndReleaseFinishes)
{
    openCamera();
    ASSERT_EQ(camera->startLive(true), 0);
    uint8_t* buffer = nullptr;
    ASSERT_EQ(camera->getImage(&buffer, nullptr), 0);
    camera->releaseImage(buffer);
    bus.unplug(deviceId);
    int32_t result = 0;
    for (int i = 0; i < 20 && result == 0; ++i) {
        result = camera->getImage(&buffer, nullptr);
        camera->releaseImage(buffer);
    }
    EXPECT_LT(result, 0);
    camera->release();
    camera = nullptr;
}

TEST_F(UUsbCameraTest, FrameSettingsDecideTheFramesOfAShot)
{
    openCamera();
    std::vector<UUsbFrameSetting> frames(2);
    for (int i = 0; i < 2; ++i) {
        frames[size_t(i)] = {};
        frames[size_t(i)].key = cameraKey(201);
        frames[size_t(i)].frameIndex = i;
        frames[size_t(i)].values[0] = 1000 * (i + 1);
        frames[size_t(i)].numValues = 1;
        frames[size_t(i)].flag = true;
    }
    ASSERT_EQ(camera->configureFrameSettings(frames), 0);
    std::vector<UUsbFrameSetting> back;
    ASSERT_EQ(camera->getAllFrameSettings(back), 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].values[0], 2000);
    ASSERT_EQ(camera->shot(2), 0);
    uint8_t* buffer = nullptr;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(camera->getImage(&buffer, nullptr), 0);
        camera->releaseImage(buffer);
    }
    EXPECT_EQ(sim->framesSent(), 2u);
}

TEST_F(UUsbCameraTest, ImageThreadAsksForRealTimePriorityOnlyWithSeveralProcessors)
{
    const auto priorityLines = [this] {
        int n = 0;
        for (const std::string& line : debugLines())
            n += line.find("priority") != std::string::npos;
        return n;
    };
    plug();
    for (int processors : {1, 2}) {
        UUsbCamera::setProcessorCountForTesting(processors);
        UUsbCamera* object = UUsbCamera::create(1, 0, 0);
        // A refused priority costs one debug line and never the open.
        EXPECT_EQ(object->open(nullptr), 0);
        EXPECT_EQ(object->release(), 0);
        if (processors == 1)
            EXPECT_EQ(priorityLines(), 0);
        else
            EXPECT_LE(priorityLines(), 1);
    }
    UUsbCamera::setProcessorCountForTesting(0);
}
