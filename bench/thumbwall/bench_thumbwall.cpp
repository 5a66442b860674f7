// The gallery's background work, each beside its peer in the same run:
// - filtering a media folder of 500 sub-folders, half of them time-lapse folders of 1,000 files,
//   against a plain QDirIterator walk of the same tree; counter "vs_dir_walk";
// - thumbnails through one icon thread for a folder of 20 JPEGs of 4000 x 3000 (and of 6 PNG
//   and 6 TIFF files), against the kernel's own answer to the image request called directly on
//   one thread ("vs_kernel_direct", ours over the kernel's) and against OpenCV's reduced read
//   plus resize ("vs_opencv_reduced", OpenCV's time over ours);
// - cache inserts that evict, against inserts into a cache with room ("vs_no_eviction").
#include "mvgalleryfilemodel.h"
#include "mvgalleryfolders.h"
#include "mviconthread.h"
#include "mvthumbnailcache.h"
#include "peertimes.h"

#include <rkappsettings.h>
#include <rkappstatus.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#ifdef KESTRIX_OPENCV_IMGCODECS
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <memory>
#include <vector>

namespace {

const QStringList kImageFilters{QStringLiteral("*.jpg"), QStringLiteral("*.kestrix")};

struct World
{
    QTemporaryDir temp;
};

World& world()
{
    static World* made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "thumbwall_gallery";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto* w = new World;
        qputenv("XDG_DATA_HOME", (w->temp.path() + QStringLiteral("/data")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 1, QString(), false);
        RkImageTools::getInstance();
        return w;
    }();
    return *made;
}

// 500 folders below the media folder; the even ones time-lapse folders of 1,000 numbered files.
QString mediaTree()
{
    const QString root = world().temp.path() + QStringLiteral("/media");
    if (QDir(root).exists())
        return root;
    for (int f = 0; f < 500; ++f) {
        const QString folder = QStringLiteral("%1/folder%2").arg(root).arg(f, 3, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        const int files = f % 2 == 0 ? 1000 : 2;
        for (int k = 1; k <= files; ++k)
            QFile(QStringLiteral("%1/%2_shot.jpg").arg(folder).arg(k, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    }
    return root;
}

// `count` pictures of 4000 x 3000 in the format of `suffix`, each with its own texture (a flat
// picture would cost the decoder nothing).
QStringList pictures(const QString& suffix, int count)
{
    const QString folder = world().temp.path() + QLatin1Char('/') + suffix;
    QStringList paths;
    QDir().mkpath(folder);
    const int width = 4000, height = 3000;
    std::vector<uchar> pixels(std::size_t(width) * height * 3);
    for (int k = 0; k < count; ++k) {
        std::uint32_t noise = 2463534242u + k;
        for (int y = 0; y < height; ++y) {
            uchar* row = pixels.data() + std::size_t(y) * width * 3;
            for (int x = 0; x < width; ++x) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                row[3 * x] = uchar((x / 8 + k * 16) + (noise & 15));
                row[3 * x + 1] = uchar((y / 6) + ((noise >> 8) & 15));
                row[3 * x + 2] = uchar(((x + y) / 14 * (k + 1)) + ((noise >> 16) & 15));
            }
        }
        RkImage frame(width, height, 3, RkImage::Depth8, pixels.data(), 1);
        const QString path = QStringLiteral("%1/%2.%3").arg(folder).arg(k).arg(suffix);
        RkImageTools::getInstance()->saveImageFile(&frame, path, RkMediaInfo::QualityDefault, nullptr);
        paths << path;
    }
    return paths;
}

// The gallery's folder tests on every sub-folder, as the filter runs them.
void BM_FolderFilter(benchmark::State& state)
{
    const QString root = mediaTree();
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        int listed = 0;
        for (const QFileInfo& folder : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString path = folder.absoluteFilePath();
            listed += isStackFolder(path) || isTimeLapseFolder(path, kImageFilters);
        }
        const Clock::time_point b = Clock::now();
        int walked = 0;
        for (QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++walked;
        const Clock::time_point c = Clock::now();
        benchmark::DoNotOptimize(listed + walked);
        ours += seconds(a, b);
        peer += seconds(b, c);
    }
    state.counters["vs_dir_walk"] = peerRatio(ours, peer);
}
BENCHMARK(BM_FolderFilter)->Unit(benchmark::kMillisecond)->UseRealTime();

// Receives the ready events of one thread.
class Counter : public QObject
{
public:
    int ready = 0;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == MvIconThread::kIconReady)
            ++ready;
    }
};

void BM_ThumbnailsPerSecond(benchmark::State& state, const char* suffix, int count)
{
    const QStringList paths = pictures(QString::fromLatin1(suffix), count);
    const QSize size(156, 117);
    double ours = 0, direct = 0, opencv = 0;
    for (auto _ : state) {
        Counter counter;
        {
            MvIconThread thread(&counter);
            thread.start(QThread::InheritPriority);
            const Clock::time_point a = Clock::now();
            int asked = 0;
            Clock::time_point progress = a;
            int seen = 0;
            // The queue holds 100: keep it fed as the view's repaints would. The loop sleeps
            // between events as the gallery's does (processEvents with a time limit never
            // waits: it would spin beside the icon thread); the timer bounds each wait.
            QTimer wake;
            wake.start(50);
            while (counter.ready < paths.size()) {
                for (int k = asked; k < paths.size() && k < counter.ready + 100; ++k, ++asked)
                    thread.getThumbnail(paths[k], size, QDateTime(), true);
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (counter.ready != seen) {
                    seen = counter.ready;
                    progress = Clock::now();
                } else if (seconds(progress, Clock::now()) > 60) {
                    state.SkipWithError("thumbnails stopped coming");
                    return;
                }
            }
            ours += seconds(a, Clock::now());
        }
        Clock::time_point b = Clock::now();
        for (const QString& path : paths) {
            RkImage* image = nullptr;
            RkAppStatus status;
            emit RkSignalCenter::getInstance()->signalMediaGetImage(path, &image, size.width(), status);
            delete image;
        }
        direct += seconds(b, Clock::now());
#ifdef KESTRIX_OPENCV_IMGCODECS
        b = Clock::now();
        for (const QString& path : paths) {
            const cv::Mat reduced = cv::imread(path.toStdString(), cv::IMREAD_REDUCED_COLOR_8);
            cv::Mat thumb;
            cv::resize(reduced, thumb, cv::Size(size.width(), size.width() * reduced.rows / reduced.cols), 0, 0,
                       cv::INTER_AREA);
            benchmark::DoNotOptimize(thumb.data);
        }
        opencv += seconds(b, Clock::now());
#endif
    }
    state.counters["thumbnails_per_s"] =
        benchmark::Counter(double(paths.size()) * state.iterations() / ours);
    state.counters["vs_kernel_direct"] = peerRatio(ours, direct);
    state.counters["vs_opencv_reduced"] = peerRatio(opencv, ours);
}
BENCHMARK_CAPTURE(BM_ThumbnailsPerSecond, jpeg, "jpg", 20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// PNG and TIFF have no reduced decode in OpenCV: its read there is the whole picture, then the resize.
BENCHMARK_CAPTURE(BM_ThumbnailsPerSecond, png, "png", 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_ThumbnailsPerSecond, tiff, "tif", 6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_CacheInsertsWithEviction(benchmark::State& state)
{
    const int bytes = 156 * 117 * 4;
    std::vector<std::shared_ptr<RkImage>> images;
    for (int k = 0; k < 1000; ++k)
        images.push_back(std::make_shared<RkImage>(156, 117, 4, RkImage::Depth8));
    const QDateTime start = QDateTime::currentDateTime();
    double ours = 0, peer = 0;
    for (auto _ : state) {
        MvThumbnailCache evicting([](const QString&) { return true; });
        MvThumbnailCache roomy([](const QString&) { return true; }, 1000 * bytes);
        const Clock::time_point a = Clock::now();
        for (int k = 0; k < 1000; ++k)
            evicting.insert(QString::number(k), images[k], bytes, start.addSecs(k));
        const Clock::time_point b = Clock::now();
        for (int k = 0; k < 1000; ++k)
            roomy.insert(QString::number(k), images[k], bytes, start.addSecs(k));
        const Clock::time_point c = Clock::now();
        ours += seconds(a, b);
        peer += seconds(b, c);
    }
    state.counters["vs_no_eviction"] = peerRatio(ours, peer);
}
BENCHMARK(BM_CacheInsertsWithEviction)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
