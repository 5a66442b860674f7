#pragma once

#include <cstdint>

// How many OpenMP threads a camera's developments use and which block-7000 set (the facade's
// parallelisation settings) the processing thread selects for them.
struct ProcessingThreadRule
{
    int32_t processorCount = 1;
    int32_t threadsUsed = 1;
    int32_t parallelSet = 0;  // 0, 2 or 4: one set per processor class
};

// 1 processor: one thread, set 0; 2 or 3: all of them, set 2; 4 or more: n - n/4, set 4.
ProcessingThreadRule computeProcessingThreadRule(int32_t processors);

// The processors OpenMP reports.
int32_t availableProcessors();

// The thread count and dynamic adjustment are per-thread settings in libgomp, so the thread that
// opens the parallel regions applies them to itself: dynamic adjustment on and, for 2 or more
// processors, the rule's thread count whenever it differs from *lastApplied (0 before the first).
// One processor leaves the thread count alone.
void applyProcessingThreadRule(const ProcessingThreadRule& rule, int32_t* lastApplied);
