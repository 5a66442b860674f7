#include "firewirebasefixture.h"

#include "Vexcam.h"

#include "win32clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> blemishArea(uint16_t magic, uint16_t n, const std::vector<uint8_t>& data)
{
    const uint32_t sum = std::accumulate(data.begin(), data.end(), 0u);
    const uint32_t header[2] = {uint32_t(magic) | uint32_t(n) << 16, sum};
    std::vector<uint8_t> area(sizeof header + data.size());
    std::memcpy(area.data(), header, sizeof header);
    std::copy(data.begin(), data.end(), area.begin() + sizeof header);
    return area;
}

TEST_F(FireWireBase, BlemishCapacityIsTheCamerasAreaCappedAt1016Bytes)
{
    for (const auto& [area, capacity] : std::vector<std::pair<uint32_t, uint32_t>>{{4096, 1016}, {600, 600}}) {
        sim->setBlemishAreaSize(area);
        uint32_t size = 0;
        EXPECT_EQ(camera->ReadBlemishEData(nullptr, &size), 0);
        EXPECT_EQ(size, capacity) << area;
        int32_t ioctlSize = 0;
        EXPECT_EQ(camera->ioctl(0x488, nullptr, 0, nullptr, &ioctlSize), 0);
        EXPECT_EQ(ioctlSize, int32_t(capacity));
    }
    EXPECT_EQ(camera->ReadBlemishEData(nullptr, nullptr), -1007);
}

TEST_F(FireWireBase, BlemishDataWrittenWithItsHeaderReadsBack)
{
    std::vector<uint8_t> data(300);
    std::iota(data.begin(), data.end(), uint8_t(7));
    ASSERT_EQ(camera->WriteBlemishEData(data.data(), uint32_t(data.size())), 0);
    EXPECT_EQ(sim->blemishArea(), blemishArea(0x2345, 300, data));

    std::vector<uint8_t> back(1016, 0xEE);
    uint32_t size = uint32_t(back.size());
    ASSERT_EQ(camera->ReadBlemishEData(back.data(), &size), 0);
    ASSERT_EQ(size, 300u);
    back.resize(size);
    EXPECT_EQ(back, data);

    std::vector<uint8_t> tooLong(1017);
    sim->setBlemishArea({});
    EXPECT_EQ(camera->WriteBlemishEData(tooLong.data(), uint32_t(tooLong.size())), -120008);
    EXPECT_TRUE(sim->blemishArea().empty());
}

struct BlemishReadCase
{
    const char* name;
    uint32_t areaSize;
    std::vector<uint8_t> area;
    uint32_t bufferSize;
    int32_t result;
};

class BlemishRead : public FireWireBase, public ::testing::WithParamInterface<BlemishReadCase>
{
};

TEST_P(BlemishRead, RefusesWhatTheAreaCannotHold)
{
    const BlemishReadCase& c = GetParam();
    sim->setBlemishAreaSize(c.areaSize);
    sim->setBlemishArea(c.area);
    std::vector<uint8_t> buffer(c.bufferSize, 0xEE);
    uint32_t size = c.bufferSize;
    EXPECT_EQ(camera->ReadBlemishEData(buffer.data(), &size), c.result);
    EXPECT_EQ(size, c.bufferSize);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0xEE; }));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, BlemishRead,
    ::testing::Values(
        BlemishReadCase{"BufferShorterThanTheData", 1024, blemishArea(0x2345, 20, std::vector<uint8_t>(20, 1)), 10,
                        -120009},
        BlemishReadCase{"WrongMagic", 1024, blemishArea(0x2346, 20, std::vector<uint8_t>(20, 1)), 100, -120010},
        BlemishReadCase{"NoData", 1024, blemishArea(0x2345, 0, {}), 100, -120010},
        BlemishReadCase{"DataBeyondTheArea", 16, blemishArea(0x2345, 12, std::vector<uint8_t>(12, 1)), 100,
                        -120010},
        BlemishReadCase{"AreaBeyondTheWorkBuffer", 32769, blemishArea(0x2345, 4, std::vector<uint8_t>(4, 1)), 100,
                        -120007}),
    [](const ::testing::TestParamInfo<BlemishReadCase>& info) { return info.param.name; });

TEST_F(FireWireBase, AnswerWithWrongEchoOrStatusGivesEachCommandsOwnCode)
{
    SimFireWireCamera::CommandAnswer wrongEcho;
    wrongEcho.wrongEcho = true;
    sim->failCommand(0x4F, wrongEcho);
    LumidorFirewire::PinRecord pins{};
    int32_t level = 0;
    EXPECT_EQ(camera->setOutputPins(pins), -120002);
    EXPECT_EQ(camera->getOutputPins(pins), -120003);
    EXPECT_EQ(camera->getInputPins(&level), -120004);
    SimFireWireCamera::CommandAnswer status;
    status.status = 3;
    sim->failCommand(0x25, status);
    uint32_t size = 0;
    EXPECT_EQ(camera->ReadBlemishEData(nullptr, &size), -120007);
}

TEST_F(FireWireBase, PinsArePackedTwoBitsEachPinZeroLowest)
{
    sim->setOutputLevels(0x10);
    ASSERT_EQ(camera->setOutputPins({{2, 1, 0, 3}}), 0);
    EXPECT_EQ(sim->outputLevels(), 0xD6);
    LumidorFirewire::PinRecord pins{};
    ASSERT_EQ(camera->getOutputPins(pins), 0);
    EXPECT_EQ(std::vector<int32_t>(pins.level, pins.level + 4), (std::vector<int32_t>{2, 1, 1, 3}));
    sim->setInputLevel(0xFE);
    int32_t level = 0;
    ASSERT_EQ(camera->getInputPins(&level), 0);
    EXPECT_EQ(level, 2);
}

TEST_F(FireWireBase, FirmwareImageNamingTheFpgaTooIsRefusedBeforeAnythingIsSent)
{
    const std::string both = "FIRMWARE for the FPGA\r\n:00000001FF\r\n";
    const std::vector<uint8_t> before = commandsSent();
    EXPECT_EQ(camera->loadFirmwareIntoCamera(both.data(), both.size()), -120005);
    EXPECT_EQ(commandsSent(), before);
}

TEST_F(FireWireBase, SecondFirmwareUpdateWhileAnotherRunsIsRefused)
{
    ASSERT_TRUE(beginFireWireUpdate(0x1234));
    const std::vector<uint8_t> before = commandsSent();
    EXPECT_EQ(camera->loadFirmwareIntoCamera(kT27Firmware, sizeof kT27Firmware - 1), -120014);
    EXPECT_EQ(commandsSent(), before);
    EXPECT_FALSE(isFireWireUpdateRunning(sim->nodeId()));
    endFireWireUpdate();
}

struct OpenCase
{
    const char* name;
    bool serviceMode;
    uint8_t fpgaStatus;
    int dayOffset; // of the camera's FPGA version against the embedded one
    bool bitstreamWritten;
};

class FpgaOnOpen : public FireWireBase, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(FpgaOnOpen, BitstreamIsWrittenOnlyWhenNoCurrentDesignIsLoaded)
{
    const OpenCase& c = GetParam();
    SimT27Camera::Version version = embeddedFpgaVersion();
    version.day = uint8_t(version.day + c.dayOffset);
    sim->setVersion(1, version);
    sim->setFpgaStatus(c.fpgaStatus);
    if (c.serviceMode)
        camera->parameters()->enableServiceMode();
    ASSERT_EQ(camera->openDevice(), 0);
    EXPECT_TRUE(camera->connected());
    const std::vector<uint8_t> written = sim->bitstream();
    if (c.bitstreamWritten) {
        ASSERT_EQ(written.size(), 234456u);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), reinterpret_cast<const uint8_t*>(kT27FpgaBitstream)));
    } else {
        EXPECT_TRUE(written.empty());
    }
    const std::vector<uint8_t> log = commandsSent();
    EXPECT_EQ(std::count(log.begin(), log.end(), 0x0B), c.serviceMode || c.fpgaStatus != 2 ? 0 : 1);
    EXPECT_EQ(camera->closeDevice(), 0);
    EXPECT_FALSE(camera->connected());
}

INSTANTIATE_TEST_SUITE_P(Versions, FpgaOnOpen,
                         ::testing::Values(OpenCase{"SameVersion", false, 2, 0, false},
                                           OpenCase{"OtherDay", false, 2, 1, true},
                                           OpenCase{"NoDesign", false, 1, 0, true},
                                           OpenCase{"ServiceModeOtherDay", true, 2, 1, false},
                                           OpenCase{"ServiceModeNoDesign", true, 1, 0, true}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(FireWireBase, FailedFpgaVersionReadFailsTheOpenAndDisconnects)
{
    SimFireWireCamera::CommandAnswer silent;
    silent.answer = false;
    sim->failCommand(0x0B, silent);
    win32SetClockFactor(50.0);
    EXPECT_LT(camera->openDevice(), 0);
    win32SetClockFactor(1.0);
    EXPECT_FALSE(camera->connected());
    EXPECT_TRUE(sim->bitstream().empty());
}

TEST_F(FireWireBase, IoctlsReachTheirReceiver)
{
    int32_t count = 0, size = sizeof count;
    EXPECT_EQ(camera->ioctl(0x100, nullptr, 0, &count, &size), 0);
    EXPECT_EQ(count, 1);
    camera->parameters()->enableServiceMode();
    EXPECT_EQ(camera->ioctl(0x100, nullptr, 0, &count, &size), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(camera->ioctl(0x20100, nullptr, 0, nullptr, nullptr), -120015);
    EXPECT_EQ(camera->ioctl(0x200, nullptr, 0, &count, &size), -2008);
    EXPECT_EQ(camera->ioctl(0x12345, nullptr, 0, nullptr, nullptr), -2008);
}

} // namespace

namespace {

TEST_F(FireWireBase, FactorySettingsNameTheLinesFilesAndTheBlemishCapacity)
{
    sim->setBlemishAreaSize(700);
    std::unique_ptr<FactorySettingsManager> created(camera->createFactorySettings());
    auto* settings = dynamic_cast<FactorySettings*>(created.get());
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->getClassName(), "FactorySettings");
    settings->enableServiceMode();
    char text[64] = {};
    ASSERT_EQ(settings->getStringParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile, text, sizeof text, 0),
              0);
    EXPECT_STREQ(text, "Lumidor_T27*.hex");
    ASSERT_EQ(settings->getStringParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile, text, sizeof text, 0),
              0);
    EXPECT_STREQ(text, "Lumidor_T27.xml");
    int32_t length = 0;
    ASSERT_EQ(settings->getIntParameter(ParameterIdFactorySettingsDefaultBlemishBufferLength, &length, 0, 1, 0), 0);
    EXPECT_EQ(length, 700);
}

} // namespace
