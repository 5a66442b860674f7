/*
 * Supplies the cursor image and the grey-mode answer for the inherited picker, and switches the
 * panel's picker off once the pick ends.
 */
#include "mvgsmanipwbalance.h"

#include "mvctrlgui.h"
#include "mvmfkernel.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

MvGsManipWBalance::MvGsManipWBalance(RkPhotoDevice* camera, QObject* parent, QUndoStack* undoStack)
    : MvGsBalancePicker(parent, undoStack)
    , theCamera(camera)
{
}

QString MvGsManipWBalance::cursorPath(double) const
{
    return QString(":/morvaleresources/pipette-%1.png").arg(MvMFKernel::scaleText());
}

bool MvGsManipWBalance::isGrayscale() const
{
    // A null camera counts as a colour one.
    return theCamera && theCamera->getCameraParam(RkPhotoDeviceDriver::Grayscale).toBool();
}

void MvGsManipWBalance::pickerDeactivated()
{
    if (MvCtrlGui* panel = MvMFKernel::getInstance()->cameraPanel)
        panel->switchBalancePicker(false);
}
