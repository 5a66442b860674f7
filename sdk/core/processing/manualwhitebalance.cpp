#include "processing/manualwhitebalance.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kGreenRedLimit = 0.07;
constexpr double kBlueLimit = 0.04;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

uint32_t downToEven(uint64_t v)
{
    return static_cast<uint32_t>(v & ~uint64_t{1});
}

bool insideFrame(const InternImage& raw, const WhitebalanceRegion& r)
{
    return r.width != 0 && r.height != 0 && uint64_t{r.x} + r.width <= static_cast<uint64_t>(std::max(raw.width(), 0))
           && uint64_t{r.y} + r.height <= static_cast<uint64_t>(std::max(raw.height(), 0));
}

// The values samples take after the linearisation table: its output depth, else the stored one.
int32_t valueBits(const InternImage& raw)
{
    const LinearizationLut& lut = raw.linearizationLut();
    return lut.isConfigured() && lut.entries() > 0 ? lut.outputBits() : raw.getBitsPerPixel();
}

// The table widened to 256 entries; stored values beyond it take its last entry.
bool fillSampleMap(const InternImage& raw, uint16_t map[256])
{
    const LinearizationLut& lut = raw.linearizationLut();
    if (!lut.isConfigured() || lut.entries() <= 0)
        return false;
    const int32_t last = std::min(lut.entries(), 256) - 1;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t k = std::min(i, last);
        map[i] = lut.outputBits() <= 8 ? static_cast<const uint8_t*>(lut.table())[k]
                                       : static_cast<const uint16_t*>(lut.table())[k];
    }
    return true;
}

struct PhaseSums
{
    uint64_t sums[4] = {};
    uint32_t maxima[4] = {};
};

template <bool kMapped, typename T>
inline uint32_t sampleValue(T stored, const uint16_t* map)
{
    if constexpr (kMapped)
        return map[std::min<uint32_t>(stored, 255u)];
    else
        return stored;
}

// Row by row: the phase is (row parity, column parity) on an aligned region.
template <typename T, bool kMapped>
void sumPhases(const T* pixels, std::size_t stride, const WhitebalanceRegion& r, const uint16_t* map, PhaseSums* out)
{
    for (uint32_t row = 0; row < r.height; ++row) {
        const T* p = pixels + (r.y + row) * stride + r.x;
        uint64_t even = 0, odd = 0;
        uint32_t evenMax = 0, oddMax = 0;
        for (uint32_t x = 0; x < r.width; x += 2) {
            const uint32_t a = sampleValue<kMapped>(p[x], map);
            const uint32_t b = sampleValue<kMapped>(p[x + 1], map);
            even += a;
            odd += b;
            evenMax = std::max(evenMax, a);
            oddMax = std::max(oddMax, b);
        }
        const int phase = 2 * static_cast<int>(row & 1u);
        out->sums[phase] += even;
        out->sums[phase + 1] += odd;
        out->maxima[phase] = std::max(out->maxima[phase], evenMax);
        out->maxima[phase + 1] = std::max(out->maxima[phase + 1], oddMax);
    }
}

// The readers of both sample widths on an aligned region.
template <typename T>
int32_t readPhases(const InternImage& raw, const WhitebalanceRegion& r, double means[4])
{
    const auto* pixels = static_cast<const T*>(raw.getPixelData());
    if (!pixels)
        return failed(E_PROCESSING_WB_INVALIDINPUTIMAGE);
    const int32_t bits = std::clamp(valueBits(raw), 1, 16);
    // Every sum must fit in 64 bits.
    if ((~uint64_t{0} >> std::max(bits - 2, 0)) < uint64_t{r.width} * r.height)
        return failed(E_PROCESSING_WB_ROI_TOO_LARGE);
    uint16_t map[256];
    const bool mapped = fillSampleMap(raw, map);
    PhaseSums phases;
    const auto stride = static_cast<std::size_t>(raw.width());
    if (mapped)
        sumPhases<T, true>(pixels, stride, r, map, &phases);
    else
        sumPhases<T, false>(pixels, stride, r, map, &phases);
    const uint32_t fullScale = (1u << bits) - 1u;
    if (std::any_of(phases.maxima, phases.maxima + 4, [&](uint32_t m) { return m >= fullScale; })) {
        std::fill_n(means, 4, 1.0);
        return failed(E_PROCESSING_WB_GRAYLEVEL_BRIGHT);
    }
    const double samples = static_cast<double>(r.width) * r.height * 0.25;
    for (int k = 0; k < 4; ++k)
        means[k] = static_cast<double>(phases.sums[k]) / samples;
    return E_OK;
}

template <typename T>
void paintCell(T* pixels, std::size_t stride, uint32_t x, uint32_t y, uint32_t fullScale)
{
    T* top = pixels + y * stride + x;
    T* bottom = top + stride;
    const uint32_t sum = uint32_t{top[0]} + top[1] + bottom[0] + bottom[1];
    const auto value = static_cast<T>(sum > fullScale ? 0 : fullScale);
    top[0] = top[1] = bottom[0] = bottom[1] = value;
}

template <typename T>
void paintOutline(InternImage& raw, const WhitebalanceRegion& r, uint32_t fullScale)
{
    auto* pixels = static_cast<T*>(raw.getPixelData());
    const auto stride = static_cast<std::size_t>(raw.width());
    const uint32_t right = r.x + r.width - 2;
    const uint32_t bottom = r.y + r.height - 2;
    for (uint32_t x = r.x; x <= right; x += 2) {
        paintCell(pixels, stride, x, r.y, fullScale);
        if (bottom != r.y)
            paintCell(pixels, stride, x, bottom, fullScale);
    }
    for (uint32_t y = r.y + 2; y + 3 <= r.y + r.height; y += 2) {
        paintCell(pixels, stride, r.x, y, fullScale);
        if (right != r.x)
            paintCell(pixels, stride, right, y, fullScale);
    }
}

} // namespace

int32_t ManualWhitebalance::measureRegion(const InternImage* raw, WhitebalanceRegion* region, double means[4])
{
    if (!insideFrame(*raw, *region))
        return E_PROCESSING_WB_IMAGE_ROI;
    WhitebalanceRegion& r = *region;
    const uint32_t x = downToEven(uint64_t{r.x} + 1);
    const uint32_t y = downToEven(uint64_t{r.y} + 1);
    const uint32_t right = downToEven(uint64_t{r.x} + r.width);
    const uint32_t bottom = downToEven(uint64_t{r.y} + r.height);
    r = {x, y, right > x ? right - x : 0, bottom > y ? bottom - y : 0};
    if (r.width == 0 || r.height == 0)
        return E_PROCESSING_WB_ROI_EMPTY;
    const int32_t bits = raw->getBitsPerPixel();
    if (bits > 16)
        return E_PROCESSING_WB_BITDEPTH_NOT_SUPP;
    return bits <= 8 ? readPhases<uint8_t>(*raw, r, means) : readPhases<uint16_t>(*raw, r, means);
}

int32_t ManualWhitebalance::calc(InternImage* raw, WhitebalanceRegion region, double* gains, bool draw)
{
    double m[4] = {};
    int32_t result = measureRegion(raw, &region, m);
    if (result >= 0 && draw)
        result = drawRegionOutline(raw, region);
    if (result < 0)
        return result;
    const InternImageMetaData& meta = raw->metaData();
    const int32_t red = meta.modeWord.value;
    if (red < 0 || red > 3)
        return E_PROCESSING_WB_REDOFFSET_INVALID;
    const int32_t readout = meta.readoutMode.valid ? meta.readoutMode.value : 0;
    if (red == 0 && (readout == 1 || readout == 2)) {
        // From the uncorrected means: each phase against the one in the other row of its cell.
        const double own = readout == 1 ? 2.0 : 3.0;
        const double other = own - 1.0;
        const double u[4] = {m[0], m[1], m[2], m[3]};
        for (int k = 0; k < 4; ++k)
            m[k] = own * u[k] - other * u[(k + 2) % 4];
    }
    const double fullScale = std::ldexp(1.0, std::clamp(valueBits(*raw), 1, 16)) - 1.0;
    const double black = meta.blackOffset.valid ? meta.blackOffset.value : 0.0;
    for (double& v : m)
        v = std::min(std::max(v - black, 0.0) * gains[0], fullScale);
    const int32_t green1 = ((red - 2) % 4 + 4) % 4;
    const double r = m[red];
    const double g = (m[green1] + m[3 - green1]) / 2.0;
    const double b = m[3 - red];
    const double range = fullScale - black;
    if (!(r > kGreenRedLimit * range && g > kGreenRedLimit * range && b > kBlueLimit * range))
        return E_PROCESSING_WB_GRAYLEVEL_DARK;
    const double w = std::max({r, g, b});
    gains[0] = w / r;
    gains[1] = w / g;
    gains[2] = w / b;
    return E_OK;
}

int32_t ManualWhitebalance::greyDeviation(InternImage* raw, WhitebalanceRegion region, double* value)
{
    double gains[3] = {*value, 1.0, 1.0};
    const int32_t result = calc(raw, region, gains, false);
    if (result < 0)
        return result;
    const double b = 1.0 / gains[2];
    const double g = 0.6 / gains[1];
    const double r = 1.0 / gains[0];
    const double e = (r + g + b) / 3.0;
    *value = (1.0 - b / e) * (1.0 - b / e) + (1.0 - r / e) * (1.0 - r / e) + (1.0 - g / e) * (1.0 - g / e);
    return E_OK;
}

int32_t ManualWhitebalance::roiToPixels(const InternImage* raw, const double* fractions, WhitebalanceRegion* region)
{
    // Non-finite fractions count as the lower limits.
    const auto axis = [](int32_t n, double p, double s, uint32_t* position, uint32_t* size) {
        const double extent = n;
        double t = extent * p;
        t = std::floor(std::min(t >= 0.0 ? t : 0.0, extent - 2.0) + 1.0);
        *position = downToEven(static_cast<uint64_t>(std::max(t, 0.0)));
        t = extent * s;
        t = std::floor(std::min(extent, t >= 2.0 ? t : 2.0) + 1.0);
        *size = downToEven(static_cast<uint64_t>(std::max(t, 0.0)));
    };
    axis(raw->width(), fractions[0], fractions[2], &region->x, &region->width);
    axis(raw->height(), fractions[1], fractions[3], &region->y, &region->height);
    return E_OK;
}

int32_t ManualWhitebalance::drawRegionOutline(InternImage* raw, const WhitebalanceRegion& region)
{
    // Never paint outside the frame, whatever region a caller hands in.
    if (!insideFrame(*raw, region))
        return E_PROCESSING_WB_IMAGE_ROI;
    if (region.width < 2 || region.height < 2)
        return E_PROCESSING_WB_ROI_EMPTY;
    const int32_t bits = raw->getBitsPerPixel();
    if (bits < 1 || bits > 16)
        return E_PROCESSING_WB_BITDEPTH_NOT_SUPP;
    if (!raw->getPixelData())
        return E_PROCESSING_WB_INVALIDINPUTIMAGE;
    const uint32_t fullScale = (1u << bits) - 1u;
    if (bits <= 8)
        paintOutline<uint8_t>(*raw, region, fullScale);
    else
        paintOutline<uint16_t>(*raw, region, fullScale);
    return E_OK;
}
