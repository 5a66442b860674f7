// Still-image files of a 2448 x 2048 camera frame: saving as 16-bit TIFF and as JPEG at quality 3
// with the packet attached, and loading both back with their description.
#include "benchapp.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkpixellocker.h"

#include <benchmark/benchmark.h>

#include <QDomDocument>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kWidth = 2448;
constexpr int kHeight = 2048;

// A frame with some structure, so the encoders have work like a real picture's.
const RkImage& cameraFrame(RkImage::BitDepth depth)
{
    static std::unique_ptr<RkImage> frames[2];
    std::unique_ptr<RkImage>& frame = frames[depth == RkImage::Depth16 ? 1 : 0];
    if (!frame) {
        frame.reset(new RkImage(kWidth, kHeight, 3, depth));
        RkPixelLocker locker(frame.get());
        for (int y = 0; y < kHeight; ++y) {
            unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(frame->getStep());
            for (int x = 0; x < kWidth * 3; ++x) {
                const unsigned value = unsigned((x * 7 + y * 13) ^ (x * y)) & 0xFFFF;
                if (depth == RkImage::Depth16)
                    reinterpret_cast<quint16*>(row)[x] = quint16(value);
                else
                    row[x] = uchar(value >> 4);
            }
        }
    }
    return *frame;
}

QString filePath(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

RkMediaInfo description()
{
    RkMediaInfo info = RkMediaInfo::createImageInfo(QSize(kWidth, kHeight), 2.2, QString());
    info.setUmPerPixel(0.345, 0.345);
    info.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona"));
    return info;
}

void save(benchmark::State& state, const char* name, RkImage::BitDepth depth, RkMediaInfo::MediaFormatQuality quality)
{
    ensureKernel();
    const QString path = filePath(name);
    const RkMediaInfo info = description();
    RkImage image(depth);
    for (auto _ : state) {
        // The save converts the image in place: each round starts from the frame.
        state.PauseTiming();
        image = cameraFrame(depth);
        state.ResumeTiming();
        if (!RkImageTools::getInstance()->saveImageFile(&image, path, quality, &info))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cameraFrame(depth).getByteSize()));
}

void load(benchmark::State& state, const char* name, RkImage::BitDepth depth, RkMediaInfo::MediaFormatQuality quality)
{
    ensureKernel();
    const QString path = filePath(name);
    RkImage image = cameraFrame(depth);
    const RkMediaInfo written = description();
    if (!RkImageTools::getInstance()->saveImageFile(&image, path, quality, &written)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        std::unique_ptr<RkImage> loaded(RkImageTools::getInstance()->loadImageFile(path, info, packet, status));
        if (!loaded)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.get());
    }
}

void BM_SaveTiff16(benchmark::State& state)
{
    save(state, "frame.tif", RkImage::Depth16, RkMediaInfo::QualityDefault);
}
void BM_SaveJpegHigh(benchmark::State& state)
{
    save(state, "frame.jpg", RkImage::Depth8, RkMediaInfo::QualityHigh);
}
void BM_LoadTiff16(benchmark::State& state)
{
    load(state, "load.tif", RkImage::Depth16, RkMediaInfo::QualityDefault);
}
void BM_LoadJpegHigh(benchmark::State& state)
{
    load(state, "load.jpg", RkImage::Depth8, RkMediaInfo::QualityHigh);
}
BENCHMARK(BM_SaveTiff16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJpegHigh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTiff16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpegHigh)->Unit(benchmark::kMillisecond);

} // namespace
