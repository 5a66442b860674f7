#pragma once

#include "irknetimagertesthooks.h"
#include "rkdevicedriverplugininterface.h"

#include <QObject>
#include <QPointer>

class MvCameraServerConnection;
class MvRemoteLightDriver;
class MvRemoteXYDriver;
class MvRemoteZDriver;
class QTranslator;
class RkRemoteCamDevice;

// The plug-in DevHub loads for remote cameras: owns the one connection to the camera servers,
// creates the camera and accessory drivers on it, and routes the connection's events to them.
class RkRemoteCamDriverPlugin : public QObject, public RkDeviceDriverPluginInterface, public iRkNetImagerTestHooks
{
    Q_OBJECT
    // Only the module carries the entry point: test programs also link the camera server's.
#ifdef NETIMAGER_PLUGIN_ENTRY
    Q_PLUGIN_METADATA(IID "RkRemoteCamDriverPlugin" FILE "netimager.json")
#endif
    Q_INTERFACES(RkDeviceDriverPluginInterface iRkNetImagerTestHooks)

public:
    RkRemoteCamDriverPlugin();
    ~RkRemoteCamDriverPlugin() override;

    QStringList getPhotoDeviceDriverNames() override;
    QStringList getAccessoryDriverNames() override;
    bool createPhotoDeviceDriver(const QString& name, RkPhotoDeviceDriver** out) override;
    bool createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus& status) override;

    void injectAnnouncement(const QByteArray& datagram, const QHostAddress& sender) override;

public slots:
    void slotDriverDestroyed(QObject* driver);

protected:
    void customEvent(QEvent* event) override;

private:
    void installTranslation();

    // DevHub owns the drivers; the guards keep the router off drivers it has deleted.
    QPointer<RkRemoteCamDevice> myCameraDriver;
    QPointer<MvRemoteZDriver> myZDriver;
    QPointer<MvRemoteXYDriver> myXYDriver;
    QPointer<MvRemoteLightDriver> myLightDriver;
    MvCameraServerConnection* myConnection;
    QTranslator* myTranslator = nullptr;
};
