#pragma once

// A built-in camera-class table of one fake camera, for programs that link the fake class in:
// the camera lists under `guid` (class name = the guid's text before "::") and every camera it
// creates gets the sensor as it stands at creation. One table per program.

#include "cameras/common/cameraclasstable.h"
#include "core/main/tests/modules/fakecamera.h"

const CameraClassTable* singleFakeCameraTable(const char* guid, const FakeSensor* sensor);
