#include "rkserviceapilog.h"

#include "rkappsettings.h"

#include <QLatin1Char>

QString RkServiceApiLog::fileName()
{
    return QStringLiteral("Vexcam.log");
}

QString RkServiceApiLog::filePath()
{
    return RkAppSettings::getAppDataPath() + QLatin1Char('/') + fileName();
}

QString RkServiceApiLog::olderFilePath()
{
    return filePath() + QStringLiteral(".1");
}
