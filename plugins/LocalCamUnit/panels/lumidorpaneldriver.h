#pragma once

// The driver the camera panels are bound to. The local camera driver builds them over its own
// class; the remote camera client builds the same sources with KESTRIX_REMOTE_PANELS over its
// driver, which offers only the camera driver's contract: the current device id, the virtual
// parameter and reset operations, DevHub's parameter table and signalSettingsChanged.
#ifdef KESTRIX_REMOTE_PANELS
class RkRemoteCamDevice;
using LumidorPanelDriver = RkRemoteCamDevice;
#else
class MvLumidorDevice;
using LumidorPanelDriver = MvLumidorDevice;
#endif
