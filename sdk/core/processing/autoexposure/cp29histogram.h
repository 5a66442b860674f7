#pragma once

#include <cstdint>

// A level histogram of one colour channel of the exposure controller.
class CP29Histogram
{
public:
    // Counts count samples masked to bits (at most 8); -1002 while it still holds levels.
    int32_t fill(const uint8_t* samples, uint32_t count, uint32_t bits);
    void clear();
    // Mean level over first ... last; 0 when these levels are empty. -1006 before fill, without
    // samples, or for a reversed range or one past the last level.
    int32_t mean(uint32_t first, uint32_t last, double& value) const;
    // Share of all samples in first ... last; failures as mean.
    int32_t fraction(uint32_t first, uint32_t last, double& value) const;

    bool valid() const { return m_valid; }
    uint32_t sampleCount() const { return m_sampleCount; }
    const uint32_t* bins() const { return m_bins; }

private:
    int32_t check(uint32_t first, uint32_t last) const;

    // Filled on every frame: kept in place rather than allocated each time.
    uint32_t m_bins[256] = {};
    uint32_t m_binCount = 0;
    uint32_t m_sampleCount = 0;
    bool m_valid = false;
};
