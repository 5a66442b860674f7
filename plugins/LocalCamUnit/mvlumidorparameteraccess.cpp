/*
 * Handles camera parameters for the device by means of a table with one row per parameter. The row
 * says whether a read takes the store, the live size or the camera, and whether a write is
 * refused, only stored or passed to a setter. getUpdatedCameraParam and setCameraParam look up the
 * row, run its function and, on success, put the value into the device's store. getCameraParam is
 * the lighter read, which goes to the camera for a few parameters and otherwise answers from the
 * store. The device supplies the handle, the checks, the setters and the signals.
 */
#include "mvlumidorparameteraccess.h"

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

// Only for these does sameValue use an exact comparison; a floating value gets a tolerance.
bool isIntegral(int type)
{
    return type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::UInt;
}

// A panel re-sending the value it shows must cost nothing: compared without conversions.
bool sameValue(const QVariant& stored, const QVariant& value)
{
    // Without this check an invalid stored value would convert to 0.0 and a first write of 0 would
    // be taken for unchanged.
    if (!stored.isValid() || !value.isValid())
        return false;
    const int type = value.userType();
    if (isIntegral(type))
        return stored.toDouble() == value.toDouble();
    // The tolerance is absolute: for an exposure in milliseconds it is one microsecond, which is
    // also the step the camera is written in.
    if (type == QMetaType::Double)
        return std::fabs(stored.toDouble() - value.toDouble()) < 0.001;
    // A type that is not compared counts as different, which costs one extra write but never loses
    // one.
    return false;
}

} // namespace

// What the camera driver does with each parameter DevHub names. Reading: the stored value, an
// empty value, the live image size, a read from the camera, or nothing implemented. Writing:
// storing only, a setter, or nothing implemented.
struct MvLumidorParameterAccess::ParamRow
{
    // NotRead is refused with a logged error, while Empty quietly gives an invalid value.
    // FromCamera is the one kind that calls the row's reader.
    enum Read { NotRead, Stored, Empty, LiveSize, FromCamera };
    // StoredOnly succeeds without calling anything, so the value goes straight to the store.
    enum Write { NotWritten, StoredOnly, Written };
    using Reader = int (*)(MvLumidorDevice& d, int device, int param, uint32_t extra, QVariant& value);
    using Writer = RkAppStatus (*)(MvLumidorDevice& d, int device, const QVariant& value, uint32_t extra,
                                   const QString& source);

    int param;
    Read read;
    // Must be set when read is FromCamera, because it is called without a check; null in the other
    // rows. It returns the SDK result, where 0 is success.
    Reader fromCamera;
    Write write;
    // Must be set when write is Written, for the same reason. Its status decides whether the value
    // is stored.
    Writer setter;
};

// Returns the row of a parameter, or null for a number the table lacks. The table is static, so
// the pointer stays valid and may be kept.
const MvLumidorParameterAccess::ParamRow* MvLumidorParameterAccess::paramRow(int param)
{
    using R = ParamRow;
    // Serves the parameters that are one int behind the extra id. These shared functions capture
    // nothing, so they fit the plain function pointers of the row, and they stand before the table
    // because it copies them.
    static const R::Reader readInt = [](MvLumidorDevice& d, int device, int param, uint32_t extra, QVariant& value) {
        int32_t i = d.getParamDefault(device, param).toInt();
        const int result = vexcam().getIntParameter(d.m_cameraHandle, extra, &i, 1, 0);
        value = int(i);
        return result;
    };
    static const R::Reader readDouble = [](MvLumidorDevice& d, int device, int param, uint32_t extra,
                                           QVariant& value) {
        // The extra id must name a floating parameter of the SDK, so a row must pair this reader
        // with a parameter of that kind.
        double v = d.getParamDefault(device, param).toDouble();
        const int result = vexcam().getDoubleParameter(d.m_cameraHandle, extra, &v, 1, 0);
        value = v;
        return result;
    };
    static const R::Reader readGains = [](MvLumidorDevice& d, int, int param, uint32_t, QVariant& value) {
        double gains[3] = {0.0, 0.0, 0.0};
        // Only RGBCorr is scaled, by 1 / 0.3: camera gains of 0.3, 0.15 and 0.6 are returned as
        // 1.0, 0.5 and 2.0.
        const double scale = param == RkPhotoDeviceDriver::RGBCorr ? 1.0 / 0.3 : 1.0;
        const int result =
            vexcam().getDoubleParameter(d.m_cameraHandle,
                                        param == RkPhotoDeviceDriver::RGBGain ? ParameterIdImageProcessingWhiteBalance
                                                                              : ParameterIdImageProcessingColorBalance,
                                        gains, 3, 0);
        value = QVariantList{gains[0] * scale, gains[1] * scale, gains[2] * scale};
        return result;
    };
    // One reader for both switches: anything but BlackShadingOn asks for white shading, so it must
    // not be used in other rows.
    static const R::Reader readShading = [](MvLumidorDevice& d, int, int param, uint32_t, QVariant& value) {
        int32_t on = 0;
        const int result = vexcam().getIntParameter(d.m_cameraHandle,
                                                    param == RkPhotoDeviceDriver::BlackShadingOn
                                                        ? ParameterIdImageProcessingBlackShadingEnable
                                                        : ParameterIdImageProcessingWhiteShadingEnable,
                                                    &on, 1, 0);
        // Negative values count as off here, unlike the exposure mode, where any nonzero value is
        // on.
        value = on > 0;
        return result;
    };
    // Needs a row whose extra id is an SDK int parameter; toInt gives the SDK writer the matching
    // type even if the panel sent a double or a bool.
    static const R::Writer writeInt = [](MvLumidorDevice& d, int, const QVariant& value, uint32_t extra,
                                         const QString& source) {
        return d.writeSdkParameter(d.m_cameraHandle, extra, value.toInt(), source, false);
    };
    static const R::Writer writeDouble = [](MvLumidorDevice& d, int, const QVariant& value, uint32_t extra,
                                            const QString& source) {
        return d.writeSdkParameter(d.m_cameraHandle, extra, value.toDouble(), source, false);
    };
    // A mode is read as a plain int but written through the device, since setting it takes more
    // than the extra id.
    static const R::Writer writeMode = [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t,
                                          const QString&) { return d.setResolutionMode(device, value.toInt()); };

    // The order of the rows does not matter, as they are found by their parameter. Each parameter
    // should have one row, since the search stops at the first match.
    static const R rows[] = {
        {RkPhotoDeviceDriver::TypeName, R::NotRead, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::SerialNum, R::NotRead, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::FriendlyName, R::NotRead, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::CamCaps, R::Stored, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::CamState, R::Stored, nullptr, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::Exp, R::FromCamera,
         [](MvLumidorDevice& d, int, int, uint32_t, QVariant& value) {
             int32_t us = 0;
             const int result =
                 vexcam().getIntParameter(d.m_cameraHandle, ParameterIdImageCaptureExposureTimeUsec, &us, 1, 0);
             // Microseconds to milliseconds, with the fraction kept: 33333 becomes 33.333.
             value = us / 1000.0;
             return result;
         },
         R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString& source) {
             const double ms = value.toDouble();
             // A value of 0.0125 ms is sent as 12 microseconds, since the conversion drops the
             // rest.
             RkAppStatus status = d.writeSdkParameter(d.m_cameraHandle, ParameterIdImageCaptureExposureTimeUsec,
                                                      uint(ms * 1000.0), source, false);
             // A refused exposure is not announced, so listeners never hear of a time the camera
             // did not take.
             if (status.isOk())
                 d.m_parameterAccess.announceExposureLater(ms);
             return status;
         }},
        {RkPhotoDeviceDriver::ExpLive, R::NotRead, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::AutoExp, R::FromCamera,
         [](MvLumidorDevice& d, int, int, uint32_t, QVariant& value) {
             // With 0 as the starting value, a call that leaves the variable alone reads as manual
             // exposure.
             int32_t mode = 0;
             const int result =
                 vexcam().getIntParameter(d.m_cameraHandle, ParameterIdExposureControlMode, &mode, 1, 0);
             value = mode != 0;
             return result;
         },
         R::Written,
         [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t, const QString&) {
             return d.setAutoExposure(device, value.toBool());
         }},
        {RkPhotoDeviceDriver::TargetBr, R::Stored, nullptr, R::Written,
         [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t, const QString&) {
             return d.setAutoExpTarget(device, value.toDouble());
         }},
        {RkPhotoDeviceDriver::ColorMatrixMode, R::FromCamera, readInt, R::Written, writeInt},
        {RkPhotoDeviceDriver::Illumination, R::FromCamera, readInt, R::Written, writeInt},
        {RkPhotoDeviceDriver::ColorSpace, R::FromCamera, readInt, R::Written, writeInt},
        {RkPhotoDeviceDriver::Rotation, R::Stored, nullptr, R::Written,
         [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t, const QString&) {
             // The device sets both parts of the orientation in one call. Mirror is added from the
             // store, so a new rotation does not undo the mirroring.
             return d.setOrientation(
                 device, value.toInt(),
                 d.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::Mirror).toBool());
         }},
        {RkPhotoDeviceDriver::Mirror, R::Stored, nullptr, R::Written,
         [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t, const QString&) {
             // The counterpart of the row above: the rotation comes from the store and only the
             // mirroring is new.
             return d.setOrientation(
                 device, d.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::Rotation).toInt(),
                 value.toBool());
         }},
        {RkPhotoDeviceDriver::Gamma, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::Mode, R::FromCamera, readInt, R::Written, writeMode},
        // The camera has one image mode, the live one; the snapshot switches to this one for its
        // picture only.
        {RkPhotoDeviceDriver::CaptureMode, R::Stored, nullptr, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::Grayscale, R::FromCamera,
         [](MvLumidorDevice& d, int, int, uint32_t, QVariant& value) {
             // Grayscale has no switch of its own in the camera; it is derived from the output
             // format, where 4 and 5 mean gray.
             int32_t format = 0;
             const int result = vexcam().getIntParameter(d.m_cameraHandle, ParameterIdImageProcessingOutputFormat,
                                                         &format, 1, 0);
             value = format == 4 || format == 5;
             return result;
         },
         R::Written,
         [](MvLumidorDevice& d, int device, const QVariant& value, uint32_t, const QString&) {
             return d.setGrayscaleMode(device, value.toBool());
         }},
        {RkPhotoDeviceDriver::FastCapture, R::Stored, nullptr, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::Size, R::LiveSize, nullptr, R::NotWritten, nullptr},
        {RkPhotoDeviceDriver::Gain, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::RGBGain, R::FromCamera, readGains, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.setRGBGain(value.toList());
         }},
        {RkPhotoDeviceDriver::RGBCorr, R::FromCamera, readGains, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.setRGBCorrection(value.toList());
         }},
        {RkPhotoDeviceDriver::NoiseReduction, R::FromCamera, readInt, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.setNoiseReduction(value.toInt());
         }},
        {RkPhotoDeviceDriver::WBRoi, R::Empty, nullptr, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             // The flag is true here and false in the white point row, the one difference between
             // the two calls of setWBRoi.
             return d.setWBRoi(value.toRect(), true);
         }},
        {RkPhotoDeviceDriver::WhitePtRoi, R::Empty, nullptr, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             // The white balance region is set first; the status of the white point call after it
             // is the one returned.
             d.setWBRoi(value.toRect(), false);
             return d.setWhitePointRoi(value.toRect());
         }},
        {RkPhotoDeviceDriver::BlackPtRoi, R::Empty, nullptr, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.setBlackPointRoi(value.toRect());
         }},
        {RkPhotoDeviceDriver::ColorSkew, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::Sat, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::Contrast, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::BlackLevel, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::Sharpen, R::FromCamera, readDouble, R::Written, writeDouble},
        {RkPhotoDeviceDriver::HighDynamic, R::FromCamera, readInt, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.setHighDynamicRange(value.toInt());
         }},
        {RkPhotoDeviceDriver::BlackShadingOn, R::FromCamera, readShading, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::WhiteShadingOn, R::FromCamera, readShading, R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t, const QString&) {
             return d.activateShading(value.toBool());
         }},
        {RkPhotoDeviceDriver::BlackShadingTime, R::Stored, nullptr, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::WhiteShadingTime, R::Stored, nullptr, R::StoredOnly, nullptr},
        {RkPhotoDeviceDriver::Cooling, R::FromCamera, readInt, R::Written, writeInt},
        {RkPhotoDeviceDriver::Ventilation, R::FromCamera, readInt, R::Written, writeInt},
        {RkPhotoDeviceDriver::CaptureROI, R::FromCamera,
         [](MvLumidorDevice& d, int, int, uint32_t, QVariant& value) {
             int32_t roi[4] = {0, 0, 0, 0};
             const int result = vexcam().getIntParameter(d.m_cameraHandle, ParameterIdImageCaptureRoi, roi, 4, 0);
             // The four numbers are passed on in the order the SDK gives them, which is also the
             // order the setter below expects.
             value = QVariantList{roi[0], roi[1], roi[2], roi[3]};
             return result;
         },
         R::Written,
         [](MvLumidorDevice& d, int, const QVariant& value, uint32_t extra, const QString& source) {
             // A list from a panel may hold doubles or strings; each element is converted so that
             // the SDK writer gets ints throughout.
             QVariantList ints;
             for (const QVariant& v : value.toList())
                 ints.append(v.toInt());
             return d.writeSdkParameter(d.m_cameraHandle, extra, ints, source, false);
         }},
    };
    // A linear search is enough for a table this small, and numbers without a row need no bounds
    // of their own.
    const auto row = std::find_if(std::begin(rows), std::end(rows), [param](const R& r) { return r.param == param; });
    return row == std::end(rows) ? nullptr : row;
}

// Returns a reference into the store or to m_updatedValue, so it is valid only until that place
// changes. Even after a warning the stored value is returned, never an error.
const QVariant& MvLumidorParameterAccess::getCameraParam(int device, int param)
{
    const QString source = QStringLiteral("MvLumidorDevice::getCameraParam");
    // Logged under the name of the device's method, since that is the call the reader of the log
    // knows.
    if (!m_device.hasParam(device, param)) {
        RkAppStatus(RkAppStatus::Warning, -1,
                    QStringLiteral("Unsupported parameter type: %1 for device id: %2").arg(param).arg(device), source)
            .logStatus();
        return m_device.RkPhotoDeviceDriver::getCameraParam(device, param);
    }
    switch (param) {
    // Exposure, gain and capture region are read from the camera each time, so a change made by
    // the camera itself is seen.
    case RkPhotoDeviceDriver::Exp:
    case RkPhotoDeviceDriver::Gain:
    case RkPhotoDeviceDriver::CaptureROI:
        return getUpdatedCameraParam(device, param);
    case RkPhotoDeviceDriver::Size:
        m_updatedValue = m_device.getLiveImageSize(device);
        return m_updatedValue;
    // These rows exist in the table, so the test in the default branch would not catch them; they
    // are listed here to get the warning.
    case RkPhotoDeviceDriver::ExpLive:
    case RkPhotoDeviceDriver::WBRoi:
    case RkPhotoDeviceDriver::WhitePtRoi:
    case RkPhotoDeviceDriver::BlackPtRoi:
        RkAppStatus(RkAppStatus::Warning, -1,
                    QStringLiteral("Parameter %1 not intended for reading").arg(m_device.getParamName(device, param)),
                    source)
            .logStatus();
        break;
    default:
        // Only a number without a row is warned about. TypeName has a row marked NotRead and is
        // therefore read from the store without a warning.
        if (!paramRow(param)) {
            RkAppStatus(
                RkAppStatus::Warning, -1,
                QStringLiteral("Parameter %1 not intended for reading").arg(m_device.getParamName(device, param)),
                source)
                .logStatus();
        }
        break;
    }
    return m_device.RkPhotoDeviceDriver::getCameraParam(device, param);
}

// Asks the camera where the row says so and updates the store on the way. An invalid QVariant
// stands for a refusal, a failure or an Empty row; the first two are also logged.
const QVariant& MvLumidorParameterAccess::getUpdatedCameraParam(int device, int param)
{
    const QString source = QStringLiteral("MvLumidorDevice::getUpdatedCameraParam");
    // Resets the shared result before any check, so no path can return what an earlier call left
    // there.
    m_updatedValue = QVariant();
    // Both tests are needed: a device of -1 would equal an m_activeDevice of -1 while no camera is
    // open.
    if (device != m_device.m_activeDevice || m_device.m_activeDevice < 0) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Device inactive"), source);
        return m_updatedValue;
    }
    if (!m_device.hasParam(device, param)) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Unsupported parameter type:%1").arg(param),
                                      source);
        return m_updatedValue;
    }
    const ParamRow* row = paramRow(param);
    // Stops unknown numbers before the row is used; the switch below relies on row not being null.
    if (!row || row->read == ParamRow::NotRead) {
        RkAppStatus().setAndLogStatus(
            RkAppStatus::Error, -1,
            QStringLiteral("Parameter %1 not implemented").arg(m_device.getParamName(device, param)), source);
        return m_updatedValue;
    }

    switch (row->read) {
    // The base class is named explicitly so that the call reads the store and does not come back
    // here through the override.
    case ParamRow::Stored:
        return m_device.RkPhotoDeviceDriver::getCameraParam(device, param);
    case ParamRow::LiveSize:
        m_updatedValue = m_device.getLiveImageSize(device);
        return m_updatedValue;
    case ParamRow::FromCamera:
        break;
    // NotRead has been refused above and is listed only to cover the whole enum; Empty is the case
    // that arrives here.
    case ParamRow::NotRead:
    case ParamRow::Empty:
        return m_updatedValue;
    }
    QVariant value;
    // The extra id is passed to every reader, although those with a fixed SDK id ignore it.
    const int result =
        row->fromCamera(m_device, device, param, uint32_t(m_device.getParamExtraId(device, param)), value);
    // Here the store is left as it was, so getCameraParam may still return the last good value for
    // parameters it takes from there.
    if (result != 0) {
        RkAppStatus().setAndLogStatus(
            RkAppStatus::Error, -1,
            QStringLiteral("Parameter %1 not implemented").arg(m_device.getParamName(device, param)), source,
            m_device.sdkCause(result));
        return m_updatedValue;
    }
    // The local value ends with this method, so it is stored and the reference is taken from the
    // store.
    m_device.setParamValueDirect(device, param, value);
    return m_device.RkPhotoDeviceDriver::getCameraParam(device, param);
}

// Schedules the event that reports a new exposure for the time when it should have taken effect.
// Timer and event belong to the device, so neither fires once the device is gone.
void MvLumidorParameterAccess::announceExposureLater(double ms)
{
    // The camera panel sets the exposure from the GUI thread: it is told by a timer, never by a wait.
    QMetaObject::invokeMethod(
        &m_device,
        [this, ms] {
            // Runs in the device's thread whichever thread asked, so the counter needs no lock.
            // The number taken here identifies the latest request.
            const quint64 ticket = ++m_exposureAnnouncement;
            QTimer::singleShot(int(std::ceil(std::max(ms, 0.0))), &m_device, [this, ms, ticket] {
                // An older timer no longer matches and stays silent: set 200 ms and then 10 ms,
                // and one event with 10 follows. The posted event belongs to the Qt event queue,
                // which deletes it.
                if (ticket == m_exposureAnnouncement)
                    QCoreApplication::postEvent(&m_device, new LumidorValueEvent<double>(EventExposureChanged, ms));
            });
        },
        Qt::AutoConnection);
}

// Checks, compares, writes and stores, in this order. A status that is not ok means that the store
// is unchanged and no signal was sent.
RkAppStatus MvLumidorParameterAccess::setCameraParam(int device, int param, const QVariant& value)
{
    const QString source = QStringLiteral("MvLumidorDevice::setCameraParam");
    RkAppStatus status;
    if (device != m_device.m_activeDevice || m_device.m_activeDevice < 0) {
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Device inactive"), source);
        return status;
    }
    // Runs before the comparison, so an invalid value is reported even if it matches the stored
    // one. The reason for the refusal is attached as the cause.
    const RkAppStatus check = m_device.checkCameraParam(device, param, value);
    if (!check.isOk()) {
        status.setAndLogStatus(RkAppStatus::Warning, -1, QStringLiteral("Failed setting a parameter"), source, check);
        return status;
    }
    // Stops a panel that repeats its value from causing SDK traffic and another round of signals.
    // The three parameters named here are exempt: sending the current Mode again still runs
    // setResolutionMode.
    if (param != RkPhotoDeviceDriver::AutoExp && param != RkPhotoDeviceDriver::Mode &&
        param != RkPhotoDeviceDriver::CaptureMode &&
        sameValue(m_device.RkPhotoDeviceDriver::getCameraParam(device, param), value))
        return m_device.m_okStatus;

    const ParamRow* row = paramRow(param);
    // A StoredOnly row matches neither branch, so status stays as constructed and counts as
    // success below.
    if (!row || row->write == ParamRow::NotWritten)
        status.setAndLogStatus(RkAppStatus::Error, -1,
                               QStringLiteral("Parameter %1 not implemented").arg(m_device.getParamName(device, param)),
                               source);
    else if (row->write == ParamRow::Written)
        status = row->setter(m_device, device, value, uint32_t(m_device.getParamExtraId(device, param)), source);
    // The store comes before the signal because a slot connected directly reads the parameters at
    // once and must find the new value.
    if (status.isOk()) {
        m_device.setParamValueDirect(device, param, value);
        emit m_device.signalSettingsChanged();
    }
    return status;
}
