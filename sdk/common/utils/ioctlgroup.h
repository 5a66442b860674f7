#pragma once

#include <cstdint>

// The Ioctl group of a code, which decides its receiver inside a camera, a result image or a
// camera line; 0 for a code of no group.
int32_t getIoctlGroup(uint32_t code);

// The service-mode code: sent without a handle it switches every camera opened afterwards into
// service mode.
constexpr uint32_t kServiceModeIoctl = 0x3C91D0E6u;
