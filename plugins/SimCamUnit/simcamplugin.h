#pragma once

#include "rkdevicedriverplugininterface.h"

#include <QObject>

// The plug-in of the simulated photo device: one camera driver and, when the simulation script
// asks for one, a Z drive.
class SimCamDriverPlugin : public QObject, public RkDeviceDriverPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "SimCamDriverPlugin")
    Q_INTERFACES(RkDeviceDriverPluginInterface)

public:
    QStringList getPhotoDeviceDriverNames() override;
    QStringList getAccessoryDriverNames() override;
    bool createPhotoDeviceDriver(const QString& name, RkPhotoDeviceDriver** out) override;
    bool createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus& status) override;
};
