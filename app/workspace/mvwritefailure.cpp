#include "mvwritefailure.h"

QString MvWriteFailure::title()
{
    return tr("Take picture failed");
}

QString MvWriteFailure::text(const QString& reason, const QString& consequence)
{
    QString text = tr("Take picture failed. Cannot write image.");
    for (const QString& line : {reason, consequence}) {
        if (!line.isEmpty())
            text += QLatin1Char('\n') + line;
    }
    return text;
}
