#include "main/cameramanager.h"

int32_t CameraManager::init(DeviceEventCallback callback, void* userData)
{
    (void)m_processingManager;
    m_callback = callback;
    m_userData = userData;
    return 0;
}
