#pragma once
// Area reduction of interleaved 8- or 16-bit images of 1, 3 or 4 channels.

#include <opencv2/core.hpp>

namespace pixengine {

// dst (its size and type set) := src reduced by area: each output sample is the mean of the
// source area it covers, each source pixel weighed by its share inside it, rounded (float sums:
// within a hundredth of a unit more at 16 bits). Both factors at least 1. False, dst untouched,
// for another type or an enlargement. On the calling thread alone.
bool reduceArea(const cv::Mat& src, cv::Mat& dst);

// dst (CV_8UC4, its size set) := src (8 or 16 bits, 1 or 3 channels) reduced as reduceArea reduces
// it, each pixel written as the 0xffRRGGBB of QImage::Format_RGB32, the format the screen draws:
// what the reduced image, made 8-bit and converted to that format, would hold. False, dst
// untouched, for another type or an enlargement.
bool reduceAreaToRgb32(const cv::Mat& src, cv::Mat& dst);

} // namespace pixengine
