#pragma once

#include <cstdint>

// A parameter id: the top four bits give the value type, the low 28 bits the parameter number,
// whose range selects one of eleven groups.
using ParameterId = uint32_t;

enum ParameterValueType : int32_t
{
    ParameterTypeBool = 1,
    ParameterTypeInt = 2,
    ParameterTypeDouble = 3,
    ParameterTypeString = 4,
};

// What a get asks for.
enum ParameterQuery : int32_t
{
    ParameterQueryCurrent = 0,
    ParameterQueryMin = 1,
    ParameterQueryMax = 2,
};

// Access of a descriptor; a set needs ParameterWrite or ParameterReadWrite.
enum ParameterAccess : int32_t
{
    ParameterRead = 1,
    ParameterWrite = 2,
    ParameterReadWrite = 3,
};

// The group number 1 to 11 of an id, 0 for a number outside every group's range.
constexpr int32_t getParameterGroup(ParameterId id)
{
    const uint32_t number = id & 0x0FFFFFFFu;
    struct Range
    {
        uint32_t first;
        uint32_t last;
    };
    constexpr Range ranges[] = {{0x000, 0x007}, {0x080, 0x088}, {0x100, 0x10B}, {0x180, 0x1B5},
                                {0x200, 0x268}, {0x280, 0x2A0}, {0x300, 0x30F}, {0x380, 0x38B},
                                {0x400, 0x403}, {0x480, 0x480}, {0x500, 0x512}};
    for (int32_t group = 0; group < 11; ++group) {
        if (number >= ranges[group].first && number <= ranges[group].last)
            return group + 1;
    }
    return 0;
}
