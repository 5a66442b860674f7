#include "tkcriticalsection.h"
#include "flagpingpong.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

// Uncontended lock and unlock; the argument picks the flavour (0 plain, 1 time-out).
void BM_CriticalSectionLockUnlock(benchmark::State& state)
{
    TKCriticalSection section(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        section.lock();
        section.unlock();
    }
}
BENCHMARK(BM_CriticalSectionLockUnlock)->Arg(0)->Arg(1);

// Two threads hand a token back and forth through two flag words.
void BM_FlagPingPong(benchmark::State& state)
{
    FlagPingPong pingPong;
    for (auto _ : state)
        pingPong.round();
}
BENCHMARK(BM_FlagPingPong)->UseRealTime();

} // namespace
