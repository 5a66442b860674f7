#pragma once

#include "processing/filter/filterwithsinglevalue.h"

class ResultImage;

// The black balance into the black-balance LUT stage, and its measurement on a finished image:
// the level its brightest region sample had before the black balance was applied.
class FilterBlackBalance : public FilterWithSingleValue<double>
{
public:
    explicit FilterBlackBalance(ImageProcessingInterface* adapter);
    // Active with feature bit 8 when the camera's black-balance stage is in the pipelines.
    int32_t detect(int32_t& featureMask) override;
    int32_t setValue(double value) override;

    // region: left, top, width, height as fractions of the image; -4201 for a raw image,
    // -4202 for an unknown format.
    static int32_t calcBlackBalance(const ResultImage& image, const double region[4], double& out);
};
