// One live frame from updateWithFrame until signalProcessedFrameReady: the copies into the
// document and the pipe frame, the trip through the pipe (mask filter on, empty chain), and the
// processed image taken back; with and without proxy mode. Counters: "copies" (time per frame
// over one memcpy of the frame into a reused buffer) and "faults" (minor page faults per frame).
//
// Full-frame copies per step, whole image (no proxy):
//   frame -> the document's current image              1 (the frame stays the caller's)
//   frame -> the pipe's frame                           1 (the document keeps its current image;
//                                                         both written in the same pass, which
//                                                         reads the frame once)
//   raw thumbnail (area resize to 320 px)               0 (made only when the histogram or the
//                                                         navigator asks for it)
//   mask filter, workers, tickets, delivery thread      0 (the frame's pointer moves)
//   delivered frame -> the processed image              0 (buffers swapped, the old one pooled)
//   in all                                              2, into pooled buffers (no page faults)
// With proxy mode the pipe's frame is the proxy rectangle resized (no full-frame copy), and the
// raw thumbnail goes through the pipe too.
#include "benchapp.h"
#include "frameroad.h"
#include "rkimage.h"
#include "rkkernelimage.h"
#include "rksignalcenter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

// Arguments: width, height, bits per channel, proxy mode (0: the screen area holds the image).
void BM_FrameToProcessed(benchmark::State& state)
{
    ensureKernel();
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const auto depth = RkImage::BitDepth(state.range(2));
    const bool proxy = state.range(3) != 0;
    setKernelScreenAreaOverride(proxy ? QRect(0, 0, 1920, 1040) : QRect(0, 0, 8192, 8192));

    RKKernelImage document(width, height, 3, depth);
    document.enableConnections(true, 0);
    RkImage frame(width, height, 3, depth);
    frame.fillColor(90, 120, 150);

    qint64 processed = -1;
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalProcessedFrameReady,
                                             [&processed](qint64 number) { processed = number; });
    qint64 number = 0;
    const auto oneFrame = [&] {
        ++number;
        document.updateWithFrame(&frame, number, false, false);
        while (processed != number)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // The first frame sets the document's format up; the road is measured once it is stable.
    oneFrame();
    oneFrame();
    const benchsupport::FrameRoadMeter meter(frame.getByteSize());
    for (auto _ : state)
        oneFrame();
    meter.finish(state, state.iterations());
    QObject::disconnect(connection);
    document.enableConnections(false, 0);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.getByteSize()));
    state.counters["proxy"] = proxy ? 1 : 0;
}
BENCHMARK(BM_FrameToProcessed)
    ->Args({2592, 1944, 8, 0})
    ->Args({2592, 1944, 8, 1})
    ->Args({4000, 3000, 16, 0})
    ->Args({4000, 3000, 16, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

} // namespace
