#pragma once

#include <QString>

// The service tool's run on an existing application object: the style, the camera, the window
// with the plug-ins of pluginFolder, the event loop. The camera is released before it returns.
// 0 when no single camera could be opened, else the event loop's result.
int runCamService(const QString& pluginFolder);
