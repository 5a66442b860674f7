/*
 * Registers the camera's adjustable parameters in the device's parameter table and switches
 * exposure limits between still capture and live video. Registration takes each row's default from
 * the settings or a built-in value, and its range or choices from the camera or from constants
 * here; some rows exist only if the camera reports the feature. The rows land in the device
 * object, so this class keeps little itself beyond the live exposure limit in whole milliseconds.
 * Registration sets that limit, video preparation saves it before lowering the maxima, and
 * snapshot preparation puts it back, so registration has to come first.
 */
#include "mvlumidorparametertable.h"

#include "mvlumidordevice.h"

#include "rkappsettings.h"
#include "vexcamcalls.h"

#include <QDateTime>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace {

// Allowed-value lists longer than this are not believed.
constexpr int32_t kMaxAllowedValues = 256;

} // namespace

// Asks the camera twice: once without a buffer to learn how many values there are, then with a
// buffer of that size. The list is cleared first, so after a false return it is empty and holds
// nothing from an earlier query. Callers can therefore share one list between parameters.
bool MvLumidorParameterTable::readAllowedValues(uint32_t id, QList<int>& values) const
{
    values.clear();
    int32_t type = 0;
    int32_t access = 0;
    int32_t elements = 0;
    int32_t kind = 0;
    int32_t count = 0;
    // The count sizes the buffer below, so zero, negative and oversized counts are rejected before
    // anything is allocated; 256 passes, 257 does not.
    if (vexcam().getParameterSpec(m_device.m_cameraHandle, id, &type, &access, &elements, &kind, nullptr, &count) < 0 ||
        count <= 0 || count > kMaxAllowedValues)
        return false;
    QVector<int32_t> read(count, 0);
    int32_t room = count;
    if (vexcam().getParameterSpec(m_device.m_cameraHandle, id, &type, &access, &elements, &kind, read.data(), &room) <
        0)
        return false;
    // The second call may report a different count. With 5 announced and 3 reported, 3 values are
    // taken; with 8 reported, the buffer size of 5 still bounds the loop. A reported count of zero
    // or less falls back to the announced one.
    for (int i = 0; i < std::min(count, room > 0 ? room : count); ++i)
        values.append(read.at(i));
    return true;
}

// Builds the table from top to bottom, and some steps depend on earlier ones: the live exposure
// limit reads back the Gain row, and the mode rows need the device's mode list. Nothing is
// registered unless the camera is open and the device is the active one, because the ranges are
// read from the open camera.
void MvLumidorParameterTable::createCameraParameters(int device)
{
    if (!m_device.m_cameraHandle || device != m_device.m_activeDevice)
        return;
    const QString source = QStringLiteral("MvLumidorDevice::createCameraParameters");
    // The settings groups are opened through static calls, so they stay open until closed
    // explicitly. A return added between here and the end of the method would leave later settings
    // reads inside the wrong group.
    RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
    RkAppSettings::beginGroup(QStringLiteral("defaults"));
    const QString typeName = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::TypeName).toString();
    // Child groups are compared with the raw name, so only an existing group is ever entered.
    const bool typeGroup = !typeName.isEmpty() && RkAppSettings::childGroups().contains(typeName);
    if (typeGroup)
        RkAppSettings::beginGroup(typeName);
    auto setting = [](const char* key, const QVariant& fallback) {
        return RkAppSettings::value(QLatin1String(key), fallback);
    };
    // The fallback stands in for a missing key. A stored text that is no number converts to 0.0
    // instead.
    auto number = [&](const char* key, double fallback) { return setting(key, fallback).toDouble(); };

    // The channel count decides one capability bit here and, further down, whether a Grayscale row
    // exists: one channel sets the bit, more than one adds the row.
    const int channels = m_device.readSdkInt(ParameterIdSensorColorChannels, 0, 0);
    int caps = 0x001 | 0x100;
    if (channels == 1)
        caps |= 0x080;
    if (typeName == QLatin1String("VORIN") || typeName == QLatin1String("QUILMA"))
        caps |= 0x200;
    m_device.addParam(device, RkPhotoDeviceDriver::CamCaps, QStringLiteral("CamCaps"), QVariant::Int, caps, -1);
    m_device.addParam(device, RkPhotoDeviceDriver::CamState, QStringLiteral("CamState"), QVariant::Int, 0, -1);

    // Index 1 reads the lower bound and index 2 the upper one, here and in the other range
    // queries. The lower gain bound is raised to at least 1.0, whatever smaller value the camera
    // reports.
    const double gainMin = std::max(m_device.readSdkDouble(ParameterIdImageCaptureGain, 1), 1.0);
    const double gainMax = m_device.readSdkDouble(ParameterIdImageCaptureGain, 2);
    m_device.addParam(device, RkPhotoDeviceDriver::Gain, QStringLiteral("Gain"), QVariant::Double, number("Gain", 1.0),
                      ParamMinMax(gainMin, gainMax), int(ParameterIdImageCaptureGain));

    const int expMin = m_device.readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 1);
    const int expMax = m_device.readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 2);
    // Settings and SDK give exposure in microseconds, the table holds milliseconds: the built-in
    // 20000 becomes 20.0. Dividing by 1000.0 keeps fractions, so 1500 gives 1.5.
    const double expDefault = setting("Exp", 20000).toUInt() / 1000.0;
    m_device.addParam(device, RkPhotoDeviceDriver::Exp, QStringLiteral("Exp"), QVariant::Double, expDefault,
                      ParamMinMax(expMin / 1000.0, expMax / 1000.0), int(ParameterIdImageCaptureExposureTimeUsec));

    int liveLimit = 0;
    const QVariant maxExpLive = setting("MaxExpLive", QVariant());
    bool validLimit = false;
    // MaxExpLive is parsed through its text so that a malformed entry can be told apart from a
    // real zero. A missing key is not an error: it skips the warning and leads to the derived
    // limit below.
    const int configured = maxExpLive.toString().toInt(&validLimit);
    if (maxExpLive.isValid() && (!validLimit || configured <= 0)) {
        // A limit that is no positive number would end the live range at 0.
        RkAppStatus status;
        status.setAndLogStatus(RkAppStatus::Warning, 0,
                               QStringLiteral("Invalid MaxExpLive value: %1").arg(maxExpLive.toString()), source);
        validLimit = false;
    }
    // A configured limit can shorten the live range but not extend it past the camera: 2000000
    // with a camera maximum of 1000000 gives 1000000.
    if (maxExpLive.isValid() && validLimit && configured > 0)
        liveLimit = std::min(configured, expMax);
    else {
        // The live limit is the longest exposure divided by the highest gain. With 1000000
        // microseconds and a gain of 10 it is 100000, or 100 ms. A maximum gain of zero or less
        // would make the division meaningless, so the full exposure range is used then.
        const double registeredGainMax = m_device.getParamMinMax(device, RkPhotoDeviceDriver::Gain).second.toDouble();
        liveLimit = registeredGainMax > 0.0 ? int(expMax / registeredGainMax) : expMax;
    }
    // ExpLive shares its default, lower bound and SDK parameter with Exp; only the upper bound
    // differs.
    m_device.addParam(device, RkPhotoDeviceDriver::ExpLive, QStringLiteral("Exp_mslive"), QVariant::Double, expDefault,
                      ParamMinMax(expMin / 1000.0, liveLimit / 1000.0), int(ParameterIdImageCaptureExposureTimeUsec));
    // Integer division drops the fraction: 33900 microseconds are kept as 33, while the row above
    // got 33.9.
    m_liveExposureLimit = liveLimit / 1000;

    m_device.addParam(device, RkPhotoDeviceDriver::AutoExp, QStringLiteral("AutoExp"), QVariant::Bool,
                      setting("AutoExp", false).toBool(), -1);
    m_device.addParam(device, RkPhotoDeviceDriver::TargetBr, QStringLiteral("TargetBr"), QVariant::Double,
                      number("TargetBr", 0.5), ParamMinMax(0.0, 1.0), -1);

    QList<int> allowed;
    if (m_device.cameraHas(ParameterIdImageProcessingColorMatrixMode)) {
        ParamRange choices;
        if (readAllowedValues(ParameterIdImageProcessingColorMatrixMode, allowed)) {
            for (int value : allowed) {
                // Values without a known label are dropped, so the choices can be fewer than the
                // camera reports. If the list can't be read, the row is still registered, with no
                // choices.
                if (value == 0)
                    choices.append({MvLumidorDevice::tr("From white balance"), 0});
                else if (value == 1)
                    choices.append({MvLumidorDevice::tr("From illumination"), 1});
                else if (value == 2)
                    choices.append({MvLumidorDevice::tr("User matrix"), 2});
            }
        }
        m_device.addParam(device, RkPhotoDeviceDriver::ColorMatrixMode, QStringLiteral("ColorMatrixMode"),
                          QVariant::Int, setting("ColorMatrixMode", 0).toInt(), choices,
                          int(ParameterIdImageProcessingColorMatrixMode));
    }
    if (m_device.cameraHas(ParameterIdImageProcessingIllumination)) {
        ParamRange choices;
        if (readAllowedValues(ParameterIdImageProcessingIllumination, allowed)) {
            const QString texts[] = {MvLumidorDevice::tr("2800K"), MvLumidorDevice::tr("3200K"),
                                     MvLumidorDevice::tr("5000K")};
            for (int value : allowed) {
                // The value doubles as index into the three labels, so the check also keeps the
                // array access in bounds.
                if (value >= 0 && value <= 2)
                    choices.append({texts[value], value});
            }
        }
        m_device.addParam(device, RkPhotoDeviceDriver::Illumination, QStringLiteral("Illumination"), QVariant::Int,
                          setting("Illumination", 1).toInt(), choices, int(ParameterIdImageProcessingIllumination));
    }
    {
        // Unlike the two rows before, ColorSpace is registered even if the camera lacks the
        // parameter, then with no choices. If the parameter exists but its values can't be read,
        // sRGB is the one choice offered.
        ParamRange choices;
        if (m_device.cameraHas(ParameterIdImageProcessingColorSpace)) {
            if (readAllowedValues(ParameterIdImageProcessingColorSpace, allowed) && !allowed.isEmpty()) {
                for (int value : allowed) {
                    if (value == 0)
                        choices.append({QStringLiteral("sRGB"), 0});
                    else if (value == 1)
                        choices.append({QStringLiteral("AdobeRgb"), 1});
                }
            } else {
                choices.append({QStringLiteral("sRGB"), 0});
            }
        }
        m_device.addParam(device, RkPhotoDeviceDriver::ColorSpace, QStringLiteral("ColorSpace"), QVariant::Int, 0,
                          choices, int(ParameterIdImageProcessingColorSpace));
    }
    // The entry shown as 270 carries the value -90, so a Rotation setting must hold -90 to match
    // it. The final -1 marks a row that names no SDK parameter.
    m_device.addParam(device, RkPhotoDeviceDriver::Rotation, QStringLiteral("Rotation"), QVariant::Int,
                      setting("Rotation", 0).toInt(),
                      ParamRange{{QStringLiteral("0"), 0},
                                 {QStringLiteral("90"), 90},
                                 {QStringLiteral("180"), 180},
                                 {QStringLiteral("270"), -90}},
                      -1);
    m_device.addParam(device, RkPhotoDeviceDriver::Mirror, QStringLiteral("Mirror"), QVariant::Bool, false, -1);
    m_device.addParam(device, RkPhotoDeviceDriver::Gamma, QStringLiteral("Gamma"), QVariant::Double,
                      number("Gamma", 0.5), ParamMinMax(0.2, 2.0), int(ParameterIdImageProcessingGammaCorrection));

    // The mode list is built only if still empty, and must exist before the choices and the
    // default index are taken from it.
    if (m_device.modeList().isEmpty())
        m_device.createModeProperties();
    ParamRange modes;
    for (const ModeRecord* mode : m_device.modeList())
        modes.append({mode->name, mode->index});
    // Without any mode the first index the SDK knows stands in.
    const int firstMode = m_device.modeList().isEmpty() ? 0 : m_device.modeList().first()->index;
    const int modeDefault = setting("Mode", firstMode).toInt();
    // Both ids get the same name, default and choices, yet remain separate rows.
    for (int id : {int(RkPhotoDeviceDriver::Mode), int(RkPhotoDeviceDriver::CaptureMode)})
        m_device.addParam(device, id, QStringLiteral("Mode"), QVariant::Int, modeDefault, modes,
                          int(ParameterIdImageModeIndex));

    if (m_device.readSdkInt(ParameterIdSensorColorChannels, 0, 0) > 1)
        m_device.addParam(device, RkPhotoDeviceDriver::Grayscale, QStringLiteral("Grayscale"), QVariant::Bool, 0, -1);
    m_device.addParam(device, RkPhotoDeviceDriver::Size, QStringLiteral("Size"), QVariant::Size, QVariant(), -1);
    m_device.addParam(device, RkPhotoDeviceDriver::FastCapture, QStringLiteral("FastCapture"), QVariant::Bool,
                      setting("FastCapture", false).toBool(), -1);
    m_device.addParam(device, RkPhotoDeviceDriver::RGBGain, QStringLiteral("RGBGain"), QVariant::List,
                      QVariantList{number("RGain", 1.0), number("GGain", 1.0), number("BGain", 1.0)}, -1);
    m_device.addParam(device, RkPhotoDeviceDriver::RGBCorr, QStringLiteral("RGBCorr"), QVariant::List,
                      QVariantList{number("RCorr", 0.0), number("GCorr", 0.0), number("BCorr", 0.0)}, -1);
    m_device.addParam(device, RkPhotoDeviceDriver::NoiseReduction, QStringLiteral("NoiseReduction"), QVariant::Int,
                      setting("NoiseReduction", 0).toInt(),
                      ParamRange{{QStringLiteral("Off"), 0},
                                 {QStringLiteral("Low"), 1},
                                 {QStringLiteral("Medium"), 2},
                                 {QStringLiteral("High"), 3}},
                      int(ParameterIdImageProcessingContNoiseFilterLevel));
    m_device.addParam(device, RkPhotoDeviceDriver::WBRoi, QStringLiteral("WBRoi"), QVariant::Rect, QVariant(), -1);
    m_device.addParam(device, RkPhotoDeviceDriver::WhitePtRoi, QStringLiteral("WhitePtRoi"), QVariant::Rect, QVariant(),
                      -1);
    m_device.addParam(device, RkPhotoDeviceDriver::BlackPtRoi, QStringLiteral("BlackPtRoi"), QVariant::Rect, QVariant(),
                      -1);
    m_device.addParam(device, RkPhotoDeviceDriver::ColorSkew, QStringLiteral("ColorSkew"), QVariant::Double,
                      number("ColorSkew", 0.0), ParamMinMax(0, 10), int(ParameterIdImageProcessingColorSkew));
    m_device.addParam(device, RkPhotoDeviceDriver::Sat, QStringLiteral("Sat"), QVariant::Double, number("Sat", 0.0),
                      ParamMinMax(-1.0, 0.4), int(ParameterIdImageProcessingSaturation));
    m_device.addParam(device, RkPhotoDeviceDriver::Contrast, QStringLiteral("Contrast"), QVariant::Double,
                      number("Contrast", 0.0), ParamMinMax(-0.8, 0.8), int(ParameterIdImageProcessingContrast));
    // Black level takes both bounds from the camera, whereas the neighbouring image adjustments
    // use fixed ranges.
    m_device.addParam(device, RkPhotoDeviceDriver::BlackLevel, QStringLiteral("BlackLevel"), QVariant::Double,
                      number("BlackLevel", 0.0),
                      ParamMinMax(m_device.readSdkDouble(ParameterIdImageProcessingBlackBalance, 1),
                                  m_device.readSdkDouble(ParameterIdImageProcessingBlackBalance, 2)),
                      int(ParameterIdImageProcessingBlackBalance));
    m_device.addParam(device, RkPhotoDeviceDriver::Sharpen, QStringLiteral("Sharpen"), QVariant::Double,
                      number("Sharpen", 0.0), ParamMinMax(0.0, 1.0), int(ParameterIdImageProcessingSharpness));
    m_device.addParam(device, RkPhotoDeviceDriver::HighDynamic, QStringLiteral("HighDynamic"), QVariant::Int,
                      setting("HighDynamic", 0).toInt(), int(ParameterIdImageProcessingHighDynamicRange));
    if (m_device.cameraHas(ParameterIdImageProcessingBlackShadingEnable)) {
        m_device.addParam(device, RkPhotoDeviceDriver::BlackShadingOn, QStringLiteral("BlackShadingOn"), QVariant::Bool,
                          0, -1);
        m_device.addParam(device, RkPhotoDeviceDriver::BlackShadingTime, QStringLiteral("BlackShadingTime"),
                          QVariant::DateTime, QDateTime(), -1);
    }
    if (m_device.cameraHas(ParameterIdImageProcessingWhiteShadingEnable)) {
        m_device.addParam(device, RkPhotoDeviceDriver::WhiteShadingOn, QStringLiteral("WhiteShadingOn"), QVariant::Bool,
                          0, -1);
        m_device.addParam(device, RkPhotoDeviceDriver::WhiteShadingTime, QStringLiteral("WhiteShadingTime"),
                          QVariant::DateTime, QDateTime(), -1);
    }
    if (m_device.cameraHas(ParameterIdCameraFeaturesCooling))
        m_device.addParam(device, RkPhotoDeviceDriver::Cooling, QStringLiteral("Cooling"), QVariant::Int, 0,
                          ParamMinMax(0, 10), int(ParameterIdCameraFeaturesCooling));
    if (m_device.cameraHas(ParameterIdCameraFeaturesVentilation))
        m_device.addParam(device, RkPhotoDeviceDriver::Ventilation, QStringLiteral("Ventilation"), QVariant::Int, 0,
                          ParamMinMax(0, 1), int(ParameterIdCameraFeaturesVentilation));
    if (m_device.cameraHas(ParameterIdImageCaptureRoi))
        m_device.addParam(device, RkPhotoDeviceDriver::CaptureROI, QStringLiteral("CaptureROI"), QVariant::List,
                          QVariant(), int(ParameterIdImageCaptureRoi));

    // Closes exactly the groups opened above: three if a group for the camera type was entered,
    // otherwise two.
    if (typeGroup)
        RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

// Lifts the limits set for video: Exp may again reach the camera's own maximum, read afresh, and
// ExpLive gets the remembered limit back. The result reports only whether the auto exposure limit
// was accepted; the maxima are changed either way.
bool MvLumidorParameterTable::prepareSnapshot(int device)
{
    m_device.paramMaxValue(device, RkPhotoDeviceDriver::Exp) =
        uint(m_device.readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 2) / 1000);
    m_device.paramMaxValue(device, RkPhotoDeviceDriver::ExpLive) = m_liveExposureLimit;
    return m_device.setAutoExposureMaxExp(150000).isOk();
}

// Caps both exposure maxima at 33 ms for live video, roughly one frame at 30 per second, and
// shortens a longer manual exposure to fit. The result reflects only the auto exposure limit, not
// whether the shortened exposure was accepted.
bool MvLumidorParameterTable::prepareVideo(int device)
{
    m_device.paramMaxValue(device, RkPhotoDeviceDriver::Exp) = 33;
    // Must run before the next line overwrites the maximum, since prepareSnapshot restores ExpLive
    // from this copy.
    m_liveExposureLimit = m_device.paramMaxValue(device, RkPhotoDeviceDriver::ExpLive).toInt();
    m_device.paramMaxValue(device, RkPhotoDeviceDriver::ExpLive) = 33;
    // The qualified call runs the base class version directly, bypassing any override in the
    // device class. With auto exposure off, 50 ms is cut to 33 and 20 ms stays; with auto exposure
    // on, the exposure is left alone here.
    if (!m_device.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::AutoExp).toBool() &&
        m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble() > 33.0)
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp, 33.0);
    // Emitted after the maxima and exposure are updated, so that receivers reading them find the
    // video values.
    emit m_device.signalSettingsChanged();
    return m_device.setAutoExposureMaxExp(24750).isOk();
}
