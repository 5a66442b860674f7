/*
 * Runs a z-stacking session from activation to the saved stack. Activation takes control of the
 * camera, puts up a reduced placeholder as the medium and opens the frame intake, which leads from
 * the camera through m_queue to m_frameThread. One click on the camera button starts a recording
 * and a later one ends it; layers still pending are waited for by timer. The result is then cut,
 * made the medium and offered for saving, and the tool restarts. The ways out of a session meet in
 * setToolActive(false, ...), so the order of its steps matters to them.
 */
#include "mvgsmanipzvideorect.h"

#include "mvedfcreatorthread.h"
#include "mvguizstacking.h"
#include "mvzstackingprocthread.h"

#include <devhubevents.h>
#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvlookhelpers.h>
#include <mvprogressindicator.h>
#include <mvscale.h>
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
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {

enum CameraParam : int { ParamState = 4, ParamAutoExposure = 10, ParamGamma = 18, ParamSize = 23 };
constexpr int kMediaLiveStream = 51;
const QString kGroup = QStringLiteral("Z-Stacking");
const QString kFastMode = QStringLiteral("FastMode");

// The list returned by the queue's clear() hands over its records, so each must pass through here
// once. Null entries are skipped.
void freeRecords(const QList<void*>& records)
{
    for (void* record : records)
        if (record)
            deleteTransferRecord(static_cast<TransferData*>(record));
}

// Without a stored value the mode is fast, which is also the state the form starts in. beginGroup
// and endGroup must stay paired, or later settings calls would work inside this group.
bool readFastMode()
{
    RkAppSettings::beginGroup(kGroup);
    const bool fast = RkAppSettings::value(kFastMode, true).toBool();
    RkAppSettings::endGroup();
    return fast;
}

} // namespace

MvGsManipZVideoRect::MvGsManipZVideoRect(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
    : RkGsManipulator(mainWindow, undoStack),
      m_mainWindow(mainWindow),
      m_queue(new RkProConQueue(kFrameQueueCapacity)),
      m_devices(MvDeviceSetManager::getInstance())
{
    connect(m_devices, &MvDeviceSetManager::signalDeviceSetModified, this, &MvGsManipZVideoRect::slotDeviceSetModified);
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalCurrentResChangedByCamera, this,
            &MvGsManipZVideoRect::slotCurrentResChangedByCamera);
    connect(RkGsEditor::getInstance(), &QGraphicsObject::scaleChanged, this, &MvGsManipZVideoRect::slotEditorScaleChanged);
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalProfileAboutToChange, this, &MvGsManipZVideoRect::slotProfileAboutToChange);
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvGsManipZVideoRect::slotProfileChanged);
    // Closing the application stores the mode through the same slot as a change of profile, so the
    // last choice is kept.
    connect(center, &RkSignalCenter::signalAppAboutToClose, this, &MvGsManipZVideoRect::slotProfileAboutToChange);
    connect(center, &RkSignalCenter::signalAppAboutToStart, this, &MvGsManipZVideoRect::slotAppStarting);

    m_tool = new MvToolBase(mainWindow, QStringLiteral("z-stacking"), tr("Z-Stacking"), kGroup, false);
    connect(m_tool, &MvToolBase::toolActivated, this, &MvGsManipZVideoRect::slotToolActivated);
    m_panel = new MvGuiZStacking;
    m_tool->setGuiWidget(m_panel);
    m_panel->setFast(readFastMode());
    connect(m_devices, &MvDeviceSetManager::signalCameraStateChanged, this, &MvGsManipZVideoRect::slotCameraStateChanged);
    const double f = readScalingFactor();
    m_panel->setStyleSheet(buildScaledStyleSheet(f));
    scaleWidgetTree(m_panel, f, true, true);
    const QString suffix = buildScaleSuffix(f);
    m_recIcon = QIcon(QStringLiteral(":/morvaleresources/rec%1.png").arg(suffix));
    m_stopIcon = QIcon(QStringLiteral(":/morvaleresources/stop%1.png").arg(suffix));
}

MvGsManipZVideoRect::~MvGsManipZVideoRect()
{
    // An active session is torn down first, while the threads, the queue and m_tool, which
    // setToolActive() uses, still exist.
    if (m_active)
        setToolActive(false, false);
    // The frame thread works on m_queue, so it goes before the queue is emptied and deleted.
    delete m_frameThread;
    delete m_preview;
    delete m_full;
    delete m_finalizeTimer;
    freeRecords(m_queue->clear());
    delete m_queue;
    // The entry and its panel go with the controller they belong to.
    delete m_tool;
}

// Dividing by 800.0 keeps the fraction for ceil: 2448 / 800 = 3.06 gives factor 4 and a reduced
// width of 612. A larger side from 641 to 800 still gives 1.
double MvGsManipZVideoRect::reductionFactor(const QSize& cameraSize)
{
    const int larger = qMax(cameraSize.width(), cameraSize.height());
    return larger <= 640 ? 1.0 : std::ceil(larger / 800.0);
}

// Integer division comes before the clamp: width 2448 gives 12, width 612 gives 3 and is raised to
// 5, and from 10200 on the result stays 51.
int MvGsManipZVideoRect::windowSize(int width)
{
    return qBound(5, width / 200, 51);
}

// Width 2448 gives window 12 and m = 6, so the cut starts at (6, 6), is 2442 wide and reaches the
// right and bottom edges. The width alone decides m, for the height too.
QRect MvGsManipZVideoRect::cropRect(const QSize& size)
{
    const int m = windowSize(size.width()) / 2;
    return QRect(m, m, size.width() - m, size.height() - m);
}

void MvGsManipZVideoRect::readCameraSize()
{
    m_cameraSize = m_devices->getCameraParam(ParamSize).toSize();
}

// Callers divide by this value, so a missing, zero or negative gamma is replaced by 1.
double MvGsManipZVideoRect::cameraGamma() const
{
    const double gamma = m_devices->getCameraParam(ParamGamma).toDouble();
    return gamma > 0 ? gamma : 1.0;
}

void MvGsManipZVideoRect::setCameraButtonIcon(const QIcon& icon)
{
    if (QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr)
        button->setIcon(icon);
}

// Switched off while this object publishes its own result, because slotNewMediaReady() would tear
// the session down. The unique connection keeps a repeated switch-on from running the slot twice
// per signal.
void MvGsManipZVideoRect::connectNewMedia(bool on)
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    if (on)
        connect(center, &RkSignalCenter::signalNewMediaReady, this, &MvGsManipZVideoRect::slotNewMediaReady,
                Qt::UniqueConnection);
    else
        disconnect(center, &RkSignalCenter::signalNewMediaReady, this, &MvGsManipZVideoRect::slotNewMediaReady);
}

void MvGsManipZVideoRect::slotProfileAboutToChange()
{
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(kFastMode, m_panel->isFast());
    RkAppSettings::endGroup();
}

void MvGsManipZVideoRect::slotProfileChanged()
{
    m_panel->setFast(readFastMode());
}

void MvGsManipZVideoRect::slotAppStarting()
{
    m_appStarted = true;
}

// Live video is not restarted here, since control of the camera has gone.
void MvGsManipZVideoRect::exclusiveControlLost()
{
    m_active = false;
    if (m_frameThread) {
        setToolActive(false, false);
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(false);
    }
    // Comes last because setToolActive() ends by setting the entry from the camera state, which
    // could enable it again.
    m_tool->setEnabled(false, false);
}

void MvGsManipZVideoRect::exclusiveControlRestored()
{
    m_active = false;
    m_tool->setEnabled(true, false);
}

// A live stream leaves the session alone; another kind of medium ends it, and aCleanedUp reports
// that back to the sender.
void MvGsManipZVideoRect::slotNewMediaReady(const RkMediaInfo& aInfo, bool& aCleanedUp)
{
    if (aInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == kMediaLiveStream)
        return;
    setToolActive(false, false);
    {
        // With the signals blocked, a toolActivated cannot come back through slotToolActivated(),
        // which would run the teardown again, this time with restartLive set.
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(false);
    }
    m_tool->setEnabled(false, false);
    aCleanedUp = true;
}

// Activation before slotAppStarting() has run is refused and the entry is set back; deactivation
// passes at any time.
void MvGsManipZVideoRect::slotToolActivated(bool anActivate)
{
    if (m_appStarted || !anActivate) {
        setToolActive(anActivate, true);
        return;
    }
    const QSignalBlocker block(m_tool);
    m_tool->slotActivate(false);
}

// The bits are tested one after the other, so with both set (0x180) the entry ends up enabled and
// the size is read anew.
void MvGsManipZVideoRect::slotDeviceSetModified(int aFlags)
{
    if (aFlags & 0x100) {
        m_tool->setEnabled(false, false);
        m_cameraSize = QSize();
    }
    if (aFlags & 0x80) {
        m_tool->setEnabled(true, false);
        readCameraSize();
    }
}

// The sizes passed along are ignored; the size comes from the device parameters, the same source
// setToolActive() reads.
void MvGsManipZVideoRect::slotCurrentResChangedByCamera(QSize, QSize)
{
    if (m_devices->getActiveCamera())
        readCameraSize();
}

// During a session the entry is left alone, or a state change could disable the tool in use. The
// teardown catches up by reading bit 0 of ParamState at its end.
void MvGsManipZVideoRect::slotCameraStateChanged(int aFlags)
{
    if (!m_active)
        m_tool->setEnabled((aFlags & 1) != 0, false);
}

// Starts or tears down a session. restartLive counts only when switching off: true brings plain
// live video back, false leaves the picture to whatever took over, such as a new medium.
void MvGsManipZVideoRect::setToolActive(bool on, bool restartLive)
{
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr;
    RkSignalCenter* center = RkSignalCenter::getInstance();
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    if (on) {
        if (!camera)
            return;
        m_panel->setEnabled(true);
        // A count left from an earlier stack would make slotFinalizeTimerTimeout() skip opening
        // its progress display.
        m_finalizePending = 0;
        delete m_finalizeTimer;
        m_finalizeTimer = nullptr;
        // Set before the camera is touched, so that state changes arriving during the next steps
        // are ignored by slotCameraStateChanged().
        m_active = true;
        m_devices->requestExclusiveControl(this, false);
        m_autoExposure = m_devices->getCameraParam(ParamAutoExposure).toBool();
        if (m_autoExposure)
            m_devices->setCameraParam(ParamAutoExposure, false);
        readCameraSize();
        if (button)
            connect(button, &QAbstractButton::clicked, this, &MvGsManipZVideoRect::slotCameraButtonClicked,
                    Qt::UniqueConnection);
        m_factor = reductionFactor(m_cameraSize);
        const QSize reduced(qRound(m_cameraSize.width() / m_factor), qRound(m_cameraSize.height() / m_factor));
        // The placeholder holds the reduced picture's place until the first frame shows.
        auto* placeholder = new RkImage(reduced.width(), reduced.height(), 3, RkImage::Depth8);
        placeholder->fillColor(242, 255, 255);
        // One reduced pixel covers m_factor camera pixels, so the calibration grows with it: 0.5
        // um at factor 4 becomes 2 um.
        const QSizeF um = m_devices->getLiveUmPerPixel() * m_factor;
        RkImageTools::getInstance()->setImageAsNewMedia(placeholder, QPointF(um.width(), um.height()),
                                                        1.0 / cameraGamma(), QStringLiteral("Z-Stacking"));
        // Fetched again because another medium has just been set and the pointer read at the top
        // may be out of date. White fills the left side until customEvent() puts the first
        // composition there.
        if ((image = RkKernelData::getInstance()->getImage())) {
            RkImage white(reduced.width(), reduced.height(), 3, RkImage::Depth8);
            white.fillColor(255, 255, 255);
            image->setBuddyImage(&white, iRKKernelImage::BuddyLeft, true);
        }
        emit center->signalMediaLoaded();
        setCameraButtonIcon(m_recIcon);
        // The intake opens once the placeholder is in place. New media are watched only from here
        // on, so the placeholder does not end the session it belongs to.
        setFrameIntake(true);
        connectNewMedia(true);
        return;
    }
    if (button)
        button->setEnabled(true);
    delete m_finalizeTimer;
    m_finalizeTimer = nullptr;
    // Frames are stopped first; the composition threads they lead to are deleted only after that.
    if (m_intake)
        setFrameIntake(false);
    connectNewMedia(false);
    if (m_recording && camera) {
        stopRecordingState();
        setCameraButtonIcon(m_recIcon);
    }
    delete m_preview;
    m_preview = nullptr;
    delete m_full;
    m_full = nullptr;
    removeOverlay();
    // Only what this tool switched off is switched on again.
    if (m_autoExposure)
        m_devices->setCameraParam(ParamAutoExposure, true);
    m_autoExposure = false;
    if (button)
        disconnect(button, &QAbstractButton::clicked, this, &MvGsManipZVideoRect::slotCameraButtonClicked);
    progress->slotSetProgress(100);
    // Once disconnected, a cancel click in some other task's progress display cannot restart this
    // tool.
    disconnect(progress, &MvProgressIndicator::signalCancelClicked, this, &MvGsManipZVideoRect::slotProgressCancelClicked);
    if (image)
        image->setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, true);
    if (camera && restartLive)
        m_devices->startLiveVideo(true);
    else
        emit center->signalMediaLoaded();
    m_devices->releaseExclusiveControl(this);
    m_active = false;
    m_tool->setEnabled((m_devices->getCameraParam(ParamState).toInt() & 1) != 0, false);
}

// Opens or closes the path from the camera to the frame thread. Without a camera it returns with
// m_intake as it was.
void MvGsManipZVideoRect::setFrameIntake(bool on)
{
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    if (!camera)
        return;
    if (on) {
        // The consumer comes before the producer: queue and thread are ready when live video
        // starts. A thread that already exists is reused and gets the current factor.
        camera->setTargetQueue(m_queue);
        if (!m_frameThread)
            m_frameThread = new MvZStackingProcThread(m_queue, this, &m_busy);
        m_frameThread->setReduction(m_factor);
        m_frameThread->launch();
        m_rateClock.start();
        // showFrameRate() averages the first m_rateCount entries of the ring, so count and
        // position have to start at 0 together.
        m_rateCount = m_ratePos = 0;
        m_devices->startLiveVideo(true);
    } else {
        // Closing stops the camera first, then removes the thread, then takes the queue from the
        // camera; the records left over are freed last.
        m_devices->startLiveVideo(false);
        delete m_frameThread;
        m_frameThread = nullptr;
        camera->setTargetQueue(nullptr);
        // A late push after the thread ended has no consumer left.
        freeRecords(m_queue->clear());
        emit RkSignalCenter::getInstance()->signalFrameReadyStop(0);
        RkGsEditor::getInstance()->update();
    }
    m_intake = on;
}

void MvGsManipZVideoRect::stopRecordingState()
{
    m_recording = false;
    m_recordingCompanion = false;
}

void MvGsManipZVideoRect::slotCameraButtonClicked()
{
    RkPhotoDevice* camera = m_devices->getActiveCamera();
    if (!m_recording) {
        // If exclusive control is refused, no recording starts and nothing has been changed yet.
        if (!m_devices->requestExclusiveControl(this, true))
            return;
        m_recordingStart.start();
        // The next usable frame becomes the first layer whatever its contrast; later layers need
        // the changed flag.
        m_takeNext = true;
        if (camera) {
            m_recording = m_recordingCompanion = true;
            setCameraButtonIcon(m_stopIcon);
        }
        if (m_frameThread)
            m_frameThread->requestReset();
        // The mode is read once, when takeFrame() creates the threads, so the choice is locked
        // until the next activation.
        m_panel->setEnabled(false);
        return;
    }
    // A click within the first second is ignored, so a double click does not end the recording it
    // has just started.
    if (m_recordingStart.elapsed() < 1000)
        return;
    if (camera) {
        stopRecordingState();
        setCameraButtonIcon(m_recIcon);
    }
    m_takeNext = false;
    setFrameIntake(false);
    removeOverlay();
    // Waiting layers are composed first, with the button disabled and the timer polling once a
    // second. The teardown enables the button again and deletes the timer.
    if (fullThread() && fullThread()->pendingCount() > 0) {
        if (QAbstractButton* button = m_mainWindow ? m_mainWindow->getCameraCtrlButton() : nullptr)
            button->setEnabled(false);
        m_finalizeTimer = new QTimer;
        connect(m_finalizeTimer, &QTimer::timeout, this, &MvGsManipZVideoRect::slotFinalizeTimerTimeout);
        m_finalizeTimer->start(1000);
        return;
    }
    finishOrRestart(m_cameraSize);
}

void MvGsManipZVideoRect::finishOrRestart(const QSize& size)
{
    // Nothing composed: no medium and no save, the tool just starts afresh.
    RkImage* probe = fullThread() ? fullThread()->resultCopy() : nullptr;
    const bool composed = probe != nullptr;
    delete probe;
    // finishStack() reads from the thread that restart() deletes, so restart() has to come last.
    if (composed) {
        finishStack(cropRect(size));
        requestStackSave();
    }
    restart();
}

void MvGsManipZVideoRect::restart()
{
    setToolActive(false, true);
    setToolActive(true, true);
}

void MvGsManipZVideoRect::slotFinalizeTimerTimeout()
{
    MvEdfCreatorThread* full = fullThread();
    if (!full)
        return;
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    const int pending = full->pendingCount();
    // Zero marks the first tick, which opens the progress display and stores the number of waiting
    // layers as the base of the percentage.
    if (m_finalizePending == 0) {
        m_finalizePending = pending;
        progress->startProgress(0, 100, true, 60, true);
        connect(progress, &MvProgressIndicator::signalCancelClicked, this,
                &MvGsManipZVideoRect::slotProgressCancelClicked, Qt::UniqueConnection);
    }
    if (pending > 0) {
        const int stored = qMax(1, m_finalizePending);
        // With 7 stored and 3 pending layers this gives (7 - 3) * 10 + 10 = 50; finishStack() goes
        // on at 80.
        progress->slotSetProgress((stored - pending) * (70 / stored) + 10);
        return;
    }
    RkImage* result = full->resultCopy();
    const QSize size = result ? result->getQSize() : QSize();
    delete result;
    finishOrRestart(size);
}

// A cancel throws the stack away: the threads are deleted without their result being read or a
// save being requested.
void MvGsManipZVideoRect::slotProgressCancelClicked()
{
    restart();
}

// Needs an existing result, because the copy is used unchecked; finishOrRestart() makes sure of
// that before the call.
void MvGsManipZVideoRect::finishStack(const QRect& rect)
{
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    RkImage* copy = fullThread()->resultCopy();
    copy->setQRoi(rect);
    auto* cut = new RkImage(rect.width(), rect.height(), copy->getChannelNum(), copy->getBitDepth());
    RkPixEngine::getInstance()->convertImage(copy, cut);
    delete copy;
    progress->slotSetProgress(80);
    connectNewMedia(false);
    // The calibration is not multiplied by m_factor here, because the result has camera
    // resolution, unlike the placeholder.
    const QSizeF um = m_devices->getLiveUmPerPixel();
    RkImageTools::getInstance()->setImageAsNewMedia(cut, QPointF(um.width(), um.height()), 1.0 / cameraGamma(),
                                                    QStringLiteral("ZStack"));
    connectNewMedia(true);
    progress->slotSetProgress(85);
    if (RkPhotoDevice* camera = m_devices->getActiveCamera()) {
        // Read after the new medium is set, so the camera adds to that medium's data; info is a
        // local copy and must be written back.
        RkMediaInfo info = RkKernelData::getInstance()->getMediaInfo();
        camera->updateMediaInfo(info);
        RkKernelData::getInstance()->setMediaInfo(info);
    }
}

void MvGsManipZVideoRect::requestStackSave()
{
    bool handled = false;
    RkAppStatus status;
    emit RkSignalCenter::getInstance()->signalMediaSaveRequest(QStringLiteral("ZStack_"), handled, status,
                                                              RkMediaInfo::QualityDefault, true);
}
