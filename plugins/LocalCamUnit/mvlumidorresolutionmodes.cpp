/*
 * Reads the camera's image modes into a list, answers questions about them and switches the camera
 * between them. createModeProperties() builds the list; the two getters of offered modes and
 * getModeSummingFactor() build it on demand, while the other lookups take a missing mode as
 * unknown. Modes are known by the camera's index, not by their place in the list, because
 * unreadable or unlisted modes are skipped. setResolutionMode() first adapts exposure and gain to
 * the new pixel summing, then has writeCameraMode() write the mode and its region.
 */
#include "mvlumidorresolutionmodes.h"

#include "lumidorliveviewthread.h"
#include "mvlumidordevice.h"
#include "rkappsettings.h"
#include "vexcamcalls.h"

#include <cmath>
#include <memory>

// Crops to a common aspect ratio, with sides cut down to suit the step a. For 1388 x 1040 and a
// step of 4 the ratio is about 1.33, so 4:3 applies: the width drops to 1376, the next multiple of
// 16, the height becomes 1032, and the rectangle starts at (4, 4).
QRect MvLumidorResolutionModes::aspectCropRect(QSize size, int a)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0 || a <= 0)
        return QRect(0, 0, w, h);
    const float r = float(w) / float(h);
    int width = 0;
    int height = 0;
    // The branches run from wide to narrow and each relies on the ones before it. The 3:2 case is
    // a narrow band around 1.5, so a ratio of 1.53 falls through to 4:3.
    if (r > 1.7f) {
        width = w / (16 * a) * 16 * a;
        height = width * 9 / 16;
    } else if (r > 1.55f) {
        width = w / 16 * 16;
        height = width * 10 / 16;
    } else if (std::fabs(r - 1.5f) < 0.01f) {
        width = w / (3 * a) * 3 * a;
        height = 2 * width / 3;
    } else if (r > 1.2f) {
        width = w / (4 * a) * 4 * a;
        height = width * 3 / 4;
    } else {
        width = w / a * a;
        height = width;
    }
    // A rectangle that covers the image is no crop: 1920 x 800 would call for 1920 x 1080 and so
    // stays whole.
    if (width >= w && height >= h)
        return QRect(0, 0, w, h);
    int x = (w - width) / 2;
    int y = (h - height) / 2;
    // Rounding the offset down to the step may leave the crop slightly off centre: 6 becomes 4.
    if (x > 0)
        x = x / a * a;
    if (y > 0)
        y = y / a * a;
    return QRect(x, y, width, height);
}

bool MvLumidorResolutionModes::createModeProperties()
{
    const QString source = QStringLiteral("MvLumidorDevice::createModeProperties");
    // The list owns its records through raw pointers, so a pointer got from findMode() must not be
    // kept across a rebuild.
    qDeleteAll(m_modeList);
    m_modeList.clear();
    int32_t maximum = 0;
    const int result = vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdImageModeIndex, &maximum, 1, 2);
    if (result != 0) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, result, QStringLiteral("Vexcam_GetIntParameter() failed."),
                                      source);
        return false;
    }
    const bool withProfile = RkAppSettings::getProfile() != nullptr;
    bool typeGroup = false;
    if (withProfile) {
        RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
        RkAppSettings::beginGroup(QStringLiteral("defaults"));
        const QString typeName =
            m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::TypeName).toString();
        // Child groups are compared with the raw name, so only an existing group is ever entered.
        typeGroup = !typeName.isEmpty() && RkAppSettings::childGroups().contains(typeName);
        if (typeGroup)
            RkAppSettings::beginGroup(typeName);
    }
    const bool hasRoi = m_device.cameraHas(ParameterIdImageCaptureRoi);
    // The value read is the highest index, not a count, hence the inclusive end; a maximum of 0
    // still yields one mode.
    for (int32_t index = 0; index <= maximum; ++index) {
        // The reads below take no mode argument; they answer for the mode selected by this write,
        // so it has to come first in each round. A mode that cannot be selected is left out.
        if (!m_device
                 .writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageModeVirtualIndex, int(index), source,
                                    false)
                 .isOk())
            continue;
        // Until it is released into the list the record belongs to this pointer, so each
        // "continue" below frees it.
        auto record = std::make_unique<ModeRecord>();
        int32_t size[2] = {0, 0};
        int32_t scan = 0;
        int32_t preferred = 0;
        const auto readInts = [&](uint32_t id, int32_t* values, int32_t count) {
            return vexcam().getIntParameter(m_device.m_cameraHandle, id, values, count, 0) == 0;
        };
        if (!readInts(ParameterIdImageModeSize, size, 2) ||
            !readInts(ParameterIdImageModeSubsampling, record->subsampling, 2) ||
            !readInts(ParameterIdImageModeAveraging, record->averaging, 2) ||
            !readInts(ParameterIdImageModeSumming, record->summing, 2) ||
            !readInts(ParameterIdImageModeBits, record->bits, 2) || !readInts(ParameterIdImageModeScan, &scan, 1) ||
            !readInts(ParameterIdImageModePreferredAcqMode, &preferred, 1))
            continue;
        record->width = size[0];
        record->height = size[1];
        record->scan = scan;
        // Turns the camera's preferred acquisition value into the bit mask that offeredFor()
        // tests. A value of 1 becomes 6, so a request with mask 1 does not find that mode, while 3
        // becomes 15 and matches any of the four lowest bits.
        record->purposes = preferred == 1 ? 6 : preferred == 2 ? 1 : preferred == 3 ? 15 : preferred;
        // The buffer has one byte more than the call is told, so the text stays terminated. If the
        // read fails the name stays empty and getResolutionTypes() shows a substitute such as "3:
        // unknown".
        char name[129] = {};
        vexcam().getStringParameter(m_device.m_cameraHandle, ParameterIdImageModeName, name, 128);
        record->name = QString::fromLatin1(name, int(qstrnlen(name, 128)));
        const QRect crop = aspectCropRect(QSize(record->width, record->height), 4);
        // A null region stands for the whole image. It is also left null when the camera has no
        // region parameter, since a crop could not be set there.
        if (crop != QRect(0, 0, record->width, record->height) && hasRoi)
            record->captureRegion = crop;
        record->index = index;
        if (vexcam().getDoubleParameter(m_device.m_cameraHandle, ParameterIdImageModePixelSizeMicroMeter,
                                        record->pixelSize, 2, 0) != 0)
            continue;
        if (typeGroup && !applyModeSettings(*record))
            continue;
        m_modeList.append(record.release());
    }
    // Groups are closed exactly as often as they were opened. The settings are shared through
    // static calls, so a group left open would shift the keys of later readers.
    if (withProfile) {
        if (typeGroup)
            RkAppSettings::endGroup();
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
    }
    // True even if all modes were skipped. The list is then empty, and the next getter that fills
    // it on demand reads the camera again.
    return true;
}

// Applies the profile's entry for one mode and tells whether the mode is kept. Without a
// "ResolutionModes" group all are kept; with one, only the modes listed in it: groups "0" and "3"
// remove modes 1 and 2. The camera type's group must be open on entry and is the open one again on
// each return.
bool MvLumidorResolutionModes::applyModeSettings(ModeRecord& record)
{
    if (!RkAppSettings::childGroups().contains(QStringLiteral("ResolutionModes")))
        return true;
    RkAppSettings::beginGroup(QStringLiteral("ResolutionModes"));
    const QString group = QString::number(record.index);
    if (!RkAppSettings::childGroups().contains(group)) {
        RkAppSettings::endGroup();
        return false;
    }
    RkAppSettings::beginGroup(group);
    // The camera's own values serve as defaults, so an entry may override just one of the two.
    record.name = RkAppSettings::value(QStringLiteral("CustomModeName"), record.name).toString();
    record.purposes = RkAppSettings::value(QStringLiteral("CustomPreferredPurpose"), record.purposes).toInt();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    return true;
}

namespace {

bool offeredFor(const ModeRecord& record, int mask)
{
    // A mode with a scan value above 1 is offered for bit 1 alone, whatever its purposes: with
    // mask 6 it is left out even if its purposes are 15.
    return record.scan > 1 ? (mask & 1) != 0 : (mask & record.purposes) != 0;
}

QSize offeredSize(const ModeRecord& record)
{
    return record.captureRegion.isNull() ? QSize(record.width, record.height) : record.captureRegion.size();
}

const ModeRecord* findMode(const QList<ModeRecord*>& modes, int index)
{
    for (const ModeRecord* mode : modes) {
        if (mode->index == index)
            return mode;
    }
    return nullptr;
}

// Marks the driver's writes after which the camera restarts a running acquisition.
class OwnRestart
{
public:
    // A null thread is allowed and makes the object do nothing, so callers need not check whether
    // live view runs.
    explicit OwnRestart(LumidorLiveViewThread* thread) : m_thread(thread)
    {
        if (m_thread)
            m_thread->beginOwnRestart();
    }
    ~OwnRestart()
    {
        if (m_thread)
            m_thread->endOwnRestart();
    }
    // A copy would call endOwnRestart() a second time for a single begin.
    OwnRestart(const OwnRestart&) = delete;
    OwnRestart& operator=(const OwnRestart&) = delete;

private:
    LumidorLiveViewThread* m_thread;
};

} // namespace

QList<QPair<QString, int>> MvLumidorResolutionModes::getResolutionTypes(int modeMask)
{
    if (m_modeList.isEmpty())
        createModeProperties();
    QList<QPair<QString, int>> types;
    for (const ModeRecord* mode : m_modeList) {
        if (offeredFor(*mode, modeMask))
            types.append({mode->name.isEmpty() ? QStringLiteral("%1: unknown").arg(mode->index) : mode->name,
                          mode->index});
    }
    return types;
}

QList<QPair<QSize, int>> MvLumidorResolutionModes::getResolutionSizes(int modeMask)
{
    if (m_modeList.isEmpty())
        createModeProperties();
    QList<QPair<QSize, int>> sizes;
    for (const ModeRecord* mode : m_modeList) {
        if (offeredFor(*mode, modeMask))
            sizes.append({offeredSize(*mode), mode->index});
    }
    return sizes;
}

// Gives x, y, width and height in the mode's own pixels. An uncropped mode returns its full area
// rather than nothing, so that writing it replaces the region of the mode before. An empty list
// means an unknown mode.
QList<int> MvLumidorResolutionModes::getModeCaptureRoi(int modeIndex)
{
    const ModeRecord* mode = findMode(m_modeList, modeIndex);
    if (!mode)
        return {};
    if (mode->captureRegion.isNull())
        return {0, 0, mode->width, mode->height};
    const QRect& r = mode->captureRegion;
    return {r.x(), r.y(), r.width(), r.height()};
}

// The number of sensor pixels added into one image pixel: 2 x 2 summing gives 4. An unknown mode
// counts as 1.
double MvLumidorResolutionModes::getModeSummingFactor(int modeIndex)
{
    if (m_modeList.isEmpty())
        createModeProperties();
    const ModeRecord* mode = findMode(m_modeList, modeIndex);
    return mode ? double(mode->summing[0] * mode->summing[1]) : 1.0;
}

QSizeF MvLumidorResolutionModes::getPixelSize(int modeIndex)
{
    const ModeRecord* mode = findMode(m_modeList, modeIndex);
    return mode && mode->pixelSize[0] > 0.0 && mode->pixelSize[1] > 0.0 ? QSizeF(mode->pixelSize[0], mode->pixelSize[1])
                                                                        : QSizeF();
}

// Maps image pixels to sensor pixels. With mode pixels twice the sensor's, the scale is 2 and a
// region starting at x = 4 is shifted by 8. A mode 1000 pixels wide then covers 2000 of a sensor's
// 2560, and centring adds another 280.
QTransform MvLumidorResolutionModes::getPixelTransform(int modeIndex)
{
    const ModeRecord* mode = findMode(m_modeList, modeIndex);
    if (!mode)
        return QTransform();
    double pixel[2] = {0.0, 0.0};
    int32_t sensor[2] = {0, 0};
    vexcam().getDoubleParameter(m_device.m_cameraHandle, ParameterIdSensorPixelSizeUm, pixel, 2, 0);
    vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdSensorSize, sensor, 2, 0);
    // A failed sensor read leaves the mode's own scale.
    const double sx = pixel[0] > 0.0 ? mode->pixelSize[0] / pixel[0] : 1.0;
    const double sy = pixel[1] > 0.0 ? mode->pixelSize[1] / pixel[1] : 1.0;
    const double scaledWidth = mode->width * sx;
    const double scaledHeight = mode->height * sy;
    double dx = 0.0;
    double dy = 0.0;
    if (!mode->captureRegion.isNull()) {
        dx = mode->captureRegion.x() * sx;
        dy = mode->captureRegion.y() * sy;
    }
    if (sensor[0] >= scaledWidth)
        dx += (sensor[0] - scaledWidth) * 0.5;
    if (sensor[1] >= scaledHeight)
        dy += (sensor[1] - scaledHeight) * 0.5;
    return QTransform(sx, 0.0, 0.0, sy, dx, dy);
}

// More than a getter: when the stored mode is not in the list, the first mode with the live
// purpose is set as the device's mode. The qualified calls run the base class's getCameraParam(),
// whatever the device class overrides.
QSize MvLumidorResolutionModes::getLiveImageSize(int device)
{
    if (m_modeList.isEmpty())
        return QSize(0, 0);
    const int wanted = m_device.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::Mode).toInt();
    const ModeRecord* match = nullptr;
    const ModeRecord* live = nullptr;
    for (const ModeRecord* mode : m_modeList) {
        if (mode->index == wanted) {
            match = mode;
            break;
        }
        if (!live && (mode->purposes & RkPhotoDevice::ModeLive))
            live = mode;
    }
    if (!match && live) {
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Mode, live->index);
        match = live;
    }
    if (!match)
        return QSize(0, 0);
    QSize size = offeredSize(*match);
    const int rotation = m_device.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::Rotation).toInt();
    // A quarter turn swaps the sides: 1376 x 1032 is shown as 1032 x 1376.
    if (rotation == 90 || rotation == -90)
        size.transpose();
    return size;
}

// Keeps the image brightness across a change of pixel summing. Going from no summing to 2 x 2
// gives a ratio of 1/4, so 100 ms becomes 25 ms. The other way round it asks for 400 ms; if the
// limit is 300 ms, the exposure stops there and the gain rises by 400/300, up to its maximum.
RkAppStatus MvLumidorResolutionModes::setResolutionMode(int device, int modeIndex)
{
    const QString source = QStringLiteral("MvLumidorDevice::setResolutionMode");
    if (m_device.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::CamState).toInt() == 0)
        m_modeSetWhileStopped = true;
    // The last mode of another device says nothing about this one's exposure, so the first change
    // on a new device adjusts nothing.
    if (device != m_lastModeDevice)
        m_lastModeIndex = -1;
    if (m_lastModeIndex >= 0) {
        const double ratio = getModeSummingFactor(m_lastModeIndex) / getModeSummingFactor(modeIndex);
        if (std::fabs(ratio - 1.0) > 0.001) {
            const bool autoExp =
                m_device.RkPhotoDeviceDriver::getCameraParam(device, RkPhotoDeviceDriver::AutoExp).toBool();
            double limit = m_device.getParamMinMax(device, RkPhotoDeviceDriver::ExpLive).second.toDouble();
            int32_t limits[2] = {0, 0};
            // Under automatic exposure the camera's own limit replaces the live limit if it can be
            // read; the division by 1000 brings it to the unit of the exposure.
            if (autoExp && vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdExposureControlExposureLimits,
                                                    limits, 1, 0) == 0)
                limit = limits[0] / 1000.0;
            const double wanted = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Exp).toDouble() * ratio;
            double exposure = std::min(wanted, limit);
            double gain = m_device.getUpdatedCameraParam(device, RkPhotoDeviceDriver::Gain).toDouble();
            if (exposure > 0.0 && std::fabs(wanted / exposure - 1.0) > 0.001)
                gain = std::min(gain * wanted / exposure,
                                m_device.getParamMinMax(device, RkPhotoDeviceDriver::Gain).second.toDouble());
            // Automatic exposure prefers time to gain. With a limit of 300, an exposure of 100 and
            // a gain of 2 become 200 and 1; an exposure of 200 and a gain of 2 would need 400 and
            // end as 300 with a gain of 4/3.
            if (autoExp && gain > 1.0) {
                exposure *= gain;
                gain = 1.0;
                if (exposure >= limit) {
                    gain = exposure / limit;
                    exposure = limit;
                }
            }
            // Listeners are not told of the half-done pair of values. The earlier blocking state
            // is put back, so a caller that had already blocked signals keeps them blocked.
            const bool wasBlocked = m_device.blockSignals(true);
            m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp, exposure);
            m_device.setCameraParam(device, RkPhotoDeviceDriver::Gain, gain);
            m_device.blockSignals(wasBlocked);
        }
    }
    // A new mode makes the camera restart a running acquisition, which ends the live fetch.
    const OwnRestart restart(m_device.getLiveThread());
    m_lastModeIndex = modeIndex;
    m_lastModeDevice = device;
    return writeCameraMode(modeIndex, source);
}

// The mode goes first because the region is counted in that mode's pixels. If the mode is refused
// the region is left alone; otherwise the result of the region write, where there is one, is what
// the caller gets.
RkAppStatus MvLumidorResolutionModes::writeCameraMode(int modeIndex, const QString& source)
{
    const RkAppStatus status =
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageModeIndex, modeIndex, source, false);
    if (!status.isOk())
        return status;
    const QList<int> roi = getModeCaptureRoi(modeIndex);
    if (!roi.isEmpty() && m_device.cameraHas(ParameterIdImageCaptureRoi)) {
        QVariantList values;
        for (int v : roi)
            values.append(v);
        return m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageCaptureRoi, values, source, false);
    }
    return status;
}

// Asks the camera itself instead of the stored parameter; -1 means that the read failed.
int MvLumidorResolutionModes::cameraMode() const
{
    int32_t mode = -1;
    return vexcam().getIntParameter(m_device.m_cameraHandle, ParameterIdImageModeIndex, &mode, 1, 0) == 0 ? mode : -1;
}
