#include "ieee1394driver.h"
#include "vhpd1394.h"
#include "win32.h"

#include <gtest/gtest.h>

namespace {
class EchoDevice : public win32::Device
{
public:
    void ioControl(const std::shared_ptr<win32::IoRequest>& r) override { r->complete(0, 0); }
};

class OneDeviceDriver : public ieee1394::Driver
{
public:
    std::shared_ptr<win32::Device> open(const std::string& path, DWORD& error) override
    {
        opened.push_back(path);
        if (path == "\\\\.\\VHPD1394BusDevice0")
            return std::make_shared<EchoDevice>();
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    std::vector<std::string> interfacePaths(const GUID&) override { return {}; }
    std::vector<std::string> opened;
};

HANDLE openPath(const char* path)
{
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}
} // namespace

TEST(Ieee1394Driver, NothingOpensWithoutADriverAndPathsReachTheInstalledOne)
{
    ieee1394::installDriver(nullptr);
    EXPECT_EQ(openPath("\\\\.\\VHPD1394BusDevice0"), INVALID_HANDLE_VALUE);

    auto driver = std::make_shared<OneDeviceDriver>();
    ieee1394::installDriver(driver);
    HANDLE h = openPath("\\\\.\\VHPD1394BusDevice0");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    uint32_t level = 0;
    EXPECT_TRUE(DeviceIoControl(h, vhpd::IoctlBusReset, &level, 4, nullptr, 0, nullptr, nullptr));
    CloseHandle(h);
    EXPECT_EQ(openPath("\\\\?\\1394#a&b#0123#{x}"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(openPath("\\\\.\\Other0"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(driver->opened, (std::vector<std::string>{"\\\\.\\VHPD1394BusDevice0", "\\\\?\\1394#a&b#0123#{x}"}));
    ieee1394::installDriver(nullptr);
}
