#pragma once

// The process-wide binding of the host bridge: its module and eleven host functions, and the
// last picture number any filter has seen. Filters share one binding through references: the
// first takes it (loading the bridge when no bridge module is loaded), the last lets it go
// (unloading), so no filter loses the bridge under another that still streams.
#include "hostfunctions.h"
#include "win32types.h"

#include <atomic>
#include <string>

struct BridgeFunctions
{
    HostStopFn Stop = nullptr;
    HostStartFn Start = nullptr;
    HostIsLiveFn IsLive = nullptr;
    HostCreateFn Create = nullptr;
    HostDeleteFn Delete = nullptr;
    HostGetTextFn GetText = nullptr;
    HostComInfoFn ComInfo = nullptr;
    HostGetFrameFn GetFrame = nullptr;
    HostGetPicNumFn GetPicNum = nullptr;
    HostSetTriggerFn SetTrigger = nullptr;
    HostGetDimensionFn GetDimension = nullptr;
};

// A filter's reference: taken at its creation, given back in its destructor.
void acquireBridge();
void releaseBridge();
// The bound functions; stable while the caller holds a reference.
BridgeFunctions boundBridge();
std::atomic<int>& lastPictureNumber();

// Shows or hides the bridge's options window, or says that there is no camera.
void toggleBridgeSettings();

// This module's own file; 0 or the error of the lookup.
DWORD ownModulePath(std::string* path);
