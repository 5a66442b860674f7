/*
 * Turns one image into a request for exposure time and gain. measure merges the limits, opens the
 * current history entry and builds one histogram per channel from samples of the region; regulate
 * then either pulls out-of-range values back or computes a correction factor and splits it between
 * exposure and gain. Requests stay in members with two changed flags, which the next measure
 * clears, so the getters must be read before that. The history is a ring that advances only when
 * an entry is finished; an image that stops earlier leaves its slot to be filled again.
 */
#include "processing/autoexposure/cp29control.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/autoexposure/exposurefactors.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <cmath>

namespace {

// The gain goes down only when it is this far above its minimum.
const double kExposureFactor10Pow00025 = std::pow(10.0, 0.0025);

constexpr uint32_t kMaxSamples = 65536;
constexpr uint32_t kMaxBayerSamples = 16384; // pixels; half of them are cell positions
// Just above the threshold of 100 in split, so the sums stay bounded but can still trip it.
constexpr double kSumCap = 100.1;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

int32_t fractionToPixels(int32_t size, double fraction, bool even)
{
    // The 0.999 absorbs binary rounding: 0.29 of 100 pixels may come out a hair below 29, yet
    // gives 29 here. A fraction of 1 still gives 100.
    auto value = static_cast<int32_t>(std::floor((size + 0.999) * fraction));
    if (even)
        value &= ~1;
    return std::min(value, size);
}

uint32_t ceilDiv(uint64_t a, uint64_t b)
{
    return static_cast<uint32_t>((a + b - 1) / b);
}

} // namespace

CP29Control::CP29Control(int32_t exposureUs, double gain, const CP29Limits& limits) : m_limits(limits)
{
    // m_cur and m_prev both start at slot 0, so for the first image the previous entry is the
    // current one; this outExposure stands until that image is finished.
    CP29Entry& first = m_history[0];
    first.outExposure = exposureUs / 1000.0;
    first.outGain = gain;
    first.selectedChannel = 0;
    m_requestedGain = gain;
    m_antiFlicker.reset();
    // sample writes through raw pointers, so the buffers must hold the larger of the two sample
    // caps.
    for (auto& samples : m_samples)
        samples.resize(kMaxSamples);
}

int32_t CP29Control::measure(const ResultImage& image, const double roi[4], int32_t brightnessPercent,
                             int32_t maxOePercent, int32_t exposureLimitLowUs, int32_t exposureLimitHighUs,
                             double gainLimitLow, double gainLimitHigh, double gamma)
{
    m_expMin = std::max(exposureLimitLowUs, m_limits.minExposureUs) / 1000.0;
    m_expMax = std::min(exposureLimitHighUs, m_limits.maxExposureUs) / 1000.0;
    m_gainMin = std::max(gainLimitLow, m_limits.minGain);
    m_gainMax = std::min(gainLimitHigh, m_limits.maxGain);
    m_gamma = gamma;

    const double brightness = brightnessPercent / 100.0;
    const double overexposure = maxOePercent / 100.0;
    const CP29Entry& previous = m_history[m_prev];
    // A new target restarts the count of images at one exposure, on which the loop factor's growth
    // depends.
    if (std::fabs(brightness - previous.targetBrightness) > 0.01
        || std::fabs(overexposure - previous.targetOverexposure) > 0.01)
        m_sameExposureCount = 0;
    CP29Entry& entry = m_history[m_cur];
    entry.targetBrightness = brightness;
    entry.targetOverexposure = overexposure;
    // The image's own values are used, not the last request, because the correction must be
    // relative to what produced these pixels.
    entry.exposure = image.info().exposureTimeUsec / 1000.0;
    entry.gain = image.info().gain;
    m_gainChanged = false;
    m_exposureChanged = false;
    return buildHistograms(image, roi);
}

int32_t CP29Control::buildHistograms(const ResultImage& image, const double roi[4])
{
    // fill refuses a histogram that is still valid, so the last image's must be cleared first.
    for (auto& histogram : m_histograms)
        histogram.clear();
    switch (image.outputFormat()) {
    case 1: m_samplingMode = SamplingBayer; break;
    case 2:
    case 7: m_samplingMode = SamplingRgb8; break;
    case 3: m_samplingMode = SamplingRgb16; break;
    case 4: m_samplingMode = SamplingGrey8; break;
    case 5:
    case 6: m_samplingMode = SamplingGrey16; break;
    case 8: m_samplingMode = SamplingBgra8; break;
    default: m_samplingMode = SamplingNone; return failed(E_GENERAL_UNKNOWN_PARAMETER);
    }
    m_channels = m_samplingMode == SamplingGrey8 || m_samplingMode == SamplingGrey16 ? 1 : 3;
    const bool bayer = m_samplingMode == SamplingBayer;
    auto W = static_cast<int32_t>(image.width()), H = static_cast<int32_t>(image.height());
    if (bayer) {
        // Only whole 2x2 cells are used. Even sizes and offsets keep the colour positions the same
        // in each cell and the lower right sample inside the image.
        W &= ~1;
        H &= ~1;
    }
    const int32_t x = fractionToPixels(W, roi[0], bayer), y = fractionToPixels(H, roi[1], bayer);
    const int32_t w = fractionToPixels(W, roi[2], bayer), h = fractionToPixels(H, roi[3], bayer);
    // A region that rounds to nothing must stop here: zero pixels would make the step in sample
    // zero, and it is a divisor.
    if (!image.data() || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > W || y + h > H)
        return failed(E_RESULT_IMAGE_HISTO_ROI);
    uint32_t counts[3] = {};
    sample(image, x, y, w, h, counts);
    for (int k = 0; k < m_channels; ++k) {
        const int32_t result = m_histograms[k].fill(m_samples[k].data(), counts[k], 8);
        if (result < 0)
            return result;
    }
    return E_OK;
}

void CP29Control::sample(const ResultImage& image, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t counts[3])
{
    const auto* base = static_cast<const uint8_t*>(image.data());
    const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    uint8_t* out[3] = {m_samples[0].data(), m_samples[1].data(), m_samples[2].data()};
    uint32_t n = 0;
    if (m_samplingMode == SamplingBayer) {
        // px counts columns along pairs of rows, so there are pixels / 2 positions and the step
        // must be even to land on a cell. For 640x480 the step is 19, rounded up to 20, which
        // gives 7680 samples.
        uint32_t step = ceilDiv(pixels, kMaxBayerSamples);
        step += step & 1;
        const auto limit = static_cast<uint32_t>((pixels / 2 + step - 2) / step);
        const int32_t p = image.info().sensorRedOffset & 3;
        // Positions in the cell are 0 and 1 on top, 2 and 3 below. Green is red's neighbour in the
        // same row and blue lies diagonally opposite: red at 2 gives green 3 and blue 1.
        const int32_t red = p, green = (((p & ~1) + 1) ^ (p & 1)) & 3, blue = (((p & ~1) + 3) ^ (p & 1)) & 3;
        const auto* samples = reinterpret_cast<const uint16_t*>(base);
        const std::size_t stride = image.width();
        int64_t px = 0;
        for (int32_t py = 0; py < h && n < limit;) {
            const uint16_t* top = samples + (static_cast<std::size_t>(y + py) * stride + x + px);
            const uint16_t cell[4] = {top[0], top[1], top[stride], top[stride + 1]};
            out[0][n] = static_cast<uint8_t>(cell[red] >> 8);
            out[1][n] = static_cast<uint8_t>(cell[green] >> 8);
            out[2][n] = static_cast<uint8_t>(cell[blue] >> 8);
            ++n;
            px += step;
            // The remainder carries over into the next pair of rows; a step wider than the region
            // can skip several pairs.
            while (px >= w) {
                px -= w;
                py += 2;
            }
            px &= ~int64_t{1};
        }
    } else {
        // Rounding the step up keeps the count within the buffers: 1920x1080 gives step 32 and
        // 64800 samples.
        const uint32_t step = ceilDiv(pixels, kMaxSamples);
        const uint32_t limit = ceilDiv(pixels, step);
        const int32_t bytes = ResultImage::bytesPerPixel(image.outputFormat());
        const std::size_t stride = static_cast<std::size_t>(image.width()) * bytes;
        int64_t px = 0;
        for (int32_t py = 0; py < h && n < limit;) {
            const uint8_t* pixel = base + static_cast<std::size_t>(y + py) * stride + (x + px) * bytes;
            const auto* wide = reinterpret_cast<const uint16_t*>(pixel);
            switch (m_samplingMode) {
            case SamplingRgb8:
                out[0][n] = pixel[0], out[1][n] = pixel[1], out[2][n] = pixel[2];
                break;
            case SamplingRgb16:
                out[0][n] = static_cast<uint8_t>(wide[0] >> 8), out[1][n] = static_cast<uint8_t>(wide[1] >> 8),
                out[2][n] = static_cast<uint8_t>(wide[2] >> 8);
                break;
            case SamplingGrey8: out[0][n] = pixel[0]; break;
            case SamplingGrey16: out[0][n] = static_cast<uint8_t>(wide[0] >> 8); break;
            default: // BGRA
                out[0][n] = pixel[2], out[1][n] = pixel[1], out[2][n] = pixel[0];
                break;
            }
            ++n;
            px += step;
            while (px >= w) {
                px -= w;
                ++py;
            }
        }
    }
    for (int k = 0; k < m_channels; ++k)
        counts[k] = n;
}

void CP29Control::getRequestedGain(double& gain, bool& changed) const
{
    changed = m_gainChanged;
    if (changed)
        gain = m_requestedGain;
}

void CP29Control::getRequestedExposure(double& exposureUs, bool& changed) const
{
    changed = m_exposureChanged;
    if (changed)
        exposureUs = m_requestedExposure * 1000.0;
}

void CP29Control::requestGain(double gain)
{
    m_requestedGain = gain;
    m_gainChanged = true;
    // rangeCheck lets this many following images pass unregulated, so that the loop doesn't
    // correct again on images that may still carry the old gain.
    m_holdOff = m_limits.fastResponse ? 2 : 3;
}

void CP29Control::regulate()
{
    if (rangeCheck())
        regulateEntry();
}

bool CP29Control::rangeCheck()
{
    if (m_holdOff > 0) {
        --m_holdOff;
        return false;
    }
    const CP29Entry& entry = m_history[m_cur];
    bool gainOutside = false;
    // The factor leaves room for a reported gain slightly off the limit. There is no return yet,
    // so that gain and exposure can both be corrected on one image.
    if (entry.gain < m_gainMin / kExposureFactor10Pow001 || entry.gain > m_gainMax * kExposureFactor10Pow001) {
        requestGain(entry.gain < m_gainMin / kExposureFactor10Pow001 ? m_gainMin : m_gainMax);
        m_status = 1;
        gainOutside = true;
    }
    // The upper bound is wide because the regulation itself may ask for 1.2 times the maximum:
    // with 50 ms, up to 60.1 ms passes.
    const bool below = entry.exposure < m_expMin - 0.1;
    if (below || entry.exposure > 1.2 * m_expMax + 0.1) {
        m_requestedExposure = below ? m_expMin : m_expMax;
        m_exposureChanged = true;
        m_status = 1;
        m_antiFlicker.reset();
        return false;
    }
    if (gainOutside) {
        m_antiFlicker.reset();
        return false;
    }
    return true;
}

double CP29Control::brightness(const CP29Entry& entry, bool current) const
{
    const uint32_t channel = entry.selectedChannel;
    // The stored mean leaves out level 255, so the saturated share is added back at 255. With s =
    // 0.3 and mean 100 the current entry's mean is lifted to 131 and the result is about 168
    // instead of 146.5.
    const double s = entry.saturated[channel];
    double mean = entry.mean[channel];
    if (current && s > 0.1)
        mean += (s - 0.1) * (255.0 - mean);
    return 255.0 * s + (1.0 - s) * mean;
}

bool CP29Control::detectHold(double l)
{
    CP29Entry& cur = m_history[m_cur];
    CP29Entry& prev = m_history[m_prev];
    const CP29Entry& prevPrev = m_history[m_prevPrev];
    const double s = cur.saturated[cur.selectedChannel];
    const double e = m_limits.fastResponse ? cur.exposure : prevPrev.exposure;
    // Dividing by exposure and gain separates a change of light from a change of settings; the
    // floor avoids dividing by zero.
    cur.normBrightness = 100.0 * l / std::max(1e-9, e * cur.gain);
    if (m_frames == 0) {
        m_darkLevel = l;
        cur.smoothedNormBrightness = prev.smoothedNormBrightness = cur.normBrightness;
    }
    if (m_frames > 5) {
        // The hold ends once the brightness has doubled or passed a fifth of the target, which is
        // level 25.5 for a target of 0.5.
        if (m_holding && (l > 2.0 * m_darkLevel || 5.0 * l > 255.0 * cur.targetBrightness))
            m_holding = false;
        if (s < 0.02) {
            int kind = 0;
            if (m_limits.fastResponse) {
                // kind tells which entry still had light, and so whose exposure is held: 1 the
                // previous one, 2 the one before.
                if (prev.smoothedNormBrightness > 10.0 * cur.normBrightness)
                    kind = 1;
                else if (prevPrev.smoothedNormBrightness > 10.0 * cur.normBrightness)
                    kind = 2;
            } else {
                // A fall may spread over two images: 100, 50, 18 misses the threefold test but
                // meets the second, as 100 is above both 90 and 75.
                const double lp = brightness(prev, false), lpp = brightness(prevPrev, false);
                if (lp > 3.0 * l || (lpp > 5.0 * l && lpp > 1.5 * lp))
                    kind = 1;
            }
            if (kind != 0 && !m_holding) {
                m_holding = m_limits.holdEnabled != 0;
                m_darkLevel = l;
                m_holdExposure = kind == 1 ? prev.exposure : prevPrev.exposure;
            }
        }
    }
    // While holding, the reference is frozen; otherwise the dark images would drag it down.
    cur.smoothedNormBrightness = m_holding ? prev.smoothedNormBrightness
                                           : 0.8 * prev.smoothedNormBrightness + 0.2 * cur.normBrightness;
    return m_holding;
}

double CP29Control::correctionFactor(double m, double s, double q, double up, double down, double T,
                                     double tol) const
{
    const CP29Entry& cur = m_history[m_cur];
    const CP29Histogram& histogram = m_histograms[cur.selectedChannel];
    const double B = cur.targetBrightness;
    const double r = B / std::max(0.001, m);
    // L compares the headroom left by the saturated share with that allowed by T, and M turns it
    // into a factor. With T = 0.02 and s = 0.15, L is about 0.90 and M about 0.69.
    const double L = (1.3 - s) / (1.3 - T);
    double M = L > 1.0 ? 1.0 + 30.0 * (L - 1.0) : L / (4.0 * (1.0 - L) + L);
    // The more pixels are saturated, the less the mean says, so its ratio r gives way to a fixed
    // cut: at B = 0.5 a fully saturated image yields 1/8.
    double K = s / std::max(1.3, 16.0 * (1.0 - B)) + (1.0 - s) * r;
    // Close to T the pixel density q just below saturation gives a finer estimate: s = 0.05, T =
    // 0.02 and q = 0.002 give about 0.86.
    if (s - T > -0.1 && s - T < 0.1 && q > 0.001)
        M = q / std::max(0.001, (s - T) / 90.0 + q);
    auto fraction = [&histogram](int32_t first) {
        double value = 0.0;
        histogram.fraction(static_cast<uint32_t>(std::clamp(first, 0, 254)), 254, value);
        return value;
    };
    if (K > 1.0) {
        // t is the lowest level that the damped factor would push to saturation: K = 4 with up = 3
        // means factor 2, so t = 127.
        const int32_t t = std::min(254, static_cast<int32_t>(255.0 / ((K - 1.0) / up + 1.0)));
        const double f = fraction(t);
        if (f + s > T + tol) {
            // The saturated share has already used up its allowance; M is at most 1 here, so the
            // image isn't brightened.
            if (s >= T) {
                K = M;
            } else {
                int32_t P = t, U = 254;
                // First guess as if the pixels were spread evenly from t to 254: t = 127, f = 0.2
                // and T - s = 0.02 give 241. The loop then moves a quarter of the way towards the
                // bound P or U until the integer stands still.
                auto S = static_cast<int32_t>(254.0 - (T - s) * (254 - t) / f);
                if (254 - t > 0) {
                    for (;;) {
                        int32_t next;
                        if (fraction(S) + s > T) {
                            P = S;
                            next = (U + 3 * S) / 4;
                        } else {
                            U = S;
                            next = (P + 3 * S) / 4;
                        }
                        if (next == S)
                            break;
                        S = next;
                    }
                }
                K = S > 0 ? 255.0 / S : std::min(K, 510.0);
            }
        }
    } else {
        K = std::min(K, M);
    }
    // Both directions are damped towards 1: K = 4 with up = 3 returns 2, and K = 0.5 with down = 2
    // returns 0.667.
    return K > 1.0 ? (K - 1.0) / up + 1.0 : down * K / ((down - 1.0) * K + 1.0);
}

void CP29Control::regulateEntry()
{
    CP29Entry& cur = m_history[m_cur];
    const CP29Entry& prev = m_history[m_prev];
    const bool fast = m_limits.fastResponse != 0;

    // Channel statistics and the choice of the channel to regulate on.
    double mean[3] = {}, sat[3] = {}, near[3] = {};
    bool stable = true;
    for (int k = 0; k < m_channels; ++k) {
        double nearFraction = 0.0;
        // Level 255 is kept out of the mean and counted separately. An error leaves before
        // finishEntry, so the history doesn't advance.
        if (m_histograms[k].mean(0, 254, mean[k]) < 0 || m_histograms[k].fraction(255, 255, sat[k]) < 0
            || m_histograms[k].fraction(245, 254, nearFraction) < 0)
            return;
        near[k] = nearFraction / 10.0;
        cur.mean[k] = mean[k];
        cur.saturated[k] = sat[k];
        if (std::fabs(mean[k] - prev.mean[k]) >= 2.0)
            stable = false;
    }
    uint32_t choice = 0;
    double best = 0.0;
    for (int k = 0; k < m_channels; ++k) {
        // Saturation weighs more than its plain share, so a clipping channel tends to win; 1.0025
        // keeps the divisor above zero when all pixels are saturated.
        const double score = sat[k] * (255.0 + 127.5 * sat[k] / (1.0025 - sat[k])) + (1.0 - sat[k]) * mean[k];
        if (score > best) {
            best = score;
            choice = static_cast<uint32_t>(k);
        }
    }
    const uint32_t p = prev.selectedChannel;
    if (choice != p && p < static_cast<uint32_t>(m_channels)) {
        // The previous channel stays unless clearly beaten, which avoids flipping between similar
        // ones: against a mean of 100, 98.5 is kept. The range test above covers a change from
        // colour to grey.
        const bool keep = sat[choice] > 0.01 ? sat[p] > sat[choice] - 0.01 : mean[p] > 0.98 * mean[choice];
        if (keep)
            choice = p;
    }
    cur.selectedChannel = choice;
    const double m = mean[choice] / 255.0, s = sat[choice], q = near[choice];

    // Hold after a loss of light.
    if (detectHold(brightness(cur, true))) {
        // No request is made while holding; seeding the smoothed exposure lets regulation resume
        // from the held value.
        m_smoothedExposure = m_holdExposure;
        m_loopFactor = 1.0;
        m_status = 5;
        finishEntry(m_holdExposure);
        return;
    }

    // Correction factor.
    double E = cur.exposure;
    const double B = cur.targetBrightness, T = cur.targetOverexposure;
    if (std::fabs(E - m_lastExposure) < 0.0005) {
        m_sameExposureCount = std::min(m_sameExposureCount + 1, 10);
    } else {
        m_lastExposure = E;
        m_sameExposureCount = 0;
        m_loopFactor = 1.0;
    }
    // These are damping divisors for correctionFactor: larger values mean smaller steps.
    double up = 1.5, down = 1.5;
    if (!fast) {
        up = E < 10.0 ? 3.0 : 1.5;
        down = E < 10.0 ? 3.0 : 2.0;
    }
    if (m_gamma > 1.5) {
        up *= m_gamma;
        down *= m_gamma;
    }
    const double tol = std::min(T / 10.0, 0.005);
    double O = correctionFactor(m, s, q, up, down, T, tol);

    // Exposure request.
    if (E <= 0.005 && O * m_loopFactor > 1.1)
        E = 0.005;
    if (!stable)
        m_loopFactor = 1.0;
    double g = E * m_loopFactor * O;
    const double undamped = g;
    m_antiFlicker.update(E, O, prev.exposure);
    double d = 0.0;
    bool applied = false;
    const bool damped = m_antiFlicker.getDampedExposure(d);
    double f = 0.0;
    if (damped) {
        cur.factor = O;
        // A damped exposure bypasses smoothing and the gain split, and is requested only if it
        // differs from the last request.
        if (std::fabs(d - m_requestedExposure) >= 0.001) {
            m_requestedExposure = d;
            m_exposureChanged = true;
            g = d;
            applied = true;
        }
    } else {
        if (m_frames == 0)
            m_smoothedExposure = g;
        if (fast) {
            g = 0.6 * g + 0.4 * m_smoothedExposure;
            m_smoothedExposure = g;
        }
        if (cur.gain >= m_gainMax) {
            g = std::min(g, 1.2 * m_expMax);
            // The factor is recomputed after the cap so that the loop factor rules below judge the
            // step really taken.
            O = g / (E * m_loopFactor);
        }
        cur.factor = O;
        applied = true;
        const double X = B / std::max(0.001, m);
        const bool sameTarget = std::fabs(B - prev.targetBrightness) < 0.001;
        // Either the saturated share meets its target and the mean isn't over 2% too dark, or the
        // mean is within 2% and saturation isn't too high. For B = 0.5 the mean must lie between
        // about 125 and 130.
        const bool onTarget = (s - T > -tol && s - T < tol && X < 1.02) || (X > 0.98 && X < 1.02 && s - T < tol);
        if (onTarget && sameTarget) {
            g = E;
            applied = false;
        } else {
            const double Z = prev.outExposure;
            if (std::fabs(Z / std::max(0.001, g) - 1.0) < 0.01 && sameTarget && std::fabs(O - 1.0) < 0.02) {
                // The step is too small to send, so it is saved in the loop factor, where small
                // errors add up until they matter.
                m_loopFactor *= O;
                g = Z;
                applied = false;
            }
        }
        // A large correction, or one against the accumulated direction, makes the stored factor
        // worthless.
        if (O > 1.5 || O < 0.667 || (O > 1.0 && m_loopFactor < 1.0) || (O < 1.0 && m_loopFactor > 1.0))
            m_loopFactor = 1.0;
        else if (m_sameExposureCount > (fast ? 1 : 3) && applied)
            m_loopFactor *= 1.0 + (O - 1.0) * (fast ? 0.6 : 1.0);
        // Must precede the next two lines: a gain change rescales g, and both the smoothing and
        // the request need the rescaled value.
        split(g, applied);
        m_smoothedExposure = g;
        f = std::max(g, m_expMin);
        const double difference = std::fabs(m_requestedExposure - f);
        const double smaller = std::min(m_requestedExposure, f);
        // Changes up to 1 ms that are also within 1% aren't sent, unless the gain changed and the
        // exposure must follow. With a zero last request any difference counts, which avoids the
        // division.
        if (applied && (difference > 1.0 || (smaller > 0.0 ? difference / smaller > 0.01 : difference > 0.0)
                        || m_gainChanged)) {
            m_requestedExposure = f;
            m_exposureChanged = true;
        }
    }
    if (applied && m_sameExposureCount <= 3)
        m_loopFactor = 1.0;

    m_status = damped ? 2 : 1;
    if (!m_exposureChanged && !m_gainChanged) {
        // Without any request so far the stored exposure may still be 0; the limit tests below
        // need a real value.
        if (m_requestedExposure < 0.5 * m_expMin)
            m_requestedExposure = damped ? d : f;
        if (m_requestedGain * kExposureFactor10Pow001 > m_gainMax && m_requestedExposure * 1.001 > m_expMax)
            m_status = 4;
        else if (m_requestedGain / kExposureFactor10Pow001 < m_gainMin && m_requestedExposure / 1.001 < m_expMin)
            m_status = 3;
        else if (std::max(O, 1.0 / O) < 1.02)
            m_status = damped || !applied ? 2 : 1;
    }
    finishEntry(damped && !m_exposureChanged ? undamped : g);
}

void CP29Control::split(double& g, bool& applied)
{
    double G = m_history[m_cur].gain;
    if (g > 0.9 * m_expMax) {
        m_gainDownSum = 0.0;
        // Sums up the milliseconds above 90% of the maximum, so a brief excess doesn't raise the
        // gain. With a 50 ms limit, g = 55 adds 10 per image and trips on the eleventh.
        m_gainUpSum = std::min(m_gainUpSum + g - 0.9 * m_expMax, kSumCap);
    } else {
        m_gainUpSum = 0.0;
        if (G / m_gainMin > kExposureFactor10Pow00025) {
            // Tests whether half the gain would still leave the exposure below 80% of the maximum.
            // With a 50 ms limit, gain 4 and g = 10 that gives 20 ms and adds 20 per image; on the
            // sixth the gain drops to a minimum of 1 and g becomes 40. The gap to 90% keeps the
            // two directions from alternating.
            const double halved = std::max(m_gainMin, 0.5 * G);
            const double longer = g * G / halved;
            if (longer < 0.8 * m_expMax)
                m_gainDownSum = std::min(m_gainDownSum + 0.8 * m_expMax - longer, kSumCap);
            else
                m_gainDownSum = 0.0;
            if (m_gainDownSum > 100.0) {
                const double N = std::max(m_gainMin, std::min(g / m_expMax, 0.5) * G);
                if (G / N > kExposureFactor10Pow00045) {
                    g = std::max(m_expMin, g * G / N);
                    requestGain(N);
                    applied = true;
                    G = N;
                }
                m_gainDownSum = 0.0;
            }
        }
    }
    if (m_gainUpSum > 100.0 || g > 1.2 * m_expMax) {
        m_gainUpSum = 0.0;
        if (kExposureFactor10Pow0005 * G < m_gainMax) {
            // At least doubles the gain, up to the limit, and shortens g to match: g = 55 at gain
            // 2 becomes 27.5 at gain 4.
            const double N = std::min(std::max(g / m_expMax, 2.0) * G, m_gainMax);
            if (G < m_gainMax - 0.001 && G / N < kExposureFactor10Pow0005) {
                g = std::min(g * G / N, 1.2 * m_expMax);
                requestGain(N);
                applied = true;
            }
        } else {
            g = std::min(g, 1.2 * m_expMax);
        }
    }
}

void CP29Control::finishEntry(double outExposure)
{
    CP29Entry& cur = m_history[m_cur];
    cur.outExposure = outExposure;
    cur.outGain = cur.gain;
    // The order matters: each index takes its successor's value before that one moves on.
    m_prevPrev = m_prev;
    m_prev = m_cur;
    m_cur = m_cur + 1 < kHistory ? m_cur + 1 : 0;
    // Only tested for 0 and for more than 5, so the count may stop at the ring's size.
    m_frames = std::min(m_frames + 1, kHistory);
}
