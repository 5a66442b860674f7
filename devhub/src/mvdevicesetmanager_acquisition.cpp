// The device-set manager: acquisition requests, snapshot transfers and the snapshot window.
#include "mvdevicesetmanager.h"

#include "devhubevents.h"
#include "rkimage.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMetaMethod>

#include <algorithm>

namespace {

// Pictures above this many pixels are not decoded: the bytes come from a device or a peer, and
// the header alone could ask for gigabytes.
constexpr qint64 kMaxSnapshotPixels = 100000000;

// An 8-bit R,G,B(,A) image from encoded bytes; null when they do not decode.
RkImage* decodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The cast keeps the product from overflowing: 50000 x 50000 is 2.5 billion, beyond a 32-bit
    // int. Exactly 10000 x 10000 still passes.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxSnapshotPixels)
        return nullptr;
    QImage decoded;
    if (!reader.read(&decoded))
        return nullptr;
    const bool alpha = decoded.hasAlphaChannel();
    const QImage rgb = decoded.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // QImage rows are padded to 4 bytes, as RkImage expects them.
    return new RkImage(rgb.width(), rgb.height(), alpha ? 4 : 3, RkImage::Depth8, rgb.constBits(), 4);
}

} // namespace

RkAppStatus MvDeviceSetManager::startLiveVideo(bool on)
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("startLiveVideo");
    // The device itself is the live target of its driver.
    if (!camera->getDriver()->setLiveVideo(camera->getDeviceIndex(), on, camera, nullptr))
        return driverFailed("startLiveVideo");
    if (on)
        beginLiveFrames();
    else
        resetFrameRate();
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::pauseLiveVideo(bool pause)
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("pauseLiveVideo");
    if (!camera->getDriver()->pauseLiveVideo(camera->getDeviceIndex(), pause))
        return driverFailed("pauseLiveVideo");
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::prepareSnapshot()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("prepareSnapshot");
    if (!camera->getDriver()->prepareSnapshot(camera->getDeviceIndex()))
        return driverFailed("prepareSnapshot");
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::prepareVideo()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("prepareVideo");
    if (!camera->getDriver()->prepareVideo(camera->getDeviceIndex()))
        return driverFailed("prepareVideo");
    return RkAppStatus();
}

// Opens the snapshot window, marks a transfer as expected and asks the driver. OK means only that
// the request was accepted; the picture arrives in slotTransferComplete, which also starts the
// timer that closes the window.
RkAppStatus MvDeviceSetManager::snapshotPicture()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("snapshotPicture");
    // The window opens before the driver runs: it announces the capture state at once.
    const bool windowWasOpen = m_snapshotWindow;
    const bool wasPending = m_snapshotPending;
    // Read before stop(), after which isActive() would be false.
    const bool windowWasClosing = m_snapshotWindowTimer.isActive();
    m_snapshotWindowTimer.stop();
    m_snapshotWindow = true;
    m_snapshotPending = true;
    if (!camera->getDriver()->snapshotPicture(camera->getDeviceIndex())) {
        // A refused request leaves a snapshot under way and its window as they were.
        m_snapshotPending = wasPending;
        // A window that was closing gets its full delay again, and one opened by this call closes
        // at once. A window held open by a running snapshot is left for that snapshot's transfer
        // to close.
        if (windowWasClosing)
            m_snapshotWindowTimer.start(std::max(0, theNotifDelay));
        else if (!windowWasOpen)
            slotSnapshotWindowEnded();
        return driverFailed("snapshotPicture");
    }
    return RkAppStatus();
}

// Chooses by the state bits: capture alone (2) ends the snapshot, capture with live (3) stops live
// view, and live alone (1) or idle (0) does nothing and still answers OK.
RkAppStatus MvDeviceSetManager::breakSnapshot()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("breakSnapshot");
    const int state = readCameraState();
    const bool live = state & RkPhotoDeviceDriver::StateLive;
    const bool capture = state & RkPhotoDeviceDriver::StateCapture;
    if (capture && !live) {
        // The pending mark stays set, so the transfer that follows is still accepted and closes
        // the window.
        camera->getDriver()->breakSnapshot(camera->getDeviceIndex());
    } else if (capture && live) {
        // A recording ends with live view.
        if (!camera->getDriver()->setLiveVideo(camera->getDeviceIndex(), false, camera, nullptr))
            return driverFailed("breakSnapshot");
        resetFrameRate();
    }
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::setRenderFile(const QString& path, double framesPerSecond, FourCC codec)
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("setRenderFile");
    // The call carries no device index: the file is set for the driver as a whole.
    if (!camera->getDriver()->setRenderFile(path, framesPerSecond, codec))
        return driverFailed("setRenderFile");
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::startVideoRecording()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("startVideoRecording");
    if (!camera->getDriver()->startVideoRecording(camera->getDeviceIndex()))
        return driverFailed("startVideoRecording");
    return RkAppStatus();
}

QString MvDeviceSetManager::recordedPath() const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    // Without a camera the answer is empty, just as from a driver that cannot tell the path.
    return camera ? camera->getDriver()->recordedPath(camera->getDeviceIndex()) : QString();
}

RkAppStatus MvDeviceSetManager::calibrateShading(int kind)
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("calibrateShading");
    // kind carries a DeviceShadingCalibration value, for example 2 for WhiteShading.
    const auto calibration = RkPhotoDevice::DeviceShadingCalibration(kind);
    if (!camera->getDriver()->calibrateShading(camera->getDeviceIndex(), calibration))
        return driverFailed("calibrateShading");
    return RkAppStatus();
}

RkAppStatus MvDeviceSetManager::breakCalibrateShading()
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("breakCalibrateShading");
    if (!camera->getDriver()->breakCalibrateShading(camera->getDeviceIndex()))
        return driverFailed("breakCalibrateShading");
    return RkAppStatus();
}

// Accepts one transfer for each pending mark. A second one for the same snapshot finds the mark
// cleared, is logged and freed.
void MvDeviceSetManager::slotTransferComplete(TransferData* data, const QVector<QVariant>& params, int result)
{
    if (!m_snapshotPending) {
        RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Transfer without a pending snapshot dropped"),
                    QStringLiteral("MvDeviceSetManager::slotTransferComplete"))
            .logStatus();
        deleteTransferRecord(data);
        return;
    }
    // Cleared before delivery: a receiver that takes the next snapshot sets the mark again, and
    // clearing it afterwards would lose that request.
    m_snapshotPending = false;
    // Started first: a receiver may take the next snapshot at once.
    m_snapshotWindowTimer.start(std::max(0, theNotifDelay));
    deliverTransfer(data, params, result);
}

// Uses up the record and passes on an image, or null. Result 0 with undecodable bytes gives null
// and formatKnown false; result 1 gives cancelled 1, and any other non-zero result gives 2.
void MvDeviceSetManager::deliverTransfer(TransferData* data, const QVector<QVariant>& params, int result)
{
    RkImage* image = nullptr;
    bool formatKnown = true;
    int cancelled = 0;
    if (result == 0) {
        if (data && data->theImage)
            image = data->theStatus == 0 ? data->theImage : new RkImage(*data->theImage);
        else if (data && !data->theData.isEmpty()) {
            image = decodeImage(data->theData);
            formatKnown = image != nullptr;
        }
    } else {
        cancelled = result == 1 ? 1 : 2;
        // The receiver gets no image in this case, so one owned by the record must be freed here.
        if (data && data->theStatus == 0)
            delete data->theImage;
    }
    // The record's destructor does not touch theImage, so an image taken over above stays valid.
    delete data;

    // The receiver owns the image; without one nobody would free it.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&MvDeviceSetManager::signalSnapshotTransferCompleted);
    if (!isSignalConnected(signal)) {
        delete image;
        return;
    }
    emit signalSnapshotTransferCompleted(image, params, formatKnown, cancelled);
}

// Closes the window and catches up on the permanent state. It runs from the timer or directly from
// a refused snapshotPicture.
void MvDeviceSetManager::slotSnapshotWindowEnded()
{
    // A newer snapshot still needs the window; its own transfer starts the timer again.
    if (m_snapshotPending)
        return;
    // Matters for the direct call; a single-shot timer that fired has already stopped.
    m_snapshotWindowTimer.stop();
    m_snapshotWindow = false;
    // Only the final state counts: if live view (1) came back nothing is sent, but if the camera
    // ended idle, 0 is reported once.
    if (m_lastState != m_lastPermanentState) {
        m_lastPermanentState = m_lastState;
        emit signalCameraStatePermanentlyChanged(m_lastState);
    }
}
