#pragma once

#include "processingparametertables.h"

#include <cstdint>

class ParameterBase;

// The handlers the group binds into the handler slots of every row it registers; without them
// the rows keep their null slots.
struct ProcessingHandlers
{
    ParameterGetter getter;
    ParameterSetter setter;
    ParameterSpecHandler specHandler;
};

// The registration steps of the processing parameter group, run on the group at fixed moments.
// Every step copies whole tables into the group's descriptor list; no table is changed.

// Constructor: the general table, then the exposure-control table.
int32_t registerProcessingConstructorTables(ParameterBase& group, const ProcessingHandlers* handlers = nullptr);

// Shading step: removes the black-shading descriptors (enable and available) when the camera
// has no black shading, and the white-shading ones when it has no white shading.
int32_t removeProcessingShadingDescriptors(ParameterBase& group, bool hasWhiteShading, bool hasBlackShading);

// Sensor step for the value of ParameterIdSensorColorChannels: 4 registers the colour table and
// gives the colour flag and the colour output formats, 1 the monochrome ones; any other value
// fails with -2802 (logged) and changes nothing.
int32_t registerProcessingSensorTables(ParameterBase& group, int32_t colourChannels, bool* colour,
                                       const ProcessingValueList** outputFormats,
                                       const ProcessingHandlers* handlers = nullptr);

// Feature step: for each of the bits 1, 2, 4, 8 set in the mask, the colour-only table of the
// bit (colour sensors) and then the table of the bit.
int32_t registerProcessingFeatureTables(ParameterBase& group, uint32_t featureMask, bool colour,
                                        const ProcessingHandlers* handlers = nullptr);

// Service step: registers the service table unless the group is in service mode already, so
// that only the first switch to service mode adds it. The caller sets the flag afterwards.
int32_t registerProcessingServiceTable(ParameterBase& group, const ProcessingHandlers* handlers = nullptr);
