#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

// Log lines of refused connections, at most one per reason and peer in each interval: a peer that
// keeps connecting cannot flood the log, another peer refused meanwhile still gets its line, and
// the refusals left out are counted in a line when their interval ends.
class MvRefusalLog
{
public:
    static constexpr qint64 kIntervalMs = 10000;

    explicit MvRefusalLog(qint64 intervalMs = kIntervalMs);

    // The line for this refusal, or an empty text while its reason and peer had a line within
    // the interval (the refusal is counted).
    QString lineFor(int reason, const QString& peer, const QString& line);
    // The count lines of the intervals that ended with refusals left out; a count line begins a
    // new interval. With `all`, every count left over, whether its interval ended or not.
    QStringList countLines(bool all = false);
    // Milliseconds until the next interval with refusals left out ends; -1 while there is none.
    qint64 msToNextCount() const;

    // The same at a given time of the log's clock, in milliseconds.
    QString lineAt(int reason, const QString& peer, const QString& line, qint64 nowMs);
    QStringList countLinesAt(qint64 nowMs, bool all = false);
    qint64 msToNextCountAt(qint64 nowMs) const;

private:
    struct Interval
    {
        qint64 startMs = 0;
        int leftOut = 0;
        // The newest refusal's line, which a count line repeats.
        QString line;
    };
    using Key = QPair<int, QString>;

    static QString counted(const QString& line, int leftOut);
    // Forgets the ended intervals that left nothing out, so that the peers seen stay few.
    void forgetQuietIntervals(qint64 nowMs);

    qint64 myIntervalMs;
    QElapsedTimer myClock;
    QHash<Key, Interval> myIntervals;
};
