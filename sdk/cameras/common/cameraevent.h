#pragma once

#include <cstdint>

// A device event of a camera class, a 28-byte record copied whole through the event queue.
#pragma pack(push, 4)
struct CameraEvent
{
    enum Id : int32_t
    {
        ParameterChanged = 1,
        ShadingDataChanged = 2,
    };

    int32_t eventId;
    int32_t data1;      // parameter id, or the shading kind (1 white, else black)
    int32_t data2;      // new value of an integer parameter
    double doubleValue; // new value of a double parameter
    uint8_t further[8]; // passed through unchanged
};
#pragma pack(pop)
static_assert(sizeof(CameraEvent) == 28, "the event record is 28 bytes");
