#include "lumidorliveviewthread.h"

#include "comapartment.h"
#include "devhubevents.h"
#include "irkvideowriter.h"
#include "liveframepool.h"
#include "lumidorevents.h"
#include "lumidorglobals.h"
#include "mediafolderwatch.h"
#include "mvlumidordevice.h"
#include "rkappsettings.h"
#include "rkproconqueue.h"
#include "sdkimageconversion.h"
#include "vexcamcalls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// The SDK's answer when no image came within the fetch's time limit.
constexpr int kFetchTimedOut = -1501;

void deleteRecords(const QList<void*>& entries)
{
    for (void* entry : entries)
        deleteTransferRecord(static_cast<TransferData*>(entry));
}

// The recording's folder went away: the frame is not written, for the reason given.
RkAppStatus folderGone(const QString& source, const QString& reason)
{
    return RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("Cannot write frame"), source,
                       RkAppStatus(RkAppStatus::Error, 0, reason, source));
}

} // namespace

LumidorLiveViewThread::LumidorLiveViewThread(QObject* target, MvLumidorDevice* device)
    : m_device(device), m_target(target), m_queue(new RkProConQueue(kDisplayQueueSize)),
      m_pool(std::make_shared<LiveFramePool>(kFramePoolSize))
{
}

// The queue lives on while a posted event still holds it; the pool while a record does.
LumidorLiveViewThread::~LumidorLiveViewThread()
{
    joinLoop();
}

void LumidorLiveViewThread::joinLoop()
{
    wait();
    // The loop's last store orders all it did before what follows; QThread's own hand-over
    // passes Qt's locks, which the thread sanitizer cannot see.
    (void)m_waiting.load(std::memory_order_acquire);
}

RkImage* LumidorLiveViewThread::convertSdkImage(LiveFramePool& pool, const void* data, int format, int width,
                                                int height)
{
    RkImage::BitDepth depth = RkImage::Depth8;
    if (!data || width <= 0 || height <= 0 || !sdkImageDepth(format, depth))
        return nullptr;
    RkImage* image = pool.take(width, height, 3, depth);
    if (image)
        copySdkPixels(data, format, *image);
    return image;
}

void LumidorLiveViewThread::getLastImageFromQueue(RkAppStatus& out, Vexcam_ImageHandle& handle, void*& data)
{
    int result = 0;
    const unsigned restartsBefore = m_ownRestarts.load();
    {
        RkExclusiveLocker locker(&theSdkLock);
        result = vexcam().getImage(m_cameraHandle.load(), &handle, &data, kFetchTimeoutMs);
    }
    // A time-out only gives the loop a chance to see pause, stop and shading; the end of a fetch
    // that the driver's own abort of a stop broke is no failure either, nor any fetch after a
    // restart the driver asked for until the next image (the camera runs again after it; a busy
    // machine may see more than one fetch end before that).
    const unsigned restartsNow = m_ownRestarts.load();
    if (result == 0)
        m_restartsAtLastImage = restartsBefore;
    const bool ownRestart = result < 0 && ((restartsNow & 1u) || restartsNow != m_restartsAtLastImage);
    const bool ownAbort = result < 0 && (m_paused.load() || m_stopRequested.load() || ownRestart);
    if (result == 0 || result == kFetchTimedOut || ownAbort) {
        out = m_device->m_okStatus;
        return;
    }
    const QString source = QStringLiteral("getLastImageFromQueue()");
    if (result > 0) {
        out = RkAppStatus(RkAppStatus::Warning, result, QStringLiteral("Vexcam warning"), source);
        return;
    }
    const char* description = nullptr;
    const char* name = nullptr;
    vexcam().getErrorDescription(result, &description, &name);
    RkAppStatus cause;
    if (description && name) {
        cause = RkAppStatus(RkAppStatus::Error, result,
                            QString::fromLatin1(name) + QLatin1Char(' ') + QString::fromLatin1(description),
                            QStringLiteral("Vexcam_GetImage()"));
    }
    out = RkAppStatus();
    out.setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("Getting image failed"), source, cause);
    // Asking again would get the same answer at once, for ever: the loop waits as when paused
    // until live video is resumed or started again.
    if (fetchEndedAcquisition(result))
        m_paused.store(true);
}

void LumidorLiveViewThread::startThread()
{
    if (isRunning())
        return;
    m_paused.store(true);
    start(QThread::InheritPriority);
    pauseAndWait();
}

bool LumidorLiveViewThread::resumeLive()
{
    if (!isRunning() || !m_waiting.load())
        return false;
    emptyQueue();
    // Taking the mutex orders the wake after the loop's wait began. The loop counts as
    // fetching from here on, so a pause asked for at once is not taken for done.
    std::lock_guard<std::mutex> locker(theLiveMutex);
    m_stopRequested.store(false);
    m_paused.store(false);
    m_waiting.store(false);
    theLiveCondition.notify_all();
    return true;
}

void LumidorLiveViewThread::stopThread()
{
    m_stopRequested.store(true);
    if (isRunning() && m_waiting.load()) {
        std::lock_guard<std::mutex> locker(theLiveMutex);
        theLiveCondition.notify_all();
    }
    joinLoop();
}

bool LumidorLiveViewThread::isLiveActive()
{
    if (!isRunning())
        return false;
    if (theLiveMutex.try_lock()) {
        theLiveMutex.unlock();
        return false;
    }
    return !m_waiting.load();
}

void LumidorLiveViewThread::pauseAndWait()
{
    while (isRunning() && !m_waiting.load()) {
        m_paused.store(true);
        QThread::yieldCurrentThread();
    }
}

void LumidorLiveViewThread::emptyQueue()
{
    deleteRecords(m_queue->clear());
}

void LumidorLiveViewThread::run()
{
    ComApartmentGuard apartment;
    std::unique_lock<std::mutex> liveLock(theLiveMutex);
    m_stopRequested.store(false);
    m_paused.store(true);
    RkAppStatus status = m_device->m_okStatus;
    QElapsedTimer timer;
    timer.start();
    int frames = 0;
    qint64 elapsedSum = 0;
    qint64 recTime = 0;
    int recFrames = 0;
    double nextWrite = 0.0;
    int lastExposure = 0;

    for (;;) {
        if (m_paused.load()) {
            // No frames while paused: the rate reads 0 from now on.
            m_fps.store(0.0f);
            // Marked again before each wait: a resume clears the mark before the loop wakes.
            while (m_paused.load() && !m_stopRequested.load()) {
                m_waiting.store(true);
                theLiveCondition.wait(liveLock);
            }
            timer.restart();
            frames = 0;
            elapsedSum = 0;
            recTime = 0;
            nextWrite = 0.0;
            m_fps.store(0.0f);
            m_waiting.store(false);
        }
        if (m_stopRequested.load())
            break;
        if (theShadingRunning.load()) {
            QThread::msleep(300);
            continue;
        }

        Vexcam_ImageHandle image = nullptr;
        void* data = nullptr;
        getLastImageFromQueue(status, image, data);

        const int recordMode = m_device->m_recording.recordMode();
        if (recordMode == 0) {
            recTime = 0;
            nextWrite = 0.0;
            recFrames = 0;
        } else {
            if (recFrames == 0) {
                timer.restart();
                recTime = 0;
            }
            recTime += timer.elapsed();
        }
        elapsedSum += timer.restart();

        if (status.isError()) {
            if (RkAppSettings::isDebugMessages()) {
                const RkAppStatus cause = status;
                status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Vexcam error"),
                                       QStringLiteral("LumidorLiveViewThread::run"), cause);
            }
            status = m_device->m_okStatus;
            if (image)
                vexcam().releaseImage(image);
            continue;
        }
        if (!image)
            continue; // the fetch timed out
        if (!serveFrameRequests(status, image)) {
            vexcam().releaseImage(image);
            status = m_device->m_okStatus;
            continue;
        }
        status = m_device->m_okStatus;

        int32_t size[2] = {0, 0};
        int32_t format = 0;
        if (vexcam().getIntParameter(image, ParameterIdImageModeSize, size, 2, 0) != 0)
            size[0] = size[1] = 0;
        if (vexcam().getIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0) != 0)
            format = 0;
        RkImage* frame = convertSdkImage(*m_pool, data, format, size[0], size[1]);
        vexcam().releaseImage(image);

        if (frame && recordMode != 0) {
            const int state = m_device->getParamValueCopy(m_device->m_activeDevice, RkPhotoDeviceDriver::CamState).toInt();
            if (state & RkPhotoDeviceDriver::StateCapture) {
                recordFrame(frame, recTime, recFrames, nextWrite);
                ++recFrames;
            } else {
                recFrames = 0;
                recTime = 0;
            }
        }

        ++frames;
        if (elapsedSum == 0) {
            elapsedSum = 1;
        } else if (elapsedSum > 1000) {
            m_fps.store(float(frames * 1000.0 / double(elapsedSum)));
            frames = 0;
            elapsedSum = 0;
        }

        const int device = m_device->m_activeDevice;
        if (frames % 5 == 0 && m_device->getParamValueCopy(device, RkPhotoDeviceDriver::AutoExp).toBool()) {
            int32_t us = 0;
            if (vexcam().getIntParameter(m_cameraHandle.load(), ParameterIdImageCaptureExposureTimeUsec, &us, 1, 0) ==
                0) {
                const double exposure = us / 1000.0;
                const int tenths = int(exposure * 10.0);
                if (tenths != lastExposure) {
                    m_device->setParamValueDirect(device, RkPhotoDeviceDriver::Exp, exposure);
                    QCoreApplication::postEvent(m_device,
                                                new LumidorValueEvent<double>(EventExposureChanged, exposure));
                    lastExposure = tenths;
                }
            }
        }

        if (frame) {
            if (recordMode == 1 && frames % 5 != 0)
                m_pool->give(frame);
            else
                display(frame);
        }
        if (m_stopRequested.load())
            break;
    }
    emptyQueue();
    m_pool->trim();
    m_waiting.store(false, std::memory_order_release);
}

bool LumidorLiveViewThread::serveFrameRequests(const RkAppStatus& status, Vexcam_ImageHandle image)
{
    if (status.isWarning()) {
        int32_t secondary = 0;
        if (vexcam().getIntParameter(image, ParameterIdImageProcessingSecondaryError, &secondary, 1, 0) == 0 &&
            secondary < 0) {
            // Each latch is taken once; only its first setting ends the requester's wait.
            if (secondary == -1873 && !m_device->m_corrections.latchTooBright())
                theFrameHandshake.store(false);
            else if (secondary == -1872 && !m_device->m_corrections.latchTooDark())
                theFrameHandshake.store(false);
            const char* description = nullptr;
            const char* name = nullptr;
            if (RkAppSettings::isDebugMessages() &&
                vexcam().getErrorDescription(secondary, &description, &name) == 0 && description) {
                RkAppStatus().setAndLogStatus(RkAppStatus::Warning, 0, QString::fromLatin1(description),
                                              QStringLiteral("Vexcam_GetImage"));
            }
        }
        return true;
    }
    if (theBlackBalanceLevel.load(std::memory_order_acquire) < 0.0) {
        int32_t roi[4] = {0, 0, 0, 0};
        if (vexcam().getIntParameter(image, ParameterIdImageCaptureRoi, roi, 4, 0) == 0 && roi[2] > 0 && roi[3] > 0) {
            const QRect region = theBlackBalanceRoi;
            const double values[4] = {double(region.x()) / roi[2], double(region.y()) / roi[3],
                                      double(region.width()) / roi[2], double(region.height()) / roi[3]};
            if (vexcam().setDoubleParameterArray(image, ParameterIdImageProcessingBlackBalanceRoi, values, 4) == 0) {
                double level[2] = {0.0, 0.0};
                if (vexcam().getDoubleParameter(image, ParameterIdImageProcessingBlackBalance, level, 2, 0) == 0 &&
                    level[1] > 0.0)
                    theBlackBalanceLevel.store(level[1]);
                theFrameHandshake.store(false);
            }
        }
        return true;
    }
    int32_t mode = 0;
    int32_t algorithm = 4;
    if (vexcam().getIntParameter(image, ParameterIdExposureControlMode, &mode, 1, 0) != 0)
        mode = 0;
    if (vexcam().getIntParameter(image, ParameterIdExposureControlAlgorithm, &algorithm, 1, 0) != 0)
        algorithm = 4;
    if (mode != 0 && algorithm == 5) {
        int32_t controlStatus = 0;
        if (vexcam().getIntParameter(image, ParameterIdExposureControlStatus, &controlStatus, 1, 0) != 0)
            controlStatus = 0;
        if (controlStatus < 2)
            return false;
        theFrameHandshake.store(false);
    }
    return true;
}

void LumidorLiveViewThread::recordFrame(RkImage* image, qint64 recTime, int recFrames, double& nextWrite)
{
    const int recordMode = m_device->m_recording.recordMode();
    if (recordMode == 1) {
        if (recTime != 0 && double(recTime) < nextWrite)
            return;
        const std::shared_ptr<iRkVideoWriter> writer = m_device->videoWriter();
        const float fps = m_device->getRecordFps();
        if (writer && fps > 0.0f && !m_device->isRecordingCut()) {
            const QString moved = m_device->m_recording.folderChange();
            const RkAppStatus written =
                moved.isEmpty() ? writer->writeFrame(image, recTime * 1000, qint64(1000000.0 / fps))
                                : folderGone(QStringLiteral("LumidorLiveViewThread::recordFrame"), moved);
            if (written.isError())
                m_device->recordingCut(written);
            nextWrite += 1000.0 / fps;
        }
    } else if (recordMode == 2 && !m_device->isRecordingCut()) {
        // The first frame that cannot be saved ends the recording, as a refused frame of a video
        // does: the frames before it stay, each a whole file.
        QString reason = m_device->m_recording.folderChange();
        if (!reason.isEmpty() ||
            !writeFrameFile(image, recTime, recFrames, m_device->m_recording.renderFps(), &reason)) {
            const QString source = QStringLiteral("LumidorLiveViewThread::writeFrameFile");
            const QString message =
                QStringLiteral("Cannot write frame file %1").arg(frameFileName(m_device->renderPath(), recFrames));
            RkAppStatus failed = reason.isEmpty() ? RkAppStatus(RkAppStatus::Error, 0, message, source)
                                                  : RkAppStatus(RkAppStatus::Error, 0, message, source,
                                                                RkAppStatus(RkAppStatus::Error, 0, reason, source));
            // The user hears of it once, from the recording's end.
            failed.setPreferredDestination(RkAppStatus::DestLogFile);
            failed.logStatus();
            m_device->recordingCut(failed);
        }
    }
}

bool LumidorLiveViewThread::writeFrameFile(RkImage* frame, qint64, int frameIndex, double framesPerSecond,
                                           QString* reason)
{
    // Through the folder as it was when the recording started: a file system unmounted after the
    // folder's check leaves its bare mount point behind, which must not take the frame.
    const int folder = m_device->m_recording.folderDescriptor();
    if (folder < 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QString name = QFileInfo(frameFileName(m_device->renderPath(), frameIndex)).fileName();
    const bool written =
        LumidorFrameFile::write(frame, MediaFolderWatch::pathThrough(folder, name), framesPerSecond, reason);
    ::close(folder);
    return written;
}

void LumidorLiveViewThread::display(RkImage* image)
{
    // A tool's frame thread keeps or frees the frames it takes, so they leave the pool.
    if (RkProConQueue* target = m_device->getTargetQueue()) {
        TransferData* record = m_pool->handOver(image);
        if (!target->push(record))
            deleteTransferRecord(record);
        return;
    }
    TransferData* record = m_pool->makeRecord(image);
    if (!m_queue->push(record)) {
        deleteTransferRecord(record);
        return;
    }
    auto* event = new PreviewReadyEvent(nullptr, true);
    event->theQueue = m_queue;
    event->theFrameRate = m_fps.load();
    if (QObject* target = m_target.load(std::memory_order_acquire))
        QCoreApplication::postEvent(target, event);
    else
        delete event;
}
