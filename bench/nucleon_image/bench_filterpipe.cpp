// Throughput of the filter pipe: frames pushed while the input has room, taken back in order, with
// the mask filter on and an empty chain, from VGA to 20 MP. Counters as in bench_kernelimage.cpp.
//
// Full-frame copies per step:
//   the source -> a new input frame (this benchmark's own)   1 (into a pooled buffer)
//   input queue, worker, mask filter, ticket, delivery       0 (the frame's pointer moves)
//   delivered frame freed                                     0 (its buffer goes back to the pool)
#include "benchapp.h"
#include "frameroad.h"
#include "framedata.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

void BM_PipeThroughput(benchmark::State& state)
{
    ensureKernel();
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    RkImageFilterPipe pipe;
    const RkImage source(width, height, 3, RkImage::Depth8);
    int delivered = 0;
    QObject::connect(&pipe, &RkImageFilterPipe::signalImageProcessed, [&delivered](FrameData frame) {
        delete frame.image;
        ++delivered;
    });

    constexpr int kFrames = 50;
    int64_t total = 0;
    const auto run = [&] {
        delivered = 0;
        int pushed = 0;
        QElapsedTimer quiet;
        quiet.start();
        while (delivered < kFrames) {
            while (pushed < kFrames && pipe.canProcess()) {
                const FrameData frame(new RkImage(source), pushed, 1);
                if (!pipe.pushImageToInput(frame)) {
                    delete frame.image;
                    break;
                }
                ++pushed;
                // As the program's GUI thread does between camera frames: take the frames that
                // came back, so that they go back to the pool instead of piling up here.
                QCoreApplication::processEvents();
            }
            const int before = delivered;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (delivered != before || pushed < kFrames)
                quiet.restart();
            else if (quiet.elapsed() > 500)
                break; // the pipe dropped a frame that finished too late to be shown
        }
        total += delivered;
    };
    // One round fills the pipe and the buffer pool; the stable road is measured.
    run();
    total = 0;
    const benchsupport::FrameRoadMeter meter(source.getByteSize());
    for (auto _ : state)
        run();
    meter.finish(state, total);
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_PipeThroughput)->Args({2592, 1944})->Args({640, 480})->Args({4000, 3000})->Args({5472, 3648})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
