#pragma once

#include "processing/filter/processingfilter.h"

#include <atomic>

class Camera;

// The continuous noise filter (the facade's accumulating noise stage): its strength before every
// frame, and how many frames of a single acquisition only feed the accumulation.
class FilterContNoise : public ProcessingFilter
{
public:
    explicit FilterContNoise(ImageProcessingInterface* adapter);

    // 1 while active and the level is not 0.
    int32_t isActive(const ProcessingParameterValues& values) override;
    // Runs whether active or not: the level decides the strength.
    int32_t apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw) override;
    // Active with feature bit 1 when the noise stage is in the pipelines.
    int32_t detect(int32_t& featureMask) override;

    // At the start of an acquisition (mode 1 single): plans the frames the noise filter combines
    // into frameCount and restarts the accumulation.
    int32_t updateFrameCount(const ProcessingParameterValues& values, Camera& camera, int32_t acquisitionMode,
                             int32_t& frameCount);
    // The frames still only to accumulate; counts one down when not 0.
    int32_t countDownFrame();
    // Restarts the accumulation; takes the processing lock unless this thread holds it.
    int32_t resetAccumulation();

private:
    // Written at the acquisition's start on an API thread, counted down on the processing thread.
    std::atomic<int32_t> m_frameCountdown{0};
};
