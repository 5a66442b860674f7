#pragma once

#include <QString>

// Frames FFmpeg decodes from the file's best video stream, for tests of what a written video
// holds; -1 when the file cannot be opened or the stream not decoded.
int decodedFrames(const QString& path);
