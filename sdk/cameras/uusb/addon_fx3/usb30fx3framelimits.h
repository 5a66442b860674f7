#pragma once

#include <cstdint>

struct Usb30Fx3ModelRecord;

// Frame limits as the camera reports them, narrowed by a model's row.
struct Usb30Fx3FrameLimits
{
    int32_t maxExposureUs;
    double minGain;
    double maxGain;
    double minFrameRate;
    double maxFrameRate;
};

// Exposure and gain: the row's maximum exposure and maximum gain cap when above 0 and below the
// camera's; its minimum gain raises the camera's (below 0: 1 / baseGain). Frame rate: the row's
// maximum caps when positive, its minimum raises when not negative.
void applyUsb30Fx3FrameLimits(const Usb30Fx3ModelRecord& model, double baseGain, Usb30Fx3FrameLimits& limits);
