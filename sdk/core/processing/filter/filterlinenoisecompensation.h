#pragma once

#include "processing/filter/processingfilter.h"

// Switches the line-noise compensation stage after the flag whenever the frame's pipeline changes.
class FilterLineNoiseCompensation : public ProcessingFilter
{
public:
    explicit FilterLineNoiseCompensation(ImageProcessingInterface* adapter);
    int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) override;
    // Active from the start; no feature bit.
    int32_t detect(int32_t& featureMask) override;

private:
    int32_t m_lastPipeline = -1;
};
