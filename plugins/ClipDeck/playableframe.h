#pragma once

#include <QByteArray>

// True when the video file (in the file system's encoding) holds at least one frame that decodes:
// what a recording cut short must hold to be kept. Reads only as far as that frame.
bool holdsPlayableFrame(const QByteArray& file);
