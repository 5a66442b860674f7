#pragma once

#include <QString>

// A media folder that does not exist yet is made when its first file is written into it. True when
// the folder exists afterwards; otherwise `reason` names the folder and the system's cause.
bool makeMediaFolder(const QString& folder, QString& reason);

// Empty when files can be made in the folder; else the folder and the system's reason (a
// read-only file system, no permission), for a box that has to say why a file could not be made.
QString mediaFolderRefusal(const QString& folder);
