#include "shellfolders.h"

#include <QDir>
#include <QStandardPaths>

QString commonAppDataFolder()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A trailing separator in the environment would otherwise double up when callers append.
    return location.isEmpty() ? QString() : QDir::cleanPath(location);
}
