#pragma once

#include "processing/postprocessing/postprocessing.h"

// Runs the facade's HDR pipeline (processing function 76) on the developed image.
class PostProcessingProcessLib : public PostProcessing
{
public:
    static constexpr int32_t kHdrFunction = 76;
    static constexpr int32_t kHdrFeatureBit = 4;

    explicit PostProcessingProcessLib(PostProcessingAdapter* adapter) : PostProcessing("ProcessLib", adapter) {}

    int32_t init(int32_t& featureMask) override;
    int32_t configure(ImageProcessingJob& job) override;
    int32_t setInput(int32_t format, int32_t width, int32_t height) override;
    bool worksInPlace() const override { return !m_enabled; }
    int32_t execute() override;

    bool active() const { return m_active; }
    bool enabled() const { return m_enabled; }

private:
    bool m_active = false;
    bool m_enabled = false;
    bool m_rawInput = false;
    // The HDR values written last; the facade is written again only when one changes.
    double m_weight = -10.0;
    double m_colorGamma = -10.0;
    int32_t m_smoothFieldSize = -10;
};
