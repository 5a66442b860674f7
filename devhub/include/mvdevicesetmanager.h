#pragma once

#include "devhub_export.h"
#include "devhubevents.h"
#include "fourcc.h"
#include "rkappstatus.h"
#include "rkphotodevice.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <functional>

class iRkExclusiveDeviceControler;
class QWidget;
class RkImage;
class RkMediaInfo;

// The application's façade to the cameras: forwards parameters, acquisition, modes and shading to
// the active camera and answers with a status; keeps the camera state word and its signals,
// arbitrates exclusive control, turns transfers into delivered snapshots, routes live frames and
// keeps device sets and objective calibrations in the settings store. GUI thread only, except
// theAutoSetupDone, which a calibration worker may set.
class DEVHUB_EXPORT MvDeviceSetManager : public QObject
{
    Q_OBJECT

public:
    enum eAspectRatio { Ratio4to3 = 0, Ratio16to9 = 1, Ratio16to10 = 2, Ratio3to2 = 3, Ratio1to1 = 4, RatioAll = 5 };
    // Bits of signalDeviceSetModified.
    enum ModifiedFlag : int {
        SetCreated = 0x01,
        SetRenamed = 0x02,
        ActiveCameraChanged = 0x04,
        CameraListChanged = 0x08,
        CameraParamsRebuilt = 0x10,
        AccessoriesChanged = 0x20,
        SetContentChanged = 0x40,
        SetActivated = 0x80,
        SetRemoved = 0x100,
        CalibrationChanged = 0x200,
        ObjectiveChanged = 0x400
    };

    static MvDeviceSetManager* getInstance();
    // The manager if one exists, never a new one: for code that may run after release().
    static MvDeviceSetManager* existingInstance();
    // Deletes the manager; controllers still registered are let go without callbacks.
    static void release();
    // Releases a controller at the manager when one exists (used by a controller's destructor).
    static void releaseIfExisting(iRkExclusiveDeviceControler* controler);

    // Cameras.
    RkPhotoDevice* getActiveCamera() const;
    RkAppStatus setActiveCamera(RkPhotoDevice* device);
    // A copy of the active camera's value; invalid without camera or parameter.
    QVariant getCameraParam(int id) const;
    RkAppStatus setCameraParam(int id, const QVariant& value);
    // Values of such parameters set here are kept in the active device set and written to the
    // camera when the set is activated.
    RkAppStatus setOverrideParameter(int id, bool on);

    // Acquisition.
    RkAppStatus startLiveVideo(bool on);
    RkAppStatus pauseLiveVideo(bool pause);
    RkAppStatus prepareSnapshot();
    RkAppStatus snapshotPicture();
    // Ends a snapshot, or a recording by stopping live view.
    RkAppStatus breakSnapshot();
    RkAppStatus prepareVideo();
    RkAppStatus setRenderFile(const QString& path, double framesPerSecond, FourCC codec);
    RkAppStatus startVideoRecording();
    // Where the active camera's last recording is now, once named; empty when its driver cannot tell.
    QString recordedPath() const;
    RkAppStatus calibrateShading(int kind);
    RkAppStatus breakCalibrateShading();

    // Resolution modes and colour modes of the active camera.
    QList<QPair<QSize, int>> getResolutionSizes(int kind) const;
    QList<QPair<QString, int>> getResolutionTypes(int kind) const;
    // (aspect ratio, mode id): each mode under its ratio (within 2 %) and under RatioAll.
    QList<QPair<int, int>> getRatioToModeList(int kind) const;
    QMap<QString, int> getColorMatrixModes() const;
    QMap<QString, int> getColorTemperatureModes() const;
    QMap<QString, int> getColorSpaceModes() const;

    // Device sets.
    QStringList getDeviceSets() const;
    // Sets whose camera exists now.
    QStringList getValidDeviceSets() const;
    QString getActiveDeviceSetName() const { return m_activeSetName; }
    RkAppStatus createDeviceSet(const QString& name, RkPhotoDevice* device);
    RkAppStatus deleteDeviceSet(const QString& name);
    RkAppStatus renameDeviceSet(const QString& oldName, const QString& newName);
    RkAppStatus activateDeviceSet(const QString& name);

    // Objectives and calibrations (micrometres per pixel of the live image they were measured on,
    // kept with the scale of that image's mode).
    QStringList getCalibratedObjectiveNames() const;
    QString getCurrentObjective() const;
    RkAppStatus setCurrentObjective(const QString& name);
    // -1 for an unknown name; the stored value without camera or not above 0; else the value for a
    // pixel of that mode (mode -1: of the live image now), scaled from the mode it was measured at
    // by their pixel transforms.
    double getMeasurementCalibration(const QString& name, int mode) const;
    // The same for each axis of a pixel of that mode: the width's value, and the height's by the
    // mode's pixel height over width as the camera states it. Both read the single value where
    // the width's does.
    QSizeF getUmPerPixel(const QString& name, int mode) const;
    // The value is per pixel of the live image now, along its width.
    RkAppStatus setMeasurementCalibration(const QString& name, double umPerPixel);
    // A line of the live image (its x and y extent in pixels) that measures um micrometres: the
    // width's value that makes it so through the live mode's pixel shape. Not above 0 for a line
    // shorter than a pixel.
    double umPerPixelForLine(const QPointF& line, double um) const;
    RkAppStatus deleteMeasurementCalibration(const QString& name);
    // Micrometres covered by that many live pixels along the width with the current objective;
    // 0 uncalibrated.
    double getUmForPixels(double pixels) const;
    // Micrometres per live pixel on each axis with the current objective; 0 uncalibrated.
    QSizeF getLiveUmPerPixel() const;

    // Exclusive control.
    bool requestExclusiveControl(iRkExclusiveDeviceControler* controler, bool fullControl);
    void releaseExclusiveControl(iRkExclusiveDeviceControler* controler);
    iRkExclusiveDeviceControler* getExclusiveControler() const { return m_holder; }

    // Receives every live frame that no controller takes; the frame stays the caller's.
    void setLiveFrameSink(std::function<void(RkImage*)> sink);

    QWidget* theMainWindow = nullptr;
    double theLiveFps = 0.0;
    // Set to 1 by an automatic camera setup at its end.
    std::atomic<quint8> theAutoSetupDone{0};

    static int theNotifDelay;
    static const QString kKeyDeviceSets;

signals:
    void signalCameraStateChanged(int state);
    void signalCameraStatePermanentlyChanged(int state);
    void signalDeviceSetModified(int flags);
    void signalFullCameraControlGranted(iRkExclusiveDeviceControler* controler, bool granted);
    // The receiver owns the image.
    void signalSnapshotTransferCompleted(RkImage* image, const QVector<QVariant>& cameraParams, bool formatKnown,
                                         int cancelled);

private slots:
    void slotCameraStateChanged(int state);
    void slotTransferComplete(TransferData* data, const QVector<QVariant>& params, int result);
    void slotSnapshotWindowEnded();
    void slotProfileChanged();

private:
    friend class RkDeviceDirector;
    friend class RkPhotoDevice;

    MvDeviceSetManager();
    ~MvDeviceSetManager() override;

    // Hooks of the director and the devices.
    void onDeviceActivated(RkPhotoDevice* device, bool activated);
    void onPhotoDeviceListChanged();
    void onPhotoDeviceRemoved(RkPhotoDevice* device);
    void onAccessoriesChanged();
    void onDevicesReleased();
    static void routeLiveEvent(RkPhotoDevice* source, QEvent* event);

    // Camera bookkeeping.
    RkAppStatus switchCamera(RkPhotoDevice* device, const QString& setName, const char* operation, int& flags);
    void attachCamera(RkPhotoDevice* device);
    void detachCamera();
    int readCameraState() const;
    void announceState(int state);
    RkAppStatus noCameraError(const char* operation) const;
    RkAppStatus driverFailed(const char* operation) const;

    // Live frames and transfers.
    void handleLiveEvent(RkPhotoDevice* source, QEvent* event);
    void routeFrames(RkPhotoDevice* source, PreviewReadyEvent* event);
    void deliverRecord(TransferData* record, bool liveRuns);
    void updateFrameRate(float eventRate, int frames);
    void resetFrameRate();
    // Gives a live medium the calibration of the current objective and live mode.
    void refreshLiveCalibration();
    QSizeF liveUmPerPixel() const;
    // Live frames replace the picture of the medium from now on (once per medium): as live view is
    // started, so that nothing drawn before the first frame arrives is taken for the medium's.
    void beginLiveFrames();
    // Hands each live frame to the kernel image document.
    static std::function<void(RkImage*)> defaultLiveFrameSink();
    // The pixel transform of the live mode, identity without a camera.
    QTransform livePixelTransform() const;
    void deliverTransfer(TransferData* data, const QVector<QVariant>& params, int result);

    // Device sets.
    bool deviceSetExists(const QString& name) const;
    RkPhotoDevice* deviceOfSet(const QString& name) const;
    void writeActiveSetKey(const QString& name) const;
    void applyOverrides();
    void storeOverride(int id, const QVariant& value);
    // The settings group path of the calibrations: the active set's, else the top-level one.
    QStringList objectivesGroup() const;
    // Beside it, the scales of the modes the calibrations were measured at.
    QStringList calibrationScalesGroup() const;
    // Sensor pixels per pixel of a mode of the active camera, of its live mode; 0 without.
    double modeScale(int mode) const;
    double liveModeScale() const;
    // A pixel's height over its width at a mode (-1: the live one): the camera's stated pixel
    // size, else its transform over square sensor pixels; 1 without either.
    double modePixelAspect(int mode) const;
    // Whether a recorded scale is the scale of one of the active camera's modes.
    bool isModeScale(double scale) const;
    // The scale a calibration was measured at; an entry without one, or with one that no mode has,
    // was measured on the live image now.
    double measuredScale(const QString& name) const;
    // Entries written without a scale, or with one no mode has, keep the live mode now as the one
    // they were measured at.
    void recordCalibrationScales();

    // Exclusive control.
    void grant(iRkExclusiveDeviceControler* controler, bool fullControl);
    void announceFullControl();
    void forgetDevice(RkPhotoDevice* device);

    static MvDeviceSetManager* theInstance;

    QPointer<RkPhotoDevice> m_activeCamera;
    QList<QMetaObject::Connection> m_cameraConnections;
    QString m_activeSetName;
    QString m_currentObjective;
    QList<int> m_overrideIds;

    int m_lastState = 0;
    int m_lastPermanentState = 0;
    bool m_snapshotPending = false;
    bool m_snapshotWindow = false;
    QTimer m_snapshotWindowTimer;

    std::function<void(RkImage*)> m_sink;
    // While the sink runs: the frame's pixels may be taken (its record owns it or lends it from a pool).
    bool m_sinkMayTakeFrame = false;
    QElapsedTimer m_frameClock;
    qint64 m_frameIntervals[10] = {};
    int m_frameIntervalCount = 0;
    int m_frameIntervalIndex = 0;

    iRkExclusiveDeviceControler* m_holder = nullptr;
    QList<iRkExclusiveDeviceControler*> m_preempted;
    iRkExclusiveDeviceControler* m_fullHolder = nullptr;
};
