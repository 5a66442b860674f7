#include "mvframepacer.h"

MvFramePacer::MvFramePacer(double framesPerSecond)
    : myInterval(framesPerSecond > 0 ? qint64(1000000.0 / framesPerSecond) : 0)
{
}

bool MvFramePacer::accept(qint64 elapsedUs)
{
    if (elapsedUs < mySchedule)
        return false;
    mySchedule += myInterval;
    return true;
}
