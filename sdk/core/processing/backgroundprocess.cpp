/*
 * Runs a long camera operation on its own thread and lets other threads poll or abort it. start()
 * registers the job with the camera and launches threadBody(), which takes the camera's lock,
 * calls the derived run() and unregisters the job. The threads share atomics for state, result and
 * progress, while m_events reports that the thread has begun and that the job has ended. The
 * derived run() has to move m_state away from Running itself, since threadBody() does so only when
 * the camera is gone.
 */
#include "processing/backgroundprocess.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/base/readwritelock.h"
#include "main/camera.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace {

constexpr int32_t kStartWaitMs = 1000;
constexpr int64_t kMsPerFrameOverhead = 300;

int64_t msPerFrame(int32_t exposureUs)
{
    return exposureUs / 1000 + kMsPerFrameOverhead;
}

} // namespace

void BackgroundProcessThread::run()
{
    m_job.threadBody();
}

BackgroundProcess::BackgroundProcess(Camera* camera, int32_t operation) : m_camera(camera), m_operation(operation)
{
}

BackgroundProcess::~BackgroundProcess()
{
    endThread();
}

void BackgroundProcess::endThread()
{
    // The flag goes up first, because destroying the thread object joins it and would otherwise
    // wait out the whole run.
    m_abortRequested.store(true);
    m_thread.reset();
}

int32_t BackgroundProcess::start()
{
    if (m_state.load() == Running) {
        VEXCAM_CHECK(E_BACKGROUND_PROCESS_RUNNING);
        return E_BACKGROUND_PROCESS_RUNNING;
    }
    // Joins the previous run's thread. It may still be about to unregister, which must not hit the
    // new registration.
    m_thread.reset();
    // Cleared before the job can be seen registered, so an abort right after the start holds.
    m_abortRequested.store(false);
    int32_t result = m_camera->setBackgroundProcess(this);
    if (!VEXCAM_CHECK(result)) {
        m_abortRequested.store(true);
        return result;
    }
    m_events.mask(0);
    // Before the thread exists, so a poll right after the start never reports the last run's end.
    m_state.store(Running);
    prepare();
    m_thread.reset(new (std::nothrow) BackgroundProcessThread(*this));
    try {
        if (m_thread)
            m_thread->start();
    } catch (const std::system_error&) {
        m_thread.reset();
    }
    // Undoes the start: JobFinished releases a thread waiting in abort(), and the camera becomes
    // free for another job.
    if (!m_thread) {
        result = E_GENERAL_OUT_OF_MEMORY;
        m_result.store(result);
        m_state.store(NotStarted);
        m_events.set(JobFinished);
        m_camera->setBackgroundProcess(nullptr);
        VEXCAM_CHECK(result);
        return result;
    }
    // Running into the timeout is no error; the job stays registered and the caller follows it
    // through getStatus().
    m_events.wait(ThreadRunning, EventFlags::WaitAll, kStartWaitMs);
    return E_OK;
}

void BackgroundProcess::threadBody()
{
    {
        // Shared, as every user of the camera's objects: API calls go on, closing waits.
        ReadWriteLockGuard guard(ReadWriteLock::Shared);
        Camera* camera = getCameraAndLock(m_camera->handle(), guard);
        m_events.set(ThreadRunning);
        if (camera) {
            run();
        } else {
            m_result.store(E_CAM_MANAHER_CAMERA_CLOSED_MEANWHILE);
            m_state.store(NotStarted);
        }
        // Before unregistering: an aborting thread waits for it holding the background mutex.
        m_events.set(JobFinished);
        m_camera->setBackgroundProcess(nullptr);
    }
}

int32_t BackgroundProcess::abort()
{
    m_abortRequested.store(true);
    // Stopping the acquisition ends the supply of images a job may be waiting for. Don't call this
    // on the job's own thread, which sets JobFinished only after run() has returned.
    m_camera->abortAcquisition(0);
    m_events.waitForever(JobFinished, EventFlags::WaitAll);
    return E_OK;
}

int32_t BackgroundProcess::getStatus(BackgroundProcessStatus& status)
{
    const bool running = m_state.load() == Running;
    if (!running)
        m_secondsRemaining.store(0);
    status.state = running ? 1 : 2;
    // Called before the loads below, so a job that refines its atomics here has them reported at
    // once. Apart from state, values it writes into the record itself are overwritten.
    updateStatus(status);
    status.operation = m_operation;
    status.result = m_result.load();
    status.progress = m_progress.load();
    status.secondsRemaining = m_secondsRemaining.load();
    return E_OK;
}

void BackgroundProcess::updateStatus(BackgroundProcessStatus&)
{
}

int32_t BackgroundProcess::save()
{
    const int32_t result = m_settingsSaver.save(m_camera);
    VEXCAM_CHECK(result);
    return result;
}

int32_t BackgroundProcess::restore()
{
    const int32_t result = m_settingsSaver.restore(m_camera);
    VEXCAM_CHECK(result);
    return result;
}

void BackgroundProcess::raiseProgress(int32_t value)
{
    int32_t current = m_progress.load();
    // A failed exchange reloads current, so the loop also ends when another thread has stored a
    // higher value.
    while (value > current && !m_progress.compare_exchange_weak(current, value)) {
    }
}

int32_t BackgroundProcess::estimateSeconds(int32_t exposureUs, int32_t target, int32_t counter)
{
    // 50000 us make 350 ms a frame, so counter 1 and target 20 give 20 * 350 / 1000 = 7 s.
    const int64_t seconds = (int64_t{target} - counter + 1) * msPerFrame(exposureUs) / 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

int32_t BackgroundProcess::limitFrameCount(int32_t exposureUs, int32_t budgetSeconds, int32_t& frames)
{
    const int64_t perFrame = std::max<int64_t>(1, msPerFrame(exposureUs));
    const int64_t seconds = perFrame * frames / 1000;
    if (seconds <= budgetSeconds)
        return 0;
    // Rounded to the nearest frame, but never below 2, even where the budget is shorter. At 200000
    // us a frame takes 500 ms: 100 frames need 50 s, a budget of 10 s leaves 20, and 50 > 40
    // returns 2.
    const int64_t fitting = (int64_t{budgetSeconds} * 1000 + perFrame / 2) / perFrame;
    frames = static_cast<int32_t>(std::clamp<int64_t>(fitting, 2, INT32_MAX));
    return seconds > 4 * int64_t{budgetSeconds} ? 2 : 1;
}
