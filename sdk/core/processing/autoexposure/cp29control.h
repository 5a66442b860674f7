#pragma once

#include "processing/autoexposure/antiflicker.h"
#include "processing/autoexposure/cp29histogram.h"

#include <cstdint>
#include <vector>

class ResultImage;

// The camera's ranges when the controller was made, and two switches.
struct CP29Limits
{
    int32_t minExposureUs = 0;
    int32_t maxExposureUs = 0;
    double minGain = 1.0;
    double maxGain = 1.0;
    uint8_t fastResponse = 0; // the camera reacts on the next frame
    uint8_t holdEnabled = 1;  // hold still after a loss of light
};

// One handled image of the controller's history.
struct CP29Entry
{
    double targetBrightness = 0.0;
    double targetOverexposure = 0.0;
    double exposure = 0.0; // ms
    double gain = 1.0;
    double mean[3] = {};
    double saturated[3] = {};
    uint32_t selectedChannel = 0;
    double factor = 1.0;
    double outExposure = 0.0; // ms
    double outGain = 1.0;
    double normBrightness = 0.0;
    double smoothedNormBrightness = 0.0;
};

// The histogram exposure controller: measures the brightest channel inside a region of each
// result image and asks for the exposure time and gain that bring it to the target. It never
// talks to the camera; milliseconds inside, microseconds at the interface.
class CP29Control
{
public:
    static constexpr int kHistory = 100;

    CP29Control(int32_t exposureUs, double gain, const CP29Limits& limits);

    // Prepares the regulation of one image; 0, or -1006 for an unknown output format and -3404
    // for a region outside the image or an image without pixels.
    int32_t measure(const ResultImage& image, const double roi[4], int32_t brightnessPercent, int32_t maxOePercent,
                    int32_t exposureLimitLowUs, int32_t exposureLimitHighUs, double gainLimitLow,
                    double gainLimitHigh, double gamma);
    // Only after measure answered 0.
    void regulate();
    void getRequestedGain(double& gain, bool& changed) const;
    void getRequestedExposure(double& exposureUs, bool& changed) const;
    void getStatus(int32_t& status) const { status = static_cast<int32_t>(m_status); }

    const CP29Histogram& histogram(int channel) const { return m_histograms[channel]; }
    const CAntiFlicker& antiFlicker() const { return m_antiFlicker; }
    int32_t sameExposureCount() const { return m_sameExposureCount; }
    int32_t holdOff() const { return m_holdOff; }
    bool holding() const { return m_holding; }
    const CP29Entry& previousEntry() const { return m_history[m_prev]; }

private:
    enum SamplingMode : int32_t
    {
        SamplingNone = 0,
        SamplingBayer,
        SamplingRgb8,
        SamplingRgb16,
        SamplingGrey8,
        SamplingGrey16,
        SamplingBgra8,
    };

    int32_t buildHistograms(const ResultImage& image, const double roi[4]);
    void sample(const ResultImage& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t counts[3]);
    bool rangeCheck();
    void regulateEntry();
    // Brightness of an entry on its selected channel; the current entry's mean is lifted by
    // its over-exposed share.
    double brightness(const CP29Entry& entry, bool current) const;
    // True when the image is held after a loss of light.
    bool detectHold(double l);
    double correctionFactor(double m, double s, double q, double up, double down, double T, double tol) const;
    void split(double& g, bool& applied);
    void requestGain(double gain);
    void finishEntry(double outExposure);

    double m_expMax = 0.0;
    double m_expMin = 0.0;
    double m_gainMax = 1.0;
    double m_gainMin = 1.0;
    double m_gamma = 1.0;
    SamplingMode m_samplingMode = SamplingNone;
    int m_channels = 3;
    CP29Histogram m_histograms[3];
    CP29Entry m_history[kHistory];
    int m_cur = 0;
    int m_prev = 0;
    int m_prevPrev = 0;
    int m_frames = 0;
    double m_loopFactor = 1.0;
    double m_smoothedExposure = 100.0;
    int32_t m_holdOff = 0;
    double m_gainDownSum = 0.0;
    double m_gainUpSum = 0.0;
    bool m_holding = false;
    double m_holdExposure = 0.0;
    double m_darkLevel = 0.0;
    CP29Limits m_limits;
    bool m_gainChanged = false;
    bool m_exposureChanged = false;
    double m_requestedGain = 1.0;
    double m_requestedExposure = 0.0;
    uint32_t m_status = 1;
    double m_lastExposure = 0.0;
    int32_t m_sameExposureCount = 0;
    CAntiFlicker m_antiFlicker;
    // The samples of one measurement, sized once.
    std::vector<uint8_t> m_samples[3];
};
