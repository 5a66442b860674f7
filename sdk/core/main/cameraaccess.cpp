#include "main/cameraaccess.h"

#include "main/cameramanager.h"

ParameterBase* lockCameraParameters(void* cameraHandle, ReadWriteLockGuard& guard)
{
    CameraManager* manager = CameraManager::current();
    if (!manager)
        return nullptr;
    // No camera object is opened yet, so an entry never holds parameters to hand out.
    manager->cameraSync().lockCamera(cameraHandle, guard);
    return nullptr;
}
