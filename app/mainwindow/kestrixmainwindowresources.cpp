/*
 * Registers the Qt resources of the program and its shell library, and builds the window icon from
 * one picture per size.
 */
#include "kestrixmainwindowresources.h"

#include "kestrixshellresources.h"

void initKestrixMainWindowResources()
{
    initKestrixShellResources();
    Q_INIT_RESOURCE(kestrixmainwindow);
    Q_INIT_RESOURCE(kestrixqttranslations);
}

QIcon buildApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/morvaleresources/AppIcon-%1.png").arg(size), QSize(size, size));
    return icon;
}
