#pragma once

#include "tkevent.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct TKThreadShared;

// A worker thread with a status machine: 0 idle, 1 starting, 2 running, 3 stopping. The thread
// repeats the derived class's work step until a stop is requested. The status event and the
// critical section live in a block shared with the running thread, so a work step that returns
// after its object was given up never touches a destroyed object.
class TKThread
{
public:
    enum Status : int
    {
        Idle = 0,
        Starting = 1,
        Running = 2,
        Stopping = 3,
    };

    // The thread status as an event: every change wakes the status waiters.
    class _TKStatus_ : public TKEvent
    {
    public:
        void setStatus(int status) { broadcastValue(status); }
        int status() const { return mStatus.load(); }
        void storeValue(int value) override { mStatus.store(value); }
        // True when the status differs from value.
        virtual bool differs(int value) const { return mStatus.load() != value; }

    private:
        std::atomic<int> mStatus{Idle};
    };

    // A detached thread object deletes itself when its thread ends; create it with new.
    explicit TKThread(bool detached = false);
    // Stops the thread unless detached. A derived thread whose work step uses its own members
    // stops itself in its own destructor: by the time this one runs, they are gone.
    virtual ~TKThread();
    TKThread(const TKThread&) = delete;
    TKThread& operator=(const TKThread&) = delete;

    // Starts an idle thread and waits up to 5000 ms for it to run: TK_OK running (or already
    // busy: nothing is started), TK_FAILED back to idle or not created, TK_THREAD_TIMEOUT.
    virtual int start();
    virtual int stop(uint32_t timeoutMs);
    // TK_OK when not running. A thread that is not back to idle within 5000 ms is given up and
    // left running detached: TK_THREAD_TIMEOUT.
    virtual int stopAndWait(uint32_t* exitCode, uint32_t timeoutMs);
    // The work step, repeated while the status is not Stopping.
    virtual int run() = 0;
    virtual void setStopped();
    virtual void setRunning();
    virtual void setIdle();
    virtual uint32_t threadMain();

    int getStatus() const;

protected:
    _TKStatus_& statusEvent();

private:
    std::shared_ptr<TKThreadShared> mShared;
    const bool mDetached;
};
