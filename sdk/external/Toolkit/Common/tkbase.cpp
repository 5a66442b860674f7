#include "tkbase.h"

#include <chrono>

#include <unistd.h>

uint64_t tkGetTimeMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

long tkGetThreadId()
{
    // gettid() is a system call; the id never changes for a thread, so ask once.
    thread_local const long id = static_cast<long>(gettid());
    return id;
}
