#pragma once

#include <QString>

// What FFmpeg makes of a file's best video stream, read as ffprobe reads it, for tests of what a
// written video holds.
struct DecodedFile
{
    bool opened = false;
    double duration = -1; // the format's, in seconds; -1 when it states none (ffprobe's "N/A")
    int frames = 0;       // frames decoded (when strict: decoded whole)
    int failures = 0;     // when strict: packets or frames the decoder found broken
};

// Strict: the decoders tell broken data instead of concealing it.
DecodedFile decodeFile(const QString& path, bool strict);

// Frames FFmpeg decodes from the file's best video stream; -1 when the file cannot be opened or
// the stream not decoded.
int decodedFrames(const QString& path);
