/*
 * Keeps the camera preference page in step with the device library. updatePage() is the centre: it
 * runs on show, on relevant device-set changes, after a choice in the list and after a
 * calibration, and it may open a camera itself. Such a switch can raise the very notifications
 * that trigger a refresh, so switchTo() sets a busy flag that slotDeviceSetModified() checks.
 * While controls are filled, signal blockers keep the shown values from being written back to the
 * camera or the settings.
 */
#include "prefcamerapage.h"

#include "mvdevicesetmanager.h"
#include "prefpageframe.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr int kRemoteCamera = 0x40;

// A null pointer counts as not local, so the active camera can be passed in without a check.
bool isLocal(RkPhotoDevice* camera)
{
    return camera && !(camera->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt() & kRemoteCamera);
}

} // namespace

PrefCameraPage::PrefCameraPage(QWidget* parent, MvGuiMainWindowBase* mainWindow)
    : QWidget(parent), theParent(parent), m_mainWindow(mainWindow)
{
    setupUi(this);
    setButtonSlot(&PrefCameraPage::calibrateBlackShading);
    // textActivated reports choices by the user only, so refilling the list in updatePage() does
    // not switch cameras.
    connect(cameraComboBox, &QComboBox::textActivated, this, &PrefCameraPage::slotCameraSelected);
    connect(blackShadingOnRadBttn, &QRadioButton::toggled, this, &PrefCameraPage::slotBlackShadingToggled);
    connect(blackShadingCalibrationHelpBttn, &QPushButton::clicked, this,
            &PrefCameraPage::slotBlackShadingCalibrationHelpBttn);
    connect(coolingChxBox, &QCheckBox::toggled, this, &PrefCameraPage::slotCoolingToggled);
    cameraComboBox->addItems(RkDeviceDirector::getInstance()->getPhotoDeviceNameList());
}

// Drops the previous connection first, so a click either starts or aborts a calibration, never
// both. On the first call there is nothing to disconnect, which is harmless.
void PrefCameraPage::setButtonSlot(void (PrefCameraPage::*slot)())
{
    disconnect(m_buttonConnection);
    m_buttonConnection = connect(blackShadingCalibrationBttn, &QPushButton::clicked, this, slot);
}

void PrefCameraPage::showEvent(QShowEvent* event)
{
    // A repeated show without a hide in between would otherwise connect twice and refresh twice
    // per change.
    disconnect(m_modifiedConnection);
    m_modifiedConnection = connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified,
                                   this, &PrefCameraPage::slotDeviceSetModified);
    updatePage();
    QWidget::showEvent(event);
}

// A hidden page follows no changes; the next show reads everything again.
void PrefCameraPage::hideEvent(QHideEvent* event)
{
    disconnect(m_modifiedConnection);
    QWidget::hideEvent(event);
}

// Returns whether the candidate opened. On failure the camera that was active before stays closed.
bool PrefCameraPage::switchTo(RkPhotoDevice* candidate)
{
    theBusy = true;
    if (RkPhotoDevice* active = MvDeviceSetManager::getInstance()->getActiveCamera())
        active->activateDevice(false, QString());
    const bool opened = candidate->activateDevice(true, QString());
    theBusy = false;
    return opened;
}

void PrefCameraPage::updatePage()
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    const QMap<QString, RkPhotoDevice*>& cameras = RkDeviceDirector::getInstance()->getPhotoDevices();
    cameraComboBox->clear();

    RkPhotoDevice* shown = manager->getActiveCamera();
    // With no active camera, or a remote one, the local cameras are tried in the order of their
    // names and the first that opens is shown.
    if (!isLocal(shown)) {
        shown = nullptr;
        for (RkPhotoDevice* candidate : cameras) {
            if (isLocal(candidate) && switchTo(candidate)) {
                shown = candidate;
                break;
            }
        }
    }
    // No local camera could be opened: the list stays empty and the shading controls are disabled.
    if (!shown) {
        lastCalibDate->setText(QStringLiteral("00:00:000"));
        for (QWidget* control :
             std::initializer_list<QWidget*>{blackShadingFrame, blackShadingCalibrationBttn, blackShadingCalibrationHelpBttn})
            control->setEnabled(false);
        return;
    }

    for (auto it = cameras.cbegin(); it != cameras.cend(); ++it) {
        if (isLocal(it.value()))
            cameraComboBox->addItem(it.key());
    }
    cameraComboBox->setCurrentText(shown->getName());

    // Live video starts only from state 0; another state, such as a running recording, is left
    // alone.
    if (manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() == 0)
        manager->startLiveVideo(true);

    for (QWidget* control :
         std::initializer_list<QWidget*>{blackShadingFrame, blackShadingCalibrationBttn, blackShadingCalibrationHelpBttn})
        control->setEnabled(false);
    // Having the parameter is what marks a camera as capable of the correction. The calibration
    // button is enabled even without a date, since the first calibration has to start somewhere;
    // the on/off choice needs a valid one.
    if (shown->hasParam(RkPhotoDeviceDriver::BlackShadingOn)) {
        blackShadingCalibrationBttn->setEnabled(true);
        blackShadingCalibrationHelpBttn->setEnabled(true);
        // Without the blockers, setChecked() would reach slotBlackShadingToggled() and write to
        // the camera.
        const QSignalBlocker on(blackShadingOnRadBttn), off(blackShadingOffRadBttn);
        const QDateTime date = shown->getCameraParam(RkPhotoDeviceDriver::BlackShadingTime).toDateTime();
        if (date.isValid()) {
            lastCalibDate->setText(date.toString(Qt::TextDate));
            blackShadingFrame->setEnabled(true);
            const bool active = shown->getCameraParam(RkPhotoDeviceDriver::BlackShadingOn).toBool();
            (active ? blackShadingOnRadBttn : blackShadingOffRadBttn)->setChecked(true);
        } else {
            lastCalibDate->setText(QStringLiteral("00:00:000"));
            blackShadingOffRadBttn->setChecked(true);
        }
    }

    // Keeps setChecked() below from storing the setting that was just read.
    const QSignalBlocker cooling(coolingChxBox);
    coolingChxBox->setEnabled(false);
    RkPhotoDevice* active = manager->getActiveCamera();
    if (active && active->hasParam(RkPhotoDeviceDriver::Cooling)) {
        coolingChxBox->setEnabled(true);
        // The setting is 5 for on and 0 for off; when it is missing, the default of 5 shows
        // cooling as on.
        coolingChxBox->setChecked(RkAppSettings::value(QStringLiteral("CameraCooling"), 5).toInt() == 5);
    }
}

void PrefCameraPage::slotCameraSelected(const QString& text)
{
    RkPhotoDevice* chosen = RkDeviceDirector::getInstance()->getPhotoDevice(text);
    // Choosing the active camera again must not close and reopen it.
    if (chosen && chosen == MvDeviceSetManager::getInstance()->getActiveCamera())
        return;
    if (chosen)
        switchTo(chosen);
    // Also runs after a failed switch, so the page then falls back to a local camera that opens.
    updatePage();
}

void PrefCameraPage::slotBlackShadingToggled(bool on)
{
    // The lookup yields null when the list is empty, and the toggle is then ignored.
    if (RkPhotoDevice* camera = RkDeviceDirector::getInstance()->getPhotoDevice(cameraComboBox->currentText()))
        camera->setCameraParam(RkPhotoDeviceDriver::BlackShadingOn, on);
}

void PrefCameraPage::slotBlackShadingCalibrationHelpBttn()
{
    QMessageBox box(QMessageBox::Information, tr("Blackshading Info"), tr("Blackshading-Help-Text"), QMessageBox::Ok);
    box.setStyleSheet(QString());
    box.exec();
}

void PrefCameraPage::slotDeviceSetModified(int aFlags)
{
    // Reacts to bits 2 to 5 only: flags of 0x04 refresh the page, flags of 0x03 do not.
    if (!theBusy && (aFlags & 0x3c))
        updatePage();
}

void PrefCameraPage::slotCoolingToggled(bool aToggled)
{
    RkAppSettings::setValue(QStringLiteral("CameraCooling"), aToggled ? 5 : 0);
}
