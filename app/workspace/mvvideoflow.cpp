// Video recording: the live mode chosen for recording, naming the file and starting and ending
// the recording.
#include "mvvideoflow.h"

#include "fourcc.h"
#include "mediafolder.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvdialogs.h"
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

#include <algorithm>
#include <cmath>

namespace {

// The resolution modes offered for recording (RkPhotoDevice::DeviceResolutionMode).
constexpr int kRecordingModes = 4;
// No offered aspect is nearer than this to the image's.
constexpr double kNoAspectDistance = 10000;
constexpr uint kDefaultBitrate = 4000000;
// Above this bit rate the high-quality hint is shown.
constexpr uint kHighQualityBitrate = 20000000;
constexpr int kHintSeconds = 10;
// The highest frame rate a recording is written with.
constexpr float kMaxRecordingRate = 25.0f;

} // namespace

MvVideoFlow::MvVideoFlow(MvCameraHandler& handler) : m_handler(handler) {}

void MvVideoFlow::enterRecordingMode()
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    devices->requestExclusiveControl(&m_handler, false);
    m_savedResolutionMode = devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    m_handler.activateSilently(m_handler.videoTool());
    if (!setCameraModeForRecording()) {
        RkAppStatus().setAndLogStatus(RkAppStatus::Error, 0, QStringLiteral("Cannot set camera mode for video recording"),
                                      QStringLiteral("MvCameraHandler::setCurrentMode"));
        restoreLiveResolution();
    }
    VideoMode* panel = m_handler.m_videoMode;
    panel->setResolution(devices->getCameraParam(RkPhotoDeviceDriver::Size).toSize());
    m_handler.videoTool()->slotExpandGui(true);
    panel->setTime(0);
    devices->prepareVideo();
    RkGsEditor::getInstance()->slotHideAllGsItems();
    const uint bitrate = RkAppSettings::value(QStringLiteral("ST_VidBitrate"), kDefaultBitrate).toUInt();
    if (bitrate > kHighQualityBitrate && m_handler.m_mainWindow)
        m_handler.m_mainWindow->displayHelpText(
            tr("High video quality is activated. Video frame rate may decrease if not enough hardware resources!"),
            kHintSeconds);
}

void MvVideoFlow::restoreLiveResolution()
{
    if (m_savedResolutionMode < 0)
        return;
    m_handler.m_deviceSetManager->setCameraParam(RkPhotoDeviceDriver::Mode, m_savedResolutionMode);
    m_savedResolutionMode = -1;
}

bool MvVideoFlow::setCameraModeForRecording()
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    const QList<QPair<QSize, int>> modes = devices->getResolutionSizes(kRecordingModes);
    const int current = devices->getCameraParam(RkPhotoDeviceDriver::Mode).toInt();
    for (const auto& mode : modes) {
        if (mode.second == current)
            return true;
    }
    const QSize size = devices->getCameraParam(RkPhotoDeviceDriver::Size).toSize();
    int best = -1;
    double bestDistance = kNoAspectDistance;
    if (size.height() != 0) {
        const double target = double(size.width()) / size.height();
        for (const auto& mode : modes) {
            const double aspect = double(mode.first.width()) / mode.first.height();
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
    return devices->setCameraParam(RkPhotoDeviceDriver::Mode, best).isOk();
}

QString MvVideoFlow::askRecordingPath(bool& cancelled)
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
    QString path = MvDialogs::getSaveFileName(m_handler.m_mainWindow, tr("Save"), startFolder,
                                              filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty()) {
        cancelled = true;
        return QString();
    }
    const QString extension = selected.mid(2);
    const QFileInfo file(path);
    if (file.suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    else if (!extensions.contains(file.suffix(), Qt::CaseSensitive))
        path = file.absolutePath() + QStringLiteral("//") + file.completeBaseName() + QLatin1Char('.') + extension;
    RkAppSettings::setValue(QStringLiteral("LastSavePath"), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    return path;
}

void MvVideoFlow::beginVideoRecording()
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    devices->requestExclusiveControl(&m_handler, true);
    m_recordingPath.clear();
    QString path;
    if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() < 1) {
        bool cancelled = false;
        path = askRecordingPath(cancelled);
        if (cancelled) {
            m_handler.scheduleLiveRestart(false);
            RkKernelData::getInstance()->setSavedState(true);
            m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Rec);
            m_handler.clearFpsLabel();
            // Nothing is recorded: the mode's own control comes back.
            m_handler.handBackControl();
            return;
        }
        if (path.isEmpty()) {
            // No video writer to name a file for: the mode's own control comes back.
            m_handler.handBackControl();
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
        m_handler.showWarning(m_handler.m_mainWindow, tr("Cannot record"), folderError);
        RkAppStatus::logMessage(folderError);
        m_handler.handBackControl();
        return;
    }
    // Right after live view (re)starts its rate is not measured yet: 0 would let the exposure's
    // rate stand, and a file written at 100 fps from slower frames plays too fast.
    const float liveRate = float(devices->theLiveFps);
    const double rate = liveRate > 0.0f ? std::min(kMaxRecordingRate, liveRate) : double(kMaxRecordingRate);
    if (devices->setRenderFile(path, rate, 0_4cc).isError()) {
        if (QFile::exists(path))
            QFile::remove(path);
        m_handler.showWarning(m_handler.m_mainWindow, tr("Cannot record"),
                              tr("Recording not possible or selected compressor incompatible with camera media."));
        RkAppStatus::logMessage(
            QStringLiteral("Recording not possible or selected compressor incompatible with camera media"));
        m_handler.handBackControl();
        return;
    }
    devices->startLiveVideo(true);
    if (devices->startVideoRecording().isError()) {
        // The writer's own reason stays in the camera's log; a folder that takes no file is the
        // user's to mend, so the box names it.
        const QString refusal = mediaFolderRefusal(QFileInfo(path).absolutePath());
        m_handler.showWarning(m_handler.boxParent(), tr("Cannot record"),
                              refusal.isEmpty() ? tr("Recording cannot be started.")
                                                : tr("Recording cannot be started.") + QLatin1Char('\n') + refusal);
        RkAppStatus::logMessage(
            QStringLiteral("Recording cannot be started, kernel function startVideoRecording() returning false"));
        devices->startLiveVideo(false);
        m_handler.handBackControl();
        return;
    }
    m_recordingPath = path;
    m_handler.m_stillTool->setEnabled(false, false);
    m_handler.timeLapseTool()->setEnabled(false, false);
    m_handler.setRecLabel(QStringLiteral("Video"));
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Stop);
    m_handler.m_videoMode->setTimerRunning(true);
}

bool MvVideoFlow::stopVideoRecording(bool keepStopped)
{
    MvDeviceSetManager* devices = m_handler.m_deviceSetManager;
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    progress->startProgress(0, false);
    // A camera ends a cut recording itself, and a stop that could not finish the file fails: only
    // a recording this stop closed whole was made.
    const bool recording =
        !m_recordingPath.isEmpty() && (m_handler.cameraState() & RkPhotoDeviceDriver::StateCapture);
    if (devices->startLiveVideo(false).isOk() && recording)
        RkAppStatus::logMessage(QStringLiteral("Video recording successful"));
    // Numbered where the asked name was taken, a cut one too: what is shown is the recording,
    // never the file that had its name.
    const QString kept = devices->recordedPath();
    if (!m_recordingPath.isEmpty() && !kept.isEmpty() && QFileInfo(kept) != QFileInfo(m_recordingPath)) {
        m_recordingPath = kept;
        RkAppStatus::logMessage(QStringLiteral("The recording was kept as %1").arg(QDir::toNativeSeparators(kept)));
    }
    m_handler.timeLapseTool()->setEnabled(true, false);
    m_handler.m_videoMode->setTimerRunning(false);
    RkKernelData::getInstance()->setSavedState(true);
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Live);
    m_handler.clearFpsLabel();
    progress->breakProgress(true);
    const bool showImage = RkAppSettings::value(QStringLiteral("ST_ShowImage"), false).toBool();
    if (showImage && !m_recordingPath.isEmpty() && !keepStopped) {
        bool handled = false;
        RkAppStatus status;
        RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(m_recordingPath, true, handled, status);
    } else if (!keepStopped) {
        devices->startLiveVideo(true);
    }
    m_recordingPath.clear();
    devices->releaseExclusiveControl(&m_handler);
    return devices->requestExclusiveControl(&m_handler, false);
}
