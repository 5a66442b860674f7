#pragma once

// White-balance gains measured on a region of a raw Bayer frame. Interim: the measurement is
// not built yet, so every operation answers -1001 and leaves its outputs as they were.

#include <cstdint>

class InternImage;

// A region of the raw frame in pixels.
struct WhitebalanceRegion
{
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class ManualWhitebalance
{
public:
    // Fractions {left, top, width, height} of the frame into an even pixel rectangle.
    static int32_t roiToPixels(const InternImage* raw, const double* fractions, WhitebalanceRegion* region);
    // gains in: {scale, -, -}; out: the gains that make the region neutral.
    static int32_t calc(InternImage* raw, WhitebalanceRegion region, double* gains, bool draw);
    // value in: the scale; out: how far the region is from neutral (smaller is more neutral).
    static int32_t greyDeviation(InternImage* raw, WhitebalanceRegion region, double* value);
    static int32_t drawRegionOutline(InternImage* raw, const WhitebalanceRegion& region);
};
