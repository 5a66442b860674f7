#pragma once

#include "Vexcam.h"
#include "rkaccessorydriver.h"

#include <atomic>

class MvVexCommandThread;
class RkPhotoDevice;

// The SDK handle of the camera the local camera driver has opened, followed through DevHub's
// activation signal once all plug-ins are loaded.
class VexCameraBinding
{
public:
    Vexcam_CameraHandle cameraHandle() const { return m_cameraHandle.load(); }
    void setCameraHandle(Vexcam_CameraHandle handle) { m_cameraHandle.store(handle); }
    // Takes the handle of an activated camera of the local driver, else forgets it.
    void bindCamera(bool activated, RkPhotoDevice* device);

private:
    // Read by the command thread without a lock.
    std::atomic<Vexcam_CameraHandle> m_cameraHandle{nullptr};
};

class MvVexLightDriver : public RkLightDriver, public VexCameraBinding
{
    Q_OBJECT

public:
    explicit MvVexLightDriver(MvVexCommandThread* thread);
    ~MvVexLightDriver() override;

    bool activate(bool on) override;
    bool isAvailable() override;
    RkAppStatus setParamValue(int id, const QVariant& value) override;

private:
    MvVexCommandThread* m_commandThread;
};

class MvVexZDriver : public RkZDriver, public VexCameraBinding
{
    Q_OBJECT

public:
    explicit MvVexZDriver(MvVexCommandThread* thread);
    ~MvVexZDriver() override;

    bool activate(bool on) override;
    bool isAvailable() override;
    RkAppStatus setParamValue(int id, const QVariant& value) override;
    bool stopMove() override;

protected:
    void customEvent(QEvent* event) override;

private:
    int m_positionDivisor = 1;
    MvVexCommandThread* m_commandThread;
};
