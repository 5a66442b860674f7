#pragma once

// The interface of the IEEE 1394 bus driver: its I/O control codes (device type 0x8099) and the
// records they carry. Shared by the transport and the simulated driver.
#include "win32types.h"

#include <cstdint>
#include <utility>

namespace vhpd {

enum : DWORD
{
    IoctlGetDriverVersion = 0x80992004,
    IoctlGetCapabilities = 0x80992008,
    IoctlBusReset = 0x80992014,
    IoctlGetDeviceInfo = 0x80992024,
    IoctlGetNodeAddress = 0x80992030,
    IoctlGetLocalHostInfo = 0x80992034,
    IoctlAsyncWrite = 0x80992051,
    IoctlAsyncRead = 0x80992056,
    IoctlSetupAddressRange = 0x80992064,
    IoctlFreeAddressRange = 0x80992068,
    IoctlEnableAddressRange = 0x8099206C,
    IoctlDisableAddressRange = 0x80992070,
    IoctlWaitAddressRangeNotification = 0x80992074,
    IoctlAddressRangeWriteBuffer = 0x80992079,
    IoctlAddressRangeReadBuffer = 0x8099207E,
    IoctlSubmitSlaveBuffer = 0x80992082,
    IoctlIsoAllocResources = 0x809920A8,
    IoctlIsoFreeResources = 0x809920AC,
    IoctlIsoSubmitReadBuffer = 0x809920B6,
    IoctlIsoStart = 0x809920BC,
    IoctlIsoStop = 0x809920C0,
    IoctlAbortRequests = 0x809920C4,
};

// Driver statuses seen by callers as errors.
enum : DWORD
{
    StatusTimeout = 0xE0000020,
    StatusDiscontinuity = 0xE0000500,
    StatusDeviceRemoved = 0xE0000600,
    StatusInvalidParameter = 0xE0000700,
};

constexpr DWORD kVersionRecordSize = 12;
constexpr DWORD kCapabilityRecordSize = 8;
constexpr DWORD kDeviceInfoSize = 56;
constexpr DWORD kNodeAddressSize = 8;
constexpr DWORD kHostInfoSize = 4040;
constexpr DWORD kTransferRecordSize = 16;
constexpr DWORD kRangeRecordSize = 32;
constexpr DWORD kNotificationRecordSize = 4116;
constexpr DWORD kIsoAllocSize = 28;
constexpr DWORD kIsoSubmitSize = 20;
constexpr uint64_t kCameraRegisterBase = 0x0000A00000000000ull;

#pragma pack(push, 1)
struct TransferRecord
{
    uint64_t offset;
    uint32_t length;
    uint32_t transferWord;
};
static_assert(sizeof(TransferRecord) == 16, "transfer record");

struct RangeRecord
{
    uint32_t type; // 0 signalled through the notification request, 1 buffered
    uint64_t start;
    uint32_t length;
    uint32_t access;
    uint32_t notification;
    uint64_t secondAddress;
};
static_assert(sizeof(RangeRecord) == 32, "address-range record");
#pragma pack(pop)

struct IsochAllocRes
{
    uint32_t Flags;
    uint32_t UsedChannel;
    uint32_t mBusSpeed;
    uint32_t ExpMaxBytesPerFrame;
    uint32_t MaxNmbOfBuffersUsed;
    uint32_t MaxBufferSizeUsed;
    uint32_t QuadsToStrip;
};
static_assert(sizeof(IsochAllocRes) == 28, "isochronous resources record");

// The notification record: bytes written at 12, data from 20.
constexpr DWORD kNotificationLengthOffset = 12;
constexpr DWORD kNotificationDataOffset = 20;

// Quadlets travel most significant byte first; host blocks are converted quadlet by quadlet
// (the conversion is its own inverse).
inline void swapQuadlets(uint8_t* data, size_t bytes)
{
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
}

} // namespace vhpd
