#pragma once

#include "common/parameterif/parameterdescriptor.h"

#include <cstdint>

// The descriptor tables and value lists of a camera's image-processing and exposure-control
// parameters. Constant data: complete before the first export runs and never written.
// ProcessingParameter registers whole tables (see processingparameterregistration.h) and binds
// its accessors into these rows; until then getter, setter and spec handler are null.

struct ProcessingTable
{
    const ParameterDescriptor* rows;
    int32_t count;
};

struct ProcessingValueList
{
    const int32_t* values;
    int32_t count;
};

extern const ProcessingTable kProcessingGeneralTable;          // 12 rows, constructor
extern const ProcessingTable kProcessingExposureControlTable;  // 7 rows, constructor
extern const ProcessingTable kProcessingColourTable;           // 12 rows, colour sensors
extern const ProcessingTable kProcessingServiceTable;          // 3 rows, first service mode
extern const ProcessingTable kProcessingNoiseFilterTable;      // feature bit 1
extern const ProcessingTable kProcessingSharpnessTable;        // feature bit 2
extern const ProcessingTable kProcessingHdrTable;              // feature bit 4
extern const ProcessingTable kProcessingHdrColourTable;        // feature bit 4, colour sensors only
extern const ProcessingTable kProcessingBlackBalanceTable;     // feature bit 8

extern const ProcessingValueList kExposureControlModeValues;
extern const ProcessingValueList kExposureControlAlgorithmValues;
extern const ProcessingValueList kColorMatrixModeValues;
extern const ProcessingValueList kColorSpaceValues;
extern const ProcessingValueList kOrientationValues;
extern const ProcessingValueList kWhiteBalanceModeValues;
extern const ProcessingValueList kWhiteBalanceUpdateModeValues;
extern const ProcessingValueList kOutputFormatsColour;
extern const ProcessingValueList kOutputFormatsMonochrome;

// The range or allowed values of a parameter, kept beside the tables so that the accessors
// read their bounds from one place.
enum class ProcessingRangeKind : int32_t
{
    None,                  // no range
    Bounds,                // minimum .. maximum, for every element
    SensorRoi,             // x, y: minimum .. maximum; width, height: one sensor pixel (1/width,
                           // 1/height of the camera's sensor) .. maximum
    Values,                // one of the allowed values
    OutputFormats,         // the group's output-format list (colour or monochrome)
    EngineIlluminations,   // the illuminations the processing engine holds
    CameraExposureLimits,  // the camera's current exposure limits held by the group
    CameraGainLimits,      // the camera's current gain limits held by the group
};

struct ProcessingParameterRange
{
    ParameterId id;
    ProcessingRangeKind kind;
    double minimum;
    double maximum;
    const ProcessingValueList* allowed;
};

// The range of a parameter of these tables, or null for an id they do not hold.
const ProcessingParameterRange* findProcessingParameterRange(ParameterId id);
