#pragma once

#include "Vexcam.h"

#include <cstdint>
#include <memory>

class CameraManager;
class ProcessingManager;

// The SDK main object behind the exported functions, from Vexcam_Init to Vexcam_Exit. Creates
// its processing manager first and its camera manager second, and destroys them the other way.
class SdkMain
{
public:
    SdkMain();
    ~SdkMain();
    SdkMain(const SdkMain&) = delete;
    SdkMain& operator=(const SdkMain&) = delete;

    // -507 with less than 500 MiB of free address space; else the camera manager's
    // initialisation (its failure logged and returned), then the processing manager's.
    int32_t init(DeviceEventCallback callback, void* userData);

    CameraManager* cameraManager() const { return m_cameraManager.get(); }
    ProcessingManager* processingManager() const { return m_processingManager.get(); }

private:
    std::unique_ptr<CameraManager> m_cameraManager;
    std::unique_ptr<ProcessingManager> m_processingManager;
};
