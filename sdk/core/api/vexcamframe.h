#pragma once

#include "common/base/checkerror.h"
#include "common/base/readwritelock.h"

#include <cstdint>

class Camera;
class ParameterBase;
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

// For the exports that take a camera or an image handle: the image table is asked first (its
// camera locked in cameraGuard's mode, -2604 when closed), then the camera table (-503).
int32_t lockParametersByHandle(void* handle, ParameterBase** parameters, ReadWriteLockGuard& sdkGuard,
                               ReadWriteLockGuard& cameraGuard);

// Runs operation on the camera of a camera handle with the SDK lock in mode 1 and the camera's
// lock in cameraMode; a negative result is logged.
template <typename Operation>
int32_t onCamera(void* cameraHandle, int32_t cameraMode, Operation operation)
{
    ReadWriteLockGuard sdkGuard(ReadWriteLock::Shared);
    ReadWriteLockGuard cameraGuard(cameraMode);
    Camera* camera = nullptr;
    int32_t result = lockCameraByHandle(cameraHandle, &camera, sdkGuard, cameraGuard);
    if (result >= 0)
        result = operation(camera);
    VEXCAM_CHECK(result);
    return result;
}
