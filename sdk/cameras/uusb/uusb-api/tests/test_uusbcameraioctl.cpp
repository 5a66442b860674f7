#include "simcommandfixture.h"
#include "libusbif.h"
#include "simfx3camera.h"
#include "usbwireformat.h"
#include "uusbcameraioctl.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class UUsbCameraIoctlTest : public SimCommandFixture
{
protected:
    void SetUp() override
    {
        SimCommandFixture::SetUp();
        camera->registers[0x1012] = {100};
        camera->registers[0x1013] = {65536};
    }
    void open()
    {
        ASSERT_EQ(usb.openDevice(kIds, 1, nullptr), 0);
        ASSERT_EQ(commands.readCommandList(), 0);
        ASSERT_EQ(commands.readCameraText(text), 0);
        ASSERT_EQ(commands.readCameraInformation(info), 0);
    }
    int32_t call(uint32_t code, void* b1 = nullptr, uint32_t l1 = 0, void* b2 = nullptr, uint32_t l2 = 0)
    {
        length1 = l1;
        length2 = l2;
        return ioctl.ioctl(code, b1, &length1, b2, &length2);
    }

    UUsbCameraInformation info{};
    char text[37] = {};
    UUsbCameraIoctl ioctl{usb, commands, info, text};
    uint32_t length1 = 0;
    uint32_t length2 = 0;
};

} // namespace

TEST_F(UUsbCameraIoctlTest, ResetAndCommand48SendTheirExactBytes)
{
    EXPECT_EQ(call(0x3012), -111009);
    open();
    const size_t before = bus.records().size();
    ASSERT_EQ(call(0x2000), 0);
    ASSERT_EQ(call(0x3012), 0);
    const auto records = bus.records();
    ASSERT_EQ(records.size(), before + 2);
    EXPECT_EQ(records[before].endpoint, 0x01);
    EXPECT_EQ(records[before].bytes, (Bytes{0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const auto& control = records[before + 1];
    EXPECT_EQ(control.endpoint, 0);
    EXPECT_EQ(control.requestType, 0x20);
    EXPECT_EQ(control.request, 0);
    EXPECT_EQ(control.value, 0);
    EXPECT_EQ(control.index, 0);
    EXPECT_EQ(control.length, 12);
    EXPECT_EQ(control.bytes, (Bytes{0x10, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The control request leaves nothing in the reply pipe: the next command is clean.
    EXPECT_EQ(call(0x3010), 0);
    EXPECT_EQ(call(0x3011), 0);
    uint32_t speed = 0;
    EXPECT_EQ(call(0x10, &speed, 4), 0);
    EXPECT_EQ(speed, 4u);
    EXPECT_EQ(call(0x10, &speed, 8), -110108);
    EXPECT_EQ(call(0x4444), -110105);
}

struct CopyCase
{
    const char* name;
    uint32_t code;
    uint32_t size;
};

class UUsbCameraIoctlCopyTest : public UUsbCameraIoctlTest, public ::testing::WithParamInterface<CopyCase>
{
};

TEST_P(UUsbCameraIoctlCopyTest, RefusesASmallBufferAndSaysTheSize)
{
    open();
    uint8_t buffer[80];
    std::memset(buffer, 0xCC, sizeof buffer);
    EXPECT_EQ(call(GetParam().code, buffer, GetParam().size - 1), -110106);
    EXPECT_EQ(length1, GetParam().size);
    EXPECT_EQ(buffer[0], 0xCC);
    ASSERT_EQ(call(GetParam().code, buffer, GetParam().size), 0);
    EXPECT_EQ(buffer[GetParam().size], 0xCC);
}

INSTANTIATE_TEST_SUITE_P(Copies, UUsbCameraIoctlCopyTest,
                         ::testing::Values(CopyCase{"Matrix", 0x1000, 72}, CopyCase{"Value1", 0x1001, 4},
                                           CopyCase{"WhiteValues", 0x1002, 12}, CopyCase{"Level", 0x1003, 4},
                                           CopyCase{"Pair", 0x1004, 8}, CopyCase{"CameraText", 0x1007, 37},
                                           CopyCase{"Exposure", 0x1008, 12}, CopyCase{"Gain", 0x1009, 12},
                                           CopyCase{"Third", 0x100A, 12}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST_F(UUsbCameraIoctlTest, CopiesCarryTheCameraInformation)
{
    open();
    char textOut[37];
    std::memset(textOut, 'x', sizeof textOut);
    ASSERT_EQ(call(0x1007, textOut, 37), 0);
    EXPECT_STREQ(textOut, "SimFx3 camera");
    uint32_t triple[3];
    ASSERT_EQ(call(0x1009, triple, 12), 0);
    EXPECT_EQ(triple[0], 65536u);
    EXPECT_EQ(triple[1], 4194304u);
    double matrix[9];
    ASSERT_EQ(call(0x1000, matrix, 72), 0);
    EXPECT_DOUBLE_EQ(matrix[4], 1.0);
    uint32_t pair[2];
    ASSERT_EQ(call(0x1004, pair, 8), 0);
    EXPECT_EQ(pair[0], 64u);

    uint8_t item[64];
    ASSERT_EQ(call(0x1005, item, sizeof item), 0);
    EXPECT_EQ(length1, 50u);
    EXPECT_EQ(item[0], 0x50);
    ASSERT_EQ(call(0x1006, item, sizeof item), 0);
    EXPECT_EQ(length1, 60u);
    EXPECT_LT(call(0x1006, item, 10), 0); // more than the capacity overflows the transfer
}

TEST_F(UUsbCameraIoctlTest, RegistersReadAndWriteInPairs)
{
    open();
    uint32_t ids[2] = {0x1013, 0x1012};
    int32_t values[2] = {70000, 250};
    ASSERT_EQ(call(0x101, ids, 8, values, 8), 0);
    EXPECT_EQ(camera->registers[0x1012].value, 250);
    int32_t back[2] = {};
    ASSERT_EQ(call(0x100, ids, 8, back, 8), 0);
    EXPECT_EQ(back[0], 70000);
    EXPECT_EQ(back[1], 250);
    EXPECT_EQ(call(0x100, ids, 8, back, 4), -110108);
    EXPECT_EQ(call(0x100, ids, 6, back, 6), -110108);
    EXPECT_EQ(call(0x101, nullptr, 8, back, 8), -110108);
}

TEST_F(UUsbCameraIoctlTest, GenericCommandNeedsAListedCodeAndAKnownDirection)
{
    open();
    uint8_t params[4] = {1, 0, 0, 0};
    uint8_t data[1024] = {};
    UUsbGenericCommand c{};
    c.code = 0x2000;
    c.params = params;
    c.paramLength = 4;
    c.timeoutMs = 1000;
    c.direction = 2;
    c.data = data;
    c.dataLength = sizeof data;
    ASSERT_EQ(call(0x3101, &c, sizeof c), 0);
    EXPECT_EQ(c.dataLength, 1024u);
    EXPECT_EQ(data[5], uint8_t(5 * 3 + 1));
    EXPECT_EQ(c.replyLength, 0u);

    const size_t before = bus.records().size();
    c.code = 0x3333;
    EXPECT_EQ(call(0x3101, &c, sizeof c), -110111);
    c.code = 0x2000;
    c.direction = 3;
    EXPECT_EQ(call(0x3101, &c, sizeof c), -110108);
    EXPECT_EQ(call(0x3101, &c, sizeof c - 1), -110108);
    EXPECT_EQ(bus.records().size(), before);
}

TEST_F(UUsbCameraIoctlTest, FirmwareGoesOutAndComesBackWithItsCount)
{
    open();
    std::vector<uint8_t> image(5000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7);
    ASSERT_EQ(call(0x3000, image.data(), uint32_t(image.size())), 0);
    EXPECT_EQ(camera->firmware(), image);

    std::vector<uint8_t> back(image.size() + 100);
    ASSERT_EQ(call(0x3001, back.data(), uint32_t(back.size()), nullptr, 0), 0);
    EXPECT_EQ(length1, back.size()); // not updated
    EXPECT_EQ(length2, image.size());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), back.begin()));

    camera->firmwareReadLimit = 3000;
    ASSERT_EQ(call(0x3001, back.data(), uint32_t(back.size()), nullptr, 0), 0);
    EXPECT_EQ(length2, 3000u);
}

TEST_F(UUsbCameraIoctlTest, StoreRecordsAreWrittenAndReadBack)
{
    open();
    uint8_t record[UUsbCameraIoctl::kStoreRecordSize] = {};
    record[0] = 3;
    const uint32_t valueLength = 12;
    std::memcpy(record + 4, &valueLength, 4);
    std::strcpy(reinterpret_cast<char*>(record + 8), "gains");
    std::memcpy(record + 40, "hello world!", 12);
    ASSERT_EQ(call(0x3005, record, sizeof record), 0);

    uint8_t read[UUsbCameraIoctl::kStoreRecordSize] = {};
    std::strcpy(reinterpret_cast<char*>(read + 8), "gains");
    ASSERT_EQ(call(0x3006, read, sizeof read), 0);
    uint32_t readLength = 0;
    std::memcpy(&readLength, read + 4, 4);
    EXPECT_EQ(readLength, 12u);
    EXPECT_EQ(std::memcmp(read + 40, "hello world!", 12), 0);

    std::strcpy(reinterpret_cast<char*>(read + 8), "other");
    EXPECT_EQ(call(0x3006, read, sizeof read), -112018);
    EXPECT_EQ(call(0x3006, read, sizeof read - 1), -110108);
    camera->commands = {1, 2, 3, 17};
    ASSERT_EQ(commands.readCommandList(), 0);
    EXPECT_EQ(call(0x3005, record, sizeof record), -110111);
}

TEST_F(UUsbCameraIoctlTest, DataCommandVersionAndTheF000Pair)
{
    open();
    uint8_t params[3] = {1, 2, 3};
    uint8_t data[16] = {};
    ASSERT_EQ(call(0x3100, params, 3, data, sizeof data), 0);
    EXPECT_EQ(length2, 3u);
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(data[2], 1);

    uint32_t pairIn[2] = {5, 77};
    ASSERT_EQ(call(0xF001, pairIn, 8), 0);
    uint32_t value = 5;
    ASSERT_EQ(call(0xF002, &value, 4), 0);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(call(0xF001, pairIn, 4), -110106);
    EXPECT_EQ(call(0xF002, &value, 8), -110106);

    int32_t version[17] = {-1};
    ASSERT_EQ(call(0x3002, version, sizeof version), 0);
    EXPECT_EQ(version[0], 0x55);
    EXPECT_EQ(version[11], 2026);
    EXPECT_EQ(call(0x3002, version, sizeof version - 4), -110108);
}
