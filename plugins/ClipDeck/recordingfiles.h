#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The video files this process is recording. A recording is written to a hidden file beside its
// name and takes the name only once its writer has finished it: until then it has no index and
// reads as broken, and a gallery that watches the folder sees the finished file appear. The hidden
// file is locked while its recording runs, so that the hidden files of a process that ended
// without closing them (killed, its display gone) can be told from those still being written.
// Any thread.
namespace recordingfiles {

enum class Ending {
    Finished,  // written whole: synced, it takes the name, over an older file of that name
    Cut,       // cut short: what was written takes the name only where no other file has it, and
               // only when it holds a frame that plays; else it is removed
    Discarded, // removed
};

// Marks the recording of path open, makes its hidden file and locks it; answers the hidden file
// that the writer writes instead.
QString open(const QString& path);
// Ends the recording of path. The system's error number when the file could not be synced or named
// (a hidden file that could not be named stays), else 0.
int close(const QString& path, Ending ending);
bool isOpen(const QString& path);
// The system's error number when the hidden file of an open recording (as open answered it, in the
// file system's encoding) is gone, its folder removed, say: nothing written from now on would be
// kept. 0 while it is there. Asked after every frame, so it builds no names.
int lostError(const QByteArray& workingFile);

// Ends every hidden recording file in the folder that no process holds as a cut recording: one
// that holds a playable frame takes its recording's name, or that name with a number where a
// file has it already; one without is removed. Answers the files named. Reads the files: not for
// the GUI thread.
QStringList recover(const QString& folder);

} // namespace recordingfiles
