/*
 * Takes a recording of the live image from the choice of its file to the report of its end.
 * setRenderFile() settles the record mode and, for video, collects the writers offered;
 * startVideoRecording() opens one of them and only then adds the capture bit to the camera state.
 * The end comes through closeVideoRecording(), or through recordingCut(), which posts an event so
 * that endCutRecording() can do the work outside the calling thread. One mutex guards writer,
 * render path and folder watch, a second one the cut mark and its cause; neither is held while a
 * writer initializes, starts or closes.
 */
#include "mvlumidorrecording.h"

#include "mvlumidordevice.h"

#include "irkvideowriter.h"
#include "lumidorevents.h"
#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "rkappsettings.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

#include <algorithm>

// The returned copy shares ownership, so a caller can go on using the writer after
// setVideoWriter() has replaced the member.
std::shared_ptr<iRkVideoWriter> MvLumidorRecording::videoWriter() const
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    return m_videoWriter;
}

QString MvLumidorRecording::renderPath() const
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    return m_renderPath;
}

QString MvLumidorRecording::folderChange() const
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    return m_folder.changeReason();
}

int MvLumidorRecording::folderDescriptor() const
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    return m_folder.folderDescriptor();
}

// The replaced writer loses this reference while the lock is held. If it was the last one, its
// destructor runs here, so it must not call back into the getters above: the mutex is not
// recursive.
void MvLumidorRecording::setVideoWriter(std::shared_ptr<iRkVideoWriter> writer)
{
    std::lock_guard<std::mutex> locker(m_videoWriterLock);
    m_videoWriter = std::move(writer);
}

// The file's suffix decides between frame files and video. A refusal in the image branch leaves
// the earlier mode and path as they were, while a video path for which no writer is found leaves
// mode 0, so startVideoRecording() refuses until a later call succeeds.
bool MvLumidorRecording::setRenderFile(const QString& path, double framesPerSecond, FourCC codec)
{
    if ((m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState).toInt() &
         RkPhotoDeviceDriver::StateCapture) ||
        path.isEmpty() || m_device.m_snapshot.isBusy())
        return false;
    const QFileInfo info(path);
    const RkMediaInfo::MediaFileFormat format = RkMediaInfo::findMediaFileFormat(info.suffix().toLower());
    if (format == RkMediaInfo::FormatJpeg || format == RkMediaInfo::FormatTiff || format == RkMediaInfo::FormatPng) {
        // Frames that could not be saved would be lost without a word.
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir() || !folder.isWritable())
            return false;
        m_recordMode.store(2);
        // The packet writer is made in this thread before the live thread uses it.
        RkImageTools::getInstance();
    } else {
        if (format == RkMediaInfo::FormatNone || RkMediaInfo::findMediaType(format) != RkMediaInfo::MediaVideo)
            return false;
        // Mode 0 comes first, so nothing can start on the old writer while the new one is being
        // looked for.
        m_recordMode.store(0);
        setVideoWriter(nullptr);
        QList<std::shared_ptr<iRkVideoWriter>> writers;
        // The list is read as soon as the signal returns, so receivers have to fill it during the
        // emission; a queued connection would come too late.
        emit RkSignalCenter::getInstance()->signalVideoWriterRequest(path, writers);
        m_spareWriters.clear();
        for (const std::shared_ptr<iRkVideoWriter>& writer : writers) {
            // Codec 0 means that the caller has no preference, and then each non-null writer is
            // accepted without asking it for the codec.
            if (writer && (codec == FourCC(0) || writer->findCodec(info.suffix(), codec)))
                m_spareWriters.append(writer);
        }
        if (m_spareWriters.isEmpty())
            return false;
        // The first writer accepted is taken, the others stay in the order of their offers for
        // startVideoRecording() to fall back on.
        setVideoWriter(m_spareWriters.takeFirst());
        m_recordMode.store(1);
    }
    m_renderFps.store(framesPerSecond);
    {
        std::lock_guard<std::mutex> locker(m_videoWriterLock);
        m_renderPath = path;
    }
    m_renderCodec = codec;
    return true;
}

// Opens the current writer with a codec and a rate it can keep. The rate is the lowest of what the
// exposure allows, what was asked for and what live view reaches: an exposure of 40 ms allows 25,
// a request of 30 changes nothing, a live view at 18.7 lowers it to 18.7, and the file gets 18.
RkAppStatus MvLumidorRecording::initializeVideoWriter(const QString& path, double framesPerSecond)
{
    const QString source = QStringLiteral("MvLumidorDevice::initializeVideoWriter");
    const std::shared_ptr<iRkVideoWriter> writer = videoWriter();
    if (!writer)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("No video writer"), source);
    const QString suffix = QFileInfo(path).suffix().toLower();
    FourCC chosen(0);
    // The first entry that fits the suffix wins when no codec was asked for, so the order of the
    // writer's list decides the default.
    for (const auto& entry : writer->getCodecList()) {
        if (entry.first == suffix && (entry.second == m_renderCodec || m_renderCodec == FourCC(0))) {
            chosen = entry.second;
            break;
        }
    }
    if (chosen == FourCC(0))
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Invalid video encoder proposed by the writer"),
                           source);

    float rate =
        float(1000.0 / m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::Exp).toDouble());
    if (framesPerSecond > 0.0 && framesPerSecond < rate)
        rate = float(framesPerSecond);
    if (const LumidorLiveViewThread* thread = m_device.getLiveThread()) {
        if (thread->getFps() > 0.0f)
            rate = std::min(rate, thread->getFps());
    } else {
        // With no live thread there is no measured rate, so a fixed cap bounds very short
        // exposures: 0.05 ms would give 20000 and is cut to 10000.
        rate = std::min(rate, 10000.0f);
    }
    // A live view slower than a frame a second still records at a whole rate the writers accept.
    rate = std::max(rate, 1.0f);
    // The writers take a whole rate; frames are written at that same rate, or a file recorded at
    // 1.9 frames a second would be stamped 1 and play twice as long as it was recorded.
    const int wholeRate = int(rate);
    m_recordFps.store(float(wholeRate));
    const unsigned bitrate = RkAppSettings::value(QStringLiteral("ST_VidBitrate"), 4000000u).toUInt();
    const RkAppStatus status = writer->initialize(path, m_device.getLiveImageSize(m_device.m_activeDevice), wholeRate,
                                                  1, int(bitrate), chosen, 0);
    if (status.isError())
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Video writer initialization failed"), source,
                           status);
    return status;
}

bool MvLumidorRecording::startVideoRecording(int device)
{
    const int mode = m_recordMode.load();
    // The state must equal StateLive exactly. With the capture bit also set the comparison fails,
    // which keeps a second recording from starting over a running one.
    if (mode == 0 ||
        m_device.getParamValueCopy(device, RkPhotoDeviceDriver::CamState).toInt() != RkPhotoDeviceDriver::StateLive)
        return false;
    m_recordedPath.clear();
    {
        // The cut mark of the previous recording is kept until here. It has to go before the first
        // new frame, or recordingCut() would take the new recording for one already cut and ignore
        // its failure.
        std::lock_guard<std::mutex> locker(m_recordingCutLock);
        m_recordingCutCause = RkAppStatus();
        m_recordingCut.store(false);
    }
    if (mode == 1) {
        RkAppStatus status = initializeVideoWriter(renderPath(), m_renderFps.load());
        // A writer that cannot take this size or rate leaves the file to the next one offered; only
        // the last one's failure is the recording's.
        while (status.isError() && !m_spareWriters.isEmpty()) {
            setVideoWriter(m_spareWriters.takeFirst());
            status = initializeVideoWriter(renderPath(), m_renderFps.load());
        }
        m_spareWriters.clear();
        // A failure of startRecording() is final: only a failed initialization moves on to the
        // next writer, and the spares are already released here.
        if (status.isOk())
            status = videoWriter()->startRecording();
        if (status.isError()) {
            RkAppStatus().setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Cannot start recording"),
                                          QStringLiteral("MvLumidorDevice::startVideoRecording"), status);
            // Mode 0 makes a new setRenderFile() necessary before another attempt, since the
            // offered writers are used up.
            m_recordMode.store(0);
            return false;
        }
    }
    {
        // A folder whose drive goes away leaves a bare folder of the disk below, or none: the
        // recording stops there instead of writing on.
        std::lock_guard<std::mutex> locker(m_videoWriterLock);
        m_folder.note(QFileInfo(m_renderPath).absolutePath());
    }
    // The state changes last, when writer and folder watch are both ready, because the capture bit
    // tells the rest of the driver that recording runs.
    const int state = RkPhotoDeviceDriver::StateLive | RkPhotoDeviceDriver::StateCapture;
    m_device.setCameraParam(device, RkPhotoDeviceDriver::CamState, state);
    emit m_device.signalPhotoDeviceStateChanged(state);
    return true;
}

namespace {

// The innermost cause's message: what the system said.
QString systemReason(const RkAppStatus& status)
{
    QString reason = status.getMessage();
    // Follows the chain of first causes until a status that is no error. With A caused by B caused
    // by C the text of C is returned; a status without a cause gives its own message.
    for (RkAppStatus cause = status.getFirstCause(); !cause.isOk(); cause = cause.getFirstCause())
        reason = cause.getMessage();
    return reason;
}

// Once the stop has run to its end: the box waits for the user, and the camera's state would wait with it.
// `where` tells where the recording was kept, when that is not where it was asked to go.
void tellUser(const QString& text, const RkAppStatus& cause, const QString& where = QString())
{
    // The place is appended after arg() has run, so a "%1" in a folder name stays as it is.
    const QString told = where.isEmpty() ? text.arg(systemReason(cause)) : text.arg(systemReason(cause)) + '\n' + where;
    RkAppStatus status(RkAppStatus::Error, -1, told,
                       QStringLiteral("MvLumidorDevice::closeVideoRecording"), cause);
    status.setPreferredDestination(RkAppStatus::DestLogFile | RkAppStatus::DestMessageBox);
    // The lambda holds its own copy of the status, as the local one is gone when the event loop
    // gets to the call.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [status] { status.logStatus(); }, Qt::QueuedConnection);
}

} // namespace

void MvLumidorRecording::recordingCut(const RkAppStatus& why)
{
    {
        std::lock_guard<std::mutex> locker(m_recordingCutLock);
        // Only the first cut of a recording counts: later ones neither replace the cause nor post
        // another event.
        if (m_recordingCut.load())
            return;
        m_recordingCutCause = why;
        m_recordingCut.store(true);
    }
    // The event carries no data; the cause waits in the member until reportRecordingEnd() reads
    // it. Qt owns the event once it is posted.
    QCoreApplication::postEvent(&m_device, new QEvent(QEvent::Type(EventRecordingCut)));
}

void MvLumidorRecording::endCutRecording()
{
    const int state = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState).toInt();
    // A recording that is being closed, or was, reports the cut itself.
    if (theWriterClosing.load() || !(state & RkPhotoDeviceDriver::StateCapture))
        return;
    const int mode = m_recordMode.load();
    if (mode == 1 && videoWriter())
        closeVideoRecording();
    else if (mode == 2)
        reportRecordingEnd(RkAppStatus()); // each frame file was whole once written: nothing to close
    else
        return;
    // The state is read afresh because closeVideoRecording() processes events, which may have
    // changed it since the top of the method. Only the capture bit is cleared, so live view stays
    // marked as running.
    const int live = m_device.getParamValueCopy(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState).toInt() &
                     ~RkPhotoDeviceDriver::StateCapture;
    m_device.setCameraParam(m_device.m_activeDevice, RkPhotoDeviceDriver::CamState, live);
    emit m_device.signalPhotoDeviceStateChanged(live);
}

// Looks synchronous to the caller, yet processes events while it waits, so other slots and timers
// can run before it returns. Code that calls it must not rely on state read beforehand.
bool MvLumidorRecording::closeVideoRecording()
{
    const std::shared_ptr<iRkVideoWriter> writer = videoWriter();
    // The watcher is made on demand and lasts until writerClosed() deletes it, so the connection
    // is made once for each watcher.
    if (!m_device.m_futureWatcher) {
        m_device.m_futureWatcher = new QFutureWatcher<int>(&m_device);
        QObject::connect(m_device.m_futureWatcher, &QFutureWatcher<int>::finished, &m_device,
                         &MvLumidorDevice::slotVideoWriterInThreadPoolFinished);
    }
    // Written by the task before it clears the flag, read here after.
    const auto closed = std::make_shared<RkAppStatus>();
    // Set before the task is started. A quick task could otherwise clear the flag first, and the
    // loop below would then wait without end.
    theWriterClosing.store(true);
    m_device.m_futureWatcher->setFuture(QtConcurrent::run([writer, closed] {
        *closed = writer->closeWriter(false);
        const int result = closed->isOk() ? 1 : 0;
        theWriterClosing.store(false);
        return result;
    }));
    // User input is held back, so no click can start or stop anything halfway through the close;
    // each pass handles events for at most about 10 ms.
    while (theWriterClosing.load())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    // Read through the local pointer, which keeps the writer alive even if an event handled in the
    // loop has released the member.
    m_recordedPath = writer ? writer->recordedPath() : QString();
    m_recordMode.store(0);
    return reportRecordingEnd(*closed);
}

bool MvLumidorRecording::reportRecordingEnd(const RkAppStatus& closed)
{
    // The mark stays until the next recording starts: a frame the live-view thread hands on after
    // the close finds it and goes nowhere.
    RkAppStatus cut;
    bool wasCut = false;
    {
        // Mark and cause are read under one lock so that they belong to the same cut.
        std::lock_guard<std::mutex> locker(m_recordingCutLock);
        wasCut = m_recordingCut.load();
        cut = m_recordingCutCause;
    }
    if (wasCut) {
        // The close of a cut file fails for the same reason: the log keeps it, the user hears it once.
        if (closed.isError())
            closed.logStatus();
        // A cut recording counts as failed even when its file closed well; in that case the
        // message of the close is passed on as the place of the file.
        tellUser(MvLumidorDevice::tr("Video recording stopped: %1"), cut, closed.isOk() ? closed.getMessage() : QString());
        return false;
    }
    if (closed.isError()) {
        tellUser(MvLumidorDevice::tr("Video recording could not be finished: %1"), closed);
        return false;
    }
    return true;
}

// Does nothing without a watcher, so a repeated call does no harm. The signal is disconnected
// first, then the task is waited for, and only then are the writer and the watcher released.
void MvLumidorRecording::writerClosed()
{
    if (!m_device.m_futureWatcher)
        return;
    QObject::disconnect(m_device.m_futureWatcher, &QFutureWatcher<int>::finished, &m_device,
                        &MvLumidorDevice::slotVideoWriterInThreadPoolFinished);
    m_device.m_futureWatcher->waitForFinished();
    m_device.m_futureWatcher->result();
    // Released after a failed close as well.
    setVideoWriter(nullptr);
    delete m_device.m_futureWatcher;
    m_device.m_futureWatcher = nullptr;
}

// Describes the active camera only; for another device, or with none active, the info is left
// untouched.
void MvLumidorRecording::updateMediaInfo(int device, RkMediaInfo* info)
{
    if (!info || device != m_device.m_activeDevice || m_device.m_activeDevice < 0)
        return;
    auto value = [this, device](int param) { return m_device.getParamValueCopy(device, param); };
    info->setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona Optical Systems"));
    info->setParameter(RkMediaInfo::ParamModel,
                       QStringLiteral("Veltrona %1 camera").arg(value(RkPhotoDeviceDriver::FriendlyName).toString()));
    const int rotation = value(RkPhotoDeviceDriver::Rotation).toInt();
    const int orientation = rotation == -90 ? 6 : rotation == 90 ? 2 : rotation == 180 ? 4 : 1;
    info->setParameter(RkMediaInfo::ParamOrientation,
                       orientation + (value(RkPhotoDeviceDriver::Mirror).toBool() ? 1 : 0));
    info->setParameter(RkMediaInfo::ParamExposureTime, value(RkPhotoDeviceDriver::Exp));
    info->setParameter(RkMediaInfo::ParamExposureProgram, value(RkPhotoDeviceDriver::AutoExp).toBool() ? 2 : 1);
    info->setParameter(RkMediaInfo::ParamBlackLevel, value(RkPhotoDeviceDriver::BlackLevel));
    const ParamRange choices = m_device.getParamRange(device, RkPhotoDeviceDriver::ColorMatrixMode);
    const QVariant matrixMode = value(RkPhotoDeviceDriver::ColorMatrixMode);
    // The range pairs a name with a value, and the name is what gets stored. When no entry matches
    // the current value the parameter stays unset.
    for (const auto& choice : choices) {
        if (choice.second == matrixMode) {
            info->setParameter(RkMediaInfo::ParamColorMatrixMode, choice.first);
            break;
        }
    }
    const int illumination = value(RkPhotoDeviceDriver::Illumination).toInt();
    info->setParameter(RkMediaInfo::ParamIllumination,
                       illumination == 0 ? 2800 : illumination == 1 ? 3200 : illumination == 2 ? 5000 : 0);
    info->setParameter(RkMediaInfo::ParamGain, value(RkPhotoDeviceDriver::Gain));
    info->setParameter(RkMediaInfo::ParamColorSkew, value(RkPhotoDeviceDriver::ColorSkew));
    // Live images are described by the live mode, others by the capture mode. The pixel transform
    // below depends on the same choice.
    const int modeParam = (value(RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateLive)
                              ? RkPhotoDeviceDriver::Mode
                              : RkPhotoDeviceDriver::CaptureMode;
    const int mode = value(modeParam).toInt();
    info->setParameter(RkMediaInfo::ParamResMode, mode);
    info->setParameter(RkMediaInfo::ParamTransformation, QVariant::fromValue(m_device.getPixelTransform(device, mode)));
    info->setParameter(RkMediaInfo::ParamExifGamma, value(RkPhotoDeviceDriver::Gamma));
    // The third field of the identifier is taken as the serial number: "a::b::c" gives "c". With
    // fewer than three fields the driver's own serial parameter is used.
    const QStringList fields = QString::fromLatin1(m_device.m_cameraList.guid(device)).split(QStringLiteral("::"));
    info->setParameter(RkMediaInfo::ParamCameraSerialNumber,
                       fields.size() >= 3 ? fields.at(2) : value(RkPhotoDeviceDriver::SerialNum).toString());
}
