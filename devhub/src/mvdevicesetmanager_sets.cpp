// The device-set manager: device sets in the settings store.
//
// Below the version group: DeviceSets/<set>/ holds "Camera" (device name), "Driver",
// "CurrentObjective", the group "Objectives" (name -> micrometres per pixel of the live image it
// was measured on), the group "CalibrationScales" (name -> that image's sensor pixels per pixel)
// and the group "Overrides" (parameter id -> value); other clients keep groups of their own there.
#include "mvdevicesetmanager.h"

#include "devhubsettings.h"
#include "paramcheck.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

namespace {

const QString kCamera = QStringLiteral("Camera");
const QString kDriver = QStringLiteral("Driver");
const QString kOverrides = QStringLiteral("Overrides");
const QString kActiveSetKey = QStringLiteral("Active_device_set");

// A set's name becomes one level of the settings path, so it must not contain a path separator.
bool isValidSetName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

RkAppStatus setError(const QString& message, const char* operation)
{
    return RkAppStatus(RkAppStatus::Error, -1, message,
                       QStringLiteral("MvDeviceSetManager::") + QLatin1String(operation));
}

} // namespace

QStringList MvDeviceSetManager::getDeviceSets() const
{
    devhub::SettingsScope scope({kKeyDeviceSets});
    if (!scope.isUsable())
        return {};
    QStringList sets = RkAppSettings::childGroups();
    sets.sort();
    return sets;
}

bool MvDeviceSetManager::deviceSetExists(const QString& name) const
{
    return isValidSetName(name) && getDeviceSets().contains(name);
}

// Resolves a set by its stored camera name, then checks the driver's name, so a camera of the same
// name under another driver does not count. A set without a stored driver is matched by camera
// name alone. Null also stands for an unusable scope or an absent director.
RkPhotoDevice* MvDeviceSetManager::deviceOfSet(const QString& name) const
{
    QString camera;
    QString driver;
    {
        devhub::SettingsScope scope({kKeyDeviceSets, name});
        if (!scope.isUsable())
            return nullptr;
        camera = RkAppSettings::value(kCamera).toString();
        driver = RkAppSettings::value(kDriver).toString();
    }
    RkDeviceDirector* director = RkDeviceDirector::theInstance;
    RkPhotoDevice* device = director ? director->getPhotoDevice(camera) : nullptr;
    if (device && !driver.isEmpty() && device->getDriver()->getDriverName() != driver)
        return nullptr;
    return device;
}

// Validity is worked out anew on each call from the devices the director knows at that moment, so
// the result can change while the stored sets stay the same.
QStringList MvDeviceSetManager::getValidDeviceSets() const
{
    QStringList valid;
    for (const QString& name : getDeviceSets()) {
        if (deviceOfSet(name))
            valid.append(name);
    }
    return valid;
}

RkAppStatus MvDeviceSetManager::createDeviceSet(const QString& name, RkPhotoDevice* device)
{
    if (!isValidSetName(name))
        return setError(QStringLiteral("Invalid device set name"), "createDeviceSet");
    if (deviceSetExists(name))
        return setError(QStringLiteral("Device set already exists: %1").arg(name), "createDeviceSet");
    if (!device)
        return setError(QStringLiteral("No device"), "createDeviceSet");
    {
        // The scope closes before the signal below goes out, so slots that open groups of their
        // own do not run inside this one. The new set is stored but not activated.
        devhub::SettingsScope scope({kKeyDeviceSets, name});
        if (!scope.isUsable())
            return setError(QStringLiteral("No settings profile"), "createDeviceSet");
        RkAppSettings::setValue(kCamera, device->getName());
        RkAppSettings::setValue(kDriver, device->getDriver()->getDriverName());
    }
    emit signalDeviceSetModified(SetCreated | SetContentChanged);
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::deleteDeviceSet(const QString& name)
{
    if (!deviceSetExists(name))
        return setError(QStringLiteral("Unknown device set: %1").arg(name), "deleteDeviceSet");
    // The objective must be read before the name is cleared and the group removed, because
    // getCurrentObjective() looks in the active set's group. It lives on in m_currentObjective,
    // which is what that method returns once no set is active. The camera is left as it is.
    if (name == m_activeSetName) {
        m_currentObjective = getCurrentObjective();
        m_activeSetName.clear();
        writeActiveSetKey(QString());
    }
    {
        devhub::SettingsScope scope({kKeyDeviceSets});
        RkAppSettings::remove(name);
    }
    emit signalDeviceSetModified(SetRemoved);
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::renameDeviceSet(const QString& oldName, const QString& newName)
{
    if (!isValidSetName(newName))
        return setError(QStringLiteral("Invalid device set name"), "renameDeviceSet");
    if (!deviceSetExists(oldName))
        return setError(QStringLiteral("Unknown device set: %1").arg(oldName), "renameDeviceSet");
    // This test has to come before the next one, which would find the set itself and report the
    // name as taken.
    if (oldName == newName)
        return RkAppStatus();
    if (deviceSetExists(newName))
        return setError(QStringLiteral("Device set already exists: %1").arg(newName), "renameDeviceSet");

    // Every level moves, also the groups other clients keep in the set.
    devhub::copyGroup({kKeyDeviceSets, oldName}, {kKeyDeviceSets, newName});
    {
        devhub::SettingsScope scope({kKeyDeviceSets});
        RkAppSettings::remove(oldName);
    }
    // The name in memory and the stored key move together; the camera stays active, since only the
    // set's name has changed.
    if (oldName == m_activeSetName) {
        m_activeSetName = newName;
        writeActiveSetKey(newName);
    }
    emit signalDeviceSetModified(SetRenamed);
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::activateDeviceSet(const QString& name)
{
    if (!deviceSetExists(name))
        return setError(QStringLiteral("Unknown device set: %1").arg(name), "activateDeviceSet");
    RkPhotoDevice* device = deviceOfSet(name);
    if (!device)
        return setError(QStringLiteral("Device set is not valid: %1").arg(name), "activateDeviceSet");

    const QString previousSet = m_activeSetName;
    // Read while the previous set is still the active one; after the next assignment the same call
    // would answer for the new set.
    const QString previousObjective = getCurrentObjective();
    int flags = 0;
    m_activeSetName = name;
    const RkAppStatus status = switchCamera(device, name, "activateDeviceSet", flags);
    if (!status.isOk()) {
        // A failed switch puts the previous name back, and the stored key has not been touched
        // yet. Changes that switchCamera() had already noted in flags are still announced.
        m_activeSetName = previousSet;
        if (flags)
            emit signalDeviceSetModified(flags);
        return status;
    }
    writeActiveSetKey(name);
    // The overrides go first: recordCalibrationScales() takes its scale from the camera's current
    // live mode, which a stored parameter may have just changed.
    applyOverrides();
    recordCalibrationScales();
    flags |= SetActivated;
    if (getCurrentObjective() != previousObjective)
        flags |= ObjectiveChanged;
    emit signalDeviceSetModified(flags);
    return RkAppStatus();
}

// The key lies outside the sets' own groups, so renaming or deleting the active set does not carry
// it along and both methods write it themselves. An empty name stands for no active set.
void MvDeviceSetManager::writeActiveSetKey(const QString& name) const
{
    devhub::SettingsScope scope({});
    RkAppSettings::setValue(kActiveSetKey, name);
}

// Only parameters in m_overrideIds are considered, in the order of that container; other stored
// keys are ignored. Each value is tried on its own, so one that cannot be applied does not stop
// the rest.
void MvDeviceSetManager::applyOverrides()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera || m_activeSetName.isEmpty())
        return;
    // Read first: the driver may use the settings store itself while it takes a value.
    QList<QPair<int, QVariant>> values;
    {
        devhub::SettingsScope scope({kKeyDeviceSets, m_activeSetName, kOverrides});
        if (!scope.isUsable())
            return;
        const QStringList stored = RkAppSettings::childKeys();
        for (int id : qAsConst(m_overrideIds)) {
            const QString key = QString::number(id);
            if (stored.contains(key))
                values.append({id, RkAppSettings::value(key)});
        }
    }
    for (const auto& entry : qAsConst(values)) {
        if (!camera->hasParam(entry.first))
            continue;
        // The profile gives text back; the camera takes its own type.
        QVariant value;
        if (!devhub::convertToType(entry.second, camera->getParamValueType(entry.first), value))
            continue;
        const RkAppStatus status = camera->setCameraParam(entry.first, value);
        // A refused value is logged as a warning with the camera's status as its cause. Nothing is
        // returned, so activateDeviceSet() still reports success.
        if (!status.isOk())
            RkAppStatus(RkAppStatus::Warning, 0,
                        QStringLiteral("Stored value of parameter %1 not applied").arg(entry.first),
                        QStringLiteral("MvDeviceSetManager::activateDeviceSet"), status)
                .logStatus();
    }
}

// The key is the id in decimal, the form applyOverrides() looks up: id 12 is stored as "12". A set
// must be active, because its name is part of the path.
void MvDeviceSetManager::storeOverride(int id, const QVariant& value)
{
    devhub::SettingsScope scope({kKeyDeviceSets, m_activeSetName, kOverrides});
    RkAppSettings::setValue(QString::number(id), value);
}

void MvDeviceSetManager::slotProfileChanged()
{
    int flags = SetContentChanged | CalibrationChanged | ObjectiveChanged;
    // The new profile may lack the active set. The name is cleared before the scales are recorded,
    // since it decides which groups recordCalibrationScales() reads and writes: the set's own, or
    // the loose ones when it is empty.
    if (!m_activeSetName.isEmpty() && !deviceSetExists(m_activeSetName)) {
        m_activeSetName.clear();
        flags |= SetRemoved;
    }
    recordCalibrationScales();
    emit signalDeviceSetModified(flags);
}
