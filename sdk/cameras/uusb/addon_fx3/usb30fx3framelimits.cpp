#include "usb30fx3framelimits.h"

#include "usb30fx3modeltable.h"

void applyUsb30Fx3FrameLimits(const Usb30Fx3ModelRecord& model, double baseGain, Usb30Fx3FrameLimits& limits)
{
    if (model.maxExposureUs > 0 && model.maxExposureUs < limits.maxExposureUs)
        limits.maxExposureUs = model.maxExposureUs;
    if (model.minGain < 0) {
        if (baseGain > 0)
            limits.minGain = 1.0 / baseGain;
    } else if (model.minGain > limits.minGain) {
        limits.minGain = model.minGain;
    }
    if (model.maxGain > 0 && model.maxGain < limits.maxGain)
        limits.maxGain = model.maxGain;
    if (model.maxFrameRate > 0 && model.maxFrameRate < limits.maxFrameRate)
        limits.maxFrameRate = model.maxFrameRate;
    if (model.minFrameRate >= 0 && model.minFrameRate > limits.minFrameRate)
        limits.minFrameRate = model.minFrameRate;
}
