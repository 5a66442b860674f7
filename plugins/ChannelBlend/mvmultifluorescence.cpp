/*
 * Runs the camera mode from tool activation to shutdown. Activation builds the preview window
 * once, saves the camera's state, takes exclusive control and starts live video; live frames then
 * arrive as posted events, are drawn into the kernel image and freed. A click on the camera button
 * saves a picture or starts a snapshot, and the transfer slot undoes the temporary gain and
 * exposure and passes the image to the preview window. Switching off reverses these steps, so
 * settings must be saved before the camera is changed. The kernel record's panel and window
 * pointers are null until first needed.
 */
#include "mvmultifluorescence.h"

#include "mvctrlgui.h"
#include "mvfiltersarea.h"
#include "mvgallerywindow.h"
#include "mvmfkernel.h"

#include <devhubevents.h>
#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvprogressindicator.h>
#include <mvtoolbase.h>
#include <rkappsettings.h>
#include <rkimage.h>
#include <rkimagetools.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rkphotodevice.h>
#include <rkphotodevicedriver.h>
#include <rksignalcenter.h>

#include <QBoxLayout>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>

namespace
{

// Percent of image memory; a snapshot is refused above it, so 85 itself still passes.
constexpr unsigned kSnapshotMemoryLimit = 85;
// Bit in the camera's CamCaps value; when it is clear the camera counts as a colour one.
constexpr int kMonochromeSensor = 0x80;

MvGalleryWindow* previewWindow()
{
    return MvMFKernel::getInstance()->previewWindow;
}

MvFiltersArea* strip()
{
    MvGalleryWindow* window = previewWindow();
    return window ? window->strip() : nullptr;
}

MvCtrlGui* cameraPanel()
{
    return MvMFKernel::getInstance()->cameraPanel;
}

// The camera that slotDeviceSetModified last gave the panel; null while there is no panel.
RkPhotoDevice* panelCamera()
{
    MvCtrlGui* panel = cameraPanel();
    return panel ? panel->photoDevice() : nullptr;
}

// Read on each call and true when the setting is absent, so trading gain for exposure is the
// default.
bool minimizeGain()
{
    return RkAppSettings::value(QStringLiteral("CameraMinimizeGain"), true).toBool();
}

// With stem "rec" and scale "100" the icon gets rec-100.png and, for the disabled button,
// rec-disabled-100.png.
QIcon buttonIcon(const char* stem, const QString& scale)
{
    QIcon icon;
    icon.addFile(QString(":/morvaleresources/%1-%2.png").arg(stem, scale), QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(QString(":/morvaleresources/%1-disabled-%2.png").arg(stem, scale), QSize(), QIcon::Disabled,
                 QIcon::Off);
    return icon;
}

} // namespace

MvMultifluorescence::MvMultifluorescence(MvGuiMainWindowBase* mainWindow, QUndoStack*)
    : QObject(nullptr), theMainWindow(mainWindow), theDevices(MvDeviceSetManager::getInstance())
{
    // Live frames come to this object as posted preview events while it holds the camera.
    thePreviewReceiver = this;
    connect(theDevices, SIGNAL(signalDeviceSetModified(int)), this, SLOT(slotDeviceSetModified(int)));
    theTool = new MvToolBase(mainWindow, QStringLiteral("multifluorescense"), tr("Multifluorescence"),
                             QStringLiteral("Multifluorescence"), false);
    connect(theTool, SIGNAL(toolActivated(bool)), this, SLOT(slotToolActivated(bool)));
    theWorkspaceView = mainWindow ? mainWindow->getGraphicsView() : nullptr;
    const QString scale = MvMFKernel::scaleText();
    theRecordIcon = buttonIcon("rec", scale);
    theStopIcon = buttonIcon("stop", scale);
    theLiveIcon = buttonIcon("live", scale);
    connect(theDevices, SIGNAL(signalDeviceSetModified(int)), this, SLOT(slotCameraDisconnected(int)));
    connect(theDevices, SIGNAL(signalCameraStateChanged(int)), this, SLOT(slotCameraStateChanged(int)));
    connect(RkSignalCenter::getInstance(), SIGNAL(signalAppAboutToClose()), this, SLOT(slotAppAboutToClose()));
}

MvMultifluorescence::~MvMultifluorescence()
{
    MvMFKernel* kernel = MvMFKernel::getInstance();
    if (kernel->controller == this)
        kernel->controller = nullptr;
    // The tool entry is ours; it takes the camera panel with it.
    theTool->disconnect(this);
    // Deleted only after the disconnect, so that a signal sent while the tool is torn down cannot
    // reach this half-destroyed object.
    delete theTool;
    kernel->cameraPanel = nullptr;
}

void MvMultifluorescence::warn(const QString& title, const QString& text)
{
    QWidget* parent = theMainWindow ? theMainWindow->parentWidget() : nullptr;
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void MvMultifluorescence::slotDeviceSetModified(int aFlags)
{
    // Removal is handled before activation, so flags that carry both leave the tool enabled for
    // the newly active camera.
    if (aFlags & MvDeviceSetManager::SetRemoved)
        theTool->setEnabled(false, false);
    if (!(aFlags & MvDeviceSetManager::SetActivated))
        return;
    theTool->setEnabled(true, false);
    MvMFKernel* kernel = MvMFKernel::getInstance();
    // The panel is made on the first activation and kept, so its signals are connected just once;
    // later activations only change its camera.
    if (!kernel->cameraPanel) {
        kernel->cameraPanel = new MvCtrlGui(nullptr);
        theTool->setGuiWidget(kernel->cameraPanel);
        connect(kernel->cameraPanel, SIGNAL(signalParametersChanged()), this, SLOT(slotParametersChanged()));
        connect(theTool, SIGNAL(resetButtonClicked()), this, SLOT(slotResetToDefault()));
    }
    kernel->cameraPanel->setPhotoDevice(theDevices->getActiveCamera());
}

void MvMultifluorescence::slotCameraDisconnected(int aFlags)
{
    // Either of the two mask bits, 0x100 or 0x004, is enough, but only while the mode is on.
    if ((aFlags & 0x104) && theActive)
        theTool->setEnabled(false, true);
}

void MvMultifluorescence::slotCameraStateChanged(int aState)
{
    if (theActive)
        return;
    // State 1 enables the tool; 0 or a value with bit 0x2, such as 3, disables it; a value such as
    // 4 changes nothing.
    if (aState == 1)
        theTool->setEnabled(true, false);
    else if (aState == 0 || (aState & 0x2))
        theTool->setEnabled(false, false);
}

void MvMultifluorescence::slotToolActivated(bool on)
{
    if (!theMainWindow || !theMainWindow->getPreferencesDialog())
        return;
    theMainWindow->getPreferencesDialog()->setEnabled(!on);
    if (!theWorkspaceView)
        return;
    MvMFKernel* kernel = MvMFKernel::getInstance();
    // Window and strip are built on first use and kept, so the strip's signals are connected once
    // and not per activation.
    if (!kernel->previewWindow) {
        auto* window = new MvGalleryWindow(theMainWindow);
        kernel->previewWindow = window;
        if (QBoxLayout* layout = theMainWindow->getMainLayout())
            layout->addWidget(window);
        MvFiltersArea* area = window->strip();
        area->setWorkspaceView(theWorkspaceView);
        connect(area, &MvFiltersArea::signalCameraActive, this, &MvMultifluorescence::slotCameraActive);
        connect(area, &MvFiltersArea::signalSetNewCameraExposure, this,
                &MvMultifluorescence::slotSetNewCameraExposure);
        connect(area, &MvFiltersArea::signalNewImageProportion, this, &MvMultifluorescence::slotNewImageProportion);
    }
    kernel->previewWindow->setSavedMark(false);
    // Cleared in both directions: switchOn sets it again as its last step, and during switchOff
    // late frames are freed instead of drawn.
    theActive = false;
    if (on)
        switchOn();
    else
        switchOff();
}

void MvMultifluorescence::switchOn()
{
    RkPhotoDevice* camera = theDevices->getActiveCamera();
    if (!camera)
        return;
    theAnnounceMediaLoaded = true;
    MvCtrlGui* panel = cameraPanel();
    // Stored before grayscale and auto exposure are changed below, so that switchOff can restore
    // from the state before the mode.
    if (panel)
        panel->storeCameraSettings();
    theColorCamera = !(camera->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt() & kMonochromeSensor);
    if (theColorCamera)
        camera->setCameraParam(RkPhotoDeviceDriver::Grayscale, true);
    MvGalleryWindow* window = previewWindow();
    window->strip()->setColorCamera(theColorCamera);
    const QSize size = camera->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
    // Guards the division; a camera that reports a height of 0 leaves the strip's proportion as it
    // was.
    if (size.height() > 0)
        window->strip()->setImageProportion(double(size.width()) / double(size.height()));
    theTool->slotExpandGui(true);
    theDevices->requestExclusiveControl(this, true);
    // Auto exposure is remembered and turned off, or the camera could go on altering the exposure
    // time that the snapshots rely on.
    theSavedAutoExposure = theDevices->getCameraParam(RkPhotoDeviceDriver::AutoExp).toBool();
    if (theSavedAutoExposure)
        theDevices->setCameraParam(RkPhotoDeviceDriver::AutoExp, false);
    if (QToolButton* button = theMainWindow->getCameraCtrlButton()) {
        connect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()));
        button->setIcon(theRecordIcon);
    }
    connect(theDevices, SIGNAL(signalSnapshotTransferCompleted(RkImage*, QVector<QVariant>, bool, int)), this,
            SLOT(slotTransferComplete(RkImage*, QVector<QVariant>, bool, int)));
    window->showWindow();
    window->setToolActive(true);
    RkKernelData::getInstance()->setSettingsFlag(RkKernelData::FlagExclusiveCapture, true);
    slotCameraActive(true, false);
    // Set last, so isActive() is true only once the camera, window and signals have been set up.
    theActive = true;
}

void MvMultifluorescence::switchOff()
{
    RkPhotoDevice* camera = theDevices->getActiveCamera();
    disconnect(theDevices, SIGNAL(signalSnapshotTransferCompleted(RkImage*, QVector<QVariant>, bool, int)), this,
               SLOT(slotTransferComplete(RkImage*, QVector<QVariant>, bool, int)));
    if (QToolButton* button = theMainWindow->getCameraCtrlButton()) {
        disconnect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()));
        // Either slot may be connected, depending on whether a snapshot is running, so both are
        // removed.
        disconnect(button, SIGNAL(clicked()), this, SLOT(slotStopCameraButtonClicked()));
    }
    if (camera) {
        if (MvCtrlGui* panel = cameraPanel())
            panel->restoreCameraSettings();
        // Written after the panel's restore, so the value saved in switchOn is the one that
        // stands.
        theDevices->setCameraParam(RkPhotoDeviceDriver::AutoExp, theSavedAutoExposure);
        slotCameraActive(false, false);
        theDevices->releaseExclusiveControl(this);
        theDevices->startLiveVideo(true);
    } else {
        slotCameraActive(false, false);
        theDevices->releaseExclusiveControl(this);
    }
    RkKernelData::getInstance()->setSettingsFlag(RkKernelData::FlagExclusiveCapture, false);
    MvGalleryWindow* window = previewWindow();
    window->drawPreviewPlaceholder();
    window->setToolActive(false);
    window->hideWindow();
}

// Media is handed to the workspace only when the live state changes; video control and the button
// icon are handled on each call. keepRecordIcon matters only when live is false.
void MvMultifluorescence::slotCameraActive(bool live, bool keepRecordIcon)
{
    MvGalleryWindow* window = previewWindow();
    if (window && live != window->isLive()) {
        if (live) {
            const QSize size = theDevices->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
            const double gamma = theDevices->getCameraParam(RkPhotoDeviceDriver::Gamma).toDouble();
            // Gamma is passed as its reciprocal, so a camera gamma of 2.0 becomes 0.5.
            RkMediaInfo info = RkMediaInfo::createVideoInfo(size, 0, 25.0, 1.0 / gamma, QString(),
                                                            RkMediaInfo::PixelFormatRGB2, RkMediaInfo::TimeFormat(0));
            info.setParameter(RkMediaInfo::ParamMediaType, 51);
            info.setParameter(RkMediaInfo::ParamUmPerPix,
                              theDevices->getUmPerPixel(theDevices->getCurrentObjective(),
                                                        theDevices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt()));
            bool cleanedUp = false;
            emit RkSignalCenter::getInstance()->signalNewMediaReady(info, cleanedUp);
            RkKernelData::getInstance()->setMediaInfo(info);
        } else if (RkImage* merged = window->strip()->mergedImage()) {
            const QSizeF um = theDevices->getUmPerPixel(
                theDevices->getCurrentObjective(),
                theDevices->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt());
            // A copy is handed over, because the strip keeps and rebuilds its own merged image.
            RkImageTools::getInstance()->setImageAsNewMedia(new RkImage(*merged), QPointF(um.width(), um.height()),
                                                            1.0, QStringLiteral("Fluorescence"));
        }
    }
    theDevices->startLiveVideo(live);
    if (window)
        window->setLive(live);
    QToolButton* button = theMainWindow ? theMainWindow->getCameraCtrlButton() : nullptr;
    if (live) {
        if (button)
            button->setIcon(theRecordIcon);
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    } else if (button) {
        button->setIcon(keepRecordIcon ? theRecordIcon : theLiveIcon);
    }
    theAnnounceMediaLoaded = true;
}

// Swaps the icon and the click slot together, so that a click leads to either start or stop and
// not to both.
void MvMultifluorescence::moveCameraButton(bool toStop)
{
    QToolButton* button = theMainWindow->getCameraCtrlButton();
    if (!button)
        return;
    button->setIcon(toStop ? theStopIcon : theRecordIcon);
    if (toStop) {
        disconnect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()));
        connect(button, SIGNAL(clicked()), this, SLOT(slotStopCameraButtonClicked()));
    } else {
        disconnect(button, SIGNAL(clicked()), this, SLOT(slotStopCameraButtonClicked()));
        // UniqueConnection, because the button can be moved back twice, by a stop click and then
        // by the transfer slot; a second connection would run the start slot twice per click.
        connect(button, SIGNAL(clicked()), this, SLOT(slotCameraButtonClicked()), Qt::UniqueConnection);
    }
}

// One button with several uses, tried in this order: save the merged image, ignore the click while
// a snapshot runs, save a card shown alone, refuse on low memory, else take a snapshot.
void MvMultifluorescence::slotCameraButtonClicked()
{
    // Reset so that an earlier stop does not silence this snapshot's failure warning.
    theStoppedByUser = false;
    MvGalleryWindow* window = previewWindow();
    MvFiltersArea* area = strip();
    if (!window || !area)
        return;
    if (area->isPreviewSelected() && area->allCardsHaveImages()) {
        window->saveMergedImage(QStringLiteral("Multifluorescence_"), true);
        window->setSavedMark(true);
        window->slotPreviewSelected(true);
        return;
    }
    if (theSnapshotRunning)
        return;
    if (area->anyCardShownAlone()) {
        window->saveMergedImage(QStringLiteral("Filterset_"), false);
        area->markCardSaved(true);
        return;
    }
    if (RkImage::getAllocatedMemoryPercent() > kSnapshotMemoryLimit) {
        warn(tr("Low memory"), tr("Too much image memory used. Cannot make more snapshots."));
        return;
    }
    area->setEnabled(false);
    moveCameraButton(true);
    MvCtrlGui* panel = cameraPanel();
    if (panel)
        panel->setEnabled(false);
    if (RkPhotoDevice* camera = panelCamera()) {
        theSavedExposure = camera->getCameraParam(RkPhotoDeviceDriver::Exp).toDouble();
        theSavedGain = camera->getCameraParam(RkPhotoDeviceDriver::Gain).toDouble();
        // The exposure grows by the factor the gain loses: gain 4 with exposure 20 becomes gain 1
        // with exposure 80. This treats gain as a linear factor, not as decibels.
        if (minimizeGain()) {
            camera->setCameraParam(RkPhotoDeviceDriver::Gain, 1);
            camera->setCameraParam(RkPhotoDeviceDriver::Exp, theSavedGain * theSavedExposure);
        }
    }
    MvProgressIndicator::getInstance()->startProgress(0u, true);
    // Set before the call, so that a completion delivered from inside snapshotPicture() clears the
    // flag for good.
    theSnapshotRunning = true;
    theDevices->snapshotPicture();
    area->markCardSaved(false);
}

void MvMultifluorescence::slotStopCameraButtonClicked()
{
    // Set before the break, so that a completion caused by it does not raise the failure warning.
    theStoppedByUser = true;
    if (RkPhotoDevice* camera = panelCamera())
        camera->breakSnapshot();
    moveCameraButton(false);
    if (MvCtrlGui* panel = cameraPanel())
        panel->setEnabled(true);
    theSnapshotRunning = false;
    // The strip's signal is connected to slotCameraActive, so this restarts live video and shows
    // the record icon.
    if (MvFiltersArea* area = strip())
        emit area->signalCameraActive(true, false);
}

void MvMultifluorescence::slotTransferComplete(RkImage* aImage, const QVector<QVariant>&, bool aFormatKnown, int)
{
    if (minimizeGain()) {
        if (RkPhotoDevice* camera = panelCamera()) {
            // Undone before the result is looked at, so a failed snapshot gives back gain and
            // exposure just as a good one does.
            camera->setCameraParam(RkPhotoDeviceDriver::Gain, theSavedGain);
            camera->setCameraParam(RkPhotoDeviceDriver::Exp, theSavedExposure);
        }
    }
    if (MvFiltersArea* area = strip())
        area->setEnabled(true);
    moveCameraButton(false);
    MvGalleryWindow* window = previewWindow();
    if (aImage && aFormatKnown && window) {
        window->acceptSnapshot(aImage);
    } else if (aFormatKnown) {
        // Without a window nobody can take the image; it must not leak.
        delete aImage;
        if (!theStoppedByUser)
            warn(tr("Snapshot failed"), tr("Snapshot failed."));
    } else {
        // The image of an unknown format is not used, and freed rather than lost.
        delete aImage;
        warn(tr("Unknown format"), tr("Unknown image format Image."));
    }
    // The warnings above block until they are closed, so a new snapshot cannot start before then.
    theSnapshotRunning = false;
    MvProgressIndicator::getInstance()->breakProgress(true);
}

void MvMultifluorescence::slotSetNewCameraExposure(double)
{
}

void MvMultifluorescence::slotNewImageProportion(double aProp)
{
    MvGalleryWindow* window = previewWindow();
    if (!window || aProp <= 0)
        return;
    QGraphicsView* view = window->ui().thePreviewGV;
    const int w = view->width();
    // A view 400 wide with proportion 1.25 becomes 320 high; equal minimum and maximum sizes then
    // keep the layout from stretching it.
    const int n = int(w / aProp);
    if (n == view->height())
        return;
    view->setMinimumSize(w, n);
    view->setMaximumSize(w, n);
    view->setSceneRect(0, 0, w, w / aProp);
}

void MvMultifluorescence::slotParametersChanged()
{
    if (MvFiltersArea* area = strip())
        area->storeSettingsInSelectedCards();
}

void MvMultifluorescence::slotResetToDefault()
{
    if (MvFiltersArea* area = strip()) {
        area->resetSelectedCards();
        area->storeSettingsInSelectedCards();
    }
}

void MvMultifluorescence::exclusiveControlLost()
{
    // The mode is shut down directly; the tool is then deactivated with its signals blocked, or
    // toolActivated(false) could run the shutdown a second time.
    slotToolActivated(false);
    theTool->blockSignals(true);
    theTool->slotActivate(false);
    theTool->blockSignals(false);
}

void MvMultifluorescence::slotAppAboutToClose()
{
    // Leaving the mode here gives the camera its settings back before the application ends.
    if (theActive)
        slotToolActivated(false);
}

void MvMultifluorescence::customEvent(QEvent* event)
{
    if (event->type() != PreviewReadyEvent::kType)
        return;
    auto* preview = static_cast<PreviewReadyEvent*>(event);
    if (theActive) {
        showPreviewFrame(preview);
        return;
    }
    // A frame that arrives after the mode ended is still ours to free.
    TransferData* data = preview->theTransferData;
    if (data && data->theImage && data->theStatus == 0) {
        delete data->theImage;
        data->theImage = nullptr;
    }
}

// A rate of 0 or more is shown as reported; a negative one is replaced by a rate measured over the
// last ten gaps between frames.
void MvMultifluorescence::showFrameRate(float reported)
{
    QLabel* label = theMainWindow ? theMainWindow->getLiveFpsLabel() : nullptr;
    if (reported >= 0) {
        if (label)
            label->setText(QString::number(double(reported), 'f', 1));
        return;
    }
    // The slot about to be overwritten leaves the sum first, so the ring never needs adding up;
    // unused slots hold 0.
    theIntervalSum -= theIntervals[theRingIndex];
    theIntervals[theRingIndex] = theFrameTimer.isValid() ? int(theFrameTimer.elapsed()) : 0;
    theIntervalSum += theIntervals[theRingIndex];
    theSampleCount = std::min(theSampleCount + 1, 10);
    // Ten gaps of 40 ms sum to 400, average 40 and show as 25 frames per second.
    float average = float(theIntervalSum) / float(theSampleCount);
    // With no measured time, as on the first frame, the division below would be by zero.
    if (average == 0.0f)
        average = 1.0f;
    if (label)
        label->setText(QString::number(double(1000.0f / average), 'f', 0));
    theRingIndex = (theRingIndex + 1) % 10;
    theFrameTimer.restart();
}

void MvMultifluorescence::showPreviewFrame(PreviewReadyEvent* event)
{
    showFrameRate(event->theFrameRate);
    TransferData* data = event->theTransferData;
    if (!data || !data->theImage || data->theStatus != 0)
        return;
    RkImage* frame = data->theImage;
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (theDevices->getActiveCamera() && theDevices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() != 0
        && image) {
        image->updateWithFrame(frame, 0, true, true);
        // Announced with the first frame drawn after slotCameraActive has set the flag, not with
        // the ones that follow.
        if (theAnnounceMediaLoaded) {
            RkSignalCenter::getInstance()->emitSignalMediaLoaded();
            theAnnounceMediaLoaded = false;
        }
    }
    // Freed whether or not it was drawn, so the kernel image must not keep the pointer.
    delete frame;
    data->theImage = nullptr;
}
