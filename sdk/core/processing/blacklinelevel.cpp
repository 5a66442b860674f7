/*
 * Counts the samples into a histogram, walks it up to half the count and interpolates within the
 * bin reached there, so the median can fall between whole sample values.
 */
#include "processing/blacklinelevel.h"

#include <algorithm>

namespace {

template <typename T>
void countSamples(const T* samples, int64_t count, uint32_t* bins)
{
    for (int64_t i = 0; i < count; ++i)
        ++bins[samples[i]];
}

} // namespace

double blackLineMedian(const void* samples, int64_t count, int32_t bits, std::vector<uint32_t>& bins)
{
    if (!samples || count <= 0 || bits < 1 || bits > 16)
        return 0.0;
    const std::size_t binCount = bits <= 8 ? 256 : 65536;
    bins.assign(binCount, 0);
    if (bits <= 8)
        countSamples(static_cast<const uint8_t*>(samples), count, bins.data());
    else
        countSamples(static_cast<const uint16_t*>(samples), count, bins.data());
    const double half = static_cast<double>(count) / 2.0;
    double median = 0.0;
    double below = 0.0;
    for (std::size_t i = 0; i < binCount; ++i) {
        const double cumulative = below + bins[i];
        // The strict comparison keeps the divisor above 0. Three samples of 7 give 6.5 + 1.5 / 3 =
        // 7.0, which at 8 bits scales by 257 to 1799.
        if (cumulative > half) {
            median = static_cast<double>(i) - 0.5 + (half - below) / (cumulative - below);
            break;
        }
        below = cumulative;
    }
    return median * 65535.0 / static_cast<double>((1u << bits) - 1u);
}
