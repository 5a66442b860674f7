// The processing queue between an image thread and the processing thread: one raw image handed
// across per iteration, against a plain mutex-and-condition hand-over of the same pointer.

#include "common/utils/internimage.h"
#include "processing/processingqueue.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

Camera* const kCamera = reinterpret_cast<Camera*>(0x1000);
void* const kOwner = reinterpret_cast<void*>(0x10);

void BM_ProcessingQueueBetweenThreads(benchmark::State& state)
{
    ProcessingQueue queue;
    queue.addCamera(kOwner);
    static uint8_t pixel;
    InternImage image;
    image.metaData().exposureTimeUs = {1, 1};
    image.metaData().kind = {0, 1};
    image.metaData().seriesIndex = {0, 1};
    image.assignImage(&pixel, 1, 1, 8, 0, kOwner, 0);
    std::atomic<int64_t> taken{0};
    std::thread consumer([&] {
        for (;;) {
            InternImage* next = nullptr;
            Camera* camera = nullptr;
            queue.getNext(&next, &camera);
            if (!next)
                return;
            taken.fetch_add(1, std::memory_order_release);
        }
    });
    int64_t sent = 0;
    for (auto _ : state) {
        queue.append(&image, kCamera);
        ++sent;
        while (taken.load(std::memory_order_acquire) < sent)
            std::this_thread::yield();
    }
    queue.abortWaiting();
    consumer.join();
}
BENCHMARK(BM_ProcessingQueueBetweenThreads)->UseRealTime();

// The peer: the same hand-over through one mutex and condition variable.
void BM_MutexHandOverBetweenThreads(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable ready;
    void* slot = nullptr;
    bool stop = false;
    std::atomic<int64_t> taken{0};
    std::thread consumer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            ready.wait(lock, [&] { return slot || stop; });
            if (stop)
                return;
            slot = nullptr;
            taken.fetch_add(1, std::memory_order_release);
        }
    });
    int64_t sent = 0;
    int value = 0;
    for (auto _ : state) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            slot = &value;
        }
        ready.notify_one();
        ++sent;
        while (taken.load(std::memory_order_acquire) < sent)
            std::this_thread::yield();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    ready.notify_one();
    consumer.join();
}
BENCHMARK(BM_MutexHandOverBetweenThreads)->UseRealTime();

} // namespace
