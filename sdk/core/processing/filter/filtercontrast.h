#pragma once

#include "processing/filter/filterwithsinglevalue.h"

// Contrast -1 to 1 as the factor 3^x of the tone curve (colour or monochrome LUT stage).
class FilterContrast : public FilterWithSingleValue<double>
{
public:
    explicit FilterContrast(ImageProcessingInterface* adapter);
    int32_t setValue(double value) override;
};
