#pragma once

#include <cstddef>
#include <cstdint>

// Ioctl records of the firmware (0x100-0x103) and service (0x180-0x181) groups, little-endian.
// FirmwareUpdateBase checks sizes and the fields named here; the derived updaters read the rest.

enum FirmwareIoctlCode : uint32_t
{
    FirmwareIoctlGetStatus = 0x100,
    FirmwareIoctlGetVersionInfo = 0x101,
    FirmwareIoctlUpdate = 0x102,
    FirmwareIoctlControlCommand = 0x103,
    FirmwareIoctlUpdateComponent = 0x180,
    FirmwareIoctlVerify = 0x181,
};

// Where the firmware a version request asks about lives.
enum FirmwareLocation : int32_t
{
    FirmwareLocationCamera = 0, // the firmware in the camera
    FirmwareLocationMemory = 2, // an image in memory (address and length follow)
};

struct FirmwareVersionRequest
{
    int32_t size; // must be sizeof(FirmwareVersionRequest)
    int32_t component;
    int32_t location;
    int32_t reserved;
    uint64_t imageAddress;
    int32_t imageLength;
    int32_t reserved2;
};

struct FirmwareVersionReply
{
    int32_t size; // set to sizeof(FirmwareVersionReply)
    int32_t component;
    int32_t location;
    int32_t count;
    char version[88];
    char name[256];
};

// Update, component-update and verify requests.
struct FirmwareImageRequest
{
    int32_t size;
    int32_t reserved;
    uint64_t imageAddress;
    int32_t imageLength;
    int32_t reserved2;
};

static_assert(sizeof(FirmwareVersionRequest) == 32, "firmware version request is 32 bytes");
static_assert(sizeof(FirmwareVersionReply) == 360, "firmware version reply is 360 bytes");
static_assert(offsetof(FirmwareVersionReply, version) == 16, "version text starts at byte 16");
static_assert(sizeof(FirmwareImageRequest) == 24, "firmware image request is 24 bytes");

// The status answer of 0x100.
constexpr int32_t kFirmwareStatusSize = 4;
