/*
 * Holds a camera's exposure settings in memory, moves them to and from the camera, and answers
 * median and percentile questions about image levels. A settings object is filled by setProfile or
 * readFromCamera; writeToCamera then adjusts its limits in place and sends everything, while the
 * single-value setters change field and camera together. With a null camera these transfers leave
 * the fields alone and report success. The histogram is filled by build, or by hand followed by
 * refresh, which sets the range, total and flag the level queries rely on.
 */
#include "processing/blackreference/exposurectrlparam.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Keeps the last failure.
void note(int32_t& last, int32_t result)
{
    // A success leaves an earlier failure in place, so a run of calls can go on to its end and
    // still report it.
    if (!VEXCAM_CHECK(result))
        last = result;
}

int32_t writeOne(ParameterBase* camera, ParameterId id, const int32_t* value)
{
    return camera->setIntParameter(id, value, 0, 1);
}

int32_t writeOne(ParameterBase* camera, ParameterId id, const double* value)
{
    return camera->setDoubleParameter(id, value, 0, 1);
}

// The replacements are separate from the bounds, so a value need not go to the nearest one: a
// smallest gain above the camera's maximum becomes the camera's minimum.
template <typename T>
void clampOutside(T& value, T low, T high, T belowValue, T aboveValue)
{
    if (value < low)
        value = belowValue;
    else if (value > high)
        value = aboveValue;
}

} // namespace

template <typename T>
int32_t ExposureCtrlParam::storeAndWrite(ParameterBase* camera, ParameterId id, T& field, T value)
{
    if (!camera)
        return E_OK;
    // Stored before the write, so after a refused write the field still holds the requested value.
    field = value;
    const int32_t result = writeOne(camera, id, &field);
    VEXCAM_CHECK(result);
    return result;
}

// One table of field addresses serves both reading and writing. The index is not checked and both
// callers loop to five, so a new entry needs both loops changed.
ExposureCtrlParam::IntField ExposureCtrlParam::intFields(int32_t i)
{
    const IntField fields[] = {
        {ParameterIdImageCaptureExposureTimeUsec, &exposureUs},
        {ParameterIdExposureControlBrightnessPercentage, &brightnessPercent},
        {ParameterIdExposureControlMaxOePercentage, &maxOePercent},
        {ParameterIdExposureControlAlgorithm, &algorithm},
        {ParameterIdExposureControlMode, &mode},
    };
    return fields[i];
}

void ExposureCtrlParam::setProfile(int32_t exposure, int32_t longestExposureUs, double newGain, double largestGain,
                                   int32_t brightness, int32_t maxOe)
{
    exposureUs = exposure;
    exposureLimits[0] = longestExposureUs;
    exposureLimits[1] = 1;
    gain = newGain;
    gainLimits[0] = largestGain;
    gainLimits[1] = 1.0;
    brightnessPercent = brightness;
    maxOePercent = maxOe;
    algorithm = 4;
    mode = 0;
    roi[0] = roi[1] = 0.0;
    roi[2] = roi[3] = 1.0;
}

int32_t ExposureCtrlParam::readFromCamera(ParameterBase* camera)
{
    if (!camera)
        return E_OK;
    int32_t last = E_OK;
    note(last, camera->getDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1, 0));
    note(last, camera->getDoubleParameter(ParameterIdExposureControlGainLimits, gainLimits, 0, 2, 0));
    note(last, camera->getDoubleParameter(ParameterIdExposureControlRoi, roi, 0, 4, 0));
    for (int32_t i = 0; i < 5; ++i) {
        const IntField f = intFields(i);
        note(last, camera->getIntParameter(f.id, f.value, 0, 1, 0));
    }
    note(last, camera->getIntParameter(ParameterIdExposureControlExposureLimits, exposureLimits, 0, 2, 0));
    valid = true;
    return last;
}

void ExposureCtrlParam::readRanges(ParameterBase* camera)
{
    // Asked for until both ends have been read once, then not again. The locals keep a half-read
    // range out of the fields.
    if (!gainRangeKnown) {
        double low = 0.0, high = 0.0;
        if (camera->getDoubleParameter(ParameterIdImageCaptureGain, &low, 0, 1, 1) >= 0
            && camera->getDoubleParameter(ParameterIdImageCaptureGain, &high, 0, 1, 2) >= 0) {
            cameraGainMin = low;
            cameraGainMax = high;
            gainRangeKnown = true;
        }
    }
    if (!exposureRangeKnown) {
        int32_t low = 0, high = 0;
        if (camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &low, 0, 1, 1) >= 0
            && camera->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &high, 0, 1, 2) >= 0) {
            cameraExposureMinUs = low;
            cameraExposureMaxUs = high;
            exposureRangeKnown = true;
        }
    }
}

int32_t ExposureCtrlParam::writeToCamera(ParameterBase* camera)
{
    if (!camera)
        return E_OK;
    // The limits below are checked against these ranges, so they are read first. With a camera
    // gain range of 1.0 to 16.0, gain limits of {-1.0, 0.5} become {16.0, 1.0}.
    readRanges(camera);
    if (gainRangeKnown) {
        clampOutside(gainLimits[0], cameraGainMin, cameraGainMax, cameraGainMax, cameraGainMax);
        clampOutside(gainLimits[1], cameraGainMin, cameraGainMax, cameraGainMin, cameraGainMin);
    } else {
        gainLimits[0] = gainLimits[1] = gain;
    }
    int32_t last = E_OK;
    note(last, camera->setDoubleParameter(ParameterIdImageCaptureGain, &gain, 0, 1));
    note(last, camera->setDoubleParameter(ParameterIdExposureControlGainLimits, gainLimits, 0, 2));
    note(last, camera->setDoubleParameter(ParameterIdExposureControlRoi, roi, 0, 4));
    for (int32_t i = 0; i < 5; ++i) {
        const IntField f = intFields(i);
        note(last, camera->setIntParameter(f.id, f.value, 0, 1));
    }
    if (exposureRangeKnown) {
        clampOutside(exposureLimits[0], cameraExposureMinUs, cameraExposureMaxUs, cameraExposureMaxUs,
                     cameraExposureMaxUs);
        clampOutside(exposureLimits[1], cameraExposureMinUs, cameraExposureMaxUs, cameraExposureMinUs,
                     cameraExposureMinUs);
    } else {
        exposureLimits[0] = exposureLimits[1] = exposureUs;
    }
    const int32_t limits = camera->setIntParameter(ParameterIdExposureControlExposureLimits, exposureLimits, 0, 2);
    return VEXCAM_CHECK(limits) ? last : limits;
}

int32_t ExposureCtrlParam::setGain(ParameterBase* camera, double newGain)
{
    return storeAndWrite(camera, ParameterIdImageCaptureGain, gain, newGain);
}

int32_t ExposureCtrlParam::setExposure(ParameterBase* camera, int32_t newExposureUs)
{
    return storeAndWrite(camera, ParameterIdImageCaptureExposureTimeUsec, exposureUs, newExposureUs);
}

int32_t ExposureCtrlParam::startControl(ParameterBase* camera)
{
    return storeAndWrite(camera, ParameterIdExposureControlMode, mode, 2);
}

int32_t ExposureCtrlParam::stopControl(ParameterBase* camera)
{
    return storeAndWrite(camera, ParameterIdExposureControlMode, mode, 0);
}

// An unchanged size keeps the counts and the filled flag, so build clears them itself. After a
// failed allocation the bin count is 0, matching the missing array.
int32_t LevelHistogram::resize(int32_t n)
{
    if (n == m_binCount && m_bins)
        return E_OK;
    m_bins.reset(n > 0 ? new (std::nothrow) uint32_t[static_cast<size_t>(n)] : nullptr);
    m_binCount = m_bins ? n : 0;
    m_flags = 0;
    if (n > 0 && !m_bins) {
        VEXCAM_CHECK(E_GENERAL_OUT_OF_MEMORY);
        return E_GENERAL_OUT_OF_MEMORY;
    }
    return E_OK;
}

void LevelHistogram::clearCounts()
{
    if (m_bins)
        std::memset(m_bins.get(), 0, sizeof(uint32_t) * static_cast<size_t>(m_binCount));
    m_first = m_last = 0;
    m_total = 0.0;
    m_flags = 0;
}

namespace {

// Samples index the bins directly, so there must be a bin for every value Sample can hold; build
// provides 65536 or 256. The ends are spans: y0 = 1, yEnd = 3 and yStep = 2 visit rows 1 and 3.
template <typename Sample>
void countSamples(const Sample* pixels, int32_t width, int32_t x0, int32_t y0, int32_t xEnd, int32_t yEnd,
                  int32_t xStep, int32_t yStep, uint32_t* bins)
{
    for (int32_t y = y0; y < y0 + yEnd; y += yStep) {
        const Sample* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = x0; x < x0 + xEnd; x += xStep)
            ++bins[row[x]];
    }
}

} // namespace

int32_t LevelHistogram::build(const void* pixels, int32_t width, int32_t height, int32_t sampleBits, int32_t x0,
                              int32_t y0, int32_t xEnd, int32_t yEnd, int32_t xStep, int32_t yStep)
{
    const bool wide = sampleBits == 2;
    const int32_t result = resize(wide ? 65536 : 256);
    if (result != E_OK)
        return result;
    clearCounts();
    // The counts are already cleared, so a refused region does not leave the previous image's
    // levels behind. The sums use 64 bits so that large offsets cannot wrap around the check.
    if (!pixels || x0 < 0 || y0 < 0 || int64_t{x0} + xEnd > width || int64_t{y0} + yEnd > height)
        return 1;
    // A step of 0 would keep the counting loops from ending.
    xStep = std::max(xStep, 1);
    yStep = std::max(yStep, 1);
    if (wide)
        countSamples(static_cast<const uint16_t*>(pixels), width, x0, y0, xEnd, yEnd, xStep, yStep, m_bins.get());
    else
        countSamples(static_cast<const uint8_t*>(pixels), width, x0, y0, xEnd, yEnd, xStep, yStep, m_bins.get());
    refresh();
    return E_OK;
}

int32_t LevelHistogram::buildImage(const uint16_t* pixels, int32_t width, int32_t height)
{
    return build(pixels, width, height, 2, 0, 0, width, height, 1, 1);
}

// The spans shrink by the offsets because the full size would fail build's region check. Plane 3
// of a 6 by 4 image counts columns 1, 3, 5 and rows 1, 3.
int32_t LevelHistogram::buildBayerPlane(const uint16_t* pixels, int32_t width, int32_t height, int32_t plane)
{
    const int32_t x0 = plane & 1;
    const int32_t y0 = (plane >> 1) & 1;
    return build(pixels, width, height, 2, x0, y0, width - x0, height - y0, 2, 2);
}

// Clearing the flags also drops a cached median. When all bins are zero the filled flag stays off
// and the level queries return 0.
void LevelHistogram::refresh()
{
    m_flags = 0;
    m_total = 0.0;
    m_first = m_last = 0;
    if (!m_bins)
        return;
    int32_t first = -1;
    double total = 0.0;
    for (int32_t i = 0; i < m_binCount; ++i) {
        if (m_bins[i] == 0)
            continue;
        if (first < 0)
            first = i;
        m_last = i;
        total += m_bins[i];
    }
    if (first < 0)
        return;
    m_first = first;
    m_total = total;
    m_flags = kFilled;
}

double LevelHistogram::median()
{
    if (empty())
        return 0.0;
    if (!(m_flags & kMedianCached)) {
        m_cachedMedian = levelAt(m_total / 2.0);
        m_flags |= kMedianCached;
    }
    return m_cachedMedian;
}

double LevelHistogram::percentile(double p) const
{
    return empty() ? 0.0 : levelAt(p / 100.0 * m_total);
}

// Walks up from the first used level, then steps back by the share of the reached level that x
// does not need. With 4 samples at level 10 and 4 at level 11, x = 6 stops at 11 with a running
// count of 8 and gives 11 - 2/4 = 10.5.
double LevelHistogram::levelAt(double x) const
{
    if (empty())
        return 0.0;
    double running = 0.0;
    int32_t i = m_first;
    for (; i <= m_last; ++i) {
        running += m_bins[i];
        if (running >= x)
            break;
    }
    // An x above the total runs the loop past the last used level, so the index is brought back
    // before the bin is read.
    i = std::min(i, m_last);
    const double count = m_bins[i];
    const double level = count > 0.0 ? i - (running - x) / count : i;
    // For x = 0 with samples at level 0 the interpolation gives -1, which becomes 0 here.
    return std::clamp(level, 0.0, static_cast<double>(m_binCount - 1));
}

void LevelHistogram::release()
{
    m_bins.reset();
    m_binCount = 0;
    m_total = 0.0;
    m_first = m_last = 0;
    m_flags = 0;
}
