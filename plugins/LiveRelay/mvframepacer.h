#pragma once

#include <QtGlobal>

// Lets at most one frame per interval through, counted from the first frame; late frames are
// never held back, early ones are discarded.
class MvFramePacer
{
public:
    explicit MvFramePacer(double framesPerSecond);

    qint64 intervalUs() const { return myInterval; }
    // `elapsedUs`: time since the first frame (0 for the first frame itself).
    bool accept(qint64 elapsedUs);

private:
    qint64 myInterval;
    qint64 mySchedule = 0;
};
