#pragma once

// Device-interface notifications to windows: registration with a 32-byte filter (size 32,
// type 5, class) and the broadcast a bus driver sends on arrival (0x8000) and removal (0x8004).
#include "win32types.h"
#include "win32window.h"

using HDEVNOTIFY = void*;

#define DBT_DEVTYP_DEVICEINTERFACE 5u
#define DBT_DEVICEARRIVAL 0x8000u
#define DBT_DEVICEREMOVECOMPLETE 0x8004u
#define DBT_DEVNODES_CHANGED 0x0007u
#define DEVICE_NOTIFY_WINDOW_HANDLE 0u

struct DEV_BROADCAST_DEVICEINTERFACE_A
{
    DWORD dbcc_size;
    DWORD dbcc_devicetype;
    DWORD dbcc_reserved;
    GUID dbcc_classguid;
    char dbcc_name[1];
};

HDEVNOTIFY RegisterDeviceNotificationA(HANDLE recipient, LPVOID filter, DWORD flags);
BOOL UnregisterDeviceNotification(HDEVNOTIFY notification);

// Driver side: every window registered for the class gets WM_DEVICECHANGE with the 28-byte
// header and the path (sent, so it has been handled when this returns).
void devicechangeBroadcast(DWORD event, const GUID& interfaceClass, const char* path);
// Test hook: the next registration fails.
void devicechangeFailNextRegistration();
int devicechangeRegistrations();
