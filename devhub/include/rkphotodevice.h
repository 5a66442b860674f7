#pragma once

#include "devhub_export.h"
#include "deviceparamtypes.h"
#include "rkappstatus.h"

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QTransform>

class iRkExclusiveDeviceControler;
class RkMediaInfo;
class RkPhotoDeviceDriver;
class RkProConQueue;

// One camera of one driver as the application sees it. It is also the live target of its driver:
// preview events posted to it are handed to the device-set manager. While it is its driver's
// active device it relays the driver's signals.
class DEVHUB_EXPORT RkPhotoDevice : public QObject
{
    Q_OBJECT

public:
    enum DeviceShadingCalibration { BlackShading = 1, WhiteShading = 2, AutoSetup = 3 };
    // Purpose bits of a resolution mode.
    enum DeviceResolutionMode { ModeSnapshot = 1, ModeLive = 2, ModeVideo = 4, ModeOther = 8, ModeAll = 15 };
    Q_ENUM(DeviceShadingCalibration)

    RkPhotoDevice(RkPhotoDeviceDriver* driver, int deviceIndex, const QString& name);
    ~RkPhotoDevice() override;

    const QString& getName() const { return m_name; }
    RkPhotoDeviceDriver* getDriver() const { return m_driver; }
    int getDeviceIndex() const { return m_index; }

    // Opens or closes the camera on its driver; success with true makes it the active camera.
    bool activateDevice(bool activate, const QString& setName);

    bool hasParam(int id) const;
    QString getParamName(int id) const;
    int getParamValueType(int id) const;
    ParamMinMax getParamMinMax(int id) const;
    ParamRange getParamRange(int id) const;
    QVariant getParamDefault(int id) const;
    // The driver's stored value (GUI thread; valid until the parameter is removed).
    const QVariant& getCameraParam(int id) const;
    RkAppStatus setCameraParam(int id, const QVariant& value);
    QTransform getPixelTransform(int mode) const;
    // The micrometres one pixel of the mode covers on the sensor; empty when the camera states none.
    QSizeF getModePixelSize(int mode) const;
    void updateMediaInfo(RkMediaInfo& info) const;
    void resetDeviceSettings(int flags);
    // Live frames go into the queue instead of the live target; null stops that.
    void setTargetQueue(RkProConQueue* queue);
    // Hands a controller's release to the device-set manager.
    void releaseExclusiveControl(iRkExclusiveDeviceControler* controler);
    // Ends a running snapshot early; the transfer signal still follows.
    virtual void breakSnapshot();

signals:
    void signalSettingsChanged();
    void signalPhotoDeviceExposureChanged(double exposureMs);
    void signalPhotoDeviceShadingStatus(int progress, int remainingSeconds, RkAppStatus status);
    void signalPhotoDeviceShadingComplete(int kind);
    void signalPhotoDeviceTransferProgress(int percent);

protected:
    void customEvent(QEvent* event) override;

private:
    friend class RkDeviceDirector;
    friend class MvDeviceSetManager;

    // The driver call alone, with the relays and the director's bookkeeping.
    bool activateOnDriver(bool activate, const QString& setName);
    void connectRelays();
    void disconnectRelays();

    RkPhotoDeviceDriver* m_driver;
    int m_index;
    QString m_name;
    QList<QMetaObject::Connection> m_relays;
};
