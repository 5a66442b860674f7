#pragma once

#include "common/base/classexport.h"

#include <cstdint>

// The interface version of camera classes; a module from the cameras folder must report it.
constexpr uint32_t kCameraClassInterfaceVersion = 0xD6932EE3u;

extern "C" VEXCAM_CLASS_API uint32_t getCameraClassVersion();
