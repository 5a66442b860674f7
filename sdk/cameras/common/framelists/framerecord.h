#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One frame of a camera's frame list. The same record serves as template, minimum and maximum.
// Records are copied whole and their fields addressed by byte offset (getFrameFeatureOffset), so
// the layout is fixed: 128 bytes, gain and frame rate 8-byte aligned behind an explicit pad word.
struct FrameRecord
{
    int32_t index;
    int32_t imageMode;
    int32_t repetitions; // 0: the frame repeats without end
    int32_t active;      // 0: skipped
    int32_t exposureUs;
    int32_t alignmentPad; // never read; keeps gain on an 8-byte boundary
    double gain;
    double frameRate;
    int32_t sensorFrequencyIndex;
    int32_t testPattern;
    int32_t scannerEnable;
    int32_t scannerX;
    int32_t scannerY;
    int32_t preDelay;
    int32_t postDelay;
    int32_t triggerInputMode;
    int32_t reservedTrigger;
    int32_t triggerOutputMode[3];
    int32_t roiX;
    int32_t roiY;
    int32_t roiWidth;
    int32_t roiHeight;
    // What the camera uses: the ROI moved by the image mode's window offsets.
    int32_t effectiveRoiX;
    int32_t effectiveRoiY;
    int32_t effectiveRoiWidth;
    int32_t effectiveRoiHeight;
    int32_t roiOffsetX;
    int32_t roiOffsetY;
};

static_assert(sizeof(FrameRecord) == 128, "camera classes rely on a 128-byte frame record");
static_assert(offsetof(FrameRecord, gain) == 24, "gain must follow the pad word");
static_assert(offsetof(FrameRecord, roiOffsetY) == 124, "frame record layout");

// A region of interest in pixels of an image mode.
struct Roi
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Frame-feature ids of a camera class (ParameterIdFrameFeatures...).
using FrameFeatureIdList = std::vector<uint32_t>;

// What a camera class's initFrameList hands to FrameListManagerUserParameter::setFrameList. The
// records stay the caller's; minimum and maximum are either both given or the list has no limits.
struct FrameListSetup
{
    int32_t frameCount = 1;
    const FrameRecord* minimum = nullptr;
    const FrameRecord* maximum = nullptr;
    const FrameRecord* frameTemplate = nullptr;
    FrameFeatureIdList featureIds;
    int32_t minimumRoiWidth = 0;
    int32_t minimumRoiHeight = 0;
};

// Fills a frame record with the frame defaults; kind (0 minimum, 1 maximum, 2 current) is
// accepted for the callers' sake, the defaults are the same for every kind and callers set the
// limits they know.
inline void initFrameRecord(FrameRecord& record, int32_t /*kind*/)
{
    record = FrameRecord{};
    record.imageMode = 0;
    record.repetitions = 1;
    record.exposureUs = 1000;
    record.gain = 1.0;
    record.frameRate = 20.0;
}
