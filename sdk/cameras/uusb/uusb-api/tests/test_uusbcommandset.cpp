#include "fakelibusb.h"
#include "libusbif.h"
#include "simfx3camera.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

const UUsbDeviceId kIds[] = {{0x1234, 0x0001}};

class UUsbCommandSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeLibUsb::install();
        bus.reset();
        camera = std::make_shared<SimFx3Camera>();
        camera->registers[0x1001] = {7};
        camera->registers[0x1002] = {-12};
        camera->registers[0x9000] = {42, true};
        FakeLibUsb::DeviceConfig config;
        config.vendorId = 0x1234;
        config.productId = 0x0001;
        config.serialNumber = "SN1";
        config.product = "Sim";
        bus.addDevice(config, camera);
    }
    void TearDown() override
    {
        usb.shutdown();
        bus.reset();
        FakeLibUsb::uninstall();
    }
    void open()
    {
        ASSERT_EQ(usb.openDevice(kIds, 1, nullptr), 0);
        ASSERT_EQ(commands.readCommandList(), 0);
    }

    FakeLibUsb& bus = FakeLibUsb::instance();
    std::shared_ptr<SimFx3Camera> camera;
    LibUsbIf usb{0};
    UUsbCommandSet commands{usb};
};

} // namespace

TEST_F(UUsbCommandSetTest, ReadsTheCommandListWithinTheMaximumDataLength)
{
    camera->maxDataLength = 8;
    open();
    EXPECT_EQ(commands.maxDataLength(), 8u);
    EXPECT_TRUE(commands.isListed(4));
    EXPECT_FALSE(commands.isListed(16)); // the fifth code does not fit in 8 bytes
    EXPECT_FALSE(commands.isListed(264));

    char text[37];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(commands.readCameraText(text), 0);
    EXPECT_STREQ(text, "SimFx3 camera");
}

TEST_F(UUsbCommandSetTest, ReadsAndWritesRegistersInRequestOrder)
{
    open();
    const uint32_t ids[] = {0x1002, 0x1001, 0x9000};
    int32_t values[3] = {};
    ASSERT_EQ(commands.readRegisters(ids, 3, values), 0);
    EXPECT_EQ(values[0], -12);
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(values[2], 42);

    const int32_t written[] = {-3, 99};
    ASSERT_EQ(commands.writeRegisters(ids, written, 2), 0);
    EXPECT_EQ(camera->registers[0x1002].value, -3);
    EXPECT_EQ(camera->registers[0x1001].value, 99);

    // Camera status -5 (read-only) and -4 (no such register) arrive mapped.
    EXPECT_EQ(commands.writeRegisters(ids + 2, written, 1), -112005);
    const uint32_t missing[] = {0x7777};
    EXPECT_EQ(commands.readRegisters(missing, 1, values), -112004);

    camera->reorderReadReplies = true;
    EXPECT_EQ(commands.readRegisters(ids, 3, values), -110103);
    EXPECT_EQ(commands.readRegisters(ids, 1, values), 0); // one register has no order

    uint32_t tooMany[UUsbCommandSet::kMaxRegistersPerCommand + 1] = {};
    const size_t before = bus.records().size();
    EXPECT_EQ(commands.readRegisters(tooMany, UUsbCommandSet::kMaxRegistersPerCommand + 1, values), -111010);
    EXPECT_EQ(bus.records().size(), before);
}

struct Item7Case
{
    const char* name;
    uint32_t length;
    uint32_t expected[9];
};

class UUsbCameraInformationTest : public UUsbCommandSetTest, public ::testing::WithParamInterface<Item7Case>
{
};

TEST_P(UUsbCameraInformationTest, ReadsItemsWithTheirFallbacks)
{
    camera->item7Length = GetParam().length;
    camera->whiteBits = 12;
    camera->whiteValues[0] = 0x800;
    camera->whiteValues[1] = 0xABC;
    open();
    UUsbCameraInformation info{};
    ASSERT_EQ(commands.readCameraInformation(info), 0);
    EXPECT_DOUBLE_EQ(info.matrix[0], 1.0);
    EXPECT_DOUBLE_EQ(info.matrix[1], 0.0);
    EXPECT_DOUBLE_EQ(info.matrix[8], 1.0);
    EXPECT_EQ(info.value1, 1u);
    // Twelve bits are shifted left by four onto the 16-bit scale.
    EXPECT_EQ(info.values16[0], 0x8000);
    EXPECT_EQ(info.values16[1], 0xABC0);
    EXPECT_EQ(info.level, 4000u);
    EXPECT_EQ(info.pair[0], 64u);
    EXPECT_EQ(info.pair[1], 8u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(info.triples[i], GetParam().expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Item7, UUsbCameraInformationTest,
    ::testing::Values(Item7Case{"NineValues", 36, {10, 2000000, 10, 65536, 4194304, 4096, 65536, 655360, 16384}},
                      Item7Case{"SixValues", 24, {10, 2000000, 10, 65536, 4194304, 4096, 0, 0, 0}},
                      Item7Case{"Missing", 0, {1, 1000000, 1, 65536, 8388608, 8192, 65536, 1310720, 32768}}),
    [](const ::testing::TestParamInfo<Item7Case>& info) { return std::string(info.param.name); });

TEST_F(UUsbCommandSetTest, CameraInformationItemLengthsAreChecked)
{
    open();
    uint8_t buffer[64];
    EXPECT_EQ(commands.readCameraInfoItem(1, buffer, 8, nullptr), -110113);
    uint32_t capacity = 64;
    EXPECT_EQ(commands.readCameraInfoItem(4, buffer, 1, &capacity), 0);
    EXPECT_EQ(capacity, 36u);
    capacity = 64;
    EXPECT_EQ(commands.readCameraInfoItem(1, buffer, 8, &capacity), -110113);
    // The next command still works after the mismatches.
    EXPECT_EQ(commands.readCameraInfoItem(1, buffer, 4, nullptr), 0);
}

TEST_F(UUsbCommandSetTest, WidensTheVersionRecordToInt32)
{
    open();
    uint8_t record[UUsbCommandSet::kVersionRecordSize];
    std::memset(record, 0xEE, sizeof record);
    const int32_t component = -1;
    std::memcpy(record, &component, 4);
    ASSERT_EQ(commands.readVersion(record), 0);
    int32_t words[17];
    std::memcpy(words, record, sizeof words);
    EXPECT_EQ(words[0], 0x55);
    EXPECT_EQ(record[4], 'a');
    EXPECT_EQ(record[35], 'a' + 31);
    const int32_t expected[] = {1, 2, 2026, 12, 14, 3, 59, 0xFFFF};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(words[9 + i], expected[i]) << i;

    camera->commands = {1, 2, 3, 17};
    ASSERT_EQ(commands.readCommandList(), 0);
    const size_t before = bus.records().size();
    EXPECT_EQ(commands.readVersion(record), -110109);
    EXPECT_EQ(bus.records().size(), before);
}
