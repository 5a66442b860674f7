#pragma once

#include "Vexcam.h"
#include "comapartment.h"
#include "fourcc.h"
#include "lumidorpaneldriver.h"
#include "moderecord.h"
#include "mvlumidorcameralist.h"
#include "mvlumidorcamerasettings.h"
#include "mvlumidorcorrections.h"
#include "mvlumidorliveview.h"
#include "mvlumidorpanels.h"
#include "mvlumidorparameteraccess.h"
#include "mvlumidorparametertable.h"
#include "mvlumidorrecording.h"
#include "mvlumidorresolutionmodes.h"
#include "mvlumidorshading.h"
#include "mvlumidorsnapshottask.h"

#include <QMap>
#include <QStringList>

#include <memory>

class LumidorLiveViewThread;
class QWidget;
class iRkVideoWriter;
template <typename T>
class QFutureWatcher;

// The camera driver: one object serves every camera the SDK reaches. The SDK lives from the
// constructor to the destructor. GUI thread, except deviceEventCallback (the SDK's thread). Its
// parts are collaborators of their own, which the driver's interface forwards to.
class MvLumidorDevice : public LumidorPanelDriver
{
    Q_OBJECT

public:
    MvLumidorDevice();
    ~MvLumidorDevice() override;

    QMap<QString, int> enumeratePhotoDevices() override { return m_cameraList.enumeratePhotoDevices(); }
    void deactivateCurrentDevice() override;
    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override
    {
        return m_parameterAccess.setCameraParam(device, param, value);
    }
    const QVariant& getCameraParam(int device, int param) override
    {
        return m_parameterAccess.getCameraParam(device, param);
    }
    bool activateDevice(int device, bool activate, const QString& setName) override;
    QList<QPair<QString, int>> getResolutionTypes(int, int modeMask) override
    {
        return m_modes.getResolutionTypes(modeMask);
    }
    QList<QPair<QSize, int>> getResolutionSizes(int, int modeMask) override
    {
        return m_modes.getResolutionSizes(modeMask);
    }
    QTransform getPixelTransform(int, int mode) override { return m_modes.getPixelTransform(mode); }
    QSizeF getModePixelSize(int, int mode) override { return m_modes.getPixelSize(mode); }
    QString recordedPath(int) override { return m_recording.recordedPath(); }
    void breakSnapshot(int) override { m_snapshot.breakSnapshot(); }
    bool prepareSnapshot(int device) override { return m_parameterTable.prepareSnapshot(device); }
    bool prepareVideo(int device) override { return m_parameterTable.prepareVideo(device); }
    bool calibrateShading(int device, RkPhotoDevice::DeviceShadingCalibration kind) override
    {
        return m_shading.calibrateShading(device, kind);
    }
    bool breakCalibrateShading(int) override { return m_shading.breakCalibrateShading(); }
    bool execCrossbarPropertyDialog(int device, QWidget* parent) override;
    bool setLiveVideo(int device, bool on, QObject* target, void*) override
    {
        return m_liveView.setLiveVideo(device, on, target);
    }
    bool snapshotPicture(int) override { return m_snapshot.snapshotPicture(); }
    bool setRenderFile(const QString& path, double framesPerSecond, FourCC codec) override
    {
        return m_recording.setRenderFile(path, framesPerSecond, codec);
    }
    bool startVideoRecording(int device) override { return m_recording.startVideoRecording(device); }
    void updateMediaInfo(int device, RkMediaInfo* info) override { m_recording.updateMediaInfo(device, info); }
    bool pauseLiveVideo(int device, bool pause) override { return m_liveView.pauseLiveVideo(device, pause); }
    // The camera's panels: the one held, else a new one; whoever shows a panel owns it.
    QObject* createExposureGui() override { return m_panels.createExposureGui(); }
    QObject* createColorGui() override { return m_panels.createColorGui(); }
    QObject* createEffectGui() override { return m_panels.createEffectGui(); }
    // Puts groups of parameters back to their table defaults: flags 1 colour, 2 exposure,
    // 16 brightness target, 8 colour gains, 4 black level, 32 resolution, 64 effects.
    void resetDeviceSettings(int device, int flags) override { m_settings.resetDeviceSettings(device, flags); }

    void initializeCamera();
    static void deviceEventCallback(const char guid[128], int32_t event, void* user);
    RkAppStatus checkSdkResult(int result, const QString& function);
    RkAppStatus reportDeviceError(const QString& source, const RkAppStatus& cause);
    // Model name -> alias.
    QMap<QString, QString> readCameraAliases() { return MvLumidorCameraList::readCameraAliases(); }
    void clearCameraGuids() { m_cameraList.clearCameraGuids(); }

    // The open camera's SDK handle (null when none), for the accessory drivers.
    Vexcam_CameraHandle getCameraHandle() const { return m_cameraHandle; }
    int getActiveDevice() const { return m_activeDevice; }
    // The panels address the open camera; their resets address the driver's current one (-1).
    PanelForm panelForm() const override { return PanelForm::Local; }
    int currentDevice() const override { return m_activeDevice; }
    int resetDevice() const override { return -1; }
    const QString& getDeviceSetName() const { return m_deviceSetName; }
    int getLiveExposureLimit() const { return m_parameterTable.liveExposureLimit(); }
    LumidorLiveViewThread* getLiveThread() const { return m_liveView.thread(); }
    // Trade gain for exposure in snapshots (the setting "CameraMinimizeGain").
    void setMinimizeGain(bool on) { m_settings.setMinimizeGain(on); }

    // The capture of a snapshot (pool thread): 0 when the picture was posted, else a code.
    int snapshotPictureInThreadPool() { return m_snapshot.snapshotPictureInThreadPool(); }
    // The writer and render path as the live thread sees them: copies taken under a small lock.
    std::shared_ptr<iRkVideoWriter> videoWriter() const { return m_recording.videoWriter(); }
    QString renderPath() const { return m_recording.renderPath(); }
    RkAppStatus initializeVideoWriter(const QString& path, double framesPerSecond)
    {
        return m_recording.initializeVideoWriter(path, framesPerSecond);
    }
    float getRecordFps() const { return m_recording.getRecordFps(); }
    // The live-view thread's word that the writer refused a frame: the first refusal is kept and
    // the GUI thread ends the recording; no frame is handed to the writer after it.
    void recordingCut(const RkAppStatus& why) { m_recording.recordingCut(why); }
    bool isRecordingCut() const { return m_recording.isRecordingCut(); }

    // Parameter table.
    void createCameraParameters(int device) { m_parameterTable.createCameraParameters(device); }

    // Parameter access.
    const QVariant& getUpdatedCameraParam(int device, int param)
    {
        return m_parameterAccess.getUpdatedCameraParam(device, param);
    }
    RkAppStatus writeSdkParameter(Vexcam_Handle handle, uint32_t id, const QVariant& value, const QString& source,
                                  bool lock);

    // Resolution modes.
    bool createModeProperties() { return m_modes.createModeProperties(); }
    bool applyModeSettings(ModeRecord& record) { return m_modes.applyModeSettings(record); }
    static QRect aspectCropRect(QSize size, int alignment)
    {
        return MvLumidorResolutionModes::aspectCropRect(size, alignment);
    }
    QSize getLiveImageSize(int device) { return m_modes.getLiveImageSize(device); }
    QList<int> getModeCaptureRoi(int modeIndex) { return m_modes.getModeCaptureRoi(modeIndex); }
    double getModeSummingFactor(int modeIndex) { return m_modes.getModeSummingFactor(modeIndex); }
    RkAppStatus setResolutionMode(int device, int modeIndex) { return m_modes.setResolutionMode(device, modeIndex); }
    const QList<ModeRecord*>& modeList() const { return m_modes.modeList(); }

    // Image corrections and regions. Regions arrive as displayed (turned, mirrored).
    RkAppStatus setAutoExposureMaxExp(int maxExposureUs) { return m_corrections.setAutoExposureMaxExp(maxExposureUs); }
    RkAppStatus setAutoExposure(int index, bool on) { return m_corrections.setAutoExposure(index, on); }
    RkAppStatus setAutoExpTarget(int index, double target) { return m_corrections.setAutoExpTarget(index, target); }
    RkAppStatus setOrientation(int index, int rotation, bool mirror)
    {
        return m_corrections.setOrientation(index, rotation, mirror);
    }
    RkAppStatus setGrayscaleMode(int index, bool on) { return m_corrections.setGrayscaleMode(index, on); }
    RkAppStatus setHighDynamicRange(int mode) { return m_corrections.setHighDynamicRange(mode); }
    RkAppStatus setNoiseReduction(int level) { return m_corrections.setNoiseReduction(level); }
    RkAppStatus setRGBGain(const QList<QVariant>& values) { return m_corrections.setRGBGain(values); }
    RkAppStatus setRGBCorrection(const QList<QVariant>& values) { return m_corrections.setRGBCorrection(values); }
    RkAppStatus setWBRoi(const QRect& rect, bool restoreExposure)
    {
        return m_corrections.setWBRoi(rect, restoreExposure);
    }
    RkAppStatus setWhitePointRoi(const QRect& rect) { return m_corrections.setWhitePointRoi(rect); }
    RkAppStatus setBlackPointRoi(const QRect& rect) { return m_corrections.setBlackPointRoi(rect); }
    RkAppStatus activateShading(bool on) { return m_shading.activateShading(on); }
    // The orientation code 0..7 of Rotation and Mirror; an error for any other rotation.
    RkAppStatus getImageOrientation(int& code) { return m_corrections.getImageOrientation(code); }
    // A displayed region on an image of the displayed size into the raw sensor's orientation.
    RkAppStatus convertRoiOrientationToRaw(QSize size, const QRect& rect, int code, QRect& raw)
    {
        return m_corrections.convertRoiOrientationToRaw(size, rect, code, raw);
    }
    // Has the SDK compute new balance gains from its region; waits up to 500 ms for a verdict.
    void calculateNewWB() { m_corrections.calculateNewWB(); }
    bool isLiveViewActive() const { return m_corrections.isLiveViewActive(); }

    // Shading calibration. Black and automatic setup run on the global pool and end in the GUI
    // thread; white runs in the calling thread and blocks it.
    bool doBlackShadingCalibration(int index) { return m_shading.doBlackShadingCalibration(index); }
    bool doWhiteShadingCalibration(int index) { return m_shading.doWhiteShadingCalibration(index); }
    bool doAutoShadingCalibration(int index, bool wait) { return m_shading.doAutoShadingCalibration(index, wait); }
    // The common end of a completed job (GUI thread): time stamp or taken-over values, the
    // completion event, then the remembered exposure and the image mode for black and white.
    bool finishShadingCalibration(int index, int kind, bool success)
    {
        return m_shading.finishShadingCalibration(index, kind, success);
    }
    // Shading files of the current camera in the application-data folder, handed to the SDK.
    bool loadAndApplyBlackShading() { return m_shading.loadAndApplyBlackShading(); }
    bool loadAndApplyWhiteShading() { return m_shading.loadAndApplyWhiteShading(); }
    bool storeBlackShadingData(const char* data, int size, int index)
    {
        return m_shading.storeBlackShadingData(data, size, index);
    }
    bool storeWhiteShadingData(const char* data, int size) { return m_shading.storeWhiteShadingData(data, size); }

    // Per-camera settings in "LumidorCamera/<type><serial>" of the loaded profile.
    void storeCameraSettings() { m_settings.storeCameraSettings(); }
    void restoreCameraSettings() { m_settings.restoreCameraSettings(); }
    void readParameterSetting(int param) { m_settings.readParameterSetting(param); }
    void writeParameterSetting(int param) { m_settings.writeParameterSetting(param); }
    void writeRememberedParameterSetting(int param) { m_settings.writeRememberedParameterSetting(param); }
    bool isAutoSetupDone() const { return m_settings.isAutoSetupDone(); }
    bool isMinimizeGain() const { return m_settings.isMinimizeGain(); }

public slots:
    void slotSettingsValueSet(const QString& key, const QVariant& value) { m_settings.valueSet(key, value); }
    void slotSettingsProfileAboutToChange() { m_settings.profileAboutToChange(); }
    void slotSettingsProfileChanged() { m_settings.profileChanged(); }
    void slotGuiDestroyed(QObject* gui) { m_panels.forget(gui); }
    void slotSnapshotInThreadPoolFinished() { m_snapshot.snapshotFinished(); }
    void slotVideoWriterInThreadPoolFinished() { m_recording.writerClosed(); }

protected:
    void customEvent(QEvent* event) override;

private:
    // The parts reach the open camera and the SDK calls through the driver.
    friend class LumidorLiveViewThread;
    friend class MvLumidorCameraList;
    friend class MvLumidorCameraSettings;
    friend class MvLumidorCorrections;
    friend class MvLumidorLiveView;
    friend class MvLumidorParameterAccess;
    friend class MvLumidorParameterTable;
    friend class MvLumidorRecording;
    friend class MvLumidorResolutionModes;
    friend class MvLumidorShading;
    friend class MvLumidorSnapshotTask;

    // Waits for a running pool task and drops its watcher.
    void finishPoolTask();
    void handleCameraRemoved(int index);
    void handleJobFinished(int kind, bool success);
    // Sets a parameter to its registered default when the table has it.
    void setToDefault(int param);
    // Reads current value (query 0), minimum (1) or maximum (2); fallback on failure.
    int readSdkInt(uint32_t id, int query, int fallback = 0) const;
    double readSdkDouble(uint32_t id, int query, double fallback = 0.0) const;
    bool cameraHas(uint32_t id) const;
    // "Vexcam error:<name> <description>" for a failed SDK call, or an OK status.
    RkAppStatus sdkCause(int result) const;

    // The driver's thread is a single-threaded apartment from construction until after the SDK
    // is released.
    ComApartmentGuard m_comApartment;
    // Vexcam_Init found the SDK initialised by another driver: that session is not this one's to end.
    bool m_sdkOfAnotherDriver = false;
    int m_activeDevice = -1;
    Vexcam_CameraHandle m_cameraHandle = nullptr;
    QString m_deviceSetName;
    RkAppStatus m_okStatus;
    // The driver's one pool task: a snapshot or the close of a recording's writer.
    QFutureWatcher<int>* m_futureWatcher = nullptr;

    MvLumidorCameraList m_cameraList{*this};
    MvLumidorParameterTable m_parameterTable{*this};
    MvLumidorParameterAccess m_parameterAccess{*this};
    MvLumidorResolutionModes m_modes{*this};
    MvLumidorCorrections m_corrections{*this};
    MvLumidorShading m_shading{*this};
    MvLumidorCameraSettings m_settings{*this};
    MvLumidorLiveView m_liveView{*this};
    MvLumidorSnapshotTask m_snapshot{*this};
    MvLumidorRecording m_recording{*this};
    MvLumidorPanels m_panels{*this};
};
