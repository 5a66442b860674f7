// One producer and one consumer thread passing 10^6 pointers through RkProConQueue with the
// blocking pair pushAndRelease / popAndAcquire.
#include "rkproconqueue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>

namespace {

constexpr std::intptr_t kEntries = 1000000;

void BM_ProducerConsumer(benchmark::State& state)
{
    RkProConQueue queue(unsigned(state.range(0)));
    for (auto _ : state) {
        std::thread producer([&queue] {
            for (std::intptr_t i = 1; i <= kEntries;) {
                if (queue.pushAndRelease(reinterpret_cast<void*>(i)))
                    ++i;
                else
                    std::this_thread::yield();
            }
        });
        std::intptr_t sum = 0;
        for (std::intptr_t i = 0; i < kEntries; ++i) {
            bool ok = false;
            sum += reinterpret_cast<std::intptr_t>(queue.popAndAcquire(ok));
        }
        producer.join();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// 20 slots as the snapshot saver uses, and a roomier ring.
BENCHMARK(BM_ProducerConsumer)->Arg(20)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
