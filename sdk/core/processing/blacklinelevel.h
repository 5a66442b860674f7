#pragma once

#include <cstdint>
#include <vector>

// The median of a raw image's black lines on the 16-bit scale, found through a histogram of
// 2^8 or 2^16 bins (the bins are the caller's, kept between frames). No samples give 0.
double blackLineMedian(const void* samples, int64_t count, int32_t bits, std::vector<uint32_t>& bins);
