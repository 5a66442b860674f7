#pragma once

// Long camera operations (reference data, automatic setup) run as background jobs on a thread of
// their own while the caller polls their status and may abort them.

#include "common/base/eventflags.h"
#include "common/base/thread.h"
#include "common/utils/stopwatch.h"
#include "processing/blackreference/saverestore.h"

#include <atomic>
#include <cstdint>
#include <memory>

class BackgroundProcess;
class Camera;

// The 20-byte record of the status Ioctl.
struct BackgroundProcessStatus
{
    int32_t operation;
    int32_t state; // 1 while the job runs, 2 once it has ended
    int32_t result;
    int32_t progress;
    int32_t secondsRemaining; // 0 once ended
};
static_assert(sizeof(BackgroundProcessStatus) == 20, "the status record is 20 bytes");

// The thread of one run of a job.
class BackgroundProcessThread : public Threading::Thread
{
public:
    explicit BackgroundProcessThread(BackgroundProcess& job) : m_job(job) {}
    ~BackgroundProcessThread() override { join(); }

protected:
    void run() override;

private:
    BackgroundProcess& m_job;
};

// Base of every background job. A job is created once with its owner and reused for every run;
// the camera holds at most one registered (running) job.
class BackgroundProcess
{
public:
    enum State : int32_t
    {
        Running = 0,
        Failed = 1, // failed or aborted
        Finished = 2,
        NotStarted = 3,
    };
    enum EventBit : uint32_t
    {
        ThreadRunning = 1,
        JobFinished = 2,
    };

    BackgroundProcess(Camera* camera, int32_t operation);
    // A derived job's destructor calls endThread() first, so its run never meets a job half gone.
    virtual ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // -5501 while the job runs; -1309 when another job of the camera is registered; otherwise
    // registers the job, prepares it, starts its thread and waits up to 1000 ms for it: 0.
    int32_t start();
    // Raises the abort flag, stops the camera's acquisition and waits for the job's end; 0.
    int32_t abort();
    // Fills the status record; 0.
    int32_t getStatus(BackgroundProcessStatus& status);
    // Raises the abort flag and joins the thread.
    void endThread();

    // Seconds for the frames counter ... target at the exposure plus 300 ms each.
    static int32_t estimateSeconds(int32_t exposureUs, int32_t target, int32_t counter);
    // Caps frames to the budget: 0 when they fit, 1 when capped, 2 when they need more than four
    // budgets.
    static int32_t limitFrameCount(int32_t exposureUs, int32_t budgetSeconds, int32_t& frames);

    int32_t operation() const { return m_operation; }
    int32_t state() const { return m_state.load(); }
    int32_t result() const { return m_result.load(); }
    int32_t progress() const { return m_progress.load(); }
    int32_t secondsRemaining() const { return m_secondsRemaining.load(); }
    bool abortRequested() const { return m_abortRequested.load(); }

protected:
    friend class BackgroundProcessThread;

    // The job's body, on the job's thread, with the camera's guard held in shared mode.
    virtual void run() = 0;
    // Before the thread starts, on the caller's thread.
    virtual void prepare() = 0;
    // Refines progress and secondsRemaining before a status report; the base does nothing.
    virtual void updateStatus(BackgroundProcessStatus& status);

    // The settings the job changes: saved at its start, written back at its end. 0 or the
    // camera's error (logged).
    int32_t save();
    int32_t restore();
    // Raises progress to value (progress never falls while a job runs).
    void raiseProgress(int32_t value);

    Camera* m_camera;
    EventFlags m_events;
    std::atomic<int32_t> m_result{0};
    std::atomic<bool> m_abortRequested{true};
    std::atomic<int32_t> m_progress{0};
    std::atomic<int32_t> m_secondsRemaining{600};
    std::atomic<int32_t> m_state{Finished};
    const int32_t m_operation;
    int32_t m_phase = 0;
    Stopwatch m_timer;
    CameraSettingsSnapshot m_settingsSaver;

private:
    void threadBody();

    std::unique_ptr<BackgroundProcessThread> m_thread;
};
