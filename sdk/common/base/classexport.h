#pragma once

// The camera-class base API of libVexcam: camera-class modules loaded from the cameras folder
// derive from these classes and call these functions, so they keep default visibility (and are
// listed in the library's version script) while the rest of the library stays hidden.
#define VEXCAM_CLASS_API __attribute__((visibility("default")))
