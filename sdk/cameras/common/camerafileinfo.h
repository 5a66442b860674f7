#pragma once

#include <cstdint>

// One file a camera class consists of, as ioctl 0x201 reports it.
struct Vexcam_SIoctlCameraFileInfo
{
    uint32_t size; // must be sizeof(Vexcam_SIoctlCameraFileInfo)
    uint32_t index;
    uint32_t kind;
    char name[512];
};

static_assert(sizeof(Vexcam_SIoctlCameraFileInfo) == 524, "the camera file record is 524 bytes");
