#pragma once

#include <cstdint>

// What the orientation post-processing does for each orientation code 0 to 7: which image
// transform it runs and whether that exchanges width and height or can work in place.
struct OrientationEntry
{
    int32_t code;
    int32_t transformCode;
    bool swapsAxes;
    bool inPlace;
    bool transform;  // false: the image is left as it is
};

constexpr int32_t kOrientationTableSize = 8;
// In code order.
extern const OrientationEntry OrientationTable[kOrientationTableSize];

// The entry of a code, or null for a code not in the table.
const OrientationEntry* findOrientation(int32_t code);
