#pragma once

#include "common/base/classexport.h"
#include "common/base/sourcepath.h"

#include <cstdint>

class VexcamLogger;

// Error logging of camera-class code. The SDK hands its logger to every camera-class library at
// initialisation; until then nothing is written.

// Sets the logger (null switches class error logging off).
VEXCAM_CLASS_API void setCameraClassErrorLogger(VexcamLogger* logger);

// Hands one error to the logger as writeError(code, file, line, name, description).
VEXCAM_CLASS_API void logCameraClassError(const char* file, int32_t line, int32_t code,
                                          const char* name, const char* description);

// One line for a failure of a particular device, which the code alone cannot name:
// "[Error] <code> (<name>) <device>: <description>".
VEXCAM_CLASS_API void logCameraClassDeviceError(int32_t code, const char* device);

// True for a code of 0 or more; otherwise logs the code with its name and description from the
// error table and returns false. The code passes up unchanged.
VEXCAM_CLASS_API bool checkAndLogClassError(int32_t code, const char* file, int32_t line);

// The check at the place of the call, naming this source file.
#define CLASS_CHECK(code) checkAndLogClassError((code), VEXCAM_SOURCE_PATH, __LINE__)

// Logs a failure and hands its code back, for a return at the place of the call.
inline int32_t failWithClassError(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}
#define CLASS_FAIL(code) failWithClassError((code), VEXCAM_SOURCE_PATH, __LINE__)
