#include "../../firewirecompanyids.h"
#include "usbcamvadmin.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class UsbCamV : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        win32ClearMessageBoxes();
    }
    void TearDown() override
    {
        char now[4096];
        EXPECT_STREQ(getcwd(now, sizeof now), cwd); // never changed
        win32SetOsVersion(6, 1);
        win32RegisterModuleName("FireCamV.dll", reinterpret_cast<const void*>(&getUsbCamVAdmin));
    }
    // The transport module "lies" in folder.
    void placeTransportIn(const std::string& folder) { win32SetModuleFile("FireCamV.dll", folder + "/libVexcam.so"); }
    char cwd[4096] = {};
};

TEST_F(UsbCamV, NeverLoadedOnWindowsTen)
{
    win32SetOsVersion(10, 0);
    placeTransportIn(USBCAMV_TEST_FOLDER "/usbcamv_initonly");
    UsbCamVAdmin admin;
    EXPECT_EQ(admin.ensureLoaded(), 1);
    EXPECT_EQ(admin.CanHandle((kFireWireCompanyA << 40) | 0xF0FFFFFFFFull, nullptr), 0);
}

TEST_F(UsbCamV, ModuleWithOnlyInitIsUsableAndAnswersDefaults)
{
    placeTransportIn(USBCAMV_TEST_FOLDER "/usbcamv_initonly");
    UsbCamVAdmin admin;
    EXPECT_EQ(admin.bindUsbCamVModule("UsbCamV.dll", "FireCamV.dll"), 1);
    UsbCamVAdmin fresh;
    EXPECT_EQ(fresh.ensureLoaded(), 2);
    GUID cls{1, 2, 3, {4}};
    EXPECT_EQ(fresh.CanHandle((kFireWireCompanyA << 40) | 0xF0FFFFFFFFull, &cls), 1);
    EXPECT_EQ(cls, GUID{});
    EXPECT_EQ(fresh.CanHandle(0x00044D0000000000ull, nullptr), 0);
    EXPECT_EQ(fresh.CanHandle(kFireWireCompanyA << 40, nullptr), 0);
    EXPECT_EQ(fresh.IsConnected(1), nullptr);
    EXPECT_EQ(fresh.GetDeviceCount(), 0);
    EXPECT_EQ(fresh.DisconnectCamera(1), 1);
    int count = 1;
    uint64_t list[1] = {0};
    EXPECT_EQ(fresh.FindCameras(0, &count, list), 1);
    EXPECT_EQ(fresh.GetConnectionState(1), 1);
    fresh.FinalizeDevices();
}

TEST_F(UsbCamV, FoundButNotLoadableWarnsOnlyWhenARuntimeIsMissing)
{
    const fs::path dir = fs::temp_directory_path() / ("usbcamv-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "libUsbCamV.so") << "not a library";
    std::ofstream(dir / "msvcr71.dll") << "x";
    std::ofstream(dir / "msvcp71.dll") << "x";
    placeTransportIn(dir.string());
    {
        UsbCamVAdmin admin;
        EXPECT_EQ(admin.ensureLoaded(), 1);
        EXPECT_TRUE(win32MessageBoxes().empty());
    }
    fs::remove(dir / "msvcp71.dll");
    {
        UsbCamVAdmin admin;
        EXPECT_EQ(admin.ensureLoaded(), 1);
        ASSERT_EQ(win32MessageBoxes().size(), 1u);
        EXPECT_EQ(win32MessageBoxes()[0].caption, "Loading UsbCamV.dll");
        EXPECT_EQ(win32MessageBoxes()[0].text, "msvcp71.dll  missing");
        EXPECT_EQ(win32MessageBoxes()[0].type, MB_ICONWARNING);
    }
    fs::remove_all(dir);
    UsbCamVAdmin absent;
    EXPECT_EQ(absent.ensureLoaded(), 1); // no file: not found, no message
    EXPECT_EQ(win32MessageBoxes().size(), 1u);
}
