#pragma once

#include "mvclock.h"

// Puts every MvClock on a hand-driven time source while it lives.
class FakeClock
{
public:
    // Time only moves forward, also from one fake clock to the next, so clocks started under an
    // earlier one never see a negative interval.
    FakeClock() { MvClock::setTimeSource(&now); }
    ~FakeClock() { MvClock::setTimeSource(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advance(qint64 ms) { theNow += ms; }

private:
    static qint64 now() { return theNow; }
    static inline qint64 theNow = 1000000;
};
