#pragma once

// Small readers and writers of camera parameters shared by the options window's camera files:
// results are the SDK's, negative on failure.
#include "Vexcam.h"
#include "kitlog.h"

#include <cstdint>

namespace camopt {

enum : int { kColourFormat = 2, kGreyFormat = 4 };
enum : int { kQueryCurrent = 0, kQueryMin = 1, kQueryMax = 2 };
// The SDK's jobs (shading references, automatic setup): start, status record, end.
enum : uint32_t { kStartJob = 0x20007, kJobStatus = 0x20009, kEndJob = 0x2000A };
constexpr int kJobFinished = 2;

inline bool has(void* camera, uint32_t id) { return Vexcam_HasParameter(camera, id) >= 0; }

inline bool getDouble(void* camera, uint32_t id, double* values, int count = 1, int query = kQueryCurrent)
{
    return Vexcam_GetDoubleParameter(camera, id, values, count, query) >= 0;
}

inline bool getInt(void* camera, uint32_t id, int32_t* values, int count = 1, int query = kQueryCurrent)
{
    return Vexcam_GetIntParameter(camera, id, values, count, query) >= 0;
}

inline bool setInt(void* camera, uint32_t id, int32_t value) { return Vexcam_SetIntParameter(camera, id, value) >= 0; }

inline bool setDouble(void* camera, uint32_t id, double value)
{
    return Vexcam_SetDoubleParameter(camera, id, value) >= 0;
}

// A percentage of a double parameter's range: m + p (M - m) / 100; false when a limit is unreadable.
inline bool percentOfRange(void* camera, uint32_t id, double percent, double* value)
{
    double minimum = 0.0, maximum = 0.0;
    if (!getDouble(camera, id, &minimum, 1, kQueryMin) || !getDouble(camera, id, &maximum, 1, kQueryMax))
        return false;
    *value = minimum + percent * (maximum - minimum) / 100.0;
    return true;
}

// A gain's limits: a minimum below 1.0 counts as 1.0; a failed query is logged and leaves 0.
inline void gainLimits(void* camera, uint32_t id, double* minimum, double* maximum, const char* minimumFailure,
                       const char* maximumFailure)
{
    *minimum = *maximum = 0.0;
    if (!getDouble(camera, id, minimum, 1, kQueryMin))
        KitLog(false, "%s", minimumFailure);
    else if (*minimum < 1.0)
        *minimum = 1.0;
    if (!getDouble(camera, id, maximum, 1, kQueryMax))
        KitLog(false, "%s", maximumFailure);
}

} // namespace camopt
