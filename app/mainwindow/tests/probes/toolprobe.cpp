/*
 * Logs what a plug-in sees of the program's start, media and close, and drives the program as
 * environment variables ask. The connections are made in create, but the camera, recording, saving
 * and closing steps wait for signalAppAboutToStart. From there most of the work runs in timers on
 * the event loop, which poll the camera state or the active dialog instead of blocking. Results
 * leave through report as log lines that begin with PROBE_KEY.
 */
#include "toolprobe.h"

#include "mvdevicesetmanager.h"
#include "mvdialogs.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <csignal>

namespace {

constexpr int kPollMs = 50;
// Large enough that the saver is still writing when the last one is queued.
constexpr int kShotWidth = 1600;
constexpr int kShotHeight = 1200;

// The state is a set of bits, so callers test it with & against StateLive or StateCapture and do
// not compare it as a whole.
int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

} // namespace

QStringList ToolProbe::keys() const
{
    return {QStringLiteral(PROBE_KEY)};
}

int ToolProbe::loadOrder() const
{
    return PROBE_ORDER;
}

void ToolProbe::report(const QString& text) const
{
    // The key and the colon are joined as adjacent literals, so PROBE_KEY has to be a string
    // literal.
    RkAppStatus::logMessage(QStringLiteral(PROBE_KEY ": ") + text);
}

// Accepts whatever key it is given and logs it, and returns true in each case.
bool ToolProbe::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    report(QStringLiteral("create ") + key);
    // Lets a test put any text into the log.
    const QString say = qEnvironmentVariable("KESTRIX_PROBE_SAY");
    if (!say.isEmpty())
        report(say);
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalPluginsLoaded, this, [this] { report(QStringLiteral("signalPluginsLoaded")); });
    // Direct, so the slot runs inside the emit, on the emitting thread, while the bool reference
    // it receives is still valid.
    connect(center, &RkSignalCenter::signalNewMediaReady, this, &ToolProbe::onNewMedia, Qt::DirectConnection);
    // The lambdas below run later; the guarded pointer turns null if the window is destroyed
    // before that.
    QPointer<MvGuiMainWindowBase> window(mainWindow);
    const QString atClose = qEnvironmentVariable("KESTRIX_PROBE_AT_CLOSE");
    if (atClose == QLatin1String("hang"))
        connect(center, &RkSignalCenter::signalAppAboutToClose, this, [] {
            // The slot never returns, so the thread that runs it handles no further events.
            for (;;)
                QThread::sleep(1);
        });
    else if (atClose == QLatin1String("ask"))
        connect(center, &RkSignalCenter::signalAppAboutToClose, this, [this] {
            const QMessageBox::StandardButton answer =
                MvDialogs::question(nullptr, QStringLiteral(PROBE_KEY), QStringLiteral("Asked at close"));
            // The answer is logged as the number of the standard button: Yes gives 16384, No gives
            // 65536.
            report(QStringLiteral("answer at close %1").arg(int(answer)));
        });
    connect(center, &RkSignalCenter::signalAppAboutToStart, this, [this, window] {
        report(QStringLiteral("signalAppAboutToStart visible=%1").arg(int(window && window->window()->isVisible())));
        // The camera the start activated: name, type, serial and live mode.
        if (const RkPhotoDevice* camera = MvDeviceSetManager::getInstance()->getActiveCamera())
            report(QStringLiteral("active camera %1 %2 %3 %4")
                       .arg(camera->getName(), camera->getCameraParam(RkPhotoDeviceDriver::TypeName).toString(),
                            camera->getCameraParam(RkPhotoDeviceDriver::SerialNum).toString(),
                            camera->getCameraParam(RkPhotoDeviceDriver::Mode).toString()));
        // The live state and rate some time after the start, when a test asks: once a rate was
        // measured (a busy machine takes longer for it), or as they are after 20 s more.
        bool ok = false;
        const int frames = qEnvironmentVariableIntValue("KESTRIX_PROBE_RECORD_FRAMES", &ok);
        // ok is true only if the variable holds an integer, so an unset one skips the step, while
        // 0 counts as a request. The same goes for the variables below.
        if (ok)
            recordVideo(window, frames);
        const int shots = qEnvironmentVariableIntValue("KESTRIX_PROBE_SAVE_SHOTS", &ok);
        // Runs to its end inside this slot, whereas the recording above only starts a timer.
        if (ok)
            saveShotsAndTerminate(shots);
        const int liveDelay = qEnvironmentVariableIntValue("KESTRIX_PROBE_LIVE_MS", &ok);
        if (ok)
            QTimer::singleShot(liveDelay, this, [this] {
                auto* poll = new QTimer(this);
                QElapsedTimer waited;
                waited.start();
                // The copy of the elapsed timer keeps its start time, so the 20 s count from the
                // end of the asked delay.
                connect(poll, &QTimer::timeout, this, [this, poll, waited] {
                    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
                    if (manager->theLiveFps <= 0.0 && waited.elapsed() < 20000)
                        return;
                    poll->stop();
                    const RkPhotoDevice* camera = manager->getActiveCamera();
                    report(QStringLiteral("live state %1 rate %2")
                               .arg(camera ? camera->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() : -1)
                               .arg(manager->theLiveFps));
                    poll->deleteLater();
                });
                poll->start(kPollMs);
            });
        const int delay = qEnvironmentVariableIntValue("KESTRIX_PROBE_CLOSE_MS", &ok);
        // With the window as context object, the close is dropped if the window is destroyed
        // first.
        if (ok)
            QTimer::singleShot(delay, window, [window] { window->close(); });
    });
    return true;
}

// Chooses the video tool once the camera is live, presses the record button once it takes a press
// and counts the frames that arrive while the recording runs.
void ToolProbe::recordVideo(MvGuiMainWindowBase* window, int frames)
{
    // Frames that arrive in plain live view are not counted: the capture bit is read when the slot
    // runs.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived, this, [this](qint64) {
        if (cameraState() & RkPhotoDeviceDriver::StateCapture)
            ++m_recordedFrames;
    });
    QPointer<MvGuiMainWindowBase> target(window);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, target, frames] {
        MvToolBase* tool = MvToolBase::getTool(QStringLiteral("Video"));
        QToolButton* record = target ? target->getCameraCtrlButton() : nullptr;
        const int state = cameraState();
        if (!tool || !record || !record->isEnabled() || !(state & RkPhotoDeviceDriver::StateLive))
            return;
        // Each tick takes at most one step and reads the state afresh on the next, 50 ms later.
        // With frames = 5, one tick chooses the tool, a later one presses record, and the first
        // tick that finds five or more frames counted reports the actual count, which can be above
        // 5.
        if (!tool->isActive()) {
            tool->getToolButton()->click();
        } else if (!(state & RkPhotoDeviceDriver::StateCapture)) {
            record->click();
        } else if (m_recordedFrames >= frames) {
            poll->stop();
            report(QStringLiteral("recording %1 frames").arg(m_recordedFrames));
            // The recording is not stopped before this, so the window is closed while it still
            // runs.
            if (qEnvironmentVariableIsSet("KESTRIX_PROBE_CLOSE_WHILE_RECORDING"))
                closeAndReportTheQuestion(target);
        }
    });
    poll->start(kPollMs);
}

// Closes the window as its close button does and reports the question that opens, from the
// question's own event loop.
void ToolProbe::closeAndReportTheQuestion(MvGuiMainWindowBase* window)
{
    // Started before the close, because close() may not return while a message box runs its own
    // event loop; the timer goes on firing in that loop. The box is only read and stays open.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            report(QStringLiteral("question ") + box->text().simplified());
        }
    });
    poll->start(kPollMs);
    QPointer<QWidget> target(window ? window->window() : nullptr);
    // Leaves the close to a later turn of the event loop, after the caller's timer slot has
    // returned.
    QTimer::singleShot(0, this, [target] {
        if (target)
            target->close();
    });
}

// The signal is raised straight after the last request, without waiting for the files. With 0
// shots it follows the new medium at once.
void ToolProbe::saveShotsAndTerminate(int shots)
{
    auto* image = new RkImage(kShotWidth, kShotHeight, 3, RkImage::Depth8, nullptr, 4);
    image->fillColor(64, 128, 192, false);
    // Has to come before the requests, which carry a name but no image. The picture holds 1600 x
    // 1200 x 3 = 5,760,000 bytes of pixels.
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(0, 0), 0.0, QStringLiteral("Shots"));
    for (int shot = 1; shot <= shots; ++shot) {
        // Flag and status start afresh for each shot, so that one shot's result does not show up
        // in the next one's line.
        bool handled = false;
        RkAppStatus status;
        RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(QStringLiteral("Shot%1").arg(shot), handled, status,
                                                                  RkMediaInfo::QualityDefault, false);
        report(QStringLiteral("shot %1 handled=%2 error=%3").arg(shot).arg(int(handled)).arg(int(status.isError())));
    }
    ::raise(SIGTERM);
}

// Only logs the medium; the flag passed by reference is left as it came.
void ToolProbe::onNewMedia(const RkMediaInfo& info, bool&)
{
    const QSize size = info.getParameter(RkMediaInfo::ParamSize).toSize();
    report(QStringLiteral("new medium %1 x %2 %3")
               .arg(size.width())
               .arg(size.height())
               .arg(info.getParameter(RkMediaInfo::ParamName).toString()));
}
