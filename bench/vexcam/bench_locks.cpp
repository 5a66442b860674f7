// The SDK lock and the event flags: every exported call takes the lock, every thread hand-off
// goes through flags.

#include "common/base/eventflags.h"
#include "common/base/readwritelock.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

ReadWriteLock g_sharedLock;

// Mode 1, as every parameter and image call takes the SDK lock; run alone and by four threads.
void BM_ReadWriteLockShared(benchmark::State& state)
{
    for (auto _ : state) {
        ReadWriteLockGuard guard(g_sharedLock, ReadWriteLock::Shared);
        benchmark::DoNotOptimize(&guard);
    }
}
BENCHMARK(BM_ReadWriteLockShared)->Threads(1)->Threads(4)->UseRealTime();

// Two threads hand a token back and forth through two flag bits.
void BM_EventFlagsPingPong(benchmark::State& state)
{
    EventFlags flags;
    std::thread partner([&] {
        for (;;) {
            const uint32_t word = flags.waitForever(0x1 | 0x4, EventFlags::WaitAny | EventFlags::WaitClear |
                                                                   EventFlags::WaitClearBits);
            if (word & 0x4)
                return;
            flags.set(0x2);
        }
    });
    for (auto _ : state) {
        flags.set(0x1);
        flags.waitForever(0x2, EventFlags::WaitAny | EventFlags::WaitClear | EventFlags::WaitClearBits);
    }
    flags.set(0x4);
    partner.join();
}
BENCHMARK(BM_EventFlagsPingPong)->UseRealTime();

} // namespace
