#pragma once

// What the panels use of their driver beyond the parameter table: the device they address and
// the device a reset addresses (the local driver's "current device", -1).
#include "lumidorpaneldriver.h"

#ifdef KESTRIX_REMOTE_PANELS
#include "rkremotecamdevice.h"
#else
#include "mvlumidordevice.h"
#endif

namespace lumidorpanel {

inline int currentDevice(const LumidorPanelDriver* driver)
{
#ifdef KESTRIX_REMOTE_PANELS
    return driver->currentDevice();
#else
    return driver->getActiveDevice();
#endif
}

inline int resetDevice(const LumidorPanelDriver* driver)
{
#ifdef KESTRIX_REMOTE_PANELS
    return driver->currentDevice();
#else
    (void)driver;
    return -1;
#endif
}

} // namespace lumidorpanel
