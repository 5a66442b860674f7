#pragma once

#include "rkappstatus.h"

#include <QList>

// Collects every status logged while it lives (any category), then restores the previous log
// callback and limit. GUI-thread tests only.
class StatusCapture
{
public:
    StatusCapture() : m_callback(RkAppStatus::theLogCB.load()), m_limit(RkAppStatus::theLogLimit.load())
    {
        captured().clear();
        RkAppStatus::theLogLimit.store(0);
        RkAppStatus::theLogCB.store(&record);
    }
    ~StatusCapture()
    {
        RkAppStatus::theLogCB.store(m_callback);
        RkAppStatus::theLogLimit.store(m_limit);
    }
    StatusCapture(const StatusCapture&) = delete;
    StatusCapture& operator=(const StatusCapture&) = delete;

    static QList<RkAppStatus>& captured()
    {
        static QList<RkAppStatus> theStatuses;
        return theStatuses;
    }

private:
    static void record(RkAppStatus status) { captured().append(status); }

    RkAppStatus::LogCallback m_callback;
    int m_limit;
};
