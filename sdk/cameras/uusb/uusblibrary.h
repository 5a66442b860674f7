#pragma once

#include "cameras/common/cameraclasstable.h"

// The plain USB camera-class library ("uUSB") and the process-wide device handler it shares with
// the FX3 library.
namespace UUsbLibrary {

int32_t init(VexcamLogger* logger);
int32_t exit();
const char* className(int32_t classIndex);
int32_t listConnectedCameras(int32_t classIndex, ConnectedCameraList* list);
AbstractCamera* createInstance(const char* guid, uint64_t handle);
int32_t setEventCallback(int32_t classIndex, ClassDeviceEventCallback callback, void* context);

const CameraClassTable& table();

} // namespace UUsbLibrary
