#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A 32-bit word of flags that threads raise, clear and wait for. Every operation runs under the
// object's own mutex; waits release it while they sleep.
class EventFlags
{
public:
    // Bits of the wait mode.
    enum WaitMode : uint32_t
    {
        WaitAll = 1,       // every waited bit must be raised
        WaitAny = 2,       // one waited bit suffices (takes precedence over WaitAll)
        WaitClear = 4,     // after every test, clear flags
        WaitClearBits = 8, // with WaitClear: clear only the waited bits, not the whole word
    };

    EventFlags() = default;
    EventFlags(const EventFlags&) = delete;
    EventFlags& operator=(const EventFlags&) = delete;

    // ORs bits into the word and wakes every waiter.
    void set(uint32_t bits);
    // ANDs the word with bits (pass the complement of the bits to clear); wakes nobody.
    void mask(uint32_t bits);

    // Waits until the test succeeds; returns the word as it was at the successful test.
    uint32_t waitForever(uint32_t bits, uint32_t mode);
    // As waitForever, but gives up at now + timeoutMs on the steady clock and then returns 0.
    uint32_t waitFor(uint32_t bits, uint32_t mode, int32_t timeoutMs);
    // waitForever for a timeout of 0, else waitFor.
    uint32_t wait(uint32_t bits, uint32_t mode, int32_t timeoutMs);

private:
    friend class ReadWriteLock;

    // One test with the mutex held; clears as the mode asks. Returns the word seen, or 0.
    uint32_t testLocked(uint32_t bits, uint32_t mode);

    std::condition_variable m_condition;
    std::mutex m_mutex;
    uint32_t m_word = 0;
};
