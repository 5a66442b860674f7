#pragma once

#include "cameras/common/cameraclasslog.h"

// Failures of the plain USB library and camera class carry this source name.
#define UUSB_CHECK(code) checkAndLogClassError((code), "cameras/uusb/uusb", __LINE__)
#define UUSB_FAIL(code) failWithClassError((code), "cameras/uusb/uusb", __LINE__)
