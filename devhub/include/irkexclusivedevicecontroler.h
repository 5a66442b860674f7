#pragma once

#include "devhub_export.h"

#include <QMetaType>

class QObject;
class RkPhotoDevice;

// Whoever takes the camera exclusively through the device-set manager. The manager fills the
// members: the granting camera, and whether full control was asked for. A controller that sets
// thePreviewReceiver gets the live frames as preview events while it holds control.
class DEVHUB_EXPORT iRkExclusiveDeviceControler
{
public:
    iRkExclusiveDeviceControler();
    // Gives back control, or its place in the queue of waiting controllers.
    virtual ~iRkExclusiveDeviceControler();

    iRkExclusiveDeviceControler(const iRkExclusiveDeviceControler&) = delete;
    iRkExclusiveDeviceControler& operator=(const iRkExclusiveDeviceControler&) = delete;

    // Another controller took the camera; this one waits.
    virtual void exclusiveControlLost();
    // The camera came back after the later controller released it.
    virtual void exclusiveControlRestored();
    virtual void exclusiveControlSlot2();
    virtual void exclusiveControlSlot3();

    RkPhotoDevice* theDevice;
    QObject* thePreviewReceiver;
    bool theFullControl;
};

Q_DECLARE_METATYPE(iRkExclusiveDeviceControler*)
