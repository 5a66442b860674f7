#pragma once

#include <cstddef>
#include <cstdint>

// The scan calibration record of Ioctl 0x20100 (read) and 0x20101 (write): 308 bytes,
// little-endian, exchanged with service programs.
struct ScanCalibrationRecord
{
    static constexpr int32_t kMaxPositions = 36;

    int32_t size; // must be sizeof(ScanCalibrationRecord)
    int32_t nx;
    int32_t ny;
    uint8_t calibrated;
    uint8_t writeToCamera; // 1: also store the calibration in the camera
    uint8_t reserved[2];
    int32_t scanWord;
    struct Offset
    {
        int32_t x;
        int32_t y;
    } offsets[kMaxPositions]; // entries beyond nx * ny are 0
};

static_assert(sizeof(ScanCalibrationRecord) == 308, "scan calibration record is 308 bytes");
static_assert(offsetof(ScanCalibrationRecord, scanWord) == 16, "scan calibration layout");
static_assert(offsetof(ScanCalibrationRecord, offsets) == 20, "scan calibration layout");

// Ioctl codes a camera class routes to its scanner.
enum ScannerIoctlCode : uint32_t
{
    ScannerIoctlGetCalibration = 0x20100,
    ScannerIoctlSetCalibration = 0x20101,
};
