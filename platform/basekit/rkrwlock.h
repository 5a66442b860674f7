#pragma once

#include "basekit_export.h"

#include <QReadWriteLock>

// Reader/writer lock: any number of shared holders or one exclusive holder. Not recursive:
// no thread takes it twice.
class BASEKIT_EXPORT RkRWLock
{
public:
    RkRWLock() = default;
    RkRWLock(const RkRWLock&) = delete;
    RkRWLock& operator=(const RkRWLock&) = delete;

    void lockShared() { m_lock.lockForRead(); }
    void lockExclusive() { m_lock.lockForWrite(); }
    void unlock() { m_lock.unlock(); }

private:
    QReadWriteLock m_lock{QReadWriteLock::NonRecursive};
};

// Scope guards: lock on construction, unlock on destruction; a null lock is accepted and ignored.
class RkSharedLocker
{
public:
    explicit RkSharedLocker(RkRWLock* lock) : m_lock(lock)
    {
        if (m_lock)
            m_lock->lockShared();
    }
    ~RkSharedLocker()
    {
        if (m_lock)
            m_lock->unlock();
    }
    RkSharedLocker(const RkSharedLocker&) = delete;
    RkSharedLocker& operator=(const RkSharedLocker&) = delete;

private:
    RkRWLock* m_lock;
};

class RkExclusiveLocker
{
public:
    explicit RkExclusiveLocker(RkRWLock* lock) : m_lock(lock)
    {
        if (m_lock)
            m_lock->lockExclusive();
    }
    ~RkExclusiveLocker()
    {
        if (m_lock)
            m_lock->unlock();
    }
    RkExclusiveLocker(const RkExclusiveLocker&) = delete;
    RkExclusiveLocker& operator=(const RkExclusiveLocker&) = delete;

private:
    RkRWLock* m_lock;
};
