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

bool MvLumidorDevice::cameraHas(uint32_t id) const
{
    return m_cameraHandle && vexcam().hasParameter(m_cameraHandle, id) == 0;
}

int MvLumidorDevice::readSdkInt(uint32_t id, int query, int fallback) const
{
    int32_t value = fallback;
    if (vexcam().getIntParameter(m_cameraHandle, id, &value, 1, query) != 0)
        return fallback;
    return value;
}

double MvLumidorDevice::readSdkDouble(uint32_t id, int query, double fallback) const
{
    double value = fallback;
    if (vexcam().getDoubleParameter(m_cameraHandle, id, &value, 1, query) != 0)
        return fallback;
    return value;
}

bool MvLumidorDevice::readAllowedValues(uint32_t id, QList<int>& values) const
{
    values.clear();
    int32_t type = 0;
    int32_t access = 0;
    int32_t elements = 0;
    int32_t kind = 0;
    int32_t count = 0;
    if (vexcam().getParameterSpec(m_cameraHandle, id, &type, &access, &elements, &kind, nullptr, &count) < 0 ||
        count <= 0 || count > kMaxAllowedValues)
        return false;
    QVector<int32_t> read(count, 0);
    int32_t room = count;
    if (vexcam().getParameterSpec(m_cameraHandle, id, &type, &access, &elements, &kind, read.data(), &room) < 0)
        return false;
    for (int i = 0; i < std::min(count, room > 0 ? room : count); ++i)
        values.append(read.at(i));
    return true;
}

void MvLumidorDevice::createCameraParameters(int device)
{
    if (!m_cameraHandle || device != m_activeDevice)
        return;
    const QString source = QStringLiteral("MvLumidorDevice::createCameraParameters");
    RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
    RkAppSettings::beginGroup(QStringLiteral("defaults"));
    const QString typeName = getParamValueCopy(device, TypeName).toString();
    // Child groups are compared with the raw name, so only an existing group is ever entered.
    const bool typeGroup = !typeName.isEmpty() && RkAppSettings::childGroups().contains(typeName);
    if (typeGroup)
        RkAppSettings::beginGroup(typeName);
    auto setting = [](const char* key, const QVariant& fallback) {
        return RkAppSettings::value(QLatin1String(key), fallback);
    };
    auto number = [&](const char* key, double fallback) { return setting(key, fallback).toDouble(); };

    const int channels = readSdkInt(ParameterIdSensorColorChannels, 0, 0);
    int caps = 0x001 | 0x100;
    if (channels == 1)
        caps |= 0x080;
    if (typeName == QLatin1String("VORIN") || typeName == QLatin1String("QUILMA"))
        caps |= 0x200;
    addParam(device, CamCaps, QStringLiteral("CamCaps"), QVariant::Int, caps, -1);
    addParam(device, CamState, QStringLiteral("CamState"), QVariant::Int, 0, -1);

    const double gainMin = std::max(readSdkDouble(ParameterIdImageCaptureGain, 1), 1.0);
    const double gainMax = readSdkDouble(ParameterIdImageCaptureGain, 2);
    addParam(device, Gain, QStringLiteral("Gain"), QVariant::Double, number("Gain", 1.0), ParamMinMax(gainMin, gainMax),
             int(ParameterIdImageCaptureGain));

    const int expMin = readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 1);
    const int expMax = readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 2);
    const double expDefault = setting("Exp", 20000).toUInt() / 1000.0;
    addParam(device, Exp, QStringLiteral("Exp"), QVariant::Double, expDefault,
             ParamMinMax(expMin / 1000.0, expMax / 1000.0), int(ParameterIdImageCaptureExposureTimeUsec));

    int liveLimit = 0;
    const QVariant maxExpLive = setting("MaxExpLive", QVariant());
    bool validLimit = false;
    const int configured = maxExpLive.toString().toInt(&validLimit);
    if (maxExpLive.isValid() && (!validLimit || configured <= 0)) {
        // A limit that is no positive number would end the live range at 0.
        RkAppStatus status;
        status.setAndLogStatus(RkAppStatus::Warning, 0,
                               QStringLiteral("Invalid MaxExpLive value: %1").arg(maxExpLive.toString()), source);
        validLimit = false;
    }
    if (maxExpLive.isValid() && validLimit && configured > 0)
        liveLimit = std::min(configured, expMax);
    else {
        const double registeredGainMax = getParamMinMax(device, Gain).second.toDouble();
        liveLimit = registeredGainMax > 0.0 ? int(expMax / registeredGainMax) : expMax;
    }
    addParam(device, ExpLive, QStringLiteral("Exp_mslive"), QVariant::Double, expDefault,
             ParamMinMax(expMin / 1000.0, liveLimit / 1000.0), int(ParameterIdImageCaptureExposureTimeUsec));
    m_liveExposureLimit = liveLimit / 1000;

    addParam(device, AutoExp, QStringLiteral("AutoExp"), QVariant::Bool, setting("AutoExp", false).toBool(), -1);
    addParam(device, TargetBr, QStringLiteral("TargetBr"), QVariant::Double, number("TargetBr", 0.5),
             ParamMinMax(0.0, 1.0), -1);

    QList<int> allowed;
    if (cameraHas(ParameterIdImageProcessingColorMatrixMode)) {
        ParamRange choices;
        if (readAllowedValues(ParameterIdImageProcessingColorMatrixMode, allowed)) {
            for (int value : allowed) {
                if (value == 0)
                    choices.append({tr("From white balance"), 0});
                else if (value == 1)
                    choices.append({tr("From illumination"), 1});
                else if (value == 2)
                    choices.append({tr("User matrix"), 2});
            }
        }
        addParam(device, ColorMatrixMode, QStringLiteral("ColorMatrixMode"), QVariant::Int,
                 setting("ColorMatrixMode", 0).toInt(), choices, int(ParameterIdImageProcessingColorMatrixMode));
    }
    if (cameraHas(ParameterIdImageProcessingIllumination)) {
        ParamRange choices;
        if (readAllowedValues(ParameterIdImageProcessingIllumination, allowed)) {
            const QString texts[] = {tr("2800K"), tr("3200K"), tr("5000K")};
            for (int value : allowed) {
                if (value >= 0 && value <= 2)
                    choices.append({texts[value], value});
            }
        }
        addParam(device, Illumination, QStringLiteral("Illumination"), QVariant::Int,
                 setting("Illumination", 1).toInt(), choices, int(ParameterIdImageProcessingIllumination));
    }
    {
        ParamRange choices;
        if (cameraHas(ParameterIdImageProcessingColorSpace)) {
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
        addParam(device, ColorSpace, QStringLiteral("ColorSpace"), QVariant::Int, 0, choices,
                 int(ParameterIdImageProcessingColorSpace));
    }
    addParam(device, Rotation, QStringLiteral("Rotation"), QVariant::Int, setting("Rotation", 0).toInt(),
             ParamRange{{QStringLiteral("0"), 0}, {QStringLiteral("90"), 90}, {QStringLiteral("180"), 180},
                        {QStringLiteral("270"), -90}},
             -1);
    addParam(device, Mirror, QStringLiteral("Mirror"), QVariant::Bool, false, -1);
    addParam(device, Gamma, QStringLiteral("Gamma"), QVariant::Double, number("Gamma", 0.5), ParamMinMax(0.2, 2.0),
             int(ParameterIdImageProcessingGammaCorrection));

    if (m_modeList.isEmpty())
        createModeProperties();
    ParamRange modes;
    for (const ModeRecord* mode : m_modeList)
        modes.append({mode->name, mode->index});
    // Without any mode the first index the SDK knows stands in.
    const int firstMode = m_modeList.isEmpty() ? 0 : m_modeList.first()->index;
    const int modeDefault = setting("Mode", firstMode).toInt();
    for (int id : {int(Mode), int(CaptureMode)})
        addParam(device, id, QStringLiteral("Mode"), QVariant::Int, modeDefault, modes, int(ParameterIdImageModeIndex));

    if (readSdkInt(ParameterIdSensorColorChannels, 0, 0) > 1)
        addParam(device, Grayscale, QStringLiteral("Grayscale"), QVariant::Bool, 0, -1);
    addParam(device, Size, QStringLiteral("Size"), QVariant::Size, QVariant(), -1);
    addParam(device, FastCapture, QStringLiteral("FastCapture"), QVariant::Bool,
             setting("FastCapture", false).toBool(), -1);
    addParam(device, RGBGain, QStringLiteral("RGBGain"), QVariant::List,
             QVariantList{number("RGain", 1.0), number("GGain", 1.0), number("BGain", 1.0)}, -1);
    addParam(device, RGBCorr, QStringLiteral("RGBCorr"), QVariant::List,
             QVariantList{number("RCorr", 0.0), number("GCorr", 0.0), number("BCorr", 0.0)}, -1);
    addParam(device, NoiseReduction, QStringLiteral("NoiseReduction"), QVariant::Int,
             setting("NoiseReduction", 0).toInt(),
             ParamRange{{QStringLiteral("Off"), 0}, {QStringLiteral("Low"), 1}, {QStringLiteral("Medium"), 2},
                        {QStringLiteral("High"), 3}},
             int(ParameterIdImageProcessingContNoiseFilterLevel));
    addParam(device, WBRoi, QStringLiteral("WBRoi"), QVariant::Rect, QVariant(), -1);
    addParam(device, WhitePtRoi, QStringLiteral("WhitePtRoi"), QVariant::Rect, QVariant(), -1);
    addParam(device, BlackPtRoi, QStringLiteral("BlackPtRoi"), QVariant::Rect, QVariant(), -1);
    addParam(device, ColorSkew, QStringLiteral("ColorSkew"), QVariant::Double, number("ColorSkew", 0.0),
             ParamMinMax(0, 10), int(ParameterIdImageProcessingColorSkew));
    addParam(device, Sat, QStringLiteral("Sat"), QVariant::Double, number("Sat", 0.0), ParamMinMax(-1.0, 0.4),
             int(ParameterIdImageProcessingSaturation));
    addParam(device, Contrast, QStringLiteral("Contrast"), QVariant::Double, number("Contrast", 0.0),
             ParamMinMax(-0.8, 0.8), int(ParameterIdImageProcessingContrast));
    addParam(device, BlackLevel, QStringLiteral("BlackLevel"), QVariant::Double, number("BlackLevel", 0.0),
             ParamMinMax(readSdkDouble(ParameterIdImageProcessingBlackBalance, 1),
                         readSdkDouble(ParameterIdImageProcessingBlackBalance, 2)),
             int(ParameterIdImageProcessingBlackBalance));
    addParam(device, Sharpen, QStringLiteral("Sharpen"), QVariant::Double, number("Sharpen", 0.0),
             ParamMinMax(0.0, 1.0), int(ParameterIdImageProcessingSharpness));
    addParam(device, HighDynamic, QStringLiteral("HighDynamic"), QVariant::Int, setting("HighDynamic", 0).toInt(),
             int(ParameterIdImageProcessingHighDynamicRange));
    if (cameraHas(ParameterIdImageProcessingBlackShadingEnable)) {
        addParam(device, BlackShadingOn, QStringLiteral("BlackShadingOn"), QVariant::Bool, 0, -1);
        addParam(device, BlackShadingTime, QStringLiteral("BlackShadingTime"), QVariant::DateTime, QDateTime(), -1);
    }
    if (cameraHas(ParameterIdImageProcessingWhiteShadingEnable)) {
        addParam(device, WhiteShadingOn, QStringLiteral("WhiteShadingOn"), QVariant::Bool, 0, -1);
        addParam(device, WhiteShadingTime, QStringLiteral("WhiteShadingTime"), QVariant::DateTime, QDateTime(), -1);
    }
    if (cameraHas(ParameterIdCameraFeaturesCooling))
        addParam(device, Cooling, QStringLiteral("Cooling"), QVariant::Int, 0, ParamMinMax(0, 10),
                 int(ParameterIdCameraFeaturesCooling));
    if (cameraHas(ParameterIdCameraFeaturesVentilation))
        addParam(device, Ventilation, QStringLiteral("Ventilation"), QVariant::Int, 0, ParamMinMax(0, 1),
                 int(ParameterIdCameraFeaturesVentilation));
    if (cameraHas(ParameterIdImageCaptureRoi))
        addParam(device, CaptureROI, QStringLiteral("CaptureROI"), QVariant::List, QVariant(),
                 int(ParameterIdImageCaptureRoi));

    if (typeGroup)
        RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}
