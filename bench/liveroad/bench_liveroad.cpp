// The live road as kestrixapp runs it, camera to drawn view, in this one process: the synthetic
// camera at 1920 x 1080 through the camera SDK, paced at about 60 frames a second; the device
// plug-in's live-view thread, loaded as the program loads it; DevHub's device-set manager with
// its own frame sink; the kernel image document; the scene editor in the workspace view, which
// the offscreen platform paints into its backing store as a screen would. Each iteration runs
// the road for a number of frames and then has the SDK alone develop as many frames on the same
// camera (a fetch-and-release loop, nothing drawn), both measured by the process's processor
// time; with every core busy the busy threads' own time is taken out.
//
// Counters:
//   cpu_vs_development  the road's processor time over the SDK's alone for the same frames
//   copies              whole-frame copies of the road (pixengine::frameCopies) per drawn frame
//   drawn_fps           paintings of the view per second
//   fps                 frames into the document per second; sdk_fps the SDK loop's rate
//   road_cores, sdk_cores  processor time per second of the two
//   zoom                the view's scale (fit to the window, as the program starts)
//   new_buffers         frame buffers the image library allocated anew while the road was
//                       measured (0 once the pools hold what the road keeps in flight)
//   rss_mb              the resident size's change over the measured runs, in MB
#include "benchapplication.h"
#include "busycores.h"
#include "framecopycount.h"
#include "kestrixworkspaceresources.h"
#include "mvdevicesetmanager.h"
#include "mvlumidordevice.h"
#include "mvrkgsmanipzoom.h"
#include "mvrkgsview.h"
#include "peertimes.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkframebufferpool.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

namespace {

const QString kCamera = QStringLiteral("SynthCam_00000000");
const QString kDeviceSet = QStringLiteral("SynthCam");
// The camera's pause between frames is the exposure in milliseconds plus one: 16 ms with the
// making of the pattern is about 60 frames a second.
constexpr double kExposureMs = 15.0;
// Frames per measured run of the road and of the SDK alone: four seconds.
constexpr long kFrames = 240;
// Frames that fill the frame pools and settle the view before a run is measured.
constexpr long kSettleFrames = 30;
// A road that delivers nothing for this long has stopped.
constexpr int kStallMs = 60000;
// The SDK's answer of a fetch that waited its time in vain.
constexpr int32_t kFetchTimedOut = -1501;
// The image frame of the program's window on a 1920 x 1080 screen.
const QSize kImageFrame(1740, 976);

double processSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

// The resident size in MB (VmRSS).
double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb / 1024.0;
}

// Counts the paintings of the view's viewport.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    long paints = 0;
};

// The workspace as the program builds it: the image frame, the view on the one scene with the
// editor in it, the zoom tool fitting the image to the window, and the empty medium of the start.
struct Workspace
{
    QFrame frame;
    QGraphicsScene scene;
    MvRkGsView* view = nullptr;
    MvRkGsManipZoom* zoom = nullptr;
    PaintCounter paintCounter;
    std::atomic<long> framesArrived{0};
};

Workspace& workspace()
{
    static Workspace* const theWorkspace = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "liveroad";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        static QTemporaryDir folder;
        QDir().mkpath(folder.path() + QStringLiteral("/cameras"));
        qputenv("XDG_DATA_HOME", (folder.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("VEXCAM_CAMERAS_DIR", (folder.path() + QStringLiteral("/cameras")).toLocal8Bit());
        initKestrixWorkspaceResources();
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        RkAppSettings::setProfile(
            new QSettings(folder.path() + QStringLiteral("/profile.ini"), QSettings::IniFormat));
        // As the program's start session seeds them: no automatic setup or exposure.
        RkAppSettings::setValue(QStringLiteral("LumidorCamera/SynthCam00000000/AutoSetupDone"), true);
        RkAppSettings::setValue(QStringLiteral("LumidorCamera/SynthCam00000000/AutoExp"), false);
        RkImage::setImplementationType(1);
        RkImage::setUseMemPool(true, 200000000);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));

        auto* made = new Workspace;
        made->scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        made->view = new MvRkGsView(&made->scene, &made->frame);
        made->view->setFrameShape(QFrame::NoFrame);
        made->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        made->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* layout = new QHBoxLayout(&made->frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(made->view);
        made->scene.addItem(RkGsEditor::getInstance());
        made->zoom = new MvRkGsManipZoom(made->view, &made->frame, nullptr);
        RkGsEditor::getInstance()->setManipulator(made->zoom);
        made->view->viewport()->installEventFilter(&made->paintCounter);
        QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived,
                         [made](qint64) { made->framesArrived.fetch_add(1); });

        auto* empty = new RkImage(640, 480, 3, RkImage::Depth8, nullptr, 4);
        empty->fillColor(0, 0, 0, false);
        RkImageTools::getInstance()->setImageAsNewMedia(empty, QPointF(0, 0), 0.0, QStringLiteral("Empty"));
        RkKernelData* kernel = RkKernelData::getInstance();
        RkMediaInfo info = kernel->getMediaInfo();
        info.setParameter(RkMediaInfo::ParamMediaType, 100);
        bool cleanedUp = false;
        RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
        kernel->setMediaInfo(info);
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();

        made->frame.resize(kImageFrame);
        made->frame.show();
        QApplication::processEvents();
        return made;
    }();
    return *theWorkspace;
}

// The device plug-in loaded as the program loads it, the synthetic camera's device set active;
// released with the run, so the SDK ends with it and not among the exit handlers.
class LiveCamera
{
public:
    LiveCamera()
    {
        const QString plugins = m_folder.path() + QStringLiteral("/DevicePlugins");
        QDir().mkpath(plugins);
        if (!QFile::copy(QStringLiteral(LOCALCAMUNIT_MODULE), plugins + QStringLiteral("/LocalCamUnit.so")))
            return;
        RkDeviceDirector* director = RkDeviceDirector::getInstance();
        director->setPluginFolder(plugins);
        director->createPhotoDevices();
        emit RkSignalCenter::getInstance()->signalPluginsLoaded();
        camera = director->getPhotoDevice(kCamera);
        if (!camera)
            return;
        manager = MvDeviceSetManager::getInstance();
        if (!manager->createDeviceSet(kDeviceSet, camera).isOk() || !manager->activateDeviceSet(kDeviceSet).isOk()) {
            camera = nullptr;
            return;
        }
        camera->getDriver()->setCameraParam(camera->getDeviceIndex(), RkPhotoDeviceDriver::Exp, kExposureMs);
    }
    ~LiveCamera()
    {
        if (manager)
            manager->startLiveVideo(false);
        MvDeviceSetManager::release();
        RkDeviceDirector::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& key : {QStringLiteral("DeviceSets"), QStringLiteral("Active_device_set")})
            RkAppSettings::remove(key);
    }
    LiveCamera(const LiveCamera&) = delete;
    LiveCamera& operator=(const LiveCamera&) = delete;

    Vexcam_CameraHandle handle() const { return static_cast<MvLumidorDevice*>(camera->getDriver())->getCameraHandle(); }

    QTemporaryDir m_folder;
    RkPhotoDevice* camera = nullptr;
    MvDeviceSetManager* manager = nullptr;
};

// The process's processor seconds without the busy threads'.
double roadSeconds(const benchsupport::BusyCores& busy)
{
    return processSeconds() - busy.cpuSeconds();
}

// Runs the events until that many frames reached the document; false when they stop coming. The
// loop sleeps between events as the program's own does: a polling loop would be counted as the
// road's processor time.
bool framesReach(const Workspace& space, long frames)
{
    if (space.framesArrived.load() >= frames)
        return true;
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    QObject::connect(&stall, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived, &loop,
                     [&space, &loop, frames](qint64) {
                         if (space.framesArrived.load() >= frames)
                             loop.quit();
                     });
    stall.start(kStallMs);
    loop.exec();
    return space.framesArrived.load() >= frames;
}

// What one run of the road or of the SDK alone took.
struct RunFigures
{
    double cpu = 0;
    double wall = 0;
    long frames = 0;
    long paints = 0;
    std::uint64_t copies = 0;
    unsigned long long newBuffers = 0;
    double residentMb = 0;
};

RunFigures& operator+=(RunFigures& sum, const RunFigures& run)
{
    sum.cpu += run.cpu;
    sum.wall += run.wall;
    sum.frames += run.frames;
    sum.paints += run.paints;
    sum.copies += run.copies;
    sum.newBuffers += run.newBuffers;
    sum.residentMb += run.residentMb;
    return sum;
}

// The road for kFrames frames, live view running and settled.
bool runRoad(Workspace& space, const benchsupport::BusyCores& busy, RunFigures& figures)
{
    const long firstFrame = space.framesArrived.load();
    const long firstPaint = space.paintCounter.paints;
    const std::uint64_t firstCopies = pixengine::frameCopies();
    const unsigned long long firstBuffers = RkFrameBufferPool::instance().allocatedCount();
    const double firstResident = residentMb();
    const double cpu = roadSeconds(busy);
    const Clock::time_point start = Clock::now();
    if (!framesReach(space, firstFrame + kFrames))
        return false;
    figures.wall = seconds(start, Clock::now());
    figures.cpu = roadSeconds(busy) - cpu;
    figures.frames = space.framesArrived.load() - firstFrame;
    figures.paints = space.paintCounter.paints - firstPaint;
    figures.copies = pixengine::frameCopies() - firstCopies;
    figures.newBuffers = RkFrameBufferPool::instance().allocatedCount() - firstBuffers;
    figures.residentMb = residentMb() - firstResident;
    return true;
}

// The SDK alone developing `frames` frames on the same camera in the live acquisition mode;
// the failure of the start or of a fetch is the answer, below 0.
int32_t runSdkAlone(Vexcam_CameraHandle camera, long frames, const benchsupport::BusyCores& busy,
                    RunFigures& figures)
{
    int32_t result = Vexcam_StartAcquisition(camera, 0);
    if (result < 0)
        return result;
    // The first frame comes once the acquisition runs; the count starts after it.
    Vexcam_ImageHandle image = nullptr;
    void* data = nullptr;
    while ((result = Vexcam_GetImage(camera, &image, &data, 1000)) == kFetchTimedOut) {
    }
    if (result >= 0)
        Vexcam_ReleaseImage(image);
    const double cpu = roadSeconds(busy);
    const Clock::time_point start = Clock::now();
    long fetched = 0;
    while (result >= 0 && fetched < frames) {
        result = Vexcam_GetImage(camera, &image, &data, 1000);
        if (result >= 0) {
            Vexcam_ReleaseImage(image);
            ++fetched;
        } else if (result == kFetchTimedOut) {
            result = 0;
        }
    }
    figures.wall = seconds(start, Clock::now());
    figures.cpu = roadSeconds(busy) - cpu;
    figures.frames = fetched;
    Vexcam_AbortAcquisition(camera);
    return result < 0 ? result : 0;
}

// busy: one spinning thread per core beside the road.
void LiveRoad(benchmark::State& state)
{
    Workspace& space = workspace();
    const benchsupport::BusyCores busy(state.range(0) != 0);
    LiveCamera live;
    if (!live.camera) {
        state.SkipWithError("the synthetic camera cannot be opened through the device plug-in");
        return;
    }
    RunFigures road;
    RunFigures sdk;
    for (auto _ : state) {
        if (!live.manager->startLiveVideo(true).isOk() ||
            !framesReach(space, space.framesArrived.load() + kSettleFrames)) {
            state.SkipWithError("the live view delivers no frames");
            return;
        }
        RunFigures run;
        if (!runRoad(space, busy, run)) {
            state.SkipWithError("the live view stopped delivering frames");
            return;
        }
        road += run;
        live.manager->startLiveVideo(false);
        QCoreApplication::processEvents();
        RunFigures alone;
        const int32_t failure = runSdkAlone(live.handle(), run.frames, busy, alone);
        if (failure < 0) {
            state.SkipWithError(("the SDK's fetch loop ended with " + std::to_string(failure)).c_str());
            return;
        }
        sdk += alone;
    }
    const double roadPerFrame = road.frames > 0 ? road.cpu / double(road.frames) : 0;
    const double sdkPerFrame = sdk.frames > 0 ? sdk.cpu / double(sdk.frames) : 0;
    state.counters["cpu_vs_development"] = peerRatio(roadPerFrame, sdkPerFrame);
    state.counters["copies"] = road.paints > 0 ? double(road.copies) / double(road.paints) : 0;
    state.counters["drawn_fps"] = road.wall > 0 ? double(road.paints) / road.wall : 0;
    state.counters["fps"] = road.wall > 0 ? double(road.frames) / road.wall : 0;
    state.counters["sdk_fps"] = sdk.wall > 0 ? double(sdk.frames) / sdk.wall : 0;
    state.counters["road_cores"] = road.wall > 0 ? road.cpu / road.wall : 0;
    state.counters["sdk_cores"] = sdk.wall > 0 ? sdk.cpu / sdk.wall : 0;
    state.counters["zoom"] = RkGsEditor::getInstance()->scale();
    state.counters["new_buffers"] = double(road.newBuffers);
    state.counters["rss_mb"] = road.residentMb;
}

} // namespace

// Eight iterations: the ratio of four read 0.1 apart from run to run.
BENCHMARK(LiveRoad)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
