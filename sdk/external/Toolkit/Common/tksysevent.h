#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// The two kinds of system event the toolkit's records hold, on a mutex and a condition
// variable. A time-out of kTKInfinite waits without limit.
constexpr uint32_t kTKInfinite = 0xFFFFFFFFu;

// Auto-reset: a set releases one waiter (or the next one to come); the release resets it.
class TKAutoResetEvent
{
public:
    void set()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mSignalled = true;
        }
        mCondition.notify_one();
    }

    // True when released, false on time-out.
    bool wait(uint32_t timeoutMs)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        auto signalled = [this] { return mSignalled; };
        if (timeoutMs == kTKInfinite)
            mCondition.wait(lock, signalled);
        else if (!mCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), signalled))
            return false;
        mSignalled = false;
        return true;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mSignalled = false;
};

// Manual-reset: stays set, releasing every waiter, until reset. Each set also advances a
// generation; a waiter may ask to be released only by a set after the generation it saw, so
// waiters that share a still-set event do not spin on one another.
class TKManualResetEvent
{
public:
    void set()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mSignalled = true;
            ++mGeneration;
        }
        mCondition.notify_all();
    }

    void reset()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSignalled = false;
    }

    uint64_t generation()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mGeneration;
    }

    // True when set after the generation seen (true at once for a set event without one).
    bool wait(uint32_t timeoutMs, const uint64_t* seenGeneration = nullptr)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        auto released = [&] { return mSignalled && (!seenGeneration || mGeneration != *seenGeneration); };
        if (timeoutMs == kTKInfinite) {
            mCondition.wait(lock, released);
            return true;
        }
        return mCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), released);
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mSignalled = false;
    uint64_t mGeneration = 0;
};
