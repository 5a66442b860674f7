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
    for (const Step& step : steps) {
        const QString line = step.reason == 1 ? QStringLiteral("busy") : QStringLiteral("other");
        EXPECT_EQ(log.lineAt(step.reason, line, step.atMs), QString::fromLatin1(step.expected))
            << "reason " << step.reason << " at " << step.atMs << " ms";
    }
}

} // namespace
