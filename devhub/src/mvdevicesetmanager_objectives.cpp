// The device-set manager: objectives and their measurement calibrations.
#include "mvdevicesetmanager.h"

#include "devhubsettings.h"
#include "rkappsettings.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QHash>
#include <QTransform>

#include <cmath>

namespace {

const QString kObjectives = QStringLiteral("Objectives");
const QString kCurrentObjective = QStringLiteral("CurrentObjective");
// Calibrations kept while no device set is active.
const QString kLooseObjectives = QStringLiteral("DevHubObjectives");
// Beside each group of calibrations: name -> sensor pixels per pixel of the live image the
// calibration was measured on. The calibration itself stays per pixel of that image.
const QString kCalibrationScales = QStringLiteral("CalibrationScales");
const QString kLooseCalibrationScales = QStringLiteral("DevHubCalibrationScales");

// Two scales within this fraction of each other are one mode's.
constexpr double kSameScale = 1e-6;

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

QStringList MvDeviceSetManager::calibrationScalesGroup() const
{
    if (m_activeSetName.isEmpty())
        return {kLooseCalibrationScales};
    return {kKeyDeviceSets, m_activeSetName, kCalibrationScales};
}

double MvDeviceSetManager::modeScale(int mode) const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    return camera ? std::fabs(camera->getPixelTransform(mode).m11()) : 0.0;
}

double MvDeviceSetManager::liveModeScale() const
{
    const QVariant liveMode = getCameraParam(RkPhotoDeviceDriver::Mode);
    return liveMode.isValid() ? modeScale(liveMode.toInt()) : 0.0;
}

double MvDeviceSetManager::modePixelAspect(int mode) const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return 1.0;
    if (mode == -1) {
        const QVariant liveMode = getCameraParam(RkPhotoDeviceDriver::Mode);
        if (!liveMode.isValid())
            return 1.0;
        mode = liveMode.toInt();
    }
    const QSizeF stated = camera->getModePixelSize(mode);
    if (stated.width() > 0.0 && stated.height() > 0.0)
        return stated.height() / stated.width();
    const QTransform transform = camera->getPixelTransform(mode);
    const double x = std::fabs(transform.m11());
    const double y = std::fabs(transform.m22());
    return x > 0.0 && y > 0.0 ? y / x : 1.0;
}

bool MvDeviceSetManager::isModeScale(double scale) const
{
    for (const QPair<QSize, int>& mode : getResolutionSizes(RkPhotoDevice::ModeAll)) {
        if (std::fabs(modeScale(mode.second) - scale) <= kSameScale * scale)
            return true;
    }
    return false;
}

double MvDeviceSetManager::measuredScale(const QString& name) const
{
    double recorded = 0.0;
    {
        devhub::SettingsScope scope(calibrationScalesGroup());
        recorded = scope.isUsable() ? RkAppSettings::value(name).toDouble() : 0.0;
    }
    // An entry of an older profile has none, and one recorded while the synthetic camera's modes
    // still took their scales from their skip and average factors has one that no mode has: the
    // live image it is read on is taken for the one it was measured on, as it always was.
    return recorded > 0.0 && isModeScale(recorded) ? recorded : liveModeScale();
}

void MvDeviceSetManager::recordCalibrationScales()
{
    const double live = liveModeScale();
    if (!(live > 0.0))
        return;
    QStringList calibrated;
    {
        devhub::SettingsScope scope(objectivesGroup());
        if (!scope.isUsable())
            return;
        for (const QString& name : RkAppSettings::childKeys()) {
            if (RkAppSettings::value(name).toDouble() > 0.0)
                calibrated.append(name);
        }
    }
    QHash<QString, double> recorded;
    {
        devhub::SettingsScope scope(calibrationScalesGroup());
        for (const QString& name : qAsConst(calibrated))
            recorded.insert(name, RkAppSettings::value(name).toDouble());
    }
    // The modes are compared outside the settings' groups: reading them may visit the settings.
    QStringList unrecorded;
    for (const QString& name : qAsConst(calibrated)) {
        const double scale = recorded.value(name);
        if (!(scale > 0.0) || !isModeScale(scale))
            unrecorded.append(name);
    }
    if (unrecorded.isEmpty())
        return;
    devhub::SettingsScope scope(calibrationScalesGroup());
    for (const QString& name : qAsConst(unrecorded))
        RkAppSettings::setValue(name, live);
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
    if (!m_activeCamera || stored <= 0.0)
        return stored;
    // The pixel transforms give how much of the sensor one pixel of a mode covers: the value
    // measured on the live image of one mode holds for another by the ratio of the two.
    const double measuredAt = measuredScale(name);
    const double wanted = mode == -1 ? liveModeScale() : modeScale(mode);
    return measuredAt > 0.0 && wanted > 0.0 ? stored * wanted / measuredAt : stored;
}

QSizeF MvDeviceSetManager::getUmPerPixel(const QString& name, int mode) const
{
    const double width = getMeasurementCalibration(name, mode);
    return QSizeF(width, width > 0.0 ? width * modePixelAspect(mode) : width);
}

double MvDeviceSetManager::umPerPixelForLine(const QPointF& line, double um) const
{
    // The line's length in pixel widths: its height component counts by the pixel's shape.
    const double widths = std::hypot(line.x(), line.y() * modePixelAspect(-1));
    return widths >= 1.0 ? um / widths : 0.0;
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
    {
        // Measured on the live image: its mode's scale goes with the value. Without a camera the
        // value is taken for the live image of the next one, as an older entry is.
        const double live = liveModeScale();
        devhub::SettingsScope scope(calibrationScalesGroup());
        if (live > 0.0)
            RkAppSettings::setValue(name, live);
        else
            RkAppSettings::remove(name);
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
    {
        devhub::SettingsScope scope(calibrationScalesGroup());
        RkAppSettings::remove(name);
    }
    refreshLiveCalibration();
    emit signalDeviceSetModified(CalibrationChanged);
    return RkAppStatus();
}

double MvDeviceSetManager::getUmForPixels(double pixels) const
{
    return pixels * getLiveUmPerPixel().width();
}

QSizeF MvDeviceSetManager::getLiveUmPerPixel() const
{
    const QString objective = getCurrentObjective();
    if (objective.isEmpty())
        return QSizeF(0.0, 0.0);
    const QSizeF perPixel = getUmPerPixel(objective, -1);
    return perPixel.width() > 0.0 ? perPixel : QSizeF(0.0, 0.0);
}
