#pragma once

// How even and how neutral a raw bright-field image is, and how close its brightest samples come
// to full scale: what the white-reference job judges its exposure and its averaged image by.

#include <cstdint>

class LevelHistogram;

struct WhiteImageAnalysis
{
    double spread = 0.0;          // (p90 - p10) / p50 of the reference colour
    double colourDeviation = 0.0; // distance of the median-matched colour curves / largest median
    double p9995 = 0.0;           // 99.95th percentile
    double p99999 = 0.0;          // 99.999th percentile

    // Bit 0: uneven (spread above 1); bit 1: colour differences (deviation above 1 %).
    int32_t flags() const { return (spread > 1.0 ? 1 : 0) | (colourDeviation > 0.01 ? 2 : 0); }
};

// A 16-bit raw image of width x height samples; redOffset 0 to 3 places red in the Bayer cell,
// any other value means a one-channel sensor. histogram is scratch of the caller (65536 levels).
// 0, or the histogram's allocation failure.
int32_t analyseWhiteImage(const uint16_t* pixels, int32_t width, int32_t height, int32_t redOffset,
                          LevelHistogram& histogram, WhiteImageAnalysis& out);
