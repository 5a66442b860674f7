#pragma once

#include "Vexcam.h"
#include "comapartment.h"
#include "fourcc.h"
#include "lumidorpaneldriver.h"
#include "moderecord.h"

#include <QMap>
#include <QStringList>
#include <QSharedPointer>

#include <atomic>
#include <memory>
#include <mutex>

class LumidorLiveViewThread;
class QWidget;
class iRkVideoWriter;
template <typename T>
class QFutureWatcher;
template <typename T>
class QFuture;

// The camera driver: one object serves every camera the SDK reaches. The SDK lives from the
// constructor to the destructor. GUI thread, except deviceEventCallback (the SDK's thread).
class MvLumidorDevice : public LumidorPanelDriver
{
    Q_OBJECT

public:
    MvLumidorDevice();
    ~MvLumidorDevice() override;

    QMap<QString, int> enumeratePhotoDevices() override;
    void deactivateCurrentDevice() override;
    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override;
    const QVariant& getCameraParam(int device, int param) override;
    bool activateDevice(int device, bool activate, const QString& setName) override;
    QList<QPair<QString, int>> getResolutionTypes(int device, int modeMask) override;
    QList<QPair<QSize, int>> getResolutionSizes(int device, int modeMask) override;
    QTransform getPixelTransform(int device, int mode) override;
    void breakSnapshot(int device) override;
    bool prepareSnapshot(int device) override;
    bool prepareVideo(int device) override;
    bool calibrateShading(int device, RkPhotoDevice::DeviceShadingCalibration kind) override;
    bool breakCalibrateShading(int device) override;
    bool execCrossbarPropertyDialog(int device, QWidget* parent) override;
    bool setLiveVideo(int device, bool on, QObject* target, void* extra) override;
    bool snapshotPicture(int device) override;
    bool setRenderFile(const QString& path, double framesPerSecond, FourCC codec) override;
    bool startVideoRecording(int device) override;
    void updateMediaInfo(int device, RkMediaInfo* info) override;
    bool pauseLiveVideo(int device, bool pause) override;
    // The camera's panels: the one held, else a new one; whoever shows a panel owns it.
    QObject* createExposureGui() override;
    QObject* createColorGui() override;
    QObject* createEffectGui() override;
    // Puts groups of parameters back to their table defaults: flags 1 colour, 2 exposure,
    // 16 brightness target, 8 colour gains, 4 black level, 32 resolution, 64 effects.
    void resetDeviceSettings(int device, int flags) override;

    void initializeCamera();
    static void deviceEventCallback(const char guid[128], int32_t event, void* user);
    RkAppStatus checkSdkResult(int result, const QString& function);
    RkAppStatus reportDeviceError(const QString& source, const RkAppStatus& cause);
    // Model name -> alias.
    QMap<QString, QString> readCameraAliases();
    void clearCameraGuids();

    // The open camera's SDK handle (null when none), for the accessory drivers.
    Vexcam_CameraHandle getCameraHandle() const { return m_cameraHandle; }
    int getActiveDevice() const { return m_activeDevice; }
    // The panels address the open camera; their resets address the driver's current one (-1).
    PanelForm panelForm() const override { return PanelForm::Local; }
    int currentDevice() const override { return m_activeDevice; }
    int resetDevice() const override { return -1; }
    const QString& getDeviceSetName() const { return m_deviceSetName; }
    int getLiveExposureLimit() const { return m_liveExposureLimit; }
    LumidorLiveViewThread* getLiveThread() const { return m_liveThread; }
    // Trade gain for exposure in snapshots (the setting "CameraMinimizeGain").
    void setMinimizeGain(bool on) { m_minimizeGain = on; }

    // The capture of a snapshot (pool thread): 0 when the picture was posted, else a code.
    int snapshotPictureInThreadPool();
    // The writer and render path as the live thread sees them: copies taken under a small lock.
    std::shared_ptr<iRkVideoWriter> videoWriter() const;
    QString renderPath() const;
    RkAppStatus initializeVideoWriter(const QString& path, double framesPerSecond);
    float getRecordFps() const { return m_recordFps.load(); }
    // The live-view thread's word that the writer refused a frame: the first refusal is kept and
    // the GUI thread ends the recording; no frame is handed to the writer after it.
    void recordingCut(const RkAppStatus& why);
    bool isRecordingCut() const { return m_recordingCut.load(); }

    // Parameter table.
    void createCameraParameters(int device);

    // Parameter access.
    const QVariant& getUpdatedCameraParam(int device, int param);
    RkAppStatus writeSdkParameter(Vexcam_Handle handle, uint32_t id, const QVariant& value, const QString& source,
                                  bool lock);

    // Resolution modes.
    bool createModeProperties();
    bool applyModeSettings(ModeRecord& record);
    static QRect aspectCropRect(QSize size, int alignment);
    QSize getLiveImageSize(int device);
    QList<int> getModeCaptureRoi(int modeIndex);
    double getModeSummingFactor(int modeIndex);
    RkAppStatus setResolutionMode(int device, int modeIndex);
    const QList<ModeRecord*>& modeList() const { return m_modeList; }

    // Image corrections and regions. Regions arrive as displayed (turned, mirrored).
    RkAppStatus setAutoExposureMaxExp(int maxExposureUs);
    RkAppStatus setAutoExposure(int index, bool on);
    RkAppStatus setAutoExpTarget(int index, double target);
    RkAppStatus setOrientation(int index, int rotation, bool mirror);
    RkAppStatus setGrayscaleMode(int index, bool on);
    RkAppStatus setHighDynamicRange(int mode);
    RkAppStatus setNoiseReduction(int level);
    RkAppStatus setRGBGain(const QList<QVariant>& values);
    RkAppStatus setRGBCorrection(const QList<QVariant>& values);
    RkAppStatus setWBRoi(const QRect& rect, bool restoreExposure);
    RkAppStatus setWhitePointRoi(const QRect& rect);
    RkAppStatus setBlackPointRoi(const QRect& rect);
    RkAppStatus activateShading(bool on);
    // The orientation code 0..7 of Rotation and Mirror; an error for any other rotation.
    RkAppStatus getImageOrientation(int& code);
    // A displayed region on an image of the displayed size into the raw sensor's orientation.
    RkAppStatus convertRoiOrientationToRaw(QSize size, const QRect& rect, int code, QRect& raw);
    // Has the SDK compute new balance gains from its region; waits up to 500 ms for a verdict.
    void calculateNewWB();
    bool isLiveViewActive() const;

    // Shading calibration. Black and automatic setup run on the global pool and end in the GUI
    // thread; white runs in the calling thread and blocks it.
    bool doBlackShadingCalibration(int index);
    bool doWhiteShadingCalibration(int index);
    bool doAutoShadingCalibration(int index, bool wait);
    // The common end of a completed job (GUI thread): time stamp or taken-over values, the
    // completion event, then the remembered exposure and the image mode for black and white.
    bool finishShadingCalibration(int index, int kind, bool success);
    // Shading files of the current camera in the application-data folder, handed to the SDK.
    bool loadAndApplyBlackShading();
    bool loadAndApplyWhiteShading();
    bool storeBlackShadingData(const char* data, int size, int index);
    bool storeWhiteShadingData(const char* data, int size);

    // Per-camera settings in "LumidorCamera/<type><serial>" of the loaded profile.
    void storeCameraSettings();
    void restoreCameraSettings();
    void readParameterSetting(int param);
    void writeParameterSetting(int param);
    void writeRememberedParameterSetting(int param);
    bool isAutoSetupDone() const { return m_autoSetupDone; }
    bool isMinimizeGain() const { return m_minimizeGain.load(); }

public slots:
    void slotSettingsValueSet(const QString& key, const QVariant& value);
    void slotSettingsProfileAboutToChange();
    void slotSettingsProfileChanged();
    void slotGuiDestroyed(QObject* gui);
    void slotSnapshotInThreadPoolFinished();
    void slotVideoWriterInThreadPoolFinished();

protected:
    void customEvent(QEvent* event) override;

private:
    friend class LumidorLiveViewThread;

    // Live view: the output format, the white-shading switch and a continuous acquisition.
    RkAppStatus startLiveAcquisition(int device);
    void stopLiveThread();
    // Snapshots: black shading off and the noise filter back, then the traded gain.
    void restoreAfterSnapshot(int device, int noiseReduction, bool gainTraded);
    QVector<QVariant> snapshotParameters(int device, Vexcam_ImageHandle image) const;
    void writeServiceFiles(Vexcam_ImageHandle image);
    // Waits for a running pool task and drops its watcher.
    void finishPoolTask();
    void setVideoWriter(std::shared_ptr<iRkVideoWriter> writer);
    // Closes the recording's writer in a pool task while GUI events go on, then tells the user,
    // once, why the recording ended early or could not be finished; true when it was neither.
    bool closeVideoRecording();
    bool reportRecordingEnd(const RkAppStatus& closed);
    // Ends a recording whose writer refused a frame; live view goes on.
    void endCutRecording();
    void handleCameraRemoved(int index);
    void handleJobFinished(int kind, bool success);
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
    // Waits for a running black or setup worker (sending the abort first when asked).
    void finishShadingWorker(bool abort);
    // Starts the black or setup worker on the global pool once the previous one has ended.
    void startShadingWorker(int index, int kind);
    // Posts the exposure-changed event once an exposure of that many ms can have taken effect,
    // without holding up the caller; a later change supersedes an announcement still pending.
    void announceExposureLater(double ms);
    // Sets a parameter to its registered default when the table has it.
    void setToDefault(int param);
    // Reads current value (query 0), minimum (1) or maximum (2); fallback on failure.
    int readSdkInt(uint32_t id, int query, int fallback = 0) const;
    double readSdkDouble(uint32_t id, int query, double fallback = 0.0) const;
    bool cameraHas(uint32_t id) const;
    // The SDK's allowed values of a list parameter; false when they cannot be read.
    bool readAllowedValues(uint32_t id, QList<int>& values) const;
    // "Vexcam error:<name> <description>" for a failed SDK call, or an OK status.
    RkAppStatus sdkCause(int result) const;
    // How one parameter is read from and written to the camera; null for the numbers DevHub
    // leaves unnamed.
    struct ParamRow;
    static const ParamRow* paramRow(int param);
    // Brightness and over-exposure percentages of automatic exposure for a target 0..1.
    RkAppStatus writeExposureTarget(double target, const QString& source);
    // The gain range's upper end (1.0 when unreadable) written back as the gain limit.
    RkAppStatus writeGainLimit(const QString& source);
    // A displayed region, turned by the current orientation, as fractions of the current mode's
    // capture rectangle; nothing without a valid region or a mode entry, an error for a rotation
    // without orientation code.
    RkAppStatus writeRegion(const QRect& rect, uint32_t id, const QString& source);
    int findGuidIndex(const char* guid) const;

    // The driver's thread is a single-threaded apartment from construction until after the SDK
    // is released.
    ComApartmentGuard m_comApartment;
    // Vexcam_Init found the SDK initialised by another driver: that session is not this one's to end.
    bool m_sdkOfAnotherDriver = false;
    std::atomic<bool> m_enumerated{false};
    QMap<int, QByteArray> m_cameraGuids;
    int m_activeDevice = -1;
    std::atomic<bool> m_wbTooBright{false};
    std::atomic<bool> m_wbTooDark{false};
    QObject* m_previewTarget = nullptr;
    LumidorLiveViewThread* m_liveThread = nullptr;
    Vexcam_CameraHandle m_cameraHandle = nullptr;
    QString m_deviceSetName;
    std::atomic<int> m_recordMode{0};
    std::atomic<bool> m_snapshotBusy{false};
    std::atomic<bool> m_snapshotAbortRequested{false};
    std::atomic<float> m_recordFps{0.0f};
    QWidget* m_exposureGui = nullptr;
    QWidget* m_colorGui = nullptr;
    QWidget* m_effectGui = nullptr;
    std::atomic<bool> m_minimizeGain{false};
    bool m_modeSetWhileStopped = false;
    RkAppStatus m_okStatus;
    // Counts exposure announcements (GUI thread only); only the newest one is posted.
    quint64 m_exposureAnnouncement = 0;
    std::atomic<double> m_renderFps{0.0};
    QString m_renderPath;
    QList<ModeRecord*> m_modeList;
    QFutureWatcher<int>* m_futureWatcher = nullptr;
    QVariant m_updatedValue;
    std::shared_ptr<iRkVideoWriter> m_videoWriter;
    // The writers offered after the taken one, tried in turn when it cannot start the file.
    QList<std::shared_ptr<iRkVideoWriter>> m_spareWriters;
    mutable std::mutex m_videoWriterLock;
    std::atomic<bool> m_recordingCut{false};
    // Why the running recording was cut, set once by the live-view thread.
    RkAppStatus m_recordingCutCause;
    std::mutex m_recordingCutLock;
    FourCC m_renderCodec;
    bool m_autoSetupDone = true;
    int m_lastModeIndex = -1;
    int m_lastModeDevice = -1;
    int m_liveExposureLimit = 0;
    // The running black or setup worker, waited for before the driver goes.
    QFuture<bool>* m_shadingFuture = nullptr;
    // A break asked for since the calibration was started: the worker sends the abort again once
    // the SDK has the job, since an abort before that finds no job and is lost.
    std::atomic<bool> m_shadingBreak{false};

    // The SDK thread looks GUIDs up here, never in m_cameraGuids: enumeration publishes a copy.
    // A standard mutex, as the SDK's own threads use, so the thread sanitizer follows the hand-over.
    mutable std::mutex m_guidCopyLock;
    QMap<int, QByteArray> m_guidCopy;
};
