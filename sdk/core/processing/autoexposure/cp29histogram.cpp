/*
 * Counts samples into bins and answers the mean level or the share of samples for an inclusive
 * range of bins. A histogram is filled once, queried, and must be cleared before the next fill;
 * failed queries leave the output untouched.
 */
#include "processing/autoexposure/cp29histogram.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"

#include <cstring>

namespace {

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

} // namespace

int32_t CP29Histogram::fill(const uint8_t* samples, uint32_t count, uint32_t bits)
{
    if (m_valid)
        return failed(E_GENERAL_POINTER_INVALID);
    if (bits < 1 || bits > 8)
        return failed(E_GENERAL_INVALID_PARAMETER);
    m_binCount = 1u << bits;
    std::memset(m_bins, 0, sizeof m_bins);
    // Keeps the index inside the bins by dropping high bits, not by scaling: with 4 bits, 0x35
    // counts as 5.
    const uint32_t mask = m_binCount - 1;
    for (uint32_t i = 0; i < count; ++i)
        ++m_bins[samples[i] & mask];
    m_sampleCount = count;
    m_valid = true;
    return E_OK;
}

void CP29Histogram::clear()
{
    m_binCount = 0;
    m_sampleCount = 0;
    m_valid = false;
}

int32_t CP29Histogram::check(uint32_t first, uint32_t last) const
{
    // Rejecting an empty histogram also protects the division in fraction.
    if (!m_valid || m_sampleCount == 0 || first > last || last >= m_binCount)
        return failed(E_GENERAL_UNKNOWN_PARAMETER);
    return E_OK;
}

int32_t CP29Histogram::mean(uint32_t first, uint32_t last, double& value) const
{
    const int32_t result = check(first, last);
    if (result < 0)
        return result;
    double sum = 0.0, weighted = 0.0;
    for (uint32_t i = first; i <= last; ++i) {
        sum += m_bins[i];
        weighted += static_cast<double>(i) * m_bins[i];
    }
    // The range may be empty although samples exist, for example 0 to 254 when all are 255.
    value = sum > 0.0 ? weighted / sum : 0.0;
    return E_OK;
}

int32_t CP29Histogram::fraction(uint32_t first, uint32_t last, double& value) const
{
    const int32_t result = check(first, last);
    if (result < 0)
        return result;
    double sum = 0.0;
    for (uint32_t i = first; i <= last; ++i)
        sum += m_bins[i];
    // Relative to all samples, not to those in the range.
    value = sum / m_sampleCount;
    return E_OK;
}
