/*
 * Declares a photo driver whose cameras come from a script, together with a control interface
 * through which a test steers it and reads back what was called. One camera is open at a time, and
 * activateDevice must succeed before live view, snapshots or calibration are accepted. Live frames
 * come from a frame thread, a snapshot runs through a timer and a posted event, and a calibration
 * through a repeating timer. Starting a snapshot or calibration therefore returns at once, and its
 * end is reported by signals.
 */
#pragma once

#include "irksimphotocontrol.h"
#include "rkphotodevicedriver.h"
#include "simcamconfig.h"

#include <QHash>
#include <QSet>
#include <QTimer>

class SimFrameThread;

// The simulated photo device driver "Simulated": cameras of a moving gradient that behave like
// real ones towards the device library (live view with pause, snapshots, recording, shading
// calibration), scripted by the simulation script and controllable through iRkSimPhotoControl.
class SimCamDevice : public RkPhotoDeviceDriver, public iRkSimPhotoControl
{
    Q_OBJECT
    Q_INTERFACES(iRkSimPhotoControl)

public:
    explicit SimCamDevice(const SimScript& script);
    ~SimCamDevice() override;

    QMap<QString, int> enumeratePhotoDevices() override;
    void deactivateCurrentDevice() override;
    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override;
    const QVariant& getCameraParam(int device, int param) override;
    bool setRenderFile(const QString& path, double framesPerSecond, FourCC codec) override;
    bool activateDevice(int device, bool activate, const QString& setName) override;
    QList<QPair<QString, int>> getResolutionTypes(int device, int modeMask) override;
    QList<QPair<QSize, int>> getResolutionSizes(int device, int modeMask) override;
    QTransform getPixelTransform(int device, int mode) override;
    QSizeF getModePixelSize(int device, int mode) override;
    bool snapshotPicture(int device) override;
    void breakSnapshot(int device) override;
    bool prepareSnapshot(int device) override;
    bool prepareVideo(int device) override;
    bool calibrateShading(int device, RkPhotoDevice::DeviceShadingCalibration kind) override;
    bool breakCalibrateShading(int device) override;
    bool setLiveVideo(int device, bool on, QObject* target, void* extra) override;
    bool pauseLiveVideo(int device, bool pause) override;
    bool startVideoRecording(int device) override;
    void updateMediaInfo(int device, RkMediaInfo* info) override;
    void resetDeviceSettings(int device, int flags) override;

    void setManualFrames(bool manual) override;
    int stepFrames(int count) override;
    bool pushFrame(RkImage* image) override;
    void setState(int state) override;
    void setSnapshotOutcome(const QString& outcome, int delayMs) override;
    bool addCamera(const QString& name) override;
    bool removeCamera(const QString& name) override;
    void emitExposure(double exposureMs) override;
    void emitAccessoryPosition(int kind, int x, int y, bool finished) override;
    int callCount(const QString& operation) const override;
    QList<QPair<int, QVariant>> paramWrites() const override { return m_paramWrites; }
    QList<int> resetFlags() const override { return m_resetFlags; }
    void clearRecord() override;
    void failNext(const QString& operation) override;
    QString lastRenderPath() const override { return m_lastRenderPath; }
    double lastRenderRate() const override { return m_lastRenderRate; }
    quint32 lastRenderCodec() const override { return m_lastRenderCodec; }

signals:
    // Sent after an accepted parameter write, once for a whole reset and with each simulated
    // exposure change.
    void signalSettingsChanged();

protected:
    void customEvent(QEvent* event) override;

private slots:
    void slotSnapshotDue();
    void slotShadingStep();

private:
    const SimCamera* camera(int device) const;
    const SimMode* mode(int device, int modeId) const;
    // The test for a negative number is needed: m_activeDevice is -1 when nothing is open, and a
    // device of -1 would otherwise count as open.
    bool isOpen(int device) const { return device >= 0 && device == m_activeDevice; }
    int state() const;
    void changeState(int state);
    void registerIdentity(const SimCamera& camera);
    void createCameraParameters(const SimCamera& camera);
    void applyFrameFormat();
    QVector<QVariant> snapshotParameters() const;
    void count(const char* operation) { ++m_calls[QLatin1String(operation)]; }

    QList<QPair<int, QVariant>> m_paramWrites;
    QList<int> m_resetFlags;
    // True once when the operation was asked to fail.
    bool takeFailure(const char* operation) { return m_failNext.remove(QLatin1String(operation)) > 0; }

    // A private copy that changes at run time: cameras are added and removed here, and the
    // snapshot outcome and manual mode are replaced.
    SimScript m_script;
    // Created and started in the constructor, stopped and deleted in the destructor.
    SimFrameThread* m_frames;
    int m_activeDevice = -1;
    // The last path that setRenderFile accepted. Stopping a recording does not clear it, so
    // another one can start without naming a file again.
    QString m_renderPath;
    // Whether this timer is active also tells breakSnapshot if there is still something to break
    // off; the shading timer serves its methods in the same way.
    QTimer m_snapshotTimer;
    QTimer m_shadingTimer;
    int m_shadingKind = 0;
    // The number of steps already reported, set back to 0 when a calibration starts.
    int m_shadingStep = 0;
    QHash<QString, int> m_calls;
    // Each name is removed by the takeFailure call that finds it, so a request works once.
    QSet<QString> m_failNext;
    // This and the next two hold the latest request to setRenderFile, accepted or not, unlike
    // m_renderPath.
    QString m_lastRenderPath;
    double m_lastRenderRate = 0;
    quint32 m_lastRenderCodec = 0;
};
