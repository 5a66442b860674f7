#pragma once

#include <cstdint>
#include <vector>

// One camera a camera class reports as connected: its 128-byte identifier first (class, model and
// serial joined by "::", zero-filled behind the text).
struct ConnectedCameraEntry
{
    char guid[128];
};

// What a class's list function fills; its contents are replaced on every call.
using ConnectedCameraList = std::vector<ConnectedCameraEntry>;

// Fills list with the cameras of classIndex connected now; an SDK result code.
using ListConnectedCamerasFunction = int32_t (*)(int32_t classIndex, ConnectedCameraList* list);

// A camera arrived (event 1) or was removed (event 0); called on a thread of the camera class.
using ClassDeviceEventCallback = void (*)(const ConnectedCameraEntry* camera, int32_t classIndex,
                                          int32_t event, void* context);
