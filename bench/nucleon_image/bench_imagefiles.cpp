// Still-image files of a 2448 x 2048 camera frame: saving as 16-bit TIFF and as JPEG at quality 3
// with the packet attached, and loading both back with their description. Beside each, the same
// frame through OpenCV (imwrite / imread) and through FreeImage alone (the prepared bitmap saved,
// the file loaded, none of our conversions); each of our rows reports its time as a ratio to both
// peers, measured in the same run (counters "vs_opencv" and "vs_freeimage").
#include "benchapp.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkpixellocker.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QDomDocument>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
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

// The frame as OpenCV holds it: B, G, R.
cv::Mat cameraMat(RkImage::BitDepth depth)
{
    RkImage copy = cameraFrame(depth);
    RkPixelLocker locker(&copy);
    cv::Mat mat(kHeight, kWidth, depth == RkImage::Depth16 ? CV_16UC3 : CV_8UC3, locker.getData(),
                std::size_t(copy.getStep()));
    cv::Mat bgr;
    cv::cvtColor(mat, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

// The frame as FreeImage saves it: bottom-up rows, B, G, R at 8 bits, R, G, B at 16.
FIBITMAP* cameraBitmap(RkImage::BitDepth depth)
{
    RkImage copy = cameraFrame(depth);
    RkPixelLocker locker(&copy);
    if (depth == RkImage::Depth8) {
        copy.swapRB();
        return FreeImage_ConvertFromRawBits(locker.getData(), kWidth, kHeight, copy.getStep(), 24, FI_RGBA_RED_MASK,
                                            FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
    }
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(FreeImage_GetScanLine(bitmap, y), locker.getData() + std::size_t(kHeight - 1 - y) * copy.getStep(),
                    std::size_t(kWidth) * 6);
    return bitmap;
}

// Best of three runs of `work`, in seconds.
double bestSeconds(const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// JPEG: OpenCV's quality 95 (its default, 4:2:0) as a reference; FreeImage with our flags.
const int kOpenCvJpegQuality = 95;
const int kFreeImageJpegFlags = JPEG_SUBSAMPLING_444 | JPEG_QUALITYSUPERB;

struct Peers
{
    std::function<void()> opencv;
    std::function<void()> freeimage;
};

Peers savePeers(const QString& path, RkImage::BitDepth depth, bool jpeg)
{
    auto mat = std::make_shared<cv::Mat>(cameraMat(depth));
    auto bitmap = std::shared_ptr<FIBITMAP>(cameraBitmap(depth), FreeImage_Unload);
    const std::string cvPath = (path + (jpeg ? QStringLiteral(".cv.jpg") : QStringLiteral(".cv.tif"))).toStdString();
    const std::string fiPath = (path + (jpeg ? QStringLiteral(".fi.jpg") : QStringLiteral(".fi.tif"))).toStdString();
    Peers peers;
    peers.opencv = [mat, cvPath, jpeg] {
        std::vector<int> params;
        if (jpeg)
            params = {cv::IMWRITE_JPEG_QUALITY, kOpenCvJpegQuality};
        cv::imwrite(cvPath, *mat, params);
    };
    peers.freeimage = [bitmap, fiPath, jpeg] {
        FreeImage_Save(jpeg ? FIF_JPEG : FIF_TIFF, bitmap.get(), fiPath.c_str(), jpeg ? kFreeImageJpegFlags : 0);
    };
    return peers;
}

Peers loadPeers(const QString& path, bool jpeg)
{
    const std::string file = path.toStdString();
    Peers peers;
    peers.opencv = [file] { benchmark::DoNotOptimize(cv::imread(file, cv::IMREAD_UNCHANGED).data); };
    peers.freeimage = [file, jpeg] {
        FIBITMAP* bitmap = FreeImage_Load(jpeg ? FIF_JPEG : FIF_TIFF, file.c_str(), jpeg ? JPEG_ACCURATE : 0);
        FreeImage_Unload(bitmap);
    };
    return peers;
}

void reportPeers(benchmark::State& state, const Peers& peers, double ownSeconds)
{
    const double opencv = bestSeconds(peers.opencv);
    const double freeimage = bestSeconds(peers.freeimage);
    state.counters["opencv_ms"] = opencv * 1e3;
    state.counters["freeimage_ms"] = freeimage * 1e3;
    state.counters["vs_opencv"] = ownSeconds / opencv;
    state.counters["vs_freeimage"] = ownSeconds / freeimage;
}

void save(benchmark::State& state, const char* name, RkImage::BitDepth depth, RkMediaInfo::MediaFormatQuality quality)
{
    ensureKernel();
    const QString path = filePath(name);
    const RkMediaInfo info = description();
    RkImage image(depth);
    // One save first: the road is measured with its buffers in the pool.
    image = cameraFrame(depth);
    RkImageTools::getInstance()->saveImageFile(&image, path, quality, &info);
    double own = 0;
    for (auto _ : state) {
        // The save converts the image in place: each round starts from the frame.
        state.PauseTiming();
        image = cameraFrame(depth);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!RkImageTools::getInstance()->saveImageFile(&image, path, quality, &info))
            state.SkipWithError("save failed");
        own += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cameraFrame(depth).getByteSize()));
    reportPeers(state, savePeers(path, depth, quality == RkMediaInfo::QualityHigh),
                own / double(std::max<int64_t>(1, state.iterations())));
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
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        std::unique_ptr<RkImage> loaded(RkImageTools::getInstance()->loadImageFile(path, info, packet, status));
        if (!loaded)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.get());
    }
    const double own = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reportPeers(state, loadPeers(path, quality == RkMediaInfo::QualityHigh),
                own / double(std::max<int64_t>(1, state.iterations())));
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
BENCHMARK(BM_SaveTiff16)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveJpegHigh)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadTiff16)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadJpegHigh)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
