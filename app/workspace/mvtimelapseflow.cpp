// Time-lapse series: start delay, one shot per interval into a folder of the series, and the
// interval in each image's metadata.
#include "mvtimelapseflow.h"

#include "mediafolder.h"
#include "mvcamerahandler.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvprogressindicator.h"
#include "mvsnapshotflow.h"
#include "mvtoolbase.h"
#include "mvwritefailure.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "timelapsemode.h"
#include "timelapsetrace.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QMessageBox>
#include <QSizeF>
#include <QTime>

MvTimeLapseFlow::MvTimeLapseFlow(MvCameraHandler& handler) : m_handler(handler)
{
    m_timeLapseStartTimer.setSingleShot(true);
    QObject::connect(&m_timeLapseStartTimer, &QTimer::timeout, &m_handler, &MvCameraHandler::slotStartTimeLapse);
}

void MvTimeLapseFlow::toggleTimeLapse()
{
    // Also before the first arrival: the running series ends at its next tick instead of arming a
    // second start over it.
    if (m_timeLapseCount != 0 || m_timeLapseRunning) {
        m_timeLapseRunning = false;
        m_handler.handBackControl();
        return;
    }
    if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() == 0) {
        m_handler.showWarning(m_handler.boxParent(), tr("Starting Timelapse failed"),
                              tr("Starting Timelapse not possible because AutoSave is not activated!"));
        return;
    }
    if (m_timeLapseStartPending) {
        m_timeLapseStartTimer.stop();
        m_timeLapseStartPending = false;
        finishTimeLapse();
        m_handler.handBackControl();
        return;
    }
    m_handler.setRecLabel(tr("TimeLapse"));
    m_handler.m_stillTool->setEnabled(false, false);
    m_handler.videoTool()->setEnabled(false, false);
    m_timeLapseStartPending = true;
    m_timeLapseStartTimer.start(m_handler.m_timeLapseMode->getDelay());
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Stop);
    m_handler.m_deviceSetManager->requestExclusiveControl(&m_handler, true);
    MvProgressIndicator::getInstance()->startProgress(0, true);
}

void MvTimeLapseFlow::startTimeLapse()
{
    m_timeLapseFolder = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"));
    const QString mediaPath =
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserImagesPath()).toString();
    QString folderError;
    if (!makeMediaFolder(QDir::toNativeSeparators(mediaPath + QLatin1Char('/') + m_timeLapseFolder), folderError))
        RkAppStatus::logMessage(folderError);
    m_mediaFolder.note(mediaPath);
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Stop);
    m_timeLapseStartPending = false;
    m_handler.m_timeLapseMode->updateResolution();
    m_timeLapseRunning = true;
    m_savedShowImage = RkAppSettings::value(QStringLiteral("ST_ShowImage"), true).toBool();
    m_savedReviewDuration = RkAppSettings::value(QStringLiteral("ST_RevDuration"), 3).toInt();
    m_reviewSettingsSaved = true;
    RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), true);
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 0);
    m_timeLapseCount = 0;
    m_shotDone = true;
    m_seriesFiles.clear();
    m_seriesFailureReported = false;
    m_handler.slotTimelapseShot();
}

void MvTimeLapseFlow::timelapseShot()
{
    qCDebug(timelapseTrace) << "MvCameraHandler::slotTimelapseShot"
                            << QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
    // Without a camera no shot can come any more: the series ends instead of ticking on.
    if (m_timeLapseRunning && !m_handler.m_deviceSetManager->getActiveCamera()) {
        m_timeLapseRunning = false;
        m_handler.handBackControl();
    }
    if (m_timeLapseRunning)
        mediaFolderChanged();
    TimeLapseMode* panel = m_handler.m_timeLapseMode;
    if (m_timeLapseCount < panel->getImageCount() && m_timeLapseRunning) {
        QTimer::singleShot(panel->getInterval(), &m_handler, &MvCameraHandler::slotTimelapseShot);
        if (m_shotDone) {
            m_shotDone = false;
            // A refused shot is tried again at the next tick.
            if (!m_handler.requestSnapshot())
                m_shotDone = true;
        }
    } else if (m_reviewSettingsSaved) {
        // A shot already asked for is still the series': the series ends once it has come and
        // been handled (a tick may come in the nested event loops of its save). Ticks still
        // scheduled after the series ended find nothing to end.
        const MvSnapshotFlow& shots = m_handler.snapshotFlow();
        if (shots.isCaptureOutstanding() || shots.isHandlingCapture())
            QTimer::singleShot(panel->getInterval(), &m_handler, &MvCameraHandler::slotTimelapseShot);
        else
            finishTimeLapse();
    }
}

void MvTimeLapseFlow::seriesShot(RkImage* image, const QVector<QVariant>& params, const QString& name,
                                 const QSizeF& um, double penScale, bool monochrome)
{
    m_handler.createNewMedia(image, params, name, um.width(), um.height(), penScale, monochrome);
    if (mediaFolderChanged()) {
        // Shown, not saved: the series has stopped.
        m_shotDone = true;
        return;
    }
    const QString fileName =
        QDir::toNativeSeparators(m_timeLapseFolder + QLatin1Char('/') + QString::number(m_timeLapseCount));
    bool handled = false;
    RkAppStatus status;
    RkSignalCenter::getInstance()->emitSignalMediaSaveRequest(fileName, handled, status,
                                                              RkMediaInfo::MediaFormatQuality(0), true);
    // The saver names the queued file in the medium; it is written later, on the saver's thread.
    if (status.isOk()) {
        const RkMediaInfo& info = RkKernelData::getInstance()->getMediaInfo();
        m_seriesFiles.insert(info.getParameter(RkMediaInfo::ParamFilePath).toString());
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!status.isOk())
        reportSeriesFailure(status.getMessage());
    ++m_timeLapseCount;
    m_shotDone = true;
    m_handler.m_timeLapseMode->updateInfo(m_timeLapseCount);
    qCDebug(timelapseTrace) << "TimelapseCounter = " << m_timeLapseCount;
    const bool complete = m_timeLapseCount == m_handler.m_timeLapseMode->getImageCount();
    if (complete)
        m_timeLapseRunning = false;
    RkKernelData::getInstance()->setSavedState(complete);
}

void MvTimeLapseFlow::imageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled)
{
    if (!m_seriesFiles.remove(filePath))
        return;
    handled = true;
    reportSeriesFailure(status.getMessage());
}

bool MvTimeLapseFlow::mediaFolderChanged()
{
    const QString reason = m_mediaFolder.changeReason();
    if (reason.isEmpty())
        return false;
    if (!m_seriesFailureReported)
        RkAppStatus::logMessage(reason);
    reportSeriesFailure(reason);
    return true;
}

void MvTimeLapseFlow::reportSeriesFailure(const QString& reason)
{
    // As the stop button: the next tick ends the series. A shot being handled hands the camera
    // back at its own end.
    const bool stopped = m_timeLapseRunning;
    if (stopped) {
        m_timeLapseRunning = false;
        if (!m_handler.snapshotFlow().isHandlingCapture())
            m_handler.handBackControl();
    }
    if (m_seriesFailureReported)
        return;
    m_seriesFailureReported = true;
    const QString text =
        MvWriteFailure::text(reason, stopped ? tr("The time-lapse series has been stopped.") : QString());
    // Not modal: the failures of shots still queued come while it shows, and the series ends.
    auto* box = new QMessageBox(QMessageBox::Warning, MvWriteFailure::title(), text, QMessageBox::Ok,
                                m_handler.m_mainWindow);
    box->setObjectName(QStringLiteral("timeLapseSaveFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void MvTimeLapseFlow::finishTimeLapse()
{
    m_mediaFolder.clear();
    if (m_reviewSettingsSaved) {
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), m_savedReviewDuration);
        RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), m_savedShowImage);
        m_reviewSettingsSaved = false;
    }
    m_handler.m_stillTool->setEnabled(true, false);
    m_handler.videoTool()->setEnabled(m_handler.m_videoAvailable, false);
    m_timeLapseCount = 0;
    m_timeLapseRunning = false;
    m_handler.setButtonIcon(MvCameraHandler::ButtonIcon::Rec);
    m_handler.clearFpsLabel();
    MvProgressIndicator::getInstance()->breakProgress(false);
    m_handler.m_deviceSetManager->startLiveVideo(true);
}

void MvTimeLapseFlow::metadataAboutToSave(QDomDocument& doc, QDomElement& root)
{
    if (!m_timeLapseRunning || root.isNull())
        return;
    const QDomElement old = root.firstChildElement(QStringLiteral("TimeLapse"));
    if (!old.isNull())
        root.removeChild(old);
    QDomElement element = doc.createElement(QStringLiteral("TimeLapse"));
    QDomElement delay = doc.createElement(QStringLiteral("delay"));
    delay.appendChild(doc.createTextNode(QString::number(m_handler.m_timeLapseMode->getInterval())));
    element.appendChild(delay);
    root.appendChild(element);
}
