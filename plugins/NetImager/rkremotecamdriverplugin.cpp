#include "rkremotecamdriverplugin.h"

#include "devhubevents.h"
#include "mvcameraserverconnection.h"
#include "mvremoteaccessories.h"
#include "netcamlimits.h"
#include "rkappsettings.h"
#include "rkremotecamdevice.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {
const QString kZDriverName = QStringLiteral("Remote Z Driver");
const QString kXYDriverName = QStringLiteral("Remote XY Driver");
const QString kLightDriverName = QStringLiteral("Remote Illumination Driver");

// Hands an event to a driver at once, as its own event handler sees it.
void deliver(QObject* driver, QEvent* event)
{
    if (driver)
        QCoreApplication::sendEvent(driver, event);
}
} // namespace

RkRemoteCamDriverPlugin::RkRemoteCamDriverPlugin()
{
    // The translations are compiled into the static core library.
    Q_INIT_RESOURCE(netimager_translations);
    myConnection = new MvCameraServerConnection(QHostAddress(QLatin1String(netcam::kDiscoveryGroup)), this);
}

RkRemoteCamDriverPlugin::~RkRemoteCamDriverPlugin()
{
    delete myConnection;
    // What the connection posted last reaches no driver now; the router frees the payloads.
    myCameraDriver = nullptr;
    myZDriver = nullptr;
    myXYDriver = nullptr;
    myLightDriver = nullptr;
    QCoreApplication::sendPostedEvents(this);
    delete myTranslator;
}

QStringList RkRemoteCamDriverPlugin::getPhotoDeviceDriverNames()
{
    return {QStringLiteral("Remote Camera Device Driver")};
}

QStringList RkRemoteCamDriverPlugin::getAccessoryDriverNames()
{
    return {kZDriverName, kXYDriverName, kLightDriverName};
}

bool RkRemoteCamDriverPlugin::createPhotoDeviceDriver(const QString&, RkPhotoDeviceDriver** out)
{
    if (!out)
        return false;
    installTranslation();
    myCameraDriver = new RkRemoteCamDevice(myConnection);
    connect(myCameraDriver, &QObject::destroyed, this, &RkRemoteCamDriverPlugin::slotDriverDestroyed);
    *out = myCameraDriver;
    return true;
}

bool RkRemoteCamDriverPlugin::createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus&)
{
    if (!out)
        return false;
    *out = nullptr;
    bool created = false;
    if (name == kZDriverName) {
        myZDriver = new MvRemoteZDriver(myConnection);
        *out = myZDriver;
        created = true;
    }
    if (name == kXYDriverName) {
        myXYDriver = new MvRemoteXYDriver(myConnection);
        *out = myXYDriver;
        return true;
    }
    if (name == kLightDriverName) {
        myLightDriver = new MvRemoteLightDriver(myConnection);
        *out = myLightDriver;
        return true;
    }
    return created;
}

void RkRemoteCamDriverPlugin::injectAnnouncement(const QByteArray& datagram, const QHostAddress& sender)
{
    myConnection->injectAnnouncement(datagram, sender);
}

void RkRemoteCamDriverPlugin::slotDriverDestroyed(QObject* driver)
{
    if (driver == myCameraDriver.data())
        myCameraDriver = nullptr;
}

void RkRemoteCamDriverPlugin::customEvent(QEvent* event)
{
    const int type = event->type();
    switch (type) {
    case MvCameraServerConnection::kAccessoryConnection:
        deliver(myZDriver, event);
        deliver(myXYDriver, event);
        deliver(myLightDriver, event);
        MvCameraServerConnection::deletePayload(event);
        break;
    case XYPositionEvent::kType:
    case XYMoveFinishedEvent::kType:
        deliver(myXYDriver, event);
        break;
    case ZPositionEvent::kType:
    case ZMoveFinishedEvent::kType:
        deliver(myZDriver, event);
        break;
    default:
        if (!myCameraDriver) {
            MvCameraServerConnection::deletePayload(event);
            break;
        }
        deliver(myCameraDriver, event);
        if (type == MvCameraServerConnection::kServerFound)
            MvCameraServerConnection::deletePayload(event);
        break;
    }
    event->accept();
}

void RkRemoteCamDriverPlugin::installTranslation()
{
    QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    if (language == QLatin1String("auto"))
        language = RkAppSettings::getSystemLanguageName();
    auto* translator = new QTranslator;
    if (!translator->load(QStringLiteral(":/netimager/") + language + QStringLiteral(".qm"))) {
        delete translator;
        return;
    }
    if (myTranslator) {
        QCoreApplication::removeTranslator(myTranslator);
        delete myTranslator;
    }
    myTranslator = translator;
    QCoreApplication::installTranslator(myTranslator);
}
