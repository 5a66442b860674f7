/*
 * Keeps one adjustable process clock and derives the tick counts, the performance counter and
 * _ftime from it. A reading is the stored anchor time plus the real time since the anchor,
 * multiplied by the speed factor. Changing factor or mode first moves the anchor to the present,
 * so past time is not rescaled. One mutex guards the state.
 */
#include "win32clock.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace {
using Steady = std::chrono::steady_clock;

constexpr double kTicksPerMs = 10000.0; // the counter's 10 MHz

struct ProcessClock
{
    std::mutex mutex;
    Steady::time_point anchor = Steady::now();
    double anchorMs = 0.0;
    double factor = 1.0;
    bool manual = false;

    // With anchorMs 100, factor 5 and 20 real ms since the anchor, the result is 100 + 20 * 5 =
    // 200.
    double nowMs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (manual)
            return anchorMs;
        const double real = std::chrono::duration<double, std::milli>(Steady::now() - anchor).count();
        return anchorMs + real * factor;
    }
};

ProcessClock& processClock()
{
    // Not deleted, so threads still running at process exit can read the clock.
    static auto* c = new ProcessClock;
    return *c;
}
} // namespace

void win32SetClockFactor(double factor)
{
    ProcessClock& c = processClock();
    // Read before locking: nowMs takes the same non-recursive mutex and would deadlock below.
    const double now = c.nowMs();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.anchor = Steady::now();
    c.anchorMs = now;
    c.factor = factor > 0.0 ? factor : 1.0;
}

void win32SetManualClock(bool manual)
{
    ProcessClock& c = processClock();
    const double now = c.nowMs();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.anchor = Steady::now();
    // A manual clock stands on a whole tick of the counter, which rounds to the nearest tick:
    // truncated, a real time such as 0.0003 ms (2.9999999999999996 ticks) and 40 ms later
    // counted 400,001 ticks for the step.
    c.anchorMs = manual ? std::round(now * kTicksPerMs) / kTicksPerMs : now;
    c.manual = manual;
}

void win32AdvanceClock(double milliseconds)
{
    ProcessClock& c = processClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Steps of zero or less are ignored, so a test cannot turn the clock back.
    if (c.manual && milliseconds > 0.0)
        c.anchorMs += milliseconds;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = std::llround(processClock().nowMs() * kTicksPerMs);
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = static_cast<LONGLONG>(kTicksPerMs * 1000.0);
    return TRUE;
}

double win32ClockFactor()
{
    ProcessClock& c = processClock();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.factor;
}

void Sleep(DWORD milliseconds)
{
    double real = milliseconds;
    if (milliseconds >= 10)
        real /= win32ClockFactor();
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(real));
}

ULONGLONG GetTickCount64() { return static_cast<ULONGLONG>(processClock().nowMs()); }

// Keeps the low 32 bits, so it wraps to 0 after 2^32 ms, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void _ftime(_timeb* time)
{
    // One reading feeds both fields, so they agree: 12345 ms gives 12 s and 345 ms.
    const ULONGLONG ms = GetTickCount64();
    time->time = static_cast<time_t>(ms / 1000);
    time->millitm = static_cast<unsigned short>(ms % 1000);
    time->timezone = 0;
    time->dstflag = 0;
}
