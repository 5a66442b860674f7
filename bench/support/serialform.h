#pragma once
// A parallel stage's row beside its own route's serial form: the same call with OpenMP's team
// held at one thread (the same strips, so the same result), in the same iterations.
#include "peertimes.h"

#include <omp.h>

// Seconds of one run of `work` with OpenMP's team held at `team` threads; the caller's team size
// is restored afterwards.
template <typename Work>
double secondsOnOpenMpThreads(int team, Work&& work)
{
    const int before = omp_get_max_threads();
    omp_set_num_threads(team);
    const double t = secondsOf(work);
    omp_set_num_threads(before);
    return t;
}

// `work` on `team` OpenMP threads every iteration and, when `paired` (a row that runs in strips)
// and the team has more than one thread, beside the same work on one thread
// (timeBesideSerialForm: vs_serial). The row's time is the team run's (the benchmark uses manual
// time); returns the team runs' total seconds.
template <typename Work>
double timeOpenMpBesideSerialForm(benchmark::State& state, int team, bool paired, Work&& work)
{
    return timeBesideSerialForm(state, team, paired && team > 1,
                                [&](int threads) { return secondsOnOpenMpThreads(threads, work); });
}
