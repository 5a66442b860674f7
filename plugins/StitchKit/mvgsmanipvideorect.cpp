/*
 * Runs the panorama tool's life cycle on the GUI side. Activation takes exclusive camera control
 * and publishes an empty canvas, then camera frames go through the input queue to the tracking
 * thread and come back as events, which customEvent passes to handleFrameEvent. A camera button
 * click while painting stops the intake, waits for the composition thread's queue to drain,
 * publishes and crops the full-resolution canvas, requests a save and starts over. The threads
 * share the two queues and the busy flag with this object, so they are deleted before the queues.
 */
#include "mvgsmanipvideorect.h"

#include "mvbkgrcompositionthread.h"
#include "mvgsliveimage.h"
#include "mvguilivecomp.h"
#include "mvlivecompmessages.h"
#include "mvlivecompprocthread.h"
#include "mvpaintedbounds.h"
#include "mvtrackingreport.h"

#include <devhubevents.h>
#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvprogressindicator.h>
#include <mvtoolbase.h>
#include <rkappsettings.h>
#include <rkappstatus.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkphotodevice.h>
#include <rkpixengine.h>
#include <rkproconqueue.h>
#include <rksignalcenter.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolButton>

namespace {

enum CameraParam : int { ParamCaps = 3, ParamState = 4, ParamAutoExposure = 10, ParamGamma = 18, ParamResolution = 23 };
constexpr int kRollingShutter = 0x200;
constexpr int kMediaLiveStream = 51;

// The image's suffix for the scaling factor: none below 1.25, else "-<percent>".
QString iconSuffix()
{
    // A missing setting counts as 100 and gives no suffix, while 150 gives s = 1.5 and "-150".
    const double s = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toDouble() / 100.0;
    return s < 1.25 ? QString() : QStringLiteral("-%1").arg(s * 100, 0, 'g');
}

// The queues hold untyped pointers, so whoever clears one has to free the returned records; null
// entries are skipped.
void freeRecords(const QList<void*>& records)
{
    for (void* record : records)
        if (record)
            deleteTransferRecord(static_cast<TransferData*>(record));
}

} // namespace

MvGsManipVideoRect::MvGsManipVideoRect(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
    : RkGsManipulator(mainWindow, undoStack),
      m_mainWindow(mainWindow),
      m_engine(RkPixEngine::getInstance()),
      m_devices(MvDeviceSetManager::getInstance()),
      m_inputQueue(new RkProConQueue(kInputCapacity)),
      m_outputQueue(new RkProConQueue(kOutputCapacity))
{
    // dragMoved restarts this timer on every mouse move, so the slot runs once the mouse has
    // rested.
    connect(&m_mouseStopTimer, &QTimer::timeout, this, &MvGsManipVideoRect::slotMouseStopTimeout);
    connect(m_devices, SIGNAL(signalCameraStateChanged(int)), this, SLOT(slotCameraStateChanged(int)));
    m_tool = new MvToolBase(mainWindow, QStringLiteral("panorama"), tr("Panorama"), QStringLiteral("Panorama"), false);
    connect(m_tool, SIGNAL(toolActivated(bool)), this, SLOT(slotToolActivated(bool)));
    m_panel = new MvGuiLiveComp;
    m_recIcon.addFile(scaledIconPath(QStringLiteral("rec")), QSize(), QIcon::Normal, QIcon::Off);
    m_stopIcon.addFile(scaledIconPath(QStringLiteral("stop")), QSize(), QIcon::Normal, QIcon::Off);
}

QString MvGsManipVideoRect::scaledIconPath(const QString& base)
{
    return QStringLiteral(":/morvaleresources/%1%2.png").arg(base, iconSuffix());
}

MvGsManipVideoRect::~MvGsManipVideoRect()
{
    // The tracking thread holds both queues, this object and m_busy, so it has to go before any of
    // them.
    delete m_trackingThread;
    m_trackingThread = nullptr;
    delete m_compositionThread;
    m_compositionThread = nullptr;
    // The timer has no parent, so it is deleted by hand here; it is null unless a finish is in
    // progress.
    delete m_finishTimer;
    // A camera still pushing into the queue must not outlive it. Without the manager the
    // cameras have gone with it.
    if (RkPhotoDevice* camera = m_devices ? m_devices->getActiveCamera() : nullptr)
        if (m_exclusive)
            camera->setTargetQueue(nullptr);
    // Records still queued are freed before the input queue itself; the output queue is a shared
    // pointer and needs no delete.
    freeRecords(m_inputQueue->clear());
    freeRecords(m_outputQueue->clear());
    delete m_inputQueue;
    delete m_panel;
    // The scene editor outlives the tool: its live image must not stay there pointing at it.
    removeLiveImage();
}

bool MvGsManipVideoRect::hasCamera() const
{
    return m_devices->getActiveCamera() != nullptr;
}

// Without a live image this returns (0, 0), which a caller cannot tell from a real position at the
// origin.
QPointF MvGsManipVideoRect::livePos() const
{
    return m_liveImage ? m_liveImage->pos() : QPointF();
}

void MvGsManipVideoRect::setLivePos(const QPointF& p)
{
    if (m_liveImage)
        m_liveImage->setPos(p);
}

void MvGsManipVideoRect::showHelp(const QString& text)
{
    if (m_mainWindow)
        m_mainWindow->displayHelpText(text, 65535);
}

void MvGsManipVideoRect::exclusiveControlLost()
{
    // Live video is not restarted, because the camera now belongs to another controller.
    activate(false, false);
    {
        // With signals blocked, switching the tool off cannot reach slotToolActivated, which would
        // run activate a second time and restart live video.
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(false);
    }
    // This must follow activate, which ends by enabling the tool according to the camera state.
    m_tool->setEnabled(false, false);
    m_exclusive = false;
}

void MvGsManipVideoRect::exclusiveControlRestored()
{
    // The tool is not switched on again; clearing the flag lets slotCameraStateChanged enable it
    // at the next state change.
    m_exclusive = false;
}

void MvGsManipVideoRect::slotCtrlWidgetStampClicked()
{
    if (m_trackingThread)
        m_trackingThread->requestRepick();
}

void MvGsManipVideoRect::slotToolActivated(bool anActivate)
{
    // Read before activation and kept for the whole session: setMode picks its help text by it,
    // and placeFrame postpones insertions on it.
    m_rollingShutter = (m_devices->getCameraParam(ParamCaps).toInt() & kRollingShutter) != 0;
    activate(anActivate, true);
}

void MvGsManipVideoRect::slotCameraStateChanged(int aFlags)
{
    // State changes are ignored while the tool holds the camera, so they cannot disable it in
    // mid-session. Bit 0 decides otherwise: flags 5 enable the tool, flags 4 disable it.
    if (!m_exclusive)
        m_tool->setEnabled((aFlags & 1) != 0, false);
}

void MvGsManipVideoRect::slotNewMediaReady(const RkMediaInfo& aInfo, bool& aCleanedUp)
{
    // Live stream media leaves the tool running; any other new media replaces the composition, so
    // the tool shuts down.
    if (aInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == kMediaLiveStream)
        return;
    activate(false, false);
    {
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(false);
    }
    m_tool->setEnabled(false, false);
    aCleanedUp = true;
}

// Switching on does nothing lasting without a camera or when control is refused. Switching off
// also works for a tool that is not active, as each step checks what exists, and it discards a
// composition that finishComposition has not taken.
void MvGsManipVideoRect::activate(bool on, bool restartLive)
{
    QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr;
    if (button)
        button->setEnabled(true);
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    if (on) {
        if (!camera)
            return;
        // Set before the request so that a camera state change arriving during it is already
        // ignored, and taken back on refusal.
        m_exclusive = true;
        if (!m_devices->requestExclusiveControl(this, false)) {
            m_exclusive = false;
            return;
        }
        // Each activation may grow the canvas again, even if the previous composition hit the size
        // limit.
        m_mayGrow = true;
        m_tool->setEnabled(true, false);
        if (button) {
            connect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()), Qt::UniqueConnection);
            button->setIcon(m_recIcon);
        }
        // Remembered so that switching off restores auto exposure just when it was on before; a
        // changing exposure would make neighbouring frames differ in brightness.
        m_autoExposureWasOn = m_devices->getCameraParam(ParamAutoExposure).toBool();
        if (m_autoExposureWasOn)
            m_devices->setCameraParam(ParamAutoExposure, false);
        startComposition();
        return;
    }
    if (m_painting && camera)
        setMode(false);
    if (m_trackingThread) {
        stopFrameIntake();
        removeLiveImage();
    }
    delete m_compositionThread;
    m_compositionThread = nullptr;
    // Covers the case where the live image was created but no tracking thread was, so the block
    // above did not remove it.
    if (m_liveImage)
        removeLiveImage();
    // Only what this tool switched off is switched on again.
    if (camera && m_autoExposureWasOn)
        m_devices->setCameraParam(ParamAutoExposure, true);
    m_autoExposureWasOn = false;
    if (button)
        disconnect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()));
    showHelp(QString());
    if (camera && restartLive)
        m_devices->startLiveVideo(true);
    m_devices->releaseExclusiveControl(this);
    m_exclusive = false;
    // The tool can be chosen again if bit 0 of the camera state is set.
    m_tool->setEnabled((m_devices->getCameraParam(ParamState).toInt() & 1) != 0, false);
}

// Builds the displayed composition at reduced size and the composition thread's canvas at m_factor
// times that size, then starts the intake and enters recovery mode.
void MvGsManipVideoRect::startComposition()
{
    const QSize resolution = m_devices->getCameraParam(ParamResolution).toSize();
    m_factor = stitchgeometry::reductionFactor(resolution);
    const QSize d = stitchgeometry::displayedFrameSize(resolution, m_factor);
    m_step = stitchgeometry::stepFor(d);
    // The canvas is three displayed frames wide and high, which leaves one frame of room around
    // the central one.
    auto* canvas = new RkImage(3 * d.width(), 3 * d.height(), 3, RkImage::Depth8);
    canvas->fillColor(254, 255, 255);
    const QSizeF u = m_devices->getLiveUmPerPixel();
    // A missing or non-positive gamma becomes 1.0, which avoids dividing by zero below; a gamma of
    // 2 is passed on as 0.5.
    double gamma = m_devices->getCameraParam(ParamGamma).toDouble();
    if (gamma <= 0)
        gamma = 1.0;
    // One displayed pixel covers m_factor camera pixels, so the pixel size grows with it: 0.5 um
    // at factor 2 becomes 1 um.
    RkImageTools::getInstance()->setImageAsNewMedia(canvas, QPointF(u.width() * m_factor, u.height() * m_factor),
                                                    1.0 / gamma, QStringLiteral("Panorama"));
    // Connected after the canvas was published, so a signal sent during that call does not make
    // the tool shut itself down.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, this,
            &MvGsManipVideoRect::slotNewMediaReady, Qt::UniqueConnection);
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (!m_liveImage) {
        m_liveImage = new MvGsLiveImage(this, editor, QString());
        m_liveImage->setPos(0, 0);
        m_liveImage->setZValue(-100);
        // The live image gets the address of the pointer, so it sees each frame that showFrame
        // swaps in.
        m_liveImage->setFrameSource(&m_displayFrame);
        m_liveImage->setVisible(true);
        editor->update();
    }
    if (!m_compositionThread)
        m_compositionThread = new MvBkgrCompositionThread(QSize(d.width() * m_factor * 3, d.height() * m_factor * 3), m_factor);
    // Puts the live frame in the middle cell: with d = 640x512 the position is (960 - 320, 768 -
    // 256) = (640, 512).
    setLivePos(QPointF(3 * d.width() / 2 - d.width() / 2, 3 * d.height() / 2 - d.height() / 2));
    centerOnLive();
    startFrameIntake();
    if (hasCamera())
        setMode(false);
}

void MvGsManipVideoRect::startFrameIntake()
{
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    if (!camera)
        return;
    if (!m_trackingThread) {
        m_trackingThread = new MvLiveCompProcThread(m_inputQueue, m_outputQueue, this, &m_busy);
        m_trackingThread->setReductionFactor(m_factor);
    }
    // The consumers run before the camera is pointed at the input queue, so frames do not pile up
    // there at the start.
    m_trackingThread->start(QThread::InheritPriority);
    if (m_compositionThread && !m_compositionThread->isRunning())
        m_compositionThread->start(QThread::InheritPriority);
    camera->setTargetQueue(m_inputQueue);
    if (!m_devices->startLiveVideo(true).isOk())
        return;
    // Index and count are reset together, because showFrameRate reads the first m_rateCount
    // entries of the ring.
    m_rateIndex = 0;
    m_rateCount = 0;
    m_rateTimer.start();
    m_trackingState = 0;
    QElapsedTimer waited;
    waited.start();
    // Waits up to one second for tracking state 1. Reports arrive as events, so the loop has to
    // process them; user input is held back so that a click cannot re-enter the tool meanwhile.
    while (m_trackingState != 1 && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void MvGsManipVideoRect::stopFrameIntake()
{
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    if (!camera)
        return;
    // The order matters: live video stops first, then the consumer is deleted, then the camera
    // lets go of the queue, and after that the leftovers can be freed.
    m_devices->startLiveVideo(false);
    delete m_trackingThread;
    m_trackingThread = nullptr;
    camera->setTargetQueue(nullptr);
    // What a late push left behind now has no consumer.
    freeRecords(m_inputQueue->clear());
    m_trackingState = 0;
    freeRecords(m_outputQueue->clear());
    emit RkSignalCenter::getInstance()->signalFrameReadyStop(0);
    RkGsEditor::getInstance()->update();
}

void MvGsManipVideoRect::removeLiveImage()
{
    // From here on, publishing media no longer reaches slotNewMediaReady; finishComposition relies
    // on this when it publishes the result.
    disconnect(RkSignalCenter::getInstance(), &RkSignalCenter::signalNewMediaReady, this,
               &MvGsManipVideoRect::slotNewMediaReady);
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (m_liveImage) {
        // The editor must drop the object before it is deleted, or it would keep a dangling
        // current object.
        if (editor->getCurrentObject() == m_liveImage)
            editor->setCurrentObject(nullptr, false);
        delete m_liveImage;
        m_liveImage = nullptr;
    }
    // Freed after the live image, which reads the frame through the address it was given. A
    // repeated call finds null and does no harm.
    delete m_displayFrame;
    m_displayFrame = nullptr;
    editor->update();
}

// The click has three meanings: without a live image it starts a composition, while painting it
// finishes one, and in recovery it begins painting at the current position.
void MvGsManipVideoRect::slotCameraButtonClicked()
{
    QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr;
    if (!m_liveImage) {
        m_devices->startLiveVideo(false);
        startComposition();
        return;
    }
    if (m_painting) {
        if (button) {
            // A second click must not start another finish; activate connects and enables the
            // button again after the restart.
            disconnect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()));
            button->setEnabled(false);
        }
        setMode(false);
        stopFrameIntake();
        removeLiveImage();
        if (m_compositionThread)
            m_compositionThread->blockQueue(true);
        MvProgressIndicator::getInstance()->startProgress(0, 100, true, 60, true);
        // This count is the divisor for the progress in slotFinalizeTimerTimeout; zero goes
        // straight to finishing, so the timer never runs with it.
        m_queuedAtFinish = m_compositionThread ? m_compositionThread->queuedCount() : 0;
        if (m_queuedAtFinish <= 0) {
            finishComposition();
            return;
        }
        m_finishTimer = new QTimer;
        connect(m_finishTimer, &QTimer::timeout, this, &MvGsManipVideoRect::slotFinalizeTimerTimeout);
        m_finishTimer->start(1000);
        connect(MvProgressIndicator::getInstance(), &MvProgressIndicator::signalCancelClicked, this,
                &MvGsManipVideoRect::slotProgressCancelClicked, Qt::UniqueConnection);
        return;
    }
    if (m_recovery && m_devices->requestExclusiveControl(this, true)) {
        m_insertPending = true;
        setMode(true);
    }
}

void MvGsManipVideoRect::slotFinalizeTimerTimeout()
{
    if (!m_compositionThread)
        return;
    const int left = m_compositionThread->queuedCount();
    if (left == 0) {
        finishComposition();
        return;
    }
    // Draining the queue fills the first half of the bar: 8 queued and 2 left gives 6 * 50 / 8 =
    // 37.5. finishComposition goes on from 55.
    MvProgressIndicator::getInstance()->slotSetProgress(double(m_queuedAtFinish - left) * 50.0 / m_queuedAtFinish, true);
}

void MvGsManipVideoRect::restartComposition()
{
    // Going through a full off and on releases and requests the camera again, and leaves the tool
    // off if the request is refused.
    activate(false, true);
    activate(true, true);
}

void MvGsManipVideoRect::finishComposition()
{
    if (!m_compositionThread)
        return;
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    // Cancelling ends here, since events are processed further down and a late click would restart
    // the tool in the middle of saving.
    disconnect(progress, &MvProgressIndicator::signalCancelClicked, this, &MvGsManipVideoRect::slotProgressCancelClicked);
    m_compositionThread->stopThread();
    progress->slotSetProgress(55);
    RkImage* canvas = nullptr;
    // The canvas is taken once the thread has really stopped. Otherwise it stays null and the
    // restart below deletes the thread.
    if (!m_compositionThread->isRunning()) {
        canvas = m_compositionThread->takeCanvas();
        m_pastePositions = m_compositionThread->pastePositions();
        delete m_compositionThread;
        m_compositionThread = nullptr;
        delete m_finishTimer;
        m_finishTimer = nullptr;
    }
    if (!canvas) {
        // Nothing was inserted: start afresh rather than leave the tool half stopped.
        progress->slotSetProgress(100, true);
        restartComposition();
        return;
    }
    progress->slotSetProgress(60);
    const QSizeF u = m_devices->getLiveUmPerPixel();
    double gamma = m_devices->getCameraParam(ParamGamma).toDouble();
    if (gamma <= 0)
        gamma = 1.0;
    // This canvas has full resolution, so the pixel size is not multiplied by m_factor as it is in
    // startComposition.
    RkImageTools::getInstance()->setImageAsNewMedia(canvas, QPointF(u.width(), u.height()), 1.0 / gamma,
                                                    QStringLiteral("Panorama"));
    progress->slotSetProgress(70);
    // Cropping reads the kernel image, so the panorama has to be published first.
    cropToPainted();
    progress->slotSetProgress(90);
    bool handled = false;
    RkAppStatus status;
    // The save request precedes the restart, which replaces the current media with an empty
    // canvas.
    emit RkSignalCenter::getInstance()->signalMediaSaveRequest(QStringLiteral("Panorama_"), handled, status,
                                                              RkMediaInfo::QualityDefault, true);
    progress->slotSetProgress(100);
    QCoreApplication::processEvents();
    restartComposition();
}

void MvGsManipVideoRect::slotProgressCancelClicked()
{
    // The timer goes first so that no further poll can finish the composition; the restart then
    // discards it.
    delete m_finishTimer;
    m_finishTimer = nullptr;
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    disconnect(progress, &MvProgressIndicator::signalCancelClicked, this, &MvGsManipVideoRect::slotProgressCancelClicked);
    progress->slotSetProgress(100, true);
    restartComposition();
}

void MvGsManipVideoRect::customEvent(QEvent* event)
{
    // Events of other types are dropped before the cast.
    if (int(event->type()) != int(PreviewReadyEvent::kType))
        return;
    if (auto* report = dynamic_cast<MvTrackingEvent*>(event))
        handleFrameEvent(report);
}
