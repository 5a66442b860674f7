#pragma once

#include "common/base/eventflags.h"

#include <cstdint>

// Three-mode lock on one EventFlags word. Mode 1 (shared) waits only for an exclusive holder;
// mode 2 (write) waits for another writer or an exclusive holder, not for readers; mode 3
// (exclusive) waits until there is no reader and no holder of mode 2 or 3. A waiting mode-3
// request does not stop new readers. Not re-entrant.
class ReadWriteLock
{
public:
    enum Mode : int32_t
    {
        Shared = 1,
        Write = 2,
        Exclusive = 3,
    };

    ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    void lockShared();
    void lockWrite();
    void lockExclusive();
    void unlockShared();
    void unlockWrite();
    void unlockExclusive();

    void lock(int32_t mode);
    void unlock(int32_t mode);

private:
    // State bits of the flag word: an entry is open while its bit is raised.
    enum StateBit : uint32_t
    {
        SharedOpen = 1,
        WriteOpen = 2,
        ExclusiveOpen = 4,
    };

    // Waits for the entry bit, then lowers the given bits (and counts a reader in mode 1).
    void enter(uint32_t entryBit, uint32_t lowerBits, bool reader);

    EventFlags m_flags;
    int32_t m_readers = 0;
};

// Holds a ReadWriteLock in one mode. The requested mode is set before the lock is taken, so that
// helpers like lockSdkMain can take it in the mode their caller asked for.
class ReadWriteLockGuard
{
public:
    explicit ReadWriteLockGuard(int32_t requestedMode) : m_requestedMode(requestedMode) {}
    ReadWriteLockGuard(ReadWriteLock& lock, int32_t mode);
    ~ReadWriteLockGuard();
    ReadWriteLockGuard(const ReadWriteLockGuard&) = delete;
    ReadWriteLockGuard& operator=(const ReadWriteLockGuard&) = delete;

    // Takes lock in the requested mode; a guard that already holds a lock releases it first.
    void lock(ReadWriteLock& lock);
    void unlock();

    int32_t requestedMode() const { return m_requestedMode; }
    void setRequestedMode(int32_t mode) { m_requestedMode = mode; }
    bool isHeld() const { return m_held; }
    int32_t heldMode() const { return m_mode; }

private:
    ReadWriteLock* m_lock = nullptr;
    int32_t m_mode = 0;
    bool m_held = false;
    int32_t m_requestedMode = 0;
};
