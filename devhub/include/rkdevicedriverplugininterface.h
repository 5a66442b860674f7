#pragma once

#include "rkappstatus.h"

#include <QStringList>
#include <QtPlugin>

class RkAccessoryDriver;
class RkPhotoDeviceDriver;

// What a device-driver plug-in offers: camera drivers and accessory drivers by name. The caller
// owns every driver created.
class RkDeviceDriverPluginInterface
{
public:
    virtual ~RkDeviceDriverPluginInterface() = default;

    virtual QStringList getPhotoDeviceDriverNames() = 0;
    virtual QStringList getAccessoryDriverNames() = 0;
    virtual bool createPhotoDeviceDriver(const QString& name, RkPhotoDeviceDriver** out) = 0;
    // May succeed with a warning in status.
    virtual bool createAccessoryDriver(const QString& name, RkAccessoryDriver** out, RkAppStatus& status) = 0;
};

#define RkDeviceDriverPluginInterface_iid "com.Quenzaro.plugin.PhotoDeviceDriverPluginInterface/1.0"
Q_DECLARE_INTERFACE(RkDeviceDriverPluginInterface, RkDeviceDriverPluginInterface_iid)
