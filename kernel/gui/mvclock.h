#pragma once

#include "nucleon_export.h"

#include <QtGlobal>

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
