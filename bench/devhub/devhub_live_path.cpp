// Live frames of the simulated camera (2560 x 1920 RGB8) through the device library: into the
// display queue, across the preview event and into the frame sink, made on request (the camera
// faster than the road) or paced by the camera's clock at 30 fps; and into a target queue instead.
//
// Full-frame copies from the camera to the sink, per step (counter "copies" is the time ratio):
//   the camera writes the frame into a pooled buffer     0 (the frame is made there, no copy)
//   display queue -> preview event -> frame sink         0 (the record moves, the sink looks)
//   a lent image to a preview receiver                   1 (the receiver owns what it gets)
#include "devhubevents.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkproconqueue.h"
#include "frameroad.h"

#include "benchapplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr std::size_t kFrameBytes = std::size_t(2560) * 1920 * 3;

// The simulated camera, live at full size, for one benchmark.
class LiveRig
{
public:
    explicit LiveRig(double fps = 25.0, bool manual = true)
    {
        benchApplication("devhub_live_path");
        const QString script = m_folder.filePath(QStringLiteral("script.json"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral(R"({"cameras": [{"name": "Bench", "fps": %1,
                                    "modes": [{"id": 0, "size": [2560, 1920], "kinds": 15}],
                                    "liveMode": 0}]})")
                       .arg(fps)
                       .toUtf8());
        file.close();
        qputenv("KESTRIX_SIMCAM_SCRIPT", script.toLocal8Bit());

        RkDeviceDirector* director = RkDeviceDirector::getInstance();
        director->setPluginFolder(QStringLiteral(DEVHUB_PLUGIN_DIR));
        director->createPhotoDevices();
        camera = director->getPhotoDevice(QStringLiteral("Bench"));
        if (!camera)
            return;
        sim = qobject_cast<iRkSimPhotoControl*>(camera->getDriver());
        sim->setManualFrames(manual);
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
    const benchsupport::FrameRoadMeter meter(kFrameBytes);
    for (auto _ : state) {
        rig.sim->stepFrames(1);
        QCoreApplication::sendPostedEvents();
    }
    meter.finish(state, rig.frames);
    state.counters["fps"] = benchmark::Counter(double(rig.frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveFramesToSink)->Unit(benchmark::kMillisecond)->UseRealTime();

// The camera's clock at 30 fps: one iteration is a second of live view; "fps" is what the sink got.
void BM_LiveFramesToSinkPaced(benchmark::State& state)
{
    LiveRig rig(30.0, false);
    if (!rig.ready()) {
        state.SkipWithError("SimCamUnit not found");
        return;
    }
    // Live view settles before the count starts.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 before = rig.frames;
    for (auto _ : state) {
        clock.restart();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.counters["fps"] = benchmark::Counter(double(rig.frames - before), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveFramesToSinkPaced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const benchsupport::FrameRoadMeter meter(kFrameBytes);
    for (auto _ : state) {
        rig.sim->stepFrames(1);
        bool ok = false;
        while (void* entry = queue.pop(ok)) {
            deleteTransferRecord(static_cast<TransferData*>(entry));
            ++taken;
        }
    }
    meter.finish(state, taken);
    rig.camera->setTargetQueue(nullptr);
    state.counters["fps"] = benchmark::Counter(double(taken), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveFramesToTargetQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
