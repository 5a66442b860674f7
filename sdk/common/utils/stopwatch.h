#pragma once

#include "common/base/classexport.h"

#include <cstdint>

// Measures the long durations of the background jobs (their waits, early ends, the warm-up timer
// and the drift window) on one process-wide monotonic clock of the library.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart();
    // Milliseconds since the last restart, in whole microseconds.
    double elapsed() const;

private:
    int64_t m_startNs = 0;
};

// The clock behind every Stopwatch: std::chrono::steady_clock, unless a test switches it to
// manual time, in which it stands still until advanced. Exported for tests and the test camera
// only; no environment variable or exported C function reaches it.
namespace StopwatchClock {
VEXCAM_CLASS_API int64_t nowNs();
// On: time stands at the current reading until advanced. Off: the steady clock's pace again,
// from where manual time stood.
VEXCAM_CLASS_API void setManualTime(bool manual);
VEXCAM_CLASS_API bool isManualTime();
// Moves manual time on (no effect in real time or for negative steps).
VEXCAM_CLASS_API void advanceUs(int64_t microseconds);
} // namespace StopwatchClock
