#pragma once

#include <cstdint>

// The one-shot exposure controller that brightens, step by step, until the darkest colour
// channel inside a small region is close to full scale, and then stops. It never talks to the
// camera and never darkens on purpose.
class WhitePointControl
{
public:
    enum State : int32_t
    {
        Idle = 0,
        Running = 1,
        Done = 2,
        AtLimits = 3,
        FormatNotSupported = 4,
    };
    enum Result : int32_t
    {
        NothingDone = 0,
        Waiting = 1,
        Apply = 2,
        Finished = 3,
        LimitsReached = 4,
        RawNotSupported = 5,
    };

    void reset();
    void setRoi(const double roi[4]);
    // An exposure only above 0 and a gain only from 1 on are taken.
    void setLimits(int32_t maxExposureUs, double maxGain);
    void setGainStepEnabled(int32_t on) { m_gainStepEnabled = on == 1 ? 1 : 0; }
    // One step on one result image; outExposureUs and outGain are meant to be applied only when
    // it answers Apply.
    int32_t control(const void* pixels, int32_t width, int32_t height, int32_t outputFormat, double fullScale,
                    double blackFraction, int32_t exposureUs, double gain, int32_t& outExposureUs, double& outGain);

    int32_t state() const { return m_state; }
    int32_t waitCount() const { return m_waitCount; }
    double expectedLevel() const { return m_expectedLevel; }
    // The window of the last measured image: first and end column, first and end row.
    const int32_t* window() const { return m_window; }

private:
    // The mean of every channel over the window.
    void measureWindow(const void* pixels, int32_t width, int32_t height, int32_t channels, int32_t stride,
                       bool wide, double means[3]);
    // Remembers the region for the saturation test; true when the last lower setting that
    // already saturated it has to be restored.
    bool saturatedAndUnchanged(const double means[3], int32_t channels, double fullScale, int32_t exposureUs,
                               double gain);
    double step(double Q, int32_t e, double g, int32_t& outExposureUs, double& outGain) const;

    double m_blackFraction = 0.0;
    double m_relativeLevel = 1.0;
    double m_roi[4] = {0.45, 0.45, 0.1, 0.1};
    int32_t m_maxExposureUs = 50000;
    double m_maxGain = 8.0;
    int32_t m_state = Idle;
    int32_t m_direction = 0; // 0 none, 1 darker, 2 brighter
    double m_expectedLevel = 0.0;
    int32_t m_waitCount = 0;
    int32_t m_gainStepEnabled = 1;
    int32_t m_lastExposureUs = -1;
    double m_lastGain = -1.0;
    double m_lastMeans[3] = {};
    int32_t m_finished = 0;
    int32_t m_window[4] = {};
};
