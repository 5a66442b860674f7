// The exposure panel's actions: balance pipettes, resets, the tool entry and the automatic setup.
#include "lumidorpaneldriver.h"
#include "lumidorpanelparts.h"
#include "mvdevicesetmanager.h"
#include "mvgsmanipwbalance.h"
#include "mvguilumidorexposure.h"
#include "mvprogressindicator.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"

#include <QApplication>
#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

using namespace lumidorpanel;

namespace {

// The parameter that receives the region picked in a balance mode; -1 for none.
int balanceParameter(int mode)
{
    // Modes 1, 2 and 3 stand for the white, gray and black pipettes and are set by the toggle
    // slots below. Mode 0, with no pipette active, falls through to the default.
    switch (mode) {
    case 1:
        return LumidorPanelDriver::WhitePtRoi;
    case 2:
        return LumidorPanelDriver::WBRoi;
    case 3:
        return LumidorPanelDriver::BlackPtRoi;
    default:
        return -1;
    }
}

} // namespace

// Takes the picker down directly instead of through activateBalancePicker, so no button is touched
// during destruction. The picker's signals are cut before the editor restores its manipulator, and
// the editor lets go of the picker before it is deleted.
MvGuiLumidorExposure::~MvGuiLumidorExposure()
{
    if (MvGsManipWBalance* picker = m_picker) {
        m_picker = nullptr;
        disconnect(picker, nullptr, this, nullptr);
        RkGsEditor* editor = RkGsEditor::getInstance();
        if (editor->getActiveManipulator() == picker)
            editor->restoreOverrideManipulator();
        delete picker;
    }
}

// Switches picking on or off for the pipette in m_balanceMode. Switching on reuses a picker that
// still exists. Switching off drops the picker, unchecks the mode's buttons and sets the mode to
// 0; without a picker it still does the last two.
void MvGuiLumidorExposure::activateBalancePicker(bool on)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (on) {
        if (!m_picker) {
            m_picker = new MvGsManipWBalance(m_device, this, nullptr, nullptr);
            connect(m_picker, &MvGsManipWBalance::signalWBFinished, this, &MvGuiLumidorExposure::slotBalanceFinished);
        }
        editor->setOverrideManipulator(m_picker);
        return;
    }
    // Forgotten first: the editor's restore deactivates the picker, which calls back here.
    if (MvGsManipWBalance* picker = m_picker) {
        m_picker = nullptr;
        disconnect(picker, nullptr, this, nullptr);
        // Another manipulator may have taken over in the meantime, and a restore would then act on
        // that one.
        if (editor->getActiveManipulator() == picker)
            editor->restoreOverrideManipulator();
        // Deletion is deferred because slotBalanceFinished arrives here from the picker's own
        // signal, so the picker's code may still be on the call stack.
        picker->deleteLater();
    }
    // m_balanceMode still names the ending mode at this point and selects the buttons, which is
    // why it is cleared last. Gray has a pipette on both pages, and both are released.
    QList<QToolButton*> pipettes;
    if (m_balanceMode == 1)
        pipettes = {m_ui.theTBWhiteBalance};
    else if (m_balanceMode == 2)
        pipettes = {m_ui.theTBGrayBalanceAuto, m_ui.theTBGrayBalanceExpert};
    else if (m_balanceMode == 3)
        pipettes = {m_ui.theTBBlackBalance};
    const QList<QToolButton*> all{m_ui.theTBWhiteBalance, m_ui.theTBGrayBalanceAuto, m_ui.theTBGrayBalanceExpert,
                                  m_ui.theTBBlackBalance};
    // Unchecking emits toggled, which could lead back into this method. The earlier blocking
    // states are kept and put back, so a button that was already blocked stays blocked.
    QList<bool> blocked;
    for (QToolButton* button : all)
        blocked << button->blockSignals(true);
    for (QToolButton* button : qAsConst(pipettes))
        button->setChecked(false);
    for (int i = 0; i < all.size(); ++i)
        all[i]->blockSignals(blocked[i]);
    m_balanceMode = 0;
}

void MvGuiLumidorExposure::uncheckOtherPipettes(int mode)
{
    if (mode != 1)
        m_ui.theTBWhiteBalance->setChecked(false);
    if (mode != 2) {
        m_ui.theTBGrayBalanceAuto->setChecked(false);
        m_ui.theTBGrayBalanceExpert->setChecked(false);
    }
    if (mode != 3)
        m_ui.theTBBlackBalance->setChecked(false);
}

void MvGuiLumidorExposure::slotWhiteBalanceToggled(bool on)
{
    if (on) {
        // The others are unchecked before the mode is set. If that reaches another pipette's
        // toggle slot, its off path clears m_balanceMode and would wipe out a mode stored earlier.
        uncheckOtherPipettes(1);
        m_balanceMode = 1;
    }
    activateBalancePicker(on);
}

void MvGuiLumidorExposure::slotGrayBalanceToggled(bool on)
{
    if (on) {
        uncheckOtherPipettes(2);
        m_balanceMode = 2;
    }
    activateBalancePicker(on);
}

void MvGuiLumidorExposure::slotBlackBalanceToggled(bool on)
{
    if (on) {
        uncheckOtherPipettes(3);
        m_balanceMode = 3;
    }
    activateBalancePicker(on);
}

// Ends picking and writes the picked rectangle to the driver; in mode 2, for example, it goes to
// WBRoi. A report that arrives when no picker is held is ignored.
void MvGuiLumidorExposure::slotBalanceFinished(const QRect& rect)
{
    if (!m_picker)
        return;
    // Saved first, because activateBalancePicker(false) sets m_balanceMode to 0 and the target
    // parameter could no longer be chosen.
    const int mode = m_balanceMode;
    activateBalancePicker(false);
    // Qt stacks override cursors, so this call needs its matching restore below, whatever mode was
    // active.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MvProgressIndicator* progress = MvProgressIndicator::getInstance();
    progress->startProgress(0u, false);
    const int id = balanceParameter(mode);
    if (id >= 0)
        setParam(m_device, id, QVariant(rect));
    progress->breakProgress(false);
    QApplication::restoreOverrideCursor();
    m_balanceMode = 0;
}

void MvGuiLumidorExposure::slotResetGrayBalanceClicked()
{
    if (m_device)
        m_device->resetDeviceSettings(m_device->resetDevice(), 8);
}

void MvGuiLumidorExposure::slotResetBalanceClicked()
{
    if (!m_device)
        return;
    // The active pipette decides how much is reset. Mode 2 passes the same value as the gray reset
    // slot above.
    switch (m_balanceMode) {
    case 0:
        m_device->resetDeviceSettings(m_device->resetDevice(), 28);
        break;
    case 1:
        m_device->resetDeviceSettings(m_device->resetDevice(), 24);
        m_ui.theTBWhiteBalance->setChecked(false);
        break;
    case 2:
        m_device->resetDeviceSettings(m_device->resetDevice(), 8);
        m_ui.theTBGrayBalanceAuto->setChecked(false);
        m_ui.theTBGrayBalanceExpert->setChecked(false);
        break;
    default:
        m_device->resetDeviceSettings(m_device->resetDevice(), 4);
        m_ui.theTBBlackBalance->setChecked(false);
        break;
    }
    if (m_balanceMode != 0)
        activateBalancePicker(false);
}

void MvGuiLumidorExposure::slotToolResetClicked()
{
    // Nothing is reset, and picking goes on, while HighDynamic is non-zero.
    if (!m_device || param(m_device, LumidorPanelDriver::HighDynamic).toInt() != 0)
        return;
    m_device->resetDeviceSettings(m_device->resetDevice(), 30);
    if (m_balanceMode != 0 || m_picker)
        activateBalancePicker(false);
    slotColorSkewSliderChanged(0);
    slotColorSkewSpinBoxChanged(0);
}

void MvGuiLumidorExposure::showEvent(QShowEvent* event)
{
    MvToolBase* tool = toolShowing(this);
    // The comparison with m_tool keeps repeated shows from connecting the same tool again, which
    // would run the reset several times per click.
    if (tool && tool != m_tool) {
        m_tool = tool;
        connect(tool, &MvToolBase::resetButtonClicked, this, &MvGuiLumidorExposure::slotToolResetClicked);
    }
    QWidget::showEvent(event);
    event->accept();
}

void MvGuiLumidorExposure::hideEvent(QHideEvent* event)
{
    // Picking ends with the panel's visibility, so the editor is not left with a picker whose
    // buttons are hidden.
    activateBalancePicker(false);
    QWidget::hideEvent(event);
    event->accept();
}

// One button both starts and cancels the setup. A click during a run just asks the driver to stop;
// the panel is put back by endAutoSetup once the driver reports. It needs the local form, which
// creates thePBAutoSetup.
void MvGuiLumidorExposure::slotAutoSetupClicked()
{
    if (!m_device)
        return;
    const int index = m_device->currentDevice();
    if (m_autoSetupRunning) {
        m_device->breakCalibrateShading(index);
        return;
    }
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    // Calibration is tried only after live video has stopped. If either step fails, the flag stays
    // false and live video is switched on again.
    if (!manager->startLiveVideo(false).isError())
        m_autoSetupRunning = m_device->calibrateShading(index, RkPhotoDevice::AutoSetup);
    if (!m_autoSetupRunning) {
        manager->startLiveVideo(true);
        return;
    }
    MvProgressIndicator::getInstance()->startProgress(0.0, 100.0, false, 0, false);
    m_ui.thePBAutoSetup->setText(tr("Cancel"));
    if (m_tool)
        m_tool->setEnabled(true, false);
    // Connected for the length of one run and removed in endAutoSetup; otherwise a second run
    // would get its reports twice.
    connect(m_device.data(), &LumidorPanelDriver::signalPhotoDeviceShadingStatus, this,
            &MvGuiLumidorExposure::slotAutoSetupProgress);
    connect(m_device.data(), &LumidorPanelDriver::signalPhotoDeviceShadingComplete, this,
            &MvGuiLumidorExposure::slotAutoSetupComplete);
}

void MvGuiLumidorExposure::slotAutoSetupProgress(int progress, int, RkAppStatus status)
{
    // An error ends the setup here; so does the driver's last report of a cancelled setup.
    if (status.isError() || (progress == -1 && status.isWarning())) {
        endAutoSetup();
        return;
    }
    MvProgressIndicator::getInstance()->slotSetProgress(progress, false);
}

void MvGuiLumidorExposure::slotAutoSetupComplete(int kind)
{
    // The completion signal carries the kind of calibration, and other kinds must not end this
    // run.
    if (kind == RkPhotoDevice::AutoSetup)
        endAutoSetup();
}

void MvGuiLumidorExposure::endAutoSetup()
{
    m_ui.thePBAutoSetup->setText(tr("Auto setup"));
    MvProgressIndicator::getInstance()->breakProgress(true);
    m_autoSetupRunning = false;
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    // Tested only now, so that the button, the progress display, the flag and live video are
    // restored even when the device is gone.
    if (!m_device)
        return;
    disconnect(m_device.data(), &LumidorPanelDriver::signalPhotoDeviceShadingStatus, this,
               &MvGuiLumidorExposure::slotAutoSetupProgress);
    disconnect(m_device.data(), &LumidorPanelDriver::signalPhotoDeviceShadingComplete, this,
               &MvGuiLumidorExposure::slotAutoSetupComplete);
}
