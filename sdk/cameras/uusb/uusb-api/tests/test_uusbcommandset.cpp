/*
 * Runs the command set against a simulated camera and checks both the returned values and the
 * traffic recorded on the bus. Each test sets up the simulator first and then calls open(),
 * because opening the device and reading the command list is what the later calls rely on. Calls
 * that must be refused on the host side are checked by comparing the number of bus records before
 * and after. Frame settings are followed in both directions: as raw bytes on the way out and as
 * decoded entries on the way back.
 */
#include "simcommandfixture.h"
#include "libusbif.h"
#include "simfx3camera.h"
#include "uusbcommandset.h"
#include "usbwireformat.h"
#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class UUsbCommandSetTest : public SimCommandFixture
{
protected:
    void SetUp() override
    {
        SimCommandFixture::SetUp();
        camera->registers[0x1001] = {7};
        camera->registers[0x1002] = {-12};
        // The second member makes the register read-only: the write to 0x9000 further down is
        // refused with -112005, while reads return 42.
        camera->registers[0x9000] = {42, true};
    }
    void open()
    {
        ASSERT_EQ(usb.openDevice(kIds, 1, nullptr), 0);
        ASSERT_EQ(commands.readCommandList(), 0);
    }

};

} // namespace

TEST_F(UUsbCommandSetTest, ReadsTheCommandListWithinTheMaximumDataLength)
{
    // Has to be set before open(), which reads the command list. Codes take two bytes each, so 8
    // bytes hold four of them.
    camera->maxDataLength = 8;
    open();
    EXPECT_EQ(commands.maxDataLength(), 8u);
    EXPECT_TRUE(commands.isListed(4));
    EXPECT_FALSE(commands.isListed(16)); // the fifth code does not fit in 8 bytes
    EXPECT_FALSE(commands.isListed(264));

    char text[37];
    // Filled without any zero byte, so the string comparison passes only if the call writes the
    // terminator itself.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(commands.readCameraText(text), 0);
    EXPECT_STREQ(text, "SimFx3 camera");
}

TEST_F(UUsbCommandSetTest, ReadsAndWritesRegistersInRequestOrder)
{
    open();
    // Deliberately not in ascending order: an implementation that sorted the ids would swap -12
    // and 7.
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

    // Replies that arrive in another order than requested are an error, not something to sort out:
    // the three-register read fails as a whole.
    camera->reorderReadReplies = true;
    EXPECT_EQ(commands.readRegisters(ids, 3, values), -110103);
    EXPECT_EQ(commands.readRegisters(ids, 1, values), 0); // one register has no order

    // One register over the limit is refused before anything is sent, hence the unchanged record
    // count.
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
    // Must come before readCameraInformation(), which fetches the item. The call succeeds for all
    // three lengths, even when the item is missing.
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

// 36 bytes are nine 32-bit values. 24 bytes are six, and the last three then read as zero instead
// of taking defaults. With length 0 the whole set is replaced by defaults, including the first
// six, such as 1000000 instead of 2000000.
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
    // Without a capacity pointer the length must match exactly: item 1 is accepted with 4 at the
    // end of this test and refused with 8 here.
    EXPECT_EQ(commands.readCameraInfoItem(1, buffer, 8, nullptr), -110113);
    uint32_t capacity = 64;
    // With a capacity pointer the reply may be longer than the requested length, and the variable
    // is overwritten with the real size, here 36. That is why it is set to 64 again before the
    // next call.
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
    // The filler makes bytes that the call leaves unwritten show up in the comparisons. The first
    // word is set to -1 before the call and holds 0x55 after it.
    std::memset(record, 0xEE, sizeof record);
    const int32_t component = -1;
    std::memcpy(record, &component, 4);
    ASSERT_EQ(commands.readVersion(record), 0);
    int32_t words[17];
    std::memcpy(words, record, sizeof words);
    EXPECT_EQ(words[0], 0x55);
    EXPECT_EQ(record[4], 'a');
    EXPECT_EQ(record[35], 'a' + 31);
    // The record is one word, 32 bytes of text at offsets 4 to 35, then eight words from offset
    // 36, which is index 9. The last one must stay 65535: sign extension while widening would turn
    // it into -1.
    const int32_t expected[] = {1, 2, 2026, 12, 14, 3, 59, 0xFFFF};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(words[9 + i], expected[i]) << i;

    // Changing the simulator's list has no effect on the command set until readCommandList() runs
    // again. The version command is then unlisted and refused without any bus traffic.
    camera->commands = {1, 2, 3, 17};
    ASSERT_EQ(commands.readCommandList(), 0);
    const size_t before = bus.records().size();
    EXPECT_EQ(commands.readVersion(record), -110109);
    EXPECT_EQ(bus.records().size(), before);
}

namespace {

// The upper half of a key is the group, here 1, and the lower half the id: 201 gives 0x1000000C9.
// Another group is refused, as the test with group 2 shows.
constexpr uint64_t commandKey(uint32_t id)
{
    return uint64_t(1) << 32 | id;
}

// Builds one entry and sets numValues from the list. The list must fit into s.values, since the
// loop does not check; the longest one used here has four values.
UUsbFrameSetting setting(uint64_t k, int32_t frame, std::initializer_list<int32_t> values, bool flag)
{
    UUsbFrameSetting s{};
    s.key = k;
    s.frameIndex = frame;
    int32_t n = 0;
    for (int32_t v : values)
        s.values[n++] = v;
    s.numValues = n;
    s.flag = flag;
    return s;
}

} // namespace

TEST_F(UUsbCommandSetTest, FrameSettingsGoOutOneItemPerRegisterAndComeBackOnePerItem)
{
    open();
    // One, two and four values make seven register items on the wire, the 7 in the size sums
    // below.
    const std::vector<UUsbFrameSetting> entries{setting(commandKey(201), 0, {5000}, true),
                                                setting(commandKey(203), 1, {-7, 9}, false),
                                                setting(commandKey(114), 2, {1, 2, 3, 4}, true)};
    ASSERT_EQ(commands.configureFrameSettings(entries), 0);

    // Header with a host-to-camera data phase of 8 + 4 + 7 x 16 bytes, then the list itself.
    const auto records = bus.records();
    // The last two records are the command header and its data phase. The check keeps size() - 2
    // from wrapping around.
    ASSERT_GE(records.size(), 2u);
    const auto& header = records[records.size() - 2].bytes;
    const auto& phase = records.back().bytes;
    ASSERT_EQ(header.size(), 12u);
    EXPECT_EQ(header[0] | header[1] << 8, 264);
    EXPECT_EQ(header[6], 1);
    EXPECT_EQ(UsbWire::get32(header.data() + 8), 8u + 4 + 7 * 16);
    ASSERT_EQ(phase.size(), 8u + 4 + 7 * 16);
    EXPECT_EQ(camera->frameSettings(), std::vector<uint8_t>(phase.begin() + 8, phase.end()));
    EXPECT_EQ(UsbWire::get32(phase.data() + 8), 7u);
    // Skips the 8-byte phase header, the 4-byte count and two items (201 and the first value of
    // 203). An item is four 32-bit words: register, frame index, value, flag.
    const uint8_t* second = phase.data() + 12 + 16 * 2; // the second register of key 203
    EXPECT_EQ(UsbWire::get32(second), 0x1071u);
    EXPECT_EQ(UsbWire::get32(second + 4), 1u);
    EXPECT_EQ(int32_t(UsbWire::get32(second + 8)), 9);
    EXPECT_EQ(UsbWire::get32(second + 12), 0u);

    std::vector<UUsbFrameSetting> back;
    ASSERT_EQ(commands.getAllFrameSettings(back), 0);
    ASSERT_EQ(back.size(), 7u);
    // Reading back does not regroup the values: a key with several registers returns once per
    // register, each entry with a single value.
    const uint64_t keys[] = {commandKey(201), commandKey(203), commandKey(203), commandKey(114), commandKey(114), commandKey(114), commandKey(114)};
    const int32_t values[] = {5000, -7, 9, 1, 2, 3, 4};
    for (size_t i = 0; i < back.size(); ++i) {
        const uint64_t k = back[i].key; // by value: packed entries
        EXPECT_EQ(k, keys[i]) << i;
        EXPECT_EQ(back[i].values[0], values[i]) << i;
        EXPECT_EQ(back[i].numValues, 1) << i;
        EXPECT_EQ(back[i].flag, i == 0 || i >= 3) << i;
    }
    EXPECT_EQ(back[6].frameIndex, 2);
    EXPECT_EQ(commands.configureFrameSettings({}), 0);
}

TEST_F(UUsbCommandSetTest, FrameSettingsRefuseWhatTheyCannotMap)
{
    open();
    const size_t before = bus.records().size();
    // Three refusals that must happen before any transfer: a foreign group, an id that has no
    // frame setting, and one value for key 203, which needs two.
    EXPECT_EQ(commands.configureFrameSettings({setting(uint64_t(2) << 32 | 114, 0, {1}, false)}), -110405);
    EXPECT_EQ(commands.configureFrameSettings({setting(commandKey(6), 0, {1}, false)}), -110405);
    EXPECT_EQ(commands.configureFrameSettings({setting(commandKey(203), 0, {1}, false)}), -110119);
    EXPECT_EQ(bus.records().size(), before);

    // Lists the camera hands back: a register without key, a length that is not 16 N + 4.
    const auto store = [&](std::vector<uint8_t> list) {
        uint8_t none = 0;
        uint16_t replyLength = 0;
        uint32_t length = uint32_t(list.size());
        // Goes straight to the device and past the command set, whose own checks would not let
        // such lists through.
        ASSERT_EQ(usb.executeCommand(264, 0, nullptr, replyLength, &none, UsbWire::HostToCamera, length, list.data(),
                                     1000),
                  0);
    };
    std::vector<UUsbFrameSetting> back;
    // Count 1 and a complete item, 4 + 16 = 20 bytes, so only the unknown register 0x9999 (low
    // byte first) can be the reason for the error.
    store({1, 0, 0, 0, 0x99, 0x99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(commands.getAllFrameSettings(back), -110406);
    // Register 0x1012 is known, but a count of 2 needs 36 bytes and only 20 are there.
    store({2, 0, 0, 0, 0x12, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(commands.getAllFrameSettings(back), -110118);
    // A count of zero with one byte left over is also a length error, while the bare zero count
    // below is a valid empty list.
    store({0, 0, 0, 0, 1});
    EXPECT_EQ(commands.getAllFrameSettings(back), -110118);
    store({0, 0, 0, 0});
    EXPECT_EQ(commands.getAllFrameSettings(back), 0);
    EXPECT_TRUE(back.empty());
}

TEST_F(UUsbCommandSetTest, FrameSettingsNeedTheCommandListed)
{
    camera->commands = {1, 2, 3, 17};
    open();
    const size_t before = bus.records().size();
    std::vector<UUsbFrameSetting> back;
    // Writing and reading report the missing command with different codes, and neither sends
    // anything.
    EXPECT_EQ(commands.configureFrameSettings({setting(commandKey(201), 0, {1}, false)}), -110116);
    EXPECT_EQ(commands.getAllFrameSettings(back), -110117);
    EXPECT_EQ(bus.records().size(), before);
}
