#pragma once

#include "lumidorpaneldriver.h"
#include "mvgsbalancepicker.h"

#include <QPointer>

class MvGuiLumidorExposure;

// The exposure panel's balance pipette: the camera's grey mode chooses the value box's rows, and
// the panel hears when the pick ends.
class MvGsManipWBalance : public MvGsBalancePicker
{
    Q_OBJECT
public:
    MvGsManipWBalance(LumidorPanelDriver* device, MvGuiLumidorExposure* panel, QObject* parent, QUndoStack* undoStack);

    // ":/morvaleresources/pipette%1.png": %1 empty below 1.25, else "-" and the factor in percent.
    static QString cursorPathFor(double scale);

protected:
    QString cursorPath(double scale) const override { return cursorPathFor(scale); }
    bool isGrayscale() const override;
    void pickerDeactivated() override;

private:
    QPointer<LumidorPanelDriver> m_device;
    QPointer<MvGuiLumidorExposure> m_panel;
};
