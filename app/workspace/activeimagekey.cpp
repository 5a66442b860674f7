/*
 * Reads the base name from the settings and checks it at each call, so a changed setting takes
 * effect with the next name.
 */
#include "activeimagekey.h"

#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QRegularExpression>

QString activeImageKey(const QString& source)
{
    // The "+" demands at least one character, so an empty value is refused too.
    static const QRegularExpression theAllowed(QStringLiteral("^[A-Za-z0-9_+-]+$"));
    const QString fallback = QStringLiteral("Image");
    const QString key = RkAppSettings::value(QStringLiteral("ST_ActiveImageKey"), fallback).toString();
    if (theAllowed.match(key).hasMatch())
        return key;
    RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Invalid base name in ST_ActiveImageKey: %1").arg(key), source)
        .logStatus();
    return fallback;
}
