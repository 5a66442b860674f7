#pragma once

#include "common/parameterif/parameterid.h"

#include <cstdint>

class ParameterBase;

// Handlers of a descriptor are plain functions whose first argument is the group, so that the
// descriptor tables can be constant data. A getter is called as (group, id, values, start, count,
// query) for integers and doubles, and as (group, id, buffer, length, start, 0) for strings.
using ParameterGetter = int32_t (*)(ParameterBase* group, ParameterId id, void* values, int32_t start,
                                    int32_t count, int32_t query);
// A setter is called as (group, id, values, start, count); strings pass the text and count 1.
using ParameterSetter = int32_t (*)(ParameterBase* group, ParameterId id, const void* values,
                                    int32_t start, int32_t count);
// Fills the allowed values of a parameter.
using ParameterSpecHandler = int32_t (*)(ParameterBase* group, ParameterId id, int32_t* outType,
                                         int32_t* outAccess, int32_t* outFirstIndex, int32_t* outCount,
                                         int32_t* outKind, int32_t* values, int32_t* numValues);

// One parameter of a group: 56 bytes, the element of every descriptor table.
struct ParameterDescriptor
{
    ParameterId id;
    uint32_t reserved;
    int32_t valueType;     // ParameterValueType; booleans go through the integer calls
    int32_t access;        // ParameterAccess
    int32_t specKind;      // 1 to 4; kind 3 lists its allowed values through its value-list handler
    bool minMaxSupported;  // whether minimum and maximum queries are answered
    int32_t firstIndex;    // lowest start index a caller may give
    int32_t elementLimit;  // start + count must not exceed it
    ParameterGetter getter;
    ParameterSetter setter;
    ParameterSpecHandler specHandler;
};

static_assert(sizeof(ParameterDescriptor) == 56, "descriptor tables rely on the 56-byte record");

// The kind whose allowed values are listed.
constexpr int32_t kParameterSpecKindList = 3;
