#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The video files this process is recording. A recording is written to a hidden file of the
// program's own form beside its name (".Video_20261231_035557.kxrec.mp4" for
// "Video_20261231_035557.mp4") and takes the name only once its writer has finished it: until then
// it has no index and reads as broken, and a gallery that watches the folder sees the finished file
// appear. The hidden file is made exclusively, marked as the program's where the file system keeps
// marks, and locked while its recording runs, so that the hidden files of a process that ended
// without closing them (killed, its display gone) can be told from those still being written and
// from everyone else's. No recording ever replaces a file. Any thread.
namespace recordingfiles {

enum class Ending {
    Finished,  // written whole: synced, it takes its name, numbered where a file has it meanwhile
    Cut,       // cut short: what was written is named as a whole one is, when it holds a frame that
               // plays; else it is removed
    Discarded, // removed
};

// What a starting recording reserved.
struct Reservation
{
    // The name the recording takes: the asked one, or that name numbered ("_1", "_2", ...) where a
    // file or another recording has it.
    QString name;
    // The hidden file the writer writes, through the descriptor of its folder: it leads to the file
    // wherever the folder is moved while the recording runs.
    QString working;
    // The system's error number when nothing could be reserved (the recording does not start).
    int error = 0;
};

// Marks the recording of path open, makes its hidden file exclusively, marks and locks it. A second
// writer of the same path (a spare that takes over) is given the same reservation.
Reservation open(const QString& path);
// Ends the recording of path (as asked of open). The system's error number when the file could not
// be synced or named (a hidden file that could not be named stays), else 0. `given` is the file's
// path once named, in the folder where the folder is now; where the hidden file stays when it could
// not be named.
int close(const QString& path, Ending ending, QString* given = nullptr);
// What the user is told of a recording that could not be named: where it is, and why.
QString stillHidden(const QString& where, int error);
// Whether path (as asked, or as reserved) is being recorded by this process.
bool isOpen(const QString& path);
// What the user is told when the recording of asked was given another name (numbered, or in the
// folder where its folder was moved): where it is. Empty when it took the asked name.
QString keptElsewhere(const QString& asked, const QString& given);
// The system's error number when the hidden file of an open recording (as open answered it, in the
// file system's encoding) is gone, its folder removed, say: nothing written from now on would be
// kept. 0 while it is there. Asked after every frame, so it builds no names.
int lostError(const QByteArray& workingFile);

// What a look through a folder found.
struct Recovered
{
    // Named as recordings cut short: each holds a frame that plays.
    QStringList kept;
    // Named so that the name says it holds no frame that plays.
    QStringList unplayable;
    // Could not be named: where each one is, and why.
    QStringList unnamed;
    // A hidden recording was written to in the last minute: looked at again later.
    bool later = false;
};

// A hidden recording written to this recently is left for later: another program's, on a file
// system that keeps no marks, may still be writing it without a lock.
constexpr long kRecentSeconds = 60;

// Ends every hidden recording file in the folder that the program can prove it made (its own name
// form, its mark where the file system keeps marks, the effective user's) and that no process holds
// as a cut recording; one that was written to in the last minute is left for later. Reads the
// files: not for the GUI thread.
Recovered recover(const QString& folder);

} // namespace recordingfiles
