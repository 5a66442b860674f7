#pragma once

#include "processing/filter/processingfilter.h"

// The colour balance (red, green, blue, each -1 to 1) as gains of the image-correction block,
// scaled so that ±1 reaches the limit factor of the colour-balance block; it works whatever detect
// found.
class FilterColorBalance : public ProcessingFilter
{
public:
    explicit FilterColorBalance(ImageProcessingInterface* adapter);
    int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) override;
    int32_t detect(int32_t& featureMask) override;

private:
    double m_lastBalance[3] = {};
    bool m_lastKeepBrightness = false;
    bool m_lastValid = false;
};
