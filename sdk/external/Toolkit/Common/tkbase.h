#pragma once

#include <cstdint>

// Result codes of the toolkit's core functions. The legacy camera classes translate them into
// SDK result codes; the toolkit itself never uses the SDK error table.
enum TKResult : int
{
    TK_OK = 0,
    TK_FAILED = 1,          // system failure; also a failed or timed-out event wait
    TK_THREAD_TIMEOUT = 2,  // a thread did not reach the awaited status in time
    TK_TIMEOUT = 11,
    TK_NO_RESOURCES = 12,
    TK_BUSY = 16,
    TK_INVALID = 22,
};

// Milliseconds of the process clock (monotonic, never jumps with the wall clock; only
// differences are used).
uint64_t tkGetTimeMs();

// Suspends the calling thread on the same clock as tkGetTimeMs, so a test that runs that clock
// faster shortens the sleep alike; 0 returns at once.
void sleepMs(uint32_t milliseconds);

// The kernel id of the calling thread; -1 stands for "no thread" in the owner fields.
long tkGetThreadId();
