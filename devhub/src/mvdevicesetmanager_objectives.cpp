// The device-set manager: objectives and their measurement calibrations.
#include "mvdevicesetmanager.h"

#include "devhubsettings.h"
#include "rkappsettings.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <cmath>

namespace {

const QString kObjectives = QStringLiteral("Objectives");
const QString kCurrentObjective = QStringLiteral("CurrentObjective");
// Calibrations kept while no device set is active.
const QString kLooseObjectives = QStringLiteral("DevHubObjectives");

bool isValidObjectiveName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QStringList MvDeviceSetManager::objectivesGroup() const
{
    if (m_activeSetName.isEmpty())
        return {kLooseObjectives};
    return {kKeyDeviceSets, m_activeSetName, kObjectives};
}

QStringList MvDeviceSetManager::getCalibratedObjectiveNames() const
{
    devhub::SettingsScope scope(objectivesGroup());
    return scope.isUsable() ? RkAppSettings::childKeys() : QStringList();
}

QString MvDeviceSetManager::getCurrentObjective() const
{
    if (m_activeSetName.isEmpty())
        return m_currentObjective;
    devhub::SettingsScope scope({kKeyDeviceSets, m_activeSetName});
    return scope.isUsable() ? RkAppSettings::value(kCurrentObjective).toString() : QString();
}

RkAppStatus MvDeviceSetManager::setCurrentObjective(const QString& name)
{
    if (m_activeSetName.isEmpty()) {
        m_currentObjective = name;
    } else {
        devhub::SettingsScope scope({kKeyDeviceSets, m_activeSetName});
        RkAppSettings::setValue(kCurrentObjective, name);
    }
    refreshLiveCalibration();
    emit signalDeviceSetModified(ObjectiveChanged);
    return RkAppStatus();
}

double MvDeviceSetManager::getMeasurementCalibration(const QString& name, int mode) const
{
    double stored = 0.0;
    {
        devhub::SettingsScope scope(objectivesGroup());
        if (!scope.isUsable() || !isValidObjectiveName(name) || !RkAppSettings::childKeys().contains(name))
            return -1.0;
        stored = RkAppSettings::value(name).toDouble();
    }
    RkPhotoDevice* camera = m_activeCamera.data();
    if (mode == -1 || !camera || stored <= 0.0)
        return stored;
    // The stored value is per pixel of the live image it was measured on; the pixel transforms
    // give how many of those one pixel of the mode covers.
    const QVariant liveMode = getCameraParam(RkPhotoDeviceDriver::Mode);
    const double live = liveMode.isValid() ? std::fabs(camera->getPixelTransform(liveMode.toInt()).m11()) : 1.0;
    const double wanted = std::fabs(camera->getPixelTransform(mode).m11());
    return live > 0.0 ? stored * wanted / live : stored;
}

RkAppStatus MvDeviceSetManager::setMeasurementCalibration(const QString& name, double umPerPixel)
{
    if (!isValidObjectiveName(name))
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Invalid objective name: %1").arg(name),
                           QStringLiteral("MvDeviceSetManager::setMeasurementCalibration"));
    {
        devhub::SettingsScope scope(objectivesGroup());
        RkAppSettings::setValue(name, umPerPixel);
    }
    refreshLiveCalibration();
    emit signalDeviceSetModified(CalibrationChanged);
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::deleteMeasurementCalibration(const QString& name)
{
    {
        devhub::SettingsScope scope(objectivesGroup());
        if (!isValidObjectiveName(name) || !RkAppSettings::childKeys().contains(name))
            return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Unknown objective: %1").arg(name),
                               QStringLiteral("MvDeviceSetManager::deleteMeasurementCalibration"));
        RkAppSettings::remove(name);
    }
    refreshLiveCalibration();
    emit signalDeviceSetModified(CalibrationChanged);
    return RkAppStatus();
}

double MvDeviceSetManager::getUmForPixels(double pixels) const
{
    const QString objective = getCurrentObjective();
    if (objective.isEmpty())
        return 0.0;
    const QVariant liveMode = getCameraParam(RkPhotoDeviceDriver::Mode);
    const double perPixel = getMeasurementCalibration(objective, liveMode.isValid() ? liveMode.toInt() : -1);
    return perPixel > 0.0 ? pixels * perPixel : 0.0;
}
