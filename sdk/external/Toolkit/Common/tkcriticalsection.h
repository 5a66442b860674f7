#pragma once

#include "tksysevent.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// Core record of a critical section. The time-out flavour counts lockers atomically and hands
// the section over through an auto-reset event; the plain flavour is a recursive system lock
// whose holder and depth are tracked, so an unlock by another thread is refused, not undefined.
struct tk_criticalsection_t
{
    int32_t mTimeoutFlavour = 0;
    std::atomic<int32_t> mLockCount{0};
    std::atomic<long> mOwner{-1};
    std::atomic<int32_t> mRecursionCount{0};
    TKAutoResetEvent mWakeUp;
    std::recursive_mutex mSystemSection;
};

int tk_criticalsection_create(tk_criticalsection_t** ppSection);
int tk_criticalsection_create_timeout(tk_criticalsection_t** ppSection);
int tk_criticalsection_destroy(tk_criticalsection_t* pSection);
// Waits up to timeoutMs (kTKInfinite: no limit): TK_OK, TK_TIMEOUT; TK_INVALID with a time-out
// on the plain flavour.
int tk_criticalsection_lock(tk_criticalsection_t* pSection, uint32_t timeoutMs);
int tk_criticalsection_trylock(tk_criticalsection_t* pSection);  // TK_BUSY when held by another
int tk_criticalsection_unlock(tk_criticalsection_t* pSection);   // TK_INVALID unless the holder

class TKCriticalSectionIF
{
public:
    virtual int lock() = 0;
    virtual int tryLock() = 0;
    virtual int unlock() = 0;
    virtual ~TKCriticalSectionIF() = default;
};

// A section the holder may enter again. timeoutFlavour 1 makes the time-out flavour.
class TKCriticalSection : public TKCriticalSectionIF
{
public:
    explicit TKCriticalSection(int timeoutFlavour = 0);
    ~TKCriticalSection() override;
    TKCriticalSection(const TKCriticalSection&) = delete;
    TKCriticalSection& operator=(const TKCriticalSection&) = delete;

    int lock() override;
    int tryLock() override;
    int unlock() override;
    // TK_TIMEOUT after timeoutMs; TK_INVALID on the plain flavour.
    int lock(uint32_t timeoutMs);

private:
    tk_criticalsection_t* mSection = nullptr;
};

// Holds a section for the lifetime of the block.
class TKCriticalSectionAutoBlock
{
public:
    explicit TKCriticalSectionAutoBlock(TKCriticalSectionIF* section) : mSection(section)
    {
        if (mSection)
            mSection->lock();
    }
    ~TKCriticalSectionAutoBlock()
    {
        if (mSection)
            mSection->unlock();
    }
    TKCriticalSectionAutoBlock(const TKCriticalSectionAutoBlock&) = delete;
    TKCriticalSectionAutoBlock& operator=(const TKCriticalSectionAutoBlock&) = delete;

private:
    TKCriticalSectionIF* mSection;
};
