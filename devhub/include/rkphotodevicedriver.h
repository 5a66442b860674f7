#pragma once

#include "devhub_export.h"
#include "devhubevents.h"
#include "deviceparamtypes.h"
#include "fourcc.h"
#include "rkappstatus.h"
#include "rkphotodevice.h"

#include <QMap>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <QVector>

#include <atomic>
#include <map>
#include <mutex>

class RkMediaInfo;
class RkProConQueue;
class QWidget;

// Base of a camera driver: one object serves every camera of its kind, each known by a device
// index. It keeps the parameter table of every device and the frame target queue, and declares
// the operations the device library drives. The table is guarded by one lock so pool and live
// threads may read it; everything else runs in the GUI thread.
class DEVHUB_EXPORT RkPhotoDeviceDriver : public QObject
{
    Q_OBJECT

public:
    enum CameraParam : int {
        TypeName = 0,
        SerialNum = 1,
        FriendlyName = 2,
        CamCaps = 3,
        CamState = 4,
        Exp = 8,
        ExpLive = 9,
        AutoExp = 10,
        TargetBr = 11,
        ColorMatrixMode = 12,
        Illumination = 13,
        ColorSpace = 14,
        Rotation = 15,
        Mirror = 16,
        Gamma = 18,
        Mode = 19,
        CaptureMode = 20,
        Grayscale = 21,
        FastCapture = 22,
        Size = 23,
        Gain = 24,
        RGBGain = 25,
        RGBCorr = 26,
        NoiseReduction = 27,
        WBRoi = 29,
        WhitePtRoi = 30,
        BlackPtRoi = 31,
        ColorSkew = 32,
        Sat = 33,
        Contrast = 34,
        BlackLevel = 35,
        Sharpen = 36,
        HighDynamic = 37,
        BlackShadingOn = 38,
        WhiteShadingOn = 39,
        BlackShadingTime = 40,
        WhiteShadingTime = 41,
        Cooling = 42,
        Ventilation = 43,
        CaptureROI = 44,
        CameraParamCount = 45
    };
    // CamState bits.
    enum CameraStateBits : int { StateLive = 1, StateCapture = 2, StatePaused = 4 };

    explicit RkPhotoDeviceDriver(const QString& driverName = QString(), QObject* parent = nullptr);
    ~RkPhotoDeviceDriver() override;

    // The operations a driver overrides, in their fixed order. The bodies here answer false,
    // nothing or the parameter table.
    virtual QMap<QString, int> enumeratePhotoDevices();
    virtual void deactivateCurrentDevice();
    virtual RkAppStatus setCameraParam(int device, int param, const QVariant& value);
    virtual const QVariant& getCameraParam(int device, int param);
    virtual bool setRenderFile(const QString& path, double framesPerSecond, FourCC codec);
    virtual bool activateDevice(int device, bool activate, const QString& setName);
    virtual QList<QPair<QString, int>> getResolutionTypes(int device, int modeMask);
    virtual QList<QPair<QSize, int>> getResolutionSizes(int device, int modeMask);
    virtual QTransform getPixelTransform(int device, int mode);
    virtual bool snapshotPicture(int device);
    virtual void breakSnapshot(int device);
    virtual bool prepareSnapshot(int device);
    virtual bool prepareVideo(int device);
    virtual bool calibrateShading(int device, RkPhotoDevice::DeviceShadingCalibration kind);
    virtual bool breakCalibrateShading(int device);
    virtual bool setLiveVideo(int device, bool on, QObject* target, void* extra);
    virtual bool pauseLiveVideo(int device, bool pause);
    virtual bool startVideoRecording(int device);
    virtual bool execCrossbarPropertyDialog(int device, QWidget* parent);
    virtual QObject* createExposureGui();
    virtual QObject* createColorGui();
    virtual QObject* createEffectGui();
    virtual void updateMediaInfo(int device, RkMediaInfo* info);
    virtual const QString& getDriverName();
    virtual void resetDeviceSettings(int device, int flags);
    // Kept for drivers that fill the last place of the order; answers true.
    virtual bool reservedOperation();
    // Beyond the fixed order: the micrometres of the sensor one pixel of the mode covers, width and
    // height, as the camera states them; empty when it states none (sensor pixels taken as square).
    virtual QSizeF getModePixelSize(int device, int mode);
    // Where the device's last recording is now that it has its name, which need not be the path it
    // was asked to record to (numbered where that was taken); empty when the driver cannot tell.
    virtual QString recordedPath(int device);

    // Parameter table. addParam registers (or replaces) a parameter; its value starts as the
    // default. The extra id names the device's own parameter behind it (-1 none). Both orders of
    // extra id and range are accepted.
    void addParam(int device, int id, const QString& name, int valueType, const QVariant& defaultValue = QVariant(),
                  int extraId = -1);
    void addParam(int device, int id, const QString& name, int valueType, const QVariant& defaultValue, int extraId,
                  const ParamMinMax& minMax);
    void addParam(int device, int id, const QString& name, int valueType, const QVariant& defaultValue,
                  const ParamMinMax& minMax, int extraId = -1);
    void addParam(int device, int id, const QString& name, int valueType, const QVariant& defaultValue, int extraId,
                  const ParamRange& choices);
    void addParam(int device, int id, const QString& name, int valueType, const QVariant& defaultValue,
                  const ParamRange& choices, int extraId = -1);

    bool hasParam(int device, int id) const;
    QVariant getParamDefault(int device, int id) const;
    ParamMinMax getParamMinMax(int device, int id) const;
    ParamRange getParamRange(int device, int id) const;
    QString getParamName(int device, int id) const;
    int getParamValueType(int device, int id) const;
    int getParamExtraId(int device, int id) const;
    // The writable maximum of the range (GUI thread; a scratch value for a missing parameter).
    QVariant& paramMaxValue(int device, int id);
    // Stores without any check; false for a missing parameter.
    bool setParamValueDirect(int device, int id, const QVariant& value);
    // OK, or an error for an unknown parameter, a wrong type, a value out of range or not one of
    // the choices. Bounds are met within 1e-9 x max(1, |bound|).
    RkAppStatus checkCameraParam(int device, int id, const QVariant& value) const;
    // Remembers the current value; restoreParamValue writes it back through setCameraParam.
    void storeParamValue(int device, int id);
    RkAppStatus restoreParamValue(int device, int id);
    QVariant getStoredParamValue(int device, int id) const;
    void clearParameters(int device);
    // Ascending device indices that have a table.
    QList<int> getDevicesWithParams() const;
    // The value by copy: the read for threads other than the GUI thread.
    QVariant getParamValueCopy(int device, int id) const;

    // Live frames go into this queue when it is set (GUI thread sets, the frame thread reads).
    void setTargetQueue(RkProConQueue* queue) { m_targetQueue.store(queue, std::memory_order_release); }
    RkProConQueue* getTargetQueue() const { return m_targetQueue.load(std::memory_order_acquire); }

signals:
    void signalPhotoDeviceConnected();
    void signalPhotoDeviceDisconnected(int device);
    void signalPhotoDeviceStateChanged(int state);
    // result: 0 delivered, 1 aborted, 2 failed; the receiver takes the record.
    void signalPhotoDeviceTransferComplete(TransferData* data, const QVector<QVariant>& params, int result);
    void signalPhotoDeviceTransferProgress(int percent);
    // progress -1 marks the last report.
    void signalPhotoDeviceShadingStatus(int progress, int remainingSeconds, RkAppStatus status);
    void signalPhotoDeviceShadingComplete(int kind);
    void signalPhotoDeviceExposureChanged(double exposureMs);

protected:
    void setDriverName(const QString& name) { m_driverName = name; }

private:
    struct Param
    {
        QString name;
        int valueType = 0;
        QVariant defaultValue;
        QVariant value;
        QVariant stored;
        ParamMinMax minMax;
        ParamRange choices;
        int extraId = -1;
    };
    using DeviceTable = std::map<int, Param>;

    static Param makeParam(const QString& name, int valueType, const QVariant& defaultValue, int extraId);
    void insertParam(int device, int id, Param param);
    // Called with the lock held; null when missing.
    const Param* findParam(int device, int id) const;
    Param* findParam(int device, int id);

    QString m_driverName;
    mutable std::mutex m_paramLock;
    // Node-based maps: references to values stay valid until the entry is removed.
    std::map<int, DeviceTable> m_params;
    QVariant m_missingValue;
    QVariant m_scratchMax;
    std::atomic<RkProConQueue*> m_targetQueue{nullptr};
};
