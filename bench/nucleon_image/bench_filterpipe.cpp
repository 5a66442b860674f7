// Throughput of the filter pipe: frames pushed while the input has room, taken back in order, with
// the mask filter on and an empty chain.
#include "benchapp.h"
#include "framedata.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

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
    for (auto _ : state) {
        delivered = 0;
        int pushed = 0;
        while (delivered < kFrames) {
            while (pushed < kFrames && pipe.canProcess()) {
                const FrameData frame(new RkImage(source), pushed, 1);
                if (!pipe.pushImageToInput(frame)) {
                    delete frame.image;
                    break;
                }
                ++pushed;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}
BENCHMARK(BM_PipeThroughput)->Args({2592, 1944})->Args({640, 480})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
