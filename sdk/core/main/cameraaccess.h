#pragma once

#include "common/base/readwritelock.h"

class ParameterBase;

// The parameters of the open camera with this handle, its lock held by guard in the guard's
// requested mode for the caller's work; null when the SDK is not initialised or the camera is
// closed. Result images reach their camera only through this.
ParameterBase* lockCameraParameters(void* cameraHandle, ReadWriteLockGuard& guard);
