#pragma once

#include "cameras/common/cameraclasslog.h"

// Failures of the FX3 library and camera class carry this source name.
#define FX3_CHECK(code) checkAndLogClassError((code), "cameras/uusb/addon_fx3/usb3.0fx3", __LINE__)
#define FX3_FAIL(code) failWithClassError((code), "cameras/uusb/addon_fx3/usb3.0fx3", __LINE__)
