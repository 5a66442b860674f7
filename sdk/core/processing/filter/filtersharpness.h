#pragma once

#include "processing/filter/processingfilter.h"

// The sharpness as the sharpening stage's fixed-point strength (12 fraction bits, 4096 for 1.0);
// a strength below 42 switches the stage off.
class FilterSharpness : public ProcessingFilter
{
public:
    explicit FilterSharpness(ImageProcessingInterface* adapter);
    int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) override;
    // Active with feature bit 2 when the sharpening parameters can be read; notes their strength.
    int32_t detect(int32_t& featureMask) override;

    // The strength code of a sharpness value scaled by the frame's factor: mantissa and fraction bits.
    struct Code
    {
        int32_t mantissa;
        int32_t fractionBits;
        int32_t value() const;
    };
    static Code codeOf(double sharpness, double frameFactor);

private:
    int32_t switchStage(int32_t code);

    int32_t m_lastCode = 0;
    int32_t m_lastPipeline = -1;
};
