// Time-lapse series: start delay, one shot per interval into a folder of the series, and the
// interval in each image's metadata.
#include "mvcamerahandler.h"

#include "imvcameraheader.h"
#include "mediafolder.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvprogressindicator.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"
#include "timelapsemode.h"
#include "timelapsetrace.h"
#include "videomode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QLabel>
#include <QMessageBox>
#include <QTime>

void MvCameraHandler::toggleTimeLapse()
{
    // Also before the first arrival: the running series ends at its next tick instead of arming a
    // second start over it.
    if (m_timeLapseCount != 0 || m_timeLapseRunning) {
        m_timeLapseRunning = false;
        handBackControl();
        return;
    }
    if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() == 0) {
        showWarning(boxParent(), tr("Starting Timelapse failed"),
                    tr("Starting Timelapse not possible because AutoSave is not activated!"));
        return;
    }
    if (m_timeLapseStartPending) {
        m_timeLapseStartTimer.stop();
        m_timeLapseStartPending = false;
        finishTimeLapse();
        handBackControl();
        return;
    }
    if (iMvCameraHeader* h = header())
        h->recLabel()->setText(tr("TimeLapse"));
    m_stillTool->setEnabled(false, false);
    videoTool()->setEnabled(false, false);
    m_timeLapseStartPending = true;
    m_timeLapseStartTimer.start(m_timeLapseMode->getDelay());
    setButtonIcon(ButtonIcon::Stop);
    m_deviceSetManager->requestExclusiveControl(this, true);
    MvProgressIndicator::getInstance()->startProgress(0, true);
}

void MvCameraHandler::slotStartTimeLapse()
{
    m_timeLapseFolder = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"));
    const QString mediaPath =
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserImagesPath()).toString();
    QString folderError;
    if (!makeMediaFolder(QDir::toNativeSeparators(mediaPath + QLatin1Char('/') + m_timeLapseFolder), folderError))
        RkAppStatus::logMessage(folderError);
    setButtonIcon(ButtonIcon::Stop);
    m_timeLapseStartPending = false;
    m_timeLapseMode->updateResolution();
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
    slotTimelapseShot();
}

void MvCameraHandler::slotTimelapseShot()
{
    qCDebug(timelapseTrace) << "MvCameraHandler::slotTimelapseShot"
                            << QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
    // Without a camera no shot can come any more: the series ends instead of ticking on.
    if (m_timeLapseRunning && !m_deviceSetManager->getActiveCamera()) {
        m_timeLapseRunning = false;
        handBackControl();
    }
    if (m_timeLapseCount < m_timeLapseMode->getImageCount() && m_timeLapseRunning) {
        QTimer::singleShot(m_timeLapseMode->getInterval(), this, &MvCameraHandler::slotTimelapseShot);
        if (m_shotDone) {
            m_shotDone = false;
            // A refused shot is tried again at the next tick.
            if (!requestSnapshot())
                m_shotDone = true;
        }
    } else if (m_reviewSettingsSaved) {
        // A shot already asked for is still the series': the series ends once it has come and
        // been handled (a tick may come in the nested event loops of its save). Ticks still
        // scheduled after the series ended find nothing to end.
        if (m_captureOutstanding || m_inTransfer)
            QTimer::singleShot(m_timeLapseMode->getInterval(), this, &MvCameraHandler::slotTimelapseShot);
        else
            finishTimeLapse();
    }
}

void MvCameraHandler::finishSeriesShot(RkImage* image, const QVector<QVariant>& params, const QString& name,
                                       double um, double penScale, bool monochrome)
{
    createNewMedia(image, params, name, um, um, penScale, monochrome);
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
    m_timeLapseMode->updateInfo(m_timeLapseCount);
    qCDebug(timelapseTrace) << "TimelapseCounter = " << m_timeLapseCount;
    const bool complete = m_timeLapseCount == m_timeLapseMode->getImageCount();
    if (complete)
        m_timeLapseRunning = false;
    RkKernelData::getInstance()->setSavedState(complete);
}

void MvCameraHandler::slotImageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled)
{
    if (!m_seriesFiles.remove(filePath))
        return;
    handled = true;
    reportSeriesFailure(status.getMessage());
}

void MvCameraHandler::reportSeriesFailure(const QString& reason)
{
    // As the stop button: the next tick ends the series. A shot being handled hands the camera
    // back at its own end.
    const bool stopped = m_timeLapseRunning;
    if (stopped) {
        m_timeLapseRunning = false;
        if (!m_inTransfer)
            handBackControl();
    }
    if (m_seriesFailureReported)
        return;
    m_seriesFailureReported = true;
    QString text = tr("Take picture failed. Cannot write image.") + QLatin1Char('\n') + reason;
    if (stopped)
        text += QLatin1Char('\n') + tr("The time-lapse series has been stopped.");
    // Not modal: the failures of shots still queued come while it shows, and the series ends.
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Take picture failed"), text, QMessageBox::Ok, m_mainWindow);
    box->setObjectName(QStringLiteral("timeLapseSaveFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void MvCameraHandler::finishTimeLapse()
{
    if (m_reviewSettingsSaved) {
        RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), m_savedReviewDuration);
        RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), m_savedShowImage);
        m_reviewSettingsSaved = false;
    }
    m_stillTool->setEnabled(true, false);
    videoTool()->setEnabled(m_videoAvailable, false);
    m_timeLapseCount = 0;
    m_timeLapseRunning = false;
    setButtonIcon(ButtonIcon::Rec);
    clearFpsLabel();
    MvProgressIndicator::getInstance()->breakProgress(false);
    m_deviceSetManager->startLiveVideo(true);
}

void MvCameraHandler::slotMetadataAboutToSave(QDomDocument& doc, QDomElement& root)
{
    if (!m_timeLapseRunning || root.isNull())
        return;
    const QDomElement old = root.firstChildElement(QStringLiteral("TimeLapse"));
    if (!old.isNull())
        root.removeChild(old);
    QDomElement element = doc.createElement(QStringLiteral("TimeLapse"));
    QDomElement delay = doc.createElement(QStringLiteral("delay"));
    delay.appendChild(doc.createTextNode(QString::number(m_timeLapseMode->getInterval())));
    element.appendChild(delay);
    root.appendChild(element);
}
