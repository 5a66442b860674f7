#include "common/base/eventflags.h"

#include <chrono>

void EventFlags::set(uint32_t bits)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_word |= bits;
    }
    m_condition.notify_all();
}

void EventFlags::mask(uint32_t bits)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_word &= bits;
}

uint32_t EventFlags::testLocked(uint32_t bits, uint32_t mode)
{
    const uint32_t word = m_word;
    bool success = false;
    if (mode & WaitAny)
        success = (word & bits) != 0;
    else if (mode & WaitAll)
        success = (word & bits) == bits;
    if (mode & WaitClear)
        m_word = (mode & WaitClearBits) ? (m_word & ~bits) : 0;
    return success ? word : 0;
}

uint32_t EventFlags::waitForever(uint32_t bits, uint32_t mode)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const uint32_t word = testLocked(bits, mode);
        if (word != 0)
            return word;
        m_condition.wait(lock);
    }
}

uint32_t EventFlags::waitFor(uint32_t bits, uint32_t mode, int32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const uint32_t word = testLocked(bits, mode);
        if (word != 0)
            return word;
        if (m_condition.wait_until(lock, deadline) == std::cv_status::timeout)
            return 0;
    }
}

uint32_t EventFlags::wait(uint32_t bits, uint32_t mode, int32_t timeoutMs)
{
    return timeoutMs == 0 ? waitForever(bits, mode) : waitFor(bits, mode, timeoutMs);
}
