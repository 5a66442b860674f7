#include "rkdevicedirector.h"

#include "devhubmetatypes.h"
#include "mvdevicesetmanager.h"
#include "rkaccessorydriver.h"
#include "rkdevicedriverplugininterface.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "trustedmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>

RkDeviceDirector* RkDeviceDirector::theInstance = nullptr;

namespace {

const QString kCreateSource = QStringLiteral("RkDeviceDirector::createPhotoDevices");

// Logs the error and keeps it as the answer when it is the first one.
void reportError(const QString& message, RkAppStatus& firstError)
{
    RkAppStatus status(RkAppStatus::Error, -1, message, kCreateSource);
    status.logStatus();
    if (firstError.isOk())
        firstError = status;
}

// Devices whose driver dropped them wait here for their deferred deletion.
QList<QPointer<RkPhotoDevice>>& removedDevices()
{
    static QList<QPointer<RkPhotoDevice>> theList;
    return theList;
}

} // namespace

RkDeviceDirector* RkDeviceDirector::getInstance()
{
    if (!theInstance)
        theInstance = new RkDeviceDirector;
    return theInstance;
}

void RkDeviceDirector::release()
{
    if (!theInstance)
        return;
    if (MvDeviceSetManager::theInstance)
        MvDeviceSetManager::theInstance->onDevicesReleased();
    delete theInstance;
}

RkDeviceDirector::RkDeviceDirector()
{
    registerDevHubMetaTypes();
}

RkDeviceDirector::~RkDeviceDirector()
{
    theInstance = nullptr;
    qDeleteAll(m_accessoryDrivers);
    // Drivers first: they stop their threads, so nothing posts to a device any more.
    for (RkPhotoDeviceDriver* driver : qAsConst(m_photoDrivers)) {
        disconnect(driver, nullptr, this, nullptr);
        delete driver;
    }
    qDeleteAll(m_devices);
    for (const QPointer<RkPhotoDevice>& device : qAsConst(removedDevices()))
        delete device.data();
    removedDevices().clear();
}

void RkDeviceDirector::setPluginFolder(const QString& folder)
{
    m_pluginFolder = folder;
}

QString RkDeviceDirector::getPluginFolder() const
{
    if (!m_pluginFolder.isEmpty())
        return m_pluginFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DevicePlugins");
}

RkAppStatus RkDeviceDirector::createPhotoDevices()
{
    if (m_created)
        return RkAppStatus();
    m_created = true;

    RkAppStatus firstError;
    const QDir folder(getPluginFolder());
    if (!folder.exists()) {
        RkAppStatus status(RkAppStatus::Warning, 0,
                           QStringLiteral("Device plug-in folder not found: %1").arg(folder.path()), kCreateSource);
        status.logStatus();
        return status;
    }
    const QStringList files = folder.entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        loadPlugin(folder.absoluteFilePath(file), firstError);

    if (MvDeviceSetManager::theInstance) {
        MvDeviceSetManager::theInstance->onPhotoDeviceListChanged();
        if (!m_accessoryDrivers.isEmpty())
            MvDeviceSetManager::theInstance->onAccessoriesChanged();
    }
    return firstError;
}

void RkDeviceDirector::loadPlugin(const QString& path, RkAppStatus& firstError)
{
    TrustedModule module(QFile::encodeName(path).toStdString());
    QObject* instance = module.loadPlugin();
    if (!instance) {
        reportError(QStringLiteral("Cannot load the device plug-in %1: %2")
                        .arg(path, QFile::decodeName(module.error().c_str())),
                    firstError);
        return;
    }
    // Accepted by its interface, whatever its metadata says.
    auto* plugin = qobject_cast<RkDeviceDriverPluginInterface*>(instance);
    if (!plugin) {
        reportError(QStringLiteral("%1 is not a device-driver plug-in").arg(path), firstError);
        delete instance;
        module.unload();
        return;
    }

    for (const QString& name : plugin->getPhotoDeviceDriverNames()) {
        RkPhotoDeviceDriver* driver = nullptr;
        const bool created = plugin->createPhotoDeviceDriver(name, &driver);
        if (!created || !driver) {
            delete driver;
            reportError(QStringLiteral("Cannot create the camera driver %1 of %2").arg(name, path), firstError);
            continue;
        }
        addPhotoDriver(driver);
    }

    for (const QString& name : plugin->getAccessoryDriverNames()) {
        RkAccessoryDriver* driver = nullptr;
        RkAppStatus status;
        const bool created = plugin->createAccessoryDriver(name, &driver, status);
        // A driver may come with a warning worth logging.
        if (!status.isOk())
            status.logStatus();
        if (created && driver)
            addAccessoryDriver(driver);
        else
            delete driver;
    }
}

void RkDeviceDirector::addPhotoDriver(RkPhotoDeviceDriver* driver)
{
    m_photoDrivers.append(driver);
    connect(driver, &RkPhotoDeviceDriver::signalPhotoDeviceConnected, this,
            &RkDeviceDirector::slotPhotoDeviceConnected);
    connect(driver, &RkPhotoDeviceDriver::signalPhotoDeviceDisconnected, this,
            &RkDeviceDirector::slotPhotoDeviceDisconnected);
    enumerateDriver(driver);
}

void RkDeviceDirector::addAccessoryDriver(RkAccessoryDriver* driver)
{
    m_accessoryDrivers.append(driver);
    connect(driver, &RkAccessoryDriver::signalDeviceConnection, this, &RkDeviceDirector::slotAccessoryConnection);
    const int kind = driver->getParamValue(RkAccessoryDriver::ParamType).toInt();
    RkAccessoryDriver* current = m_accessoryByKind.value(kind);
    // On a clash the present driver wins, else the first.
    if (!current || (!current->isPresent() && driver->isPresent()))
        m_accessoryByKind.insert(kind, driver);
}

bool RkDeviceDirector::enumerateDriver(RkPhotoDeviceDriver* driver)
{
    const QMap<QString, int> listed = driver->enumeratePhotoDevices();
    RkPhotoDevice* open = m_driverActive.value(driver);
    bool changed = false;

    const QList<RkPhotoDevice*> known = m_devices.values();
    for (RkPhotoDevice* device : known) {
        if (device->getDriver() != driver || device == open)
            continue;
        const auto it = listed.constFind(device->getName());
        if (it == listed.constEnd() || it.value() != device->getDeviceIndex()) {
            removeDevice(device);
            changed = true;
        }
    }

    for (auto it = listed.constBegin(); it != listed.constEnd(); ++it) {
        if (RkPhotoDevice* existing = m_devices.value(it.key())) {
            if (existing->getDriver() != driver)
                RkAppStatus(RkAppStatus::Warning, 0,
                            QStringLiteral("Device name %1 is taken by another driver").arg(it.key()),
                            QStringLiteral("RkDeviceDirector::enumerateDriver"))
                    .logStatus();
            continue;
        }
        m_devices.insert(it.key(), new RkPhotoDevice(driver, it.value(), it.key()));
        changed = true;
    }
    return changed;
}

RkPhotoDevice* RkDeviceDirector::findDevice(RkPhotoDeviceDriver* driver, int index) const
{
    for (RkPhotoDevice* device : m_devices) {
        if (device->getDriver() == driver && device->getDeviceIndex() == index)
            return device;
    }
    return nullptr;
}

void RkDeviceDirector::removeDevice(RkPhotoDevice* device)
{
    m_devices.remove(device->getName());
    if (m_driverActive.value(device->getDriver()) == device) {
        device->disconnectRelays();
        m_driverActive.remove(device->getDriver());
    }
    if (MvDeviceSetManager::theInstance)
        MvDeviceSetManager::theInstance->onPhotoDeviceRemoved(device);
    // Later, so that every signal that names it has been handled.
    QList<QPointer<RkPhotoDevice>>& removed = removedDevices();
    removed.erase(std::remove_if(removed.begin(), removed.end(),
                                 [](const QPointer<RkPhotoDevice>& p) { return p.isNull(); }),
                  removed.end());
    removed.append(device);
    device->deleteLater();
}

void RkDeviceDirector::slotPhotoDeviceConnected()
{
    auto* driver = qobject_cast<RkPhotoDeviceDriver*>(sender());
    if (driver && enumerateDriver(driver) && MvDeviceSetManager::theInstance)
        MvDeviceSetManager::theInstance->onPhotoDeviceListChanged();
}

void RkDeviceDirector::slotPhotoDeviceDisconnected(int device)
{
    auto* driver = qobject_cast<RkPhotoDeviceDriver*>(sender());
    RkPhotoDevice* photoDevice = driver ? findDevice(driver, device) : nullptr;
    if (photoDevice)
        removeDevice(photoDevice);
}

void RkDeviceDirector::slotAccessoryConnection(bool, RkAccessoryDriver* driver)
{
    if (!driver)
        return;
    const int kind = driver->getParamValue(RkAccessoryDriver::ParamType).toInt();
    RkAccessoryDriver* current = m_accessoryByKind.value(kind);
    if (current != driver && m_accessoryDrivers.contains(driver) && (!current || !current->isPresent())
        && driver->isPresent())
        m_accessoryByKind.insert(kind, driver);
    if (MvDeviceSetManager::theInstance)
        MvDeviceSetManager::theInstance->onAccessoriesChanged();
}

void RkDeviceDirector::deviceActivated(RkPhotoDevice* device, bool activated)
{
    RkPhotoDeviceDriver* driver = device->getDriver();
    RkPhotoDevice* previous = m_driverActive.value(driver);
    if (activated) {
        if (previous && previous != device)
            previous->disconnectRelays();
        m_driverActive.insert(driver, device);
        device->connectRelays();
    } else if (previous == device) {
        device->disconnectRelays();
        m_driverActive.remove(driver);
    }
    emit signalPhotoDeviceActivated(activated, device);
}

RkPhotoDevice* RkDeviceDirector::getPhotoDevice(const QString& name) const
{
    return m_devices.value(name);
}

QStringList RkDeviceDirector::getPhotoDeviceNameList() const
{
    return m_devices.keys();
}
