#pragma once

// The black prediction's sample loop on AVX2 vectors (four doubles a step), for processors that
// run AVX2. Each sample is the sum of weight x image over the images plus flat, limited to
// 0 ... 65535 and cut; with an increase image the warm-up correction trunc(increase x f),
// limited to +-131072, is added and the sum limited again. The double operations are the
// scalar loop's, in its order, so the results are bit for bit its own.

#include <cstddef>
#include <cstdint>

// count is 2 or 4. Runs the first n rounded down to 16 samples and returns that number; the
// caller's scalar loop takes the rest.
size_t weighSamplesAvx2(const uint16_t* const* images, const double* weights, int count, double flat,
                        const uint16_t* increase, double f, uint16_t* out, size_t n);
