/*
 * Lets threads wait for bits in a shared word. A set changes the word and signals the event under
 * the record's mutex; a waiter tests the word under that mutex, sleeps on the event with the mutex
 * released, then tests again. The word alone decides a match, and the event only wakes. TKFlag
 * owns one record and forwards to the core functions.
 */
#include "tkflag.h"

#include "tkbase.h"
#include "tkexceptions.h"

#include <new>

namespace {

// Zero bits are refused first, because the test for all bits would otherwise succeed on every
// word. With word 5 and bits 6, Any matches through the shared 4, while the test for all fails.
bool matches(uint32_t word, uint32_t bits, int mode)
{
    if (bits == 0)
        return false;
    return (mode & TKFlag::Any) ? (word & bits) != 0 : (word & bits) == bits;
}

} // namespace

int tk_flag_create(tk_flag_t** ppFlag)
{
    TK_ASSERT(ppFlag != nullptr);
    *ppFlag = new (std::nothrow) tk_flag_t;
    return *ppFlag ? TK_OK : TK_NO_RESOURCES;
}

// No thread may still be using or waiting on the record, since its mutex and event go with it.
int tk_flag_destroy(tk_flag_t* pFlag)
{
    TK_ASSERT(pFlag != nullptr);
    delete pFlag;
    return TK_OK;
}

int tk_flag_set(tk_flag_t* pFlag, uint32_t bits)
{
    TK_ASSERT(pFlag != nullptr);
    std::lock_guard<std::mutex> lock(pFlag->mMutex);
    pFlag->mWord |= bits;
    pFlag->mEvent.set();
    return TK_OK;
}

// The mask names the bits to keep: word 7 with mask 5 leaves 5. Dropping bits cannot complete a
// wait, so no event is signalled.
int tk_flag_clear(tk_flag_t* pFlag, uint32_t mask)
{
    TK_ASSERT(pFlag != nullptr);
    std::lock_guard<std::mutex> lock(pFlag->mMutex);
    pFlag->mWord &= mask;
    return TK_OK;
}

int tk_flag_wait(tk_flag_t* pFlag, uint32_t bits, int mode, uint32_t timeoutMs, uint32_t* out)
{
    TK_ASSERT(pFlag != nullptr);
    // Taken before the mutex, so time spent getting the mutex counts against the time-out.
    const uint64_t start = tkGetTimeMs();
    std::unique_lock<std::mutex> lock(pFlag->mMutex);
    while (!matches(pFlag->mWord, bits, mode)) {
        uint32_t remaining = kTKInfinite;
        if (timeoutMs != kTKInfinite) {
            const uint64_t now = tkGetTimeMs();
            if (now >= start + timeoutMs) {
                if (out)
                    *out = 0;
                return TK_FAILED;
            }
            remaining = static_cast<uint32_t>(start + timeoutMs - now);
        }
        ++pFlag->mWaiters;
        // Read while the mutex is still held: a set that slips in after the unlock advances the
        // generation, and the wait below returns at once instead of missing it.
        const uint64_t seen = pFlag->mEvent.generation();
        lock.unlock();
        // The result is not needed, because the loop tests the word before the clock and a match
        // at the last moment still wins.
        pFlag->mEvent.wait(remaining, &seen);
        lock.lock();
        // The last waiter to leave resets the event; everyone re-tests the word under the mutex.
        if (--pFlag->mWaiters == 0)
            pFlag->mEvent.reset();
    }
    if (out)
        *out = pFlag->mWord;
    // Still under the mutex, so another waiter woken by the same set finds the word 0 and goes on
    // waiting.
    if (mode & TKFlag::ClearOnMatch)
        pFlag->mWord = 0;
    return TK_OK;
}

TKFlag::TKFlag()
{
    if (tk_flag_create(&mFlag) != TK_OK)
        tkFailPrimitive("TKFlag::TKFlag() tk_flag_create()");
}

TKFlag::~TKFlag()
{
    if (tk_flag_destroy(mFlag) != TK_OK)
        tkReportPrimitive("TKFlag::~TKFlag() tk_flag_destroy()");
}

int TKFlag::set(uint32_t bits)
{
    return tk_flag_set(mFlag, bits);
}

int TKFlag::clear(uint32_t mask)
{
    return tk_flag_clear(mFlag, mask);
}

int TKFlag::wait(uint32_t bits, int mode, uint32_t* out)
{
    return tk_flag_wait(mFlag, bits, mode, kTKInfinite, out);
}

int TKFlag::waitTimeout(uint32_t bits, int mode, uint32_t timeoutMs, uint32_t* out)
{
    // The largest value would mean no limit to the core function, so it is lowered by one and
    // stays a finite time-out.
    return tk_flag_wait(mFlag, bits, mode, timeoutMs == kTKInfinite ? kTKInfinite - 1 : timeoutMs, out);
}
