#include "tkbase.h"
#include "win32clock.h"


#include <unistd.h>

uint64_t tkGetTimeMs()
{
    // The process clock of the Win32 stand-in's time query, which tests may run faster.
    _timeb now{};
    _ftime(&now);
    return static_cast<uint64_t>(now.time) * 1000u + now.millitm;
}

void sleepMs(uint32_t milliseconds)
{
    if (milliseconds == 0)
        return;
    Sleep(milliseconds);
}

long tkGetThreadId()
{
    // gettid() is a system call; the id never changes for a thread, so ask once.
    thread_local const long id = static_cast<long>(gettid());
    return id;
}
