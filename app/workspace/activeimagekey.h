#pragma once

#include <QString>

// The base name of new media and files from "ST_ActiveImageKey". It becomes part of a path, so a
// value outside [A-Za-z0-9_+-]+ is replaced by "Image" with a logged warning naming the caller.
QString activeImageKey(const QString& source);
