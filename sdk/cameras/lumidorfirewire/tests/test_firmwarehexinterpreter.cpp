#include "firewirecommand.h"
#include "firmwarehexinterpreter.h"

#include "firec.h"
#include "firewirecompanyids.h"
#include "interfaceclasses.h"
#include "simbus.h"
#include "simfirewirecamera.h"
#include "win32clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One Intel HEX line with its checksum.
std::string hexRecord(uint8_t type, uint16_t address, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    uint8_t sum = 0;
    for (uint8_t b : bytes)
        sum = static_cast<uint8_t>(sum + b);
    bytes.push_back(static_cast<uint8_t>(-sum));
    std::string line = ":";
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        line += pair;
    }
    return line + "\r\n";
}

std::vector<uint8_t> counting(size_t n, uint8_t first = 0)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(first + i);
    return v;
}

const std::string kEnd = ":00000001FF\r\n";

struct FlashWrite
{
    uint32_t address;
    std::vector<uint8_t> data;
    bool operator==(const FlashWrite& o) const { return address == o.address && data == o.data; }
};

void PrintTo(const FlashWrite& w, std::ostream* os) { *os << std::hex << w.address << "+" << w.data.size(); }

// A connected camera on the simulated bus that keeps every flash command it receives.
class FlashCamera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = SimBus::install();
        win32SetClockFactor(50.0);
        camera = bus->addCamera((kFireWireCompanyA << 40) | 0x188001, kInterfaceClasses[0]);
        camera->personality = [this](const uint8_t* command, uint8_t*) {
            if (command[0] == 0xF1) {
                const uint32_t address = command[2] | command[3] << 8 | command[4] << 16 | uint32_t(command[5]) << 24;
                std::lock_guard<std::mutex> lock(mutex);
                writes.push_back({address, std::vector<uint8_t>(command + 6, command + 6 + command[1])});
            }
            return false;
        };
        ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
        ASSERT_EQ(FireC_ConnectCamera(camera->nodeId(), nullptr, nullptr), 0);
    }
    void TearDown() override
    {
        FireC_Exit();
        win32SetClockFactor(1.0);
        SimBus::uninstall();
    }
    std::vector<FlashWrite> flashed()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return writes;
    }
    std::shared_ptr<SimBus> bus;
    std::shared_ptr<SimFireWireCamera> camera;
    std::mutex mutex;
    std::vector<FlashWrite> writes;
};

struct HexCase
{
    std::string name;
    std::string text;
    int32_t result;
    std::vector<FlashWrite> writes;
};

class HexToFlash : public FlashCamera, public ::testing::WithParamInterface<HexCase>
{
};

TEST_P(HexToFlash, WritesTheDataRecordsAtTheirFlashAddress)
{
    FirmwareHexInterpreter hex(camera->nodeId());
    const HexCase& c = GetParam();
    EXPECT_EQ(hex.writeHexToFlash(c.text.data(), c.text.size()), c.result);
    EXPECT_EQ(flashed(), c.writes);
}

std::string withBadChecksum(std::string line)
{
    line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
    return line;
}

// A 17-byte record whose checksum is right: only its length is wrong.
std::string seventeenBytes() { return hexRecord(0, 0x0010, counting(17)); }

INSTANTIATE_TEST_SUITE_P(
    Texts, HexToFlash,
    ::testing::Values(
        HexCase{"DataBeforeAnyAddressRecord", hexRecord(0, 0x10, counting(16)) + kEnd, -120201, {}},
        HexCase{"LinearAddress",
                "FIRMWARE header\r\n" + hexRecord(4, 0, {0x00, 0x01}) + hexRecord(0, 0x0010, counting(16)) + kEnd,
                0,
                {{0x00010010, counting(16)}}},
        HexCase{"SegmentAddress",
                hexRecord(2, 0, {0x12, 0x34}) + hexRecord(0, 0x0002, counting(3, 7)) + kEnd,
                0,
                {{0x12342, counting(3, 7)}}},
        HexCase{"WrongChecksumStopsBeforeTheRecord",
                hexRecord(4, 0, {0, 0}) + hexRecord(0, 0, counting(4)) + withBadChecksum(hexRecord(0, 4, counting(4)))
                    + kEnd,
                -120201,
                {{0, counting(4)}}},
        HexCase{"RecordOfSeventeenBytes", hexRecord(4, 0, {0, 0}) + seventeenBytes() + kEnd, -120201, {}},
        HexCase{"NoEndRecord", hexRecord(4, 0, {0, 0}) + hexRecord(0, 0, counting(2)), -120201, {{0, counting(2)}}},
        HexCase{"EndWithoutAddress", kEnd, -120201, {}},
        HexCase{"LineEndInsideARecord", hexRecord(4, 0, {0, 0}) + ":0400\r\n00000102030406\r\n" + kEnd, -120201, {}},
        HexCase{"ColonInsideALineIsNoRecord",
                hexRecord(4, 0, {0, 0}) + "x" + hexRecord(0, 0, counting(2)) + kEnd.substr(0, kEnd.size() - 2),
                0,
                {}},
        HexCase{"OtherTypesIgnored",
                hexRecord(4, 0, {0, 2}) + hexRecord(5, 0, {1, 2, 3, 4}) + hexRecord(0, 0, {9}) + kEnd,
                0,
                {{0x20000, {9}}}}),
    [](const ::testing::TestParamInfo<HexCase>& info) { return info.param.name; });

TEST_F(FlashCamera, FlashCommandsCarryAtMost26Bytes)
{
    FirmwareHexInterpreter hex(camera->nodeId());
    const std::vector<uint8_t> data = counting(60);
    ASSERT_EQ(hex.writeFlash(data.data(), 0x01020304, 60), 0);
    EXPECT_EQ(flashed(), (std::vector<FlashWrite>{{0x01020304, counting(26)},
                                                  {0x0102031E, counting(26, 26)},
                                                  {0x01020338, counting(8, 52)}}));
}

// The transport tests echo and status before the answer reaches the check here; its results
// pass through the result-code rule.
TEST_F(FlashCamera, RefusedFlashCommandsStopTheWrite)
{
    FirmwareHexInterpreter hex(camera->nodeId());
    const std::vector<uint8_t> data = counting(30);
    camera->personality = nullptr;
    const std::vector<std::pair<SimFireWireCamera::CommandAnswer, int32_t>> cases{
        {{1, true, false, false, {}}, -500024},
        {{7, true, false, false, {}}, -500024},
        {{3, true, false, false, {}}, -500026},
        {{0, true, true, false, {}}, -500023},
    };
    for (const auto& [answer, code] : cases) {
        camera->setCommandAnswer(0xF1, answer);
        EXPECT_EQ(hex.writeFlash(data.data(), 0, 30), code) << int(answer.status);
    }
    // One refused chunk ends the write: only the first of the two chunks was sent each time.
    const std::vector<uint8_t> log = camera->commandLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), 0xF1), 4);
}

TEST(FirmwareHexRecord, ReadsOneRecordAndRefusesBadOnes)
{
    FirmwareHexInterpreter hex(0);
    FirmwareHexInterpreter::Record record{};
    const std::string good = hexRecord(0, 0xABCD, {1, 2, 3});
    const char* position = good.data();
    ASSERT_EQ(hex.readRecord(position, good.data() + good.size(), record), 0);
    EXPECT_EQ(record.address, 0xABCD);
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.data[2], 3);

    for (const std::string& bad : {withBadChecksum(good), seventeenBytes(), std::string(":0400"), std::string()}) {
        position = bad.data();
        EXPECT_EQ(hex.readRecord(position, bad.data() + bad.size(), record), -120202) << bad;
    }
    // A record that is not complete within the character limit.
    position = good.data();
    EXPECT_EQ(hex.readRecord(position, good.data() + good.size(), record, 8), -120202);
}

TEST(FireWireResult, TransportResultsMapToSdkCodes)
{
    const std::vector<std::pair<int, int32_t>> cases{{0, 0}, {1, -500001}, {13, -500013}, {49, -500049}, {50, -500073},
                                                     {60, -500073}};
    for (const auto& [transport, sdk] : cases)
        EXPECT_EQ(fireWireResult(transport), sdk) << transport;
}

} // namespace

#include "t27images.h"

namespace {

// The data records of an Intel HEX text by flash address, read line by line.
std::vector<FlashWrite> dataRecords(const std::string& text)
{
    std::vector<FlashWrite> records;
    uint32_t base = 0;
    size_t at = 0;
    while ((at = text.find("\r\n:", at)) != std::string::npos) {
        at += 3;
        auto byte = [&](size_t i) { return uint8_t(std::stoul(text.substr(at + 2 * i, 2), nullptr, 16)); };
        const uint8_t count = byte(0);
        const uint16_t address = uint16_t(byte(1) << 8 | byte(2));
        if (byte(3) == 4)
            base = uint32_t(byte(4) << 8 | byte(5)) << 16;
        if (byte(3) != 0)
            continue;
        FlashWrite w{base + address, {}};
        for (uint8_t i = 0; i < count; ++i)
            w.data.push_back(byte(4 + i));
        records.push_back(w);
    }
    return records;
}

TEST_F(FlashCamera, EmbeddedFirmwareIsFlashedRecordByRecord)
{
    FirmwareHexInterpreter hex(camera->nodeId());
    const std::string text(kT27Firmware, sizeof kT27Firmware - 1);
    ASSERT_EQ(hex.writeHexToFlash(text.data(), text.size()), 0);
    const std::vector<FlashWrite> expected = dataRecords(text);
    EXPECT_GT(expected.size(), 10000u);
    EXPECT_EQ(flashed(), expected);
}

} // namespace
