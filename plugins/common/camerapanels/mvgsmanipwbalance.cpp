/*
 * Ties the balance pipette to the exposure panel; both pointers are checked before use, as the
 * driver or the panel may be destroyed first.
 */
#include "mvgsmanipwbalance.h"

#include "lumidorpaneldriver.h"
#include "mvguilumidorexposure.h"

MvGsManipWBalance::MvGsManipWBalance(LumidorPanelDriver* device, MvGuiLumidorExposure* panel, QObject* parent,
                                     QUndoStack* undoStack)
    : MvGsBalancePicker(parent, undoStack), m_device(device), m_panel(panel)
{
}

QString MvGsManipWBalance::cursorPathFor(double scale)
{
    // A scale of 1 gives pipette.png, 1.5 gives pipette-150.png.
    const QString size = scale < 1.25 ? QString() : QStringLiteral("-") + QString::number(scale * 100);
    return QStringLiteral(":/morvaleresources/pipette%1.png").arg(size);
}

bool MvGsManipWBalance::isGrayscale() const
{
    return m_device &&
           m_device->getCameraParam(m_device->currentDevice(), LumidorPanelDriver::Grayscale).toBool();
}

void MvGsManipWBalance::pickerDeactivated()
{
    if (m_panel)
        m_panel->activateBalancePicker(false);
}
