// Snapshots: the capture, burning the objects and the info band in, the new medium and its
// metadata handed to the saver, and what happens to annotations when another medium replaces the
// current one.
#include "mvsnapshotflow.h"

#include "activeimagekey.h"
#include "imvacquisitionhost.h"
#include "imvcameraheader.h"
#include "mvannotatedcopynote.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvguicustomstatbox.h"
#include "mvguistatusbar.h"
#include "mvprogressindicator.h"
#include "mvsnapshotmediasaver.h"
#include "mvtimelapseflow.h"
#include "mvtoolbase.h"
#include "mvwritefailure.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkpixelcarry.h"
#include "rkpixengine.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QSizeF>
#include <QToolButton>
#include <QTransform>
#include <QUndoStack>

namespace {

// CamCaps bit of a camera without a colour mode.
constexpr int kMonochromeSensor = 0x80;
// The notification delay after every single shot, milliseconds.
constexpr int kShotNotifDelay = 3000;

// Equal channels count as grey, black and white included: (128, 128, 128) is grey, (128, 128, 129)
// is a colour.
bool isGrey(const QColor& colour)
{
    return colour.red() == colour.green() && colour.green() == colour.blue();
}

} // namespace

MvSnapshotFlow::MvSnapshotFlow(MvCameraHandler& handler) : m_handler(handler) {}

// Starts a single shot. The picture itself arrives later in transferComplete, so this only sets
// the delay, the label, the progress and, once the request is accepted, the Stop icon and
// exclusive control.
void MvSnapshotFlow::takeSnapshot()
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    if (RkAppSettings::value(QStringLiteral("ST_ShowImage"), true).toBool()) {
        const int e = devices->getCameraParam(RkPhotoDeviceDriver::Exp).toInt();
        int d = e + 1000;
        const int r = RkAppSettings::value(QStringLiteral("ST_RevDuration"), 3).toInt() * 1000;
        // The delay covers the exposure, one second and the review time with a tenth added. With
        // an exposure of 200 and a review of 3 seconds it is 3300 + 1200 = 4500; with no review it
        // stays 1200. finishSingleShot sets the fixed delay again.
        if (r > 0)
            d = static_cast<int>(r * 1.1 + d);
        MvDeviceSetManager::theNotifDelay = d;
    }
    m_handler.setRecLabel(tr("Single shot"));
    MvProgressIndicator::getInstance()->startProgress(0, false);
    if (requestSnapshot()) {
        m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Stop);
        devices->requestExclusiveControl(&m_handler, true);
    } else {
        MvProgressIndicator::getInstance()->breakProgress(false);
    }
    m_handler.clearFpsLabel();
}

// Returns true once the camera has accepted the request, not when the picture exists. On success
// the wait cursor stays on until transferComplete restores it.
bool MvSnapshotFlow::requestSnapshot()
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    if (!devices->getActiveCamera())
        return false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (devices->snapshotPicture().isError()) {
        // A running series only gets the false result. Otherwise the failure is passed on as a
        // transfer without image, with a known format and cancel code 0, the values for which
        // reportMissingImage says that the image cannot be read.
        if (!m_handler.timeLapseFlow().isRunning())
            m_handler.slotTransferComplete(nullptr, {}, true, 0);
        RkAppStatus::logMessage(QStringLiteral("snapshot failed, kernelfunction snapshotPicture() returning false"));
        QGuiApplication::restoreOverrideCursor();
        return false;
    }
    m_captureOutstanding = true;
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects())
        object->setLocked(true);
    // Marked as saved, the current picture no longer passes annotatedSinceSaved, so it is not
    // exported as an annotated copy when the shot replaces it. makeNewMedium sets the state back
    // to unsaved.
    RkKernelData::getInstance()->setSavedState(true);
    return true;
}

// Draws the objects and the info band into the shot, then clears the editor of what was burnt in.
// The info band may come back as another image, so callers must go on with the returned pointer.
// `monochromeObjects` is only ever cleared here and has to start as true.
RkImage* MvSnapshotFlow::burnInObjects(RkImage* image, const QTransform& transform, bool& monochromeObjects)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    QList<RkGsObject*> onTop;
    for (RkGsObject* object : editor->getAllChildGsObjects()) {
        // Objects in the high layers are hidden while the picture is drawn. Only visible ones are
        // collected, so showing them again does not reveal an object that was hidden before.
        if (object->zValue() >= RkGsObject::LayerHigh && object->isVisible()) {
            object->setVisible(false);
            onTop.append(object);
        }
    }
    RkImageTools::getInstance()->drawEditorObjectsOnImage(image, transform);
    if (m_handler.m_statusBar)
        image = m_handler.m_statusBar->addInfoBand(image);
    for (RkGsObject* object : qAsConst(onTop))
        object->setVisible(true);
    RkPixEngine::getInstance()->convertChannels(image, 3);
    editor->slotHideAllGsItems();

    RkKernelData* kernel = RkKernelData::getInstance();
    for (RkGsObject* object : editor->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        if (!manipulator)
            continue;
        if (!isGrey(object->getColor()))
            monochromeObjects = false;
        const RkKernelObjectDataDescr* descriptor = kernel->getDataDescriptor(manipulator->getObjectType());
        // Objects with this flag and a descriptor stay in the document and get parameter 4 set to
        // true; annotatedSinceSaved skips such objects, so they do not count as new annotations.
        // The others are removed.
        if (manipulator->getGsObjectFlags(object) & 0x200 && descriptor) {
            RkParamKeyframeVector keyframes = descriptor->createKeyframeVector();
            keyframes[4].setValue(true);
            // The undo stack takes ownership of the command and executes it on push.
            m_handler.m_undoStack->push(new CmdChangeObject(descriptor->getType(), manipulator->getObjectIdx(object),
                                                            keyframes, false));
        } else {
            // Removing an object under the pointer's drag would leave the drag a dangling object.
            QPointer<RkGsObject> guard(object);
            // Processing events lets the drag finish, but it can also delete the object. The
            // guarded pointer turns null in that case, which ends the loop and skips the removal.
            while (guard && (guard->isMoving() || guard->isNodeMoving()))
                QCoreApplication::processEvents();
            if (guard)
                manipulator->removeGsObject(object);
        }
    }
    return image;
}

// Receives the outcome of a capture and owns `aImage` from the first line: each path deletes it or
// passes it on. A usable shot is burnt in and goes to the series or to finishSingleShot, anything
// else to reportMissingImage. The steps at the end run for both outcomes.
void MvSnapshotFlow::transferComplete(RkImage* aImage, const QVector<QVariant>& aCameraParams, bool aFormatKnown,
                                      int aCancelled)
{
    MvTimeLapseFlow& series = m_handler.timeLapseFlow();
    if (m_inTransfer) {
        // Re-entered from the nested event loops below: the first capture is still being handled.
        delete aImage;
        if (series.isRunning())
            series.shotDropped();
        return;
    }
    m_inTransfer = true;
    m_captureOutstanding = false;
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    RkPhotoDevice* camera = devices->getActiveCamera();
    // An image alone is not enough: without a known format or an active camera it is dropped and
    // treated as missing.
    if (aImage && aFormatKnown && camera) {
        const int m19 = devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
        const int m20 = devices->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt();
        // QTransform products apply the left factor first, so this leads from live mode pixels to
        // capture mode pixels. If the live transform scales by 2 and the capture transform by 1, g
        // scales by 2, and g.m11(), passed on as the pen scale, is 2.
        const QTransform g = camera->getPixelTransform(m19) * camera->getPixelTransform(m20).inverted();
        // Each axis of the Capture mode's pixels has its own scale.
        const QSizeF u = devices->getUmPerPixel(devices->getCurrentObjective(), m20);
        // The kernel's info gets the capture mode's scale before burnInObjects runs, so anything
        // that reads the scale while drawing finds the one that fits the shot.
        RkMediaInfo current = RkKernelData::getInstance()->getMediaInfo();
        current.setUmPerPixel(u.width(), u.height());
        RkKernelData::getInstance()->setMediaInfo(current);

        PrefStorageIndividualOptions* options = PrefStorageIndividualOptions::getInstance();
        // The order of the conditions matters: exec() comes last, so the dialog opens only if all
        // the others hold, and not a second time while it is visible. Rejecting it discards the
        // shot.
        if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() == 2 && options->isShowDialogChecked()
            && !options->isVisible() && options->exec() == QDialog::Rejected) {
            delete aImage;
            // After a discarded shot the live picture is started from state 0 or resumed from a
            // pause; in other states the camera is left as it is.
            const int s = m_handler.cameraState();
            if (s == 0)
                devices->startLiveVideo(true);
            else if (s & RkPhotoDeviceDriver::StatePaused)
                devices->pauseLiveVideo(false);
            MvProgressIndicator::getInstance()->breakProgress(true);
        } else {
            bool monochrome = true;
            RkImage* image = burnInObjects(aImage, g, monochrome);
            const QString name = activeImageKey(QStringLiteral("MvCameraHandler::slotTransferComplete"));
            // Until the series has ended a shot is the series', also one asked for before a stop.
            if (series.ownsShots())
                series.seriesShot(image, aCameraParams, name, u, g.m11(), monochrome);
            else
                finishSingleShot(std::unique_ptr<RkImage>(image), aCameraParams, name, u, g.m11(), monochrome);
        }
    } else {
        delete aImage;
        reportMissingImage(aFormatKnown, aCancelled);
    }

    // During a series the handler keeps control of the camera for the next shot.
    if (!series.isRunning())
        m_handler.handBackControl();
    QGuiApplication::restoreOverrideCursor();
    m_handler.clearFpsLabel();
    // Cleared last, so a capture delivered while events are processed anywhere above is still
    // turned away.
    m_inTransfer = false;
}

// Code 1 restarts live video without a message, code 2 warns and restarts it, and code 0 warns
// without restarting, its text depending on whether the format was known. For any other code
// nothing happens, and the progress display keeps running.
void MvSnapshotFlow::reportMissingImage(bool formatKnown, int cancelled)
{
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    QWidget* parent = m_handler.boxParent();
    switch (cancelled) {
    case 1:
        progress->breakProgress(true);
        m_handler.m_deviceSetManager->startLiveVideo(true);
        break;
    case 2:
        progress->breakProgress(true);
        m_handler.showWarning(parent, tr("Take picture failed"), tr("Take picture failed. Try it again!"));
        m_handler.m_deviceSetManager->startLiveVideo(true);
        break;
    case 0:
        progress->breakProgress(true);
        if (formatKnown)
            m_handler.showWarning(parent, tr("Take picture failed"), tr("Take picture failed. Cannot read image."));
        else
            m_handler.showWarning(parent, tr("Decode failed"), tr("Image format unsupported. Cannot decode image."));
        break;
    default:
        break;
    }
}

void MvSnapshotFlow::finishSingleShot(std::unique_ptr<RkImage> image, const QVector<QVariant>& params,
                                      const QString& name, const QSizeF& um, double penScale, bool monochrome)
{
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Live);
    // Lets pending events such as repaints through while clicks and keys wait, so the user cannot
    // start something new before the medium exists.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The medium has to be made before the save, because saveSnapshot takes the image over and
    // leaves `image` empty.
    const RkMediaInfo info = makeNewMedium(*image, params, name, um.width(), um.height(), penScale, monochrome);
    MvProgressIndicator::getInstance()->breakProgress(true);
    RkAppStatus status;
    MvSnapshotMediaSaver::getInstance(nullptr, nullptr)->saveSnapshot(std::move(image), info, name, status);
    if (status.isError()) {
        MvProgressIndicator::getInstance()->breakProgress(true);
        m_handler.showWarning(m_handler.boxParent(), MvWriteFailure::title(), MvWriteFailure::text());
    }
    // Replaces the longer delay that takeSnapshot worked out for this shot.
    MvDeviceSetManager::theNotifDelay = kShotNotifDelay;
}

// Takes ownership of `image`: makeNewMedium only reads it, and it is deleted afterwards, so the
// caller must not touch it again.
void MvSnapshotFlow::createNewMedia(RkImage* image, const QVector<QVariant>& cameraParams, const QString& name,
                                    double umX, double umY, double penScale, bool monochromeObjects)
{
    makeNewMedium(*image, cameraParams, name, umX, umY, penScale, monochromeObjects);
    delete image;
}

// Describes the shot, announces it and makes it the kernel's current image. The info is filled in
// layers, first general values, then the camera's, then those recorded with the shot, so a later
// layer wins where two set the same parameter.
RkMediaInfo MvSnapshotFlow::makeNewMedium(RkImage& image, const QVector<QVariant>& cameraParams,
                                          const QString& name, double umX, double umY, double penScale,
                                          bool monochromeObjects)
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    MvGuiStatusBar* statusBar = m_handler.m_statusBar;
    const double gamma = devices->getCameraParam(RkPhotoDeviceDriver::Gamma).toDouble();
    RkMediaInfo info = RkMediaInfo::createImageInfo(image.getQSize(), 1.0 / gamma, QString());
    info.setParameter(RkMediaInfo::ParamMediaType, 0);
    info.setParameter(RkMediaInfo::ParamName, name);
    info.setUmPerPixel(umX, umY);
    if (statusBar && statusBar->userTextBox()->lineEdit())
        info.setParameter(RkMediaInfo::ParamDescription, statusBar->userTextBox()->lineEdit()->text());
    info.setParameter(RkMediaInfo::ParamLens, devices->getCurrentObjective());
    info.setParameter(RkMediaInfo::ParamPenScale, penScale);
    if (RkPhotoDevice* camera = devices->getActiveCamera()) {
        // The live objects kept with the picture land on the same structure of the capture mode's.
        const QSize live = devices->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
        const QSize picture = info.getParameter(RkMediaInfo::ParamSize).toSize();
        const QTransform liveToPicture = RkPixelCarry::between(
            camera->getPixelTransform(devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt()),
            camera->getPixelTransform(devices->getCameraParam(RkPhotoDeviceDriver::CaptureMode).toInt()), live,
            picture);
        // Announced before the new medium signal below, so the mapping is already known when
        // receivers deal with the objects that are kept.
        RkPixelCarry::announce(live, picture, liveToPicture);
        camera->updateMediaInfo(info);
    }
    if (!cameraParams.isEmpty()) {
        using Param = RkPhotoDeviceDriver;
        // The vector may be shorter than the list of parameters. The index is tested first,
        // because at() must not be called beyond the end.
        const auto valid = [&](int index) { return index < cameraParams.size() && cameraParams.at(index).isValid(); };
        // The camera's gamma is stored as its reciprocal, as above: a value of 2.0 becomes 0.5.
        if (valid(Param::Gamma))
            info.setParameter(RkMediaInfo::ParamExifGamma, 1.0 / cameraParams.at(Param::Gamma).toDouble());
        if (valid(Param::Gain))
            info.setParameter(RkMediaInfo::ParamGain, cameraParams.at(Param::Gain).toDouble());
        if (valid(Param::Exp))
            info.setParameter(RkMediaInfo::ParamExposureTime, cameraParams.at(Param::Exp).toDouble());
        if (valid(Param::CaptureMode))
            info.setParameter(RkMediaInfo::ParamResMode, cameraParams.at(Param::CaptureMode).toInt());
        if (valid(Param::BlackLevel))
            info.setParameter(RkMediaInfo::ParamBlackLevel, cameraParams.at(Param::BlackLevel).toDouble());
        const bool grey = (valid(Param::Grayscale) && cameraParams.at(Param::Grayscale).toBool()) ||
                          (valid(Param::CamCaps) && cameraParams.at(Param::CamCaps).toInt() & kMonochromeSensor);
        const int depth = image.getBitDepth();
        // The image may have three channels although its content is grey. At 8 bits a grey camera
        // with grey objects gives 8; a colour camera or one coloured object gives 8 * 3 = 24.
        info.setParameter(RkMediaInfo::ParamBitsPerSample,
                          monochromeObjects && grey ? depth : depth * image.getChannelNum());
    }
    RkGsEditor* editor = RkGsEditor::getInstance();
    // The selection is read anew in each round because removing an object changes it; a stored
    // list would go stale.
    while (!editor->getSelectedObjects().isEmpty())
        editor->removeFromSelection(editor->getSelectedObjects().first());
    bool cleanedUp = false;
    // Sent while the kernel still holds the previous medium. Code such as newMediaReady reads the
    // kernel's info as the current one and compares it with the new info, so this has to stay
    // ahead of setImage and setMediaInfo.
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);

    auto* kernelImage =
        new RKKernelImage(image.getWidth(), image.getHeight(), image.getChannelNum(), image.getBitDepth());
    kernelImage->initialize(QColor(QStringLiteral("white")), false);
    RkKernelData* kernel = RkKernelData::getInstance();
    kernel->setImage(kernelImage);
    kernelImage->enableConnections(true, 0);
    // The same default as the review's: an unset setting shows the captured frame the file gets.
    const bool show = RkAppSettings::value(QStringLiteral("ST_ShowImage"), true).toBool();
    // The kernel image copies the pixels; the shot itself stays the caller's.
    kernelImage->update(&image, QPoint(0, 0), show);
    // Ends the saved state set by requestSnapshot: from here on, objects drawn on the picture can
    // count as unsaved annotations.
    kernel->setSavedState(false);
    kernel->setMediaInfo(info);
    // Comes after setMediaInfo, so receivers that ask the kernel already find the new medium's
    // info.
    if (show)
        RkSignalCenter::getInstance()->emitSignalMediaLoaded();
    return info;
}

// Prepares for a medium that is about to replace the current one. Unsaved annotations are exported
// first; if there are none and the handler controls the camera, recording, live video or a series
// is ended as the new medium requires. A medium that is not live finally disables the time lapse
// and video tools.
void MvSnapshotFlow::newMediaReady(const RkMediaInfo& newInfo)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    // A copy, because the export below can change the kernel's info while the old values are still
    // needed.
    const RkMediaInfo current = kernel->getMediaInfo();
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    MvTimeLapseFlow& series = m_handler.timeLapseFlow();
    // Once live frames replaced the annotated image on screen there is nothing of it left to export:
    // it would burn the objects into a live frame under the image's name.
    bool colouredObject = false;
    if (!RkShownCalibration::showsLiveFrames() && annotatedSinceSaved(colouredObject)) {
        // The editor is cleared only if an export was requested. When the same file is opened
        // again, exportAnnotatedImage returns false and the objects stay.
        if (exportAnnotatedImage(current, newInfo, colouredObject))
            RkImageTools::getInstance()->makeCleanState();
    } else if (devices->getExclusiveControler() == &m_handler) {
        if (m_handler.cameraState() == 3)
            m_handler.stopVideoRecording(true);
        const bool newIsLive = newInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() == 51;
        const bool currentIsLive = current.getParameter(RkMediaInfo::ParamMediaType).toInt() == 51;
        // Live frames shown over the medium stand for the live stream: they would paint over a
        // medium opened now. The handler's own shots replace them itself.
        const bool liveShown = currentIsLive || (RkShownCalibration::showsLiveFrames() && !m_inTransfer);
        if (liveShown && !newIsLive) {
            devices->startLiveVideo(false);
            // Only a medium with a file path clears the editor. makeNewMedium sets no path itself,
            // so a fresh shot keeps the objects that belong to it.
            if (!newInfo.getParameter(RkMediaInfo::ParamFilePath).isNull())
                RkImageTools::getInstance()->makeCleanState();
        } else if (currentIsLive && !(newInfo.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF().width() > 0)) {
            // Reached when live follows live and the new stream has no positive scale. A missing
            // value converts to an invalid size of width -1 and ends up here too.
            RkImageTools::getInstance()->makeCleanState();
        }
        // The file path tells an opened file, which ends the series, from the series' own shots,
        // which must not.
        if (series.isRunning() && !newInfo.getParameter(RkMediaInfo::ParamFilePath).toString().isEmpty())
            m_handler.finishTimeLapse();
        if (iMvCameraHeader* h = m_handler.header()) {
            // With its signals blocked the button changes its look without acting as if it had
            // been clicked. The former blocking state is restored, not simply switched off.
            const bool blocked = h->recStopLiveButton()->blockSignals(true);
            h->recStopLiveButton()->setChecked(false);
            h->recStopLiveButton()->blockSignals(blocked);
        }
    }
    if (newInfo.getParameter(RkMediaInfo::ParamMediaType).toInt() != 51) {
        // Shots of a running series come through here as well and must not change the mode.
        if (!series.isRunning())
            m_handler.setCurrentMode(0, false);
        m_handler.timeLapseTool()->setEnabled(false, false);
        m_handler.videoTool()->setEnabled(false, false);
    }
}

// True if the current medium is an image of type 0 whose file exists, the state is unsaved and at
// least one object counts as an annotation. `colouredObject` is filled in even when the result is
// false.
bool MvSnapshotFlow::annotatedSinceSaved(bool& colouredObject) const
{
    const RkKernelData* kernel = RkKernelData::getInstance();
    const RkMediaInfo& current = kernel->getMediaInfo();
    bool visibleObject = false;
    colouredObject = false;
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        RkGsManipulator* manipulator = object->getParentManipulator();
        // Objects without a manipulator, or with parameter 4 set, do not count.
        if (!manipulator || manipulator->getGsObjectParamValue(object, 4u).toBool())
            continue;
        visibleObject = true;
        if (!isGrey(object->getColor())) {
            colouredObject = true;
            // One coloured object settles both answers, so the remaining objects need no look.
            break;
        }
    }
    return current.getParameter(RkMediaInfo::ParamMediaType).toInt() == 0 && current.isMediaFileExists()
           && !kernel->isSavedState() && visibleObject;
}

void MvSnapshotFlow::keepAnnotatedImageBeforeLive()
{
    // Live frames replace the picture as any other medium would: it keeps what was drawn on it the
    // same way. The picture is still the medium's until the first frame arrives.
    bool colouredObject = false;
    // The empty info has no file path, so it can never match the current file and suppress the
    // export. The result is not used, and the editor is not cleared here.
    if (annotatedSinceSaved(colouredObject))
        exportAnnotatedImage(RkKernelData::getInstance()->getMediaInfo(), RkMediaInfo(), colouredObject);
}

// Returns true once an export was requested, even if nobody handled it or it failed; errors are
// only logged and passed to the note. False means there was nothing to export: the medium is no
// image, or the same file is being opened again.
bool MvSnapshotFlow::exportAnnotatedImage(const RkMediaInfo& current, const RkMediaInfo& newInfo,
                                          bool colouredObject)
{
    const QString currentPath = current.getParameter(RkMediaInfo::ParamFilePath).toString();
    const QString newPath = newInfo.getParameter(RkMediaInfo::ParamFilePath).toString();
    // Absolute paths are compared, so a relative and a full spelling of one file match. A new
    // medium without a path never counts as the same file.
    const bool sameFile =
        !newPath.isEmpty() && QFileInfo(newPath).absoluteFilePath() == QFileInfo(currentPath).absoluteFilePath();
    if (!current.isImage() || sameFile)
        return false;
    RkGsEditor* editor = RkGsEditor::getInstance();
    RkKernelData* kernel = RkKernelData::getInstance();
    iMvAcquisitionHost* host = m_handler.host();
    editor->clearSelection();
    // burnInObjects may have left the objects hidden, so they are shown again before the export
    // draws the picture.
    editor->slotShowAllGsItems();
    const QFileInfo file(currentPath);
    // The copy gets its own name only if there are objects and a host to make it; otherwise the
    // path of the current file is used.
    const QString name =
        !editor->getAllChildGsObjects().isEmpty() && host ? host->makeCopyFileName(file) : file.absoluteFilePath();
    const int bits = current.getParameter(RkMediaInfo::ParamBitsPerSample).toInt();
    // Coloured objects need three channels: 8 bits become 24 and 16 become 48, while 24 stays as
    // it is. The value goes into the kernel's info because the export request carries only a name
    // and no media info.
    if ((bits == 8 || bits == 16) && colouredObject) {
        RkMediaInfo tripled = current;
        tripled.setParameter(RkMediaInfo::ParamBitsPerSample, bits * 3);
        kernel->setMediaInfo(tripled);
    }
    bool handled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaExportRequest(name, handled, status,
                                                                RkMediaInfo::MediaFormatQuality(0));
    if (status.isError())
        status.logStatus();
    // The note appears only if a receiver took on the export; it also gets the status, so it can
    // tell a failure from a success.
    if (handled)
        MvAnnotatedCopyNote::show(m_handler.boxParent(), name, status);
    return true;
}
