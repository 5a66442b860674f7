#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// What both time-lapse players share: the frame listing of a series folder and the panel icons.
namespace timelapse {

constexpr int kDefaultInterval = 3000;
constexpr int kMediaTimeSequence = 33;

// The frames of a series folder in playback order (name order, subfolders skipped): absolute
// paths of the files whose lower-case suffix is listed and, with nonEmptyOnly, that hold bytes.
// One listing; no file is opened. Empty for a missing folder.
QStringList listFrames(const QString& folder, const QStringList& suffixes, bool nonEmptyOnly);

// A picture of the program's resource folder as an icon for the normal mode.
QIcon resourceIcon(const char* picture);

// A delay in milliseconds as a timer takes it: negative delays count as 0.
inline int timerInterval(int delay)
{
    return delay < 0 ? 0 : delay;
}

} // namespace timelapse
