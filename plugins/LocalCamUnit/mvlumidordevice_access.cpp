/*
 * Reads and writes the parameters of the active camera, keeping the driver's stored values in step
 * with the device. A read either returns the stored value or asks the SDK, stores the answer and
 * returns it from the store. A write passes an activity check, a validity check and a comparison
 * with the stored value, then goes to a setter or straight to the SDK, and is stored and signalled
 * only if that succeeded. prepareVideo and prepareSnapshot swap the exposure limits between the
 * two ways of working and share m_liveExposureLimit.
 */
#include "mvlumidordevice.h"

#include "lumidorevents.h"
#include "lumidorglobals.h"
#include "sdkvaluewrite.h"
#include "vexcamcalls.h"

#include <QCoreApplication>
#include <QRect>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// These are the types whose values convert to double exactly, so sameValue may compare them with
// ==.
bool isIntegral(int type)
{
    return type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::UInt;
}

// A panel re-sending the value it shows must cost nothing: compared without conversions.
bool sameValue(const QVariant& stored, const QVariant& value)
{
    // An invalid side never counts as equal, so a parameter that has no stored value yet is always
    // written.
    if (!stored.isValid() || !value.isValid())
        return false;
    // The type of the new value picks the comparison. An int 33 matches a stored 33.0, because
    // both sides are compared as double.
    const int type = value.userType();
    if (isIntegral(type))
        return stored.toDouble() == value.toDouble();
    // Differences below 0.001 count as unchanged: 10.0004 against a stored 10.0 is skipped, 10.002
    // is written.
    if (type == QMetaType::Double)
        return std::fabs(stored.toDouble() - value.toDouble()) < 0.001;
    // Lists, rectangles and strings end here and count as changed, so setting them always reaches
    // the switch in setCameraParam.
    return false;
}

// Tells getUpdatedCameraParam which numbers to refuse before it calls the SDK. Numbers from 3 to
// 44 pass, apart from the six listed; 2 and 45 are both refused.
bool readsNothing(int param)
{
    switch (param) {
    case 5:
    case 6:
    case 7:
    case 9:
    case 17:
    case 28:
        return true;
    default:
        return param < 3 || param > 44;
    }
}

} // namespace

RkAppStatus MvLumidorDevice::sdkCause(int result) const
{
    // Both pointers start as null so that a lookup that fills in nothing can be told from one that
    // found a text; the result is then an empty status.
    const char* description = nullptr;
    const char* name = nullptr;
    vexcam().getErrorDescription(result, &description, &name);
    if (!description || !name)
        return RkAppStatus();
    return RkAppStatus(RkAppStatus::Error, result,
                       QStringLiteral("Vexcam error:") + QString::fromLatin1(name) + QLatin1Char(' ') +
                           QString::fromLatin1(description),
                       QString());
}

// Returns a reference to either the stored value or m_updatedValue. The latter is overwritten by
// later reads, so a caller that needs the value for longer must copy it.
const QVariant& MvLumidorDevice::getCameraParam(int device, int param)
{
    const QString source = QStringLiteral("MvLumidorDevice::getCameraParam");
    // An unsupported parameter is logged as a warning, and the base class still decides what is
    // returned.
    if (!hasParam(device, param)) {
        RkAppStatus(RkAppStatus::Warning, -1,
                    QStringLiteral("Unsupported parameter type: %1 for device id: %2").arg(param).arg(device), source)
            .logStatus();
        return RkPhotoDeviceDriver::getCameraParam(device, param);
    }
    switch (param) {
    // These three are fetched afresh on each call, so the result is what the camera reports and
    // not what was last set.
    case Exp:
    case Gain:
    case CaptureROI:
        return getUpdatedCameraParam(device, param);
    case Size:
        m_updatedValue = getLiveImageSize(device);
        return m_updatedValue;
    // The warning does not stop the read: after the break the stored value is returned as usual.
    case 5:
    case 6:
    case 7:
    case ExpLive:
    case 17:
    case 28:
    case WBRoi:
    case WhitePtRoi:
    case BlackPtRoi:
        RkAppStatus(RkAppStatus::Warning, -1,
                    QStringLiteral("Parameter %1 not intended for reading").arg(getParamName(device, param)), source)
            .logStatus();
        break;
    default:
        if (param > 44) {
            RkAppStatus(RkAppStatus::Warning, -1,
                        QStringLiteral("Parameter %1 not intended for reading").arg(getParamName(device, param)),
                        source)
                .logStatus();
        }
        break;
    }
    return RkPhotoDeviceDriver::getCameraParam(device, param);
}

// Fetches one parameter from the camera and refreshes the store with it. An invalid QVariant means
// that the read was refused or failed, or that the parameter has no readable value. Storing goes
// through setParamValueDirect, so this method itself emits no signalSettingsChanged.
const QVariant& MvLumidorDevice::getUpdatedCameraParam(int device, int param)
{
    const QString source = QStringLiteral("MvLumidorDevice::getUpdatedCameraParam");
    // Cleared first so that the early returns below give an empty value and not the result of an
    // earlier read.
    m_updatedValue = QVariant();
    // The second test matters when no camera is active: with device and m_activeDevice both at -1
    // the first test alone would let the call through.
    if (device != m_activeDevice || m_activeDevice < 0) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Device inactive"), source);
        return m_updatedValue;
    }
    if (!hasParam(device, param)) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Unsupported parameter type:%1").arg(param),
                                      source);
        return m_updatedValue;
    }
    if (readsNothing(param)) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1,
                                      QStringLiteral("Parameter %1 not implemented").arg(getParamName(device, param)),
                                      source);
        return m_updatedValue;
    }

    // For parameters that are a single number in the SDK, the extra id is the SDK parameter id to
    // read.
    const uint32_t extra = uint32_t(getParamExtraId(device, param));
    int result = 0;
    QVariant value;
    switch (param) {
    // These come from the store without any call to the camera.
    case CamCaps:
    case CamState:
    case TargetBr:
    case Rotation:
    case Mirror:
    case FastCapture:
    case BlackShadingTime:
    case WhiteShadingTime:
        return RkPhotoDeviceDriver::getCameraParam(device, param);
    // The regions can be written but have no value to read back, so the empty value is returned
    // without a log entry.
    case WBRoi:
    case WhitePtRoi:
    case BlackPtRoi:
        return m_updatedValue;
    case Size:
        m_updatedValue = getLiveImageSize(device);
        return m_updatedValue;
    case Exp: {
        int32_t us = 0;
        result = vexcam().getIntParameter(m_cameraHandle, ParameterIdImageCaptureExposureTimeUsec, &us, 1, 0);
        // The SDK counts in microseconds and the driver in milliseconds: 12500 becomes 12.5.
        // Dividing by 1000.0 keeps the fraction.
        value = us / 1000.0;
        break;
    }
    case AutoExp: {
        int32_t mode = 0;
        result = vexcam().getIntParameter(m_cameraHandle, ParameterIdExposureControlMode, &mode, 1, 0);
        // Any mode other than 0 counts as automatic exposure.
        value = mode != 0;
        break;
    }
    case Gamma:
    case Gain:
    case ColorSkew:
    case Sat:
    case Contrast:
    case BlackLevel:
    case Sharpen: {
        // The default is only a starting value for the call; if the call fails, it is dropped
        // together with the result.
        double d = getParamDefault(device, param).toDouble();
        result = vexcam().getDoubleParameter(m_cameraHandle, extra, &d, 1, 0);
        value = d;
        break;
    }
    case Grayscale: {
        int32_t format = 0;
        result = vexcam().getIntParameter(m_cameraHandle, ParameterIdImageProcessingOutputFormat, &format, 1, 0);
        // Both formats count as grayscale. Live view writes 4 for a gray picture and 2 otherwise.
        value = format == 4 || format == 5;
        break;
    }
    case RGBGain:
    case RGBCorr: {
        double gains[3] = {0.0, 0.0, 0.0};
        // Color balance is scaled so that 0.3 in the camera reads as 1.0; a gain of 0.15 reads as
        // 0.5. White balance gains are passed on unscaled.
        const double scale = param == RGBCorr ? 1.0 / 0.3 : 1.0;
        result = vexcam().getDoubleParameter(m_cameraHandle,
                                             param == RGBGain ? ParameterIdImageProcessingWhiteBalance
                                                              : ParameterIdImageProcessingColorBalance,
                                             gains, 3, 0);
        value = QVariantList{gains[0] * scale, gains[1] * scale, gains[2] * scale};
        break;
    }
    case BlackShadingOn:
    case WhiteShadingOn: {
        int32_t on = 0;
        result = vexcam().getIntParameter(m_cameraHandle,
                                          param == BlackShadingOn ? ParameterIdImageProcessingBlackShadingEnable
                                                                  : ParameterIdImageProcessingWhiteShadingEnable,
                                          &on, 1, 0);
        value = on > 0;
        break;
    }
    case CaptureROI: {
        int32_t roi[4] = {0, 0, 0, 0};
        result = vexcam().getIntParameter(m_cameraHandle, ParameterIdImageCaptureRoi, roi, 4, 0);
        value = QVariantList{roi[0], roi[1], roi[2], roi[3]};
        break;
    }
    default: {
        // 12, 13, 14, 19, 20, 27, 37, 42, 43: one int behind the extra id.
        int32_t i = getParamDefault(device, param).toInt();
        result = vexcam().getIntParameter(m_cameraHandle, extra, &i, 1, 0);
        value = int(i);
        break;
    }
    }
    // Any nonzero result is a failure here, positive ones included. The store keeps its old value,
    // and the SDK's own text travels as the cause.
    if (result != 0) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1,
                                      QStringLiteral("Parameter %1 not implemented").arg(getParamName(device, param)),
                                      source, sdkCause(result));
        return m_updatedValue;
    }
    // The value is stored before returning because the reference must outlive the local variable.
    setParamValueDirect(device, param, value);
    return RkPhotoDeviceDriver::getCameraParam(device, param);
}

// Posts EventExposureChanged once the new exposure time has passed. It may be called from any
// thread: the counter and the timer are handled in the thread of this object, directly if the
// caller is already there and queued otherwise.
void MvLumidorDevice::announceExposureLater(double ms)
{
    // The camera panel sets the exposure from the GUI thread: it is told by a timer, never by a wait.
    QMetaObject::invokeMethod(
        this,
        [this, ms] {
            // Each announcement takes a new number, which makes the timers still running outdated.
            // After 500 ms and then 20 ms in quick succession, only the 20 ms timer finds its own
            // number and posts.
            const quint64 ticket = ++m_exposureAnnouncement;
            // Rounding up keeps the event from coming early: 0.5 ms waits 1 ms, where plain
            // truncation would wait 0. Negative times count as 0.
            QTimer::singleShot(int(std::ceil(std::max(ms, 0.0))), this, [this, ms, ticket] {
                if (ticket == m_exposureAnnouncement)
                    QCoreApplication::postEvent(this, new LumidorValueEvent<double>(EventExposureChanged, ms));
            });
        },
        Qt::AutoConnection);
}

// Sets one parameter of the active camera. The returned status also decides the store: whatever a
// case below puts into it determines whether the value is kept and announced.
RkAppStatus MvLumidorDevice::setCameraParam(int device, int param, const QVariant& value)
{
    const QString source = QStringLiteral("MvLumidorDevice::setCameraParam");
    RkAppStatus status;
    if (device != m_activeDevice || m_activeDevice < 0) {
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Device inactive"), source);
        return status;
    }
    const RkAppStatus check = checkCameraParam(device, param, value);
    if (!check.isOk()) {
        status.setAndLogStatus(RkAppStatus::Warning, -1, QStringLiteral("Failed setting a parameter"), source, check);
        return status;
    }
    // AutoExp, Mode and CaptureMode are carried out even if the stored value is the same. For the
    // others an unchanged value returns success without an SDK call and without a signal.
    if (param != AutoExp && param != Mode && param != CaptureMode &&
        sameValue(RkPhotoDeviceDriver::getCameraParam(device, param), value))
        return m_okStatus;

    const uint32_t extra = uint32_t(getParamExtraId(device, param));
    switch (param) {
    // Nothing is sent for these; the untouched status lets them fall through to the store below.
    case CamState:
    case FastCapture:
    case BlackShadingOn:
    case BlackShadingTime:
    case WhiteShadingTime:
        break;
    case Exp: {
        const double ms = value.toDouble();
        // The conversion to uint cuts off fractions of a microsecond: 12.3456 ms is sent as 12345.
        // The store keeps the milliseconds as they were passed in.
        status = writeSdkParameter(m_cameraHandle, ParameterIdImageCaptureExposureTimeUsec, uint(ms * 1000.0), source,
                                   false);
        if (status.isOk())
            announceExposureLater(ms);
        break;
    }
    case AutoExp:
        status = setAutoExposure(device, value.toBool());
        break;
    case TargetBr:
        status = setAutoExpTarget(device, value.toDouble());
        break;
    case ColorMatrixMode:
    case Illumination:
    case ColorSpace:
    case Cooling:
    case Ventilation:
        status = writeSdkParameter(m_cameraHandle, extra, value.toInt(), source, false);
        break;
    case Rotation:
        // Rotation and mirroring are set together, so the half that is not changing is taken from
        // the store. The qualified call bypasses the override and with it any camera read.
        status = setOrientation(device, value.toInt(), RkPhotoDeviceDriver::getCameraParam(device, Mirror).toBool());
        break;
    case Mirror:
        status = setOrientation(device, RkPhotoDeviceDriver::getCameraParam(device, Rotation).toInt(), value.toBool());
        break;
    case Gamma:
    case Gain:
    case ColorSkew:
    case Sat:
    case Contrast:
    case BlackLevel:
    case Sharpen:
        status = writeSdkParameter(m_cameraHandle, extra, value.toDouble(), source, false);
        break;
    case Mode:
    case CaptureMode:
        status = setResolutionMode(device, value.toInt());
        break;
    case Grayscale:
        status = setGrayscaleMode(device, value.toBool());
        break;
    case RGBGain:
        status = setRGBGain(value.toList());
        break;
    case RGBCorr:
        status = setRGBCorrection(value.toList());
        break;
    case NoiseReduction:
        status = setNoiseReduction(value.toInt());
        break;
    case WBRoi:
        status = setWBRoi(value.toRect(), true);
        break;
    case WhitePtRoi:
        setWBRoi(value.toRect(), false);
        // The status of this second call alone decides whether the rectangle is stored.
        status = setWhitePointRoi(value.toRect());
        break;
    case BlackPtRoi:
        status = setBlackPointRoi(value.toRect());
        break;
    case HighDynamic:
        status = setHighDynamicRange(value.toInt());
        break;
    case WhiteShadingOn:
        status = activateShading(value.toBool());
        break;
    case CaptureROI: {
        // The elements are turned into plain ints so that the SDK writer gets a list of one type
        // whatever the caller put in it.
        QVariantList ints;
        for (const QVariant& v : value.toList())
            ints.append(v.toInt());
        status = writeSdkParameter(m_cameraHandle, extra, ints, source, false);
        break;
    }
    default:
        status.setAndLogStatus(RkAppStatus::Error, -1,
                               QStringLiteral("Parameter %1 not implemented").arg(getParamName(device, param)), source);
        break;
    }
    // Storing only after success keeps the store from showing a value that was refused. Listeners
    // are told after the store has changed, so they read the new value.
    if (status.isOk()) {
        setParamValueDirect(device, param, value);
        emit signalSettingsChanged();
    }
    return status;
}

// The common way for a single value or a list to reach the SDK. With lock set, theSdkLock is
// handed to the locker for the whole call; the callers here pass false. A null handle is refused
// before the SDK is touched.
RkAppStatus MvLumidorDevice::writeSdkParameter(Vexcam_Handle handle, uint32_t id, const QVariant& value,
                                               const QString& source, bool lock)
{
    RkExclusiveLocker locker(lock ? &theSdkLock : nullptr);
    RkAppStatus status;
    if (!handle) {
        status.setAndLogStatus(RkAppStatus::Error, -1,
                               QStringLiteral("NULL camera handler. Cannot set Vexcam parameter %1").arg(id), source);
        return status;
    }
    int result = 0;
    QString detail;
    // An empty list is reported separately because no SDK result exists that could explain it;
    // this status is returned without being logged here.
    if (writeSdkValue(handle, id, value, result, detail) == SdkValueWrite::EmptyList)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Parameter array empty"), source);
    if (result != 0) {
        status.setAndLogStatus(RkAppStatus::Error, 0, detail, source, sdkCause(result));
        return status;
    }
    return m_okStatus;
}

bool MvLumidorDevice::prepareSnapshot(int device)
{
    // The longest exposure comes from the camera in microseconds and is kept in milliseconds.
    paramMaxValue(device, Exp) = uint(readSdkInt(ParameterIdImageCaptureExposureTimeUsec, 2) / 1000);
    // Gives ExpLive back the limit that prepareVideo put aside.
    paramMaxValue(device, ExpLive) = m_liveExposureLimit;
    return setAutoExposureMaxExp(150000).isOk();
}

// Limits exposure to 33 ms for video. The result reflects only the write of the automatic exposure
// limit, 24750 microseconds or 24.75 ms.
bool MvLumidorDevice::prepareVideo(int device)
{
    paramMaxValue(device, Exp) = 33;
    // The old limit has to be saved before the next line overwrites it; prepareSnapshot restores
    // it.
    m_liveExposureLimit = paramMaxValue(device, ExpLive).toInt();
    paramMaxValue(device, ExpLive) = 33;
    // Manual exposure is shortened only if it is too long: 100 ms becomes 33, 20 ms stays. A
    // failed read yields an empty value, which converts to 0.0 and changes nothing.
    if (!RkPhotoDeviceDriver::getCameraParam(device, AutoExp).toBool() &&
        getUpdatedCameraParam(device, Exp).toDouble() > 33.0)
        setCameraParam(device, Exp, 33.0);
    emit signalSettingsChanged();
    return setAutoExposureMaxExp(24750).isOk();
}
