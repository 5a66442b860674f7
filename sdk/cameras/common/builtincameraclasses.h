#pragma once

#include "cameras/common/cameraclasstable.h"

// The camera-class libraries built into the SDK, in their fixed load order: FireWire and USB 2.0
// of the older line, the synthetic camera, USB over the SDK's own protocol, USB 3.0 FX3.
constexpr int kBuiltInCameraLibraryCount = 5;

const CameraClassTable* builtInCameraClassTable(int slot);

// A library linked into the SDK puts its table into its slot while the SDK is loaded; a slot
// nobody fills keeps a library without classes.
bool registerBuiltInCameraClassTable(int slot, const CameraClassTable* table);
