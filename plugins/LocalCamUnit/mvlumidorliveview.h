#pragma once

#include "rkappstatus.h"

class LumidorLiveViewThread;
class MvLumidorDevice;
class QObject;

// Live video of the open camera: the live-view thread, and starting, pausing and stopping it.
class MvLumidorLiveView
{
public:
    explicit MvLumidorLiveView(MvLumidorDevice& device) : m_device(device) {}

    bool setLiveVideo(int device, bool on, QObject* target);
    bool pauseLiveVideo(int device, bool pause);
    void stopLiveThread();
    LumidorLiveViewThread* thread() const { return m_liveThread; }
    QObject* previewTarget() const { return m_previewTarget; }

private:
    // The output format, the white-shading switch and a continuous acquisition.
    RkAppStatus startLiveAcquisition(int device);

    MvLumidorDevice& m_device;
    QObject* m_previewTarget = nullptr;
    LumidorLiveViewThread* m_liveThread = nullptr;
};
