/*
 * Checks the whole text first, then replaces unwanted characters one for one, so the length is
 * kept: "a/b:c" gives "a_b_c". Empty text passes with ok true.
 */
#include "settingsnames.h"

#include "rkappstatus.h"

QString safeNameComponent(const QString& text, const QString& source, bool* ok)
{
    if (text == QLatin1String(".") || text == QLatin1String("..")) {
        RkAppStatus status;
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("Invalid name: %1").arg(text), source);
        *ok = false;
        return QString();
    }
    QString name = text;
    for (QChar& c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    *ok = true;
    return name;
}
