/*
 * Decides for each refused connection whether its line is written now or only counted, with one
 * interval per reason and peer in a hash. lineAt() opens an interval or counts in it,
 * countLinesAt() reports the counts that are due, and msToNextCountAt() tells how long until the
 * next one. The variants without a time read the clock started in the constructor.
 */
#include "mvrefusallog.h"

MvRefusalLog::MvRefusalLog(qint64 intervalMs) : myIntervalMs(intervalMs)
{
    myClock.start();
}

QString MvRefusalLog::lineFor(int reason, const QString& peer, const QString& line)
{
    return lineAt(reason, peer, line, myClock.elapsed());
}

QStringList MvRefusalLog::countLines(bool all)
{
    return countLinesAt(myClock.elapsed(), all);
}

qint64 MvRefusalLog::msToNextCount() const
{
    return msToNextCountAt(myClock.elapsed());
}

QString MvRefusalLog::counted(const QString& line, int leftOut)
{
    return line + QStringLiteral(" (%1 more refused since the last report)\n").arg(leftOut);
}

QString MvRefusalLog::lineAt(int reason, const QString& peer, const QString& line, qint64 nowMs)
{
    forgetQuietIntervals(nowMs);
    const Key key(reason, peer);
    const auto found = myIntervals.find(key);
    if (found == myIntervals.end()) {
        myIntervals.insert(key, {nowMs, 0, line});
        return line + QStringLiteral("\n");
    }
    // With 10000 ms, refusals at 0, 3000 and 9000 give one line and a count of 2; one at 12000 is
    // written with that 2 and starts a new interval.
    if (nowMs - found->startMs < myIntervalMs) {
        ++found->leftOut;
        found->line = line;
        return QString();
    }
    // The count of an interval whose end was not written yet goes with this line.
    const int leftOut = found->leftOut;
    *found = {nowMs, 0, line};
    return leftOut == 0 ? line + QStringLiteral("\n") : counted(line, leftOut);
}

QStringList MvRefusalLog::countLinesAt(qint64 nowMs, bool all)
{
    QStringList lines;
    for (auto it = myIntervals.begin(); it != myIntervals.end(); ++it) {
        if (it->leftOut > 0 && (all || nowMs - it->startMs >= myIntervalMs)) {
            lines << counted(it->line, it->leftOut);
            // Restarting the interval keeps its entry, so a refusal soon after the count line is
            // counted, not written.
            it->startMs = nowMs;
            it->leftOut = 0;
        }
    }
    forgetQuietIntervals(nowMs);
    return lines;
}

qint64 MvRefusalLog::msToNextCountAt(qint64 nowMs) const
{
    qint64 next = -1;
    for (const Interval& interval : myIntervals) {
        if (interval.leftOut == 0)
            continue;
        // An overdue count gives 0 and not a negative wait, because -1 stands for nothing to
        // count.
        const qint64 wait = qMax<qint64>(0, interval.startMs + myIntervalMs - nowMs);
        if (next < 0 || wait < next)
            next = wait;
    }
    return next;
}

void MvRefusalLog::forgetQuietIntervals(qint64 nowMs)
{
    for (auto it = myIntervals.begin(); it != myIntervals.end();) {
        if (it->leftOut == 0 && nowMs - it->startMs >= myIntervalMs)
            it = myIntervals.erase(it);
        else
            ++it;
    }
}
