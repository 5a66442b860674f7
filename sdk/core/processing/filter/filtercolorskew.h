#pragma once

#include "processing/filter/filterwithsinglevalue.h"

// The colour skew into the image-correction block, switched on from a magnitude of 0.01.
class FilterColorSkew : public FilterWithSingleValue<double>
{
public:
    explicit FilterColorSkew(ImageProcessingInterface* adapter);
    int32_t setValue(double value) override;
};
