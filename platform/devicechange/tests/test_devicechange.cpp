#include "devicechange.h"
#include "win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const GUID kClass{0xF0854930, 0x6A18, 0x4B85, {0xBA, 0x96, 0xED, 0xF1, 0xAE, 0x4D, 0x92, 0x59}};
std::string g_seen;

LRESULT proc(HWND h, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_DEVICECHANGE) {
        auto* b = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(l);
        g_seen += std::to_string(w) + ":" + b->dbcc_name + ";";
        return 0;
    }
    return DefWindowProcA(h, message, w, l);
}
} // namespace

TEST(DeviceChange, RegisteredWindowsGetArrivalAndRemovalOfTheirClass)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "DeviceChangeTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "DeviceChangeTest", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    uint8_t filter[32] = {};
    auto* f = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_A*>(filter);
    f->dbcc_size = 32;
    f->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    f->dbcc_classguid = kClass;
    devicechangeFailNextRegistration();
    EXPECT_EQ(RegisterDeviceNotificationA(w, filter, DEVICE_NOTIFY_WINDOW_HANDLE), nullptr);
    f->dbcc_size = 28;
    EXPECT_EQ(RegisterDeviceNotificationA(w, filter, DEVICE_NOTIFY_WINDOW_HANDLE), nullptr);
    f->dbcc_size = 32;
    HDEVNOTIFY n = RegisterDeviceNotificationA(w, filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    ASSERT_NE(n, nullptr);
    devicechangeBroadcast(DBT_DEVICEARRIVAL, kClass, "\\\\?\\1394#a");
    devicechangeBroadcast(DBT_DEVICEARRIVAL, GUID{}, "\\\\?\\other");
    devicechangeBroadcast(DBT_DEVICEREMOVECOMPLETE, kClass, "\\\\?\\1394#a");
    EXPECT_EQ(g_seen, "32768:\\\\?\\1394#a;32772:\\\\?\\1394#a;");
    EXPECT_TRUE(UnregisterDeviceNotification(n));
    EXPECT_FALSE(UnregisterDeviceNotification(n));
    DestroyWindow(w);
    UnregisterClassA("DeviceChangeTest", nullptr);
}
