/*
 * Lets a controller give up exclusive control when it is destroyed, through its device if it has
 * one and otherwise through the manager. Construction grants nothing: theDevice is null and
 * theFullControl false. The notification bodies here do nothing.
 */
#include "irkexclusivedevicecontroler.h"

#include "mvdevicesetmanager.h"
#include "rkphotodevice.h"

iRkExclusiveDeviceControler::iRkExclusiveDeviceControler()
    : theDevice(nullptr), thePreviewReceiver(nullptr), theFullControl(false)
{
}

iRkExclusiveDeviceControler::~iRkExclusiveDeviceControler()
{
    // A controller granted without a camera still holds control at the manager.
    if (theDevice)
        theDevice->releaseExclusiveControl(this);
    else
        MvDeviceSetManager::releaseIfExisting(this);
}

void iRkExclusiveDeviceControler::exclusiveControlLost() {}

void iRkExclusiveDeviceControler::exclusiveControlRestored() {}

void iRkExclusiveDeviceControler::exclusiveControlSlot2() {}

void iRkExclusiveDeviceControler::exclusiveControlSlot3() {}
