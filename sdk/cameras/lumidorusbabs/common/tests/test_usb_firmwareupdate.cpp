// Firmware of the USB 2.0 cameras over the simulated update module.
#include "classerrorlog.h"
#include "dynapi.h"
#include "optiluxapi.h"
#include "optiluxsim.h"
#include "usb_firmwareupdate.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <dlfcn.h>

namespace {

struct Sim
{
    decltype(&SimOptiluxUpd_SetPacket) setPacket;
    decltype(&SimOptiluxUpd_SetResults) setResults;
    decltype(&SimOptiluxUpd_Log) log;
};

// The application word at 34 left 0, its fallback at 42 set to 2.3.
const unsigned char* withApplicationFallback(unsigned char* record)
{
    const uint16_t word42 = 0x0203;
    std::memcpy(record + 42, &word42, 2);
    return record;
}

class FirmwareUpdate : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* module = "libOptilux_UPD64.so";
        sim.setPacket = simControl<decltype(sim.setPacket)>(module, "SimOptiluxUpd_SetPacket");
        sim.setResults = simControl<decltype(sim.setResults)>(module, "SimOptiluxUpd_SetResults");
        sim.log = simControl<decltype(sim.log)>(module, "SimOptiluxUpd_Log");
        ASSERT_TRUE(sim.setPacket && sim.setResults && sim.log);
        sim.setResults(0, 0);
        const uint16_t types[] = {3, 0, 2};
        const uint16_t versions[] = {0x0102, 0x0304, 0x0506};
        sim.setPacket(types, versions, nullptr, 3, 3);
        image.size = sizeof image;
        image.imageAddress = reinterpret_cast<uint64_t>(packet);
        image.imageLength = sizeof packet;
    }

    FirmwareVersionReply version(int32_t component, int32_t location, int32_t expected = 0)
    {
        FirmwareVersionRequest request{};
        request.size = sizeof request;
        request.component = component;
        request.location = location;
        request.imageAddress = image.imageAddress;
        request.imageLength = image.imageLength;
        FirmwareVersionReply reply{};
        int32_t size = sizeof reply;
        EXPECT_EQ(updater.getVersionInfo(&request, &reply, &size), expected);
        return reply;
    }

    Sim sim{};
    unsigned char record[208] = {};
    unsigned char packet[64] = {1, 2, 3};
    FirmwareImageRequest image{};
    OptiluxFirmwareUpdate updater{0, withApplicationFallback(record)};
};

TEST_F(FirmwareUpdate, ReportsTheCameraVersionsWithTheirFallbackWords)
{
    const FirmwareVersionReply application = version(1, FirmwareLocationCamera);
    EXPECT_STREQ(application.version, "2.3");
    EXPECT_STREQ(application.name, "Application");
    EXPECT_EQ(application.count, 1);
    EXPECT_STREQ(version(0, FirmwareLocationCamera).name, "Bootloader");
    EXPECT_STREQ(version(2, FirmwareLocationCamera).name, "CPLD");
    EXPECT_STREQ(version(3, FirmwareLocationCamera).version, "");
    EXPECT_NE(classErrorLinesOf([&] { version(1, 1, E_NOT_IMPLEMENTED); }).find("-1001"), std::string::npos);
    int32_t status = 0;
    int32_t size = sizeof status;
    EXPECT_EQ(updater.getStatus(&status, &size), 0);
    EXPECT_EQ(status, 3);
}

TEST_F(FirmwareUpdate, ReadsThePacketVersionAndClosesEveryPacket)
{
    EXPECT_STREQ(version(2, FirmwareLocationMemory).version, "5.6");
    sim.setPacket(nullptr, nullptr, nullptr, 0, 0);
    version(1, FirmwareLocationMemory, E_USB_UPD_DLL_GET_INFORMATION);
    // A packet claiming fifty items gives only its first three; a name filling its field is cut.
    const uint16_t types[] = {3, 3, 3, 0, 2};
    const uint16_t versions[] = {1, 1, 1, 1, 1};
    const std::string longName(64, 'N');
    const char* names[] = {longName.c_str(), nullptr, nullptr, nullptr, nullptr};
    sim.setPacket(types, versions, names, 5, 50);
    EXPECT_STREQ(version(1, FirmwareLocationMemory).version, "");
    EXPECT_EQ(std::string(version(0, FirmwareLocationMemory).name), longName);
    const SimOptiluxUpdLog log = sim.log();
    EXPECT_EQ(log.opens, 4);
    EXPECT_EQ(log.frees, log.opens);
}

TEST_F(FirmwareUpdate, InstallsApplicationThenCpldAndVerifiesOneComponent)
{
    EXPECT_EQ(updater.update(&image), 0);
    image.reserved = 0;
    EXPECT_EQ(updater.updateComponent(&image), 0);
    image.reserved = 2;
    EXPECT_EQ(updater.verify(&image, nullptr, nullptr), 0);
    const SimOptiluxUpdLog log = sim.log();
    ASSERT_EQ(log.installs, 4);
    EXPECT_EQ(log.types[0], 0);
    EXPECT_EQ(log.types[1], 2);
    EXPECT_EQ(log.modes[1], 60u);
    EXPECT_EQ(log.types[2], 3);
    EXPECT_EQ(log.types[3], 2);
    EXPECT_EQ(log.modes[3], 0x8000003Cu);
    EXPECT_EQ(log.frees, log.opens);
    image.reserved = 3;
    EXPECT_EQ(updater.updateComponent(&image), E_USB_UPD_DLL_UPDATE_COMP_INDEX);
    EXPECT_EQ(updater.verify(&image, nullptr, nullptr), E_USB_UPD_DLL_VERIFY_COMP_INDEX);
    EXPECT_EQ(sim.log().opens, log.opens);
}

TEST_F(FirmwareUpdate, ABootLoaderOnlyPacketInstallsNothing)
{
    const uint16_t types[] = {3};
    const uint16_t versions[] = {1};
    sim.setPacket(types, versions, nullptr, 1, 1);
    EXPECT_EQ(updater.update(&image), 0);
    EXPECT_EQ(sim.log().installs, 0);
}

struct ResultCase
{
    const char* name;
    int32_t openResult;
    int32_t installResult;
    int32_t expected;
    int32_t installs;
};

class UpdateResult : public FirmwareUpdate, public testing::WithParamInterface<ResultCase> {};

TEST_P(UpdateResult, StopsAtTheFirstError)
{
    const ResultCase& c = GetParam();
    sim.setResults(c.openResult, c.installResult);
    EXPECT_EQ(updater.update(&image), c.expected);
    EXPECT_EQ(sim.log().installs, c.installs);
    EXPECT_EQ(sim.log().frees, sim.log().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Module, UpdateResult,
    testing::Values(ResultCase{"Downgrade", 1584, 0, E_USB_UPD_DLL_DOWNGRADE, 0},
                    ResultCase{"InvalidPacket", 1568, 0, E_USB_UPD_DLL_INVALID_PACKET, 0},
                    ResultCase{"BusyAtInstall", 0, 1042, E_USB_UPD_DLL_BUSY, 1},
                    ResultCase{"ProtocolError", 0, 1060, E_USB_UPD_DLL_PROTOCOL_ERROR, 1},
                    ResultCase{"UnknownResultIsSuccess", 0, 77, 0, 2}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

} // namespace
