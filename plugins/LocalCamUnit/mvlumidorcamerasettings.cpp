/*
 * Carries the open camera's parameters between the driver and the settings profile, and puts them
 * back to their registered defaults on request. Storing and restoring share a settings group named
 * after the camera's type and serial, so each such pair has its own values. On a profile switch,
 * the values are stored before the change and restored after it, with running live video stopped
 * in between. Driver signals are blocked while many values are set, and one signalSettingsChanged
 * follows once the earlier blocking state is back.
 */
#include "mvlumidorcamerasettings.h"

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
        // QVariant's own conversion takes nearly any non-empty text as true, so text is checked by
        // hand: " TRUE " passes as true, while "yes" is refused.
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
    // Must list the same types as the switch in convertSetting: readParameterSetting skips other
    // types silently, but passes a failed conversion of a listed type on to the parameter check.
    return valueType == QMetaType::Bool || valueType == QMetaType::Int || valueType == QMetaType::UInt ||
           valueType == QMetaType::Double || valueType == QMetaType::QDateTime;
}

// Cooling and ventilation follow "CameraCooling": any cooling level above 0 runs the fan.
void applyCooling(MvLumidorDevice& driver, int device, const QVariant& value)
{
    // Level 3 sets cooling 3 and fan 1; level 0 sets both to 0. A value that is no number reads as
    // 0 and so stops the fan.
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
    // All checks come before the first beginGroup, so a false return leaves the caller nothing to
    // close.
    if (!RkAppSettings::getProfile() || !driver.getCameraHandle())
        return false;
    const int device = driver.getActiveDevice();
    bool typeOk = false;
    bool serialOk = false;
    // The two names are joined without a separator: type "M1" and serial "123" give the group
    // "M1123".
    const QString group =
        safeNameComponent(driver.getParamValueCopy(device, RkPhotoDeviceDriver::TypeName).toString(), source, &typeOk) +
        safeNameComponent(driver.getParamValueCopy(device, RkPhotoDeviceDriver::SerialNum).toString(), source,
                          &serialOk);
    if (!typeOk || !serialOk || group.isEmpty())
        return false;
    // After a true return the caller owes two endGroup calls, one for each level.
    RkAppSettings::beginGroup(kCameraGroup);
    RkAppSettings::beginGroup(group);
    return true;
}

// Stores a registered parameter's value under its name, as its value type.
static void writeSetting(const MvLumidorDevice& driver, int param, const QVariant& value)
{
    const int device = driver.getActiveDevice();
    QVariant converted;
    // A value that does not convert is not written, so the entry already in the profile stays.
    if (convertSetting(value, driver.getParamValueType(device, param), converted))
        RkAppSettings::setValue(driver.getParamName(device, param), converted);
}

void MvLumidorCameraSettings::writeParameterSetting(int param)
{
    if (m_device.hasParam(m_device.m_activeDevice, param))
        writeSetting(m_device, param, m_device.getCameraParam(m_device.m_activeDevice, param));
}

void MvLumidorCameraSettings::writeRememberedParameterSetting(int param)
{
    // Differs from writeParameterSetting only in the source of the value: the driver's stored one
    // instead of getCameraParam's. storeCameraSettings needs it while high dynamic range is on.
    if (m_device.hasParam(m_device.m_activeDevice, param))
        writeSetting(m_device, param, m_device.getStoredParamValue(m_device.m_activeDevice, param));
}

void MvLumidorCameraSettings::readParameterSetting(int param)
{
    if (!m_device.hasParam(m_device.m_activeDevice, param))
        return;
    const int valueType = m_device.getParamValueType(m_device.m_activeDevice, param);
    if (!isSettingType(valueType))
        return;
    // A key missing from the profile yields the parameter's registered default, so restoring also
    // resets what was never stored.
    const QVariant stored = RkAppSettings::value(m_device.getParamName(m_device.m_activeDevice, param),
                                                 m_device.getParamDefault(m_device.m_activeDevice, param));
    QVariant value;
    // Text that is no value of the type goes to the parameter check as it is, which refuses and
    // logs it.
    m_device.setCameraParam(m_device.m_activeDevice, param, convertSetting(stored, valueType, value) ? value : stored);
}

void MvLumidorCameraSettings::storeCameraSettings()
{
    RkAppSettings* settings = RkAppSettings::getInstance();
    // Keeps the many writes below from being announced one by one; each way out puts back the
    // state found here. The instance may be null, hence the tests.
    const bool settingsBlocked = settings ? settings->blockSignals(true) : false;
    if (!enterCameraGroup(m_device, QStringLiteral("MvLumidorDevice::storeCameraSettings"))) {
        if (settings)
            settings->blockSignals(settingsBlocked);
        return;
    }
    const int device = m_device.m_activeDevice;
    const double exposureMs = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble();
    // The driver's milliseconds are stored as whole microseconds: 12.5 ms becomes 12500, and any
    // fraction of a microsecond is cut off. restoreCameraSettings divides by 1000 again.
    RkAppSettings::setValue(QStringLiteral("Exp"), uint(exposureMs * 1000.0));
    const double gain = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Gain).toDouble();
    RkAppSettings::setValue(QStringLiteral("Gain"), gain);

    const auto writeTriple = [](const QVariantList& values, const char* r, const char* g, const char* b) {
        // A list of fewer than three values writes nothing, so the three keys change together or
        // not at all.
        if (values.size() <= 2)
            return;
        RkAppSettings::setValue(QLatin1String(r), values.at(0).toDouble());
        RkAppSettings::setValue(QLatin1String(g), values.at(1).toDouble());
        RkAppSettings::setValue(QLatin1String(b), values.at(2).toDouble());
    };
    writeTriple(m_device.getCameraParam(device, RkPhotoDeviceDriver::RGBGain).toList(), "RGain", "GGain", "BGain");

    // High dynamic range neutralises these; the values in force before it are the ones to keep.
    const bool highDynamic = m_device.getCameraParam(device, RkPhotoDeviceDriver::HighDynamic).toInt() > 0;
    QVariantList corrections;
    for (int param : {RkPhotoDeviceDriver::AutoExp, RkPhotoDeviceDriver::Gamma, RkPhotoDeviceDriver::Sat,
                      RkPhotoDeviceDriver::Contrast}) {
        if (highDynamic)
            writeRememberedParameterSetting(param);
        else
            writeParameterSetting(param);
    }
    // Takes the same choice as the loop above, but by hand, because a list is not among the types
    // writeSetting can convert.
    corrections = highDynamic ? m_device.getStoredParamValue(device, RkPhotoDeviceDriver::RGBCorr).toList()
                              : m_device.getCameraParam(device, RkPhotoDeviceDriver::RGBCorr).toList();
    writeTriple(corrections, "RCorr", "GCorr", "BCorr");

    for (int param :
         {RkPhotoDeviceDriver::BlackLevel, RkPhotoDeviceDriver::Mode, RkPhotoDeviceDriver::Sharpen,
          RkPhotoDeviceDriver::HighDynamic, RkPhotoDeviceDriver::NoiseReduction, RkPhotoDeviceDriver::TargetBr,
          RkPhotoDeviceDriver::ColorMatrixMode, RkPhotoDeviceDriver::Illumination, RkPhotoDeviceDriver::FastCapture,
          RkPhotoDeviceDriver::Rotation, RkPhotoDeviceDriver::Mirror, RkPhotoDeviceDriver::ColorSkew})
        writeParameterSetting(param);
    // The time is stored only for a camera that has the matching switch; the white shading below
    // follows the same rule.
    if (m_device.hasParam(device, RkPhotoDeviceDriver::BlackShadingOn)) {
        writeParameterSetting(RkPhotoDeviceDriver::BlackShadingTime);
        writeParameterSetting(RkPhotoDeviceDriver::BlackShadingOn);
    }
    if (m_device.hasParam(device, RkPhotoDeviceDriver::WhiteShadingOn)) {
        writeParameterSetting(RkPhotoDeviceDriver::WhiteShadingTime);
        writeParameterSetting(RkPhotoDeviceDriver::WhiteShadingOn);
    }
    RkAppSettings::setValue(QStringLiteral("AutoSetupDone"), m_autoSetupDone);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    // Runs after both groups are closed and before the settings' signals are let through again.
    RkAppSettings::sync();
    if (settings)
        settings->blockSignals(settingsBlocked);
}

void MvLumidorCameraSettings::restoreCameraSettings()
{
    if (!RkAppSettings::getProfile() || !m_device.m_cameraHandle)
        return;
    const int device = m_device.m_activeDevice;
    const bool wasBlocked = m_device.blockSignals(true);
    // The cooling, colour space and gain options are read before the camera's group is entered, so
    // they are shared by all cameras. They also take effect when the camera has no usable group
    // name.
    applyCooling(m_device, device, RkAppSettings::value(QStringLiteral("CameraCooling"), 0));
    applyColorSpace(m_device, device, RkAppSettings::value(QStringLiteral("ColorSpace"), 0).toInt());
    m_minimizeGain = RkAppSettings::value(QStringLiteral("CameraMinimizeGain"), false).toBool();

    if (!enterCameraGroup(m_device, QStringLiteral("MvLumidorDevice::restoreCameraSettings"))) {
        m_device.blockSignals(wasBlocked);
        // Sent on this way out too, because cooling and colour space may already have changed.
        emit m_device.signalSettingsChanged();
        return;
    }
    const double exposureMs = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble();
    // Without a stored exposure, the camera's present one is the fallback, in the same whole
    // microseconds that storeCameraSettings writes.
    const QVariant storedExposure = RkAppSettings::value(QStringLiteral("Exp"), uint(exposureMs * 1000.0));
    bool exposureOk = false;
    const uint exposureUs = storedExposure.toUInt(&exposureOk);
    // A stored 12500 is set as 12.5 ms. Text that is no number is handed over unchanged, as
    // readParameterSetting does.
    m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp,
                            exposureOk ? QVariant(exposureUs / 1000.0) : storedExposure);
    QVariant autoExposure;
    // Read by hand because a missing key means true here, whatever default the parameter was
    // registered with.
    const QVariant storedAuto = RkAppSettings::value(QStringLiteral("AutoExp"), true);
    m_device.setCameraParam(device, RkPhotoDeviceDriver::AutoExp,
                            convertSetting(storedAuto, QMetaType::Bool, autoExposure) ? autoExposure : storedAuto);
    readParameterSetting(RkPhotoDeviceDriver::Gain);

    // Lists shorter than the defaults' three elements keep what they have.
    const auto readTriple = [&](int param, const char* r, const char* g, const char* b) {
        if (!m_device.hasParam(device, param))
            return;
        // The defaults fix the length of the list and fill in for missing keys one by one: with
        // defaults 1, 1, 1 and only the second key stored as 1.2, the camera gets 1, 1.2, 1.
        QVariantList values = m_device.getParamDefault(device, param).toList();
        const char* keys[] = {r, g, b};
        for (int i = 0; i < values.size() && i < 3; ++i) {
            const QVariant stored = RkAppSettings::value(QLatin1String(keys[i]), values.at(i).toDouble());
            // The raw value goes in first and is replaced only if it converts, so unusable text
            // reaches the parameter check instead of turning into 0.
            values[i] = stored;
            QVariant value;
            if (convertSetting(stored, QMetaType::Double, value))
                values[i] = value;
        }
        m_device.setCameraParam(device, param, values);
    };
    readTriple(RkPhotoDeviceDriver::RGBGain, "RGain", "GGain", "BGain");
    readTriple(RkPhotoDeviceDriver::RGBCorr, "RCorr", "GCorr", "BCorr");

    // The restoring counterpart of the list in storeCameraSettings; a parameter added to one has
    // to be added to the other, or it is written and never read back.
    for (int param :
         {RkPhotoDeviceDriver::Gamma, RkPhotoDeviceDriver::Sat, RkPhotoDeviceDriver::Contrast,
          RkPhotoDeviceDriver::BlackLevel, RkPhotoDeviceDriver::Mode, RkPhotoDeviceDriver::Sharpen,
          RkPhotoDeviceDriver::HighDynamic, RkPhotoDeviceDriver::NoiseReduction, RkPhotoDeviceDriver::TargetBr,
          RkPhotoDeviceDriver::ColorMatrixMode, RkPhotoDeviceDriver::Illumination, RkPhotoDeviceDriver::FastCapture,
          RkPhotoDeviceDriver::Rotation, RkPhotoDeviceDriver::Mirror, RkPhotoDeviceDriver::ColorSkew})
        readParameterSetting(param);
    if (m_device.hasParam(device, RkPhotoDeviceDriver::BlackShadingOn)) {
        readParameterSetting(RkPhotoDeviceDriver::BlackShadingOn);
        readParameterSetting(RkPhotoDeviceDriver::BlackShadingTime);
    }
    if (m_device.hasParam(device, RkPhotoDeviceDriver::WhiteShadingOn)) {
        readParameterSetting(RkPhotoDeviceDriver::WhiteShadingOn);
        readParameterSetting(RkPhotoDeviceDriver::WhiteShadingTime);
    }
    // A camera with no entry yet counts as not set up, which leads to the calibration at the end.
    m_autoSetupDone = RkAppSettings::value(QStringLiteral("AutoSetupDone"), false).toBool();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    // The signal has to come after this line, or it would be swallowed. Putting back the earlier
    // state, not plain false, respects a block that the caller had set.
    m_device.blockSignals(wasBlocked);
    emit m_device.signalSettingsChanged();
    // Comes last, with the groups closed and signals flowing, so the calibration starts from the
    // restored values and outside the camera's settings group.
    if (!m_autoSetupDone)
        m_device.doAutoShadingCalibration(device, true);
}

void MvLumidorCameraSettings::resetDeviceSettings(int device, int flags)
{
    if (!m_device.m_cameraHandle)
        return;
    // A negative index stands for the active device.
    if (device < 0)
        device = m_device.m_activeDevice;
    const auto reset = [&](int param) {
        if (m_device.hasParam(device, param))
            m_device.setCameraParam(device, param, m_device.getParamDefault(device, param));
    };
    const bool wasBlocked = m_device.blockSignals(true);
    // The flags are bits that can be combined: 3 resets the group of bit 1 and the group of bit 2
    // in one call.
    if (flags & 1) {
        // High dynamic range neutralises gamma and contrast, so they are left alone while it is
        // on. The test comes before bit 64 resets that mode, so with flags 65 they stay untouched
        // even though the mode is reset afterwards.
        if (m_device.getCameraParam(device, RkPhotoDeviceDriver::HighDynamic).toInt() == 0) {
            reset(RkPhotoDeviceDriver::Gamma);
            reset(RkPhotoDeviceDriver::Contrast);
        }
        reset(RkPhotoDeviceDriver::Sat);
        reset(RkPhotoDeviceDriver::RGBCorr);
    }
    if (flags & 2) {
        reset(RkPhotoDeviceDriver::Exp);
        if (m_device.hasParam(device, RkPhotoDeviceDriver::AutoExp)) {
            // Automatic exposure is switched off first, even if its default is on, so that it
            // starts afresh from the exposure just reset.
            m_device.setCameraParam(device, RkPhotoDeviceDriver::AutoExp, false);
            // The camera needs a moment before automatic exposure starts from the new value.
            QThread::msleep(100);
            reset(RkPhotoDeviceDriver::AutoExp);
        }
        reset(RkPhotoDeviceDriver::TargetBr);
        reset(RkPhotoDeviceDriver::Gain);
    }
    // A smaller set than bit 2: gain and automatic exposure stay as they are.
    if (flags & 16) {
        reset(RkPhotoDeviceDriver::TargetBr);
        reset(RkPhotoDeviceDriver::Exp);
    }
    if (flags & 8)
        reset(RkPhotoDeviceDriver::RGBGain);
    if (flags & 4)
        reset(RkPhotoDeviceDriver::BlackLevel);
    if (flags & 32)
        reset(RkPhotoDeviceDriver::Mode);
    if (flags & 64) {
        reset(RkPhotoDeviceDriver::Sharpen);
        reset(RkPhotoDeviceDriver::HighDynamic);
        reset(RkPhotoDeviceDriver::NoiseReduction);
    }
    m_device.blockSignals(wasBlocked);
    // Sent once for the whole reset, and also when no flag matched.
    emit m_device.signalSettingsChanged();
}

void MvLumidorCameraSettings::profileAboutToChange()
{
    // Has to run while the old profile is still the current one, since storeCameraSettings writes
    // to whichever profile is in force.
    if (m_device.m_cameraHandle)
        storeCameraSettings();
}

void MvLumidorCameraSettings::profileChanged()
{
    if (!m_device.m_cameraHandle)
        return;
    const int device = m_device.m_activeDevice;
    const int state = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt();
    // Paused live video does not count as running, so it is neither stopped nor resumed by the
    // switch.
    const bool running = (state & RkPhotoDeviceDriver::StateLive) && !(state & RkPhotoDeviceDriver::StatePaused);
    // Fetched before live video is stopped, so that the restart below can pass the same receiver.
    QObject* target = m_device.m_liveView.previewTarget();
    if (running) {
        const bool wasBlocked = m_device.blockSignals(true);
        m_device.setLiveVideo(device, false, nullptr, nullptr);
        // Unblocked before the restore, so that its signalSettingsChanged gets out; only the stop
        // and the restart of live video stay silent.
        m_device.blockSignals(wasBlocked);
    }
    restoreCameraSettings();
    if (running) {
        const bool wasBlocked = m_device.blockSignals(true);
        m_device.setLiveVideo(device, true, target, nullptr);
        m_device.blockSignals(wasBlocked);
    }
}

void MvLumidorCameraSettings::valueSet(const QString& key, const QVariant& value)
{
    // A change made without an open camera is not lost: restoreCameraSettings reads these same
    // keys from the profile.
    if (!m_device.m_cameraHandle)
        return;
    // Only these three keys act at once; any other key is ignored here. The gain option is merely
    // remembered, while the other two go to the camera if it has the parameter.
    if (key == QLatin1String("CameraCooling"))
        applyCooling(m_device, m_device.m_activeDevice, value);
    else if (key == QLatin1String("CameraMinimizeGain"))
        m_minimizeGain = value.toBool();
    else if (key == QLatin1String("ColorSpace"))
        applyColorSpace(m_device, m_device.m_activeDevice, value);
}
