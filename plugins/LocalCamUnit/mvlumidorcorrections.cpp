/*
 * Turns the driver's image corrections (automatic exposure, orientation, white and black balance,
 * high dynamic range, noise filter, colour gains) into SDK parameter writes for one camera. Most
 * methods chain writes through the device and stop at the first status that is not ok, so a
 * failure can leave the earlier writes in force. Regions arrive in the coordinates of the shown
 * image and, for white balance and white point, are turned back to sensor orientation and written
 * as fractions. The balance runs need live view: they raise a shared handshake flag, keep events
 * flowing until the live-view thread clears it or time runs out, and then read the outcome from
 * shared atomics or from the camera.
 */
#include "mvlumidorcorrections.h"

#include "mvlumidordevice.h"

#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "rkappsettings.h"
#include "vexcamcalls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

// Left, top, width and height as fractions of the image, the same order regionFractions() returns.
const QVariantList theWholeImage{0.0, 0.0, 1.0, 1.0};

// The brightness aim of automatic exposure and its allowed over-exposure, in per cent.
int brightnessPercentage(double target)
{
    // A target of 0 gives 10, 0.5 gives 68 and 1 gives 90, because the power of 0.4 lifts the dark
    // end.
    return int(std::floor(100.0 * std::pow(0.003 * (1.0 - target) + 0.768 * target, 0.4) + 0.5));
}

// Grows with the same curve as the brightness aim, but more steeply: targets 0, 0.5 and 1 give 1,
// 10 and 25 per cent.
int overExposurePercentage(double target)
{
    // For targets from 0 to 1, p stays between about 0.10 and 0.90, so the divisor below stays
    // positive.
    const double p = std::pow(0.003 * (1.0 - target) + 0.768 * target, 0.4);
    return int(std::floor(100.0 * p / (18.0 - 16.0 * p) + 0.5));
}

// The SDK's orientation code of a rotation without mirror; -1 for a rotation it has none for.
int rotationCode(int rotation)
{
    // The codes are even so that a caller can add 1 for the mirror. A quarter turn to the other
    // side must come as -90; 270 falls to the default.
    switch (rotation) {
    case 0:
        return 0;
    case 90:
        return 2;
    case 180:
        return 4;
    case -90:
        return 6;
    default:
        return -1;
    }
}

// Keeps the GUI thread's events flowing (no user input) until the live-view thread cleared the
// handshake or the time is up.
void waitForFrameHandshake(int timeoutMs)
{
    // Nothing tells the caller whether the flag was cleared or the time ran out, and after a
    // timeout the flag stays set. Callers therefore judge a run by its own results.
    QElapsedTimer timer;
    timer.start();
    while (theFrameHandshake.load() && timer.elapsed() < timeoutMs) {
        // Queued slots and timers can run inside this wait, so device state read before it may
        // have changed afterwards.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
}

// Both raw sizes must be above zero, which writeRegion() checks first. The casts keep the
// divisions from being cut to whole numbers.
QVariantList regionFractions(const QRect& raw, int rawWidth, int rawHeight)
{
    return {double(raw.x()) / rawWidth, double(raw.y()) / rawHeight, double(raw.width()) / rawWidth,
            double(raw.height()) / rawHeight};
}

} // namespace

bool MvLumidorCorrections::isLiveViewActive() const
{
    // There may be no thread at all, which counts as inactive. The balance methods ask this first,
    // since without a running thread nobody would clear the handshake and they would sit out the
    // full timeout.
    LumidorLiveViewThread* thread = m_device.getLiveThread();
    return thread && thread->isLiveActive();
}

// The limit is in microseconds; the white-point run passes 150000, which is 150 ms.
RkAppStatus MvLumidorCorrections::setAutoExposureMaxExp(int maxExposureUs)
{
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlExposureLimits, maxExposureUs,
                                      QStringLiteral("MvLumidorDevice::setAutoExposureMaxExp"), false);
}

RkAppStatus MvLumidorCorrections::writeExposureTarget(double target, const QString& source)
{
    // Brightness aim and over-exposure allowance come from one target and belong together. The
    // second is written only if the first was accepted.
    RkAppStatus status =
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlBrightnessPercentage,
                                   brightnessPercentage(target), source, false);
    if (status.isOk())
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlMaxOePercentage,
                                            overExposurePercentage(target), source, false);
    return status;
}

RkAppStatus MvLumidorCorrections::writeGainLimit(const QString& source)
{
    // The upper end of the range; a failed read leaves 1.0.
    double limit = 1.0;
    // Reads from the very parameter that is written next, so automatic gain may use everything the
    // camera offers.
    vexcam().getDoubleParameter(m_device.m_cameraHandle, ParameterIdExposureControlGainLimits, &limit, 1, 2);
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlGainLimits, limit, source,
                                      false);
}

RkAppStatus MvLumidorCorrections::setAutoExposure(int index, bool on)
{
    const QString source = QStringLiteral("MvLumidorDevice::setAutoExposure");
    RkAppStatus status;
    // Target, gain limit and region are written before the mode, so that the controller starts
    // with all of them in place. Switching off writes the mode alone.
    if (on) {
        status =
            writeExposureTarget(m_device.getParamValueCopy(index, RkPhotoDeviceDriver::TargetBr).toDouble(), source);
        // The white-point run uses the same region parameter, so the whole image is set again here
        // rather than taken for granted.
        if (status.isOk())
            status = writeGainLimit(source);
        if (status.isOk())
            status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlRoi, theWholeImage,
                                                source, false);
    }
    if (status.isOk())
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlMode, on ? 1 : 0, source,
                                            false);
    return status;
}

RkAppStatus MvLumidorCorrections::setAutoExpTarget(int, double target)
{
    // The target is written whether or not automatic exposure is running; setAutoExposure() writes
    // it again from the stored parameter when switching on.
    return writeExposureTarget(target, QStringLiteral("MvLumidorDevice::setAutoExpTarget"));
}

RkAppStatus MvLumidorCorrections::setOrientation(int index, int rotation, bool mirror)
{
    const QString source = QStringLiteral("MvLumidorDevice::setOrientation");
    // The orientation must not change while a capture is running, so the request is turned down
    // with a warning and nothing is written.
    if (m_device.getParamValueCopy(index, RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateCapture)
        return RkAppStatus(RkAppStatus::Warning, -1, QStringLiteral("Rotation cannot be set during recording"),
                           source);
    // Any other rotation is written as none.
    const int code = std::max(rotationCode(rotation), 0) + (mirror ? 1 : 0);
    // For example, 90 degrees with mirror gives 2 + 1 = 3, and an unsupported 45 degrees with
    // mirror gives 0 + 1 = 1.
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingOrientation, code, source,
                                      false);
}

RkAppStatus MvLumidorCorrections::getImageOrientation(int& code)
{
    // Works from the device's stored parameters, not from the camera. Unlike setOrientation(), it
    // reports an unsupported rotation as an error, because a region converted with a wrong code
    // would land in the wrong place.
    const int rotation = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::Rotation).toInt();
    const bool mirror = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::Mirror).toBool();
    const int base = rotationCode(rotation);
    if (base < 0)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("invalid image rotation"),
                           QStringLiteral("MvLumidorDevice::getImageOrientation"));
    code = base + (mirror ? 1 : 0);
    return m_device.m_okStatus;
}

// Maps a region of the shown image to the unrotated sensor image. The size is that of the shown
// image, so width and height are already swapped for a quarter turn. A code outside 0 to 7 yields
// an empty region and an error.
RkAppStatus MvLumidorCorrections::convertRoiOrientationToRaw(QSize size, const QRect& rect, int code, QRect& raw)
{
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    // Distances of the region's right and bottom edges from the image's.
    const int r = size.width() - (x + w);
    // x + w is used instead of QRect::right(), which is one less than that sum.
    const int b = size.height() - (y + h);
    if (code < 0 || code > 7) {
        raw = QRect();
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("invalid image orientation"),
                           QStringLiteral("MvLumidorDevice::convertRoiOrientationToRaw"));
    }
    // Indexed by orientation code; odd entries are the mirrored ones, and entries 2, 3, 6 and 7
    // swap width and height. Example: a 1600 x 1200 sensor turned by 90 degrees is shown as 1200 x
    // 1600. For the region 100, 200, 300 x 400, r is 1200 - 400 = 800, so code 2 gives 200, 800,
    // 400 x 300.
    const QRect byCode[8] = {{x, y, w, h}, {r, y, w, h}, {y, r, h, w}, {b, r, h, w},
                             {r, b, w, h}, {x, b, w, h}, {b, x, h, w}, {y, x, h, w}};
    raw = byCode[code];
    return m_device.m_okStatus;
}

RkAppStatus MvLumidorCorrections::writeRegion(const QRect& rect, uint32_t id, const QString& source)
{
    int code = 0;
    const RkAppStatus orientation = getImageOrientation(code);
    if (!orientation.isOk())
        return orientation;
    // An invalid rectangle counts as success without a write, so the caller carries on with the
    // region the camera already has.
    if (!rect.isValid())
        return m_device.m_okStatus;
    // Without a mode entry there is no capture rectangle to convert with: no region is written.
    const QList<int> capture = m_device.getModeCaptureRoi(
        m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::Mode).toInt());
    if (capture.size() < 4 || capture[2] <= 0 || capture[3] <= 0)
        return m_device.m_okStatus;
    const int rawWidth = capture[2];
    const int rawHeight = capture[3];
    const int rotation = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::Rotation).toInt();
    // getImageOrientation() has already refused all but four rotations, so what remains here is 90
    // or -90, where the shown image has its sides swapped.
    const QSize shown = rotation == 0 || rotation == 180 ? QSize(rawWidth, rawHeight) : QSize(rawHeight, rawWidth);
    QRect raw;
    const RkAppStatus status = convertRoiOrientationToRaw(shown, rect, code, raw);
    if (!status.isOk() || !raw.isValid())
        return status;
    // The fractions refer to the unrotated capture size. The region 200, 800, 400 x 300 in 1600 x
    // 1200 becomes 0.125, 0.667, 0.25, 0.25.
    return m_device.writeSdkParameter(m_device.m_cameraHandle, id, regionFractions(raw, rawWidth, rawHeight), source,
                                      false);
}

// Starts one white balance run and waits up to half a second for it. If a write fails it returns
// without raising the handshake, and callers learn of it only through the result flags staying
// unset.
void MvLumidorCorrections::calculateNewWB()
{
    const QString source = QStringLiteral("MvLumidorDevice::calculateNewWB");
    if (!m_device
             .writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteBalanceMode, 3, source, false)
             .isOk())
        return;
    if (!m_device
             .writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteBalanceUpdateMode, 1, source,
                                false)
             .isOk())
        return;
    // Raised only after both modes were accepted, so the wait covers frames taken with the new
    // settings.
    theFrameHandshake.store(true);
    waitForFrameHandshake(500);
}

RkAppStatus MvLumidorCorrections::setWBRoi(const QRect& rect, bool restoreExposure)
{
    const QString source = QStringLiteral("MvLumidorDevice::setWBRoi");
    if (!isLiveViewActive())
        return m_device.m_okStatus;
    RkAppStatus status = writeRegion(rect, ParameterIdImageProcessingWhiteBalanceRoi, source);
    if (!status.isOk())
        return status;

    // Both flags are cleared before the run, so whatever is set afterwards belongs to this run and
    // not to an earlier one.
    m_wbTooBright.store(false);
    m_wbTooDark.store(false);
    calculateNewWB();

    const int device = m_device.m_activeDevice;
    // The direction is chosen once, with too bright taking precedence. Later runs watch only this
    // flag, so the exposure cannot swing back and forth between halving and doubling.
    std::atomic<bool>* latch = m_wbTooBright.load() ? &m_wbTooBright : m_wbTooDark.load() ? &m_wbTooDark : nullptr;
    if (latch) {
        const bool tooBright = latch == &m_wbTooBright;
        const double first = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble();
        double e = first;
        // Too bright from 40 tries 20, 10, 5, 2.5, 1.25 and 0.625, then stops below 1. Too dark
        // from 100 tries 200, 400 and 800, then stops at 500 or more.
        while (latch->load() && (tooBright ? e >= 1.0 : e < 500.0)) {
            // Cleared before each new run; if it stays clear, the balance succeeded or could not
            // be started, and the loop ends.
            latch->store(false);
            // An exposure the camera refuses would be retried for ever.
            if (!m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp, tooBright ? e * 0.5 : e * 2.0).isOk())
                break;
            // The next step and the range check go by the exposure the device reports, which may
            // differ from the one asked for.
            e = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble();
            calculateNewWB();
        }
        // The balance was found at a changed exposure; on request the one in force before the
        // first step comes back, and its status becomes the result.
        if (restoreExposure)
            status = m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp, first);
    }
    // The value is dropped; the call is made for its effect of bringing the stored gains up to
    // date after the run.
    m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::RGBGain);
    return status;
}

RkAppStatus MvLumidorCorrections::setWhitePointRoi(const QRect& rect)
{
    const QString source = QStringLiteral("MvLumidorDevice::setWhitePointRoi");
    if (!isLiveViewActive())
        return m_device.m_okStatus;
    RkAppStatus status = writeRegion(rect, ParameterIdExposureControlRoi, source);
    if (!status.isOk())
        return status;

    // One run of the white-point controller; its failures are logged by the writer only.
    status = setAutoExposureMaxExp(150000);
    if (status.isOk())
        status = writeGainLimit(source);
    if (status.isOk())
        status =
            m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlAlgorithm, 5, source, false);
    // The mode goes last, once limits, region and algorithm are set, because it starts the
    // controller.
    if (status.isOk())
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlMode, 1, source, false);
    if (status.isOk()) {
        theFrameHandshake.store(true);
        waitForFrameHandshake(5000);
    }
    // Runs even when a step above failed, so the controller is not left on with the white-point
    // algorithm. The values are fixed, not those found on entry: automatic exposure is off
    // afterwards. Only the status of the last write is returned.
    m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlMode, 0, source, false);
    m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlAlgorithm, 4, source, false);
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdExposureControlRoi, theWholeImage, source,
                                      false);
}

RkAppStatus MvLumidorCorrections::setBlackPointRoi(const QRect& rect)
{
    if (!isLiveViewActive() || !rect.isValid())
        return m_device.m_okStatus;
    // The region first; the negative level published with release order asks for it.
    theBlackBalanceRoi = rect;
    // The handshake goes up before the request is published, so a thread that answers at once
    // cannot have its clearing of the flag overwritten.
    theFrameHandshake.store(true);
    theBlackBalanceLevel.store(-1.0, std::memory_order_release);
    waitForFrameHandshake(5000);
    // A negative level is still the open request, while zero or more is the answer. This value
    // decides the outcome, not the handshake.
    const double level = theBlackBalanceLevel.load();
    if (level >= 0.0)
        return m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::BlackLevel, level);
    // Withdraws the unanswered request, so a later frame does not pick it up after the caller was
    // told of the failure.
    theBlackBalanceLevel.store(0.0);
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("black balance calculation failed"),
                           QStringLiteral("MvLumidorDevice::setBlackPointRoi"));
    return status;
}

RkAppStatus MvLumidorCorrections::setGrayscaleMode(int, bool on)
{
    int32_t format = 0;
    // Nothing to convert when the format cannot be read.
    if (vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdImageProcessingOutputFormat, &format, 1, 0) != 0)
        return m_device.m_okStatus;
    // Swaps between paired formats: 3 with 5 and 2 with 4. Any other format, or one already on the
    // wanted side, is written back unchanged, so repeated calls do no harm.
    if (on)
        format = format == 3 ? 5 : format == 2 ? 4 : format;
    else
        format = format == 5 ? 3 : format == 4 ? 2 : format;
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingOutputFormat, int(format),
                                      QStringLiteral("MvLumidorDevice::setGrayscaleMode"), true);
}

RkAppStatus MvLumidorCorrections::setHighDynamicRange(int mode)
{
    const QString source = QStringLiteral("MvLumidorDevice::setHighDynamicRange");
    RkAppStatus status;
    // The profile is required for every mode, including switching off, although only modes above 0
    // read values from it.
    if (!RkAppSettings::getProfile()) {
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("No settings profile"), source);
        return status;
    }
    const int device = m_device.m_activeDevice;
    // Bit 0x80 of the capabilities marks a camera without colour; the colour gamma, saturation and
    // colour correction steps are skipped for it.
    const bool colour = !(m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamCaps).toInt() & 0x80);
    if (mode > 0) {
        const QVariantList fallback{0.3, 0.5, 2.0};
        RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
        RkAppSettings::beginGroup(QStringLiteral("defaults"));
        RkAppSettings::beginGroup(m_device.getParamValueCopy(device, RkPhotoDeviceDriver::TypeName).toString());
        const QString key = mode == 2 ? QStringLiteral("HDR_middle")
                                      : mode == 3 ? QStringLiteral("HDR_strong") : QStringLiteral("HDR_soft");
        // The key is looked up under LumidorCamera/defaults/<type name>. Each group opened above
        // must be closed again, or later settings calls would work inside the wrong group.
        QVariantList values = RkAppSettings::value(key, fallback).toList();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        // A short list keeps its own entries and takes the rest from the fallback: {0.4} becomes
        // {0.4, 0.5, 2.0}.
        while (values.size() < 3)
            values.append(fallback.at(values.size()));
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingHdrWeight,
                                            values[0].toDouble(), source, false);
        if (status.isOk() && colour)
            status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingHdrColorGamma,
                                                values[1].toDouble(), source, false);
        if (status.isOk())
            status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingHdrSmoothFieldSize,
                                                int(values[2].toDouble()), source, false);
        // Only an error ends the call here; with any other status the switch itself is still
        // written.
        if (status.isError())
            return status;
    }
    status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingHighDynamicRange,
                                        mode > 0 ? 1 : 0, source, false);
    if (!status.isOk())
        return status;

    // While it is on, high dynamic range owns the tone parameters.
    QList<int> owned{RkPhotoDeviceDriver::AutoExp, RkPhotoDeviceDriver::Contrast, RkPhotoDeviceDriver::Gamma};
    if (colour)
        owned << RkPhotoDeviceDriver::Sat << RkPhotoDeviceDriver::RGBCorr;
    // The stored mode must still be the old one at this point, as it tells switching on from
    // merely changing the strength.
    const int previous = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::HighDynamic).toInt();
    // Going from mode 1 to 3 skips this branch. Storing again would replace the user's values with
    // the neutral ones set below, and switching off could no longer bring them back.
    if (mode >= 1 && previous == 0) {
        for (int param : owned)
            m_device.storeParamValue(device, param);
        // Keeps these internal changes from being signalled; the earlier blocking state is put
        // back afterwards, so a caller that had blocked signals keeps them blocked.
        const bool wasBlocked = m_device.blockSignals(true);
        m_device.setCameraParam(device, RkPhotoDeviceDriver::AutoExp, false);
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Contrast, 0.0);
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Gamma, 1.0);
        if (colour) {
            m_device.setCameraParam(device, RkPhotoDeviceDriver::Sat, 0.0);
            m_device.setCameraParam(device, RkPhotoDeviceDriver::RGBCorr,
                                    m_device.getParamDefault(device, RkPhotoDeviceDriver::RGBCorr));
        }
        m_device.blockSignals(wasBlocked);
    } else if (mode == 0 && previous >= 1) {
        const bool wasBlocked = m_device.blockSignals(true);
        for (int param : owned)
            m_device.restoreParamValue(device, param);
        m_device.blockSignals(wasBlocked);
    }
    return status;
}

RkAppStatus MvLumidorCorrections::setNoiseReduction(int level)
{
    const RkAppStatus status =
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingContNoiseFilterLevel, level,
                                   QStringLiteral("MvLumidorDevice::setNoiseReduction"), false);
    if (!status.isOk())
        return status;
    // The filter is reset only after the new level was accepted, and the result of that reset is
    // what the caller gets.
    return m_device.checkSdkResult(vexcam().ioctl(m_device.m_cameraHandle, 0x400, nullptr, 0, nullptr, nullptr),
                                   QStringLiteral("Vexcam_IoctlResetContNoiseFilter"));
}

RkAppStatus MvLumidorCorrections::setRGBGain(const QList<QVariant>& values)
{
    const QString source = QStringLiteral("MvLumidorDevice::setRGBGain");
    if (values.size() < 3)
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("Wrog data size"), source);
    // The modes are written before the gains, and the gains only if both were accepted. The list
    // is passed on whole, so entries beyond the third reach the writer too.
    RkAppStatus status = m_device.writeSdkParameter(m_device.m_cameraHandle,
                                                    ParameterIdImageProcessingWhiteBalanceUpdateMode, 1, source, false);
    if (status.isOk())
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteBalanceMode, 1,
                                            source, false);
    if (status.isOk())
        status = m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingWhiteBalance, values,
                                            source, false);
    return status;
}

RkAppStatus MvLumidorCorrections::setRGBCorrection(const QList<QVariant>& values)
{
    const QString source = QStringLiteral("MvLumidorDevice::setRGBCorrection");
    if (values.size() < 3)
        return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("Wrog data size"), source);
    // Scales the corrections to three tenths, so 1.0 is written as 0.3 and -0.5 as -0.15. Exactly
    // three values go out, whatever the list's length.
    const QVariantList scaled{0.3 * values[0].toDouble(), 0.3 * values[1].toDouble(), 0.3 * values[2].toDouble()};
    return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingColorBalance, scaled, source,
                                      false);
}
