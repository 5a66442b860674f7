#pragma once

#include <cstdint>

// The model table of the USB 3.0 camera line: which device is which model and what differs
// between models. Constant data, complete before the first export runs and never written.

// An extra image mode derived from one of the camera's own modes.
struct Usb30Fx3DerivedMode
{
    int32_t baseModeId;
    int32_t width;
    int32_t height;
    int32_t shotsX;
    int32_t shotsY;
    int32_t ratioXNumerator;
    int32_t ratioXDenominator;
    int32_t ratioYNumerator;
    int32_t ratioYDenominator;
    int32_t kind;  // stored as the mode's first integer pair
    double scale;
    int32_t colourArrangement[4];
    int32_t preferredAcqMode;
};

// One entry of a factor map: the product of a mode's horizontal subsampling, averaging and
// summing factors, and its value.
struct Usb30Fx3Factor
{
    int32_t key;
    double value;
};

// One entry the camera class copies into the camera-property record.
struct Usb30Fx3PropertyEntry
{
    double value;
    int32_t values[4];
};

struct Usb30Fx3ModelRecord
{
    const char* modelName;
    const char* productCode;
    int32_t vendorId;
    int32_t classIndex;
    const char* sensor;
    double pixelPitchX;  // micrometres
    double pixelPitchY;
    const char* defaultParameterSet;  // zero-terminated parameter-list text
    int32_t defaultParameterSetLength;
    int32_t modeValue;
    int32_t maxExposureUs;  // -1: no limit
    double minFrameRate;    // -1: no limit
    double maxFrameRate;    // -1: no limit
    int32_t recommendedMemoryGb;
    const char* firmwareImage;
    const Usb30Fx3DerivedMode* derivedModes;
    int32_t derivedModeCount;
    bool markShotBases;
    const Usb30Fx3Factor* factorMap;
    int32_t factorCount;
    int32_t minRoiWidth;  // both 0: no minimum
    int32_t minRoiHeight;
    // Camera-class columns; the rows keep the camera's own gain range and these defaults.
    double minGain = 0.0; // below 0: 1 / the camera's base gain; else raises the minimum
    double maxGain = 0.0; // caps the maximum when above 0
    int32_t featureBits = 0;
    int32_t propertyValueA = 0;
    int32_t propertyValueB = 4;
    const Usb30Fx3PropertyEntry* propertyEntries = nullptr;
    int32_t propertyEntryCount = 0;
    uint8_t propertyFlag = 0;
};

constexpr int32_t kUsb30Fx3ModelCount = 24;
extern const Usb30Fx3ModelRecord kUsb30Fx3ModelTable[kUsb30Fx3ModelCount];
// Used when the camera's model name is in no row.
extern const Usb30Fx3ModelRecord kUsb30Fx3DefaultModel;

// The record whose model name equals modelName (zero-terminated, table order), else the default.
const Usb30Fx3ModelRecord& findUsb30Fx3ModelByName(const char* modelName);

// The first record with the vendor id whose product code begins the device's serial number, else
// the default record.
const Usb30Fx3ModelRecord& findUsb30Fx3ModelByDevice(int32_t vendorId, const char* serialNumber);

// The device mapper of one FX3 camera class: the device's record, refused with -115604 when the
// record belongs to another class index. The record is stored also on refusal.
int32_t mapUsb30Fx3Device(int32_t classIndex, int32_t vendorId, const char* serialNumber,
                          const Usb30Fx3ModelRecord** record);
