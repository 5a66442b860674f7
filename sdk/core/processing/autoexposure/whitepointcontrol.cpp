/*
 * Takes one result image at a time, averages its channels over a small window and answers with a
 * new exposure and gain until the darkest channel is near full scale. reset() has to come first,
 * since control() measures nothing outside the Running state. Each image goes through
 * measureWindow(), then saturatedAndUnchanged() looks for a saturated region that more light no
 * longer changes, and otherwise step() picks the next setting. The level expected after a step is
 * kept between calls, so that images still showing the old setting are passed over.
 */
#include "processing/autoexposure/whitepointcontrol.h"

#include <algorithm>
#include <cmath>

namespace {

// First and end (exclusive) index of a window of size fraction at position fraction along an
// axis of n pixels, at least 3 wide and never outside the axis.
void windowOnAxis(int32_t n, double position, double size, int32_t* first, int32_t* end)
{
    // An axis too short for the minimum width is used whole.
    if (n < 3) {
        *first = 0;
        *end = n;
        return;
    }
    double x = n * position, w = n * size;
    // A narrow window grows to 3 pixels about its own centre: n 10, position 0.45 and size 0.1
    // give x 4.5 and w 1, then x 3.5 and w 3, so pixels 4 to 6.
    if (w < 3.0) {
        x += (w - 3.0) / 2.0;
        w = 3.0;
    }
    auto a = static_cast<int32_t>(std::trunc(x + 0.5));
    auto b = static_cast<int32_t>(std::trunc(x + w + 0.5));
    // A window past an edge is shifted back with its width kept; only one wider than the axis is
    // cut.
    if (a < 0) {
        b -= a;
        a = 0;
    }
    if (b > n) {
        a = std::max(0, a - (b - n));
        b = n;
    }
    *first = a;
    *end = b;
}

} // namespace

void WhitePointControl::reset()
{
    m_blackFraction = 0.0;
    m_relativeLevel = 1.0;
    m_state = Running;
    m_direction = 0;
    m_waitCount = 0;
    // Negative values mark that no setting is remembered yet, so the first image after a reset
    // can't count as unchanged.
    m_lastExposureUs = -1;
    m_lastGain = -1.0;
    m_lastMeans[0] = m_lastMeans[1] = m_lastMeans[2] = 0.0;
    m_finished = 0;
}

void WhitePointControl::setRoi(const double roi[4])
{
    std::copy(roi, roi + 4, m_roi);
}

void WhitePointControl::setLimits(int32_t maxExposureUs, double maxGain)
{
    if (maxExposureUs > 0)
        m_maxExposureUs = maxExposureUs;
    if (maxGain >= 1.0)
        m_maxGain = maxGain;
}

void WhitePointControl::measureWindow(const void* pixels, int32_t width, int32_t height, int32_t channels,
                                      int32_t stride, bool wide, double means[3])
{
    windowOnAxis(width, m_roi[0], m_roi[2], &m_window[0], &m_window[1]);
    windowOnAxis(height, m_roi[1], m_roi[3], &m_window[2], &m_window[3]);
    double sums[4] = {};
    for (int32_t y = m_window[2]; y < m_window[3]; ++y) {
        // Rows follow each other without padding. The index is widened before the multiplication,
        // so a large image doesn't overflow 32 bits.
        const std::size_t row = static_cast<std::size_t>(y) * width;
        for (int32_t x = m_window[0]; x < m_window[1]; ++x) {
            const std::size_t at = (row + x) * stride;
            for (int32_t c = 0; c < channels; ++c)
                sums[c] += wide ? static_cast<const uint16_t*>(pixels)[at + c] : static_cast<const uint8_t*>(pixels)[at + c];
        }
    }
    const double count = std::max(1.0, static_cast<double>(m_window[1] - m_window[0]) * (m_window[3] - m_window[2]));
    for (int32_t c = 0; c < channels; ++c)
        means[c] = sums[c] / count;
}

bool WhitePointControl::saturatedAndUnchanged(const double means[3], int32_t channels, double fullScale,
                                              int32_t exposureUs, double gain)
{
    if (channels == 3 && m_lastExposureUs > 0 && m_lastGain > 0.0) {
        const double largest = std::max({means[0], means[1], means[2]});
        const double change =
            std::fabs(means[0] - m_lastMeans[0]) + std::fabs(means[1] - m_lastMeans[1]) + std::fabs(means[2] - m_lastMeans[2]);
        if (std::fabs(largest - fullScale) < 1e-6 && change < 1e-6) {
            const double now = exposureUs * gain, before = static_cast<double>(m_lastExposureUs) * m_lastGain;
            // More than 1% extra light changed nothing, so the remembered setting must stay as it
            // is: control() hands it back. With 10000 us remembered, 10200 us at the same gain
            // gives true.
            if (now > 1.01 * before)
                return true;
            // A lower setting that saturates the region just the same becomes the remembered one.
            if (before > now) {
                m_lastExposureUs = exposureUs;
                m_lastGain = gain;
            }
            return false;
        }
    }
    std::copy(means, means + channels, m_lastMeans);
    m_lastExposureUs = exposureUs;
    m_lastGain = gain;
    return false;
}

int32_t WhitePointControl::control(const void* pixels, int32_t width, int32_t height, int32_t outputFormat,
                                   double fullScale, double blackFraction, int32_t exposureUs, double gain,
                                   int32_t& outExposureUs, double& outGain)
{
    // Set along with the Apply that restores an earlier setting. Later calls then answer Finished
    // until reset().
    if (m_finished) {
        m_state = Done;
        return Finished;
    }
    if (m_state != Running)
        return NothingDone;
    if (outputFormat == 1) {
        m_state = FormatNotSupported;
        return RawNotSupported;
    }
    if (exposureUs >= m_maxExposureUs && gain >= m_maxGain) {
        m_state = AtLimits;
        return LimitsReached;
    }
    int32_t channels = 0, stride = 0;
    bool wide = false;
    switch (outputFormat) {
    case 2:
    case 7: channels = stride = 3; break;
    case 3: channels = stride = 3, wide = true; break;
    case 4: channels = stride = 1; break;
    case 5:
    case 6: channels = stride = 1, wide = true; break;
    default: return NothingDone; // four-channel and unknown formats
    }
    if (!pixels || width <= 0 || height <= 0)
        return NothingDone;
    // The caller's fullScale counts for 16-bit samples only.
    if (!wide)
        fullScale = 255.0;
    m_blackFraction = blackFraction;
    double means[3] = {};
    measureWindow(pixels, width, height, channels, stride, wide, means);
    const double M = channels == 3 ? std::min({means[0], means[1], means[2]}) : means[0];
    if (saturatedAndUnchanged(means, channels, fullScale, exposureUs, gain)) {
        outExposureUs = m_lastExposureUs;
        outGain = m_lastGain;
        m_finished = 1;
        return Apply;
    }
    // An image not yet halfway to the predicted level is taken as exposed with the old setting. At
    // most 8 are passed over after a step, so a scene that has changed can't hold the control up
    // for good.
    if ((m_direction == 2 && M < m_expectedLevel) || (m_direction == 1 && M > m_expectedLevel)) {
        if (m_waitCount++ < 8)
            return Waiting;
    }
    m_relativeLevel = (m_relativeLevel - m_blackFraction) * M / fullScale + m_blackFraction;
    outExposureUs = exposureUs;
    outGain = gain;
    const double P = m_relativeLevel;
    // For M 102 of 255 and black fraction 0, P is 0.4 and Q is 0.95 / 0.45 = 2.11. Q sinks to 1.03
    // at a P of about 0.96, where the control ends.
    const double Q = (P < 0.25 ? 0.9 : P < 0.5 ? 0.95 : P < 0.75 ? 1.0 : 1.04) / (P + 0.05);
    if (Q > 1.03) {
        const double R = step(Q, exposureUs, gain, outExposureUs, outGain);
        if (R != 1.0) {
            m_waitCount = 0;
            m_direction = R >= 1.0 ? 2 : 1;
            m_relativeLevel = 1.0;
            m_expectedLevel = M * (1.0 + R) / 2.0;
            return Apply;
        }
    }
    m_direction = 0;
    m_state = Done;
    return Finished;
}

double WhitePointControl::step(double Q, int32_t e, double g, int32_t& outExposureUs, double& outGain) const
{
    outExposureUs = e;
    outGain = g;
    if (e <= 0 || g <= 0.0)
        return 1.0;
    const double Qs = 0.98 * Q;
    if ((e < m_maxExposureUs || g < m_maxGain) && Qs > 1.0) {
        // Limited first, as a double beyond the int32_t range can't be cast.
        const auto f = static_cast<int32_t>(std::min(e * Qs, 2147483647.0));
        // Gain steps in only where the exposure would pass its limit. From above half the limit,
        // gain takes half the wanted rise: Qs 2 at 40000 of 50000 us gives 1.5 g. From lower down
        // it is set as if the exposure stood at 80% of the limit: Qs 3 at 20000 us also gives 1.5
        // g, and later steps raise the exposure. An exposure already above the limit drops to 40%
        // of it, which makes the ratio less than 1.
        if (m_gainStepEnabled && g < m_maxGain) {
            if (f > m_maxExposureUs && e > m_maxExposureUs)
                outExposureUs = static_cast<int32_t>((4LL * m_maxExposureUs) / 10);
            else if (f > m_maxExposureUs && m_maxExposureUs / 2 < e)
                outGain = std::min((Qs + 1.0) / 2.0 * g, m_maxGain);
            else if (f > m_maxExposureUs)
                outGain = std::min(Qs * g * e / (0.8 * m_maxExposureUs), m_maxGain);
            else
                outExposureUs = f;
        } else {
            outExposureUs = std::min(f, m_maxExposureUs);
        }
    }
    // An unchanged setting divides equal products and gives exactly 1.0, which control() takes as
    // the end.
    return static_cast<double>(outExposureUs) * outGain / (static_cast<double>(e) * g);
}
