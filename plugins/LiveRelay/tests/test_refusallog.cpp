#include "mvrefusallog.h"

#include <gtest/gtest.h>

namespace {

// One line per reason and interval; the next line of a reason counts those left out.
TEST(RefusalLog, LogsEachReasonOncePerIntervalAndCountsTheRest)
{
    struct Step
    {
        int reason;
        qint64 atMs;
        const char* expected;
    };
    const qint64 interval = MvRefusalLog::kIntervalMs;
    const Step steps[] = {
        {1, 0, "busy\n"},
        {1, 10, ""},
        {2, 20, "other\n"},
        {1, interval - 1, ""},
        {1, interval, "busy (2 more refused since the last report)\n"},
        {2, interval + 20, "other\n"},
        {1, 3 * interval, "busy\n"},
    };
    MvRefusalLog log;
    const QString peer = QStringLiteral("10.0.0.1");
    for (const Step& step : steps) {
        const QString line = step.reason == 1 ? QStringLiteral("busy") : QStringLiteral("other");
        EXPECT_EQ(log.lineAt(step.reason, peer, line, step.atMs), QString::fromLatin1(step.expected))
            << "reason " << step.reason << " at " << step.atMs << " ms";
    }
}

// Peers have intervals of their own, and an interval that left refusals out gets its count line
// when it ends, without a further refusal; that line begins the next interval.
TEST(RefusalLog, EachPeerHasItsIntervalAndCountsAreWrittenWhenItEnds)
{
    struct Step
    {
        const char* peer; // null: the count lines due at that time
        qint64 atMs;
        const char* expected;
        qint64 msToNextCount;
    };
    const qint64 interval = 1000;
    const Step steps[] = {
        {"a", 0, "a\n", -1},
        {"b", 10, "b\n", -1},
        {"a", 20, "", interval - 20},
        {"a", 30, "", interval - 30},
        {nullptr, interval - 1, "", 1},
        {nullptr, interval, "a (2 more refused since the last report)\n", -1},
        {"a", interval + 5, "", interval - 5},
        {nullptr, 2 * interval, "a (1 more refused since the last report)\n", -1},
        // A quiet interval is forgotten: the next refusal has its line at once.
        {nullptr, 4 * interval, "", -1},
        {"a", 4 * interval, "a\n", -1},
        {"b", 4 * interval, "b\n", -1},
    };
    MvRefusalLog log(interval);
    for (const Step& step : steps) {
        const QString got = step.peer ? log.lineAt(0, QLatin1String(step.peer), QLatin1String(step.peer), step.atMs)
                                      : log.countLinesAt(step.atMs).join(QString());
        EXPECT_EQ(got, QString::fromLatin1(step.expected)) << (step.peer ? step.peer : "counts") << " at " << step.atMs;
        EXPECT_EQ(log.msToNextCountAt(step.atMs), step.msToNextCount) << "at " << step.atMs;
    }
    // Whatever is left over goes out at once when asked for all.
    EXPECT_EQ(log.lineAt(0, QStringLiteral("a"), QStringLiteral("a"), 4 * interval + 1), QString());
    EXPECT_EQ(log.countLinesAt(4 * interval + 2, true), QStringList{QStringLiteral("a (1 more refused since the last report)\n")});
    EXPECT_EQ(log.msToNextCountAt(4 * interval + 2), -1);
}

} // namespace
