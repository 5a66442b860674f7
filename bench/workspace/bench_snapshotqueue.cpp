// The snapshot saver. The GUI thread copies, converts and builds the bitmap; each figure is also
// given as a ratio to a plain copy of the frame (memcpy) measured in the same iterations. The saver
// thread's write is given as a ratio to the codec writing the same bitmap alone.
#include "mvsnapshotmediasaver.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkpixellocker.h"
#include "rkscreenarea.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointF>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QTemporaryDir& folder()
{
    static QTemporaryDir theDir;
    return theDir;
}

MvSnapshotMediaSaver* saver()
{
    static int argc = 1;
    static char name[] = "snapshot_queue";
    static char* argv[] = {name, nullptr};
    static MvSnapshotMediaSaver* const theSaver = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        qputenv("XDG_DATA_HOME", folder().path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        RkKernelData::getInstance();
        return MvSnapshotMediaSaver::getInstance(nullptr, nullptr);
    }();
    return theSaver;
}

// A camera-like frame as the current medium.
void installFrame(int width, int height, RkImage::BitDepth depth)
{
    auto* image = new RkImage(width, height, 3, depth);
    {
        RkPixelLocker locker(image);
        for (int y = 0; y < height; ++y) {
            unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(image->getStep());
            for (int x = 0; x < image->getStep(); ++x)
                row[x] = uchar((x * 7 + y * 13) ^ (x * y));
        }
    }
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0.5, 0.5), 1.0, QStringLiteral("bench"));
}

void waitUntilWritten(MvSnapshotMediaSaver* theSaver)
{
    while (theSaver->unwrittenJobs() > 0)
        QThread::yieldCurrentThread();
}

void BM_QueueCurrentImage(benchmark::State& state)
{
    MvSnapshotMediaSaver* theSaver = saver();
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    const auto depth = RkImage::BitDepth(state.range(2));
    installFrame(width, height, depth);
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 3 * (depth == RkImage::Depth16 ? 2 : 1);
    std::vector<unsigned char> source(bytes, 7);
    std::vector<unsigned char> copy(bytes);
    const QString path = folder().filePath(depth == RkImage::Depth16 ? QStringLiteral("q.tif") : QStringLiteral("q.jpg"));
    const int format = depth == RkImage::Depth16 ? FIF_TIFF : FIF_JPEG;
    double peerSeconds = 0;
    theSaver->holdWriting(true);
    double ownSeconds = 0;
    for (auto _ : state) {
        const auto queueStart = Clock::now();
        if (!theSaver->queueCurrentImage(path, int(depth), format, 3, nullptr))
            state.SkipWithError("not queued");
        ownSeconds += std::chrono::duration<double>(Clock::now() - queueStart).count();
        state.PauseTiming();
        const auto start = Clock::now();
        std::memcpy(copy.data(), source.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        peerSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Unwritten bitmaps are dropped by writing them; only the GUI thread's share is timed.
        theSaver->holdWriting(false);
        waitUntilWritten(theSaver);
        theSaver->holdWriting(true);
        state.ResumeTiming();
    }
    theSaver->holdWriting(false);
    state.counters["x_memcpy"] = benchmark::Counter(peerSeconds > 0 ? ownSeconds / peerSeconds : 0);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_QueueCurrentImage)
    ->Args({2560, 1920, 8})
    ->Args({5472, 3648, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The bitmap the saver would write for the current frame.
FIBITMAP* frameBitmap(int width, int height, bool deep)
{
    FIBITMAP* bitmap = deep ? FreeImage_AllocateT(FIT_RGB16, width, height) : FreeImage_Allocate(width, height, 24);
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    BYTE* bits = FreeImage_GetBits(bitmap);
    for (int y = 0; y < height; ++y)
        for (unsigned x = 0; x < pitch; ++x)
            bits[std::size_t(y) * pitch + x] = BYTE((x * 7 + unsigned(y) * 13) ^ (x * unsigned(y)));
    return bitmap;
}

void BM_SaverWrite(benchmark::State& state)
{
    MvSnapshotMediaSaver* theSaver = saver();
    const bool deep = state.range(0) != 0;
    const int width = 2560;
    const int height = 1920;
    installFrame(width, height, deep ? RkImage::Depth16 : RkImage::Depth8);
    const QString path = folder().filePath(deep ? QStringLiteral("w.tif") : QStringLiteral("w.jpg"));
    const int format = deep ? FIF_TIFF : FIF_JPEG;
    const int flags = deep ? 0 : JPEG_SUBSAMPLING_444 | 100;

    // The codec alone on an equal bitmap.
    FIBITMAP* bitmap = frameBitmap(width, height, deep);
    const QByteArray codecPath = folder().filePath(QStringLiteral("codec")).toUtf8() + (deep ? ".tif" : ".jpg");
    double codecSeconds = 0;
    double ownSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        theSaver->holdWriting(true);
        if (!theSaver->queueCurrentImage(path, deep ? 16 : 8, format, 3, nullptr))
            state.SkipWithError("not queued");
        const auto start = Clock::now();
        FreeImage_Save(FREE_IMAGE_FORMAT(format), bitmap, codecPath.constData(), flags);
        codecSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.ResumeTiming();
        const auto writeStart = Clock::now();
        theSaver->holdWriting(false);
        waitUntilWritten(theSaver);
        ownSeconds += std::chrono::duration<double>(Clock::now() - writeStart).count();
    }
    FreeImage_Unload(bitmap);
    state.counters["x_codec"] = benchmark::Counter(codecSeconds > 0 ? ownSeconds / codecSeconds : 0);
}
BENCHMARK(BM_SaverWrite)->ArgName("tif16")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
