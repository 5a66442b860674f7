#pragma once

#include "rkphotodevicedriver.h"

// The driver the camera panels are bound to: DevHub's driver with its parameter table and its
// parameter, reset and shading operations, and what the panels ask beyond them. The local camera
// driver and the remote camera client implement it.
class LumidorPanelDriver : public RkPhotoDeviceDriver
{
    Q_OBJECT

public:
    // The local form has the black point and the automatic setup; the remote form has neither
    // and names its ocular-view controls apart.
    enum class PanelForm { Local, Remote };

    using RkPhotoDeviceDriver::RkPhotoDeviceDriver;

    virtual PanelForm panelForm() const = 0;
    // The device the panels address.
    virtual int currentDevice() const = 0;
    // The device a reset from the panels addresses.
    virtual int resetDevice() const = 0;

signals:
    // The panels refresh.
    void signalSettingsChanged();
};
