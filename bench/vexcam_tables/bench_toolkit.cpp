#include "tkcriticalsection.h"
#include "tkflag.h"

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
    TKFlag ping;
    TKFlag pong;
    std::thread partner([&] {
        uint32_t out = 0;
        for (;;) {
            ping.wait(1 | 2, TKFlag::Any | TKFlag::ClearOnMatch, &out);
            if (out & 2)
                return;
            pong.set(1);
        }
    });
    uint32_t out = 0;
    for (auto _ : state) {
        ping.set(1);
        pong.wait(1, TKFlag::ClearOnMatch, &out);
    }
    ping.set(2);
    partner.join();
}
BENCHMARK(BM_FlagPingPong)->UseRealTime();

} // namespace
