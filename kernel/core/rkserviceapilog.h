#pragma once

#include "nucleon_export.h"

#include <QString>
#include <QtGlobal>

// The camera SDK's log of its exported calls, which a service-mode run writes into the data
// folder. The SDK bounds it: a full file moves to the older name and a new one begins.
class NUCLEON_EXPORT RkServiceApiLog
{
public:
    // Bytes per file, the SDK logger's own limit.
    static constexpr qint64 kSizeLimit = 104857600;

    static QString fileName();
    static QString filePath();
    // Where the lines before the current file's are kept.
    static QString olderFilePath();
};
