#pragma once

#include "nucleon_export.h"

#include <QtGlobal>

#include <functional>

// A restartable millisecond clock for the short intervals of the user interface (key gaps, help
// texts, progress estimates). All clocks read one process-wide time source, which tests replace.
class NUCLEON_EXPORT MvClock
{
public:
    using TimeSource = qint64 (*)();

    MvClock();

    void restart();
    // Milliseconds since construction or the last restart.
    qint64 elapsed() const;

    // Null puts the monotonic system clock back.
    static void setTimeSource(TimeSource source);
    static qint64 now();

private:
    qint64 m_start;
};

// Keeps the event loop turning, without user input, until `done` holds (checked every 5 ms) or
// the time (ms, on MvClock) is up. GUI thread.
NUCLEON_EXPORT void waitWithEvents(const std::function<bool()>& done, qint64 timeoutMs);
