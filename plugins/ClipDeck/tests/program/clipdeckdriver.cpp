/*
 * Drives the running program through a fixed list of steps, each with a name, an action and a
 * check that tells when the step is done. Actions go through the signal center, the undo stack or
 * the bar's own widgets, found by object name. Checks read back the time code, the kernel image,
 * the undo stack or files. The steps build on each other: undoing needs the slider's command, and
 * reopening needs the saved side file.
 */
#include "clipdeckdriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "rkphotodevicedriver.h"
#include "rkkerneldata.h"
#include "irkkernelimage.h"
#include "rksignalcenter.h"

#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextStream>
#include <QUndoStack>

namespace
{

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

// Gives 0 while the kernel has no image, so checks for a width of 320 simply stay unfulfilled.
int kernelWidth()
{
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    return image ? image->getWidth() : 0;
}

} // namespace

ClipDeckDriver::ClipDeckDriver()
    : MvProgramStepDriver(QStringLiteral("ClipDeckDriver"), "CLIPDECK_DRIVER_LOG")
{
}

bool ClipDeckDriver::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    // Kept before the base class runs, so the pointer is already set whatever its create() does.
    m_undoStack = undoStack;
    return MvProgramStepDriver::create(key, mainWindow, undoStack);
}

// Searches the scene anew on each call, because the bar is embedded through a graphics proxy and
// can appear or vanish between steps. A missing window, view or scene also gives null.
QWidget* ClipDeckDriver::bar() const
{
    QGraphicsView* view = m_window ? m_window->getGraphicsView() : nullptr;
    if (!view || !view->scene())
        return nullptr;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item);
        if (proxy && proxy->widget() && proxy->widget()->objectName() == QLatin1String("MvGuiMovieControlUi"))
            return proxy->widget();
    }
    return nullptr;
}

// Empty while the bar or its label is missing, so the checks can compare it without testing for
// null.
QString ClipDeckDriver::timeCode() const
{
    auto* label = bar() ? bar()->findChild<QLabel*>(QStringLiteral("theLbTimecode")) : nullptr;
    return label ? label->text() : QString();
}

bool ClipDeckDriver::open(const QString& path)
{
    bool handled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(path, true, handled, status);
    write(QStringLiteral("open %1: handled %2, %3").arg(path.section('/', -1)).arg(handled).arg(status.isOk() ? "ok" : status.getMessage()));
    // Both are needed: the status starts out untouched, so it alone does not show that anyone took
    // the request.
    return handled && status.isOk();
}

// The lambdas run after this method has returned, so they capture the local helpers and paths by
// value; a reference to a local would dangle.
void ClipDeckDriver::buildSteps()
{
    // Collects the frames announced from now on; the playing step counts them.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived, this,
            [this](qint64 frame) { m_shown << frame; });
    auto button = [this](const char* name) {
        return bar() ? bar()->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    };
    // Done once the time code has not changed for three ticks.
    auto steady = [this] {
        // The count starts over at each change: after the codes A, B, B, B, B it stands at 3 on
        // the last one. The count and last code are members, so they carry over from one check to
        // the next.
        const QString code = timeCode();
        m_steady = code == m_lastCode ? m_steady + 1 : 0;
        m_lastCode = code;
        return m_steady >= 3;
    };
    const QString video = env("CLIPDECK_VIDEO");
    const QString side = env("CLIPDECK_SIDE_FILE");

    // The program starts the camera's live view; the video replaces it as a user's File > Open would.
    m_steps << Step{"live view stopped", [] {},
                    [] {
                        MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
                        if (!devices->getActiveCamera())
                            return false;
                        // While the low bit is set, the check itself asks for live video to stop
                        // and reports not done; only a later check that finds the bit clear
                        // completes the step.
                        if (devices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & 1) {
                            devices->startLiveVideo(false);
                            return false;
                        }
                        return true;
                    }};
    m_steps << Step{"video opened", [this, video] { open(video); },
                    [this] {
                        m_detail = QStringLiteral("time code %1, width %2").arg(timeCode()).arg(kernelWidth());
                        // The part after the slash is the clip's length, here two seconds.
                        return bar() && bar()->isVisible() && kernelWidth() == 320 &&
                               timeCode().endsWith(QLatin1String("/00:00:02:00"));
                    }};
    m_steps << Step{"playing", [this, button] {
                        // Cleared before the click, so that only frames that arrive from here on
                        // count towards the ten.
                        m_shown.clear();
                        button("thePBPlay")->click();
                    },
                    [this] {
                        m_detail = QStringLiteral("%1 frames, time code %2").arg(m_shown.size()).arg(timeCode());
                        return m_shown.size() >= 10;
                    }};
    // The same button that started playback stops it; frames may still arrive after the click,
    // hence the wait for a steady time code.
    m_steps << Step{"stopped", [button] { button("thePBPlay")->click(); }, steady};
    m_steps << Step{"slider dragged to frame 40", [this] {
                        // Emptied first, so that a count of 1 afterwards means the drag made
                        // exactly one command.
                        m_undoStack->clear();
                        bar()->findChild<QSlider*>(QStringLiteral("theSlFramePos"))->setValue(40);
                    },
                    [this] {
                        m_detail = timeCode();
                        // At 25 frames per second frame 40 is one second plus 15 frames, shown as
                        // 00:00:01:15. Bar, undo stack and kernel must all agree.
                        return timeCode().startsWith(QLatin1String("00:00:01:15")) && m_undoStack->count() == 1 &&
                               RkKernelData::getInstance()->getCurrentFrame() == 40;
                    }};
    m_steps << Step{"undone", [this] { m_undoStack->undo(); },
                    [this, steady] {
                        m_detail = timeCode();
                        // steady() comes first so that it runs on each check and keeps its count.
                        // QUndoStack::count() includes undone commands, so it stays 1 unless
                        // undoing pushed another.
                        return steady() && !timeCode().startsWith(QLatin1String("00:00:01:15")) && m_undoStack->count() == 1;
                    }};
    m_steps << Step{"side file saved", [side] {
                        // An old file would satisfy the check at once, so it is removed before the
                        // save is requested.
                        QFile::remove(side);
                        bool handled = false;
                        RkAppStatus status;
                        RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(side, handled, status,
                                                                                  RkMediaInfo::QualityDefault, false);
                    },
                    [side] { return QFile::exists(side); }};
    m_steps << Step{"side file reopened", [this, side] { open(side); },
                    [this] {
                        m_detail = timeCode();
                        return kernelWidth() == 320 && timeCode().endsWith(QLatin1String("/00:00:02:00"));
                    }};
    m_steps << Step{"screenshot", [this] {
                        QGraphicsView* view = m_window->getGraphicsView();
                        QGraphicsProxyWidget* proxy = bar()->graphicsProxyWidget();
                        // The bar's rectangle is mapped from scene to view coordinates, while the
                        // view's corner is global; adding the two gives the bar's place on the
                        // screen.
                        const QRect inView = view->mapFromScene(proxy->sceneBoundingRect()).boundingRect();
                        const QPoint viewTopLeft = view->mapToGlobal(QPoint(0, 0));
                        write(QStringLiteral("frames shown %1").arg(m_shown.size()));
                        write(QStringLiteral("geometry view %1 %2 %3 %4 bar %5 %6 %7 %8")
                                  .arg(viewTopLeft.x()).arg(viewTopLeft.y()).arg(view->width()).arg(view->height())
                                  .arg(inView.x()).arg(inView.y()).arg(inView.width()).arg(inView.height()));
                        // Written after the geometry line, so whoever waits for this file can
                        // already find the numbers in the log. The step ends when the answering
                        // file exists.
                        QFile request(env("CLIPDECK_SHOT_REQUEST"));
                        if (request.open(QIODevice::WriteOnly))
                            request.write("shot\n");
                    },
                    [] { return QFile::exists(env("CLIPDECK_SHOT_DONE")); }};
}
