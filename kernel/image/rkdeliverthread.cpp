/*
 * Runs the loop that moves finished frames from the pipe's output to the GUI thread as posted
 * events. It blocks in the pipe until a frame is there, holds it back if the last one was posted
 * too recently, then posts it. A stop request has to break both waits, so it sets the flag, wakes
 * the pacing condition and releases the output semaphore.
 */
#include "rkdeliverthread.h"

#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkpipeevents.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

namespace {

constexpr int kDeliverAtOnce = 1;
constexpr unsigned kDefaultVideoInterval = 20;

} // namespace

RkDeliverThread::RkDeliverThread(RkImageFilterPipe* pipe) : QThread(pipe), m_pipe(pipe)
{
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, this,
            &RkDeliverThread::slotMediaLoadedInKernel);
}

void RkDeliverThread::requestStop()
{
    {
        // The flag is set under the lock so that the wake-up cannot fall between the loop's test
        // of m_stop and its wait.
        QMutexLocker locker(&m_pacingLock);
        m_stop = true;
    }
    m_pacingWake.wakeAll();
    m_pipe->m_outputSemaphore.release();
}

bool RkDeliverThread::stopProcessing()
{
    requestStop();
    return wait();
}

void RkDeliverThread::slotMediaLoadedInKernel()
{
    const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
    if (!info.isVideo()) {
        // With interval 0 the test elapsed < interval never holds, so still images pass at once.
        m_interval = 0;
        return;
    }
    const QVariant rate = info.getParameter(RkMediaInfo::ParamVideoFrameRate);
    const double fps = rate.toDouble();
    // A rate that is not positive gives no interval of its own.
    m_interval = rate.isValid() && fps > 0 ? unsigned(1000.0 / fps) : kDefaultVideoInterval;
}

void RkDeliverThread::run()
{
    QElapsedTimer sincePost;
    sincePost.start();
    while (!m_stop) {
        FrameData frame;
        if (!m_pipe->getNextImageFromOutput(frame))
            continue;
        if (frame.image && frame.image->getChannelNum() == 1)
            frame.image->grayToRGB();
        auto* event = new ProcessedFrameEvent(frame);

        if (!(frame.flags & kDeliverAtOnce)) {
            const qint64 elapsed = sincePost.elapsed();
            const qint64 interval = m_interval;
            // At 25 fps the interval is 40 ms; a frame ready 15 ms after the last post waits
            // another 25 ms.
            if (elapsed > 0 && elapsed < interval) {
                if (RkAppSettings::isDebugMessages())
                    RkAppStatus::logMessage(QStringLiteral("elapsed:%1, interval:%2, msleep: %3")
                                                .arg(elapsed)
                                                .arg(interval)
                                                .arg(interval - elapsed));
                QDeadlineTimer paced(interval - elapsed);
                QMutexLocker locker(&m_pacingLock);
                while (!m_stop && m_pacingWake.wait(&m_pacingLock, paced)) {
                }
            }
        }
        sincePost.restart();
        QCoreApplication::postEvent(m_pipe, event);
    }
    // Cleared on the way out so that the thread can be started again.
    m_stop = false;
}
