#pragma once

// The T27 family's frame features: which bits of which property word carry which frame feature,
// physical values (µs, gain factor, ROI in image pixels, sensor clock) converted to words and
// back, the SDK frame list's limits from the camera's limits, and the camera's initial frames.
#include "framefeaturesfirecamv.h"

#include <cstdint>

class T27base;

class CFrameFeaturesT27 : public CFrameFeaturesFireCamV
{
public:
    CFrameFeaturesT27(const uint64_t* deviceGuid, T27base* camera);

    int32_t fitFrameRois(int32_t first, int32_t count) override;
    // The ROI steps of the frame's image mode (2 and 2 by default).
    int32_t alignRoi(Roi* roi, const SImageModeParameter* mode) override;
    int32_t checkRoi(const Roi* roi, const SImageModeParameter* mode) override;

    int32_t initFrameListFromCamera() override;
    int32_t writeFrameToRow(int32_t row, const FrameRecord& frame) override;
    int32_t writeExposure(int32_t row, int32_t exposureUs, int32_t frequencyIndex, bool streaming,
                          int32_t binning) override;
    int32_t writeGain(int32_t row, double gain) override;
    int32_t writeRoi(int32_t row, const SImageModeParameter* mode, const Roi& roi) override;
    int32_t writeTriggerOutput(int32_t row, int32_t output, int32_t mode) override;
    int32_t writeTriggerInput(int32_t row, int32_t mode) override;
    int32_t isStreamingMode(bool anyTrigger, bool* on) override;
    int32_t writeTestPattern(int32_t row, int32_t value) override;

    int32_t writeBinning(int32_t row, const SImageModeParameter* mode, int32_t* binningY);
    int32_t writeSensorFrequency(int32_t row, int32_t index);
    int32_t writeScanner(int32_t row, int32_t x, int32_t y, bool enable);
    int32_t writeTransferWidth(int32_t row, int32_t bits);
    // The gain of factor 1.0 (command 'R' on channel 2).
    int32_t readGainReference();
    int32_t readGain(double* gain);
    int32_t readExposure(int32_t row, int32_t* exposureUs);
    int32_t readRoi(int32_t row, const SImageModeParameter* mode, Roi* roi);
    int32_t readFramesFromCamera(const FrameRecord& defaults);
    void updateStreamingCapability(int32_t row);

    // Code of a sensor clock in property 0 bits 5-7, -1 for a clock the camera does not have.
    static int32_t clockCode(int32_t hz);
    static int32_t clockOfCode(int32_t code);

    int32_t gainReference() const { return m_reference.raw; }
    double maximumGain() const;
    bool streamingCapable() const { return m_streamingCapable; }

private:
    uint32_t modelField() const { return uint32_t(deviceGuid() >> 16) & 0xFFFFFF; }
    uint32_t vendorField() const { return uint32_t(deviceGuid() >> 40); }
    int32_t fixBinningLimits();
    // Exposure limits in ticks from the camera's limits of 48, 49 and 53.
    int32_t tickLimits(double* ticksMin, double* ticksMax);
    int32_t frequency(int32_t index, int32_t* hz) const;
    int32_t rowClock(int32_t row, int32_t* hz) const;
    // 'R' or 'Q' on a channel: value 1 and value 2 of the answer.
    int32_t gainCommand(uint8_t code, int32_t channel, uint16_t* value1, uint16_t* value2, int32_t error);
    // A gain as command 'R' reports it: raw value (-1 not read), high bits, second value.
    struct GainSetting
    {
        int32_t raw = -1;
        int32_t highBits = 0;
        int32_t second = 0;
    };
    int32_t readGainSetting(int32_t channel, GainSetting* setting);
    int32_t roiSteps(const SImageModeParameter* mode, int32_t* x, int32_t* y) const;

    T27base* m_camera;
    GainSetting m_reference; // the raw value of gain 1.0
    GainSetting m_current;
    bool m_streamingCapable = false;
    int32_t m_lastRoi[4] = {0, 0, 2, 2};
};
