#pragma once

#include "Vexcam.h"

#include <QVariant>
#include <QVector>

#include <atomic>

class MvLumidorDevice;

// A snapshot of the open camera: live view stopped, the picture taken in a task on the global
// pool, posted to the driver as a transfer-complete event; in service mode also the raw frame and
// the parameters.
class MvLumidorSnapshotTask
{
public:
    explicit MvLumidorSnapshotTask(MvLumidorDevice& device) : m_device(device) {}

    bool snapshotPicture();
    void breakSnapshot();
    // The capture (pool thread): 0 when the picture was posted, else a code.
    int snapshotPictureInThreadPool();
    // The task's end in the GUI thread.
    void snapshotFinished();
    bool isBusy() const { return m_snapshotBusy.load(); }

private:
    // Black shading off and the noise filter back, then the traded gain.
    void restoreAfterSnapshot(int device, int noiseReduction, bool gainTraded);
    QVector<QVariant> snapshotParameters(int device, Vexcam_ImageHandle image) const;
    void writeServiceFiles(Vexcam_ImageHandle image);

    MvLumidorDevice& m_device;
    std::atomic<bool> m_snapshotBusy{false};
    std::atomic<bool> m_snapshotAbortRequested{false};
};
