// The time-lapse player on large series, each beside its peer in the same run:
// - a main-player step (folder listing, frame load, new kernel medium) on folders of 100 and
//   2,000 frames of 1920 x 1200, against one kernel load of the same frame plus one listing of the
//   folder; counter "vs_load_and_list" is step time / peer time;
// - folder icons at width 160 for folders of 1,000 frames of 4000 x 3000, against the kernel's
//   answer for the chosen frame alone at that width; counter "vs_frame_at_width".
// The folders hold copies of one written frame.
#include "mvtimelapsemainplayer.h"
#include "rkgseditor.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmediainfo.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

struct World {
    QTemporaryDir temp;
    MvTimeLapseMainPlayer* player = nullptr;
};

World& world()
{
    static World* made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "intervalshot_step";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        auto* w = new World;
        qputenv("XDG_DATA_HOME", (w->temp.path() + QStringLiteral("/data")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 1, QString(), false);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        auto* image = new RKKernelImage(64, 64, 3, RkImage::Depth8);
        RkKernelData::getInstance()->setImage(image);
        image->initialize(Qt::black, false);
        RkImageTools::getInstance();
        auto* scene = new QGraphicsScene;
        scene->addItem(RkGsEditor::getInstance());
        auto* view = new QGraphicsView(scene);
        view->resize(1600, 1000);
        w->player = new MvTimeLapseMainPlayer(nullptr);
        return w;
    }();
    return *made;
}

// A folder of `count` copies of one frame, named by shot number.
QString series(int count, int width, int height)
{
    const QString folder = world().temp.path() + QStringLiteral("/series-%1-%2x%3").arg(count).arg(width).arg(height);
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    RkImage frame(width, height, 3, RkImage::Depth8);
    frame.fillColor(90, 140, 200);
    const QString first = folder + QStringLiteral("/0001_frame.jpg");
    RkImageTools::getInstance()->saveImageFile(&frame, first, RkMediaInfo::QualityDefault, nullptr);
    for (int k = 2; k <= count; ++k)
        QFile::copy(first, QStringLiteral("%1/%2_frame.jpg").arg(folder).arg(k, 4, 10, QLatin1Char('0')));
    return folder;
}

template <typename Work>
double seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MainPlayerStep(benchmark::State& state)
{
    World& w = world();
    const QString folder = series(int(state.range(0)), 1920, 1200);
    const QString frame = folder + QStringLiteral("/0001_frame.jpg");
    double step = 0, peer = 0;
    for (auto _ : state) {
        step += seconds([&] {
            bool handled = false;
            RkAppStatus status;
            w.player->slotMediaStackLoadRequest(folder, true, handled, status);
            if (!handled)
                state.SkipWithError("series not loaded");
        });
        peer += seconds([&] {
            RkMediaInfo info;
            QDomDocument packet;
            RkAppStatus status;
            delete RkImageTools::getInstance()->loadImageFile(frame, info, packet, status);
            benchmark::DoNotOptimize(QDir(folder).entryInfoList(QDir::Files).size());
        });
    }
    state.counters["vs_load_and_list"] = step / peer;
}
BENCHMARK(BM_MainPlayerStep)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FolderIcon(benchmark::State& state)
{
    World& w = world();
    const QString folder = series(1000, 4000, 3000);
    const QString chosen = folder + QStringLiteral("/0003_frame.jpg");
    double icon = 0, peer = 0;
    for (auto _ : state) {
        icon += seconds([&] {
            RkImage* result = nullptr;
            RkAppStatus status;
            w.player->slotMediaGetImage(folder, &result, 160, status);
            if (!result)
                state.SkipWithError("no icon");
            delete result;
        });
        peer += seconds([&] {
            RkImage* result = nullptr;
            RkAppStatus status;
            RkSignalCenter::getInstance()->emitSignalMediaGetImage(chosen, &result, 160, status);
            delete result;
        });
    }
    state.counters["icons_per_s"] = benchmark::Counter(double(state.iterations()) / icon);
    state.counters["vs_frame_at_width"] = icon / peer;
}
BENCHMARK(BM_FolderIcon)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
