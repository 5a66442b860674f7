#pragma once

#include "processing/filter/filterwithsinglevalue.h"

// Saturation -1 to 1 as the colour factor (1 + x) / (1 - x) of the image-correction block, at
// most 32.
class FilterColorSaturation : public FilterWithSingleValue<double>
{
public:
    explicit FilterColorSaturation(ImageProcessingInterface* adapter);
    int32_t setValue(double value) override;
};
