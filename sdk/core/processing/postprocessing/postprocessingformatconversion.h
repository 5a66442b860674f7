#pragma once

#include "processing/postprocessing/postprocessing.h"

#include <cstddef>

class ImageProcessingJob;

// Turns the development's pixel layout into the requested output format (bit depth, channel
// order, alpha, grey) and normalises raw samples and black lines to 16 bits.
class PostProcessingFormatConversion : public PostProcessing
{
public:
    explicit PostProcessingFormatConversion(PostProcessingAdapter* adapter)
        : PostProcessing("FormatConversion", adapter)
    {
    }

    int32_t configure(ImageProcessingJob& job) override;
    // -6001 for formats 8, 9 and numbers outside 1 to 12 (nothing stored).
    int32_t setInput(int32_t format, int32_t width, int32_t height) override;
    bool worksInPlace() const override;
    int32_t execute() override;

private:
    int32_t convertRaw(bool sixteenBit);
    void copyUnchanged(std::size_t pixels);
    // The library's output bit depth: the smallest n with 2^n at least block 6000's maximum.
    int32_t libraryBits();

    ImageProcessingJob* m_job = nullptr;
    bool m_greyFromColour = false;
};
