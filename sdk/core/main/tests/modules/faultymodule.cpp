// Camera-class modules that fail to load, one fault each (chosen by FAULT when compiled):
// 1 a wrong interface version, 2 no setEventCallback, 3 a failing initCameraClassLibrary.
#include "cameras/common/cameraclassversion.h"
#include "cameras/common/connectedcamera.h"

#include <cstdio>

#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))

MODULE_EXPORT uint32_t getCameraClassVersion()
{
    return FAULT == 1 ? 0x12345678u : kCameraClassInterfaceVersion;
}

MODULE_EXPORT int32_t initCameraClassLibrary(void*)
{
    return FAULT == 3 ? -1 : 0;
}

// Tells the loading test on standard error that the library was shut down.
MODULE_EXPORT int32_t exitCameraClassLibrary()
{
    std::fprintf(stderr, "faulty module %d: library exit\n", FAULT);
    return 0;
}

MODULE_EXPORT int32_t getNumCameraClasses()
{
    return 1;
}

MODULE_EXPORT const char* getCameraClassName(int32_t)
{
    return "Faulty";
}

MODULE_EXPORT int32_t listConnectedCameras(int32_t, ConnectedCameraList* list)
{
    list->clear();
    return 0;
}

MODULE_EXPORT void* createCameraClassInstance(const char*, uint64_t)
{
    return nullptr;
}

#if FAULT != 2
MODULE_EXPORT int32_t setEventCallback(int32_t, ClassDeviceEventCallback, void*)
{
    return 0;
}
#endif
