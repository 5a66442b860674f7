#pragma once

#include "common/base/classexport.h"

#include <cstdint>
#include <vector>

// Accessory controllers a camera class hands to its camera properties (shared ownership). Camera
// classes implement them; the slot order is part of the camera-class interface, so the destructor
// stands last.

// An illumination with one intensity per channel.
class VEXCAM_CLASS_API IlluminationIf
{
public:
    virtual int32_t getChannelCount() = 0;
    virtual int32_t reservedSlot(); // not used by the SDK; -1001
    virtual int32_t getIntensityRange(std::vector<int32_t>& minimum,
                                      std::vector<int32_t>& maximum) = 0;
    virtual int32_t readIntensities(std::vector<int32_t>& intensities) = 0;
    virtual int32_t writeIntensities(const std::vector<int32_t>& intensities) = 0;
    virtual ~IlluminationIf();
};

// A focus (Z) drive.
class VEXCAM_CLASS_API ZControlIf
{
public:
    virtual int32_t getRange(int32_t* minimum, int32_t* maximum) = 0;
    virtual int32_t readPosition(int32_t* position) = 0;
    virtual int32_t reservedSlot(); // not used by the SDK; -1001
    virtual int32_t moveTo(int32_t position) = 0;
    virtual ~ZControlIf();
};
