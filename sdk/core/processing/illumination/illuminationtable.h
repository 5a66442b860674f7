#pragma once

#include <cstdint>

// The built-in illumination records. Only the table's length is used: the illumination set-up
// keeps at most that many of the processing library's light sources.
struct IlluminationTableEntry
{
    int32_t index;
    double first;
    double second;
};

constexpr int32_t kIlluminationTableSize = 3;
extern const IlluminationTableEntry kIlluminationTable[kIlluminationTableSize];
