#pragma once

#include "mvgsbalancepicker.h"

class RkPhotoDevice;

// The multi-fluorescence panel's pipette: its cursor, the camera's grey mode and the panel's end
// of the pick.
class MvGsManipWBalance : public MvGsBalancePicker
{
    Q_OBJECT
public:
    MvGsManipWBalance(RkPhotoDevice* camera, QObject* parent, QUndoStack* undoStack);

protected:
    QString cursorPath(double scale) const override;
    bool isGrayscale() const override;
    void pickerDeactivated() override;

private:
    RkPhotoDevice* theCamera;
};
