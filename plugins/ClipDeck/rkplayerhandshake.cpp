/*
 * Lets a controlling thread pause, position, resume and stop a worker that parks in waitForWake()
 * between jobs. The controlling side sets an atomic request or seek target first and calls wake()
 * afterwards, so the worker finds the value when it runs on. The mutex is not recursive, so wake()
 * and isBusy() must be called without holding it.
 */
#include "rkplayerhandshake.h"

#include "rkmovieframeevent.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>

namespace {
constexpr int kWaitMs = 3000;
}

RkPlayerHandshake::RkPlayerHandshake(QObject* receiver) : m_receiver(receiver) {}

bool RkPlayerHandshake::isBusy()
{
    QMutexLocker locker(&m_mutex);
    return isRunning() && !m_idle;
}

bool RkPlayerHandshake::waitUntilIdle()
{
    QDeadlineTimer deadline(kWaitMs);
    QMutexLocker locker(&m_mutex);
    while (isRunning() && !m_idle) {
        // Raised again on each turn, because a worker that has just taken a wake clears the
        // request. The deadline covers all turns together.
        m_interruptRequest = 1;
        if (!m_idleChanged.wait(&m_mutex, deadline))
            return !isRunning() || m_idle;
    }
    return true;
}

void RkPlayerHandshake::wake()
{
    QMutexLocker locker(&m_mutex);
    m_wakePending = true;
    m_wakeCondition.wakeAll();
}

void RkPlayerHandshake::resumePlayback()
{
    if (isRunning() && isBusy())
        return;
    m_seekTarget = -1;
    wake();
}

void RkPlayerHandshake::positionOn(qint64 target)
{
    waitUntilIdle();
    m_seekTarget = target;
    wake();
}

RkAppStatus RkPlayerHandshake::stopThread()
{
    if (isRunning()) {
        waitUntilIdle();
        // Set before the wake, so that waitForWake() returns false and run() ends.
        m_stopRequest = 1;
        wake();
        if (!wait(kWaitMs))
            return RkAppStatus(RkAppStatus::Warning, -1, "The thread doesn't stop", "RkPlayerThread::stopThread");
    }
    return m_status;
}

void RkPlayerHandshake::detachReceiver()
{
    QMutexLocker locker(&m_mutex);
    m_receiver = nullptr;
}

bool RkPlayerHandshake::waitForWake()
{
    QMutexLocker locker(&m_mutex);
    m_idle = true;
    m_idleChanged.wakeAll();
    while (!m_wakePending && !m_stopRequest.load())
        m_wakeCondition.wait(&m_mutex);
    m_wakePending = false;
    m_idle = false;
    return !m_stopRequest.load();
}

void RkPlayerHandshake::deliver(RkImage* image, qint64 timeUs, int flag)
{
    auto* event = new RkMovieFrameEvent(image, timeUs, flag);
    // Held across the post, so once detachReceiver() has returned no further event goes to the
    // receiver.
    QMutexLocker locker(&m_mutex);
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, event, 0);
    else
        delete event;
}

bool RkPlayerHandshake::release(RkPlayerHandshake* player)
{
    if (!player)
        return false;
    const RkAppStatus stopped = player->stopThread();
    if (!stopped.isWarning() || !player->isRunning()) {
        delete player;
        return false;
    }
    player->detachReceiver();
    connect(player, &QThread::finished, player, &QObject::deleteLater);
    // The thread can end before the connection exists; its finished signal is then missed and
    // deletion is requested here.
    if (player->isFinished())
        player->deleteLater();
    return true;
}
