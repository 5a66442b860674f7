// Live frames of the simulated camera (2560 x 1920 RGB8, made on request) through the device
// library: into the display queue, across the preview event and into the frame sink; and
// into a target queue instead.
#include "devhubevents.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkproconqueue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "devhub_live_path";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The simulated camera, live at full size, for one benchmark.
class LiveRig
{
public:
    LiveRig()
    {
        application();
        const QString script = m_folder.filePath(QStringLiteral("script.json"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"cameras": [{"name": "Bench", "modes": [{"id": 0, "size": [2560, 1920], "kinds": 15}],
                                    "liveMode": 0}]})");
        file.close();
        qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());

        RkDeviceDirector* director = RkDeviceDirector::getInstance();
        director->setPluginFolder(QStringLiteral(DEVHUB_PLUGIN_DIR));
        director->createPhotoDevices();
        camera = director->getPhotoDevice(QStringLiteral("Bench"));
        if (!camera)
            return;
        sim = qobject_cast<iRkSimPhotoControl*>(camera->getDriver());
        sim->setManualFrames(true);
        manager = MvDeviceSetManager::getInstance();
        manager->setLiveFrameSink([this](RkImage*) { ++frames; });
        manager->setActiveCamera(camera);
        manager->startLiveVideo(true);
    }

    ~LiveRig()
    {
        MvDeviceSetManager::release();
        RkDeviceDirector::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("KESTRIX_SIMCAM_SCRIPT");
    }

    bool ready() const { return sim != nullptr; }

    QTemporaryDir m_folder;
    RkPhotoDevice* camera = nullptr;
    iRkSimPhotoControl* sim = nullptr;
    MvDeviceSetManager* manager = nullptr;
    qint64 frames = 0;
};

void BM_LiveFramesToSink(benchmark::State& state)
{
    LiveRig rig;
    if (!rig.ready()) {
        state.SkipWithError("SimCamUnit not found");
        return;
    }
    for (auto _ : state) {
        rig.sim->stepFrames(1);
        QCoreApplication::sendPostedEvents();
    }
    state.counters["fps"] = benchmark::Counter(double(rig.frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveFramesToSink)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LiveFramesToTargetQueue(benchmark::State& state)
{
    LiveRig rig;
    if (!rig.ready()) {
        state.SkipWithError("SimCamUnit not found");
        return;
    }
    RkProConQueue queue(4);
    rig.camera->setTargetQueue(&queue);
    qint64 taken = 0;
    for (auto _ : state) {
        rig.sim->stepFrames(1);
        bool ok = false;
        while (void* entry = queue.pop(ok)) {
            deleteTransferRecord(static_cast<TransferData*>(entry));
            ++taken;
        }
    }
    rig.camera->setTargetQueue(nullptr);
    state.counters["fps"] = benchmark::Counter(double(taken), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveFramesToTargetQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
