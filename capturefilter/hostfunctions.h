#pragma once

// The bridge's host functions as the filter binds them by name (C linkage in the bridge).
#include "gditypes.h"

#include <cstdint>

using HWND = void*;

extern "C" {
using HostStopFn = void (*)();
using HostStartFn = bool (*)(bool resetPictureCounter);
using HostIsLiveFn = bool (*)();
using HostCreateFn = bool (*)(HWND window, int flag, const char* settingsPath, int width, int height, int buffers,
    int bitsPerPixel);
using HostDeleteFn = bool (*)();
using HostGetTextFn = int (*)(int);
using HostComInfoFn = bool (*)(HWND window, RECT rect, uint32_t code, intptr_t value);
using HostGetFrameFn = unsigned char* (*)(int index);
using HostGetPicNumFn = int (*)();
using HostSetTriggerFn = bool (*)(bool stop);
using HostGetDimensionFn = void (*)(int* width, int* height, int* bitsPerPixel);
}
