// The simulated device's parameter table and resolution modes.
#include "simcamdevice.h"

#include <QDateTime>

namespace {

// The label comes from the size alone, so 1920 by 1080 gives "1920 x 1080". Two modes of equal
// size share a label, and the id paired with it has to tell them apart.
QString modeName(const SimMode& mode)
{
    return QStringLiteral("%1 x %2").arg(mode.size.width()).arg(mode.size.height());
}

// Lists the camera's modes in script order without looking at their kinds. The stored value is the
// mode id, which is what mode() searches for, not the position in the list.
ParamRange modeChoices(const SimCamera& camera)
{
    ParamRange choices;
    for (const SimMode& mode : camera.modes)
        choices.append({modeName(mode), mode.id});
    return choices;
}

} // namespace

// Matches on the index field rather than the list position, and the first match wins. The result
// points into m_script.cameras, so it must not be kept across a change of that list. An unknown
// device gives null.
const SimCamera* SimCamDevice::camera(int device) const
{
    for (const SimCamera& entry : m_script.cameras) {
        if (entry.index == device)
            return &entry;
    }
    return nullptr;
}

// Searches only the modes of the given camera, so two cameras may use the same id for different
// modes. Null stands for an unknown device as well as an unknown id, and callers need just one
// check.
const SimMode* SimCamDevice::mode(int device, int modeId) const
{
    const SimCamera* entry = camera(device);
    if (!entry)
        return nullptr;
    for (const SimMode& mode : entry->modes) {
        if (mode.id == modeId)
            return &mode;
    }
    return nullptr;
}

// The serial number is the camera index as text, so index 2 yields "2". It therefore stays unique
// only as long as the indexes do.
void SimCamDevice::registerIdentity(const SimCamera& camera)
{
    const int device = camera.index;
    addParam(device, TypeName, QStringLiteral("type_name"), QMetaType::QString, QStringLiteral("SimCam"));
    addParam(device, SerialNum, QStringLiteral("serial_num"), QMetaType::QString, QString::number(device));
    addParam(device, FriendlyName, QStringLiteral("FriendlyName"), QMetaType::QString, camera.name);
    addParam(device, CamCaps, QStringLiteral("CamCaps"), QMetaType::Int, camera.caps);
    addParam(device, CamState, QStringLiteral("CamState"), QMetaType::Int, 0);
}

// Builds the table of one camera, with each entry keyed by camera.index. Grayscale and Cooling
// depend on what the camera offers, so code that reads them has to ask hasParam first, as
// snapshotParameters does.
void SimCamDevice::createCameraParameters(const SimCamera& camera)
{
    const int device = camera.index;
    registerIdentity(camera);
    const ParamRange modes = modeChoices(camera);
    addParam(device, Exp, QStringLiteral("Exp"), QMetaType::Double, 20.0, ParamMinMax(0.1, 2000.0));
    addParam(device, ExpLive, QStringLiteral("Exp_mslive"), QMetaType::Double, 20.0, ParamMinMax(0.1, 200.0));
    addParam(device, AutoExp, QStringLiteral("AutoExp"), QMetaType::Bool, false);
    addParam(device, TargetBr, QStringLiteral("TargetBr"), QMetaType::Double, 0.5, ParamMinMax(0.0, 1.0));
    addParam(device, ColorMatrixMode, QStringLiteral("ColorMatrixMode"), QMetaType::Int, 0,
             ParamRange{{QStringLiteral("From white balance"), 0},
                        {QStringLiteral("From illumination"), 1},
                        {QStringLiteral("User matrix"), 2}});
    addParam(device, Illumination, QStringLiteral("Illumination"), QMetaType::Int, 1,
             ParamRange{{QStringLiteral("2800K"), 0}, {QStringLiteral("3200K"), 1}, {QStringLiteral("5000K"), 2}});
    addParam(device, ColorSpace, QStringLiteral("ColorSpace"), QMetaType::Int, 0,
             ParamRange{{QStringLiteral("sRGB"), 0}, {QStringLiteral("AdobeRgb"), 1}});
    // The value behind the label "270" is -90. Code that switches on this parameter has to expect
    // 0, 90, 180 and -90, and a stored 270 matches none of the choices.
    addParam(device, Rotation, QStringLiteral("Rotation"), QMetaType::Int, 0,
             ParamRange{{QStringLiteral("0"), 0}, {QStringLiteral("90"), 90}, {QStringLiteral("180"), 180},
                        {QStringLiteral("270"), -90}});
    addParam(device, Mirror, QStringLiteral("Mirror"), QMetaType::Bool, false);
    addParam(device, Gamma, QStringLiteral("Gamma"), QMetaType::Double, 0.5, ParamMinMax(0.2, 2.0));
    // Live and snapshot mode offer the same choices but start from separate defaults of the
    // camera. Both are registered under the name "Mode", so the id, not the name, tells them
    // apart.
    addParam(device, Mode, QStringLiteral("Mode"), QMetaType::Int, camera.liveMode, modes);
    addParam(device, CaptureMode, QStringLiteral("Mode"), QMetaType::Int, camera.snapshotMode, modes);
    // A single-channel camera has no colour to drop, so it gets no such switch.
    if (camera.channels > 1)
        addParam(device, Grayscale, QStringLiteral("Grayscale"), QMetaType::Bool, false);
    addParam(device, FastCapture, QStringLiteral("FastCapture"), QMetaType::Bool, false);
    addParam(device, Size, QStringLiteral("Size"), QMetaType::QSize);
    addParam(device, Gain, QStringLiteral("Gain"), QMetaType::Double, 1.0, ParamMinMax(1.0, 8.0));
    addParam(device, RGBGain, QStringLiteral("RGBGain"), QMetaType::QVariantList, QVariantList{1.0, 1.0, 1.0});
    addParam(device, Sat, QStringLiteral("Sat"), QMetaType::Double, 0.0, ParamMinMax(-1.0, 0.4));
    addParam(device, Contrast, QStringLiteral("Contrast"), QMetaType::Double, 0.0, ParamMinMax(-0.8, 0.8));
    addParam(device, BlackLevel, QStringLiteral("BlackLevel"), QMetaType::Double, 0.0, ParamMinMax(0.0, 1.0));
    addParam(device, NoiseReduction, QStringLiteral("NoiseReduction"), QMetaType::Int, 0,
             ParamRange{{QStringLiteral("Off"), 0}, {QStringLiteral("Low"), 1}, {QStringLiteral("Medium"), 2},
                        {QStringLiteral("High"), 3}});
    addParam(device, WBRoi, QStringLiteral("WBRoi"), QMetaType::QRect);
    addParam(device, WhitePtRoi, QStringLiteral("WhitePtRoi"), QMetaType::QRect);
    addParam(device, BlackPtRoi, QStringLiteral("BlackPtRoi"), QMetaType::QRect);
    // Eleven choices, "0" to "10". The values are stored as doubles to agree with the parameter's
    // Double type.
    ParamRange skews;
    for (int skew = 0; skew <= 10; ++skew)
        skews.append({QString::number(skew), double(skew)});
    addParam(device, ColorSkew, QStringLiteral("ColorSkew"), QMetaType::Double, 0.0, skews);
    addParam(device, Sharpen, QStringLiteral("Sharpen"), QMetaType::Double, 0.0, ParamMinMax(0.0, 1.0));
    addParam(device, BlackShadingOn, QStringLiteral("BlackShadingOn"), QMetaType::Bool, false);
    addParam(device, WhiteShadingOn, QStringLiteral("WhiteShadingOn"), QMetaType::Bool, false);
    // A default-constructed QDateTime is null, which marks that no shading time has been set yet.
    addParam(device, BlackShadingTime, QStringLiteral("BlackShadingTime"), QMetaType::QDateTime, QDateTime());
    addParam(device, WhiteShadingTime, QStringLiteral("WhiteShadingTime"), QMetaType::QDateTime, QDateTime());
    if (camera.cooling)
        addParam(device, Cooling, QStringLiteral("Cooling"), QMetaType::Int, 0, ParamMinMax(0, 10));
}

// The mask is tested bit by bit, so one shared bit is enough: a mode with kinds 3 is listed for
// mask 1 and for mask 2. Mask 0 or an unknown device gives an empty list.
QList<QPair<QString, int>> SimCamDevice::getResolutionTypes(int device, int modeMask)
{
    QList<QPair<QString, int>> types;
    if (const SimCamera* entry = camera(device)) {
        for (const SimMode& mode : entry->modes) {
            if (mode.kinds & modeMask)
                types.append({modeName(mode), mode.id});
        }
    }
    return types;
}

// Uses the same filter and order as getResolutionTypes. For equal arguments, entry i of both lists
// describes the same mode.
QList<QPair<QSize, int>> SimCamDevice::getResolutionSizes(int device, int modeMask)
{
    QList<QPair<QSize, int>> sizes;
    if (const SimCamera* entry = camera(device)) {
        for (const SimMode& mode : entry->modes) {
            if (mode.kinds & modeMask)
                sizes.append({mode.size, mode.id});
        }
    }
    return sizes;
}

// The scale is uniform in both directions: a mode with scale 2 maps the point (10, 5) to (20, 10).
// An unknown mode gives the identity, so coordinates pass through unchanged.
QTransform SimCamDevice::getPixelTransform(int device, int modeId)
{
    const SimMode* entry = mode(device, modeId);
    return entry ? QTransform::fromScale(entry->scale, entry->scale) : QTransform();
}

// An unknown mode gives a default QSizeF, which is invalid with sides of -1. Check isValid()
// before calculating with it.
QSizeF SimCamDevice::getModePixelSize(int device, int modeId)
{
    const SimMode* entry = mode(device, modeId);
    return entry ? entry->pixelSize : QSizeF();
}

// The vector is indexed by parameter id and has CameraParamCount entries whatever the device
// offers. An id that the active device lacks keeps an invalid QVariant instead of being left out,
// since skipping it would shift the later entries away from their ids.
QVector<QVariant> SimCamDevice::snapshotParameters() const
{
    QVector<QVariant> params(CameraParamCount);
    for (int id = 0; id < CameraParamCount; ++id) {
        if (hasParam(m_activeDevice, id))
            params[id] = getParamValueCopy(m_activeDevice, id);
    }
    return params;
}
