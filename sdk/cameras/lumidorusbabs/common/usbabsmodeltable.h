#pragma once

#include <cstdint>

// The models of the older USB 2.0 camera line and their image-mode rows. Constant data,
// complete before the first export runs; the legacy USB 2.0 class registers the models in table
// order and builds its image modes from the rows.

struct UsbAbsModeEntry
{
    int32_t flag;             // 1 in one row per model
    int32_t resolutionIndex;  // must be below the model's resolution count
    int32_t acquisitionMode;  // 1 live, 2 snapshot; also the preferred acquisition mode
    int32_t width;
    int32_t height;
    int32_t pixelRatio[4];
    int32_t builderValues[6];  // read by the legacy mode builder
    int32_t colourArrangement[4];
    int32_t lastValue;
    const char* name;
};

// One readout mode of a model's sensor: the image modes name it by index. The two flag words and
// the readout index travel in the module's resolution record; a region on the sensor is aligned
// to the granularity.
struct UsbAbsReadoutMode
{
    int32_t id;
    int32_t flagWords[2];
    int32_t spare;
    int32_t readoutIndex;
    int32_t subsampling[2];
    int32_t averaging[2];
    int32_t summing[2];
    int32_t granularity[2];
};

// An exposure range the camera does not report itself; count 0 = none.
struct UsbAbsExposureRange
{
    int32_t count;
    int32_t lower;
    int32_t upper;
    int32_t step;
};

// The image information carries the start's exposure values when the camera runs capture mode 2.
constexpr uint32_t kUsbAbsDelayedExposureProperty = 0x4000;

struct UsbAbsModelRecord
{
    char modelName[32];
    int32_t featureWord;  // byte 0: trigger input; bytes 1 to 3: trigger outputs T1 to T3
    int32_t sensorClock;
    int32_t modeWord;  // copied into every mode of the model
    int32_t colourChannels;
    int32_t deviceNumber;
    char modelCode[20];
    double pixelPitchX;  // micrometres
    double pixelPitchY;
    int32_t sensorWidth;
    int32_t sensorHeight;
    int32_t exposureCapUs;  // the legacy class caps the exposure range here
    const char* defaultParameterSet;  // zero-terminated parameter-list text
    int32_t defaultParameterSetLength;
    int32_t resolutionCount;  // entries of the resolution list the legacy class keeps
    const UsbAbsModeEntry* modes;
    int32_t modeCount;
    char firmwarePattern[16];
    const char* moduleFileName;
    const UsbAbsReadoutMode* readoutModes;  // resolutionCount entries
    int32_t gainBase;  // register value of gain 1.0; negative: the camera's own
    double gainSlope;  // register units per unit of gain above 1.0
    double gainMin;
    double gainMax;
    double furtherValue;
    int32_t exposureMinUs;  // 0 = no clamp
    int32_t defaultExposureUs;
    int32_t exposureOffsetUs;  // added to the camera's exposure bounds
    UsbAbsExposureRange extraExposure;
    double colourFactors[3];
    uint32_t modelProperty;
};

constexpr int32_t kUsbAbsModelCount = 3;
// In registration order: Brisklane5, Brisklane3, J4W USB.
extern const UsbAbsModelRecord kUsbAbsModels[kUsbAbsModelCount];
