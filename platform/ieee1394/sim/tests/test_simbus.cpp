#include "simbus.h"
#include "simfirewirecamera.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
const GUID kClass{0xF0854930, 0x6A18, 0x4B85, {0xBA, 0x96, 0xED, 0xF1, 0xAE, 0x4D, 0x92, 0x59}};

HANDLE openPath(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}

DWORD ioctl(HANDLE h, DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* bytes = nullptr)
{
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD status = 0;
    if (!DeviceIoControl(h, code, const_cast<void*>(in), inSize, out, outSize, bytes, &ov)) {
        status = GetLastError();
        if (status == ERROR_IO_PENDING)
            status = GetOverlappedResult(h, &ov, bytes, TRUE) ? 0 : GetLastError();
    }
    CloseHandle(ov.hEvent);
    return status;
}

DWORD writeRegister(HANDLE h, uint32_t reg, std::vector<uint8_t> wire)
{
    vhpd::TransferRecord record{vhpd::kCameraRegisterBase + reg, uint32_t(wire.size()), 16};
    return ioctl(h, vhpd::IoctlAsyncWrite, &record, sizeof record, wire.data(), DWORD(wire.size()));
}
} // namespace

class SimBusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus = SimBus::install();
        camera = bus->addCamera(0x0000AB0000123456ull, kClass);
    }
    void TearDown() override
    {
        SimBus::uninstall();
        bus.reset();
    }
    std::shared_ptr<SimBus> bus;
    std::shared_ptr<SimFireWireCamera> camera;
};

TEST_F(SimBusTest, NodePathDeviceRecordAndVersion)
{
    const auto paths = bus->interfacePaths(kClass);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "\\\\?\\1394#VLT&SIM#0000AB0000123456#{F0854930-6A18-4B85-BA96-EDF1AE4D9259}");
    HANDLE h = openPath(paths[0]);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    uint8_t info[56] = {};
    EXPECT_EQ(ioctl(h, vhpd::IoctlGetDeviceInfo, nullptr, 0, info, sizeof info), 0u);
    EXPECT_EQ(info[13], 0x00);
    EXPECT_EQ(info[14], 0xAB);
    EXPECT_EQ(info[17], 0x12);
    EXPECT_EQ(info[19], 0x56);
    uint8_t version[12] = {};
    EXPECT_EQ(ioctl(h, vhpd::IoctlGetDriverVersion, nullptr, 0, version, sizeof version), 0u);
    EXPECT_EQ(version[0] | (version[1] << 8), 0x0150);
    CloseHandle(h);
    bus->unplug(camera);
    EXPECT_TRUE(bus->interfacePaths(kClass).empty());
    EXPECT_EQ(openPath(paths[0]), INVALID_HANDLE_VALUE);
}

TEST_F(SimBusTest, CommandAnswerArrivesThroughTheAnnouncedRange)
{
    HANDLE h = openPath(bus->interfacePaths(kClass)[0]);
    const uint64_t start = 0x0000A00000000000ull;
    vhpd::RangeRecord range{0, start, 132, 2, 32, start + 131};
    ASSERT_EQ(ioctl(h, vhpd::IoctlSetupAddressRange, &range, sizeof range, nullptr, 0), 0u);
    ASSERT_EQ(ioctl(h, vhpd::IoctlEnableAddressRange, nullptr, 0, nullptr, 0), 0u);
    // Announce kind 1: quadlets {start low, (1 << 16) | start high}, most significant byte first.
    std::vector<uint8_t> notify = {0, 0, 0, 0, 0x00, 0x01, 0xA0, 0x00};
    ASSERT_EQ(writeRegister(h, 0x10, notify), 0u);
    camera->setCommandAnswer(0x0B, {3, true, false, false, {0x55}});

    std::vector<uint8_t> record(4116, 0);
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_FALSE(DeviceIoControl(h, vhpd::IoctlWaitAddressRangeNotification, nullptr, 0, record.data(), 4116, nullptr, &ov));
    EXPECT_EQ(GetLastError(), ERROR_IO_PENDING);
    std::vector<uint8_t> block(36, 0);
    block[4] = 0x0B;
    vhpd::swapQuadlets(block.data(), block.size());
    ASSERT_EQ(writeRegister(h, 0x30, block), 0u);
    DWORD bytes = 0;
    ASSERT_TRUE(GetOverlappedResult(h, &ov, &bytes, TRUE));
    uint32_t written = 0;
    memcpy(&written, record.data() + 12, 4);
    EXPECT_EQ(written, 132u);
    std::vector<uint8_t> answer(record.begin() + 20, record.begin() + 20 + 132);
    vhpd::swapQuadlets(answer.data(), answer.size());
    EXPECT_EQ(answer[4], 0x0B);
    EXPECT_EQ(answer[5], 3);
    EXPECT_EQ(answer[6], 0x55);
    CloseHandle(ov.hEvent);
    CloseHandle(h);
    EXPECT_EQ(bus->count("command B"), 1);
}

TEST_F(SimBusTest, SilentNodeHoldsReadsUntilCancelled)
{
    camera->setSilent(true);
    HANDLE h = openPath(bus->interfacePaths(kClass)[0]);
    vhpd::TransferRecord record{vhpd::kCameraRegisterBase, 8, 16};
    uint8_t data[8];
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_FALSE(DeviceIoControl(h, vhpd::IoctlAsyncRead, &record, sizeof record, data, 8, nullptr, &ov));
    EXPECT_EQ(WaitForSingleObject(ov.hEvent, 20), WAIT_TIMEOUT);
    CancelIo(h);
    DWORD bytes;
    EXPECT_FALSE(GetOverlappedResult(h, &ov, &bytes, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
    CloseHandle(ov.hEvent);
    CloseHandle(h);
}
