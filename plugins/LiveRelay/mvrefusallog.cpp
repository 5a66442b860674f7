#include "mvrefusallog.h"

MvRefusalLog::MvRefusalLog()
{
    myClock.start();
}

QString MvRefusalLog::lineFor(int reason, const QString& line)
{
    return lineAt(reason, line, myClock.elapsed());
}

QString MvRefusalLog::lineAt(int reason, const QString& line, qint64 nowMs)
{
    const auto found = myReasons.find(reason);
    if (found == myReasons.end()) {
        myReasons.insert(reason, {nowMs, 0});
        return line + QStringLiteral("\n");
    }
    if (nowMs - found->lastLineMs < kIntervalMs) {
        ++found->leftOut;
        return QString();
    }
    const int leftOut = found->leftOut;
    *found = {nowMs, 0};
    if (leftOut == 0)
        return line + QStringLiteral("\n");
    return line + QStringLiteral(" (%1 more refused since the last report)\n").arg(leftOut);
}
