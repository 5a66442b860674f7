#include "mvframeratemeter.h"

void MvFrameRateMeter::reset()
{
    myIndex = 0;
    myCount = 0;
}

int MvFrameRateMeter::addInterval(qint64 ms)
{
    myIntervals[myIndex] = ms;
    myCount = qMin(myCount + 1, kRing);
    myIndex = (myIndex + 1) % kRing;
    qint64 sum = 0;
    for (int i = 0; i < myCount; ++i)
        sum += myIntervals[i];
    double mean = double(sum) / myCount;
    if (mean == 0)
        mean = 1;
    return int(1000 / mean);
}
