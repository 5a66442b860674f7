#pragma once

#include "cameras/common/connectedcamera.h"

#include <cstdint>

class AbstractCamera;
class VexcamLogger;

// The functions of a camera-class library. A module in the cameras folder exports them under
// these names; a library built into the SDK hands them over as a CameraClassTable.
using GetCameraClassVersionFunction = uint32_t (*)();
using InitCameraClassLibraryFunction = int32_t (*)(VexcamLogger* logger);
using ExitCameraClassLibraryFunction = int32_t (*)();
using GetNumCameraClassesFunction = int32_t (*)();
using GetCameraClassNameFunction = const char* (*)(int32_t classIndex);
// guid: a 128-byte copy of the identifier; handle: the SDK camera handle the camera will have.
using CreateCameraClassInstanceFunction = AbstractCamera* (*)(const char* guid, uint64_t handle);
using SetEventCallbackFunction = int32_t (*)(int32_t classIndex, ClassDeviceEventCallback callback,
                                             void* context);

// The built-in form of a camera-class library, in the order of the module interface.
struct CameraClassTable
{
    GetCameraClassVersionFunction getCameraClassVersion;
    InitCameraClassLibraryFunction initCameraClassLibrary;
    ExitCameraClassLibraryFunction exitCameraClassLibrary;
    GetNumCameraClassesFunction getNumCameraClasses;
    GetCameraClassNameFunction getCameraClassName;
    ListConnectedCamerasFunction listConnectedCameras;
    CreateCameraClassInstanceFunction createCameraClassInstance;
    SetEventCallbackFunction setEventCallback;
};
