// Video recording: the live mode chosen for recording, naming the file and starting and ending
// the recording.
#include "mvcamerahandler.h"
#include "mvdialogs.h"

#include "imvcameraheader.h"
#include "mediafolder.h"
#include "fourcc.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvprogressindicator.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"
#include "videomode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <cmath>

// Control is requested before anything touches the camera. The live resolution mode is then stored
// ahead of setCameraModeForRecording, which may overwrite it; reading it afterwards would save the
// recording mode instead of the one live view was using.
void MvCameraHandler::enterRecordingMode()
{
    m_deviceSetManager->requestExclusiveControl(this, false);
    m_savedResolutionMode = m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    activateSilently(videoTool());
    // Failure is logged but does not end the entry: the live resolution is restored and the rest
    // of the setup still runs with whatever mode the camera then has.
    if (!setCameraModeForRecording()) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("Cannot set camera mode for video recording"),
                                      QStringLiteral("MvCameraHandler::setCurrentMode"));
        restoreLiveResolution();
    }
    // Read only now, after the mode has been switched or restored, so the tool receives the size
    // in force and not the one from before.
    m_videoMode->setResolution(m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::Size).toSize());
    videoTool()->slotExpandGui(true);
    m_videoMode->setTime(0);
    m_deviceSetManager->prepareVideo();
    RkGsEditor::getInstance()->slotHideAllGsItems();
    // The hint needs a bitrate strictly above the limit: a setting of exactly 20000000 stays
    // silent, as does the default of 4000000.
    const uint bitrate = RkAppSettings::value(QStringLiteral("ST_VidBitrate"), 4000000).toUInt();
    if (bitrate > 20000000 && m_mainWindow)
        m_mainWindow->displayHelpText(tr("High video quality is activated. Video frame rate may decrease if not "
                                         "enough hardware resources!"),
                                      10);
}

// Keeps the current mode if it is among the listed ones, otherwise switches to the listed mode
// whose aspect ratio is nearest. Returns false both when no mode could be chosen and when the
// camera refuses the chosen one, so the caller handles both alike.
bool MvCameraHandler::setCameraModeForRecording()
{
    const QList<QPair<QSize, int>> modes = m_deviceSetManager->getResolutionSizes(4);
    const int current = m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    for (const auto& mode : modes) {
        if (mode.second == current)
            return true;
    }
    const QSize size = m_deviceSetManager->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
    // -1 marks that nothing was found. It survives an empty list and also a current size of height
    // 0, for which the search is skipped because no ratio can be formed.
    int best = -1;
    double bestDistance = 10000;
    if (size.height() != 0) {
        const double target = double(size.width()) / size.height();
        for (const auto& mode : modes) {
            const double aspect = double(mode.first.width()) / mode.first.height();
            // For a current size of 2592x1944 the target is 1.333: a 1920x1080 mode lies 0.444
            // away, a 1280x960 mode 0, so the latter wins. The strict comparison keeps the first
            // of several equally near modes, so the order of the list matters.
            if (std::abs(aspect - target) < bestDistance) {
                bestDistance = std::abs(aspect - target);
                best = mode.second;
            }
        }
    }
    if (best == -1) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("No proper mode for video recording found"),
                                      QStringLiteral("MvCameraHandler::setCameraModeForRecording"));
        return false;
    }
    return m_deviceSetManager->setCameraParam(RkPhotoDeviceDriver::Mode, best).isOk();
}

// An empty result has two meanings, told apart by cancelled: true means the user dismissed the
// dialog, false means no recorder offered an extension and no dialog was shown. The caller
// restarts live view only in the first case.
QString MvCameraHandler::askRecordingPath(bool& cancelled)
{
    cancelled = false;
    QStringList extensions;
    RkSignalCenter::getInstance()->emitSignalGetVideoRecordExtensions(extensions);
    if (extensions.isEmpty())
        return QString();
    QStringList filters;
    for (const QString& extension : qAsConst(extensions))
        filters << QStringLiteral("*.") + extension;
    QString selected = RkAppSettings::value(QStringLiteral("ST_VideoFormat"), QString()).toString();
    const QString mediaPath =
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserVideosPath()).toString();
    const QString startFolder =
        QDir::toNativeSeparators(RkAppSettings::value(QStringLiteral("LastSavePath"), mediaPath).toString());
    QString path = MvDialogs::getSaveFileName(m_mainWindow, tr("Save"), startFolder, filters.join(QStringLiteral(";;")),
                                              &selected);
    if (path.isEmpty()) {
        cancelled = true;
        return QString();
    }
    // Drops the leading "*." of the chosen filter, so "*.avi" gives "avi".
    const QString extension = selected.mid(2);
    const QFileInfo file(path);
    // With "avi" chosen, "clip" becomes "clip.avi" and "clip.v1.txt" becomes "clip.v1.avi", since
    // only the last suffix is replaced. A suffix that is on the list stays even if it differs from
    // the chosen filter; the match is case-sensitive, so "AVI" does not count as "avi".
    if (file.suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    else if (!extensions.contains(file.suffix(), Qt::CaseSensitive))
        path = file.absolutePath() + QStringLiteral("//") + file.completeBaseName() + QLatin1Char('.') + extension;
    RkAppSettings::setValue(QStringLiteral("LastSavePath"), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    return path;
}

// Takes control first, so each early exit below must hand it back. The recording path stays empty
// until the camera has really started, because stopVideoRecording takes an empty path to mean that
// nothing was recorded.
void MvCameraHandler::beginVideoRecording()
{
    m_deviceSetManager->requestExclusiveControl(this, true);
    m_recordingPath.clear();
    QString path;
    if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() < 1) {
        bool cancelled = false;
        path = askRecordingPath(cancelled);
        if (cancelled) {
            scheduleLiveRestart(false);
            RkKernelData::getInstance()->setSavedState(true);
            setButtonIcon(ButtonIcon::Rec);
            clearFpsLabel();
            // Nothing is recorded: the mode's own control comes back.
            handBackControl();
            return;
        }
        if (path.isEmpty()) {
            // No video writer to name a file for: the mode's own control comes back.
            handBackControl();
            return;
        }
    } else {
        path = QDir::toNativeSeparators(
            RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserVideosPath()).toString()
            + QLatin1Char('/') + QStringLiteral("Video") + QLatin1Char('_')
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")) + QLatin1Char('.')
            + RkAppSettings::value(QStringLiteral("ST_VideoFormat"), QString()).toString());
    }
    // The first recording into a media folder that does not exist yet makes it.
    QString folderError;
    if (!makeMediaFolder(QFileInfo(path).absolutePath(), folderError)) {
        showWarning(m_mainWindow, tr("Cannot record"), folderError);
        RkAppStatus::logMessage(folderError);
        handBackControl();
        return;
    }
    // Right after live view (re)starts its rate is not measured yet: 0 would let the exposure's
    // rate stand, and a file written at 100 fps from slower frames plays too fast.
    const float liveRate = float(m_deviceSetManager->theLiveFps);
    // Caps the file's rate at 25: a live rate of 12.5 is used as it is, 60 becomes 25, and an
    // unmeasured 0 also gives 25.
    const double rate = liveRate > 0.0f ? std::min(25.0f, liveRate) : 25.0;
    if (m_deviceSetManager->setRenderFile(path, rate, 0_4cc).isError()) {
        if (QFile::exists(path))
            QFile::remove(path);
        showWarning(m_mainWindow, tr("Cannot record"),
                    tr("Recording not possible or selected compressor incompatible with camera media."));
        RkAppStatus::logMessage(
            QStringLiteral("Recording not possible or selected compressor incompatible with camera media"));
        handBackControl();
        return;
    }
    // The order is fixed: the target file is set, live video runs, then recording starts. If that
    // last step fails, live video is stopped again before control goes back.
    m_deviceSetManager->startLiveVideo(true);
    if (m_deviceSetManager->startVideoRecording().isError()) {
        showWarning(boxParent(), tr("Cannot record"), tr("Recording cannot be started."));
        RkAppStatus::logMessage(
            QStringLiteral("Recording cannot be started, kernel function startVideoRecording() returning false"));
        m_deviceSetManager->startLiveVideo(false);
        handBackControl();
        return;
    }
    // Set only once recording runs; from here on the path marks a recording in progress.
    m_recordingPath = path;
    m_stillTool->setEnabled(false, false);
    timeLapseTool()->setEnabled(false, false);
    if (iMvCameraHeader* h = header())
        h->recLabel()->setText(QStringLiteral("Video"));
    setButtonIcon(ButtonIcon::Stop);
    m_videoMode->setTimerRunning(true);
}

// With keepStopped the camera is left without live view and the finished video is not opened. The
// result tells whether control was obtained again for the mode, not whether the recording
// succeeded.
bool MvCameraHandler::stopVideoRecording(bool keepStopped)
{
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    progress->startProgress(0, false);
    // A camera ends a cut recording itself, and a stop that could not finish the file fails: only
    // a recording this stop closed whole was made.
    const bool recording = !m_recordingPath.isEmpty() && (cameraState() & RkPhotoDeviceDriver::StateCapture);
    // The stop call has to stay on the left of the &&: with the operands swapped, live video would
    // not be stopped whenever no recording was running.
    if (m_deviceSetManager->startLiveVideo(false).isOk() && recording)
        RkAppStatus::logMessage(QStringLiteral("Video recording successful"));
    timeLapseTool()->setEnabled(true, false);
    m_videoMode->setTimerRunning(false);
    RkKernelData::getInstance()->setSavedState(true);
    setButtonIcon(ButtonIcon::Live);
    clearFpsLabel();
    progress->breakProgress(true);
    const bool showImage = RkAppSettings::value(QStringLiteral("ST_ShowImage"), false).toBool();
    // Either the video is opened for review or live view resumes, not both. Without a recorded
    // path there is nothing to open, so live view resumes even if showing images is switched on.
    if (showImage && !m_recordingPath.isEmpty() && !keepStopped) {
        bool handled = false;
        RkAppStatus status;
        RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(m_recordingPath, true, handled, status);
    } else if (!keepStopped) {
        m_deviceSetManager->startLiveVideo(true);
    }
    // Cleared only after the load request above, which still needs the path.
    m_recordingPath.clear();
    // Recording held control requested with true; it is released and requested anew with false,
    // the form enterRecordingMode uses, so the mode continues as it was before recording.
    m_deviceSetManager->releaseExclusiveControl(this);
    return m_deviceSetManager->requestExclusiveControl(this, false);
}
