// The simulated device's operations and controls.
#include "simcamdevice.h"

#include "devhubevents.h"
#include "mvdevicesetmanager.h"
#include "rkaccessorydriver.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "simcamframes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

// With the default three steps, the final report comes on the fourth tick, about 40 ms after the
// start.
constexpr int kShadingTickMs = 10;

QByteArray pngBytes()
{
    QImage picture(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // The largest values are 4 * 63 = 252 and 5 * 47 = 235, so neither gradient wraps
            // around within a byte.
            row[3 * x] = uchar(4 * x);
            row[3 * x + 1] = uchar(5 * y);
            row[3 * x + 2] = 128;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The picture above with a header that declares another size (the pixel data stays small).
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray bytes = pngBytes();
    // Signature (8), chunk length (4), "IHDR" (4), width, height, ...; the CRC covers the
    // chunk type and its 13 data bytes.
    const auto putBigEndian = [&bytes](int at, quint32 value) {
        // The highest byte goes first: 20000 is 0x4E20 and is written as 00 00 4E 20.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (24 - 8 * i));
    };
    // The width starts at 8 + 4 + 4 = 16 and the height four bytes later. The checksum must be
    // computed after both are in place.
    putBigEndian(16, width);
    putBigEndian(20, height);
    quint32 crc = 0xFFFFFFFFu;
    // Bytes 12 to 28 are the 4 type bytes and 13 data bytes; the stored checksum follows at 29.
    // Without a matching one, a reader could reject the header before it looks at the declared
    // size.
    for (int i = 12; i < 29; ++i) {
        crc ^= uchar(bytes[i]);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    putBigEndian(29, ~crc);
    return bytes;
}

} // namespace

SimCamDevice::SimCamDevice(const SimScript& script) : m_script(script), m_frames(new SimFrameThread(this))
{
    setDriverName(QStringLiteral("Simulated"));
    // The mode is set before the thread starts, so it is in place from the beginning.
    m_frames->setManual(m_script.manualFrames);
    m_frames->start();
    m_snapshotTimer.setSingleShot(true);
    connect(&m_snapshotTimer, &QTimer::timeout, this, &SimCamDevice::slotSnapshotDue);
    // Unlike the snapshot timer, this one repeats until it is stopped, giving one call of
    // slotShadingStep per tick.
    connect(&m_shadingTimer, &QTimer::timeout, this, &SimCamDevice::slotShadingStep);
}

SimCamDevice::~SimCamDevice()
{
    m_frames->stopThread();
    delete m_frames;
}

// The state is kept as bits in the camera's CamState parameter and not in a member. Without an
// open camera it reads as 0, which is also the idle state.
int SimCamDevice::state() const
{
    return m_activeDevice < 0 ? 0 : getParamValueCopy(m_activeDevice, CamState).toInt();
}

void SimCamDevice::changeState(int state)
{
    if (m_activeDevice < 0)
        return;
    // The value is stored before the signal goes out, so a slot that asks for the state already
    // finds the new one.
    setParamValueDirect(m_activeDevice, CamState, state);
    emit signalPhotoDeviceStateChanged(state);
}

// Tells the frame thread what to produce for the open camera. The size comes from the selected
// live mode, or from the sensor when the mode id is unknown. It has to run again whenever the mode
// changes.
void SimCamDevice::applyFrameFormat()
{
    const SimCamera* entry = camera(m_activeDevice);
    if (!entry)
        return;
    const SimMode* live = mode(m_activeDevice, getParamValueCopy(m_activeDevice, Mode).toInt());
    SimFrameThread::Format format;
    format.size = live ? live->size : entry->size;
    format.channels = entry->channels;
    format.bits = entry->bits;
    format.fps = entry->fps;
    m_frames->setFormat(format);
}

QMap<QString, int> SimCamDevice::enumeratePhotoDevices()
{
    count("enumeratePhotoDevices");
    QMap<QString, int> devices;
    for (const SimCamera& entry : qAsConst(m_script.cameras)) {
        // A camera that is already registered is left alone, so enumerating again does not
        // overwrite its parameters.
        if (!hasParam(entry.index, TypeName))
            registerIdentity(entry);
        devices.insert(entry.name, entry.index);
    }
    // The other direction: parameters of devices that are no longer among the script's cameras are
    // dropped.
    for (int device : getDevicesWithParams()) {
        if (!camera(device))
            clearParameters(device);
    }
    return devices;
}

void SimCamDevice::deactivateCurrentDevice()
{
    if (m_activeDevice >= 0)
        activateDevice(m_activeDevice, false, QString());
}

bool SimCamDevice::activateDevice(int device, bool activate, const QString&)
{
    count("activateDevice");
    const SimCamera* entry = camera(device);
    if (!entry)
        return false;
    if (!activate) {
        // Closing a camera that is not the open one succeeds and leaves the open one running.
        if (device != m_activeDevice)
            return true;
        // Live view must stop while m_activeDevice is still set, since setLiveVideo refuses a
        // device that is not open. This inner call is counted in callCount as well.
        if (state() & StateLive)
            setLiveVideo(device, false, nullptr, nullptr);
        m_snapshotTimer.stop();
        m_shadingTimer.stop();
        m_activeDevice = -1;
        return true;
    }
    // Opening again, like a real camera, stops what runs and starts from the defaults.
    if (m_activeDevice >= 0 && (state() & StateLive))
        setLiveVideo(m_activeDevice, false, nullptr, nullptr);
    m_snapshotTimer.stop();
    m_shadingTimer.stop();
    // The order of these steps is fixed: applyFrameFormat finds the camera through m_activeDevice
    // and reads the Mode parameter, which createCameraParameters has to set up first.
    m_activeDevice = device;
    createCameraParameters(*entry);
    applyFrameFormat();
    return true;
}

RkAppStatus SimCamDevice::setCameraParam(int device, int param, const QVariant& value)
{
    count("setCameraParam");
    // The write is recorded before the base class judges it, so paramWrites also lists refused
    // values.
    m_paramWrites.append({param, value});
    const RkAppStatus status = RkPhotoDeviceDriver::setCameraParam(device, param, value);
    if (!status.isOk())
        return status;
    if (param == Mode && device == m_activeDevice)
        applyFrameFormat();
    emit signalSettingsChanged();
    return status;
}

const QVariant& SimCamDevice::getCameraParam(int device, int param)
{
    // Size follows from the selected mode. As the method returns a reference, the current value is
    // first stored in the table: the default camera in mode 2 gives 640 x 480, an unknown mode an
    // invalid size.
    if (param == Size && hasParam(device, Size)) {
        const SimMode* live = mode(device, getParamValueCopy(device, Mode).toInt());
        setParamValueDirect(device, Size, live ? live->size : QSize());
    }
    return RkPhotoDeviceDriver::getCameraParam(device, param);
}

bool SimCamDevice::setRenderFile(const QString& path, double framesPerSecond, FourCC codec)
{
    count("setRenderFile");
    // The request is recorded even if it is refused below. A refusal leaves m_renderPath as it
    // was, so an earlier accepted path stays in force.
    m_lastRenderPath = path;
    m_lastRenderRate = framesPerSecond;
    m_lastRenderCodec = codec.code;
    if (path.isEmpty() || (state() & StateCapture))
        return false;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false;
    m_renderPath = file.absoluteFilePath();
    return true;
}

bool SimCamDevice::startVideoRecording(int device)
{
    count("startVideoRecording");
    // A requested failure is used up here, even if the call would have been refused for another
    // reason.
    if (takeFailure("startVideoRecording"))
        return false;
    // The comparison is with the whole state, so a paused live view or a recording in progress is
    // refused too.
    if (!isOpen(device) || m_renderPath.isEmpty() || state() != StateLive)
        return false;
    if (!m_frames->startRecording(m_renderPath))
        return false;
    changeState(StateLive | StateCapture);
    return true;
}

// Starting and stopping are both idempotent and return true when nothing has to change. The
// scripted failure is tested first and therefore also hits a start while live view is already
// running. A requested "closeRecording" failure is used up only if a recording is in progress;
// otherwise it waits for the next one.
bool SimCamDevice::setLiveVideo(int device, bool on, QObject* target, void*)
{
    count("setLiveVideo");
    if (!isOpen(device))
        return false;
    const int current = state();
    if (on) {
        if (m_script.liveFailure)
            return false;
        if (current & StateLive)
            return true;
        applyFrameFormat();
        m_frames->setRunning(true, target);
        changeState((current | StateLive) & ~StatePaused);
        return true;
    }
    if (!(current & StateLive))
        return true;
    // Stopping live view ends a recording too; a file that could not be finished fails the stop,
    // and live view stops all the same.
    const bool recordedWhole = !(current & StateCapture) || !takeFailure("closeRecording");
    m_frames->setRunning(false, nullptr);
    // The three bits are cleared in one write, so listeners get a single state change for the end
    // of live view and recording.
    changeState(current & ~(StateLive | StateCapture | StatePaused));
    return recordedWhole;
}

bool SimCamDevice::pauseLiveVideo(int device, bool pause)
{
    count("pauseLiveVideo");
    if (!isOpen(device))
        return false;
    const int current = state();
    // An idle camera accepts the call without effect, and so does one that is already in the
    // wanted state.
    if (bool(current & StatePaused) == pause || current == 0)
        return true;
    m_frames->setPaused(pause);
    changeState(pause ? (current | StatePaused) : (current & ~StatePaused));
    return true;
}

bool SimCamDevice::prepareSnapshot(int device)
{
    count("prepareSnapshot");
    return isOpen(device);
}

bool SimCamDevice::prepareVideo(int device)
{
    count("prepareVideo");
    return isOpen(device);
}

bool SimCamDevice::snapshotPicture(int device)
{
    count("snapshotPicture");
    if (takeFailure("snapshotPicture"))
        return false;
    if (!isOpen(device) || (state() & StateCapture))
        return false;
    // The picture replaces live view.
    if (state() & StateLive)
        m_frames->setRunning(false, nullptr);
    // This replaces the whole state, so the live and paused bits go too. Live view does not come
    // back when the picture is done; it has to be started again.
    changeState(StateCapture);
    // Even with a delay of 0 the timer fires from the event loop, so the caller gets its result
    // before the picture arrives.
    m_snapshotTimer.start(std::max(0, m_script.snapshotDelayMs));
    return true;
}

void SimCamDevice::breakSnapshot(int device)
{
    count("breakSnapshot");
    // A snapshot can be broken off only while its timer runs. Once slotSnapshotDue has posted the
    // picture, it is delivered.
    if (!isOpen(device) || !m_snapshotTimer.isActive())
        return;
    m_snapshotTimer.stop();
    changeState(state() & ~StateCapture);
    emit signalPhotoDeviceTransferComplete(nullptr, QVector<QVariant>(), 1);
}

void SimCamDevice::slotSnapshotDue()
{
    if (m_activeDevice < 0 || !(state() & StateCapture))
        return;
    const QString& outcome = m_script.snapshotOutcome;
    // The last argument of the signal is the result: 1 for aborted, 2 for failed, and 0 for a
    // transfer that customEvent completes.
    if (outcome == QLatin1String("abort") || outcome == QLatin1String("fail")) {
        changeState(state() & ~StateCapture);
        emit signalPhotoDeviceTransferComplete(nullptr, QVector<QVariant>(), outcome == QLatin1String("abort") ? 1 : 2);
        return;
    }

    // "none" keeps this null and still ends as a completed transfer without data. Names not listed
    // here, such as the default "image", give a gradient frame in the size of the capture mode.
    TransferData* data = nullptr;
    if (outcome == QLatin1String("png")) {
        data = new TransferData(pngBytes());
    } else if (outcome == QLatin1String("oversized")) {
        data = new TransferData(pngDeclaring(20000, 20000));
    } else if (outcome == QLatin1String("garbage")) {
        data = new TransferData(QByteArray("this is not a picture"));
    } else if (outcome != QLatin1String("none")) {
        const SimCamera* entry = camera(m_activeDevice);
        const SimMode* still = mode(m_activeDevice, getParamValueCopy(m_activeDevice, CaptureMode).toInt());
        data = new TransferData(
            makeGradientFrame(still ? still->size : entry->size, entry->channels, entry->bits, 0));
    }
    auto* event = new TransferCompleteEvent(data, false);
    // The parameters are collected now, so changes made before the event is delivered do not alter
    // the record.
    event->theParams = snapshotParameters();
    QCoreApplication::postEvent(this, event);
}

void SimCamDevice::customEvent(QEvent* event)
{
    if (event->type() != TransferCompleteEvent::kType)
        return;
    auto* transfer = static_cast<TransferCompleteEvent*>(event);
    // The capture bit is cleared before the signal, because snapshotPicture refuses while it is
    // set and a slot may want the next picture at once.
    changeState(state() & ~StateCapture);
    // The record goes with the signal.
    TransferData* data = transfer->theTransferData;
    // Qt deletes the event after this handler, so the pointer is taken out of it first.
    transfer->theTransferData = nullptr;
    emit signalPhotoDeviceTransferComplete(data, transfer->theParams, 0);
}

bool SimCamDevice::calibrateShading(int device, RkPhotoDevice::DeviceShadingCalibration kind)
{
    count("calibrateShading");
    // Calibration needs an idle camera: live view, a snapshot or another calibration rules it out.
    if (!isOpen(device) || state() != 0 || m_shadingTimer.isActive())
        return false;
    // Black and white shading each need the matching parameter on the camera, while AutoSetup only
    // has to lie within the range of kinds.
    if ((kind == RkPhotoDevice::BlackShading && !hasParam(device, BlackShadingOn))
        || (kind == RkPhotoDevice::WhiteShading && !hasParam(device, WhiteShadingOn))
        || kind < RkPhotoDevice::BlackShading || kind > RkPhotoDevice::AutoSetup)
        return false;
    // The exposure is saved here, and slotShadingStep restores it after a successful black or
    // white calibration.
    storeParamValue(device, Exp);
    m_shadingKind = kind;
    m_shadingStep = 0;
    m_shadingTimer.start(kShadingTickMs);
    return true;
}

void SimCamDevice::slotShadingStep()
{
    const int steps = std::max(0, m_script.shadingSteps);
    if (m_shadingStep < steps) {
        ++m_shadingStep;
        // Without a scripted list the steps left stand in for the seconds: 2, 1, 0 for three
        // steps. The counter was already raised, hence the index minus one.
        const int remaining = m_script.shadingRemaining.isEmpty() ? steps - m_shadingStep
                                                                  : m_script.shadingRemaining.at(m_shadingStep - 1);
        // Dividing by steps + 1 keeps progress below 100: three steps report 25, 50 and 75.
        emit signalPhotoDeviceShadingStatus(m_shadingStep * 100 / (steps + 1), remaining, RkAppStatus());
        return;
    }
    // The timer stops before the final signals, since calibrateShading refuses to start while it
    // is active.
    m_shadingTimer.stop();
    if (m_script.shadingFails) {
        // A progress of -1 marks the end of a calibration, good or bad; the status tells which. A
        // failure sends no completion signal.
        emit signalPhotoDeviceShadingStatus(-1, 0, RkAppStatus(RkAppStatus::Error, -1, m_script.shadingMessage,
                                                               QStringLiteral("SimCamDevice::calibrateShading")));
        return;
    }
    if (m_shadingKind == RkPhotoDevice::AutoSetup) {
        MvDeviceSetManager::getInstance()->theAutoSetupDone = 1;
    } else {
        const int stamp = m_shadingKind == RkPhotoDevice::BlackShading ? BlackShadingTime : WhiteShadingTime;
        setParamValueDirect(m_activeDevice, stamp, QDateTime::currentDateTime());
        restoreParamValue(m_activeDevice, Exp);
    }
    emit signalPhotoDeviceShadingStatus(-1, 0, RkAppStatus());
    emit signalPhotoDeviceShadingComplete(m_shadingKind);
}

bool SimCamDevice::breakCalibrateShading(int device)
{
    count("breakCalibrateShading");
    if (isOpen(device) && m_shadingTimer.isActive()) {
        m_shadingTimer.stop();
        // Breaking off sends the final report with a default status but no
        // signalPhotoDeviceShadingComplete, so listeners can tell it from a finished calibration.
        emit signalPhotoDeviceShadingStatus(-1, 0, RkAppStatus());
    }
    return true;
}

void SimCamDevice::updateMediaInfo(int device, RkMediaInfo* info)
{
    if (!info || !isOpen(device))
        return;
    info->setParameter(RkMediaInfo::ParamMake, QStringLiteral("Kestrix Simulation"));
    info->setParameter(RkMediaInfo::ParamModel,
                       QStringLiteral("Simulated %1 camera").arg(getParamValueCopy(device, FriendlyName).toString()));
}

void SimCamDevice::resetDeviceSettings(int device, int flags)
{
    // The flags are only recorded; the same parameters are reset whatever they say.
    m_resetFlags.append(flags);
    for (int id : {Exp, AutoExp, TargetBr, Gamma, Gain, RGBGain, Sat, Contrast, BlackLevel}) {
        // Calling the base class directly keeps these writes out of paramWrites and the call
        // counts, and leaves one settings signal for the whole reset.
        if (hasParam(device, id))
            RkPhotoDeviceDriver::setCameraParam(device, id, getParamDefault(device, id));
    }
    emit signalSettingsChanged();
}

void SimCamDevice::setManualFrames(bool manual)
{
    m_script.manualFrames = manual;
    m_frames->setManual(manual);
}

int SimCamDevice::stepFrames(int count)
{
    return m_frames->stepFrames(count);
}

bool SimCamDevice::pushFrame(RkImage* image)
{
    return m_frames->pushFrame(image);
}

void SimCamDevice::setState(int state)
{
    // Forces the reported state only: the frame thread and the timers keep doing what they did.
    // Without an open camera it has no effect.
    changeState(state);
}

void SimCamDevice::setSnapshotOutcome(const QString& outcome, int delayMs)
{
    // The outcome is read when the snapshot timer fires, the delay when it starts. A change during
    // a pending snapshot thus affects its result but not its timing.
    m_script.snapshotOutcome = outcome;
    m_script.snapshotDelayMs = delayMs;
}

bool SimCamDevice::addCamera(const QString& name)
{
    int index = 0;
    for (const SimCamera& entry : qAsConst(m_script.cameras)) {
        if (entry.name == name)
            return false;
        // The new index is one above the highest in use: 1 and 3 lead to 4, and the gap is not
        // filled.
        index = std::max(index, entry.index);
    }
    m_script.cameras.append(defaultSimCamera(name, index + 1));
    registerIdentity(m_script.cameras.last());
    emit signalPhotoDeviceConnected();
    return true;
}

bool SimCamDevice::removeCamera(const QString& name)
{
    const auto it = std::find_if(m_script.cameras.begin(), m_script.cameras.end(),
                                 [&](const SimCamera& entry) { return entry.name == name; });
    if (it == m_script.cameras.end())
        return false;
    // The index is copied because the iterator is no longer valid after the erase below.
    const int device = it->index;
    if (device == m_activeDevice) {
        m_frames->setRunning(false, nullptr);
        m_snapshotTimer.stop();
        // A calibration in progress ends with its one final report, as on a real unplug.
        if (m_shadingTimer.isActive()) {
            m_shadingTimer.stop();
            emit signalPhotoDeviceShadingStatus(-1, 0, RkAppStatus(RkAppStatus::Error, -1,
                                                                   QStringLiteral("The camera was removed"),
                                                                   QStringLiteral("SimCamDevice::removeCamera")));
        }
        // The state has to be reset before m_activeDevice becomes -1, since changeState does
        // nothing without an open camera.
        if (state() != 0)
            changeState(0);
        m_activeDevice = -1;
    }
    // The camera leaves the list before the signal, so a listener that enumerates the devices no
    // longer finds it.
    m_script.cameras.erase(it);
    emit signalPhotoDeviceDisconnected(device);
    clearParameters(device);
    return true;
}

void SimCamDevice::emitExposure(double exposureMs)
{
    // Imitates a camera that changes its exposure by itself: the value is stored without passing
    // through setCameraParam, so it does not show up in paramWrites.
    if (m_activeDevice >= 0)
        setParamValueDirect(m_activeDevice, Exp, exposureMs);
    emit signalSettingsChanged();
    emit signalPhotoDeviceExposureChanged(exposureMs);
}

void SimCamDevice::emitAccessoryPosition(int kind, int x, int y, bool finished)
{
    RkAccessoryDriver* driver = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers().value(kind);
    if (!driver)
        return;
    QEvent* event = nullptr;
    // The two event classes differ, so one branch is cast to QEvent* to give the conditional a
    // common type. A Z drive uses x alone, and other kinds leave the event null.
    if (kind == RkAccessoryDriver::KindXY)
        event = finished ? static_cast<QEvent*>(new XYMoveFinishedEvent(x, y)) : new XYPositionEvent(x, y);
    else if (kind == RkAccessoryDriver::KindZ)
        event = finished ? static_cast<QEvent*>(new ZMoveFinishedEvent(x)) : new ZPositionEvent(x);
    if (event)
        QCoreApplication::postEvent(driver, event);
}

void SimCamDevice::failNext(const QString& operation)
{
    // These are the names that takeFailure is asked for; others are ignored. Being kept in a set,
    // a name requested twice fails once.
    if (operation == QLatin1String("snapshotPicture") || operation == QLatin1String("startVideoRecording") ||
        operation == QLatin1String("closeRecording"))
        m_failNext.insert(operation);
}

void SimCamDevice::clearRecord()
{
    // Call counts, requested failures and the last render request are kept.
    m_paramWrites.clear();
    m_resetFlags.clear();
}

int SimCamDevice::callCount(const QString& operation) const
{
    return m_calls.value(operation);
}
