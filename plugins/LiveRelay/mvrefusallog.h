#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

// Log lines of refused connections, at most one per reason in each interval: a peer that keeps
// connecting cannot flood the log, and the next line of a reason says how many were left out.
class MvRefusalLog
{
public:
    static constexpr qint64 kIntervalMs = 10000;

    MvRefusalLog();

    // The line for this refusal, or an empty text while its reason had a line within the interval.
    QString lineFor(int reason, const QString& line);
    // The same at a given time of the log's clock, in milliseconds.
    QString lineAt(int reason, const QString& line, qint64 nowMs);

private:
    struct Reason
    {
        qint64 lastLineMs = 0;
        int leftOut = 0;
    };

    QElapsedTimer myClock;
    QHash<int, Reason> myReasons;
};
