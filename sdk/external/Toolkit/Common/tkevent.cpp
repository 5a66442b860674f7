#include "tkevent.h"

#include "tkbase.h"
#include "tkexceptions.h"

#include <chrono>
#include <new>

int tk_event_create(tk_event_t** ppEvent)
{
    TK_ASSERT(ppEvent != nullptr);
    *ppEvent = new (std::nothrow) tk_event_t;
    return *ppEvent ? TK_OK : TK_NO_RESOURCES;
}

int tk_event_destroy(tk_event_t* pEvent)
{
    TK_ASSERT(pEvent != nullptr);
    delete pEvent;
    return TK_OK;
}

TKEvent::TKEvent()
{
    if (tk_event_create(&mEvent) != TK_OK)
        tkFailPrimitive("TKEvent::TKEvent() tk_event_create()");
}

TKEvent::~TKEvent()
{
    if (tk_event_destroy(mEvent) != TK_OK)
        tkReportPrimitive("TKEvent::~TKEvent() tk_event_destroy()");
}

int TKEvent::wake(bool all, bool update, int value)
{
    TK_ASSERT(mEvent != nullptr);
    {
        std::lock_guard<std::mutex> lock(mEvent->mMutex);
        if (update)
            storeValue(value);
        const int32_t count = all ? mEvent->mWaiters : 1;
        mEvent->mSets += count;
        mEvent->mPending += count;
    }
    if (all)
        mEvent->mCondition.notify_all();
    else
        mEvent->mCondition.notify_one();
    return TK_OK;
}

int TKEvent::signalValue(int value)
{
    return wake(false, true, value);
}

int TKEvent::signal()
{
    return wake(false, false, 0);
}

int TKEvent::broadcastValue(int value)
{
    return wake(true, true, value);
}

int TKEvent::broadcast()
{
    return wake(true, false, 0);
}

int TKEvent::waitFor(int value, uint32_t timeoutMs)
{
    TK_ASSERT(mEvent != nullptr);
    tk_event_t* e = mEvent;
    std::unique_lock<std::mutex> lock(e->mMutex);
    auto released = [e] { return e->mSets > 0; };
    for (int waits = 0; e->mPending == 0 && keepWaiting(value, waits); ++waits) {
        waitHook(0);
        ++e->mWaiters;
        bool ok = true;
        if (timeoutMs == kTKInfinite)
            e->mCondition.wait(lock, released);
        else
            ok = e->mCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), released);
        if (ok)
            --e->mSets;
        --e->mWaiters;
        waitHook(1);
        if (!ok)
            return TK_FAILED;
    }
    // Consuming a signal without waiting for it also takes its set, so no stale set wakes a
    // later waiter.
    if (e->mPending > 0) {
        --e->mPending;
        if (e->mSets > e->mPending)
            e->mSets = e->mPending;
    }
    waitHook(2);
    return TK_OK;
}

int TKEvent::waitValueTimeout(int value, uint32_t timeoutMs)
{
    return waitFor(value, timeoutMs);
}

int TKEvent::waitTimeout(uint32_t timeoutMs)
{
    return waitFor(0, timeoutMs);
}

int TKEvent::waitValue(int value)
{
    return waitFor(value, kTKInfinite);
}

int TKEvent::wait()
{
    return waitFor(0, kTKInfinite);
}

void TKEvent::storeValue(int)
{
}

bool TKEvent::keepWaiting(int, int waits)
{
    return waits == 0;
}

void TKEvent::waitHook(int phase)
{
    switch (phase) {
    case 0:
        beforeWait();
        break;
    case 1:
        afterWait();
        break;
    default:
        waitDone();
        break;
    }
}
