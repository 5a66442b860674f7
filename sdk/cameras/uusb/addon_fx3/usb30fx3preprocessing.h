#pragma once

#include "uusbpreprocessing.h"

#include <memory>
#include <vector>

class BlemishPurKorrektur000;

// The FX3 camera's raw-frame pre-processing, in place in the protocol object's buffer: square-root
// decoding, defect correction, monochrome summing and Bayer binning, as the frame's mode asks;
// the frame geometry and black level in the metadata follow.
class Usb30Fx3PreProcessing : public UUsbPreProcessing
{
public:
    Usb30Fx3PreProcessing();
    ~Usb30Fx3PreProcessing() override;

    int32_t process(UUsbPreProcessingFrame& frame) override;

private:
    int32_t decode(UUsbPreProcessingFrame& frame);
    int32_t correctDefects(UUsbPreProcessingFrame& frame);
    int32_t sumMonochrome(UUsbPreProcessingFrame& frame, bool compressed);
    int32_t binBayer(UUsbPreProcessingFrame& frame);
    void binBayerPass(uint16_t* pixels, int32_t width, int32_t height, int32_t& black, int32_t maximum);

    std::unique_ptr<BlemishPurKorrektur000> m_correction;
    // One row pair of the first Bayer block row; grows once per camera.
    std::vector<uint16_t> m_scratch;
};
