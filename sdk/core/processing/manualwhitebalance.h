#pragma once

// White-balance gains measured on a region of a raw Bayer frame that the user declares neutral,
// the rating of how neutral a region is (the automatic search), and the outline that shows the
// measured region in the live image. Runs in the processing thread on the frame being developed.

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
    // Checks the region and aligns it in place to whole Bayer cells, then averages each of the
    // four phases (phase 0 the cell's top-left pixel, 1 its right, 2 its lower neighbour).
    static int32_t measureRegion(const InternImage* raw, WhitebalanceRegion* region, double means[4]);
    // gains in: {scale, -, -}; out: the gains that make the region neutral. Left unchanged on
    // failure. With draw set the aligned region's outline is painted into the frame.
    static int32_t calc(InternImage* raw, WhitebalanceRegion region, double* gains, bool draw);
    // value in: the scale; out: how far the region is from neutral (smaller is more neutral).
    static int32_t greyDeviation(InternImage* raw, WhitebalanceRegion region, double* value);
    // Fractions {left, top, width, height} of the frame into an even pixel rectangle.
    static int32_t roiToPixels(const InternImage* raw, const double* fractions, WhitebalanceRegion* region);
    // Dark cells around bright content, bright ones around dark.
    static int32_t drawRegionOutline(InternImage* raw, const WhitebalanceRegion& region);
};
