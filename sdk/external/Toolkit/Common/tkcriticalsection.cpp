#include "tkcriticalsection.h"

#include "tkbase.h"
#include "tkexceptions.h"

#include <new>
#include <string>

namespace {

int create(tk_criticalsection_t** ppSection, int32_t timeoutFlavour)
{
    TK_ASSERT(ppSection != nullptr);
    *ppSection = new (std::nothrow) tk_criticalsection_t;
    if (!*ppSection)
        return TK_NO_RESOURCES;
    (*ppSection)->mTimeoutFlavour = timeoutFlavour;
    return TK_OK;
}

// Ownership goes to whoever moves the recursion count from 0 to 1, so a waiter woken by a
// stale signal can never share the section with the thread that entered it.
bool claim(tk_criticalsection_t* pSection, long self)
{
    int32_t free = 0;
    if (!pSection->mRecursionCount.compare_exchange_strong(free, 1))
        return false;
    pSection->mOwner = self;
    return true;
}

int lockPlain(tk_criticalsection_t* pSection, long self)
{
    pSection->mSystemSection.lock();
    pSection->mOwner = self;
    ++pSection->mRecursionCount;
    return TK_OK;
}

int unlockPlain(tk_criticalsection_t* pSection, long self)
{
    if (pSection->mOwner != self || pSection->mRecursionCount == 0)
        return TK_INVALID;
    if (--pSection->mRecursionCount == 0)
        pSection->mOwner = -1;
    pSection->mSystemSection.unlock();
    return TK_OK;
}

} // namespace

int tk_criticalsection_create(tk_criticalsection_t** ppSection)
{
    return create(ppSection, 0);
}

int tk_criticalsection_create_timeout(tk_criticalsection_t** ppSection)
{
    return create(ppSection, 1);
}

int tk_criticalsection_destroy(tk_criticalsection_t* pSection)
{
    TK_ASSERT(pSection != nullptr);
    delete pSection;
    return TK_OK;
}

int tk_criticalsection_lock(tk_criticalsection_t* pSection, uint32_t timeoutMs)
{
    TK_ASSERT(pSection != nullptr);
    const long self = tkGetThreadId();
    if (!pSection->mTimeoutFlavour)
        return timeoutMs == kTKInfinite ? lockPlain(pSection, self) : TK_INVALID;

    if (pSection->mLockCount.fetch_add(1) == 0 && claim(pSection, self))
        return TK_OK;
    if (pSection->mOwner == self) {
        ++pSection->mRecursionCount;
        return TK_OK;
    }
    do {
        if (!pSection->mWakeUp.wait(timeoutMs)) {
            pSection->mLockCount.fetch_sub(1);
            return TK_TIMEOUT;
        }
    } while (!claim(pSection, self));
    return TK_OK;
}

int tk_criticalsection_trylock(tk_criticalsection_t* pSection)
{
    TK_ASSERT(pSection != nullptr);
    const long self = tkGetThreadId();
    if (!pSection->mTimeoutFlavour) {
        if (!pSection->mSystemSection.try_lock())
            return TK_BUSY;
        pSection->mOwner = self;
        ++pSection->mRecursionCount;
        return TK_OK;
    }
    int32_t unlocked = 0;
    if (pSection->mLockCount.compare_exchange_strong(unlocked, 1)) {
        if (claim(pSection, self))
            return TK_OK;
        pSection->mLockCount.fetch_sub(1);
        return TK_BUSY;
    }
    if (pSection->mOwner == self) {
        pSection->mLockCount.fetch_add(1);
        ++pSection->mRecursionCount;
        return TK_OK;
    }
    return TK_BUSY;
}

int tk_criticalsection_unlock(tk_criticalsection_t* pSection)
{
    TK_ASSERT(pSection != nullptr);
    const long self = tkGetThreadId();
    if (!pSection->mTimeoutFlavour)
        return unlockPlain(pSection, self);

    if (pSection->mOwner != self || pSection->mRecursionCount == 0)
        return TK_INVALID;
    const bool last = pSection->mRecursionCount == 1;
    if (last)
        pSection->mOwner = -1;
    --pSection->mRecursionCount;
    if (pSection->mLockCount.fetch_sub(1) > 1 && last)
        pSection->mWakeUp.set();
    return TK_OK;
}

TKCriticalSection::TKCriticalSection(int timeoutFlavour)
{
    if (timeoutFlavour == 1) {
        if (tk_criticalsection_create_timeout(&mSection) != TK_OK)
            tkFailPrimitive("TKCriticalSection::TKCriticalSection() tk_criticalsection_create_timeout()");
    } else if (tk_criticalsection_create(&mSection) != TK_OK) {
        tkFailPrimitive("TKCriticalSection::TKCriticalSection() tk_criticalsection_create()");
    }
}

TKCriticalSection::~TKCriticalSection()
{
    const int err = tk_criticalsection_destroy(mSection);
    if (err != TK_OK)
        tkReportPrimitive("TKCriticalSection::~TKCriticalSection() tk_criticalsection_destroy() with err "
                        + std::to_string(err));
}

int TKCriticalSection::lock()
{
    return tk_criticalsection_lock(mSection, kTKInfinite);
}

int TKCriticalSection::tryLock()
{
    return tk_criticalsection_trylock(mSection);
}

int TKCriticalSection::unlock()
{
    return tk_criticalsection_unlock(mSection);
}

int TKCriticalSection::lock(uint32_t timeoutMs)
{
    return tk_criticalsection_lock(mSection, timeoutMs);
}
