#include "main/cameraaccess.h"

#include "main/camera.h"

ParameterBase* lockCameraParameters(void* cameraHandle, ReadWriteLockGuard& guard)
{
    return getCameraAndLock(cameraHandle, guard);
}
