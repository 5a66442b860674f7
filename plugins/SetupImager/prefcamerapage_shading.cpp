// Black-shading calibration: idle and calibrating states of the page.
#include "prefcamerapage.h"

#include "mvdevicesetmanager.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

// 125 seconds give "02:05". Quotient and remainder both carry the sign, so -65 gives "-1:-5".
QString PrefCameraPage::remainingText(int remainingSeconds)
{
    return QStringLiteral("%1:%2")
        .arg(remainingSeconds / 60, 2, 10, QLatin1Char('0'))
        .arg(remainingSeconds % 60, 2, 10, QLatin1Char('0'));
}

// Moves the page from idle to calibrating. Everything locked here is undone by
// finishCalibration(), which a refused start calls directly and an accepted one reaches through
// the final status report.
void PrefCameraPage::calibrateBlackShading()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    RkPhotoDevice* camera = manager->getActiveCamera();
    if (!camera || !camera->hasParam(RkPhotoDeviceDriver::BlackShadingOn))
        return;
    // Bit 1 of the state word: a recording runs.
    if (manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() & 2) {
        RkAppStatus(RkAppStatus::Warning, 0, "Shading calibration cannot be done during recording",
                    "PrefCameraPage::calibrateBlackShading")
            .logStatus();
        return;
    }
    manager->startLiveVideo(false);
    theParent->setProperty("preventUserActions", true);
    cameraComboBox->setEnabled(false);
    // Override cursors form a stack, so this call needs exactly one restore, made in
    // finishCalibration().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RkAppStatus started = manager->calibrateShading(RkPhotoDevice::BlackShading);
    if (!started.isOk()) {
        // No report follows a refused start; without this end the dialog would stay locked.
        finishCalibration(started);
        return;
    }
    setButtonSlot(&PrefCameraPage::abortCalibrateBlackShading);
    // From here on isCalibrating() is true. The camera is the context object, so the connection
    // also ends if the camera is destroyed.
    m_shadingConnection = std::make_shared<QMetaObject::Connection>();
    *m_shadingConnection = connect(
        camera, &RkPhotoDevice::signalPhotoDeviceShadingStatus, camera,
        [this](int progress, int remainingSeconds, RkAppStatus status) {
            onShadingStatus(progress, remainingSeconds, status);
        },
        Qt::DirectConnection);
    blackShadingCalibrationBttn->setText(tr("Abort"));
}

// Only requests the stop. The page stays locked until a report with progress -1 arrives in
// onShadingStatus().
void PrefCameraPage::abortCalibrateBlackShading()
{
    MvDeviceSetManager::getInstance()->breakCalibrateShading();
}

void PrefCameraPage::onShadingStatus(int progress, int remainingSeconds, const RkAppStatus& status)
{
    progressBarBlackshading->setValue(progress);
    labelRemainingTime->setText(remainingText(remainingSeconds));
    // Progress -1 marks the end, whether successful or not; other values just update the display.
    if (progress != -1)
        return;
    if (m_shadingConnection) {
        // The local copy keeps the connection object alive while the member is cleared. Clearing
        // it before finishCalibration() makes isCalibrating() false by the time the message and
        // the refresh run.
        const std::shared_ptr<QMetaObject::Connection> connection = m_shadingConnection;
        disconnect(*connection);
        m_shadingConnection.reset();
    }
    finishCalibration(status);
}

void PrefCameraPage::finishCalibration(const RkAppStatus& status)
{
    // Restored before the message box, so the user does not face a wait cursor there. The box
    // blocks, so live video and the controls return only after it is closed.
    QApplication::restoreOverrideCursor();
    if (!status.isOk())
        QMessageBox::information(this, QStringLiteral("Error"), status.getMessage(), QMessageBox::Ok);
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    setButtonSlot(&PrefCameraPage::calibrateBlackShading);
    blackShadingCalibrationBttn->setText(tr("Calibrate Black Shading"));
    theParent->setProperty("preventUserActions", false);
    cameraComboBox->setEnabled(true);
    // Comes last, so that the new calibration date and the on/off choice are read after the run
    // has ended.
    updatePage();
}
