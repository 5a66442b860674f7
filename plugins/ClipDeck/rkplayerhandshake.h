#pragma once

#include "rkappstatus.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class RkImage;

// What both readers' player threads share: the pause/resume/stop handshake with the GUI thread
// and the delivery of frames as posted events. Busy = running and not idle. A wake sent before
// the thread waits is remembered; requests and the seek target are atomic.
class RkPlayerHandshake : public QThread
{
public:
    explicit RkPlayerHandshake(QObject* receiver);

    // "The thread doesn't stop" after 3000 ms, else the thread's status.
    RkAppStatus stopThread();
    // True when the thread is idle (or not running) within 3000 ms.
    bool waitUntilIdle();
    // A busy thread is left alone; otherwise plays on from where it is.
    void resumePlayback();
    // Waits for the idle state, sets the target (100-ns units) and wakes the thread.
    void positionOn(qint64 target);
    bool isBusy();
    // Frames are no longer posted (the reader is going away while the thread still runs).
    void detachReceiver();
    // Stops and deletes the thread. One that does not stop is given up instead of terminated: it
    // posts nothing more and deletes itself once finished. True when it was given up.
    static bool release(RkPlayerHandshake* player);

protected:
    // Thread side: idle until woken; false on a stop request.
    bool waitForWake();
    void wake();
    // Posts a frame event; the image is freed when there is no receiver any more.
    void deliver(RkImage* image, qint64 timeUs, int flag);

    std::atomic<int> m_stopRequest{1};
    std::atomic<int> m_interruptRequest{0};
    std::atomic<qint64> m_seekTarget{-1};
    RkAppStatus m_status;

private:
    QMutex m_mutex;
    QWaitCondition m_wakeCondition;
    QWaitCondition m_idleChanged;
    bool m_idle = false;
    bool m_wakePending = false;
    QObject* m_receiver;
};
