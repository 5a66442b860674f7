#pragma once

#include <QString>

// A media folder that does not exist yet is made when its first file is written into it. True when
// the folder exists afterwards; otherwise `reason` names the folder and the system's cause.
bool makeMediaFolder(const QString& folder, QString& reason);
