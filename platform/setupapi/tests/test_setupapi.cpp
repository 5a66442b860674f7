/*
 * Checks the device-interface calls through function pointers looked up in the loaded module,
 * against a driver that lists two fixed paths for one class. The fixture installs that driver and
 * resolves the entry points before each test, then takes the driver away again. The tests follow a
 * caller's order: open a list, enumerate, ask for the size, fetch the path, destroy.
 */
#include "ieee1394driver.h"
#include "setupapi.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
const GUID kClass{0xF0854930, 0x6A18, 0x4B85, {0xBA, 0x96, 0xED, 0xF1, 0xAE, 0x4D, 0x92, 0x59}};
// A class the driver lists nothing for.
const GUID kOther{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

class ListingDriver : public ieee1394::Driver
{
public:
    std::shared_ptr<win32::Device> open(const std::string&, DWORD& error) override
    {
        // Listing opens no device, so opening only has to fail in a defined way.
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    std::vector<std::string> interfacePaths(const GUID& c) override
    {
        if (c == kClass)
            return {"\\\\?\\1394#a&b#1#{c}", "\\\\?\\1394#a&b#2#{c}"};
        return {};
    }
};

using GetClassDevs = HDEVINFO (*)(const GUID*, LPCSTR, HWND, DWORD);
using Destroy = BOOL (*)(HDEVINFO);
using Enum = BOOL (*)(HDEVINFO, SP_DEVINFO_DATA*, const GUID*, DWORD, SP_DEVICE_INTERFACE_DATA*);
using Detail = BOOL (*)(HDEVINFO, SP_DEVICE_INTERFACE_DATA*, SP_DEVICE_INTERFACE_DETAIL_DATA_A*, DWORD, DWORD*,
                        SP_DEVINFO_DATA*);
} // namespace

// Loaded by its system name, as the transport does.
class SetupApi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ieee1394::installDriver(std::make_shared<ListingDriver>());
        module = LoadLibraryA("setupapi.dll");
        ASSERT_NE(module, nullptr);
        getClassDevs = reinterpret_cast<GetClassDevs>(GetProcAddress(module, "SetupDiGetClassDevsA"));
        destroy = reinterpret_cast<Destroy>(GetProcAddress(module, "SetupDiDestroyDeviceInfoList"));
        enumerate = reinterpret_cast<Enum>(GetProcAddress(module, "SetupDiEnumDeviceInterfaces"));
        detail = reinterpret_cast<Detail>(GetProcAddress(module, "SetupDiGetDeviceInterfaceDetailA"));
        ASSERT_TRUE(getClassDevs && destroy && enumerate && detail);
    }
    void TearDown() override
    {
        FreeLibrary(module);
        ieee1394::installDriver(nullptr);
    }
    HMODULE module = nullptr;
    GetClassDevs getClassDevs = nullptr;
    Destroy destroy = nullptr;
    Enum enumerate = nullptr;
    Detail detail = nullptr;
};

TEST_F(SetupApi, ListsPresentInterfacesWithDetailPathFourBytesIn)
{
    HDEVINFO list = getClassDevs(&kClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(list, INVALID_HANDLE_VALUE);
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    // Index 1 is the second of the two paths, which shows that the record carries the index on to
    // the detail call.
    ASSERT_TRUE(enumerate(list, nullptr, &kClass, 1, &data));
    DWORD needed = 0;
    // The size query reports failure even though it delivers the size: 4 bytes, 18 characters and
    // the terminator make 23.
    EXPECT_FALSE(detail(list, &data, nullptr, 0, &needed, nullptr));
    EXPECT_EQ(needed, 4u + strlen("\\\\?\\1394#a&b#2#{c}") + 1);
    std::vector<uint8_t> record(needed);
    auto* d = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(record.data());
    // The buffer is large enough here, so only the size word can cause the failure.
    d->cbSize = 5;
    EXPECT_FALSE(detail(list, &data, d, needed, nullptr, nullptr)); // size word must be 8
    d->cbSize = 8;
    ASSERT_TRUE(detail(list, &data, d, needed, nullptr, nullptr));
    EXPECT_STREQ(reinterpret_cast<const char*>(record.data() + 4), "\\\\?\\1394#a&b#2#{c}");
    // Index 2 is one past the last path.
    EXPECT_FALSE(enumerate(list, nullptr, &kClass, 2, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
    EXPECT_TRUE(destroy(list));
    // The first destroy closed the handle, so it no longer names a list.
    EXPECT_FALSE(destroy(list));

    HDEVINFO other = getClassDevs(&kOther, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    // A class without interfaces still gives a list, whose very first index is already past the
    // end.
    EXPECT_FALSE(enumerate(other, nullptr, &kOther, 0, &data));
    destroy(other);
}

TEST_F(SetupApi, AnEntryPointCanBeMadeMissing)
{
    win32HideExport("setupapi.dll", "SetupDiEnumDeviceInterfaces", true);
    EXPECT_EQ(GetProcAddress(module, "SetupDiEnumDeviceInterfaces"), nullptr);
    // Shown again before the test ends, because the fixture's SetUp needs all four entry points
    // for any test that follows in this process.
    win32HideExport("setupapi.dll", "SetupDiEnumDeviceInterfaces", false);
    EXPECT_NE(GetProcAddress(module, "SetupDiEnumDeviceInterfaces"), nullptr);
}
