#pragma once

#include <QString>

// Rewrites a recording cut short (its writer killed, its last fragment or cluster torn) into a
// whole container of the format its suffix names, by copying its streams: every whole packet up to
// the tear, now with the duration and the index that only a writer's end writes. The output goes
// to outFd, an empty seekable file the caller made and names once this answered 0 and the file is
// synced. 0, or the system's error number (FFmpeg's own errors as the nearest one); then what
// outFd holds is no whole file. Reads the whole file: not for the GUI thread.
int rewriteWhole(const QString& cutFile, int outFd);
