// Per-camera settings in the profile, the driver's settings slots and the resets to defaults.
#include "mvlumidordevice.h"

#include "rkappsettings.h"
#include "settingsnames.h"

#include <QDateTime>
#include <QThread>

namespace {

const QString kCameraGroup = QStringLiteral("LumidorCamera");

// A stored value as the parameter's value type (1 bool, 2 int, 3 unsigned, 6 double, 16 date and
// time); false for other types and for text that is no such value.
bool convertSetting(const QVariant& value, int valueType, QVariant& converted)
{
    bool ok = true;
    switch (valueType) {
    case QMetaType::Bool:
        if (value.type() == QVariant::String) {
            const QString text = value.toString().trimmed().toLower();
            ok = text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("1") ||
                 text == QLatin1String("0");
            converted = text == QLatin1String("true") || text == QLatin1String("1");
        } else {
            ok = value.canConvert<bool>();
            converted = value.toBool();
        }
        break;
    case QMetaType::Int:
        converted = value.toInt(&ok);
        break;
    case QMetaType::UInt:
        converted = value.toUInt(&ok);
        break;
    case QMetaType::Double:
        converted = value.toDouble(&ok);
        break;
    case QMetaType::QDateTime:
        // A null time is a valid stored value: no reference data was in use.
        converted = value.toDateTime();
        ok = value.canConvert<QDateTime>();
        break;
    default:
        ok = false;
    }
    return ok;
}

bool isSettingType(int valueType)
{
    return valueType == QMetaType::Bool || valueType == QMetaType::Int || valueType == QMetaType::UInt ||
           valueType == QMetaType::Double || valueType == QMetaType::QDateTime;
}

// Cooling and ventilation follow "CameraCooling": any cooling level above 0 runs the fan.
void applyCooling(MvLumidorDevice& driver, int device, const QVariant& value)
{
    const int level = value.toInt();
    if (driver.hasParam(device, RkPhotoDeviceDriver::Cooling))
        driver.setCameraParam(device, RkPhotoDeviceDriver::Cooling, level);
    if (driver.hasParam(device, RkPhotoDeviceDriver::Ventilation))
        driver.setCameraParam(device, RkPhotoDeviceDriver::Ventilation, level < 1 ? 0 : 1);
}

void applyColorSpace(MvLumidorDevice& driver, int device, const QVariant& value)
{
    if (driver.hasParam(device, RkPhotoDeviceDriver::ColorSpace))
        driver.setCameraParam(device, RkPhotoDeviceDriver::ColorSpace, value);
}

} // namespace

// Enters "LumidorCamera/<type><serial>" of the open camera, the names made safe; false (nothing
// entered) without a profile, a camera or a usable name.
static bool enterCameraGroup(const MvLumidorDevice& driver, const QString& source)
{
    if (!RkAppSettings::getProfile() || !driver.getCameraHandle())
        return false;
    const int device = driver.getActiveDevice();
    bool typeOk = false;
    bool serialOk = false;
    const QString group =
        safeNameComponent(driver.getParamValueCopy(device, RkPhotoDeviceDriver::TypeName).toString(), source,
                          &typeOk) +
        safeNameComponent(driver.getParamValueCopy(device, RkPhotoDeviceDriver::SerialNum).toString(), source,
                          &serialOk);
    if (!typeOk || !serialOk || group.isEmpty())
        return false;
    RkAppSettings::beginGroup(kCameraGroup);
    RkAppSettings::beginGroup(group);
    return true;
}

// Stores a registered parameter's value under its name, as its value type.
static void writeSetting(const MvLumidorDevice& driver, int param, const QVariant& value)
{
    const int device = driver.getActiveDevice();
    QVariant converted;
    if (convertSetting(value, driver.getParamValueType(device, param), converted))
        RkAppSettings::setValue(driver.getParamName(device, param), converted);
}

void MvLumidorDevice::writeParameterSetting(int param)
{
    if (hasParam(m_activeDevice, param))
        writeSetting(*this, param, getCameraParam(m_activeDevice, param));
}

void MvLumidorDevice::writeRememberedParameterSetting(int param)
{
    if (hasParam(m_activeDevice, param))
        writeSetting(*this, param, getStoredParamValue(m_activeDevice, param));
}

void MvLumidorDevice::readParameterSetting(int param)
{
    if (!hasParam(m_activeDevice, param))
        return;
    const int valueType = getParamValueType(m_activeDevice, param);
    if (!isSettingType(valueType))
        return;
    const QVariant stored =
        RkAppSettings::value(getParamName(m_activeDevice, param), getParamDefault(m_activeDevice, param));
    QVariant value;
    // Text that is no value of the type goes to the parameter check as it is, which refuses and
    // logs it.
    setCameraParam(m_activeDevice, param, convertSetting(stored, valueType, value) ? value : stored);
}

void MvLumidorDevice::storeCameraSettings()
{
    RkAppSettings* settings = RkAppSettings::getInstance();
    const bool settingsBlocked = settings ? settings->blockSignals(true) : false;
    if (!enterCameraGroup(*this, QStringLiteral("MvLumidorDevice::storeCameraSettings"))) {
        if (settings)
            settings->blockSignals(settingsBlocked);
        return;
    }
    const int device = m_activeDevice;
    const double exposureMs = getUpdatedCameraParam(device, Exp).toDouble();
    RkAppSettings::setValue(QStringLiteral("Exp"), uint(exposureMs * 1000.0));
    const double gain = getUpdatedCameraParam(device, Gain).toDouble();
    RkAppSettings::setValue(QStringLiteral("Gain"), gain);

    const auto writeTriple = [](const QVariantList& values, const char* r, const char* g, const char* b) {
        if (values.size() <= 2)
            return;
        RkAppSettings::setValue(QLatin1String(r), values.at(0).toDouble());
        RkAppSettings::setValue(QLatin1String(g), values.at(1).toDouble());
        RkAppSettings::setValue(QLatin1String(b), values.at(2).toDouble());
    };
    writeTriple(getCameraParam(device, RGBGain).toList(), "RGain", "GGain", "BGain");

    // High dynamic range neutralises these; the values in force before it are the ones to keep.
    const bool highDynamic = getCameraParam(device, HighDynamic).toInt() > 0;
    QVariantList corrections;
    for (int param : {AutoExp, Gamma, Sat, Contrast}) {
        if (highDynamic)
            writeRememberedParameterSetting(param);
        else
            writeParameterSetting(param);
    }
    corrections = highDynamic ? getStoredParamValue(device, RGBCorr).toList() : getCameraParam(device, RGBCorr).toList();
    writeTriple(corrections, "RCorr", "GCorr", "BCorr");

    for (int param : {BlackLevel, Mode, Sharpen, HighDynamic, NoiseReduction, TargetBr, ColorMatrixMode, Illumination,
                      FastCapture, Rotation, Mirror, ColorSkew})
        writeParameterSetting(param);
    if (hasParam(device, BlackShadingOn)) {
        writeParameterSetting(BlackShadingTime);
        writeParameterSetting(BlackShadingOn);
    }
    if (hasParam(device, WhiteShadingOn)) {
        writeParameterSetting(WhiteShadingTime);
        writeParameterSetting(WhiteShadingOn);
    }
    RkAppSettings::setValue(QStringLiteral("AutoSetupDone"), m_autoSetupDone);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::sync();
    if (settings)
        settings->blockSignals(settingsBlocked);
}

void MvLumidorDevice::restoreCameraSettings()
{
    if (!RkAppSettings::getProfile() || !m_cameraHandle)
        return;
    const int device = m_activeDevice;
    const bool wasBlocked = blockSignals(true);
    applyCooling(*this, device, RkAppSettings::value(QStringLiteral("CameraCooling"), 0));
    applyColorSpace(*this, device, RkAppSettings::value(QStringLiteral("ColorSpace"), 0).toInt());
    m_minimizeGain = RkAppSettings::value(QStringLiteral("CameraMinimizeGain"), false).toBool();

    if (!enterCameraGroup(*this, QStringLiteral("MvLumidorDevice::restoreCameraSettings"))) {
        blockSignals(wasBlocked);
        emit signalSettingsChanged();
        return;
    }
    const double exposureMs = getUpdatedCameraParam(device, Exp).toDouble();
    const QVariant storedExposure = RkAppSettings::value(QStringLiteral("Exp"), uint(exposureMs * 1000.0));
    bool exposureOk = false;
    const uint exposureUs = storedExposure.toUInt(&exposureOk);
    setCameraParam(device, Exp, exposureOk ? QVariant(exposureUs / 1000.0) : storedExposure);
    QVariant autoExposure;
    const QVariant storedAuto = RkAppSettings::value(QStringLiteral("AutoExp"), true);
    setCameraParam(device, AutoExp, convertSetting(storedAuto, QMetaType::Bool, autoExposure) ? autoExposure : storedAuto);
    readParameterSetting(Gain);

    // Lists shorter than the defaults' three elements keep what they have.
    const auto readTriple = [&](int param, const char* r, const char* g, const char* b) {
        if (!hasParam(device, param))
            return;
        QVariantList values = getParamDefault(device, param).toList();
        const char* keys[] = {r, g, b};
        for (int i = 0; i < values.size() && i < 3; ++i) {
            const QVariant stored = RkAppSettings::value(QLatin1String(keys[i]), values.at(i).toDouble());
            values[i] = stored;
            QVariant value;
            if (convertSetting(stored, QMetaType::Double, value))
                values[i] = value;
        }
        setCameraParam(device, param, values);
    };
    readTriple(RGBGain, "RGain", "GGain", "BGain");
    readTriple(RGBCorr, "RCorr", "GCorr", "BCorr");

    for (int param : {Gamma, Sat, Contrast, BlackLevel, Mode, Sharpen, HighDynamic, NoiseReduction, TargetBr,
                      ColorMatrixMode, Illumination, FastCapture, Rotation, Mirror, ColorSkew})
        readParameterSetting(param);
    if (hasParam(device, BlackShadingOn)) {
        readParameterSetting(BlackShadingOn);
        readParameterSetting(BlackShadingTime);
    }
    if (hasParam(device, WhiteShadingOn)) {
        readParameterSetting(WhiteShadingOn);
        readParameterSetting(WhiteShadingTime);
    }
    m_autoSetupDone = RkAppSettings::value(QStringLiteral("AutoSetupDone"), false).toBool();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    blockSignals(wasBlocked);
    emit signalSettingsChanged();
    if (!m_autoSetupDone)
        doAutoShadingCalibration(device, true);
}

void MvLumidorDevice::resetDeviceSettings(int device, int flags)
{
    if (!m_cameraHandle)
        return;
    if (device < 0)
        device = m_activeDevice;
    const auto reset = [&](int param) {
        if (hasParam(device, param))
            setCameraParam(device, param, getParamDefault(device, param));
    };
    const bool wasBlocked = blockSignals(true);
    if (flags & 1) {
        if (getCameraParam(device, HighDynamic).toInt() == 0) {
            reset(Gamma);
            reset(Contrast);
        }
        reset(Sat);
        reset(RGBCorr);
    }
    if (flags & 2) {
        reset(Exp);
        if (hasParam(device, AutoExp)) {
            setCameraParam(device, AutoExp, false);
            // The camera needs a moment before automatic exposure starts from the new value.
            QThread::msleep(100);
            reset(AutoExp);
        }
        reset(TargetBr);
        reset(Gain);
    }
    if (flags & 16) {
        reset(TargetBr);
        reset(Exp);
    }
    if (flags & 8)
        reset(RGBGain);
    if (flags & 4)
        reset(BlackLevel);
    if (flags & 32)
        reset(Mode);
    if (flags & 64) {
        reset(Sharpen);
        reset(HighDynamic);
        reset(NoiseReduction);
    }
    blockSignals(wasBlocked);
    emit signalSettingsChanged();
}

void MvLumidorDevice::slotSettingsProfileAboutToChange()
{
    if (m_cameraHandle)
        storeCameraSettings();
}

void MvLumidorDevice::slotSettingsProfileChanged()
{
    if (!m_cameraHandle)
        return;
    const int device = m_activeDevice;
    const int state = getParamValueCopy(device, CamState).toInt();
    const bool running = (state & StateLive) && !(state & StatePaused);
    QObject* target = m_previewTarget;
    if (running) {
        const bool wasBlocked = blockSignals(true);
        setLiveVideo(device, false, nullptr, nullptr);
        blockSignals(wasBlocked);
    }
    restoreCameraSettings();
    if (running) {
        const bool wasBlocked = blockSignals(true);
        setLiveVideo(device, true, target, nullptr);
        blockSignals(wasBlocked);
    }
}

void MvLumidorDevice::slotSettingsValueSet(const QString& key, const QVariant& value)
{
    if (!m_cameraHandle)
        return;
    if (key == QLatin1String("CameraCooling"))
        applyCooling(*this, m_activeDevice, value);
    else if (key == QLatin1String("CameraMinimizeGain"))
        m_minimizeGain = value.toBool();
    else if (key == QLatin1String("ColorSpace"))
        applyColorSpace(*this, m_activeDevice, value);
}
