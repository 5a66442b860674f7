#pragma once

// The development adapter's automatic bright-field setup: owns the setup job, reused for every
// start, and refuses to start it during a live acquisition.

#include <cstdint>
#include <memory>

class AutoCameraSetupProcess;
class Camera;

class AutoCameraSetup
{
public:
    explicit AutoCameraSetup(Camera* camera);
    virtual ~AutoCameraSetup();
    AutoCameraSetup(const AutoCameraSetup&) = delete;
    AutoCameraSetup& operator=(const AutoCameraSetup&) = delete;

    // -5301 while the camera acquires live; otherwise the job's start.
    int32_t start();

private:
    Camera* m_camera;
    std::unique_ptr<AutoCameraSetupProcess> m_job;
};
