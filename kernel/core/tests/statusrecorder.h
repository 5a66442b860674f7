/*
 * Redirects the process-wide status log into a static list while a recorder lives, so tests can
 * check what was reported. The list and its mutex are shared by all recorders: constructing one
 * empties the list, and nested recorders must end in reverse order to restore the right callback.
 */
#pragma once

#include "rkappstatus.h"

#include <QList>

#include <mutex>

// Collects every status that reaches the log callback while it lives, then puts the previous
// callback and limit back.
class StatusRecorder
{
public:
    explicit StatusRecorder(int limit = RkAppStatus::theLogLimit.load())
        : m_previousCallback(RkAppStatus::theLogCB.load()), m_previousLimit(RkAppStatus::theLogLimit.load())
    {
        // Emptied before the callback is installed, so nothing recorded earlier shows up. The
        // destructor leaves the list alone, so it can still be read afterwards.
        clear();
        RkAppStatus::theLogLimit.store(limit);
        RkAppStatus::theLogCB.store(&StatusRecorder::record);
    }
    ~StatusRecorder()
    {
        RkAppStatus::theLogCB.store(m_previousCallback);
        RkAppStatus::theLogLimit.store(m_previousLimit);
    }
    // A copy would restore the callback and limit a second time, possibly under a later recorder.
    StatusRecorder(const StatusRecorder&) = delete;
    StatusRecorder& operator=(const StatusRecorder&) = delete;

    static QList<RkAppStatus> statuses()
    {
        // The lock covers making the returned copy, so callers such as fromSource iterate without
        // holding it.
        std::lock_guard<std::mutex> locker(mutex());
        return list();
    }
    static QList<RkAppStatus> fromSource(const QString& source)
    {
        QList<RkAppStatus> found;
        for (const RkAppStatus& status : statuses()) {
            if (status.getSource() == source)
                found.append(status);
        }
        return found;
    }
    static void clear()
    {
        std::lock_guard<std::mutex> locker(mutex());
        list().clear();
    }

private:
    static void record(RkAppStatus status)
    {
        std::lock_guard<std::mutex> locker(mutex());
        list().append(status);
    }
    // A standard mutex: the thread sanitizer sees its hand-overs, unlike Qt's.
    static std::mutex& mutex()
    {
        static std::mutex theMutex;
        return theMutex;
    }
    // Hold mutex() while using the returned reference.
    static QList<RkAppStatus>& list()
    {
        static QList<RkAppStatus> theList;
        return theList;
    }

    RkAppStatus::LogCallback m_previousCallback;
    int m_previousLimit;
};
