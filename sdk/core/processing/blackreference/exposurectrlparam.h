#pragma once

// One complete set of a camera's exposure-control parameters, read from and written to the
// camera, and the full-resolution level histogram the white-reference job judges images with.

#include "Vexcam.h"
#include "common/parameterif/parameterid.h"

#include <cstdint>
#include <memory>

class ParameterBase;

class ExposureCtrlParam
{
public:
    // A working set: the given exposure, gain and their upper limits, the brightness and
    // over-exposure aims, histogram control (algorithm 4) off, the whole image as region.
    void setProfile(int32_t exposureUs, int32_t longestExposureUs, double gain, double largestGain,
                    int32_t brightnessPercent, int32_t maxOePercent);
    // Every read is tried; the last failure (logged) or 0.
    int32_t readFromCamera(ParameterBase* camera);
    // Limits clamped into the camera's ranges (or pinned to the value when a range cannot be
    // read), then everything written; the exposure-limit write's failure, else the last one, or 0.
    int32_t writeToCamera(ParameterBase* camera);
    int32_t setGain(ParameterBase* camera, double gain);
    int32_t setExposure(ParameterBase* camera, int32_t exposureUs);
    int32_t startControl(ParameterBase* camera);
    int32_t stopControl(ParameterBase* camera);

    int32_t exposureUs = 1000;
    int32_t brightnessPercent = 70;
    int32_t maxOePercent = 1;
    int32_t algorithm = 4;
    int32_t mode = 0;
    double gain = 1.0;
    int32_t exposureLimits[2] = {100000, 1}; // longest, shortest
    double gainLimits[2] = {10.0, 1.0};      // largest, smallest
    double roi[4] = {0.0, 0.0, 1.0, 1.0};
    bool valid = false;
    double cameraGainMin = 0.0;
    double cameraGainMax = 0.0;
    int32_t cameraExposureMinUs = 0;
    int32_t cameraExposureMaxUs = 0;
    bool gainRangeKnown = false;
    bool exposureRangeKnown = false;

private:
    struct IntField
    {
        Vexcam_EParameterId id;
        int32_t* value;
    };
    // The five integer parameters, in the order they are read and written.
    IntField intFields(int32_t i);
    void readRanges(ParameterBase* camera);
    // Stores the value and writes it (nothing without a camera).
    template <typename T>
    int32_t storeAndWrite(ParameterBase* camera, ParameterId id, T& field, T value);
};

class LevelHistogram
{
public:
    LevelHistogram() = default;
    LevelHistogram(const LevelHistogram&) = delete;
    LevelHistogram& operator=(const LevelHistogram&) = delete;

    // Counts rows y0, y0 + yStep, ... of the yEnd rows from y0 and columns x0, x0 + xStep, ... of
    // the xEnd columns from x0 (the spans the region check measures), of 16-bit (sampleBits 2) or
    // 8-bit samples. 0; 1 for a region that does not fit (histogram empty); -1004 when the levels
    // cannot be allocated.
    int32_t build(const void* pixels, int32_t width, int32_t height, int32_t sampleBits, int32_t x0, int32_t y0,
                  int32_t xEnd, int32_t yEnd, int32_t xStep, int32_t yStep);
    int32_t buildImage(const uint16_t* pixels, int32_t width, int32_t height);
    // One colour plane of a 16-bit Bayer image: plane bit 0 the column, bit 1 the row parity.
    int32_t buildBayerPlane(const uint16_t* pixels, int32_t width, int32_t height, int32_t plane);
    // Reallocates the levels when their number changes (counts undefined); -1004 on failure.
    int32_t resize(int32_t n);
    void clearCounts();
    // After counts were filled by hand.
    void refresh();
    double median();
    double percentile(double p) const;
    // The level at which the running count reaches x, interpolated inside the level.
    double levelAt(double x) const;
    void release();

    uint32_t* bins() { return m_bins.get(); }
    int32_t binCount() const { return m_binCount; }
    double total() const { return m_total; }
    int32_t first() const { return m_first; }
    int32_t last() const { return m_last; }
    bool empty() const { return (m_flags & kFilled) == 0; }

private:
    static constexpr int32_t kFilled = 1;
    static constexpr int32_t kMedianCached = 8;

    std::unique_ptr<uint32_t[]> m_bins;
    int32_t m_binCount = 0;
    double m_total = 0.0;
    double m_cachedMedian = 0.0;
    int32_t m_first = 0;
    int32_t m_last = 0;
    int32_t m_flags = 0;
};
