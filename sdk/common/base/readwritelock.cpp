/*
 * Keeps three lock modes as entry bits in one flag word plus a reader count, which the mutex
 * inside m_flags guards. Each lock call waits for its bit in enter and lowers the bits its mode
 * shuts; the unlock calls raise them again. ExclusiveOpen is raised only while there is no reader,
 * writer or exclusive holder. ReadWriteLockGuard releases in its destructor what it still holds.
 */
#include "common/base/readwritelock.h"

ReadWriteLock::ReadWriteLock()
{
    m_flags.set(SharedOpen | WriteOpen | ExclusiveOpen);
}

void ReadWriteLock::enter(uint32_t entryBit, uint32_t lowerBits, bool reader)
{
    std::unique_lock<std::mutex> lock(m_flags.m_mutex);
    m_flags.m_condition.wait(lock, [&] { return (m_flags.m_word & entryBit) != 0; });
    if (reader)
        ++m_readers;
    m_flags.m_word &= ~lowerBits;
}

void ReadWriteLock::lockShared()
{
    enter(SharedOpen, ExclusiveOpen, true);
}

void ReadWriteLock::lockWrite()
{
    // Readers still enter: bit 1 stays raised.
    enter(WriteOpen, WriteOpen | ExclusiveOpen, false);
}

void ReadWriteLock::lockExclusive()
{
    enter(ExclusiveOpen, SharedOpen | WriteOpen | ExclusiveOpen, false);
}

void ReadWriteLock::unlockShared()
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_flags.m_mutex);
        --m_readers;
        // With WriteOpen low a writer is still in, and unlockWrite raises ExclusiveOpen instead.
        // Example: with one reader and a writer the word is 1; it stays 1 here and becomes 7 when
        // the writer leaves.
        if (m_readers == 0 && (m_flags.m_word & WriteOpen)) {
            m_flags.m_word |= ExclusiveOpen;
            wake = true;
        }
    }
    if (wake)
        m_flags.m_condition.notify_all();
}

void ReadWriteLock::unlockWrite()
{
    {
        std::lock_guard<std::mutex> lock(m_flags.m_mutex);
        m_flags.m_word |= WriteOpen;
        if (m_readers == 0)
            m_flags.m_word |= ExclusiveOpen;
    }
    m_flags.m_condition.notify_all();
}

void ReadWriteLock::unlockExclusive()
{
    m_flags.set(SharedOpen | WriteOpen | ExclusiveOpen);
}

void ReadWriteLock::lock(int32_t mode)
{
    switch (mode) {
    case Shared:
        lockShared();
        break;
    case Write:
        lockWrite();
        break;
    // Any value other than 1 or 2 is exclusive, in unlock as well, so the two pair up.
    default:
        lockExclusive();
        break;
    }
}

void ReadWriteLock::unlock(int32_t mode)
{
    switch (mode) {
    case Shared:
        unlockShared();
        break;
    case Write:
        unlockWrite();
        break;
    default:
        unlockExclusive();
        break;
    }
}

ReadWriteLockGuard::ReadWriteLockGuard(ReadWriteLock& lock, int32_t mode) : m_requestedMode(mode)
{
    this->lock(lock);
}

ReadWriteLockGuard::~ReadWriteLockGuard()
{
    unlock();
}

void ReadWriteLockGuard::lock(ReadWriteLock& lock)
{
    unlock();
    lock.lock(m_requestedMode);
    m_lock = &lock;
    // setRequestedMode may change the request while the lock is held, so the mode taken is kept
    // for unlock.
    m_mode = m_requestedMode;
    m_held = true;
}

void ReadWriteLockGuard::unlock()
{
    if (!m_held)
        return;
    m_lock->unlock(m_mode);
    m_held = false;
}
