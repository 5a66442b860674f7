#pragma once

#include "devhub_export.h"
#include "rkappstatus.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class RkAccessoryDriver;
class RkPhotoDevice;
class RkPhotoDeviceDriver;

// Loads the device-driver plug-ins and owns what they create: the camera drivers with one
// RkPhotoDevice per enumerated camera, and the accessory drivers. GUI thread only.
class DEVHUB_EXPORT RkDeviceDirector : public QObject
{
    Q_OBJECT

public:
    static RkDeviceDirector* getInstance();
    // Deletes the director with every device and driver; the next getInstance starts afresh.
    static void release();

    // Loads the plug-ins of the plug-in folder in name order and creates their devices; once (a
    // second call does nothing until release). Failures are logged; the first is returned.
    RkAppStatus createPhotoDevices();
    // The folder searched by createPhotoDevices; by default "DevicePlugins" beside the program.
    void setPluginFolder(const QString& folder);
    QString getPluginFolder() const;

    RkPhotoDevice* getPhotoDevice(const QString& name) const;
    // Ascending.
    QStringList getPhotoDeviceNameList() const;
    const QMap<QString, RkPhotoDevice*>& getPhotoDevices() const { return m_devices; }
    // By accessory kind (parameter 201: 1 XY, 2 Z, 6 light).
    QMap<int, RkAccessoryDriver*> getLocalAccessoryDrivers() const { return m_accessoryByKind; }

signals:
    void signalPhotoDeviceActivated(bool activated, RkPhotoDevice* device);

private slots:
    void slotPhotoDeviceConnected();
    void slotPhotoDeviceDisconnected(int device);
    void slotAccessoryConnection(bool connected, RkAccessoryDriver* driver);

private:
    friend class RkPhotoDevice;
    friend class MvDeviceSetManager;

    RkDeviceDirector();
    ~RkDeviceDirector() override;

    void loadPlugin(const QString& path, RkAppStatus& firstError);
    void addPhotoDriver(RkPhotoDeviceDriver* driver);
    void addAccessoryDriver(RkAccessoryDriver* driver);
    // Brings the devices of a driver in line with its enumeration.
    bool enumerateDriver(RkPhotoDeviceDriver* driver);
    void removeDevice(RkPhotoDevice* device);
    RkPhotoDevice* findDevice(RkPhotoDeviceDriver* driver, int index) const;
    // Called by RkPhotoDevice after its driver opened or closed it.
    void deviceActivated(RkPhotoDevice* device, bool activated);
    RkPhotoDevice* getDriverActiveDevice(RkPhotoDeviceDriver* driver) const { return m_driverActive.value(driver); }

    static RkDeviceDirector* theInstance;

    bool m_created = false;
    QString m_pluginFolder;
    QList<RkPhotoDeviceDriver*> m_photoDrivers;
    QList<RkAccessoryDriver*> m_accessoryDrivers;
    QMap<QString, RkPhotoDevice*> m_devices;
    QMap<int, RkAccessoryDriver*> m_accessoryByKind;
    QHash<RkPhotoDeviceDriver*, RkPhotoDevice*> m_driverActive;
};
