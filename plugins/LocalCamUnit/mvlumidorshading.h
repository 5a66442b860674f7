#pragma once

#include "Vexcam.h"
#include "rkappstatus.h"
#include "rkphotodevice.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

class MvLumidorDevice;
template <typename T>
class QFuture;

// Shading calibration of the open camera and its shading files. Black and automatic setup run on
// the global pool and end in the GUI thread; white runs in the calling thread and blocks it.
class MvLumidorShading
{
public:
    explicit MvLumidorShading(MvLumidorDevice& device) : m_device(device) {}

    bool calibrateShading(int index, RkPhotoDevice::DeviceShadingCalibration kind);
    bool breakCalibrateShading();
    bool doBlackShadingCalibration(int index);
    bool doWhiteShadingCalibration(int index);
    bool doAutoShadingCalibration(int index, bool wait);
    // The common end of a completed job (GUI thread): time stamp or taken-over values, the
    // completion event, then the remembered exposure and the image mode for black and white.
    bool finishShadingCalibration(int index, int kind, bool success);
    RkAppStatus activateShading(bool on);
    // Shading files of the current camera in the application-data folder, handed to the SDK.
    bool loadAndApplyBlackShading();
    bool loadAndApplyWhiteShading();
    bool storeBlackShadingData(const char* data, int size, int index);
    bool storeWhiteShadingData(const char* data, int size);
    // Waits for a running black or setup worker (sending the abort first when asked).
    void finishShadingWorker(bool abort);

private:
    // A shading worker's job loop on the open camera (any thread): the record of the job's end
    // and the last request result; kinds as the start request takes them.
    struct ShadingJobEnd;
    ShadingJobEnd runShadingJob(Vexcam_CameraHandle handle, int kind);
    // The whole worker of a calibration kind; black and automatic setup hand their end to the GUI
    // thread, white ends in the calling thread.
    bool runShadingWorker(int index, int kind, Vexcam_CameraHandle handle);
    // Reads the finished job's reference data, stores it and hands it back to the camera.
    bool transferShadingData(int index, int kind, Vexcam_CameraHandle handle);
    // A shading file's path in the application-data folder from sanitised name parts; empty (and
    // an error logged) when a part is refused or the path would leave the folder.
    QString shadingFilePath(const QString& setName, const QString& suffix, int index, const QString& source);
    // Hands the first of the files that opens to the camera and stamps the time parameter.
    bool loadAndApplyShading(const QStringList& paths, uint32_t code, int timeParam, const QString& message,
                             const QString& source);
    // Starts the black or setup worker on the global pool once the previous one has ended.
    void startShadingWorker(int index, int kind);

    MvLumidorDevice& m_device;
    // The running black or setup worker, waited for before the driver goes.
    QFuture<bool>* m_shadingFuture = nullptr;
    // A break asked for since the calibration was started: the worker sends the abort again once
    // the SDK has the job, since an abort before that finds no job and is lost.
    std::atomic<bool> m_shadingBreak{false};
};
