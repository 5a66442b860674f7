/*
 * Turns a processor count into an OpenMP thread count and a parallelisation set, and applies that
 * count to the calling thread, with lastApplied sparing repeated calls.
 */
#include "processing/processingthreadrule.h"

#include <omp.h>

ProcessingThreadRule computeProcessingThreadRule(int32_t processors)
{
    ProcessingThreadRule rule;
    rule.processorCount = processors;
    // Integer division: 8 processors give 8 - 2 = 6 threads, 5 give 5 - 1 = 4.
    if (processors >= 4) {
        rule.threadsUsed = processors - processors / 4;
        rule.parallelSet = 4;
    } else if (processors >= 2) {
        rule.threadsUsed = processors;
        rule.parallelSet = 2;
    }
    return rule;
}

int32_t availableProcessors()
{
    return omp_get_num_procs();
}

void applyProcessingThreadRule(const ProcessingThreadRule& rule, int32_t* lastApplied)
{
    omp_set_dynamic(1);
    if (rule.processorCount < 2 || *lastApplied == rule.threadsUsed)
        return;
    omp_set_num_threads(rule.threadsUsed);
    *lastApplied = rule.threadsUsed;
}
