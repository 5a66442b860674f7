#pragma once

#include "rkappstatus.h"

#include <QString>

// The readers' status codes; the code is the index into the text table.
enum RkMovieStatusCode {
    MovieOk = 0,
    MovieFfmpegError = 3,
    MovieMfError = 5,
    MovieFileNotFound = 10,
    MovieNoRenderOutput = 11,
    MovieNotReleased = 12,
    MovieInactive = 13,
    MovieImageBufferUninitialized = 15,
};

QString movieStatusText(int code);
// Error status of that code and its text, logged.
RkAppStatus movieError(int code, const QString& source);
