#include "firewirebasefixture.h"
#include "firmwareupdate1394.h"

#include "tkbase.h"
#include "win32clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Command = std::array<uint8_t, 4>;

// Flash bytes by address as the data records of an Intel HEX text place them.
std::map<uint32_t, uint8_t> flashImageOf(const std::string& text)
{
    std::map<uint32_t, uint8_t> image;
    uint32_t base = 0;
    size_t at = 0;
    while ((at = text.find("\n:", at)) != std::string::npos) {
        at += 2;
        auto byteAt = [&](size_t i) { return uint8_t(std::strtoul(text.substr(at + 2 * i, 2).c_str(), nullptr, 16)); };
        const uint8_t count = byteAt(0);
        const uint32_t address = uint32_t(byteAt(1)) << 8 | byteAt(2);
        const uint8_t type = byteAt(3);
        if (type == 4)
            base = (uint32_t(byteAt(4)) << 8 | byteAt(5)) << 16;
        else if (type == 0)
            for (uint8_t i = 0; i < count; ++i)
                image[base + address + i] = byteAt(4 + i);
    }
    return image;
}

std::map<uint32_t, uint8_t> flashImageOf(const std::vector<SimT27Camera::FlashWrite>& writes)
{
    std::map<uint32_t, uint8_t> image;
    for (const SimT27Camera::FlashWrite& w : writes)
        for (size_t i = 0; i < w.data.size(); ++i)
            image[w.address + uint32_t(i)] = w.data[i];
    return image;
}

// The update's own commands in the order the camera received them: everything but the flash
// writes and the transport's connection probes.
std::vector<Command> updateCommands(const std::vector<Command>& all)
{
    std::vector<Command> steps;
    for (const Command& c : all)
        if (c[0] == 0xFB || c[0] == 0xF0 || c[0] == 0xF2 || c[0] == 0xF3 || c[0] == 0xFA)
            steps.push_back(c);
    return steps;
}

class FirmwareUpdate : public FireWireBase
{
protected:
    void SetUp() override
    {
        FireWireBase::SetUp();
        win32SetClockFactor(50.0);
        sim->setRestartDelay(20);
    }
    void TearDown() override
    {
        win32SetClockFactor(1.0);
        FireWireBase::TearDown();
    }
    // A camera found in boot-loader mode, opened as such.
    std::unique_ptr<BaseCamera> loaderCamera()
    {
        FireC_DisconnectCamera(sim->nodeId());
        sim->setLoaderMode(true);
        return std::make_unique<BaseCamera>(sim->nodeId(), true);
    }
};

TEST_F(FirmwareUpdate, LoaderModeOpenFlashesTheEmbeddedFirmwareAndStartsTheApplication)
{
    std::unique_ptr<BaseCamera> loader = loaderCamera();
    ASSERT_EQ(loader->openDevice(), 0);
    EXPECT_FALSE(sim->loaderMode());
    const std::vector<Command> expected{{0xFB, 0, 0},    {0xF2, 0, 0},    {0xF0, 0, 0},   {0xF3, 0, 0xAA},
                                        {0xF3, 0, 0xEE}, {0xF2, 1, 0}, {0xFA, 0, 0}};
    const std::vector<Command> all = sim->commands();
    EXPECT_EQ(updateCommands(all), expected);
    EXPECT_EQ(flashImageOf(sim->flashed()), flashImageOf(std::string(kT27Firmware)));
    // The loader is identified before anything is erased; the application answers its probe.
    const auto firstErase = std::find(all.begin(), all.end(), Command{0xF2, 0, 0});
    EXPECT_GE(std::count(all.begin(), firstErase, Command{0xE1, 0, 0}), 2);
    const auto start = std::find(all.begin(), all.end(), Command{0xFA, 0, 0});
    EXPECT_NE(std::find(start, all.end(), Command{0x01, 0, 0}), all.end());
    // The update's own plug events only: the restarts it causes stay hidden.
    const std::vector<std::pair<int32_t, uint64_t>> events{{FireWirePlugEnteredLoader, sim->nodeId()},
                                                           {FireWirePlugUpdateFinished, sim->nodeId()}};
    EXPECT_EQ(plugEvents(), events);
    EXPECT_FALSE(isFireWireUpdateRunning(sim->nodeId()));
}

TEST_F(FirmwareUpdate, LoaderWithoutItsIdentificationIsNeitherErasedNorFlashed)
{
    sim->setLoaderIdentifies(false);
    std::unique_ptr<BaseCamera> loader = loaderCamera();
    EXPECT_EQ(loader->openDevice(), -120103);
    const std::vector<Command> expected{{0xFB, 0, 0}};
    EXPECT_EQ(updateCommands(sim->commands()), expected);
    EXPECT_TRUE(sim->flashed().empty());
    const std::vector<std::pair<int32_t, uint64_t>> events{{FireWirePlugEnteredLoader, sim->nodeId()},
                                                           {FireWirePlugRemoved, sim->nodeId()}};
    EXPECT_EQ(plugEvents(), events);
}

TEST_F(FirmwareUpdate, ApplicationThatNeverStartsTimesOutAtTheDeadline)
{
    sim->setNeverReturns(true);
    std::unique_ptr<BaseCamera> loader = loaderCamera();
    const uint64_t start = GetTickCount64();
    EXPECT_EQ(loader->openDevice(), -120102);
    EXPECT_GE(GetTickCount64() - start, 40000u);
    EXPECT_FALSE(isFireWireUpdateRunning(sim->nodeId()));
}

TEST_F(FirmwareUpdate, VersionInfoOfTheCameraAndOfImages)
{
    sim->setVersion(0, {3, 14, 0, 0, 0});
    FirmwareVersionRequest request{int32_t(sizeof request), 0, FirmwareLocationCamera, 0, 0, 0, 0};
    FirmwareVersionReply reply{};
    int32_t size = int32_t(sizeof reply);
    ASSERT_EQ(camera->ioctl(0x101, &request, sizeof request, &reply, &size), 0);
    EXPECT_STREQ(reply.version, "3.14");
    EXPECT_STREQ(reply.name, "Application");
    EXPECT_EQ(reply.count, 1);

    struct ImageCase
    {
        const char* text;
        int32_t component;
        int32_t result;
    };
    const std::string firmware(kT27Firmware), idRom(kT27IdRom);
    for (const ImageCase& c : {ImageCase{firmware.c_str(), 0, 0}, ImageCase{firmware.c_str(), 1, -120104},
                               ImageCase{idRom.c_str(), 0, -120105}, ImageCase{idRom.c_str(), 1, 0},
                               ImageCase{"neither", 0, -120106}}) {
        request.component = c.component;
        request.location = FirmwareLocationMemory;
        request.imageAddress = reinterpret_cast<uintptr_t>(c.text);
        request.imageLength = int32_t(std::strlen(c.text) + 1);
        EXPECT_EQ(camera->firmwareUpdate().getVersionInfo(&request, &reply, &size), c.result) << c.component;
    }
}

TEST_F(FirmwareUpdate, FullUpdateOutsideServiceModeIsRefused)
{
    FirmwareImageRequest request{int32_t(sizeof request), 0, reinterpret_cast<uintptr_t>(kT27Firmware),
                                 int32_t(sizeof kT27Firmware - 1), 0};
    EXPECT_EQ(camera->ioctl(0x102, &request, sizeof request, nullptr, nullptr), -4504);
    EXPECT_TRUE(updateCommands(sim->commands()).empty());
}

int32_t unknownHandler(int32_t, uint64_t, char*, int32_t*, ClassDeviceEventCallback*, void**) { return 0; }

TEST_F(FireWireBase, PlugHandlerRegistryRefusesDoublesAndUnknowns)
{
    const int32_t count = plugHandlerCount();
    EXPECT_EQ(registerPlugHandler(&FireWireBase::recordEvent), -120012);
    EXPECT_EQ(unregisterPlugHandler(&unknownHandler), -120013);
    EXPECT_EQ(plugHandlerCount(), count);
}

TEST_F(FireWireBase, PlugNotificationsReachTheHandlersUnlessTheCameraIsBeingUpdated)
{
    testing::internal::CaptureStdout();
    bus->unplug(sim->shared());
    bus->plug(sim->shared());
    for (int i = 0; i < 200 && plugEvents().size() < 2; ++i)
        sleepMs(5);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::vector<std::pair<int32_t, uint64_t>> events{{FireWirePlugRemoved, sim->nodeId()},
                                                           {FireWirePlugArrived, sim->nodeId()}};
    EXPECT_EQ(plugEvents(), events);
    EXPECT_NE(printed.find("staticFireCamVCallback(status = 2)\n"), std::string::npos);
}

} // namespace
