#pragma once

// Shell_NotifyIcon of the MFC stand-in: there is no tray; every call is recorded and the icons
// that would show are kept by window and identifier.
#include "mfcuser32.h"

#include <vector>

#define NIM_ADD 0x0u
#define NIM_MODIFY 0x1u
#define NIM_DELETE 0x2u
#define NIF_MESSAGE 0x1u
#define NIF_ICON 0x2u
#define NIF_TIP 0x4u

// The full ANSI layout; its size field says 508, the size of the 32-bit record.
struct NOTIFYICONDATAA
{
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    CHAR szInfo[256];
    UINT uTimeout;
    CHAR szInfoTitle[64];
    DWORD dwInfoFlags;
    GUID guidItem;
    HICON hBalloonIcon;
};
constexpr DWORD kNotifyIconDataSize = 508;

// Adding an icon already there, or modifying or deleting one that is not, fails.
BOOL Shell_NotifyIconA(DWORD message, NOTIFYICONDATAA* data);

struct MfcTrayCall
{
    DWORD message;
    NOTIFYICONDATAA data;
    BOOL result;
};
std::vector<MfcTrayCall> mfcTrayCalls();
int mfcTrayIconCount();
void mfcClearTray();
