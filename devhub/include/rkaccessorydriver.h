#pragma once

#include "devhub_export.h"
#include "deviceparamtypes.h"
#include "rkappstatus.h"

#include <QMap>
#include <QObject>

// One accessory parameter: id, name, QVariant type number, default, a (minimum, maximum) pair
// or a list of (text, value) choices, and the device's own number behind it (-1 none).
class DEVHUB_EXPORT DeviceParamDescr
{
public:
    DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue = QVariant(),
                     int extra = -1);
    DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue,
                     const ParamMinMax& minMax, int extra = -1);
    DeviceParamDescr(int id, const QString& name, int valueType, const QVariant& defaultValue,
                     const ParamRange& choices, int extra = -1);

    int theId;
    QString theName;
    int theValueType;
    QVariant theDefault;
    ParamMinMax theMinMax;
    ParamRange theChoices;
    int theExtra;
};

// Base of the accessory drivers (XY stage, Z drive, illumination): a parameter table of owned
// descriptors with current values. Parameter 201 is the accessory kind (1 XY, 2 Z, 6 light).
// Used in the GUI thread.
class DEVHUB_EXPORT RkAccessoryDriver : public QObject
{
    Q_OBJECT

public:
    enum AccessoryParam : int { ParamType = 201, ParamName = 202, ParamCapabilities = 203 };
    enum AccessoryKind : int { KindXY = 1, KindZ = 2, KindLight = 6 };

    explicit RkAccessoryDriver(QObject* parent = nullptr);
    ~RkAccessoryDriver() override;

    virtual bool activate(bool on);
    // isPresent answers isAvailable unless a driver overrides it; both mean the accessory is
    // there and usable.
    virtual bool isPresent();
    virtual bool isAvailable();
    // Checks, then stores.
    virtual RkAppStatus setParamValue(int id, const QVariant& value);
    virtual const QVariant& getParamValue(int id);

    bool hasParam(int id) const;
    QList<int> getParamIds() const;
    QString getParamName(int id) const;
    int getParamValueType(int id) const;
    ParamMinMax getParamMinMax(int id) const;
    ParamRange getParamRange(int id) const;
    QVariant getParamDefault(int id) const;
    int getParamExtra(int id) const;
    // OK or an error with the source "RkAccessoryDriver::checkParam".
    RkAppStatus checkParam(int id, const QVariant& value) const;
    // Stores without checks; false for a missing parameter.
    bool setParamValueDirect(int id, const QVariant& value);
    // Takes ownership; replaces a descriptor of the same id, the value becomes its default.
    void setParamDescr(DeviceParamDescr* descr);
    void removeParam(int id);

signals:
    void signalDeviceConnection(bool connected, RkAccessoryDriver* driver);

private:
    QMap<int, DeviceParamDescr*> m_descriptors;
    QMap<int, QVariant> m_values;
    QVariant m_missingValue;
};

class DEVHUB_EXPORT RkLightDriver : public RkAccessoryDriver
{
    Q_OBJECT

public:
    explicit RkLightDriver(QObject* parent = nullptr);
};

class DEVHUB_EXPORT RkXYDriver : public RkAccessoryDriver
{
    Q_OBJECT

public:
    explicit RkXYDriver(QObject* parent = nullptr);

    // stop answers stopMove unless a driver overrides it.
    virtual bool stop();
    virtual void setOptMod(double a, double b, double c, double d);
    virtual bool stopMove();

signals:
    void signalXYPosition(int x, int y);
    void signalXYMoveFinished(int x, int y);

protected:
    // A position or move-finished event stores the position in the parameter and is announced;
    // false for any other event.
    bool takePositionEvent(QEvent* event, int positionParamId);
};

class DEVHUB_EXPORT RkZDriver : public RkAccessoryDriver
{
    Q_OBJECT

public:
    explicit RkZDriver(QObject* parent = nullptr);

    // stop answers stopMove unless a driver overrides it.
    virtual bool stop();
    virtual bool stopMove();

signals:
    void signalZPosition(int z);
    void signalZMoveFinished(int z);

protected:
    // As the XY driver's.
    bool takePositionEvent(QEvent* event, int positionParamId);
};
