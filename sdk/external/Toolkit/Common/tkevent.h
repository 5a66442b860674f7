#pragma once

#include "tksysevent.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// Core record of a monitor event. The auto-reset event is the count of sets not yet taken by a
// waiter, kept under the record's mutex so that releasing the mutex and starting to wait are one
// step.
struct tk_event_t
{
    std::mutex mMutex;
    std::condition_variable mCondition;
    int32_t mSets = 0;
    int32_t mWaiters = 0;
    int32_t mPending = 0;
};

int tk_event_create(tk_event_t** ppEvent);
int tk_event_destroy(tk_event_t* pEvent);

// A monitor-style event: waits re-check a condition under the mutex, every signal is counted
// as pending and a wait consumes one. Derived classes hang a value and their own wait condition
// on it. Waits return TK_OK, or TK_FAILED on time-out.
class TKEvent
{
public:
    TKEvent();
    virtual ~TKEvent();
    TKEvent(const TKEvent&) = delete;
    TKEvent& operator=(const TKEvent&) = delete;

    // Stores value (storeValue) and signals, in one step under the mutex.
    virtual int signalValue(int value);
    // Wakes one waiter, or the next one to come.
    virtual int signal();
    virtual int broadcastValue(int value);
    // Wakes every waiter counted now.
    virtual int broadcast();
    // Waits for one signal; value goes to keepWaiting.
    virtual int waitValueTimeout(int value, uint32_t timeoutMs);
    virtual int waitTimeout(uint32_t timeoutMs);
    virtual int waitValue(int value);
    virtual int wait();
    virtual void storeValue(int value);
    // Asked with the number of waits so far: by default only before the first one, so a plain
    // wait waits for exactly one signal.
    virtual bool keepWaiting(int value, int waits);
    // Phase 0 before a wait, 1 after it, 2 at the end; forwards to the three hooks below.
    virtual void waitHook(int phase);
    virtual void beforeWait() {}
    virtual void afterWait() {}
    virtual void waitDone() {}

private:
    int waitFor(int value, uint32_t timeoutMs);
    int wake(bool all, bool update, int value);

    tk_event_t* mEvent = nullptr;
};
