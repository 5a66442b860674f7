/*
 * Makes the types carried by device signals known to Qt's meta-type system, so that queued
 * connections can store them as arguments.
 */
#include "devhubmetatypes.h"

#include "devhubevents.h"
#include "irkexclusivedevicecontroler.h"
#include "rkappstatus.h"
#include "rkimage.h"

#include <QMetaType>
#include <QVariant>
#include <QVector>

void registerDevHubMetaTypes()
{
    // The static's initialiser runs on the first call only.
    static const bool registered = [] {
        qRegisterMetaType<RkAppStatus>("RkAppStatus");
        qRegisterMetaType<TransferData*>("TransferData*");
        qRegisterMetaType<RkImage*>("RkImage*");
        qRegisterMetaType<QVector<QVariant>>("QVector<QVariant>");
        qRegisterMetaType<iRkExclusiveDeviceControler*>("iRkExclusiveDeviceControler*");
        return true;
    }();
    (void)registered;
}
