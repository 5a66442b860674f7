#pragma once

#include "processing/postprocessing/postprocessing.h"

// Flips or rotates the image into the orientation the camera's values ask for.
class PostProcessingOrientation : public PostProcessing
{
public:
    // Output rows are cut into this many bands, run in parallel.
    static constexpr uint32_t kParts = 8;

    explicit PostProcessingOrientation(PostProcessingAdapter* adapter) : PostProcessing("Orientation", adapter) {}

    int32_t configure(ImageProcessingJob& job) override;
    void getOutputSize(int32_t* width, int32_t* height) const override;
    bool worksInPlace() const override { return m_inPlace; }
    int32_t execute() override;

    int32_t orientation() const { return m_orientation; }

private:
    int32_t m_orientation = 0;
    bool m_inPlace = false;
};
