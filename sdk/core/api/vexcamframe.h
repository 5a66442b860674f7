#pragma once

#include "common/base/readwritelock.h"

#include <cstdint>

class Camera;
class SdkMain;

// Process-wide state behind the exported functions, built when the library is loaded: the SDK
// main object (null before Vexcam_Init and after Vexcam_Exit) and the SDK lock that guards it.
ReadWriteLock& sdkLock();
SdkMain* currentSdkMain();
void setSdkMain(SdkMain* sdkMain);

// Takes the SDK lock in the guard's requested mode and returns the SDK main object, null when the
// SDK is not initialised (the lock is held all the same and released by the guard).
SdkMain* lockSdkMain(ReadWriteLockGuard& guard);

// lockSdkMain with sdkGuard (-502 when not initialised), then the camera of the handle with its
// lock in cameraGuard's mode (-503 when there is none).
int32_t lockCameraByHandle(void* cameraHandle, Camera** camera, ReadWriteLockGuard& sdkGuard,
                           ReadWriteLockGuard& cameraGuard);
