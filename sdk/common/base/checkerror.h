#pragma once

#include "common/base/sourcepath.h"

#include <cstdint>

// The SDK's result check: true for a result of 0 or more; a negative result is written to the
// error log with its name, the reporting source (path below the SDK folder, no extension) and
// line, and false is returned. Callers hand the code up unchanged.
bool checkErrorAndLog(int32_t result, const char* sourceFile, int32_t line);

// The check at the place of the call.
#define VEXCAM_CHECK(result) checkErrorAndLog((result), VEXCAM_SOURCE_PATH, __LINE__)
