#pragma once

#include <QtGlobal>

// The rate shown for streamed frames: 1000 / the mean of the last ten frame intervals, so the
// figure settles within ten frames and follows a change of rate.
class MvFrameRateMeter
{
public:
    static constexpr int kRing = 10;

    void reset();
    // Adds the milliseconds since the previous frame; returns the rate to show in whole frames
    // per second (a mean of 0 counts as 1 ms).
    int addInterval(qint64 ms);

private:
    qint64 myIntervals[kRing] = {};
    int myIndex = 0;
    int myCount = 0;
};
