/*
 * Runs the queue through which accessory requests reach the camera SDK, and follows Z moves until
 * they end. enqueueRequest() puts requests at the front of a list guarded by m_mutex, and run()
 * takes them from the back, with a semaphore counting the entries. A move polls the position and
 * posts it to the Z driver, giving way as soon as another request waits or a stop is asked for.
 * Speed moves need measureSpeed() to have timed the travel first. stopCommandThread() ends the
 * loop, which discards what is still queued.
 */
#include "mvvexcommandthread.h"

#include "devhubevents.h"
#include "mvvexaccessories.h"
#include "sdkvaluewrite.h"
#include "vexcamcalls.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

RkAppStatus writeAccessorySdkParameter(Vexcam_CameraHandle handle, unsigned int id, const QVariant& value,
                                       const QString& source)
{
    RkAppStatus status;
    // Before a camera is bound or after it is gone the handle is null; this case gets code -1 and
    // is logged here, because run() ignores the returned status.
    if (!handle) {
        status.setAndLogStatus(RkAppStatus::Error, -1,
                               QStringLiteral("NULL camera handle. Cannot set Vexcam parameter %1").arg(id), source);
        return status;
    }
    int result = 0;
    QString detail;
    if (writeSdkValue(handle, id, value, result, detail) == SdkValueWrite::EmptyList)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Parameter array empty"), source);
    if (result != 0)
        return RkAppStatus(RkAppStatus::Error, result, detail, source);
    return RkAppStatus();
}

void RequestSemaphore::release()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        ++m_count;
    }
    // Notified after the lock is dropped, so the woken thread does not run straight into a mutex
    // that is still held.
    m_released.notify_one();
}

void RequestSemaphore::acquire()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // The predicate covers spurious wake-ups and also a release that came before the wait began.
    m_released.wait(locker, [this] { return m_count > 0; });
    --m_count;
}

void RequestSemaphore::drain()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_count = 0;
}

MvVexCommandThread::~MvVexCommandThread()
{
    // Has to happen here, while the list, the mutex and the semaphore still exist for run(), and
    // before the QThread base is destroyed, which must not happen to a running thread.
    stopCommandThread(this);
}

bool MvVexCommandThread::enqueueRequest(const AccessoryRequest& request)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    // Checked before merging, so with ten requests waiting even one of the same kind is refused.
    // Nothing can be queued ahead of the thread's start.
    if (m_requests.size() >= kMaxRequests || !isRunning())
        return false;
    // Only the newest entry can absorb a request, which keeps the order between kinds: speed 2,
    // stop, speed 4 stay three entries.
    if (!m_requests.isEmpty() && m_requests.first().type == request.type) {
        // Merged into the newest: the number of waiting requests stays.
        AccessoryRequest& newest = m_requests.first();
        // An absolute target or a speed replaces the waiting one, while relative moves add up: +5
        // followed by +3 becomes a single +8. The semaphore is not released, as it counts entries.
        if (request.type == AccessoryRequest::MoveAbsolute || request.type == AccessoryRequest::MoveSpeed)
            newest.value = request.value;
        else if (request.type == AccessoryRequest::MoveRelative)
            newest.value = newest.value.toInt() + request.value.toInt();
        return true;
    }
    m_requests.prepend(request);
    m_semaphore.release();
    return true;
}

AccessoryRequest MvVexCommandThread::takeRequest()
{
    // The semaphore comes before the list lock; waiting with m_mutex held would block
    // enqueueRequest(), and no request could ever arrive. The list may be empty after the wake-up,
    // since stopCommandThread() releases without adding an entry; the result then has type None.
    m_semaphore.acquire();
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests.isEmpty() ? AccessoryRequest() : m_requests.takeLast();
}

AccessoryRequest MvVexCommandThread::peekRequest()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests.isEmpty() ? AccessoryRequest() : m_requests.last();
}

int MvVexCommandThread::waitingRequests()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests.size();
}

bool MvVexCommandThread::listEmpty()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    return m_requests.isEmpty();
}

void MvVexCommandThread::stopCommandThread(MvVexCommandThread* thread)
{
    if (!thread)
        return;
    thread->m_stop = true;
    // Wakes a loop that is blocked in takeRequest(); run() tests the flag right after waking.
    thread->m_semaphore.release();
    QElapsedTimer timer;
    timer.start();
    while (thread->isRunning() && timer.elapsed() < 1000) {
        // Set again on each pass because run() clears the flag on entry, so a thread that was only
        // just starting would otherwise lose the stop.
        thread->m_stop = true;
        thread->wait(10);
    }
    if (thread->isRunning()) {
        // Last resort after about 1 s, for a loop held up in a call that does not return.
        thread->terminate();
        thread->wait();
    }
    // The loop's last step releases the list lock; taking it here orders that release before
    // whatever the caller does next, the thread object's destruction included.
    std::lock_guard<std::mutex> locker(thread->m_mutex);
}

int MvVexCommandThread::speedStep(int minimum, int maximum, int speed, double maxSpeedFactor, int& fullTravelMs)
{
    // Passed by reference, so the raised time is also stored in the caller's variable.
    if (fullTravelMs <= 2000)
        fullTravelMs = 2000;
    // The share of the range covered in 100 ms, the length of kPollMs. Range 0 to 1000, speed 2 of
    // 8 and 4000 ms give 1000 * 25 / 4000 = 6.25, cut to 6; speed -8 at 2000 ms gives -50. A short
    // range can yield 0: 100 units at speed 1 and 2000 ms make 0.625.
    return int(double(maximum - minimum) * (speed / maxSpeedFactor * 100.0) / fullTravelMs);
}

Vexcam_CameraHandle MvVexCommandThread::zHandle() const
{
    MvVexZDriver* driver = m_zDriver.load();
    return driver ? driver->cameraHandle() : nullptr;
}

int MvVexCommandThread::readZPosition(int fallback) const
{
    int32_t value = fallback;
    // On failure the caller's fallback is returned, so pollers go on with the last position they
    // know.
    if (vexcam().getIntParameter(zHandle(), ParameterIdCameraFeaturesZPosition, &value, 1, 0) != 0)
        return fallback;
    return value;
}

MvVexCommandThread::ZRange MvVexCommandThread::readZ() const
{
    ZRange z;
    const Vexcam_CameraHandle handle = zHandle();
    // Without a driver the position and both limits stay 0; a query that fails likewise leaves its
    // own field at 0.
    if (!m_zDriver.load())
        return z;
    int32_t value = 0;
    if (vexcam().getIntParameter(handle, ParameterIdCameraFeaturesZPosition, &value, 1, 0) == 0)
        z.position = value;
    if (vexcam().getIntParameter(handle, ParameterIdCameraFeaturesZPosition, &value, 1, 1) == 0)
        z.minimum = value;
    if (vexcam().getIntParameter(handle, ParameterIdCameraFeaturesZPosition, &value, 1, 2) == 0)
        z.maximum = value;
    return z;
}

void MvVexCommandThread::postZ(bool finished, int position) const
{
    MvVexZDriver* driver = m_zDriver.load();
    if (!driver)
        return;
    // postEvent() takes ownership of the event and delivers it in the driver's own thread, so the
    // driver's parameters are not touched from here.
    if (finished)
        QCoreApplication::postEvent(driver, new ZMoveFinishedEvent(position));
    else
        QCoreApplication::postEvent(driver, new ZPositionEvent(position));
}

int MvVexCommandThread::waitForPosition(int target, int timeoutMs, int tolerance) const
{
    QElapsedTimer timer;
    timer.start();
    // With the target as fallback, a failed first read counts as arrival and ends the wait at
    // once; later failures repeat the last position until the time is up.
    int position = readZPosition(target);
    while (std::abs(position - target) > tolerance && timer.elapsed() < timeoutMs && !m_stop) {
        QThread::msleep(10);
        position = readZPosition(position);
    }
    return position;
}

void MvVexCommandThread::moveTo(const AccessoryRequest& request, const ZRange& z)
{
    int target = request.value.toInt();
    if (request.type == AccessoryRequest::MoveRelative)
        target += z.position;
    // Limits the target to the travel: from position 900 with a maximum of 1000, a relative +300
    // gives 1200 and is cut to 1000.
    target = std::max(std::min(target, z.maximum), z.minimum);
    writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, target,
                               QStringLiteral("MvVexCommandThread::run"));
    int position = z.position;
    if (listEmpty()) {
        bool moving = false;
        do {
            position = readZPosition(position);
            // A difference of 1 counts as arrived, so a drive that settles one unit off the target
            // does not keep the loop going.
            moving = std::abs(target - position) > 1;
            postZ(false, position);
            QThread::msleep(kPollMs);
        } while (moving && listEmpty() && !m_stop);
    }
    // When the next request is of the same kind the motion carries on, so the finished event is
    // left to that later request.
    if (peekRequest().type != request.type)
        postZ(true, position);
}

void MvVexCommandThread::moveAtSpeed(int speed, const ZRange& z)
{
    // Negative until measureSpeed() has stored a time; without it no step can be computed and the
    // request is dropped.
    if (m_fullTravelMs < 0)
        return;
    const int step = speedStep(z.minimum, z.maximum, speed, m_maxSpeedFactor, m_fullTravelMs);
    int position = z.position;
    if (step == 0) {
        // Nothing would move: report where the drive is instead of spinning.
        postZ(true, position);
        return;
    }
    if (listEmpty()) {
        do {
            if (std::abs(speed) < 1)
                break;
            // The next target starts from the position actually reached, so a drive that lags does
            // not build up a growing lead of targets.
            const int target = std::max(std::min(position + step, z.maximum), z.minimum);
            writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, target,
                                       QStringLiteral("MvVexCommandThread::run"));
            // Waits for the exact position, but at most 600 ms, so a drive that stops short still
            // gets its next step.
            position = waitForPosition(target, 600, 0);
            QThread::msleep(kPollMs);
            postZ(false, position);
            // At either end of the travel further steps would be cut back to the same position, so
            // the move is over.
            if (position == z.minimum || position == z.maximum)
                break;
        } while (listEmpty() && !m_stop);
    }
    if (peekRequest().type != AccessoryRequest::MoveSpeed)
        postZ(true, position);
}

void MvVexCommandThread::run()
{
    m_stop = false;
    while (!m_stop) {
        const AccessoryRequest request = takeRequest();
        // A wake-up caused by the stop must not carry out one more request.
        if (m_stop)
            break;
        // Read afresh for each request: relative moves start from this position, and the limits
        // apply to the camera bound now.
        const ZRange z = readZ();
        switch (request.type) {
        case AccessoryRequest::MoveAbsolute:
        case AccessoryRequest::MoveRelative:
            moveTo(request, z);
            break;
        case AccessoryRequest::MoveSpeed:
            moveAtSpeed(request.value.toInt(), z);
            break;
        case AccessoryRequest::StopMove:
            // Makes the present position the new target, which cancels the rest of the travel. The
            // finished event comes from the interrupted move, which sees a waiting request of
            // another kind.
            writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, readZPosition(z.position),
                                       QStringLiteral("MvVexCommandThread::run"));
            break;
        case AccessoryRequest::SetLedIntensity: {
            MvVexLightDriver* light = m_lightDriver.load();
            writeAccessorySdkParameter(light ? light->cameraHandle() : nullptr,
                                       ParameterIdCameraFeaturesIlluminationIntensity, request.value.toInt(),
                                       QStringLiteral("MvVexCommandThread::run"));
            break;
        }
        default:
            break;
        }
    }
    std::lock_guard<std::mutex> locker(m_mutex);
    // List and count are reset together under the list lock, so a restarted thread does not wake
    // for entries that are gone. The lock order, list before semaphore, is the same as in
    // enqueueRequest().
    m_requests.clear();
    m_semaphore.drain();
}

// Sends the drive to its minimum, times the way to the maximum and returns it to where it was. The
// writes bypass the queue and run in the caller's thread. If one of the first two writes fails,
// the earlier travel time stays; at first that is -1, which keeps speed moves off.
RkAppStatus MvVexCommandThread::measureSpeed()
{
    const QString source = QStringLiteral("MvVexCommandThread::measureSpeed");
    const ZRange z = readZ();
    // The largest entry of the "Z Speed" list.
    m_maxSpeedFactor = 8.0;
    RkAppStatus status = writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, z.minimum, source);
    if (!status.isOk())
        return status;
    // The timed run has to start from the lower end, or it would cover only part of the range.
    waitForPosition(z.minimum, 2000, 1);
    status = writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, z.maximum, source);
    if (!status.isOk())
        return status;
    QElapsedTimer timer;
    timer.start();
    waitForPosition(z.maximum, 2000, 1);
    m_fullTravelMs = int(timer.elapsed());
    status = writeAccessorySdkParameter(zHandle(), ParameterIdCameraFeaturesZPosition, z.position, source);
    if (!status.isOk())
        return status;
    // Waits for the return as well, so the caller resumes with the drive back in place or the 2000
    // ms used up.
    waitForPosition(z.position, 2000, 1);
    return RkAppStatus();
}
