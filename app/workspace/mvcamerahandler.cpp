/*
 * Ties the live/record button, the three capture modes and the camera's state to the header strip.
 * The mode (0 single image, 1 time lapse, 2 video) and the camera state together decide what a
 * press does, and the captures themselves are left to three flow objects that refer back to this
 * handler. State changes arrive as signals and set the page, the icon and the tools that can be
 * chosen. While exclusive control is lost, the button and the transfer signal are disconnected.
 */
#include "mvcamerahandler.h"
#include "mvdialogs.h"

#include "imvacquisitionhost.h"
#include "imvcameraheader.h"
#include "mvdevicesetmanager.h"
#include "mvguicustomstatbox.h"
#include "mvguimainwindowbase.h"
#include "mvguistatusbar.h"
#include "mvprogressindicator.h"
#include "mvsnapshotflow.h"
#include "mvsnapshotmediasaver.h"
#include "mvtimelapseflow.h"
#include "mvtoolbase.h"
#include "mvvideoflow.h"
#include "mvwritefailure.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkliveframes.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"
#include "timelapsemode.h"
#include "videomode.h"

#include <QDebug>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

MvCameraHandler::MvCameraHandler(QWidget*, QObject* mainWindow, QWidget* aHeader, QWidget* statusBar,
                                 QUndoStack* undoStack)
    : QObject(mainWindow),
      m_mainWindow(qobject_cast<MvGuiMainWindowBase*>(mainWindow)),
      m_header(aHeader),
      m_statusBar(qobject_cast<MvGuiStatusBar*>(statusBar)),
      m_undoStack(undoStack),
      m_deviceSetManager(MvDeviceSetManager::getInstance()),
      m_snapshotFlow(std::make_unique<MvSnapshotFlow>(*this)),
      m_timeLapseFlow(std::make_unique<MvTimeLapseFlow>(*this)),
      m_videoFlow(std::make_unique<MvVideoFlow>(*this))
{
    m_liveRestartTimer.setSingleShot(true);
    // The button stays disabled until a device set is activated or the camera reports a state.
    setButtonEnabled(false);

    m_stillTool = new MvToolBase(m_mainWindow, QStringLiteral("single-shot"), tr("Still"), QStringLiteral("Still"),
                                 true);
    // A click on the checked button must not switch the mode off, since one of the three has to
    // stay chosen.
    m_stillTool->blockDeactivationByButton(true);
    m_timeLapseMode = new TimeLapseMode(mainWindow);
    m_videoMode = new VideoMode(mainWindow);

    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalAppAboutToClose, this, &MvCameraHandler::slotAppAboutToClose);
    // The same connection is requested again when exclusive control is restored. UniqueConnection
    // keeps one press from being handled twice; the transfer signal below is connected that way
    // for the same reason.
    if (iMvCameraHeader* h = header())
        connect(h->recStopLiveButton(), &QToolButton::clicked, this, &MvCameraHandler::slotLiveButtonClicked,
                Qt::UniqueConnection);
    for (MvToolBase* tool : {m_stillTool, timeLapseTool(), videoTool()})
        connect(tool, &MvToolBase::toolActivated, this, &MvCameraHandler::slotModeActivated);
    connect(center, &RkSignalCenter::signalNewMediaReady, this, &MvCameraHandler::slotNewMediaReadyInKernel);
    // The objects drawn on a medium belong to it: live frames replacing its picture end them, after
    // an image annotated since it was saved was kept in a copy. A capture being handled takes care
    // of its objects itself.
    connect(RkLiveFrames::getInstance(), &RkLiveFrames::signalLiveFramesBegin, this, [this] {
        if (!m_snapshotFlow->isHandlingCapture() && host()
            && !RkGsEditor::getInstance()->getAllChildGsObjects().isEmpty()) {
            // The copy shows the objects, so it has to be made before they are cleared.
            m_snapshotFlow->keepAnnotatedImageBeforeLive();
            host()->clearImageObjects();
        }
    });
    connect(center, &RkSignalCenter::signalMetadataAboutToSave, this, &MvCameraHandler::slotMetadataAboutToSave);
    connect(center, &RkSignalCenter::signalPluginsLoaded, this, &MvCameraHandler::slotPluginsLoadedInKernel);
    connect(m_deviceSetManager, &MvDeviceSetManager::signalSnapshotTransferCompleted, this,
            &MvCameraHandler::slotTransferComplete, Qt::UniqueConnection);
    connect(m_deviceSetManager, &MvDeviceSetManager::signalDeviceSetModified, this,
            &MvCameraHandler::slotDeviceSetModified);
    connect(m_deviceSetManager, &MvDeviceSetManager::signalCameraStateChanged, this,
            &MvCameraHandler::slotCameraStateChanged);
    connect(&m_liveRestartTimer, &QTimer::timeout, this, &MvCameraHandler::slotStartLive);
    // The main window made the saver with its undo stack before its workspace.
    connect(MvSnapshotMediaSaver::getInstance(nullptr, nullptr), &MvSnapshotMediaSaver::signalImageWriteFailed, this,
            &MvCameraHandler::slotImageWriteFailed);
}

MvCameraHandler::~MvCameraHandler()
{
    // A tool owns its panel once it was given it; the panels never delete their tools.
    const QList<QPair<MvToolBase*, QWidget*>> tools{{timeLapseTool(), m_timeLapseMode}, {videoTool(), m_videoMode}};
    // A tool has no panel until slotDeviceSetModified() sees the first activated set, so up to
    // then the panel is deleted here. The tools were put into the list beforehand because
    // timeLapseTool() and videoTool() reach them through the panels, which may be gone by the time
    // the tool is deleted.
    for (const auto& entry : tools) {
        if (!entry.first->getGuiWidget())
            delete entry.second;
        delete entry.first;
    }
    delete m_stillTool;
    MvDeviceSetManager::releaseIfExisting(this);
}

// ---- header and main window ----

iMvCameraHeader* MvCameraHandler::header() const
{
    // Null when the header is gone or does not implement the interface; each user has to test the
    // result.
    return dynamic_cast<iMvCameraHeader*>(m_header.data());
}

iMvAcquisitionHost* MvCameraHandler::host() const
{
    return dynamic_cast<iMvAcquisitionHost*>(m_mainWindow);
}

void MvCameraHandler::setButtonIcon(ButtonIcon icon)
{
    iMvCameraHeader* h = header();
    if (!h)
        return;
    h->recStopLiveButton()->setIcon(icon == ButtonIcon::Rec    ? h->recIcon()
                                    : icon == ButtonIcon::Stop ? h->stopIcon()
                                                               : h->liveIcon());
}

void MvCameraHandler::setButtonEnabled(bool enabled)
{
    if (iMvCameraHeader* h = header())
        h->recStopLiveButton()->setEnabled(enabled);
}

void MvCameraHandler::setRecLabel(const QString& text)
{
    if (iMvCameraHeader* h = header())
        h->recLabel()->setText(text);
}

// Takes the getter and not the widget, so that the header is looked up and tested here and a
// caller needs no check of its own.
void MvCameraHandler::showPage(QWidget* (iMvCameraHeader::*page)() const)
{
    if (iMvCameraHeader* h = header())
        h->stateStack()->setCurrentWidget((h->*page)());
}

void MvCameraHandler::clearFpsLabel()
{
    if (m_mainWindow && m_mainWindow->getLiveFpsLabel())
        m_mainWindow->getLiveFpsLabel()->setText(QString());
}

// Objects on a picture that is not marked as saved are left alone here. They end when live frames
// begin, where the constructor's handler first has an annotated image kept in a copy.
void MvCameraHandler::clearImageObjectsIfSaved()
{
    if (RkKernelData::getInstance()->isSavedState() && host())
        host()->clearImageObjects();
}

QWidget* MvCameraHandler::boxParent() const
{
    // Null without a main window, and also when that window has no parent.
    return m_mainWindow ? m_mainWindow->parentWidget() : nullptr;
}

void MvCameraHandler::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    MvDialogs::warning(parent, title, text, QMessageBox::Ok);
}

MvToolBase* MvCameraHandler::timeLapseTool() const
{
    return m_timeLapseMode->tool();
}

MvToolBase* MvCameraHandler::videoTool() const
{
    return m_videoMode->tool();
}

// The value is a set of bits for live, paused and capture, which can be set together; 0 means that
// the camera is stopped.
int MvCameraHandler::cameraState() const
{
    return m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

void MvCameraHandler::activateSilently(MvToolBase* tool)
{
    // The mode buttons cannot be unchecked by a click, so the mode left behind is switched off
    // here; otherwise its button stays checked and clicking it again changes nothing.
    for (MvToolBase* other : {m_stillTool, timeLapseTool(), videoTool()}) {
        if (other != tool && other->isActive()) {
            const bool blocked = other->blockSignals(true);
            other->slotActivate(false);
            other->blockSignals(blocked);
        }
    }
    if (tool->isActive())
        return;
    // With its signals blocked the tool cannot emit toolActivated, which would lead through
    // slotModeActivated() back into setCurrentMode(), the caller of this method.
    const bool blocked = tool->blockSignals(true);
    tool->slotActivate(true);
    tool->blockSignals(blocked);
}

// Control is given up and requested again with false, the same request that setCurrentMode() makes
// for single images and time lapse.
void MvCameraHandler::handBackControl()
{
    m_deviceSetManager->releaseExclusiveControl(this);
    m_deviceSetManager->requestExclusiveControl(this, false);
}

// ---- modes ----

void MvCameraHandler::slotModeActivated(bool activated)
{
    // Switching a mode off needs no work of its own: the tool activated in its place brings the
    // change.
    if (!activated || !m_deviceSetManager->getActiveCamera())
        return;
    QObject* tool = sender();
    if (tool == m_stillTool)
        setCurrentMode(0, true);
    else if (tool == timeLapseTool())
        setCurrentMode(1, true);
    else if (tool == videoTool())
        setCurrentMode(2, true);
}

void MvCameraHandler::setCurrentMode(int mode, bool startLive)
{
    m_mode = mode;
    // Control held from the mode before is released first, because each mode requests it anew.
    // Modes 0 and 1 do so below, while mode 2 leaves the whole change to the video flow.
    if (m_deviceSetManager->getExclusiveControler() == this)
        m_deviceSetManager->releaseExclusiveControl(this);
    RkGsEditor* editor = RkGsEditor::getInstance();
    switch (mode) {
    case 0:
        m_deviceSetManager->requestExclusiveControl(this, false);
        {
            // A stopped camera leaves this tool disabled, yet the mode can still be set, for
            // instance after a removal. The tool is then enabled just for the activation and
            // disabled again, so its button looks the same as before.
            const bool disabled = !m_stillTool->isActive() && !m_stillTool->isEnabled();
            if (disabled)
                m_stillTool->setEnabled(true, false);
            activateSilently(m_stillTool);
            if (disabled)
                m_stillTool->setEnabled(false, false);
        }
        // The live resolution is restored before the snapshot is prepared, so that the preparation
        // meets the camera as the picture modes use it. Time lapse keeps the same order.
        m_videoFlow->restoreLiveResolution();
        m_deviceSetManager->prepareSnapshot();
        editor->slotShowAllGsItems();
        break;
    case 1:
        m_deviceSetManager->requestExclusiveControl(this, false);
        activateSilently(timeLapseTool());
        m_videoFlow->restoreLiveResolution();
        timeLapseTool()->slotExpandGui(true);
        m_deviceSetManager->prepareSnapshot();
        editor->slotHideAllGsItems();
        break;
    case 2:
        m_videoFlow->enterRecordingMode();
        break;
    default:
        break;
    }
    // Live is started only from a full stop; a camera that is paused or capturing is left as it
    // is.
    if (cameraState() == 0 && startLive)
        m_deviceSetManager->startLiveVideo(true);
}

// ---- the live/record button ----

void MvCameraHandler::slotLiveButtonClicked()
{
    // The press replaces a pending automatic return to live, which could otherwise fire in the
    // middle of what the press begins.
    m_liveRestartTimer.stop();
    // Pressed inside the nested event loops of a capture being handled: no second capture.
    if (!m_deviceSetManager->getActiveCamera() || m_snapshotFlow->isHandlingCapture())
        return;
    // State 0 starts live. Live or paused without capture begins a capture in the current mode,
    // live together with capture ends a recording or a series, and capture alone breaks off a
    // snapshot. In mode 2, for example, the first press during live begins a recording; the next
    // one finds live and capture both set and stops it.
    const int s = cameraState();
    if (s == 0) {
        // A series can still be running while the camera is stopped; it is ended before live
        // begins.
        if (m_mode == 1 && isTimeLapseRunning())
            toggleTimeLapse();
        m_deviceSetManager->startLiveVideo(true);
        m_videoMode->setTime(0);
        clearImageObjectsIfSaved();
        emit liveModeSelected();
    } else if ((s & RkPhotoDeviceDriver::StateLive || s & RkPhotoDeviceDriver::StatePaused) &&
               !(s & RkPhotoDeviceDriver::StateCapture)) {
        // What comes next is a new picture, so the mark of the saved one must not carry over:
        // clearImageObjectsIfSaved() would go by it.
        RkKernelData::getInstance()->setSavedState(false);
        if (m_mode == 0)
            takeSnapshot();
        else if (m_mode == 1)
            toggleTimeLapse();
        else if (m_mode == 2)
            beginVideoRecording();
    } else if (s & RkPhotoDeviceDriver::StateLive && s & RkPhotoDeviceDriver::StateCapture) {
        if (m_mode == 1 && isTimeLapseRunning())
            toggleTimeLapse();
        else
            stopVideoRecording(false);
    } else if (s & RkPhotoDeviceDriver::StateCapture) {
        if (m_mode == 1 && isTimeLapseRunning()) {
            toggleTimeLapse();
        } else {
            // The progress is stopped only if it is running, but the snapshot is broken off in
            // either case.
            MvProgressIndicator* progress = MvProgressIndicator::getInstance();
            if (progress->isRunning())
                progress->breakProgress(true);
            m_deviceSetManager->breakSnapshot();
        }
    }
}

// ---- camera state and device sets ----

void MvCameraHandler::slotCameraStateChanged(int s)
{
    setButtonEnabled(true);
    // During a series the camera's state may change with its shots, so the page, the icon and the
    // tools are left as they are until it is over.
    if (isTimeLapseRunning())
        return;
    const bool holder = m_deviceSetManager->getExclusiveControler() == this;
    // The order of the tests matters because the bits can be set together: paused goes before
    // capture, and capture before live. A recording with live and capture both set therefore shows
    // the recording page.
    if (s & RkPhotoDeviceDriver::StatePaused) {
        showPage(&iMvCameraHeader::offLineWidget);
        if (iMvCameraHeader* h = header())
            h->offLineLabel()->setText(tr("Paused"));
    } else if (s & RkPhotoDeviceDriver::StateCapture) {
        showPage(&iMvCameraHeader::recWidget);
    } else if (s & RkPhotoDeviceDriver::StateLive) {
        // The camera ended the recording itself (its file could not be written, and it told the
        // user why): the recording is stopped as by the button, once this signal is handled.
        if (!recordingPath().isEmpty()) {
            QTimer::singleShot(0, this, [this] {
                // Both conditions are tested again, since the recording may have been stopped or
                // the capture taken up again before the timer fires.
                if (!recordingPath().isEmpty() && !(cameraState() & RkPhotoDeviceDriver::StateCapture))
                    stopVideoRecording(false);
            });
        }
        // Without control the icon has to stay at Live, as exclusiveControlLost() set it.
        if (holder)
            setButtonIcon(ButtonIcon::Rec);
        m_stillTool->setEnabled(true, false);
        timeLapseTool()->setEnabled(true, false);
        videoTool()->setEnabled(m_videoAvailable, false);
        showPage(&iMvCameraHeader::liveWidget);
    } else if (s == 0) {
        m_stillTool->setEnabled(false, false);
        showPage(&iMvCameraHeader::offLineWidget);
        if (iMvCameraHeader* h = header())
            h->offLineLabel()->setText(tr("Offline"));
        if (holder)
            setButtonIcon(ButtonIcon::Live);
    }
}

void MvCameraHandler::slotDeviceSetModified(int aFlag)
{
    // The flags are bits and one call may carry both, so the part for a removal does not return
    // but goes on to the test for an activation.
    if (aFlag & MvDeviceSetManager::SetRemoved) {
        if (m_statusBar) {
            m_statusBar->scaleBar()->hide();
            m_statusBar->scaleValue()->hide();
        }
        setButtonEnabled(false);
        for (MvToolBase* tool : {m_stillTool, timeLapseTool(), videoTool()})
            tool->setEnabled(false, false);
        showPage(&iMvCameraHeader::offLineWidget);
        // The camera went with its capture, whose transfer never comes: the capture ends as
        // aborted, so the wait cursor, the progress and full control do not stay behind.
        if (m_snapshotFlow->isCaptureOutstanding() && !m_deviceSetManager->getActiveCamera())
            slotTransferComplete(nullptr, {}, true, 1);
    }
    if (!(aFlag & MvDeviceSetManager::SetActivated))
        return;
    setButtonEnabled(true);
    m_stillTool->setEnabled(true, false);
    // An active tool gets its mode set directly. Otherwise the activation itself leads there,
    // through toolActivated and slotModeActivated(), and calling setCurrentMode() here as well
    // would do the work twice.
    if (m_stillTool->isActive())
        setCurrentMode(0, true);
    else
        m_stillTool->slotActivate(true);
    // From here on the tool owns its panel; the destructor tells this by getGuiWidget().
    timeLapseTool()->setGuiWidget(m_timeLapseMode);
    timeLapseTool()->setEnabled(true, false);
    videoTool()->setGuiWidget(m_videoMode);
    videoTool()->setEnabled(m_videoAvailable, false);
    m_videoMode->setResolution(m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::Size).toSize());
    setButtonEnabled(true);
    m_deviceSetManager->startLiveVideo(true);
    showPage(&iMvCameraHeader::liveWidget);
    setButtonIcon(ButtonIcon::Rec);
}

// ---- exclusive control ----

void MvCameraHandler::exclusiveControlLost()
{
    if (m_deviceSetManager->getActiveCamera()) {
        m_deviceSetManager->startLiveVideo(false);
        setButtonIcon(ButtonIcon::Live);
        clearFpsLabel();
    }
    if (iMvCameraHeader* h = header())
        disconnect(h->recStopLiveButton(), &QToolButton::clicked, this, &MvCameraHandler::slotLiveButtonClicked);
    // Snapshots taken while another object holds control are not this handler's, so their
    // transfers must not reach the snapshot flow.
    disconnect(m_deviceSetManager, &MvDeviceSetManager::signalSnapshotTransferCompleted, this,
               &MvCameraHandler::slotTransferComplete);
    if (m_statusBar)
        m_statusBar->deviceBox()->setEnabled(false);
}

void MvCameraHandler::exclusiveControlRestored()
{
    // Undoes both disconnections made in exclusiveControlLost().
    connectControlledSignals();
    if (m_statusBar)
        m_statusBar->deviceBox()->setEnabled(true);
    setButtonIcon(cameraState() == 0 ? ButtonIcon::Live : ButtonIcon::Rec);
    clearFpsLabel();
}

void MvCameraHandler::connectControlledSignals()
{
    if (iMvCameraHeader* h = header())
        connect(h->recStopLiveButton(), &QToolButton::clicked, this, &MvCameraHandler::slotLiveButtonClicked,
                Qt::UniqueConnection);
    connect(m_deviceSetManager, &MvDeviceSetManager::signalSnapshotTransferCompleted, this,
            &MvCameraHandler::slotTransferComplete, Qt::UniqueConnection);
}

// ---- live view ----

void MvCameraHandler::slotStartLive()
{
    // Reached when the restart timer runs out. Unlike a press of the button or
    // startLiveIfStopped(), this way back to live does not emit liveModeSelected.
    qDebug() << "start live";
    m_deviceSetManager->startLiveVideo(true);
    m_videoMode->setTime(0);
    clearImageObjectsIfSaved();
}

void MvCameraHandler::startLiveIfStopped()
{
    if (!m_deviceSetManager->getActiveCamera() || cameraState() & 1)
        return;
    m_deviceSetManager->startLiveVideo(true);
    clearImageObjectsIfSaved();
    emit liveModeSelected();
}

void MvCameraHandler::scheduleLiveRestart(bool afterReview)
{
    // The setting counts seconds: the default 3 starts the timer with 3000 ms, and 0 returns to
    // live as soon as the event loop runs. A negative value leaves the picture on show with no
    // restart scheduled, but only after a review; without one the delay is 0 whatever the setting
    // says.
    int t = RkAppSettings::value(QStringLiteral("ST_RevDuration"), 3).toInt();
    if (!afterReview)
        t = 0;
    else if (t < 0)
        return;
    m_liveRestartTimer.start(t * 1000);
}

void MvCameraHandler::slotAppAboutToClose()
{
    if (m_deviceSetManager->getActiveCamera())
        m_deviceSetManager->startLiveVideo(false);
}

void MvCameraHandler::slotPluginsLoadedInKernel()
{
    QStringList extensions;
    RkSignalCenter::getInstance()->emitSignalGetVideoRecordExtensions(extensions);
    // An empty list means that no video format was offered. Disabling the panel alone would not be
    // enough: m_videoAvailable keeps later state changes and activated sets from enabling the
    // video tool again.
    if (extensions.isEmpty()) {
        m_videoMode->setEnabled(false);
        m_videoAvailable = false;
    }
}

// ---- the flows ----

bool MvCameraHandler::isTimeLapseRunning() const
{
    return m_timeLapseFlow->isRunning();
}

// A path that is not empty serves as the sign of an unfinished recording in
// slotCameraStateChanged().
const QString& MvCameraHandler::recordingPath() const
{
    return m_videoFlow->recordingPath();
}

void MvCameraHandler::takeSnapshot()
{
    m_snapshotFlow->takeSnapshot();
}

bool MvCameraHandler::requestSnapshot()
{
    return m_snapshotFlow->requestSnapshot();
}

void MvCameraHandler::slotTransferComplete(RkImage* aImage, const QVector<QVariant>& aCameraParams,
                                           bool aFormatKnown, int aCancelled)
{
    // Not only the camera's signal leads here: slotDeviceSetModified() calls this with a null
    // image and aCancelled set to 1 when the camera disappears during a capture, so the flow must
    // cope with a missing image.
    m_snapshotFlow->transferComplete(aImage, aCameraParams, aFormatKnown, aCancelled);
}

void MvCameraHandler::createNewMedia(RkImage* image, const QVector<QVariant>& cameraParams, const QString& name,
                                     double umX, double umY, double penScale, bool monochromeObjects)
{
    m_snapshotFlow->createNewMedia(image, cameraParams, name, umX, umY, penScale, monochromeObjects);
}

void MvCameraHandler::slotNewMediaReadyInKernel(const RkMediaInfo& newInfo, bool&)
{
    // The unnamed flag of the signal is not touched, so its sender gets it back as this handler
    // found it.
    m_snapshotFlow->newMediaReady(newInfo);
}

bool MvCameraHandler::setCameraModeForRecording()
{
    return m_videoFlow->setCameraModeForRecording();
}

void MvCameraHandler::beginVideoRecording()
{
    m_videoFlow->beginVideoRecording();
}

bool MvCameraHandler::stopVideoRecording(bool keepStopped)
{
    return m_videoFlow->stopVideoRecording(keepStopped);
}

void MvCameraHandler::toggleTimeLapse()
{
    m_timeLapseFlow->toggleTimeLapse();
}

void MvCameraHandler::slotStartTimeLapse()
{
    m_timeLapseFlow->startTimeLapse();
}

void MvCameraHandler::slotTimelapseShot()
{
    m_timeLapseFlow->timelapseShot();
}

void MvCameraHandler::finishTimeLapse()
{
    m_timeLapseFlow->finishTimeLapse();
}

void MvCameraHandler::slotMetadataAboutToSave(QDomDocument& doc, QDomElement& root)
{
    // Called for each save that announces its metadata, not just for pictures of a series; the
    // flow has to decide whether there is something to add.
    m_timeLapseFlow->metadataAboutToSave(doc, root);
}

void MvCameraHandler::slotImageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled)
{
    // The time-lapse flow is asked first, because the failed file may be a shot of its series. If
    // it sets handled, no second box appears here; the reference also tells the sender that the
    // failure was dealt with.
    m_timeLapseFlow->imageWriteFailed(filePath, status, handled);
    if (handled)
        return;
    // Any other picture the saver could not write: in the words of a series' shot, with the
    // saver's reason.
    handled = true;
    showWarning(boxParent(), MvWriteFailure::title(), MvWriteFailure::text(status.getMessage()));
}
