#pragma once

// The 37 device-interface classes under which the bus driver offers cameras (entry 36 repeats
// entry 27); CanHandle searches the first 24.
#include "win32types.h"

constexpr int kInterfaceClassCount = 37;
constexpr int kCanHandleClassCount = 24;
extern const GUID kInterfaceClasses[kInterfaceClassCount];
