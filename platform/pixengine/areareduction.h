#pragma once
// Area reduction of interleaved 8- or 16-bit images of 1, 3 or 4 channels.

#include <opencv2/core.hpp>

namespace pixengine {

// dst (its size and type set) := src reduced by area: each output sample is the mean of the
// source area it covers, each source pixel weighed by its share inside it, rounded (float sums:
// within a hundredth of a unit more at 16 bits). Both factors at least 1. False, dst untouched,
// for another type or an enlargement.
bool reduceArea(const cv::Mat& src, cv::Mat& dst);

} // namespace pixengine
