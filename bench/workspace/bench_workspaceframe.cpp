// The workspace's per-frame work while live view runs: the navigator's thumbnail rebuild and the
// zoom tool's detail-window refresh with objects drawn in. Each figure is also given as a ratio
// to a plain copy (memcpy) of the bytes the step reads, measured in the same iterations.
#include "irkkernelimage.h"
#include "kestrixworkspaceresources.h"
#include "mvgsnavigationwindow.h"
#include "mvrkgsmanipzoom.h"
#include "mvrkgsview.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkscreenarea.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A filled rectangle, enough to cost what drawing an object costs.
class BoxObject : public RkGsObject
{
public:
    BoxObject(RkGsManipulator* manipulator, QGraphicsItem* parent) : RkGsObject(manipulator, parent, QString()) {}
    int type() const override { return kGsObjectTypeBase + 60; }
    QRectF boundingRect() const override { return QRectF(0, 0, 120, 90); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(QPen(Qt::yellow, 2));
        painter->drawRect(QRectF(10, 10, 100, 70));
        painter->drawLine(QPointF(10, 10), QPointF(110, 80));
    }
    bool isPointOnObject(const QPointF&, int&, int) const override { return false; }
    bool isMoving() override { return false; }
    bool isNodeMoving() override { return false; }
};

struct Workspace
{
    QWidget frame;
    QGraphicsScene scene;
    MvRkGsView* view = nullptr;
    MvRkGsManipZoom* zoom = nullptr;
};

Workspace& workspace()
{
    static int argc = 1;
    static char name[] = "workspace_frame";
    static char* argv[] = {name, nullptr};
    static Workspace* const theWorkspace = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        initKestrixWorkspaceResources();
        static QTemporaryDir folder;
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                                  QStringLiteral("LUMIDOR KESTRIX"), false);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        RkKernelData::getInstance();
        auto* made = new Workspace;
        made->frame.resize(800, 600);
        made->view = new MvRkGsView(&made->scene, &made->frame);
        made->scene.addItem(RkGsEditor::getInstance());
        made->zoom = new MvRkGsManipZoom(made->view, &made->frame, nullptr);
        RkGsEditor::getInstance()->setManipulator(made->zoom);
        made->frame.show();
        auto* image = new RkImage(2560, 1920, 3, RkImage::Depth8);
        image->fillColor(40, 120, 200);
        RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0, 0), 1.0, QStringLiteral("bench"));
        return made;
    }();
    return *theWorkspace;
}

double copySeconds(const std::vector<char>& source, std::vector<char>& copy)
{
    const auto start = Clock::now();
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.data());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_NavigatorRebuild(benchmark::State& state)
{
    Workspace& space = workspace();
    RkAppSettings::setValue(QStringLiteral("navigator_w"), int(state.range(0)));
    emit RkAppSettings::getInstance()->signalProfileChanged();
    MvgsNavigationWindow* navigator = space.view->getNavigationWindow();
    const RkImage* thumbnail = RkKernelData::getInstance()->getImage()->getThumbnail(false);
    const std::size_t bytes = thumbnail ? std::size_t(thumbnail->getWidth()) * thumbnail->getHeight() * 3 : 1;
    std::vector<char> source(bytes, 1);
    std::vector<char> copy(bytes);
    double ownSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        navigator->updateThumbnail();
        ownSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        peerSeconds += copySeconds(source, copy);
    }
    state.counters["x_memcpy"] = benchmark::Counter(peerSeconds > 0 ? ownSeconds / peerSeconds : 0);
}
BENCHMARK(BM_NavigatorRebuild)->ArgName("width")->Arg(128)->Arg(320)->Unit(benchmark::kMicrosecond)->UseRealTime();

void sendToEditor(QEvent::Type type, const QPointF& scenePos, Qt::MouseButtons buttons)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(buttons);
    event.setScenePos(scenePos);
    event.setPos(RkGsEditor::getInstance()->mapFromScene(scenePos));
    if (type == QEvent::GraphicsSceneMousePress)
        RkGsEditor::getInstance()->getActiveManipulator()->mousePressEvent(&event);
    else
        RkGsEditor::getInstance()->getActiveManipulator()->mouseMoveEvent(&event);
}

void BM_DetailFragment(benchmark::State& state)
{
    Workspace& space = workspace();
    RkGsEditor* editor = RkGsEditor::getInstance();
    space.zoom->setZoomMode(MvRkGsManipZoom::kFitToWindow, 0, false);
    std::vector<BoxObject*> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(new BoxObject(space.zoom, editor));
        boxes.back()->setPos(900 + 100 * i, 700 + 60 * i);
    }
    // A 640 x 480 window around the image centre.
    const QPointF centre = editor->mapToScene(QPointF(1280, 960));
    sendToEditor(QEvent::GraphicsSceneMousePress, centre, Qt::LeftButton);
    sendToEditor(QEvent::GraphicsSceneMouseMove, centre + QPointF(320, 240), Qt::LeftButton);
    std::vector<char> source(std::size_t(640) * 480 * 3, 1);
    std::vector<char> copy(source.size());
    double ownSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        space.zoom->slotFrameReadyInKernel(1);
        ownSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        peerSeconds += copySeconds(source, copy);
    }
    if (!space.zoom->getDetailPixmapItem() || space.zoom->getDetailPixmapItem()->pixmap().size() != QSize(640, 480))
        state.SkipWithError("no 640 x 480 detail window");
    space.zoom->deactivate();
    for (BoxObject* box : boxes)
        delete box;
    state.counters["x_memcpy"] = benchmark::Counter(peerSeconds > 0 ? ownSeconds / peerSeconds : 0);
}
BENCHMARK(BM_DetailFragment)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
