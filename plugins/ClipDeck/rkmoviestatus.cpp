/*
 * Turns a status code into its text and into a logged error status, using the code as index into
 * one fixed table.
 */
#include "rkmoviestatus.h"

QString movieStatusText(int code)
{
    static const char* const texts[] = {
        "Movie OK", "DirectShow error", "DirectShow status", "Ffmpeg error", "Ffmpeg status",
        "Media Foundation error", "Media Foundation status", "QtMultimedia error", "QtMultimedia status",
        "Out of memory", "File not found", "No render output", "Movie not released", "Movie is inactive",
        "Paletted frame bitmap", "Image buffer uninitialized", "Wrong image buffer", "Invalid media type"};
    // Codes outside 0 to 17 give a null string: 13 is "Movie is inactive", 18 is past the end.
    return code >= 0 && code < int(sizeof texts / sizeof *texts) ? QString::fromLatin1(texts[code]) : QString();
}

RkAppStatus movieError(int code, const QString& source)
{
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, code, movieStatusText(code), source);
    return status;
}
