#pragma once

#include <QString>

// The video files this process is recording. A recording is written to a hidden file beside its
// name and takes the name only once its writer has finished it: until then it has no index and
// reads as broken, and a gallery that watches the folder sees the finished file appear. Any thread.
namespace recordingfiles {

// Marks the recording of path open; answers the hidden file that the writer writes instead.
QString open(const QString& path);
// Ends the recording of path: with keep its file takes the name (over an older file of that
// name), else it is removed. False when the name could not be taken; the hidden file then stays.
bool close(const QString& path, bool keep);
bool isOpen(const QString& path);

} // namespace recordingfiles
