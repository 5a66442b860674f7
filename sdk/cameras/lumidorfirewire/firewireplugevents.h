#pragma once

// Process-wide state every FireWire camera of the line shares: the update guard that hides the
// plug events a firmware update causes, and the plug-handler registry that the transport's
// device-event callback hands each event to.
#include "cameras/common/connectedcamera.h"

#include <cstdint>

// Plug events a handler receives.
enum FireWirePlugEvent : int32_t
{
    FireWirePlugArrived = 1,
    FireWirePlugRemoved = 2,
    FireWirePlugEnteredLoader = 3,
    FireWirePlugUpdateFinished = 4,
    FireWirePlugOther = 5,
};

// A handler returns 0 when the event was its camera's; it may then name the camera (128-byte
// identifier), its class index and the callback that reports it, with its user data.
using FireWirePlugHandler = int32_t (*)(int32_t event, uint64_t guid, char* guidText, int32_t* classIndex,
                                        ClassDeviceEventCallback* callback, void** userData);

// The update guard: false when an update already runs (the running camera's guid is kept).
bool beginFireWireUpdate(uint64_t guid);
void endFireWireUpdate();
// True while the camera of guid is being updated.
bool isFireWireUpdateRunning(uint64_t guid);

// The first registration starts the transport with the device-event callback, the last
// unregistration ends it. -120012 for a handler registered twice, -120013 for one not registered.
int32_t registerPlugHandler(FireWirePlugHandler handler);
int32_t unregisterPlugHandler(FireWirePlugHandler handler);
int32_t plugHandlerCount();

// Calls the handlers in order, under the registry's mutex, until one returns 0; its result, or
// the last failure (-120001 when none is registered). The out arguments may be null.
int32_t callPlugHandlers(int32_t event, uint64_t guid, char* guidText = nullptr, int32_t* classIndex = nullptr,
                         ClassDeviceEventCallback* callback = nullptr, void** userData = nullptr);

// The transport's device-event callback: status 2 arrival, 3 removal.
void staticFireCamVCallback(unsigned status, void* userValue, unsigned, unsigned, uint64_t guid);
