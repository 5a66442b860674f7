#include "tkthread.h"

#include "tkbase.h"
#include "tkcriticalsection.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr uint32_t kStatusTimeoutMs = 5000;

// One run of the system thread: whether it has ended and its exit code.
struct TKThreadRun
{
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mFinished = false;
    uint32_t mExitCode = 0;

    void finish(uint32_t exitCode)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mFinished = true;
            mExitCode = exitCode;
        }
        mCondition.notify_all();
    }

    bool waitFinished(uint32_t timeoutMs)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mFinished; });
    }
};

} // namespace

struct TKThreadShared
{
    TKCriticalSection mSection;  // plain; serialises start and stopAndWait
    TKThread::_TKStatus_ mStatus;
    // Taken by the thread whenever it touches its object after a work step, and by
    // stopAndWait when it gives the thread up.
    std::mutex mLifeMutex;
    bool mAbandoned = false;
    std::shared_ptr<TKThreadRun> mRun;

    // Polls until the status is one of the wanted ones: each wait for a status signal lasts at
    // most a tenth of the time-out, capped at 100 ms.
    int waitForStatus(int wanted, int alsoWanted, uint32_t timeoutMs)
    {
        const uint64_t deadline = tkGetTimeMs() + timeoutMs;
        const uint32_t slice = std::max<uint32_t>(1, std::min<uint32_t>(timeoutMs / 10, 100));
        for (;;) {
            const int status = mStatus.status();
            if (status == wanted || status == alsoWanted)
                return TK_OK;
            if (tkGetTimeMs() >= deadline)
                return TK_THREAD_TIMEOUT;
            mStatus.waitTimeout(slice);
        }
    }
};

namespace {

void threadEntry(std::shared_ptr<TKThreadRun> run, TKThread* thread)
{
    run->finish(thread->threadMain());
}

} // namespace

TKThread::TKThread(bool detached) : mShared(std::make_shared<TKThreadShared>()), mDetached(detached)
{
}

TKThread::~TKThread()
{
    if (!mDetached) {
        uint32_t exitCode = 0;
        stopAndWait(&exitCode, kStatusTimeoutMs);
    }
}

int TKThread::start()
{
    // Only the shared block from here on: a detached thread may delete its object before the
    // wait below ends.
    const std::shared_ptr<TKThreadShared> shared = mShared;
    TKCriticalSectionAutoBlock block(&shared->mSection);
    if (shared->mStatus.status() != Idle)
        return TK_OK;
    shared->mStatus.setStatus(Starting);
    shared->mRun = std::make_shared<TKThreadRun>();
    try {
        std::thread(threadEntry, shared->mRun, this).detach();
    } catch (const std::system_error&) {
        shared->mRun.reset();
        shared->mStatus.setStatus(Idle);
        return TK_FAILED;
    }
    if (shared->waitForStatus(Running, Idle, kStatusTimeoutMs) != TK_OK)
        return TK_THREAD_TIMEOUT;
    return shared->mStatus.status() == Idle ? TK_FAILED : TK_OK;
}

int TKThread::stop(uint32_t timeoutMs)
{
    uint32_t exitCode = 0;
    return stopAndWait(&exitCode, timeoutMs);
}

int TKThread::stopAndWait(uint32_t* exitCode, uint32_t timeoutMs)
{
    std::shared_ptr<TKThreadShared> shared = mShared;
    TKCriticalSectionAutoBlock block(&shared->mSection);
    if (shared->mStatus.status() != Running)
        return TK_OK;
    setStopped();
    int result = shared->waitForStatus(Idle, Idle, kStatusTimeoutMs);
    if (result != TK_OK) {
        // Threads are never killed: the thread is left running and will find itself given up.
        std::lock_guard<std::mutex> life(shared->mLifeMutex);
        if (shared->mStatus.status() != Idle) {
            shared->mAbandoned = true;
            return result;
        }
    }
    const std::shared_ptr<TKThreadRun> run = shared->mRun;
    if (run && !run->waitFinished(timeoutMs))
        return TK_FAILED;
    if (exitCode)
        *exitCode = run ? run->mExitCode : 2;
    return shared->waitForStatus(Idle, Idle, kStatusTimeoutMs);
}

void TKThread::setStopped()
{
    mShared->mStatus.setStatus(Stopping);
}

void TKThread::setRunning()
{
    mShared->mStatus.setStatus(Running);
}

void TKThread::setIdle()
{
    mShared->mStatus.setStatus(Idle);
}

uint32_t TKThread::threadMain()
{
    const std::shared_ptr<TKThreadShared> shared = mShared;
    const bool detached = mDetached;
    setRunning();
    for (;;) {
        {
            std::lock_guard<std::mutex> life(shared->mLifeMutex);
            if (shared->mAbandoned)
                return 0;  // the object may be gone: touch nothing of it
            if (!shared->mStatus.differs(Stopping)) {
                setIdle();
                break;
            }
        }
        run();
    }
    if (detached)
        delete this;
    return 0;
}

int TKThread::getStatus() const
{
    return mShared->mStatus.status();
}

TKThread::_TKStatus_& TKThread::statusEvent()
{
    return mShared->mStatus;
}
