#pragma once

// Raw input of the MFC stand-in: device registrations are recorded, and tests inject game-pad
// reports, which reach every window registered for game pads as WM_INPUT. No device of the
// system is ever read.
#include "mfcuser32.h"

#include <cstdint>
#include <vector>

#define WM_INPUT 0x00FFu
#define RID_INPUT 0x10000003u
#define RIDEV_INPUTSINK 0x00000100u
#define RIM_TYPEHID 2u

using HRAWINPUT = void*;

struct RAWINPUTDEVICE
{
    USHORT usUsagePage;
    USHORT usUsage;
    DWORD dwFlags;
    HWND hwndTarget;
};

// The record keeps the 32-bit layout programs were written for: a 16-byte header (type, size,
// device, wParam as 32-bit fields), then the HID block: report size, report count, report bytes.
constexpr UINT kRawInputHeaderSize = 16;
constexpr UINT kRawInputReportOffset = 24;

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT size);
// With data null: the record's size in *size and 0. Else the bytes copied, or (UINT)-1 when the
// header size is not 16, the handle unknown or *size too small.
UINT GetRawInputData(HRAWINPUT input, UINT command, LPVOID data, UINT* size, UINT headerSize);

// Registrations so far, oldest first.
std::vector<RAWINPUTDEVICE> mfcRawInputRegistrations();
void mfcClearRawInput();
// Posts WM_INPUT with a record of this report to every window registered for game pads (usage
// page 1, usage 5); the number of windows reached.
int mfcInjectGamePadReport(const std::vector<uint8_t>& report);
