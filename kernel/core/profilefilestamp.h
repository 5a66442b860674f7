#pragma once
// Qt's settings cache takes a file of unchanged size and time stamp for unchanged, and file time
// stamps advance once per clock tick: a replacement from the same tick would be ignored.

#include "nucleon_export.h"

#include <QDateTime>
#include <QString>

// The file's modification time, invalid when there is no file.
NUCLEON_EXPORT QDateTime profileFileStamp(const QString& path);
// Moves the replaced file's time stamp on by a millisecond when it still reads `oldStamp`.
NUCLEON_EXPORT void distinguishProfileFileStamp(const QString& path, const QDateTime& oldStamp);
