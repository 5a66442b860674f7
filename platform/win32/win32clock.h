#pragma once

// The process clock behind Sleep, the tick count and the C runtime's time query. Counts from a
// monotonic clock; a test may run it faster (win32SetClockFactor).
#include "win32types.h"

#include <ctime>

struct _timeb
{
    time_t time;
    unsigned short millitm;
    short timezone;
    short dstflag;
};

// Sleeps of 10 ms and more pass faster with a speed factor; shorter ones stay real.
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void _ftime(_timeb* time);

// Test hook: the clock advances factor times faster than real time (1 = real).
void win32SetClockFactor(double factor);
double win32ClockFactor();

// The high-resolution counter on the same clock, 10 MHz.
union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Test hook: in manual mode the tick count and the counter stand still, on a whole tick of the
// counter, until a test steps them (win32AdvanceClock); waits and Sleep stay real. Leaving
// manual mode resumes from where it stood.
void win32SetManualClock(bool manual);
void win32AdvanceClock(double milliseconds);
