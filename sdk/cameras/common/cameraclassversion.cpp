/*
 * Returns the interface version constant this library was compiled with.
 */
#include "cameras/common/cameraclassversion.h"

uint32_t getCameraClassVersion()
{
    return kCameraClassInterfaceVersion;
}
