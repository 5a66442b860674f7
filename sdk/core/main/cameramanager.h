#pragma once

#include "Vexcam.h"

#include <cstdint>

class ProcessingManager;

// Everything that concerns the cameras as a whole: camera classes, the list of connected cameras,
// the handle table and the image handles.
// Interim: loads no camera class yet; the camera issues fill in this class.
class CameraManager
{
public:
    explicit CameraManager(ProcessingManager* processingManager) : m_processingManager(processingManager) {}
    ~CameraManager() = default;
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    // Loads the camera classes, registers the device-event callback, scans once and stores the
    // application's callback. Interim: nothing to load; returns 0.
    int32_t init(DeviceEventCallback callback, void* userData);

private:
    ProcessingManager* m_processingManager; // not owned
    DeviceEventCallback m_callback = nullptr;
    void* m_userData = nullptr;
};
