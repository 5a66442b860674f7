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

struct UsbAbsModelRecord
{
    char modelName[32];
    int32_t featureWord;  // 0 or 256 in the shipped models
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
};

constexpr int32_t kUsbAbsModelCount = 3;
// In registration order: Brisklane5, Brisklane3, J4W USB.
extern const UsbAbsModelRecord kUsbAbsModels[kUsbAbsModelCount];
