#include "cameras/common/builtincameraclasses.h"

#include "cameras/common/cameraclassversion.h"

namespace {

// Until a camera line is built into the SDK its slot holds a library without classes.
int32_t noClasses()
{
    return 0;
}

int32_t nothingToDo()
{
    return 0;
}

int32_t noEventCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}

constexpr CameraClassTable kEmptyLibrary = {getCameraClassVersion, nullptr, nullptr, noClasses,
                                            nullptr,               nullptr, nullptr, nullptr};

// The synthetic camera's exit and event registration do nothing.
constexpr CameraClassTable kSyntheticLibrary = {getCameraClassVersion, nullptr, nothingToDo, noClasses,
                                                nullptr, nullptr, nullptr, noEventCallback};

// Constant-initialised, so the libraries' registrations at load time always find it filled.
const CameraClassTable* g_builtInTables[kBuiltInCameraLibraryCount] = {
    &kEmptyLibrary,     // FireWire, older line
    &kEmptyLibrary,     // USB 2.0, older line
    &kSyntheticLibrary, // synthetic camera
    &kEmptyLibrary,     // USB, own protocol
    &kEmptyLibrary,     // USB 3.0 FX3
};

} // namespace

const CameraClassTable* builtInCameraClassTable(int slot)
{
    return slot >= 0 && slot < kBuiltInCameraLibraryCount ? g_builtInTables[slot] : nullptr;
}

bool registerBuiltInCameraClassTable(int slot, const CameraClassTable* table)
{
    if (slot < 0 || slot >= kBuiltInCameraLibraryCount || !table)
        return false;
    g_builtInTables[slot] = table;
    return true;
}
