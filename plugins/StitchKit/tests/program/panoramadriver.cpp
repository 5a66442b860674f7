/*
 * Takes the running program through one complete panorama, from live view to saved file, using
 * frames cut from a generated texture. buildSteps() lists the steps in order, each pairing an
 * action with a condition that has to become true. Several conditions also push a camera frame
 * when they are evaluated, so the simulated stage moves only while its step is being polled. The
 * stage position is shared by the steps, and later ones rely on what earlier ones established.
 */
#include "panoramadriver.h"

#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"
#include "stitchtexture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QTextStream>
#include <QToolButton>

namespace
{

// The live image's item type.
constexpr int kLiveImageType = 66649;
// The simulated camera's frame size (scripted by the test) and its path over the texture.
const QSize kCamera(1280, 960);
// The whole path must stay on the 4000 x 3000 texture: 30 steps of 24 take x from 1200 to 1920,
// where the 1280 wide window ends at 3200. Vertically it covers 900 to 1860.
const QPoint kStart(1200, 900);
constexpr int kStepX = 24;
constexpr int kPanFrames = 30;
constexpr int kRestFrames = 5;

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

MvToolBase* tool()
{
    return MvToolBase::getTool(QStringLiteral("Panorama"));
}

int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

// Null without an active camera or when its driver is not the simulated one, so callers have to
// test the result.
iRkSimPhotoControl* sim()
{
    RkPhotoDevice* camera = MvDeviceSetManager::getInstance()->getActiveCamera();
    return camera ? qobject_cast<iRkSimPhotoControl*>(camera->getDriver()) : nullptr;
}

QStringList panoramas()
{
    return QDir(env("PANORAMA_MEDIA")).entryList({QStringLiteral("Panorama_*")}, QDir::Files);
}

// A counter of ticks: true once `count` calls have run `each`.
std::function<bool()> repeat(int count, std::function<bool()> each)
{
    // Held by shared pointer because std::function copies its lambda: all copies then advance the
    // same count.
    auto done = std::make_shared<int>(0);
    // A call that returns false is not counted, so a frame that was not accepted is tried again on
    // the next tick. Once the count is reached, nothing more is run.
    return [=] { return *done >= count || (each() && ++*done >= count); };
}

// Converts from scene to viewport to screen. The view maps a rectangle to a polygon, hence the
// bounding box.
QRect globalRect(QGraphicsView* view, const QRectF& sceneRect)
{
    const QRect inView = view->mapFromScene(sceneRect).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

} // namespace

PanoramaDriver::PanoramaDriver()
    : MvProgramStepDriver(QStringLiteral("PanoramaDriver"), "PANORAMA_DRIVER_LOG")
{
}

PanoramaDriver::~PanoramaDriver() = default;

bool PanoramaDriver::pushView()
{
    iRkSimPhotoControl* control = sim();
    return control && control->pushFrame(stitchtest::cutWindow(*m_scene, QRect(m_stage, kCamera)));
}

void PanoramaDriver::buildSteps()
{
    // Points the program at the same directory that panoramas() lists, before any step runs.
    RkAppSettings::setValue(QStringLiteral("MediaPath"), env("PANORAMA_MEDIA"));
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest, this, [this] { ++m_saveRequests; });
    m_scene = stitchtest::makeTexture(4000, 3000, 5);
    m_stage = kStart;
    // These helpers look their widgets up at each call and return null when there is no window, so
    // they can be defined before one exists.
    auto view = [this] { return m_window ? m_window->getGraphicsView() : nullptr; };
    auto cameraButton = [this] { return m_window ? m_window->getCameraCtrlButton() : nullptr; };
    auto helpText = [this] {
        auto* label = m_window ? m_window->findChild<QLabel*>(QStringLiteral("theLBHelp")) : nullptr;
        // A missing label reads as empty text, which simply keeps the condition that searches it
        // from being met.
        return label ? label->text() : QString();
    };
    auto exclusive = [] { return RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture); };
    auto liveItem = [view]() -> QGraphicsItem* {
        if (!view() || !view()->scene())
            return nullptr;
        for (QGraphicsItem* item : view()->scene()->items())
            if (item->type() == kLiveImageType)
                return item;
        return nullptr;
    };
    auto still = [this] { return pushView(); };

    // Nothing to do but wait. Later steps use tool() without a null test and depend on this
    // condition having held.
    m_steps << Step{"live view of SimCam_1", [] {},
                    [] { return sim() && (cameraState() & 1) && tool() && tool()->isEnabled(); }};
    m_steps << Step{"help bar on", [this] {
                        auto* box = m_window ? m_window->findChild<QCheckBox*>(QStringLiteral("helpcheckBox")) : nullptr;
                        // A click toggles, so it is made only when the box is off; otherwise it
                        // would switch the help bar off.
                        if (box && !box->isChecked())
                            box->click();
                    },
                    [this] {
                        auto* box = m_window ? m_window->findChild<QCheckBox*>(QStringLiteral("helpcheckBox")) : nullptr;
                        return box && box->isChecked();
                    }};
    m_steps << Step{"tool on and the live rectangle shown", [] { tool()->getToolButton()->click(); },
                    [liveItem] { return tool()->isActive() && liveItem(); }};
    m_steps << Step{"still view", [] {}, repeat(kRestFrames, still)};
    // The rest counter belongs to this step alone. Its frames are pushed first, and the step then
    // goes on waiting until the help text shows the painting mode. The detail is refreshed on
    // every tick, so it holds the text last seen.
    m_steps << Step{"recording", [cameraButton] { cameraButton()->click(); },
                    [this, helpText, rest = repeat(kRestFrames, still)] {
                        m_detail = QStringLiteral("help text: ") + helpText();
                        if (!rest() || !helpText().contains(QStringLiteral("Painting mode")))
                            return false;
                        write(m_detail);
                        return true;
                    }};
    // Position, not the count, ends the movement: the first 30 frames shift by 24 pixels each up
    // to x = 1920, and the remaining 5 repeat that view. Neighbouring windows share 1256 of their
    // 1280 columns.
    m_steps << Step{"panned right", [] {},
                    repeat(kPanFrames + kRestFrames, [this] {
                        if (m_stage.x() < kStart.x() + kPanFrames * kStepX)
                            m_stage.rx() += kStepX;
                        return pushView();
                    })};
    // Works as a handshake through two files: the rectangles are written to the request file, and
    // the step waits until the done file exists. Without a live item no request is written.
    m_steps << Step{"screenshot",
                    [view, liveItem] {
                        QFile request(env("PANORAMA_SHOT_REQUEST"));
                        QGraphicsItem* live = liveItem();
                        if (!live || !request.open(QIODevice::WriteOnly | QIODevice::Text))
                            return;
                        // The composed area is left of the live rectangle after the pan to the right.
                        const QRectF r = live->sceneBoundingRect();
                        const QRect outline = globalRect(view(), r);
                        // Picks a patch close to the live rectangle but clear of it. With left
                        // 1000, width 400 and height 300, it runs from x = 900 to 980 and covers
                        // the middle 150 rows.
                        const QRect composed = globalRect(view(), QRectF(r.left() - r.width() / 4, r.top() + r.height() / 4,
                                                                        r.width() / 5, r.height() / 2));
                        // Declared after the file, the stream is destroyed first and flushes its
                        // text before the file closes.
                        QTextStream out(&request);
                        out << "outline " << outline.x() << ' ' << outline.y() << ' ' << outline.width() << ' '
                            << outline.height() << '\n';
                        out << "composed " << composed.x() << ' ' << composed.y() << ' ' << composed.width() << ' '
                            << composed.height() << '\n';
                    },
                    [] { return QFile::exists(env("PANORAMA_SHOT_DONE")); }};
    // Exactly one save request must have been counted since the start, so a second one fails the
    // condition just as a missing file does.
    m_steps << Step{"stop saves a Panorama_ file", [cameraButton] { cameraButton()->click(); },
                    [this] {
                        m_detail = QStringLiteral("save requests %1, files %2").arg(m_saveRequests).arg(panoramas().size());
                        return m_saveRequests == 1 && !panoramas().isEmpty();
                    }};
    // Saving must leave the tool active and ready to record again, without another click on it.
    m_steps << Step{"a fresh composition with the camera button enabled", [] {},
                    [cameraButton] { return tool()->isActive() && cameraButton()->isEnabled(); }};
    // Switching off has to restore the state from before: the camera state bit awaited in the
    // first step is set, and exclusive capture is released.
    m_steps << Step{"tool off", [] { tool()->getToolButton()->click(); },
                    [exclusive] { return !tool()->isActive() && (cameraState() & 1) && !exclusive(); }};
}
