/*
 * Takes a single picture on a pool thread and delivers it to the device as a posted event.
 * snapshotPicture ends live view, marks the capture in CamState and starts the worker; the worker
 * adjusts exposure, filters and image mode, fetches and converts the picture, and puts the
 * settings back. snapshotFinished then collects the result and, on failure, clears the capture
 * state and reports it. m_snapshotBusy covers the time from the started acquisition to the end of
 * the worker's handling, and only then does breakSnapshot have an effect.
 */
#include "mvlumidorsnapshottask.h"

#include "mvlumidordevice.h"

#include "devhubevents.h"
#include "poolhandover.h"
#include "rkappsettings.h"
#include "sdkimageconversion.h"
#include "sdkparameterdump.h"
#include "vexcamcalls.h"

#include "qtsavefile.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QtEndian>

#include <cstring>

namespace {

const char* const kSnapshotSource = "MvLumidorDevice::snapshotPictureInThreadPool";

bool serviceMode()
{
    return RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool();
}

// The code a failed status carries: its first cause's, else its own, never 0.
int failureCode(const RkAppStatus& status)
{
    // The result must not be 0 because snapshotFinished takes 0 for success. An aborted snapshot,
    // for example, has code 0 itself, so the fetch code in its cause is returned; with both at 0,
    // -111 stands in.
    const int cause = status.getFirstCause().getCode();
    if (cause != 0)
        return cause;
    return status.getCode() != 0 ? status.getCode() : -111;
}

// The 32-byte header and the 16-bit samples of the raw frame attached to the result image;
// empty when any part of it cannot be read.
QByteArray rawFrameFile(Vexcam_Handle camera, Vexcam_ImageHandle image)
{
    if (!image)
        return QByteArray();
    const int32_t index = 0;
    // The request fills 24 bytes, with the sample pointer at offset 8 and the raw image's handle
    // at offset 16. They are copied out with memcpy because a byte array guarantees no alignment
    // for 64-bit reads.
    unsigned char record[24] = {};
    int32_t recordSize = sizeof(record);
    if (vexcam().ioctl(image, 0x490, &index, sizeof(index), record, &recordSize) != 0)
        return QByteArray();
    quint64 pointer = 0;
    quint64 handle = 0;
    std::memcpy(&pointer, record + 8, 8);
    std::memcpy(&handle, record + 16, 8);
    if (!pointer || !handle)
        return QByteArray();
    const auto raw = reinterpret_cast<Vexcam_ImageHandle>(quintptr(handle));
    int32_t size[2] = {0, 0};
    int32_t exposure = 0;
    int32_t channels = 0;
    // The size comes from the raw image itself, not from the processed one, and the channels come
    // from the camera. Both are required.
    if (vexcam().getIntParameter(raw, ParameterIdImageModeSize, size, 2, 0) != 0 || size[0] <= 0 || size[1] <= 0 ||
        vexcam().getIntParameter(camera, ParameterIdSensorColorChannels, &channels, 1, 0) != 0)
        return QByteArray();
    // The exposure is optional: if the query fails, the header holds 0 and the file is still
    // written.
    vexcam().getIntParameter(raw, ParameterIdImageCaptureExposureTimeUsec, &exposure, 1, 0);

    // The first factor is widened before multiplying, so the product is not limited to 32 bits. A
    // frame of 4000 x 3000 has 12000000 samples and gives a file of 24000032 bytes.
    const qsizetype samples = qsizetype(size[0]) * size[1];
    QByteArray file(32 + samples * 2, '\0');
    auto* out = reinterpret_cast<uchar*>(file.data());
    // Little-endian on every platform: width at offset 0, height at 2, the constant 2 at 4,
    // exposure in microseconds at 8 and channels at 16. Header bytes not written here stay 0 from
    // the buffer's fill.
    qToLittleEndian<quint16>(quint16(size[0]), out);
    qToLittleEndian<quint16>(quint16(size[1]), out + 2);
    qToLittleEndian<quint32>(2, out + 4);
    qToLittleEndian<quint32>(quint32(exposure), out + 8);
    qToLittleEndian<quint16>(quint16(channels), out + 16);
    // The samples are read straight from the SDK's memory, so the result image must not be
    // released before this function has returned.
    const auto* in = reinterpret_cast<const quint16*>(quintptr(pointer));
    for (qsizetype i = 0; i < samples; ++i)
        qToLittleEndian<quint16>(in[i], out + 32 + 2 * i);
    return file;
}

} // namespace

// True means that the worker was started; the picture or the failure arrives later. False means
// that a capture is already running or live view could not be ended.
bool MvLumidorSnapshotTask::snapshotPicture()
{
    const int device = m_device.m_activeDevice;
    if (m_snapshotBusy.load())
        return false;
    // Checked first: stopping live view would end the recording that runs.
    if (m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateCapture)
        return false;
    bool ok = true;
    // CamState is read again for each step because leaving the pause can change it: a paused live
    // view is first resumed and then stopped.
    if (m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StatePaused)
        ok = m_device.pauseLiveVideo(device, false);
    if (m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateLive)
        ok = m_device.setLiveVideo(device, false, m_device.m_liveView.previewTarget(), nullptr);
    if (!ok)
        return false;
    // The capture bit is set before the worker starts. It makes the check above refuse a second
    // call in the time before the worker sets m_snapshotBusy.
    const int state =
        m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt() | RkPhotoDeviceDriver::StateCapture;
    m_device.setCameraParam(device, RkPhotoDeviceDriver::CamState, state);
    emit m_device.signalPhotoDeviceStateChanged(state);

    if (!m_device.m_futureWatcher)
        m_device.m_futureWatcher = new QFutureWatcher<int>();
    // Connected before setFuture, so that the finished signal of a very short run is not missed.
    QObject::connect(m_device.m_futureWatcher, &QFutureWatcher<int>::finished, &m_device,
                     &MvLumidorDevice::slotSnapshotInThreadPoolFinished);
    // The hand-over calls come in pairs: this release with the worker's acquire, and the worker's
    // release with the acquire in snapshotFinished. A change to one side needs its partner kept in
    // step.
    poolHandOverRelease(&m_device);
    m_device.m_futureWatcher->setFuture(QtConcurrent::run([this] {
        poolHandOverAcquire(&m_device);
        const int result = snapshotPictureInThreadPool();
        poolHandOverRelease(&m_device);
        return result;
    }));
    return true;
}

// Undoes the worker's temporary settings. A noiseReduction of 0 leaves the noise filter alone and
// gainTraded false leaves exposure and gain alone, which lets the worker restore in two steps.
void MvLumidorSnapshotTask::restoreAfterSnapshot(int device, int noiseReduction, bool gainTraded)
{
    const QString source = QString::fromLatin1(kSnapshotSource);
    // Black shading is switched off in the camera only. The parameter keeps the user's choice, and
    // the next snapshot applies it again.
    if (m_device.hasParam(device, RkPhotoDeviceDriver::BlackShadingOn))
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingBlackShadingEnable, 0, source,
                                   false);
    if (noiseReduction > 0) {
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingContNoiseFilterCtrlMode, 1,
                                   source, false);
        m_device.writeSdkParameter(m_device.m_cameraHandle, ParameterIdImageProcessingContNoiseFilterLevel,
                                   noiseReduction, source, false);
    }
    if (gainTraded) {
        // Listeners are not told of the temporary exposure and gain. The earlier blocking state is
        // put back instead of a plain false, so a block set by the caller survives.
        const bool wasBlocked = m_device.blockSignals(true);
        // Automatic exposure comes last, after the exposure and gain it may take over have been
        // written.
        for (int param :
             {int(RkPhotoDeviceDriver::Exp), int(RkPhotoDeviceDriver::Gain), int(RkPhotoDeviceDriver::AutoExp)})
            m_device.setCameraParam(device, param, m_device.getStoredParamValue(device, param));
        m_device.blockSignals(wasBlocked);
    }
}

QVector<QVariant> MvLumidorSnapshotTask::snapshotParameters(int device, Vexcam_ImageHandle image) const
{
    // The picture's own exposure and gain replace the table's where the image gives them.
    QVariant exposure;
    QVariant gain;
    if (image) {
        int32_t us = 0;
        // Microseconds become the table's milliseconds: 12500 gives 12.5. The divisor is a
        // floating-point number, so the fraction is kept.
        if (vexcam().getIntParameter(image, ParameterIdImageCaptureExposureTimeUsec, &us, 1, 0) == 0)
            exposure = us / 1000.0;
        double value = 0.0;
        if (vexcam().getDoubleParameter(image, ParameterIdImageCaptureGain, &value, 1, 0) == 0)
            gain = value;
    }
    QVector<QVariant> params;
    params.reserve(RkPhotoDeviceDriver::CameraParamCount);
    // One entry for each parameter id, so that the position in the vector is the id. Parameters
    // the camera lacks get an invalid value and are not left out, which would shift those after
    // them.
    for (int id = 0; id < RkPhotoDeviceDriver::CameraParamCount; ++id) {
        if (id == RkPhotoDeviceDriver::Exp && exposure.isValid())
            params.append(exposure);
        else if (id == RkPhotoDeviceDriver::Gain && gain.isValid())
            params.append(gain);
        else
            params.append(m_device.hasParam(device, id) ? m_device.getParamValueCopy(device, id) : QVariant());
    }
    return params;
}

void MvLumidorSnapshotTask::writeServiceFiles(Vexcam_ImageHandle image)
{
    const QString folder = RkAppSettings::getAppDataPath();
    // The image may be null after a failed fetch; the raw frame is then an empty array. A valid
    // image must still be held, since its samples are read from here.
    const SdkParameterDump dump(m_device.m_cameraHandle, image);
    // Each replaces the previous one whole or not at all.
    const auto write = [&folder](const char* name, const QByteArray& content) {
        saveWholeFile(folder + QLatin1Char('/') + QLatin1String(name), content);
    };
    write("image.bia", rawFrameFile(m_device.m_cameraHandle, image));
    write("parameters.json", dump.toJson());
}

// The worker's body: 0 when a picture was posted, otherwise a code that is not 0. Every exit after
// the mode switch has to give back the live mode and the changed settings.
int MvLumidorSnapshotTask::snapshotPictureInThreadPool()
{
    const QString source = QString::fromLatin1(kSnapshotSource);
    const int device = m_device.m_activeDevice;
    const Vexcam_CameraHandle camera = m_device.m_cameraHandle;
    for (int param : {int(RkPhotoDeviceDriver::Gain), int(RkPhotoDeviceDriver::AutoExp), int(RkPhotoDeviceDriver::Exp)})
        m_device.storeParamValue(device, param);
    const double gain = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::Gain).toDouble();
    // Trades gain for exposure time at the same brightness: 20 ms at gain 4 becomes 80 ms at gain
    // 1. A gain of 1 or less is left as it is.
    const bool gainTraded = m_device.isMinimizeGain() && gain > 1.0;
    if (gainTraded) {
        const bool wasBlocked = m_device.blockSignals(true);
        // Automatic exposure goes off first, or it could change the exposure written next.
        if (m_device.getParamValueCopy(device, RkPhotoDeviceDriver::AutoExp).toBool())
            m_device.setCameraParam(device, RkPhotoDeviceDriver::AutoExp, false);
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Exp,
                                m_device.getParamValueCopy(device, RkPhotoDeviceDriver::Exp).toDouble() * gain);
        m_device.setCameraParam(device, RkPhotoDeviceDriver::Gain, 1.0);
        m_device.blockSignals(wasBlocked);
    }

    const int noiseReduction = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::NoiseReduction).toInt();
    if (noiseReduction > 0 && m_device.m_modes.isModeSetWhileStopped()) {
        m_device.writeSdkParameter(camera, ParameterIdImageProcessingContNoiseFilterCtrlMode, 0, source, false);
        m_device.writeSdkParameter(camera, ParameterIdImageProcessingContNoiseFilterQuality, 5, source, false);
    }
    // This looks at the exposure after the trade: 30 ms at gain 4 has become 120 ms and sets the
    // level to 0, while 30 ms at gain 1 does not. restoreAfterSnapshot writes the old level back.
    if (noiseReduction > 0 && m_device.getParamValueCopy(device, RkPhotoDeviceDriver::Exp).toDouble() > 100.0)
        m_device.writeSdkParameter(camera, ParameterIdImageProcessingContNoiseFilterLevel, 0, source, false);
    if (m_device.hasParam(device, RkPhotoDeviceDriver::WhiteShadingOn)) {
        m_device.writeSdkParameter(
            camera, ParameterIdImageProcessingWhiteShadingEnable,
            m_device.getParamValueCopy(device, RkPhotoDeviceDriver::WhiteShadingOn).toBool() ? 1 : 0, source, false);
    }
    if (m_device.hasParam(device, RkPhotoDeviceDriver::BlackShadingOn)) {
        m_device.writeSdkParameter(
            camera, ParameterIdImageProcessingBlackShadingEnable,
            m_device.getParamValueCopy(device, RkPhotoDeviceDriver::BlackShadingOn).toBool() ? 1 : 0, source, false);
    }
    const bool grey = m_device.hasParam(device, RkPhotoDeviceDriver::Grayscale) &&
                      m_device.getParamValueCopy(device, RkPhotoDeviceDriver::Grayscale).toBool();
    const bool mono = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamCaps).toInt() & 0x80;
    const RkAppStatus formatStatus =
        m_device.writeSdkParameter(camera, ParameterIdImageProcessingOutputFormat, mono || grey ? 5 : 3, source, false);
    // Attaches the raw frame that writeServiceFiles later reads from the result image.
    if (formatStatus.isOk() && serviceMode())
        vexcam().setIntParameter(camera, ParameterIdImageProcessingAttachRawImages, 1);

    // The picture is taken at the capture mode; the camera goes back to the live one once the
    // picture is released.
    const int liveMode = m_device.m_modes.cameraMode();
    const int captureMode = m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CaptureMode).toInt();
    // No switch is made when the live mode is unknown, since there would be nothing to go back to,
    // or when both modes are equal. If the switch fails, the picture is taken at the current mode
    // and restoreLiveMode does nothing.
    const bool modeSwitched = liveMode >= 0 && captureMode != liveMode &&
                              m_device.m_modes.writeCameraMode(captureMode, source).isOk();
    const auto restoreLiveMode = [&] {
        if (modeSwitched)
            m_device.m_modes.writeCameraMode(liveMode, source);
    };

    // A request left from an earlier snapshot would make an ordinary fetch error look like an
    // abort.
    m_snapshotAbortRequested.store(false);
    int result = vexcam().startAcquisition(camera, 1);
    // A refused start gets one more try after an abort, which ends an acquisition that may still
    // be open.
    if (result < 0) {
        vexcam().abortAcquisition(camera);
        result = vexcam().startAcquisition(camera, 1);
    }
    RkAppStatus status = m_device.checkSdkResult(result, QStringLiteral("Vexcam_StartAcquisition(Single)"));
    if (status.isError()) {
        // Nothing is left changed by a picture that was never taken.
        restoreLiveMode();
        restoreAfterSnapshot(device, noiseReduction, gainTraded);
        m_device.reportDeviceError(source, status);
        return failureCode(status);
    }

    // Set only now because breakSnapshot needs a started acquisition to abort. The fetch below
    // then waits for the picture or for that abort.
    m_snapshotBusy.store(true);
    Vexcam_ImageHandle image = nullptr;
    void* data = nullptr;
    const int fetched = vexcam().getImage(camera, &image, &data, 0);
    // A camera may end the broken wait with its own code rather than the image queue's.
    const bool aborted = fetchEndedAcquisition(fetched) || (fetched < 0 && m_snapshotAbortRequested.load());
    // The abort is tested first because it usually comes without data and would otherwise be
    // reported as a null image. A null image with a fetch code that is not negative gets -111 as
    // its cause.
    if (aborted) {
        status = RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Snapshot aborted"), source,
                             RkAppStatus(RkAppStatus::Error, fetched, QStringLiteral("Vexcam error"),
                                         QStringLiteral("Vexcam_GetImage()")));
    } else if (data) {
        status = m_device.checkSdkResult(fetched, QStringLiteral("Vexcam_GetImage"));
    } else {
        status = RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("Vexcam_GetImage returned null image"), source,
                             RkAppStatus(RkAppStatus::Error, fetched < 0 ? fetched : -111,
                                         QStringLiteral("Vexcam error"), QStringLiteral("Vexcam_GetImage()")));
    }
    if (serviceMode())
        writeServiceFiles(image);
    // The order matters: the parameters are collected while the table still holds the traded
    // exposure and gain. If the image does not give its own values, the picture is described by 80
    // ms at gain 1, as it was taken, and not by the user's 20 ms at gain 4.
    restoreAfterSnapshot(device, noiseReduction, false);
    const QVector<QVariant> params = snapshotParameters(device, image);
    restoreAfterSnapshot(device, 0, gainTraded);

    // Stricter than the test after the start, where a warning may pass: here everything that is
    // not OK ends the snapshot, including the warning for an abort. An image can exist even so and
    // has to be released.
    if (!status.isOk()) {
        m_device.reportDeviceError(source, status);
        if (image)
            vexcam().releaseImage(image);
        restoreLiveMode();
        m_snapshotBusy.store(false);
        // If only the request flag revealed the abort, -1505 replaces the camera's own code.
        // snapshotFinished passes the returned code to fetchEndedAcquisition to choose the outcome
        // it signals.
        return aborted && !fetchEndedAcquisition(fetched) ? -1505 : failureCode(status);
    }
    int32_t size[2] = {0, 0};
    int32_t format = 0;
    // Size and format are asked of the image, not taken from the settings, so the copy below
    // matches the data received. An empty size or a format without a known depth becomes -111.
    int read = vexcam().getIntParameter(image, ParameterIdImageModeSize, size, 2, 0);
    if (read == 0)
        read = vexcam().getIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0);
    RkImage::BitDepth depth = RkImage::Depth8;
    if (read == 0 && (size[0] <= 0 || size[1] <= 0 || !sdkImageDepth(format, depth)))
        read = -111;
    if (read != 0) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, read, QStringLiteral("Vexcam_GetIntParameter() failed."),
                                      source);
        vexcam().releaseImage(image);
        restoreLiveMode();
        m_snapshotBusy.store(false);
        return read;
    }
    auto* picture = new RkImage(size[0], size[1], 3, depth);
    // The pixels are copied before the image is released, because data points into it.
    copySdkPixels(data, format, *picture);
    vexcam().releaseImage(image);
    // Back at the live mode before the picture is handed over: live view may start at once.
    restoreLiveMode();
    auto* event = new TransferCompleteEvent(new TransferData(picture), false);
    event->theParams = params;
    // Qt takes over the event on posting, so neither it nor its parameters may be touched
    // afterwards.
    QCoreApplication::postEvent(&m_device, event);
    m_snapshotBusy.store(false);
    return 0;
}

void MvLumidorSnapshotTask::snapshotFinished()
{
    // The watcher exists only for a snapshot whose end has not been collected, so a further call
    // does nothing.
    if (!m_device.m_futureWatcher)
        return;
    QObject::disconnect(m_device.m_futureWatcher, &QFutureWatcher<int>::finished, &m_device,
                        &MvLumidorDevice::slotSnapshotInThreadPoolFinished);
    m_device.m_futureWatcher->waitForFinished();
    poolHandOverAcquire(&m_device);
    const int result = m_device.m_futureWatcher->result();
    // Success emits nothing here, as the picture travels in its own event. A failure clears just
    // the capture bit and signals a null picture, with 1 for an ended acquisition and 2 for other
    // failures.
    if (result != 0) {
        const int state = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState).toInt() &
                          ~RkPhotoDeviceDriver::StateCapture;
        m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState, state);
        emit m_device.signalPhotoDeviceStateChanged(state);
        emit m_device.signalPhotoDeviceTransferComplete(nullptr, QVector<QVariant>(),
                                                        fetchEndedAcquisition(result) ? 1 : 2);
    }
    delete m_device.m_futureWatcher;
    m_device.m_futureWatcher = nullptr;
}

void MvLumidorSnapshotTask::breakSnapshot()
{
    if (m_snapshotBusy) {
        // The request is noted before the abort is sent: the abort wakes the worker's fetch, and
        // the worker then reads this flag to tell an abort from a failure.
        m_snapshotAbortRequested.store(true);
        m_device.checkSdkResult(vexcam().abortAcquisition(m_device.m_cameraHandle),
                                QStringLiteral("Vexcam_AbortAcquisition"));
    }
}
